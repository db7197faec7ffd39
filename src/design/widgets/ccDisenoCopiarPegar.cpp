// ccDiseno, copy and paste: Edit > Copy and Edit > Paste on the outline's element through the
// program's clipboard, bound to the outline so that they act while it has the focus, with their
// enabling; the outline's context menu reaches the same two commands.
#include <QAction>
#include <QFileInfo>
#include <QScopeGuard>

#include "common/menu/MenuItem.h"
#include "common/platform/ModFuncionesOV.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/MenuBarSistema.h"
#include "design/CopiarPegarEsquema.h"
#include "design/PortapapelesDiseno.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"

PortapapelesDiseno* ccDiseno::Portapapeles() const {
    return Window().Portapapeles();
}

void ccDiseno::InstalarCopiarPegar() {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    // Bound to the outline: the commands reach it only while it has the focus, and go with it.
    menus->AddMenuHandler(
        MenuItem::EditCopy,
        [this] {
            MenuCopiar();
            return true;
        },
        lbEsquema_);
    menus->AddMenuHandler(
        MenuItem::EditPaste,
        [this] {
            MenuPegar();
            return true;
        },
        lbEsquema_);
    const auto habilitar = [this] {
        MenuBarSistema* menus = MenuBarSistema::Instance();
        if (menus == nullptr) {
            return;
        }
        if (QAction* copy = menus->Item(MenuItem::EditCopy)) {
            copy->setEnabled(CopiarDisponible());
        }
        if (QAction* paste = menus->Item(MenuItem::EditPaste)) {
            paste->setEnabled(PegarDisponible());
        }
    };
    menus->AddMenuEnabler(habilitar, lbEsquema_);
    // A new selection changes what the two items offer while the outline keeps the focus; only
    // they are set again, not every item of the menus.
    connect(lbEsquema_, &QTreeWidget::itemSelectionChanged, this, [this, habilitar] {
        if (lbEsquema_->hasFocus()) {
            habilitar();
        }
    });
}

bool ccDiseno::CopiarDisponible() const {
    return FinalizoOpen() && lbEsquema_->ListIndex() >= 0 && Portapapeles() != nullptr;
}

bool ccDiseno::PegarDisponible() const {
    const PortapapelesDiseno* portapapeles = Portapapeles();
    return CopiarDisponible() && portapapeles->HayElemento();
}

bool ccDiseno::MenuCopiar() {
    PortapapelesDiseno* portapapeles = Portapapeles();
    if (!FinalizoOpen() || portapapeles == nullptr) {
        return false;
    }
    SectionHost& window = Window();
    const int row = lbEsquema_->ListIndex();
    const QString tag = row >= 0 ? lbEsquema_->Tag(row) : QString();
    const UserMessages mensajes = ModAccionesEsquema::ComandoCopiar(
        window.DBLite(), tag, QFileInfo(window.ArchivoSurvey()).fileName(), *portapapeles);
    ModMensajes::MsgBox2(mensajes, &window.Ventana());
    if (MenuBarSistema* menus = MenuBarSistema::Instance()) {
        menus->RefreshEnabledStates();
    }
    return false;
}

bool ccDiseno::MenuPegar() {
    const SurveyDocument::Batch lote(Window().DBLite());
    PortapapelesDiseno* portapapeles = Portapapeles();
    const int row = lbEsquema_->ListIndex();
    if (!FinalizoOpen() || portapapeles == nullptr || row < 0) {
        return false;
    }
    SectionHost& window = Window();
    // Refusals before anything else: the read-only file, then the locked survey.
    if (!window.PuedeEscribir()) {
        return false;
    }
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return false;
    }
    Database* db = window.DBLite();
    ModAccionesEsquema::PeticionPegar peticion;
    peticion.db = db;
    peticion.tag = lbEsquema_->Tag(row);
    peticion.titulo = QFileInfo(window.ArchivoSurvey()).fileName();
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        peticion.grafico.tipo = preferencias->ConsultarTipoGraficoPreferencia();
        peticion.grafico.color = preferencias->ConsultarColorGraficoPreferencia();
    }
    peticion.confirmarResultados = [db, &window] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), &window.Ventana());
    };
    estado_.cargolisto = false;
    const auto listo = qScopeGuard([this] { estado_.cargolisto = true; });
    const OutcomeWith<ElementosDiseno::FilaNueva> resultado =
        ModAccionesEsquema::GuardarDatosEnBaseDatos(peticion, *portapapeles);
    ModMensajes::ShowOutcome(resultado, &window.Ventana());
    if (!resultado.Written()) {
        return false;
    }
    MostrarElementoNuevo(resultado.value.pagid, resultado.value.tag);
    return false;
}

void ccDiseno::MostrarElementoNuevo(int pagid, const QString& tag) {
    // The new element is shown in its page's open folder and selected.
    if (!OutlineIndex::EsPagina(tag)) {
        lbEsquema_->SetExpandDiccionario(QString::number(pagid), true);
    }
    // The outline follows when the command's changes are told (its Batch ends).
    tagPedido_ = tag;
}
