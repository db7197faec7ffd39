// winPrincipal, the toolbars: filling them, the commands of their items (the main bar's run here,
// the section bars' go to their section), the status line while the pointer rests on an item,
// the display modes and the customised layouts.
#include <QStackedWidget>
#include <algorithm>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuItem.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/BotonesToolbarPrincipal.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/ToolbarFilling.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/winPreferencias.h"
#include "section/widgets/SectionContainer.h"
#include "window/widgets/DocumentWindowOwner.h"
#include "window/widgets/SecondaryToolbarStrip.h"
#include "window/widgets/winPrincipal.h"

using namespace DocumentWindowRules;

namespace {

const QString kPrincipal = QStringLiteral("principal");

// The main bar's entries.
using BotonesToolbarPrincipal::kAbrir;
using BotonesToolbarPrincipal::kAyuda;
using BotonesToolbarPrincipal::kDiagrama;
using BotonesToolbarPrincipal::kDisenoBoton;
using BotonesToolbarPrincipal::kGuardar;
using BotonesToolbarPrincipal::kGuardarComo;
using BotonesToolbarPrincipal::kImprimir;
using BotonesToolbarPrincipal::kInvitacionesBoton;
using BotonesToolbarPrincipal::kNuevo;
using BotonesToolbarPrincipal::kPreferencias;
using BotonesToolbarPrincipal::kResultadosBoton;

// The display mode stored for the section bars, when it is one a bar knows.
std::optional<int> ModoSecundarioGuardado() {
    const int mode =
        ModFuncionesOV::PreferenciasVigentes()->ConsultarModoToolbarSecundario(QStringLiteral("diseno"));
    return mode >= 0 && mode <= 4 ? std::optional<int>(mode) : std::nullopt;
}

}  // namespace

DWToolbar* winPrincipal::Barra(const QString& barName) const {
    if (barName == kPrincipal) {
        return bars_[0];
    }
    const int section = SectionOfBar(barName);
    return section == -1 ? nullptr : bars_[section + 1];
}

void winPrincipal::BarraAbierta(const QString& barName) {
    DWToolbar* bar = Barra(barName);
    ModuloFuncionesToolbar::CargarBotones(barName, *bar, *ModFuncionesOV::PreferenciasVigentes());
    bar->SmoothResize = false;
    if (barName == kPrincipal) {
        PisarToolbarPrincipalDesdepreferencias();
    } else {
        if (SectionOfBar(barName) == kAnalisis) {
            // The Analysis section opens on its questions view, with no filter in force.
            if (auto* questions = qobject_cast<DWToolBarStickyButton*>(
                    bar->ItemOfEntry(BotonesToolbarAnalisis::kEntradaVerPreguntas))) {
                questions->SetValue(true);
            }
            if (auto* filters = qobject_cast<DWToolBarButtonWithMenu*>(
                    bar->ItemOfEntry(BotonesToolbarAnalisis::kEntradaSeleccioneFiltro))) {
                filters->DeleteAllRows();
                filters->AddRow(IdiomasMenu::kmnuMostrarTodo(), 0, true);
            }
        }
        sections_[SectionOfBar(barName)]->BarraCargada(*bar);
    }
    AplicarComandosDisponibles(barName);
}

void winPrincipal::RecargarToolbar(const QString& barName) {
    DWToolbar* bar = Barra(barName);
    if (bar == nullptr) {
        return;
    }
    bar->DeleteAllItems();
    BarraAbierta(barName);
    if (barName != kPrincipal) {
        if (const std::optional<int> mode = ModoSecundarioGuardado()) {
            bar->SetMode(*mode);
        }
    }
    UbicarStrip();
}

void winPrincipal::AplicarComandosDisponibles(const QString& barName) {
    DWToolbar* bar = Barra(barName);
    bool changed = false;
    for (const DWToolbar::ItemPointer& item : bar->Items + bar->HiddenItems) {
        const int id = item->Tag.toInt();
        if (id <= 0) {
            continue;
        }
        const std::optional<MenuItem> entry = ItemDeEntrada(barName, id);
        // An entry of no item runs nothing: it stays off. A button with its own menu opens onto
        // its rows: off while none of them is offered, though its submenu opens onto them.
        bool enabled = entry && ItemActivo(*entry);
        if (const QList<int> rows = FilasDeBoton(barName, id); enabled && !rows.isEmpty()) {
            enabled = std::any_of(rows.begin(), rows.end(), [&](int row) {
                const std::optional<MenuItem> rowItem = ItemDeEntrada(barName, row);
                return rowItem && ItemActivo(*rowItem);
            });
        }
        if (item->Enabled() != enabled) {
            item->SetEnabled(enabled);
            changed = true;
        }
    }
    if (changed) {
        bar->Update();
    }
}

void winPrincipal::PisarToolbarPrincipalDesdepreferencias() {
    const int shown = SeccionMostrada();
    DWToolbar* bar = DWToolbarPrincipal();
    for (int index = 0; index < bar->Count(); ++index) {
        auto* button = qobject_cast<DWToolBarStickyButton*>(bar->Item(index));
        if (button == nullptr) {
            continue;
        }
        const int section = button->Tag.toInt() - kDisenoBoton;
        if (IsSection(section)) {
            button->SetValue(section == shown);
        }
    }
}

void winPrincipal::BarraAccion(const QString& barName, DWToolBarItem* item) {
    // A button is off exactly when its menu item is: then it does nothing.
    if (!item->Enabled()) {
        return;
    }
    const auto* withMenu = qobject_cast<const DWToolBarButtonWithMenu*>(item);
    const ToolbarCommand command = ComandoDeBarra(
        barName, item->Tag.toInt(),
        withMenu != nullptr && withMenu->Choice ? std::optional(withMenu->Choice->value) : std::nullopt);
    const SurveyDocument::Batch lote(&session_->Document());
    if (barName == kPrincipal) {
        ComandoPrincipal(command.id);
        return;
    }
    // A row whose item is off does nothing, as its menu item would.
    if (command.item && ItemActivo(*command.item)) {
        EjecutarItem(*command.item, command.row);
    }
}

void winPrincipal::ComandoPrincipal(int id) {
    switch (id) {
        case kNuevo:
            if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
                app->NuevoArchivo();
            }
            break;
        case kAbrir:
            if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
                app->AbrirArchivo();
            }
            break;
        case kGuardar:
            Guardar();
            break;
        case kGuardarComo:
            GuardarComo();
            break;
        case kImprimir:
            Imprimir();
            break;
        case kDisenoBoton:
        case kResultadosBoton:
        case kInvitacionesBoton:
            CambiarVista(id - kDisenoBoton);
            // The button stays pressed when its section was shown already.
            PisarToolbarPrincipalDesdepreferencias();
            break;
        case kDiagrama:
            EjecutarItem(MenuItem::VistaDiagrama);
            break;
        case kPreferencias:
            winPreferencias::Mostrar(this);
            break;
        case kAyuda:
            if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
                app->MenuAyuda();
            }
            break;
        default:
            break;
    }
}

void winPrincipal::BarraEntrarItem(const QString& /*barName*/, DWToolBarItem* item) {
    // A button with a menu shows its own caption, never the row chosen last.
    const auto* withMenu = qobject_cast<const DWToolBarButtonWithMenu*>(item);
    MensajeStatusBar(withMenu != nullptr ? withMenu->ButtonText() : item->Caption());
}

void winPrincipal::BarraSalirItem() {
    MensajeStatusBar({});
}

void winPrincipal::BarraModoCambiado(const QString& barName, int mode) {
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    if (barName == kPrincipal) {
        preferences.AsignarModoToolbarPrincipal(mode);
        return;
    }
    preferences.AsignarModoToolbarSecundario(mode);
    CambiarModosToolbarsSecundarios(barName, mode);
}

void winPrincipal::BarraModificada(const QString& barName) {
    DWToolbar* bar = Barra(barName);
    ModuloFuncionesToolbar::ActualizarControlesToolbar(
        barName, *bar, *ModFuncionesOV::PreferenciasVigentes(), [this, bar](const QString& name) {
            if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
                app->ModificarToolbar(name, this, bar->Mode());
            }
        });
    // The customise window may have put back items whose command this window lacks.
    AplicarComandosDisponibles(barName);
    if (barName == kPrincipal) {
        PisarToolbarPrincipalDesdepreferencias();
    }
}

void winPrincipal::CambiarModosToolbarsSecundarios(const QString& barName, int mode) {
    const QStringList others = BarrasModoComun(barName, SeccionMostrada());
    for (const QString& other : others) {
        Barra(other)->MoveControls = false;
    }
    for (const QString& other : others) {
        Barra(other)->SetMode(mode);
    }
    for (const QString& other : others) {
        Barra(other)->MoveControls = true;
    }
    UbicarStrip();
}

void winPrincipal::UbicarStrip() {
    strip_->setGeometry(SecondaryToolbarStrip::kLeft, ppToolbarSeccion_->y(), SecondaryToolbarStrip::kWidth,
                        DWToolBarDiseno()->height());
    strip_->setVisible(!ppToolbarSeccion_->isHidden());
}
