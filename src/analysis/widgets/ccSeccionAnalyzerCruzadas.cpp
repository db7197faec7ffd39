// ccSeccionAnalyzer, the cross-tabulations: the table of the selected one (page 4 of ppChart) and
// the commands that add, add by group, edit and delete them, from the Analysis menu, Edit > Delete,
// the navigator's keys and double click, its context menu and the button of the empty view. After
// each command the navigator lists them again by name with the stored one selected and shown.
#include <QFileInfo>
#include <QTreeWidget>

#include "analysis/AnalysisWrites.h"
#include "analysis/TablaCruzada.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winCruzar.h"
#include "analysis/widgets/winCruzarPorGrupo.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/PreguntasCruzadas.h"
#include "preferences/AppState.h"
#include "section/MenuEnablingState.h"
#include "section/SectionHost.h"

#include <QStackedWidget>

namespace {

QString Titulo(const SectionHost& window) {
    return QFileInfo(window.ArchivoSurvey()).fileName();
}

}  // namespace

void ccSeccionAnalyzer::LlenarTablaCruzadas(int pre1, int pre2) {
    MostrarPagina(kPaginaCruzada);
    TablaCruzada::Tabla tabla;
    try {
        tabla = TablaCruzada::Calcular(Window().DBLite(), pre1, pre2, FiltroActual());
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, Titulo(Window()),
                             &Window().Ventana());
        tabla = {};
    }
    paginaCruzada_->Mostrar(tabla, AppState::Get().FormatoDecimales);
}

ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::lbCruzadasItems() const {
    MenuContextual items;
    if (HayResultados()) {
        items << ComandoContextual::ExportarCruzadas;
    }
    return items;
}

bool ccSeccionAnalyzer::CruzadasPosibles() const {
    Database* db = Window().DBLite();
    try {
        return db != nullptr && PuedeCrearPreguntasCruzadas(db);
    } catch (const RuntimeException&) {
        // Offered nothing to cross: the button and the menus say no cross-tabulation can be made.
        return false;
    }
}

bool ccSeccionAnalyzer::PuedeCruzar() {
    if (!CruzadasPosibles()) {
        ModMensajes::MsgBox2(kNoPuedeCrearCruzadas(), ModMensajes::kStopIcon, Titulo(Window()),
                             &Window().Ventana());
        return false;
    }
    // Storing a definition writes: a read-only document refuses before the dialog opens.
    return Window().PuedeEscribir();
}

void ccSeccionAnalyzer::SeleccionarCruce(int croid) {
    // The row is remembered before the list is filled, which selects it: a list selects once
    // after it is filled.
    QList<int> ids;
    QStringList names;
    try {
        PreguntasCruzadas(Window().DBLite()).ObtenerTodos(ids, names);
    } catch (const RuntimeException&) {
        // No row is remembered; the list filled next reads the cross-tabulations again.
        ids.clear();
    }
    if (const qsizetype row = ids.indexOf(croid); croid > 0 && row >= 0) {
        UltimoIndiceCruce = static_cast<int>(row);
    }
    LlenarEsquema();
}

void ccSeccionAnalyzer::AbrirPreguntasCruzadas(bool nuevo, AnalysisField field, const QString& text) {
    if (!PuedeCruzar()) {
        return;
    }
    int croid = 0;
    try {
        winCruzar dialog(Window());
        if (nuevo) {
            croid = dialog.LlamarVentana(0);
        } else if (const int row = lbEsquema_->ListIndex(); row >= 0) {
            croid = dialog.LlamarVentana(lbEsquema_->Tag(row).toInt(), field, text);
        }
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, Titulo(Window()),
                             &Window().Ventana());
    }
    SeleccionarCruce(croid);
    ColocarResultados();
}

void ccSeccionAnalyzer::AbrirPreguntasCruzadasPorGrupo() {
    if (!PuedeCruzar()) {
        return;
    }
    int croid = 0;
    try {
        winCruzarPorGrupo dialog(Window());
        croid = dialog.LlamarVentana();
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, Titulo(Window()),
                             &Window().Ventana());
    }
    SeleccionarCruce(croid);
    ColocarResultados();
}

void ccSeccionAnalyzer::BorrarPreguntaCruzada() {
    const int row = lbEsquema_->ListIndex();
    if (row < 0 || !Window().PuedeEscribir()) {
        return;
    }
    const QString pregunta = kDeseaBorrarPreguntaCruzada() + QStringLiteral(" \"") +
                             lbEsquema_->Cell(row, 0) + QStringLiteral("\"?");
    if (ModMensajes::MsgBox2(pregunta, 52, Titulo(Window()), &Window().Ventana()) != ModMensajes::kYes) {
        return;
    }
    const Outcome borrado = AnalysisWrites::BorrarCruce(Window().DBLite(), lbEsquema_->Tag(row).toInt());
    ModMensajes::ShowOutcome(borrado, &Window().Ventana(), Titulo(Window()));
    // The first by name is shown, whichever was deleted.
    UltimoIndiceCruce = 0;
    LlenarEsquema();
    if (lbEsquema_->ListCount() > 0) {
        ColocarResultados();
    } else {
        MostrarPagina(kPaginaSinCruzadas);
        UltimoIndiceCruce = -1;
        Seleccionar(-1);
    }
}

void ccSeccionAnalyzer::MenuAgregarCruzadas() {
    MenuVista(kVistaCruzadas);
    TagMenuVista = kVistaCruzadas;
    AbrirPreguntasCruzadas(true);
    MostrarPagina(lbEsquema_->ListCount() > 0 ? kPaginaCruzada : kPaginaSinCruzadas);
}

void ccSeccionAnalyzer::MenuAgregarCruzadasPorGrupo() {
    MenuVista(kVistaCruzadas);
    TagMenuVista = kVistaCruzadas;
    AbrirPreguntasCruzadasPorGrupo();
    MostrarPagina(lbEsquema_->ListCount() > 0 ? kPaginaCruzada : kPaginaSinCruzadas);
}

void ccSeccionAnalyzer::MenuBorrarPreguntaCruzada() {
    if (TagMenuVista == kVistaCruzadas && ppChart_->currentIndex() == kPaginaCruzada &&
        lbEsquema_->ListIndex() >= 0) {
        BorrarPreguntaCruzada();
    }
}
