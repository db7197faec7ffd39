/*
 * Shows a question that has an answer list as a chart above a table, and carries out the sorting
 * and grouping of its answers. ColocarPregunta loads question and counts into vista_ and returns
 * the page that suits the question's type; DibujarGrafico orders the counts, and LlenarLista lists
 * them as it finds them, so the chart is drawn before the table. A click on a heading stores the
 * new order in the document and redraws both. Joining answers or deleting a group writes through
 * AnalysisWrites, has the section place its results again and opens the folders. llenando_ and the
 * signal blockers keep the page's own changes from passing for ticks by the user.
 */
#include "analysis/widgets/PaginaPregunta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/AnalysisSectionTexts.h"
#include "analysis/AnalysisWrites.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/AnalysisViewHost.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/InputBox.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/winEditField.h"
#include "design/OutlineIndex.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/widgets/VentanaPadre.h"

namespace {

const QColor kRaya(237, 243, 254);
// Internal mark of the rows about skipped answers. The visible caption is translated, so the rows
// are found by this mark and not by their text.
const QString kSkipped = QStringLiteral("skipped");

QString FormatoDecimales() {
    return AppState::Get().FormatoDecimales;
}

QString kSkippedTexto() {
    return LocalText("App.kSkipped", "Skipped");
}

QString kRespuestasTitulo() {
    return LocalText("App.kRespuestas", "Answers");
}

}  // namespace

PaginaPregunta::PaginaPregunta(AnalysisViewHost& section, QWidget* parent)
    : QWidget(parent),
      section_(section),
      lbDatos_(new QTreeWidget(this)),
      cvChart_(new ChartCanvas(this)),
      pbJoin_(new QPushButton(AnalysisSectionTexts::kAgrupar(), this)) {
    setObjectName(QStringLiteral("paginaPregunta"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitterPregunta"));
    cvChart_->setObjectName(QStringLiteral("cvChart"));
    lbDatos_->setObjectName(QStringLiteral("lbDatos"));
    splitter->addWidget(cvChart_);
    splitter->addWidget(lbDatos_);
    // Extra height is shared 3 to 2 between chart and table, the same proportion as the starting
    // sizes 360 and 240.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    // The chart takes the larger part at first, the table the rest.
    splitter->setSizes({360, 240});
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    pbJoin_->setObjectName(QStringLiteral("pbJoin"));
    pbJoin_->setFixedSize(80, 22);
    // Stays hidden until lbDatos_CellAction finds at least two ticked rows.
    pbJoin_->hide();
    buttons->addWidget(pbJoin_);
    layout->addLayout(buttons);

    // lbDatos_Open: the answer, its percentage and its count; the answer id beyond them.
    lbDatos_->setColumnCount(4);
    lbDatos_->setHeaderLabels({kRespuestasTitulo(), QStringLiteral("%"), QStringLiteral("#"), QString()});
    // The id travels with the row for the code's use without being shown.
    lbDatos_->setColumnHidden(kColumnaId, true);
    lbDatos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbDatos_->setSortingEnabled(false);
    lbDatos_->setUniformRowHeights(true);
    // Turning sorting off also makes the headings unclickable, so this has to come after it;
    // otherwise no click would reach the handler below. The table never sorts itself: its order
    // comes from the counts.
    lbDatos_->header()->setSectionsClickable(true);
    lbDatos_->header()->setSortIndicatorShown(false);
    lbDatos_->header()->setStretchLastSection(false);
    lbDatos_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbDatos_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lbDatos_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lbDatos_->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(lbDatos_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The skipped rows go first, then the order is stored, then chart and table are rebuilt.
        // The last step also runs when the second is refused on a read-only document, and so
        // brings back the rows that the first removed.
        lbDatos_HeaderPressed(column);
        lbDatos_SortColumn(column);
        lbDatos_DespuesSort();
    });
    connect(lbDatos_, &QTreeWidget::itemExpanded, this, &PaginaPregunta::lbDatos_ExpandRow);
    connect(lbDatos_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* folder) {
        // The ticks go with the rows: Join follows them.
        const QSignalBlocker blocker(lbDatos_);
        // takeChildren hands the rows over to the caller, so they have to be deleted here. The
        // next expansion builds them again, unticked.
        qDeleteAll(folder->takeChildren());
        // Called directly, because the blocker keeps itemChanged from reporting that the ticks are
        // gone.
        lbDatos_CellAction();
    });
    connect(lbDatos_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        // The check boxes are in column 0; changes in other columns, and those made while the page
        // fills the table, are no ticks by the user.
        if (!llenando_ && column == 0) {
            lbDatos_CellAction();
        }
    });
    connect(lbDatos_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr) {
            winEditField::Mostrar(item->text(0), true, VentanaPadre(Window()));
        }
    });
    connect(lbDatos_, &QWidget::customContextMenuRequested, this, &PaginaPregunta::MostrarMenuTabla);
    connect(pbJoin_, &QPushButton::clicked, this, &PaginaPregunta::pbJoin_Action);
    connect(cvChart_, &ChartCanvas::Resized, this, [this] {
        // A canvas that is not visible is left alone, which also spares the rereading of the
        // counts that each drawing of an ordered chart involves.
        if (cvChart_->isVisible()) {
            DibujarGrafico();
        }
    });
    connect(cvChart_, &ChartCanvas::ContextMenuAt, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::GraficoPregunta,
                                  cvChart_->mapToGlobal(point));
    });
}

SectionHost& PaginaPregunta::Window() const {
    return section_.Window();
}

bool PaginaPregunta::MatrizSeleccionada() const {
    // No selected row in the navigator counts as no matrix; for a row that is there, -1 is the
    // answer for one that names no matrix.
    const std::optional<QString> fila = section_.FilaNavegador();
    return fila && OutlineIndex::GetIDMatriz(*fila) != -1;
}

// ---- Showing a question ----

int PaginaPregunta::ColocarPregunta(int preid) {
    // The ticks that made the button visible belonged to the question shown before.
    pbJoin_->hide();
    // A question loaded anew has no chart drawn until DibujarGrafico draws one.
    vista_ = {.pregunta = ResultadosPregunta::CargarPregunta(Window().DBLite(), preid)};
    // Needs the question that has just been placed in vista_.
    LlenarDatosRespuesta();
    const int tipid = vista_.pregunta.registro.tipid;
    if (QuestionTypes::TieneListaRespuestas(tipid)) {
        // Drawn before the list is filled, because drawing leaves the counts in the stored order
        // and LlenarLista does not sort. The other way round, the table would show the order in
        // which they were read.
        DibujarGrafico();
        LlenarLista();
        return AnalysisViewHost::kPaginaPregunta;
    }
    // An open line or a date: its typed answers.
    if (!QuestionTypes::EsCerrada(tipid)) {
        return AnalysisViewHost::kPaginaAbiertas;
    }
    // A closed type without an answer list fits neither of the two pages.
    return -1;
}

void PaginaPregunta::LlenarDatosRespuesta() {
    ResultadosPregunta::LlenarDatosRespuesta(Window().DBLite(), vista_.pregunta,
                                             section_.ContextoResultados(), vista_.datos);
}

void PaginaPregunta::OrdenarGrafico() {
    if (vista_.pregunta.OrdenValores == QLatin1String("original")) {
        LlenarDatosRespuesta();
    }
}

// Starts from counts read anew, so the result does not depend on how they were sorted before.
// OrdenarValores then rearranges vista_.datos in place, and the table filled afterwards follows
// the same order.
void PaginaPregunta::OrdenarGraficoViejo() {
    LlenarDatosRespuesta();
    ResultadosPregunta::OrdenarValores(vista_.pregunta.OrdenValores, vista_.pregunta.FormatoValores,
                                       vista_.datos);
}

void PaginaPregunta::DibujarGrafico() {
    // Without a selected row in the navigator the canvas and the order of the counts stay as they
    // are.
    if (!section_.FilaNavegador()) {
        return;
    }
    // A kind that names no chart shows none (the canvas measures the record and draws nothing), never
    // the chart of the question shown before; its answers stay in the order they were read in.
    if (ResultadosPregunta::CodigoTipoGrafico(vista_.pregunta.TipoGrafico) == 0) {
        cvChart_->Dibujar(vista_);
        return;
    }
    OrdenarGraficoViejo();
    // A canvas too small or too large for a picture shows none.
    cvChart_->Dibujar(vista_);
}

// Rows 0, 2, 4 and so on are tinted. Three columns are enough, since the id column is hidden.
void PaginaPregunta::Rayar(QTreeWidgetItem* item, int index) {
    if (index % 2 == 0) {
        for (int column = 0; column < 3; ++column) {
            item->setBackground(column, kRaya);
        }
    }
}

void PaginaPregunta::LlenarLista() {
    const clsDatosPregunta& pregunta = vista_.pregunta;
    const clsDatosRespuesta& datos = vista_.datos;
    int skipped = 0;
    // The preference is compared as text: "true" and "True" turn the skipped rows on, and any
    // other value, an empty one included, leaves them off.
    const bool mostrar = ModFuncionesOV::PreferenciasVigentes()->ConsultarMostrarSkipped().toString().compare(
                             QLatin1String("True"), Qt::CaseInsensitive) == 0;
    // The tests run from left to right, so the document is queried only when the preference, the
    // question's type and a list with answers call for it. If one fails, skipped stays 0 while
    // mostrar is still passed on as it is.
    if (mostrar && ResultadosPregunta::CuentaSkipped(pregunta.registro.tipid) && !datos.ArrayTag.isEmpty() &&
        ResultadosPregunta::TablasDelFiltro(Window().DBLite(), section_.FiltroActual())) {
        skipped =
            ::Respuestas(Window().DBLite()).CantidadSkipped(pregunta.registro.preid, section_.FiltroActual());
    }
    const QList<ResultadosPregunta::Fila> filas =
        ResultadosPregunta::LlenarLista(pregunta, datos, FormatoDecimales(), mostrar, skipped);
    // Set, like the blocker, before the clearing, so that neither the removal nor the new rows
    // reach the handlers for ticks and folding.
    llenando_ = true;
    const QSignalBlocker blocker(lbDatos_);
    lbDatos_->clear();
    int index = 0;
    for (const ResultadosPregunta::Fila& fila : filas) {
        auto* item = new QTreeWidgetItem(lbDatos_);
        switch (fila.tipo) {
            case ResultadosPregunta::Fila::Carpeta:
                // The folder has no children yet, and without this policy it would offer no arrow
                // to open it. Its rows are made by lbDatos_ExpandRow when it is opened, and
                // AbrirCarpetas recognises folders by the same policy.
                item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                [[fallthrough]];
            case ResultadosPregunta::Fila::Respuesta:
                item->setText(0, fila.texto);
                break;
            case ResultadosPregunta::Fila::SkippedVacia:
                // A spacer without text; the mark lets QuitarSkipped find it, and with it the row
                // that follows.
                item->setData(0, kRolTag, kSkipped);
                break;
            case ResultadosPregunta::Fila::Skipped:
                item->setText(0, QLatin1Char('[') + kSkippedTexto() + QLatin1Char(']'));
                item->setData(0, kRolTag, kSkipped);
                break;
        }
        item->setText(1, fila.porcentaje);
        item->setText(2, fila.cantidad);
        item->setText(kColumnaId, fila.id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // No check box flag here: only the rows inside a folder can be ticked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Rayar(item, index++);
    }
    llenando_ = false;
    // The new rows carry no ticks, so there is nothing to join.
    pbJoin_->hide();
}

// ---- Sorting ----

void PaginaPregunta::QuitarSkipped() {
    for (int row = 0; row < lbDatos_->topLevelItemCount(); ++row) {
        if (lbDatos_->topLevelItem(row)->data(0, kRolTag).toString() == kSkipped) {
            // The blank row and the "[Skipped]" row after it.
            delete lbDatos_->takeTopLevelItem(row);
            // The same index again: taking out the first row moved the next one into its place.
            // Past the end the call gives null, which delete ignores.
            delete lbDatos_->takeTopLevelItem(row);
            return;
        }
    }
}

void PaginaPregunta::CerrarCarpetas() {
    for (int row = 0; row < lbDatos_->topLevelItemCount(); ++row) {
        // Closing an open folder sets off the itemCollapsed handler, which deletes its rows and
        // their ticks.
        lbDatos_->topLevelItem(row)->setExpanded(false);
    }
}

bool PaginaPregunta::GuardarOrden(const QString& orden, const QString& formato) {
    const Outcome kept = AnalysisWrites::GuardarOrdenValores(Window().DBLite(),
                                                             vista_.pregunta.registro.preid, orden, formato);
    // Every outcome is passed on, the successful one included; the returned value tells the caller
    // whether the order was actually stored.
    ModMensajes::ShowOutcome(kept, &Window().Ventana(), Window().NombreEncuesta());
    return kept.Written();
}

void PaginaPregunta::lbDatos_HeaderPressed(int column) {
    // The same test as in lbDatos_SortColumn, so for a matrix or a column beyond the count both
    // steps stay out.
    if (MatrizSeleccionada() || column < 0 || column > 2) {
        return;
    }
    // The order of the answers column is stored with the others by lbDatos_SortColumn, after
    // the read-only check.
    QuitarSkipped();
}

void PaginaPregunta::lbDatos_SortColumn(int column) {
    if (MatrizSeleccionada() || column < 0 || column > 2) {
        return;
    }
    // Storing the order is a write: a read-only document refuses it before anything changes.
    if (!Window().PuedeEscribir()) {
        return;
    }
    CerrarCarpetas();
    clsDatosPregunta& pregunta = vista_.pregunta;
    if (column == 0) {
        pregunta.OrdenValores = QStringLiteral("original");
        // When the order cannot be stored, the sort arrow is left as it was.
        if (!GuardarOrden(pregunta.OrdenValores, {})) {
            return;
        }
        // The original order has no direction, so no arrow is shown for it.
        lbDatos_->header()->setSortIndicatorShown(false);
    } else {
        pregunta.FormatoValores = column == 1 ? QStringLiteral("porcentaje") : QStringLiteral("cantidad");
        // One flag serves both number columns and turns at each click: if a click on "%" gave
        // descending, a following click on "#" gives ascending.
        headerDesc_ = !headerDesc_;
        pregunta.OrdenValores = headerDesc_ ? QStringLiteral("descendente") : QStringLiteral("ascendente");
        lbDatos_->header()->setSortIndicatorShown(true);
        lbDatos_->header()->setSortIndicator(column, headerDesc_ ? Qt::DescendingOrder : Qt::AscendingOrder);
        GuardarOrden(pregunta.OrdenValores, pregunta.FormatoValores);
    }
}

bool PaginaPregunta::lbDatos_DespuesSort() {
    // A matrix group has its chart and table on another page, so nothing is redrawn here.
    if (MatrizSeleccionada()) {
        return true;
    }
    // DibujarGrafico orders the data anew from the stored settings, then the table follows them.
    DibujarGrafico();
    LlenarLista();
    return true;
}

// ---- The folder row and the groups ----

void PaginaPregunta::lbDatos_ExpandRow(QTreeWidgetItem* folder) {
    // Only an empty top-level row is filled: a row with a parent is no folder, and one that has
    // children would receive them twice.
    if (folder == nullptr || folder->parent() != nullptr || folder->childCount() > 0 ||
        MatrizSeleccionada()) {
        return;
    }
    llenando_ = true;
    const QSignalBlocker blocker(lbDatos_);
    int index = 0;
    for (const ResultadosPregunta::FilaHija& fila :
         ResultadosPregunta::FilasCarpeta(vista_.datos, FormatoDecimales())) {
        auto* item = new QTreeWidgetItem(folder);
        item->setText(0, fila.texto);
        item->setText(1, fila.porcentaje);
        item->setText(2, fila.cantidad);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the unticked state is
        // set explicitly.
        item->setCheckState(0, Qt::Unchecked);
        if (fila.gruid > 0) {
            // A group's id goes into column 1, an answer's into column 0, and the column is what
            // tells them apart later. A group with id 7 has no mark in column 0, so Marcados reads
            // 0 there, takes the row for a group and finds the 7 in column 1.
            item->setData(1, kRolTag, fila.gruid);
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int column = 0; column < 3; ++column) {
                item->setFont(column, bold);
            }
        } else {
            item->setData(0, kRolTag, fila.sraid);
        }
        Rayar(item, index++);
    }
    llenando_ = false;
}

void PaginaPregunta::Marcados(QList<int>& respuestas, QList<int>& grupos) const {
    respuestas.clear();
    grupos.clear();
    for (int row = 0; row < lbDatos_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* folder = lbDatos_->topLevelItem(row);
        // Only rows inside folders are looked at. A closed folder has none, so it contributes no
        // ticks.
        for (int child = 0; child < folder->childCount(); ++child) {
            const QTreeWidgetItem* item = folder->child(child);
            if (item->checkState(0) != Qt::Checked) {
                continue;
            }
            // An answer's id is 1 or more; a missing mark converts to 0 and sends the row to the
            // groups.
            if (const int sraid = item->data(0, kRolTag).toInt(); sraid >= 1) {
                respuestas.append(sraid);
            } else {
                grupos.append(item->data(1, kRolTag).toInt());
            }
        }
    }
}

void PaginaPregunta::lbDatos_CellAction() {
    QList<int> respuestas;
    QList<int> grupos;
    Marcados(respuestas, grupos);
    // Answers and groups count alike: one ticked group and one ticked answer are enough to join.
    pbJoin_->setVisible(respuestas.size() + grupos.size() >= 2);
}

void PaginaPregunta::pbJoin_Action() {
    QList<int> respuestas;
    QList<int> grupos;
    // The ticks are read from the table at this moment, so there is no separate list of them to
    // keep up to date.
    Marcados(respuestas, grupos);
    // A join writes: a read-only document refuses before the name is asked.
    if (respuestas.size() + grupos.size() < 2 || !Window().PuedeEscribir()) {
        return;
    }
    QString nombre;
    // Whether a name is needed depends on what is ticked. If it is not asked, nombre stays empty,
    // as it also is after Cancel, and it is passed on in that form.
    if (ResultadosPregunta::PideNombre(grupos, respuestas)) {
        nombre = InputBox::ShowDialog(AnalysisSectionTexts::kNombreGrupo());
    }
    const Outcome joined = AnalysisWrites::AgruparRespuestas(Window().DBLite(), grupos, respuestas, nombre);
    // Only a failure stops here with a message; every other state goes on to the refresh.
    // BorrarGrupo differs in that it goes on only after a write.
    if (joined.state == Outcome::State::Failed) {
        ModMensajes::ShowOutcome(joined, &Window().Ventana(), Window().NombreEncuesta());
        return;
    }
    section_.ColocarResultados();
    // Comes after the refresh, because LlenarLista makes its folder rows closed and empty.
    AbrirCarpetas();
    pbJoin_->hide();
}

int PaginaPregunta::GrupoSeleccionado() const {
    const QList<QTreeWidgetItem*> selected = lbDatos_->selectedItems();
    // Answers and top-level rows have no mark in column 1 and so give 0, the same as no selection;
    // a positive result is the id of a group.
    return selected.isEmpty() ? 0 : std::max(0, selected.first()->data(1, kRolTag).toInt());
}

void PaginaPregunta::AbrirCarpetas() {
    // The count can be taken once: opening a folder adds rows inside it, not at the top level.
    const int count = lbDatos_->topLevelItemCount();
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem* item = lbDatos_->topLevelItem(row);
        if (item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
            // Opening sets off itemExpanded, and lbDatos_ExpandRow then creates the folder's rows.
            item->setExpanded(true);
        }
    }
}

void PaginaPregunta::BorrarGrupo(int gruid) {
    // A deletion that was not written leaves table and chart untouched and only reports its
    // outcome.
    if (const Outcome borrado = AnalysisWrites::BorrarGrupo(Window().DBLite(), gruid); !borrado.Written()) {
        ModMensajes::ShowOutcome(borrado, &Window().Ventana(), Window().NombreEncuesta());
        return;
    }
    section_.ColocarResultados();
    AbrirCarpetas();
}

void PaginaPregunta::MostrarMenuTabla(const QPoint& point) {
    // The point is relative to the viewport below the headings, so the viewport maps it to the
    // screen.
    section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::TablaPregunta,
                              lbDatos_->viewport()->mapToGlobal(point));
}
