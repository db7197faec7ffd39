/*
 * Shows a matrix group as a chart and a table of the whole group, with the chart and table of one
 * selected row question below. Mostrar loads the counts into vista_, fills the group's table,
 * restores the selection and then draws; after that, a change of selection redraws only the lower
 * pair. Each row of the group's table carries its question's id, its place at filling and its
 * plain numbers as item data, and selection, numeric sorting and the recorded order rely on these.
 * llenando_ holds back the tracking of the order while the table is rebuilt.
 */
#include "analysis/widgets/PaginaMatriz.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/AnalysisViewHost.h"
#include "analysis/widgets/ChartCanvas.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "preferences/AppState.h"
#include "section/SectionHost.h"

namespace {

const QColor kRaya(237, 243, 254);
// The cell's unformatted number. Qt::UserRole itself, in column 0, holds the id of the row's
// question.
constexpr int kRolValor = Qt::UserRole + 1;
// The row's place among the rows the table was filled with.
constexpr int kRolFila = Qt::UserRole + 2;

// A row that sorts its answer columns by their numbers, its first column by its text.
class FilaNumerica final : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this to compare rows when it sorts. An item outside a tree has no sort column
    // and is compared by its first text.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        if (column == 0) {
            return text(0) < other.text(0);
        }
        // Compared as numbers, 9 comes before 10; as texts, "10" would come before "9". A cell
        // without a stored value counts as 0.
        return data(column, kRolValor).toDouble() < other.data(column, kRolValor).toDouble();
    }
};

QString FormatoDecimales() {
    return AppState::Get().FormatoDecimales;
}

}  // namespace

PaginaMatriz::PaginaMatriz(AnalysisViewHost& section, QWidget* parent)
    : QWidget(parent),
      section_(section),
      cvChartMatriz_(new ChartCanvas(this)),
      lbDatosMatriz_(new QTreeWidget(this)),
      cvChartPreguntaMatriz_(new ChartCanvas(this)),
      lbDatosPreguntaMatriz_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("paginaMatriz"));
    cvChartMatriz_->setObjectName(QStringLiteral("cvChartMatriz"));
    lbDatosMatriz_->setObjectName(QStringLiteral("lbDatosMatriz"));
    cvChartPreguntaMatriz_->setObjectName(QStringLiteral("cvChartPreguntaMatriz"));
    lbDatosPreguntaMatriz_->setObjectName(QStringLiteral("lbDatosPreguntaMatriz"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* wsMatriz = new QSplitter(Qt::Vertical, this);
    wsMatriz->setObjectName(QStringLiteral("wsMatriz"));
    wsMatriz->setChildrenCollapsible(false);
    auto* abajo = new QSplitter(Qt::Horizontal, wsMatriz);
    abajo->setChildrenCollapsible(false);
    // abajo already belongs to wsMatriz through its parent; adding the three in this order puts
    // chart, table and lower pair from top to bottom, and the sizes 260, 150 and 200 below follow
    // that order.
    wsMatriz->addWidget(cvChartMatriz_);
    wsMatriz->addWidget(lbDatosMatriz_);
    wsMatriz->addWidget(abajo);
    abajo->addWidget(cvChartPreguntaMatriz_);
    abajo->addWidget(lbDatosPreguntaMatriz_);
    wsMatriz->setSizes({260, 150, 200});
    layout->addWidget(wsMatriz);

    for (QTreeWidget* table : {lbDatosMatriz_, lbDatosPreguntaMatriz_}) {
        table->setRootIsDecorated(false);
        table->setUniformRowHeights(true);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    lbDatosMatriz_->setSortingEnabled(true);
    // Enabling sorting also turns the arrow on, so it is hidden after that call and not before.
    lbDatosMatriz_->header()->setSortIndicatorShown(false);
    lbDatosPreguntaMatriz_->setColumnCount(3);
    lbDatosPreguntaMatriz_->setHeaderLabels(
        {LocalText("App.kRespuestas", "Answers"), QStringLiteral("%"), QStringLiteral("#")});
    lbDatosPreguntaMatriz_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbDatosPreguntaMatriz_->header()->setStretchLastSection(false);

    connect(lbDatosMatriz_, &QTreeWidget::itemSelectionChanged, this, &PaginaMatriz::DibujarPreguntaMatriz);
    // Whatever moves the table's rows (a sort by the user among others) moves them in the record too.
    const QAbstractItemModel* model = lbDatosMatriz_->model();
    const auto orden = [this] {
        // While LlenarTablaMatriz runs, rows arrive one at a time; the order is read once at its
        // end instead of at every insertion.
        if (!llenando_) {
            LeerOrden();
        }
    };
    connect(model, &QAbstractItemModel::layoutChanged, this, orden);
    connect(model, &QAbstractItemModel::rowsInserted, this, orden);
    connect(model, &QAbstractItemModel::rowsRemoved, this, orden);
    connect(model, &QAbstractItemModel::rowsMoved, this, orden);
    connect(model, &QAbstractItemModel::modelReset, this, orden);
    connect(lbDatosMatriz_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::TablaMatriz,
                                  lbDatosMatriz_->viewport()->mapToGlobal(point));
    });
    connect(lbDatosPreguntaMatriz_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::TablaPreguntaMatriz,
                                  lbDatosPreguntaMatriz_->viewport()->mapToGlobal(point));
    });
    connect(cvChartMatriz_, &ChartCanvas::ContextMenuAt, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::GraficoMatriz,
                                  cvChartMatriz_->mapToGlobal(point));
    });
    connect(cvChartPreguntaMatriz_, &ChartCanvas::ContextMenuAt, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::GraficoPregunta,
                                  cvChartPreguntaMatriz_->mapToGlobal(point));
    });
    connect(cvChartMatriz_, &ChartCanvas::Resized, this, [this] {
        // A hidden canvas is not redrawn on a resize. Mostrar draws both charts without this test.
        if (cvChartMatriz_->isVisible()) {
            DibujarMatriz();
        }
    });
    connect(cvChartPreguntaMatriz_, &ChartCanvas::Resized, this, [this] {
        if (cvChartPreguntaMatriz_->isVisible()) {
            DibujarPreguntaMatriz();
        }
    });
}

// The child widgets are deleted by the base class, when vista_ is already destroyed. The model may
// still report removed rows at that point, and without the disconnection LeerOrden would write to
// the dead record.
PaginaMatriz::~PaginaMatriz() {
    // The table empties its rows as it goes, after this page is gone.
    lbDatosMatriz_->model()->disconnect(this);
}

void PaginaMatriz::Mostrar(int matid) {
    // The same group shown again (under another filter, in the other format) keeps its row
    // question; a group chosen anew shows its first.
    const int preid = matid == matidMostrado_ ? PreguntaSeleccionada() : 0;
    // Replaced only after the comparison above has used the old value. It is set before the load,
    // so a group that cannot be read also counts as the one shown.
    matidMostrado_ = matid;
    try {
        vista_.grupo.matriz.LlenarDatos(section_.Window().DBLite(), matid, section_.FiltroActual());
    } catch (const RuntimeException&) {
        // A group that cannot be read shows nothing.
        vista_.grupo.matriz.BorrarDatos();
    }
    {
        // Drawn once below, not at every change of the selection on the way.
        const QSignalBlocker quiet(lbDatosMatriz_);
        // The blocker silences the table's own signals but not those of its model, which is why
        // the filling needs llenando_ as well.
        LlenarTablaMatriz();
        SeleccionarFila(preid);
    }
    // Both drawings come after the blocker's scope, when rows and selection are final: the first
    // needs the group's counts, the second the selected row.
    DibujarMatriz();
    DibujarPreguntaMatriz();
}

// Translates places on screen into places at filling, which is the order vista_.filas keeps. If
// the third of three rows is sorted to the top and the others follow, the result is 2, 0, 1.
void PaginaMatriz::LeerOrden() {
    vista_.orden.clear();
    for (int i = 0; i < lbDatosMatriz_->topLevelItemCount(); ++i) {
        vista_.orden << lbDatosMatriz_->topLevelItem(i)->data(0, kRolFila).toInt();
    }
}

int PaginaMatriz::PreguntaSeleccionada() const {
    const QTreeWidgetItem* item = lbDatosMatriz_->currentItem();
    return item != nullptr && item->isSelected() ? item->data(0, Qt::UserRole).toInt() : 0;
}

void PaginaMatriz::SeleccionarFila(int preid) {
    // The first row is the fallback for id 0, which skips the search, and for an id no longer in
    // the table. An empty table gives null here, and nothing is selected.
    QTreeWidgetItem* fila = lbDatosMatriz_->topLevelItem(0);
    for (int i = 0; preid > 0 && i < lbDatosMatriz_->topLevelItemCount(); ++i) {
        if (lbDatosMatriz_->topLevelItem(i)->data(0, Qt::UserRole).toInt() == preid) {
            fila = lbDatosMatriz_->topLevelItem(i);
            break;
        }
    }
    if (fila != nullptr) {
        lbDatosMatriz_->setCurrentItem(fila);
    }
}

void PaginaMatriz::LlenarTablaMatriz() {
    // Raised before the table is cleared, since clearing already makes the model report changes.
    llenando_ = true;
    clsDatosMatriz& matriz = vista_.grupo.matriz;
    // Row i of these texts, of ArrayPreID and of ArrayValores stand for the same row question; the
    // loop below depends on the three running in step.
    vista_.filas = MatrixResults::Filas(matriz, FormatoDecimales());
    const QList<QStringList>& filas = vista_.filas;
    // With sorting on, a row could move as soon as its text is set, while it is still being
    // filled.
    lbDatosMatriz_->setSortingEnabled(false);
    lbDatosMatriz_->clear();
    vista_.encabezados = MatrixResults::Encabezados(matriz);
    const int columnas = static_cast<int>(vista_.encabezados.size());
    lbDatosMatriz_->setColumnCount(columnas);
    lbDatosMatriz_->setHeaderLabels(vista_.encabezados);
    lbDatosMatriz_->setColumnWidth(0, 300);
    // The answer columns share what the first leaves, the last taking the remainder.
    if (const qsizetype respuestas = matriz.ArrayEtiqueta.size(); respuestas > 0) {
        // A table 900 wide with 4 answers gives (900 - 300) / 4 = 150 each. Narrower than 300, the
        // difference is negative and the width is held at 0. The test above also keeps the
        // division from meeting zero answers.
        const int ancho = std::max(0, static_cast<int>((lbDatosMatriz_->width() - 300) / respuestas));
        for (int j = 1; j < columnas - 1; ++j) {
            lbDatosMatriz_->setColumnWidth(j, ancho);
        }
        lbDatosMatriz_->header()->setStretchLastSection(true);
    }
    for (qsizetype i = 0; i < filas.size(); ++i) {
        auto* item = new FilaNumerica(lbDatosMatriz_);
        // value(i) gives 0 instead of failing when the array is shorter than the rows, and 0
        // stands for no question in PreguntaSeleccionada.
        item->setData(0, Qt::UserRole, matriz.ArrayPreID.value(i));
        item->setData(0, kRolFila, static_cast<int>(i));
        for (int j = 0; j < filas.at(i).size(); ++j) {
            item->setText(j, filas.at(i).at(j));
            if (j > 0) {
                // Column 0 holds the row's label, so column j shows answer j - 1: column 3 takes
                // the value at index 2.
                item->setData(j, kRolValor, matriz.ArrayValores.value(i).value(j - 1));
                item->setTextAlignment(j, Qt::AlignRight | Qt::AlignVCenter);
            }
            if (i % 2 == 0) {
                item->setBackground(j, kRaya);
            }
        }
    }
    // Filled anew, the rows stand in the group's order until a heading is clicked again.
    lbDatosMatriz_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the indicated column; the -1 set just before means none,
    // so the rows stay as they were filled.
    lbDatosMatriz_->setSortingEnabled(true);
    lbDatosMatriz_->header()->setSortIndicatorShown(false);
    llenando_ = false;
    // Read explicitly, because the model's signals were ignored during the filling.
    LeerOrden();
}

void PaginaMatriz::DibujarMatriz() {
    cvChartMatriz_->Dibujar(vista_.grupo);
}

void PaginaMatriz::DibujarPreguntaMatriz() {
    lbDatosPreguntaMatriz_->clear();
    const QTreeWidgetItem* item = lbDatosMatriz_->currentItem();
    if (item == nullptr || !item->isSelected()) {
        // The record is emptied together with the chart and the table, so Vista() does not go on
        // naming a question that is no longer selected.
        vista_.fila = {};
        cvChartPreguntaMatriz_->SetPicture({});
        return;
    }
    SectionHost& window = section_.Window();
    VistaAnalisis::Pregunta& seleccionada = vista_.fila;
    // Assigning a new record also drops the counts of the row question shown before.
    seleccionada = {
        .pregunta = ResultadosPregunta::CargarPregunta(window.DBLite(), item->data(0, Qt::UserRole).toInt())};
    // The steps build on each other: the counts need the loaded question, the ordering needs the
    // counts, and chart and list both take the ordered data, so they agree on the order.
    ResultadosPregunta::LlenarDatosRespuesta(window.DBLite(), seleccionada.pregunta,
                                             section_.ContextoResultados(), seleccionada.datos);
    const clsDatosPregunta& pregunta = seleccionada.pregunta;
    ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, seleccionada.datos);
    // A chart that cannot be drawn leaves the canvas blank; the rows below still list the figures.
    cvChartPreguntaMatriz_->Dibujar(seleccionada);
    int index = 0;
    for (const ResultadosPregunta::Fila& fila :
         ResultadosPregunta::LlenarLista(pregunta, seleccionada.datos, FormatoDecimales(), false, 0)) {
        // These rows are a plain QTreeWidgetItem: this table is not sorted by its headings and
        // needs no stored numbers.
        auto* row = new QTreeWidgetItem(lbDatosPreguntaMatriz_);
        row->setText(0, fila.texto);
        row->setText(1, fila.porcentaje);
        row->setText(2, fila.cantidad);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // index++ yields the old value, so rows 0, 2, 4 and so on are tinted.
        if (index++ % 2 == 0) {
            for (int column = 0; column < 3; ++column) {
                row->setBackground(column, kRaya);
            }
        }
    }
}
