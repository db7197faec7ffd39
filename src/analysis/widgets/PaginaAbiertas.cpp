/*
 * Lists a question's typed answers one page at a time in a three-column tree and pages back and
 * forth through them. Mostrar keeps the question in vista_ and asks Cargar for offset 0; the two
 * buttons ask it for the offset one page before or after the page shown. Cargar does the reading
 * and then refreshes rows, summary and buttons together, so that the widgets and vista_ describe
 * the same page. A double click or Return passes the selected row's text to the long-text viewer.
 */
#include "analysis/widgets/PaginaAbiertas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/AnalysisSectionTexts.h"
#include "analysis/widgets/AnalysisViewHost.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "controls/widgets/winEditField.h"
#include "section/widgets/VentanaPadre.h"

namespace {

const QColor kRaya(237, 243, 254);

}  // namespace

PaginaAbiertas::PaginaAbiertas(AnalysisViewHost& section, QWidget* parent)
    : QWidget(parent),
      section_(section),
      stPregunta_(new QLabel(this)),
      lbRespuestasAbiertas_(new QTreeWidget(this)),
      pbAnterior_(new QPushButton(QStringLiteral("<<"), this)),
      stResumen_(new QLabel(this)),
      pbSiguiente_(new QPushButton(QStringLiteral(">>"), this)) {
    setObjectName(QStringLiteral("paginaAbiertas"));
    stPregunta_->setObjectName(QStringLiteral("stPregunta"));
    stPregunta_->setWordWrap(true);
    QFont bold = stPregunta_->font();
    bold.setBold(true);
    stPregunta_->setFont(bold);
    lbRespuestasAbiertas_->setObjectName(QStringLiteral("lbRespuestasAbiertas"));
    pbAnterior_->setObjectName(QStringLiteral("pbAnterior"));
    pbSiguiente_->setObjectName(QStringLiteral("pbSiguiente"));
    stResumen_->setObjectName(QStringLiteral("stResumen"));
    stResumen_->setAlignment(Qt::AlignCenter);
    stResumen_->setMinimumWidth(150);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(stPregunta_);
    layout->addWidget(lbRespuestasAbiertas_, 1);
    // The summary centred under the list, a button 10 pixels to either side of it.
    auto* paging = new QHBoxLayout();
    paging->setSpacing(10);
    paging->addStretch(1);
    pbAnterior_->setFixedSize(40, 22);
    pbSiguiente_->setFixedSize(40, 22);
    paging->addWidget(pbAnterior_);
    paging->addWidget(stResumen_);
    paging->addWidget(pbSiguiente_);
    paging->addStretch(1);
    layout->addLayout(paging);

    // lbRespuestasAbiertas_Open: no heading sorts; the numbers right-aligned.
    lbRespuestasAbiertas_->setColumnCount(3);
    lbRespuestasAbiertas_->setHeaderLabels({AnalysisSectionTexts::kRegistro(),
                                            AnalysisSectionTexts::kIDUsuario(),
                                            LocalText("App.kRespuestas", "Answers")});
    lbRespuestasAbiertas_->setRootIsDecorated(false);
    lbRespuestasAbiertas_->setSortingEnabled(false);
    // Equal heights spare the view from measuring each row; this holds only while no row is given
    // a taller font or several lines.
    lbRespuestasAbiertas_->setUniformRowHeights(true);
    lbRespuestasAbiertas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRespuestasAbiertas_->header()->setSectionsClickable(false);
    lbRespuestasAbiertas_->header()->setStretchLastSection(true);
    lbRespuestasAbiertas_->setColumnWidth(0, 55);
    lbRespuestasAbiertas_->setColumnWidth(1, 90);
    lbRespuestasAbiertas_->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    lbRespuestasAbiertas_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lbRespuestasAbiertas_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses go to the list, not to the page around it, so Return reaches eventFilter only
    // through this registration.
    lbRespuestasAbiertas_->installEventFilter(this);

    connect(pbAnterior_, &QPushButton::clicked, this, &PaginaAbiertas::pbAnterior_Action);
    connect(pbSiguiente_, &QPushButton::clicked, this, &PaginaAbiertas::pbSiguiente_Action);
    // The clicked item is not passed on: ShowWholeValue works from the selected row, which serves
    // the Return key as well.
    connect(lbRespuestasAbiertas_, &QTreeWidget::itemDoubleClicked, this, [this] { ShowWholeValue(); });
    connect(lbRespuestasAbiertas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The signal gives the point in the coordinates of the viewport, which starts below the
        // headings; mapped from the tree itself, the menu would open too high.
        section_.MostrarMenuVista(AnalysisViewHost::MenuDeVista::Abiertas,
                                  lbRespuestasAbiertas_->viewport()->mapToGlobal(point));
    });
}

void PaginaAbiertas::Mostrar(const clsDatosPregunta& pregunta) {
    // Stored before Cargar runs, since Cargar takes the question's id from vista_.
    vista_.pregunta = pregunta;
    stPregunta_->setText(pregunta.Pregunta);
    Cargar(0);
}

void PaginaAbiertas::Cargar(int inicio) {
    SectionHost& window = section_.Window();
    // Taken afresh at each load, so a page turned after a change of filter is read under the new
    // one. It is kept next to the page it produced.
    vista_.filtro = section_.FiltroActual();
    try {
        vista_.pagina =
            OpenAnswersPage::Cargar(window.DBLite(), vista_.pregunta.registro.preid, vista_.filtro, inicio);
    } catch (const RuntimeException&) {
        // A document that cannot be read lists nothing.
        vista_.pagina = OpenAnswersPage();
    }
    const OpenAnswersPage& pagina = vista_.pagina;
    lbRespuestasAbiertas_->clear();
    for (const OpenAnswersPage::Fila& fila : pagina.filas) {
        // The constructor appends the row to the tree, which then owns it; clear() above deletes
        // the rows of the previous page.
        auto* item = new QTreeWidgetItem(lbRespuestasAbiertas_);
        item->setText(0, QString::number(fila.numero));
        item->setText(1, QString::number(fila.susid));
        item->setText(2, fila.texto);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The 1st, 3rd, 5th ... rows carry the stripe.
        if ((fila.numero - pagina.inicio - 1) % 2 == 0) {
            // The stripe starts again on each page: with inicio 35, numero 36 gives 36 - 35 - 1 =
            // 0 and is tinted, 37 gives 1 and is not.
            for (int column = 0; column < 3; ++column) {
                item->setBackground(column, kRaya);
            }
        }
    }
    stResumen_->setText(pagina.Resumen(AnalysisSectionTexts::ka(), AnalysisSectionTexts::kDe()));
    // The two paging actions test no bounds themselves; a disabled button is what holds back a
    // click where there is no further page.
    pbAnterior_->setEnabled(pagina.HayAnterior());
    pbSiguiente_->setEnabled(pagina.HaySiguiente());
}

void PaginaAbiertas::pbAnterior_Action() {
    // With pages of 35 answers, the page at offset 70 leads back to offset 35.
    Cargar(vista_.pagina.inicio - OpenAnswersPage::kTamano);
}

void PaginaAbiertas::pbSiguiente_Action() {
    Cargar(vista_.pagina.inicio + OpenAnswersPage::kTamano);
}

void PaginaAbiertas::ShowWholeValue() {
    const QTreeWidgetItem* item = lbRespuestasAbiertas_->currentItem();
    // A row can be current without being selected, for example after a Ctrl-click has deselected
    // it, so both are tested.
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    winEditField::Mostrar(OpenAnswersPage::QuitarMarcas(item->text(2)), true,
                          VentanaPadre(section_.Window()));
}

bool PaginaAbiertas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbRespuestasAbiertas_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ShowWholeValue();
        }
    }
    // The key press is not consumed: the base class returns false, and the list still handles the
    // key in its own way.
    return QWidget::eventFilter(watched, event);
}
