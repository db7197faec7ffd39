#include "window/widgets/DocumentMenuCommands.h"

#include <functional>

#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/MenuBarSistema.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SurveyWindowServices.h"
#include "webgen/ConfiguracionEncuesta.h"
#include "window/DocumentSession.h"
#include "window/DocumentWindowRules.h"
#include "window/widgets/DocumentCommandHost.h"
#include "window/widgets/DocumentMenuCommandsTabla.h"
#include "window/widgets/WinTemporal.h"
#include "window/widgets/winSearch.h"

using namespace DocumentWindowRules;

namespace DocumentMenuCommandsTabla {

using ModMensajes::kCautionIcon;
using ModMensajes::kStopIcon;
using ModMensajes::kYes;
using ModMensajes::kYesNo;

QString Nombre(DocumentCommandHost& window) {
    return window.Documento().NombreEncuesta();
}

void Error(DocumentCommandHost& window, const QString& text) {
    ModMensajes::MsgBox2(text, kStopIcon, Nombre(window), window.Window());
}

bool Preguntar(DocumentCommandHost& window, const QString& question) {
    return ModMensajes::MsgBox2(question, kYesNo + kCautionIcon, Nombre(window), window.Window()) == kYes;
}

void Refrescar(DocumentCommandHost& window, int section) {
    if (window.SeccionMostrada() == section) {
        window.Seccion(section)->Mostrarme();
    }
}

namespace {

void BloquearEncuesta(DocumentCommandHost& window) {
    window.Documento().AlternarBloqueo();
}

void CrearConfiguracion(DocumentCommandHost& window) {
    WinTemporal::Mostrar(ConfiguracionEncuesta::Texto(window.DBLite()), window.Window());
}

// Database > Purge: the survey saved (it is marked first, so the question always comes), then
// compacted.
void Depurar(DocumentCommandHost& window) {
    if (!window.PuedeEscribir()) {
        return;
    }
    window.Documento().NecesarioGuardar();
    if (window.MensajeGuardarPorObligacion(DocumentMenuCommands::kPreguntaDepurar())) {
        window.Documento().Compactar();
        Refrescar(window, kAnalisis);
    }
}

}  // namespace

// The commands the window carries out itself, whichever menu shows their item.
std::vector<Binding> FilasDeVentana() {
    return {
        {MenuItem::EditarFind, winSearch::EditarFind},
        {MenuItem::DisenoEncuestaBloquearEncuesta, BloquearEncuesta},
        {MenuItem::DisenoEncuestaCrearConfiguracion, CrearConfiguracion},
        {MenuItem::BaseDatosDepurar, Depurar},
    };
}

}  // namespace DocumentMenuCommandsTabla

using namespace DocumentMenuCommandsTabla;

namespace {

const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> all;
        for (std::vector<Binding> rows : {FilasDeVentana()}) {
            all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
        return all;
    }();
    return bindings;
}

// The table's items, then each item of the menus that a section answers for and the table does
// not hold. Filters > Edit is left out: it becomes a submenu whose entries, made at run time, act
// themselves.
QList<MenuItem> ItemsQueAtiende() {
    QList<MenuItem> items = DocumentMenuCommands::Items();
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& entries) {
        for (const MenuItemLayout& entry : entries) {
            if (!entry.items.empty()) {
                walk(entry.items);
            } else if (!entry.separator && SectionOfItem(*entry.item) != -1 &&
                       entry.item != MenuItem::FiltrosEditar && !items.contains(*entry.item)) {
                items << *entry.item;
            }
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
    return items;
}

}  // namespace

void DocumentMenuCommands::AddMenuHandlers(DocumentCommandHost& window) {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    for (const MenuItem item : ItemsQueAtiende()) {
        menus->AddMenuHandler(
            item,
            [&window, item] {
                window.EjecutarItem(item);
                return false;
            },
            window.Window());
    }
}

bool DocumentMenuCommands::Tiene(MenuItem item) {
    for (const Binding& binding : Bindings()) {
        if (binding.item == item) {
            return true;
        }
    }
    return false;
}

void DocumentMenuCommands::Ejecutar(DocumentCommandHost& window, MenuItem item) {
    for (const Binding& binding : Bindings()) {
        if (binding.item == item) {
            try {
                binding.command(window);
            } catch (const RuntimeException& e) {
                // Told, not swallowed: a full disk in its own words, else the failure's message.
                Error(window, StorageFault::TextoParaUsuario(e));
            }
            return;
        }
    }
}

QList<MenuItem> DocumentMenuCommands::Items() {
    QList<MenuItem> items;
    for (const Binding& binding : Bindings()) {
        items << binding.item;
    }
    return items;
}

QString DocumentMenuCommands::kPreguntaDepurar() {
    return LocalText("ccSeccionAnalyzer.kPreguntaDepurar",
                     "This process will take a few seconds and it will save all changes. Would you like to "
                     "continue?");
}
