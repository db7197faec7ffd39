// ccSeccionAnalyzer, the context menus and the question results: the builders of every context
// menu of the section (the navigator's, the answer table's and the charts'), the one dispatcher
// that carries out the chosen entry's command (each entry is its command; its caption is looked up
// only to show it), and the showing of a question row.
//
// Each builder lists its menu's entries in their fixed order, each under the condition in which it
// applies; Ofrecidos then leaves out the separators that would stand first, last or twice.
#include <QMenu>

#include "analysis/AnalysisOutputs.h"
#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winPropiedadesChart.h"
#include "analysis/widgets/winPropiedadesChartMatriz.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/SurveyEditingChecks.h"
#include "section/SectionHost.h"

#include <QFileInfo>
#include <QStackedWidget>

namespace {

using C = ccSeccionAnalyzer::ComandoContextual;
using Menu = ccSeccionAnalyzer::MenuContextual;
// An entry without a command stands for a separator, so comparing with this constant and testing
// the optional come to the same thing.
const ccSeccionAnalyzer::EntradaContextual kSeparador = std::nullopt;

// Copies the entries in order and keeps a separator only where it parts two commands. With S for a
// separator, S A S S B S becomes A S B, and a list of separators alone becomes an empty menu.
// Builders can therefore add separators freely and leave the tidying to this step.
Menu Ofrecidos(const Menu& items) {
    Menu offered;
    for (const ccSeccionAnalyzer::EntradaContextual& item : items) {
        if (item == kSeparador) {
            // The emptiness test comes first because last() may not be called on an empty list.
            if (!offered.isEmpty() && offered.last() != kSeparador) {
                offered << item;
            }
        } else {
            offered << item;
        }
    }
    // A separator is accepted above before it is known whether a command follows, so one may be
    // left at the end.
    while (!offered.isEmpty() && offered.last() == kSeparador) {
        offered.removeLast();
    }
    return offered;
}

}  // namespace

// Asks for the filter in force, so what the menus offer can change with the filter. The builders
// call it each time they run, and nothing is remembered between two openings of a menu.
bool ccSeccionAnalyzer::HayResultados() const {
    try {
        return ResultadosPregunta::HayResultados(Window().DBLite(), FiltroActual());
    } catch (const RuntimeException&) {
        // A document that cannot be read offers nothing that needs results.
        return false;
    }
}

// ---- The menus ----

ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::cmGraficoItems() const {
    Menu items;
    if (HayResultados()) {
        items << C::ExportarChart;
    }
    // Offered without results too: the chart's settings can be changed before there is anything to
    // export.
    items << C::ConfigurarChart;
    return Ofrecidos(items);
}

// The matrix counterpart of cmGraficoItems, with commands of its own because the matrix page
// offers both charts in one menu and the dispatcher must tell them apart.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::cmGraficoMatrizItems() const {
    Menu items;
    if (HayResultados()) {
        items << C::ExportarChartMatriz;
    }
    items << C::ConfigurarChartMatriz;
    return Ofrecidos(items);
}

// Both formats are offered without a condition, so this menu is never empty and the builders that
// extend it can put a separator straight after it.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::cmMatrizItems() const {
    return Ofrecidos({C::VerPorcentajeMatriz, C::VerCantidadMatriz});
}

// Extends cmMatrizItems instead of listing the formats again, so a change there shows in the
// table's menu and in the matrix page's menu alike.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::lbDatosMatrizItems() const {
    Menu items = cmMatrizItems();
    if (HayResultados()) {
        items << kSeparador << C::ExportarEvaluacion;
    }
    return Ofrecidos(items);
}

// Empty when there are no results, in which case MostrarMenuContextual opens nothing. With a
// single possible entry there is no separator to tidy, so Ofrecidos is not needed.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::lbDatosPreguntaMatrizItems() const {
    Menu items;
    if (HayResultados()) {
        items << C::ExportarPregunta;
    }
    return items;
}

// Adding and changing depend on different things: adding on CruzadasPosibles, editing and deleting
// on the list having a row. Stored cross tabulations can thus still be edited or deleted when no
// new one is possible. Export needs both a row and results.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::cmCruzadasItems() const {
    Menu items;
    if (CruzadasPosibles()) {
        items << C::Agregar << C::AgregarPorGrupo;
    }
    if (lbEsquema_->ListCount() > 0) {
        items << C::Editar << C::Borrar;
        if (HayResultados()) {
            items << kSeparador << C::ExportarCruzadas;
        }
    }
    return Ofrecidos(items);
}

// Chooses the entries by the page that ppChart_ shows and reuses the smaller builders, whose
// entries are appended flat, not as submenus. Pieces may come back short or empty, which is why
// the whole list passes through Ofrecidos again at the end.
ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::LlenarContextualMenuEsquema() const {
    const bool resultados = HayResultados();
    const bool preguntas = [this] {
        try {
            // The null test must stay first, since the right side hands the database on.
            return Window().DBLite() != nullptr &&
                   ModFuncionesOV::VerificarExistenPreguntas(Window().DBLite());
        } catch (const RuntimeException&) {
            // Questions that cannot be read offer none of the entries that act on them.
            return false;
        }
    }();
    const Menu expandir = {C::ExpandirTodo, C::ColapsarTodo};
    Menu items;
    switch (ppChart_->currentIndex()) {
        case kPaginaPregunta:
            items << cmGraficoItems();
            // The export entry stands apart from the chart's own entries here, while lbDatosItems
            // offers the same command for the table alone.
            if (resultados) {
                items << kSeparador << C::ExportarPregunta;
            }
            if (preguntas) {
                items << kSeparador << expandir;
            }
            break;
        case kPaginaAbiertas:
            if (resultados) {
                // Results are enough to offer expanding and collapsing here; the questions are
                // consulted only when there are none.
                items << C::ExportarAbiertas << kSeparador << expandir;
            } else if (preguntas) {
                items << expandir;
            }
            break;
        case kPaginaVistaPrevia:
            if (preguntas) {
                items << expandir;
            }
            break;
        case kPaginaMatriz:
            // The matrix page shows two charts, the matrix's and the row question's, so both chart
            // menus are joined. Without results and questions the menu is still percentage, count,
            // separator, matrix chart settings, separator, question chart settings.
            items << cmMatrizItems() << kSeparador << cmGraficoMatrizItems() << kSeparador
                  << cmGraficoItems();
            if (resultados) {
                items << kSeparador << C::ExportarEvaluacion;
            }
            if (preguntas) {
                items << kSeparador << expandir;
            }
            break;
        // The page with cross tabulations and the page without them share one menu;
        // cmCruzadasItems drops the entries that need a row when the list is empty.
        case kPaginaCruzada:
        case kPaginaSinCruzadas:
            items << cmCruzadasItems();
            break;
        case kPaginaDetalle:
            if (lbEsquema_->ListCount() > 0 && resultados) {
                // The separator is added together with the export, so Customize stands alone when
                // there is nothing to export.
                items << C::ExportarDetalle << kSeparador;
            }
            items << C::Personalizar;
            break;
        // Any other page yields an empty menu, which is not shown.
        default:
            break;
    }
    return Ofrecidos(items);
}

ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::lbDatosItems() const {
    Menu items;
    if (HayResultados()) {
        items << C::ExportarPregunta;
    }
    // Group ids count from 1 here, so 0 or less means that no group is selected. BorrarGrupo tests
    // the same again when the command runs.
    if (paginaPregunta_->GrupoSeleccionado() > 0) {
        items << C::BorrarGrupo;
    }
    return Ofrecidos(items);
}

ccSeccionAnalyzer::MenuContextual ccSeccionAnalyzer::lbRespuestasAbiertasItems() const {
    Menu items;
    if (HayResultados()) {
        items << C::ExportarAbiertas;
    }
    return items;
}

// Maps the part of the view that was clicked to its builder and opens the menu at the given global
// position. The menu is built at the moment of the click, so its conditions reflect the present
// filter and selection.
void ccSeccionAnalyzer::MostrarMenuVista(MenuDeVista menu, const QPoint& globalPos) {
    switch (menu) {
        case MenuDeVista::GraficoPregunta:
            MostrarMenuContextual(cmGraficoItems(), globalPos);
            return;
        case MenuDeVista::TablaPregunta:
            MostrarMenuContextual(lbDatosItems(), globalPos);
            return;
        case MenuDeVista::Abiertas:
            MostrarMenuContextual(lbRespuestasAbiertasItems(), globalPos);
            return;
        case MenuDeVista::GraficoMatriz:
            MostrarMenuContextual(cmGraficoMatrizItems(), globalPos);
            return;
        case MenuDeVista::TablaMatriz:
            // Set before the menu opens, because the menu is modal and the chosen command is
            // carried out inside the next call. Setting it afterwards would come too late for that
            // command.
            AbrirCmLbDatosPreguntaMatriz = false;
            MostrarMenuContextual(lbDatosMatrizItems(), globalPos);
            return;
        case MenuDeVista::TablaPreguntaMatriz:
            // The row question's table exports that question's answer table.
            AbrirCmLbDatosPreguntaMatriz = true;
            MostrarMenuContextual(lbDatosPreguntaMatrizItems(), globalPos);
            return;
        case MenuDeVista::Cruzadas:
            MostrarMenuContextual(lbCruzadasItems(), globalPos);
            return;
    }
}

// Shows the menu, waits for the choice and runs its command before returning. An empty menu is not
// opened at all, so no empty frame appears.
void ccSeccionAnalyzer::MostrarMenuContextual(const MenuContextual& items, const QPoint& globalPos) {
    if (items.isEmpty()) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("cmAnalisis"));
    for (const EntradaContextual& item : items) {
        if (!item) {
            menu.addSeparator();
        } else {
            // An ampersand of the caption stays an ampersand.
            QAction* action =
                menu.addAction(TextoContextual(*item).replace(QLatin1Char('&'), QStringLiteral("&&")));
            // The command travels as the action's data, so the choice is recognised without its
            // caption and works the same in every language.
            action->setData(static_cast<int>(*item));
        }
    }
    // exec gives null when the menu is dismissed without a choice; then nothing runs and no state
    // change is announced.
    if (const QAction* chosen = menu.exec(globalPos); chosen != nullptr && chosen->data().isValid()) {
        AccionesContextualMenuEsquema(static_cast<ComandoContextual>(chosen->data().toInt()));
    }
}

// Gives the plain caption, with single ampersands; MostrarMenuContextual doubles them for display.
// The switch has no default, so a compiler that checks enum switches can point out a new command
// without a caption.
QString ccSeccionAnalyzer::TextoContextual(ComandoContextual comando) {
    switch (comando) {
        case C::ExpandirTodo:
            return kExpandirTodo();
        case C::ColapsarTodo:
            return kColapsarTodo();
        case C::ExportarChart:
            return kExportarChart();
        case C::ExportarChartMatriz:
            return kExportarChartMatriz();
        case C::BorrarGrupo:
            return kBorrarGrupo();
        case C::ConfigurarChart:
            // The dots are added here, not kept in the translated text, and mark an entry that
            // opens a window.
            return kConfigurarChart() + QStringLiteral("...");
        case C::VerPorcentajeMatriz:
            return kVerPorcentajeMatriz();
        case C::VerCantidadMatriz:
            return kVerCantidadMatriz();
        case C::ConfigurarChartMatriz:
            return kConfigurarChartMatriz() + QStringLiteral("...");
        case C::Agregar:
            return kAgregar();
        case C::AgregarPorGrupo:
            return kAgregarPorGrupo();
        case C::Editar:
            return kEditar();
        case C::Borrar:
            return kBorrar();
        case C::ExportarPregunta:
            return IdiomasMenu::kmnuExportarPregunta();
        case C::ExportarAbiertas:
            return IdiomasMenu::kmnuExportarAbiertas();
        case C::ExportarEvaluacion:
            return IdiomasMenu::kmnuExportarEvaluacion();
        case C::ExportarCruzadas:
            return IdiomasMenu::kmnuExportarCruzadas();
        case C::ExportarDetalle:
            return IdiomasMenu::kmnuExportarDetalle();
        case C::Personalizar:
            return kPersonalizar();
    }
    // Reached only by a value that is none of the listed commands.
    return {};
}

// Renders a menu as plain strings, one for each entry, so positions match the menu's. A hyphen
// stands for a separator: percentage, separator, export gives three strings with "-" in the
// middle.
QStringList ccSeccionAnalyzer::Textos(const MenuContextual& menu) {
    QStringList texts;
    for (const EntradaContextual& item : menu) {
        texts << (item ? TextoContextual(*item) : QStringLiteral("-"));
    }
    return texts;
}

// ---- The dispatcher ----

void ccSeccionAnalyzer::AccionesContextualMenuEsquema(ComandoContextual comando) {
    // A case that ends with break goes on to the signal after the switch, while one that returns
    // skips it. A new command that may change the section should therefore end with break.
    switch (comando) {
        case C::ExpandirTodo:
            ExpandirTodos(true);
            break;
        case C::ColapsarTodo:
            ExpandirTodos(false);
            break;
        case C::ExportarChart:
            salidas_.ExportarGrafico(Window(), VistaMostrada(), VistaAnalisis::Grafico::Pregunta);
            break;
        case C::ExportarChartMatriz:
            salidas_.ExportarGrafico(Window(), VistaMostrada(), VistaAnalisis::Grafico::Matriz);
            break;
        case C::BorrarGrupo:
            BorrarGrupo();
            break;
        case C::ConfigurarChart: {
            // The settings of the question whose chart the page shows: on the matrix page the row
            // question selected in its table.
            const VistaAnalisis::Pregunta* pregunta = VistaAnalisis::PreguntaMostrada(VistaMostrada());
            // Without a shown question, or with an id below 1, there is nothing stored to
            // configure, so no window opens and no signal is sent.
            if (pregunta == nullptr || pregunta->pregunta.registro.preid < 1) {
                return;
            }
            winPropiedadesChart::Abrir(Window(), pregunta->pregunta);
            // Whether or not OK wrote, the question is read again and its chart drawn from what the
            // document now holds.
            ColocarResultados();
            break;
        }
        case C::VerPorcentajeMatriz:
            CambiarFormatoMatriz(QStringLiteral("porcentaje"));
            break;
        case C::VerCantidadMatriz:
            CambiarFormatoMatriz(QStringLiteral("cantidad"));
            break;
        case C::ConfigurarChartMatriz: {
            // The settings of the matrix group the page shows.
            const VistaAnalisis::Matriz* matriz = VistaAnalisis::MatrizMostrada(VistaMostrada());
            // The same rule as for the question's chart: a group without an id of at least 1 has
            // no settings to open.
            if (matriz == nullptr || matriz->grupo.matriz.MatID < 1) {
                return;
            }
            winPropiedadesChartMatriz::Abrir(Window(), matriz->grupo.matriz);
            // Read again, so that the matrix shows what the document now holds.
            ColocarResultados();
            break;
        }
        case C::Agregar:
            // True starts a new cross tabulation; the Editar case passes false to work on the
            // selected one.
            AbrirPreguntasCruzadas(true);
            break;
        case C::AgregarPorGrupo:
            AbrirPreguntasCruzadasPorGrupo();
            break;
        case C::Editar:
            // The menu offers Editar as soon as the list has a row, but a row need not be
            // selected, so the selection is tested here.
            if (lbEsquema_->ListIndex() >= 0) {
                AbrirPreguntasCruzadas(false);
            }
            break;
        case C::Borrar:
            BorrarPreguntaCruzada();
            break;
        case C::ExportarPregunta:
        case C::ExportarAbiertas:
        case C::ExportarEvaluacion:
        case C::ExportarCruzadas:
        case C::ExportarDetalle:
            // The five exports share one method and the command is not passed on, so what is
            // exported depends on the section's state and not on which of these entries was
            // chosen.
            MenuExportarItem();
            break;
        case C::Personalizar:
            Personalizar();
            break;
    }
    // Sent even when a command ended up changing nothing, such as a declined deletion; listeners
    // should treat it as a prompt to look again, not as proof of a change.
    emit EstadoCambiado();
}

// Stores the format for the matrix group on show and then draws the page again. The write comes
// first, so a failed write leaves the page in the format the document still has.
void ccSeccionAnalyzer::CambiarFormatoMatriz(const QString& formato) {
    const VistaAnalisis::Matriz* matriz = VistaAnalisis::MatrizMostrada(VistaMostrada());
    // Storing the format is a write: a read-only document refuses it before anything changes.
    if (matriz == nullptr || matriz->grupo.matriz.MatID < 1 || !Window().PuedeEscribir()) {
        return;
    }
    // Kept as a number so that the steps after the write do not lean on the pointer into the shown
    // view.
    const int matid = matriz->grupo.matriz.MatID;
    if (const Outcome saved = MatrixResults::GuardarFormato(Window().DBLite(), matid, formato);
        !saved.Written()) {
        ModMensajes::ShowOutcome(saved, &Window().Ventana(), Platform::ProductName());
        return;
    }
    paginaMatriz_->Mostrar(matid);
}

// Acts in the questions view only. The list is rebuilt in its new state, the selection goes to the
// first row, and the results pane follows it.
void ccSeccionAnalyzer::ExpandirTodos(bool expand) {
    if (TagMenuVista != kVistaPreguntas) {
        return;
    }
    lbEsquema_->SetExpandirTodos(expand);
    lbEsquema_->Ordenar(expand);
    // With no row there is nothing to select, so the results are left as they are.
    if (lbEsquema_->ListCount() == 0) {
        return;
    }
    Seleccionar(0);
    // Row numbers shift when the list is expanded or collapsed, so the remembered index is taken
    // afresh before the results are placed.
    UltimoIndicePregunta = lbEsquema_->ListIndex();
    ColocarResultados();
}

void ccSeccionAnalyzer::BorrarGrupo() {
    const QString title = QFileInfo(Window().ArchivoSurvey()).fileName();
    // Read once, before the question is put, so the group that is confirmed is the one that is
    // deleted.
    const int gruid = paginaPregunta_->GrupoSeleccionado();
    if (gruid < 1) {
        ModMensajes::MsgBox2(kSeleccioneGrupo(), 64, title, &Window().Ventana());
        return;
    }
    // Deleting writes: a read-only document refuses before the question is asked.
    if (!Window().PuedeEscribir()) {
        return;
    }
    // Only the answer 6 goes on to delete; any other way of closing the message keeps the group.
    if (ModMensajes::MsgBox2(kmsgBorrarGrupo(), 52, title, &Window().Ventana()) != 6) {
        return;
    }
    paginaPregunta_->BorrarGrupo(gruid);
}

// ---- A question of the results view ----

void ccSeccionAnalyzer::ColocarPregunta(const QString& tag) {
    // The list's index is asked first. When it answers with a negative id, the number before the
    // first hyphen of the tag is used: "12-3" gives 12, and a tag that does not begin with a
    // number gives 0.
    int preid = lbEsquema_->Indice().GetIDPregunta(tag);
    if (preid < 0) {
        preid = tag.section(QLatin1Char('-'), 0, 0).toInt();
    }
    // Loads the question and learns which page suits it; a negative page leaves the present one in
    // place.
    const int page = paginaPregunta_->ColocarPregunta(preid);
    if (page == kPaginaAbiertas) {
        // The open answers page takes the question just loaded from paginaPregunta_, so this must
        // follow ColocarPregunta. It is filled before it is brought to the front.
        paginaAbiertas_->Mostrar(paginaPregunta_->Vista().pregunta);
    }
    if (page >= 0) {
        MostrarPagina(page);
    }
}
