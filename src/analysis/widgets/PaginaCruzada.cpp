/*
 * Shows a finished cross-tabulation as two captions above a table and rewrites both each time
 * Mostrar is called. Mostrar records the table and its number pattern in vista_, takes the
 * headings and the formatted cells from TablaCruzada, and itself only places, aligns and colours
 * them. The number of columns changes with the table, so it is set from the headings before the
 * first row is added. The document is not read here: the caller brings the counts.
 */
#include "analysis/widgets/PaginaCruzada.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/AnalysisSectionTexts.h"
#include "analysis/widgets/AnalysisViewHost.h"

namespace {

const QColor kRaya(237, 243, 254);

}  // namespace

// Members are initialised in the order the class declares them, so wsCruzadas_ has to stay
// declared before lbCruzadas_, which takes it as its parent.
PaginaCruzada::PaginaCruzada(AnalysisViewHost& section, QWidget* parent)
    : QWidget(parent),
      section_(section),
      stColumnas_(new QLabel(this)),
      stFilas_(new QLabel(this)),
      wsCruzadas_(new QSplitter(Qt::Vertical, this)),
      lbCruzadas_(new QTreeWidget(wsCruzadas_)) {
    setObjectName(QStringLiteral("paginaCruzada"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* captions = new QGridLayout();
    captions->setContentsMargins(6, 6, 6, 0);
    auto* columnas = new QLabel(AnalysisSectionTexts::kColumnas(), this);
    auto* filas = new QLabel(AnalysisSectionTexts::kFilas(), this);
    QFont bold = columnas->font();
    bold.setBold(true);
    columnas->setFont(bold);
    filas->setFont(bold);
    stColumnas_->setObjectName(QStringLiteral("stColumnas"));
    stFilas_->setObjectName(QStringLiteral("stFilas"));
    // By default a label guesses whether its text is rich text; plain text keeps a question that
    // contains tags from being rendered as markup.
    stColumnas_->setTextFormat(Qt::PlainText);
    stFilas_->setTextFormat(Qt::PlainText);
    captions->addWidget(columnas, 0, 0);
    captions->addWidget(stColumnas_, 0, 1);
    captions->addWidget(filas, 1, 0);
    captions->addWidget(stFilas_, 1, 1);
    captions->setColumnStretch(1, 1);
    layout->addLayout(captions);

    // wsCruzadas_Open: the table above the splitter's band, the empty rest below it.
    wsCruzadas_->setObjectName(QStringLiteral("wsCruzadas"));
    wsCruzadas_->setHandleWidth(10);
    // Neither part can be dragged shut, so the minimum heights of 200 and 35 hold at both ends of
    // the band's travel.
    wsCruzadas_->setChildrenCollapsible(false);
    lbCruzadas_->setObjectName(QStringLiteral("lbCruzadas"));
    lbCruzadas_->setMinimumHeight(200);
    auto* below = new QWidget(wsCruzadas_);
    below->setMinimumHeight(35);
    // Both widgets are already children of the splitter; adding them in this order makes the table
    // index 0, the one that the stretch factor below refers to.
    wsCruzadas_->addWidget(lbCruzadas_);
    wsCruzadas_->addWidget(below);
    wsCruzadas_->setStretchFactor(0, 1);
    layout->addWidget(wsCruzadas_, 1);

    lbCruzadas_->setRootIsDecorated(false);
    lbCruzadas_->setSortingEnabled(false);
    lbCruzadas_->setUniformRowHeights(true);
    lbCruzadas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCruzadas_->header()->setSectionsClickable(false);
    // Keeps the last column at the width that Mostrar measures for it, instead of drawing it out
    // to the table's edge.
    lbCruzadas_->header()->setStretchLastSection(false);
    lbCruzadas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbCruzadas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::Cruzadas,
                                  lbCruzadas_->viewport()->mapToGlobal(point));
    });
}

void PaginaCruzada::Mostrar(const TablaCruzada::Tabla& tabla, const QString& formatoDecimales) {
    // A whole new record is assigned, so a field not named here returns to its default instead of
    // keeping something from the table shown before.
    vista_ = {.tabla = tabla, .formato = formatoDecimales};
    // A label written as plain text shows an ampersand as it stands.
    stColumnas_->setText(tabla.columnas);
    stFilas_->setText(tabla.filas);
    lbCruzadas_->clear();
    const QStringList encabezados = TablaCruzada::Encabezados(tabla);
    lbCruzadas_->setColumnCount(static_cast<int>(encabezados.size()));
    lbCruzadas_->setHeaderLabels(encabezados);
    auto* heading = lbCruzadas_->headerItem();
    // Column 0 names the rows and stays left-aligned; the headings from column 1 on follow the
    // right-aligned figures below them.
    for (int column = 1; column < encabezados.size(); ++column) {
        heading->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    const QList<QList<TablaCruzada::Texto>> filas = TablaCruzada::Filas(tabla, formatoDecimales);
    for (qsizetype index = 0; index < filas.size(); ++index) {
        auto* item = new QTreeWidgetItem(lbCruzadas_);
        const QList<TablaCruzada::Texto>& fila = filas.at(index);
        for (int column = 0; column < fila.size(); ++column) {
            item->setText(column, fila.at(column).texto);
            if (column > 0) {
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            }
            if (fila.at(column).negrita) {
                // The cell's own font is taken and changed, so its family and size stay as they
                // were.
                QFont font = item->font(column);
                font.setBold(true);
                item->setFont(column, font);
            }
        }
        // lbCruzadas_CellBackgroundPaint: every even row tinted, the totals row by its index too.
        if (index % 2 == 0) {
            // Runs over the headings, not over the row's cells, so a row with fewer cells is still
            // tinted across its full width.
            for (int column = 0; column < encabezados.size(); ++column) {
                item->setBackground(column, kRaya);
            }
        }
    }
    // Measured last, once texts and bold fonts are in place, because bold figures need more room.
    for (int column = 0; column < encabezados.size(); ++column) {
        lbCruzadas_->resizeColumnToContents(column);
    }
}
