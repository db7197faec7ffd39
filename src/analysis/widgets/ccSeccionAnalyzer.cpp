/*
 * Runs the Analysis section: a navigator list on the left chooses what the stack of result pages
 * on the right shows. TagMenuVista names the view in force (questions, details or
 * cross-tabulations), and each view remembers its own navigator row, reached through
 * UltimoIndice(). A user's choice goes from lbEsquema_Change into that remembered row and on to
 * ColocarResultados, which reads the remembered row, not the selection, and turns the row's tag
 * into a page. Code that changes the view or the row must therefore set TagMenuVista and the
 * remembered row before it calls ColocarResultados.
 */
#include "analysis/widgets/ccSeccionAnalyzer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "analysis/clsFiltros.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuItem.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/Exceptions.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Filtros.h"
#include "document/PreguntasCruzadas.h"
#include "section/MenuEnablingState.h"
#include "section/SectionHost.h"
#include "section/SectionTexts.h"

// The filters object and the navigator get a function that asks the window for its database, not a
// pointer taken once, so they follow the window when its document changes.
ccSeccionAnalyzer::ccSeccionAnalyzer(SectionHost& window, AnalysisOutputs& salidas)
    : SectionContainer(window, Secciones::kAnalisis),
      lbEsquema_(new clsListBoxIndice(this)),
      paEsquema_(new PopupArrowSuper(this)),
      splitter_(new QSplitter(Qt::Horizontal, this)),
      ppChart_(new QStackedWidget(this)),
      cvPagina_(new PagePictureView(ppChart_)),
      pbAgregarCruzadas_(new QPushButton(kDebeAgregar())),
      filtros_(std::make_unique<clsFiltros>([this] { return Window().DBLite(); })),
      salidas_(salidas) {
    setObjectName(QStringLiteral("ccAnalyzer"));
    filtros_->ReconstruirMenus = [this] { ReconstruirMenusFiltros(); };
    // Each time the window comes to the front, the shared Filters menu shows its filters.
    window.Ventana().installEventFilter(this);
    InstalarComandos();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_->setObjectName(QStringLiteral("WindowSplitter"));
    splitter_->setHandleWidth(10);
    lbEsquema_->setObjectName(QStringLiteral("lbEsquema"));
    lbEsquema_->setMinimumWidth(0);
    ppChart_->setObjectName(QStringLiteral("ppChart"));
    ppChart_->setMinimumWidth(35);

    // The pages in the order of their numbers.
    paginaPregunta_ = new PaginaPregunta(*this, ppChart_);
    // QStackedWidget numbers its pages by insertion: question 0, open answers 1, page preview 2,
    // matrix 3, cross-tabulation 4, detail 5, no cross-tabulations 6. A page added in between
    // would shift the later ones away from their kPagina constants and from the panel number that
    // EstadoMenus reports.
    ppChart_->addWidget(paginaPregunta_);
    paginaAbiertas_ = new PaginaAbiertas(*this, ppChart_);
    ppChart_->addWidget(paginaAbiertas_);
    cvPagina_->setObjectName(QStringLiteral("cvPagina"));
    ppChart_->addWidget(cvPagina_);
    paginaMatriz_ = new PaginaMatriz(*this, ppChart_);
    ppChart_->addWidget(paginaMatriz_);
    paginaCruzada_ = new PaginaCruzada(*this, ppChart_);
    ppChart_->addWidget(paginaCruzada_);
    ppChart_->addWidget(CrearPaginaDetalle());
    auto* sinCruzadas = new QWidget(ppChart_);
    sinCruzadas->setObjectName(QStringLiteral("paginaSinCruzadas"));
    auto* sinCruzadasLayout = new QVBoxLayout(sinCruzadas);
    sinCruzadasLayout->addStretch(1);
    pbAgregarCruzadas_->setObjectName(QStringLiteral("pbAgregarCruzadas"));
    // The button was made without a parent; adding it to this layout makes sinCruzadas its parent,
    // which then deletes it.
    sinCruzadasLayout->addWidget(pbAgregarCruzadas_, 0, Qt::AlignHCenter);
    sinCruzadasLayout->addStretch(1);
    ppChart_->addWidget(sinCruzadas);
    ppChart_->setCurrentIndex(kPaginaPregunta);

    // The navigator stands over a strip that holds, at its right end, the popup arrow of the
    // navigator's menu.
    auto* columna = new QWidget(this);
    columna->setObjectName(QStringLiteral("columnaEsquema"));
    auto* columnaLayout = new QVBoxLayout(columna);
    columnaLayout->setContentsMargins(0, 0, 0, 0);
    columnaLayout->setSpacing(0);
    columnaLayout->addWidget(lbEsquema_, 1);
    auto* franja = new QHBoxLayout;
    franja->setContentsMargins(0, 3, 0, 3);
    franja->addStretch(1);
    paEsquema_->setObjectName(QStringLiteral("paEsquema"));
    paEsquema_->setFixedSize(10, 10);
    paEsquema_->setFocusPolicy(Qt::NoFocus);
    paEsquema_->SetOrientacion(3);
    franja->addWidget(paEsquema_);
    columnaLayout->addLayout(franja);
    splitter_->addWidget(columna);
    splitter_->addWidget(ppChart_);
    // The navigator may be dragged shut, for which its minimum width is 0, while the results can't
    // be collapsed. With stretch on index 1 only, extra window width goes to the results.
    splitter_->setCollapsible(0, true);
    splitter_->setCollapsible(1, false);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({200, 570});
    layout->addWidget(splitter_);

    lbEsquema_->SetDocumento([this] { return Window().DBLite(); });
    lbEsquema_->installEventFilter(this);
    // Rows set through Seleccionar don't come back through this connection, because it blocks the
    // selection model's signals. The slot can therefore treat what reaches it as the user's
    // choice.
    connect(lbEsquema_, &QTreeWidget::itemSelectionChanged, this, &ccSeccionAnalyzer::lbEsquema_Change);
    lbEsquema_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu point in its viewport's coordinates, so the viewport does the
    // mapping; mapping from the widget itself would be off by the frame and any visible header.
    connect(lbEsquema_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        MostrarMenuContextual(LlenarContextualMenuEsquema(), lbEsquema_->viewport()->mapToGlobal(point));
    });
    connect(paEsquema_, &PopupArrowSuper::MouseDown, this, [this](int x, int y) {
        MostrarMenuContextual(LlenarContextualMenuEsquema(), paEsquema_->mapToGlobal(QPoint(x, y)));
    });
    // A double click on a cross-tabulation opens it for editing.
    connect(lbEsquema_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (TagMenuVista == kVistaCruzadas && lbEsquema_->ListIndex() >= 0) {
            AbrirPreguntasCruzadas(false);
        }
    });
    // Goes through the window as the menu item does, so the button and the menu command share one
    // path.
    connect(pbAgregarCruzadas_, &QPushButton::clicked, this,
            [this] { Window().EjecutarItem(MenuItem::PreguntaCruzadaAgregar); });
    // This also completes a DibujarPagina that found the canvas without a size: the page id was
    // kept, and the first resize draws it. An id of 0 means there is no page to preview.
    connect(cvPagina_, &PagePictureView::CanvasResized, this, [this] {
        if (isVisible() && ppChart_->currentIndex() == kPaginaVistaPrevia && paginaPrevia_ > 0) {
            DibujarPagina(paginaPrevia_);
        }
    });
}

// Gives the tag of the selected row, or no value when nothing is selected, so a caller can tell a
// missing selection from a row whose tag is empty.
std::optional<QString> ccSeccionAnalyzer::FilaNavegador() const {
    const int row = lbEsquema_->ListIndex();
    return row >= 0 ? std::optional<QString>(lbEsquema_->Tag(row)) : std::nullopt;
}

// ---- Opening and the views ----

void ccSeccionAnalyzer::DocumentoAbierto() {
    // The view is assigned directly because MenuVista returns at once when asked for the view
    // already in force. It must come first: PrepararNavegador, UltimoIndice and ColocarResultados
    // all branch on it.
    TagMenuVista = kVistaPreguntas;
    UltimoIndicePregunta = -1;
    UltimoIndiceDetalle = 0;
    UltimoIndiceCruce = -1;
    paginaPrevia_ = 0;
    cvPagina_->SetPicture({});
    filtros_->Reiniciar();
    IniciarDetalles();
    PrepararNavegador(false);
    lbEsquema_->Ordenar(true);
    SeleccionarPrimeraPregunta();
    // The toolbar may not exist yet when a document opens. If so, nothing is done here, and
    // BarraCargada sets the same state when it is called for the bar.
    if (DWToolbar* bar = Window().Barra(QStringLiteral("analisis"))) {
        BarraCargada(*bar);
    }
}

// Selects the first row that is a question or a matrix and falls back to a page when there is
// none. With the tags "7" and then one holding a dash, row 0 is passed over as a page and row 1 is
// shown. The questions view must be in force, since ColocarResultados shows the row by view.
void ccSeccionAnalyzer::SeleccionarPrimeraPregunta() {
    if (lbEsquema_->ListCount() < 2) {
        lbEsquema_->Ordenar(false);
    }
    const int last = lbEsquema_->ListCount() - 1;
    for (int row = 0; row <= last; ++row) {
        const QString tag = lbEsquema_->Tag(row);
        if (tag.contains(QLatin1String("matriz")) || tag.contains(QLatin1Char('-'))) {
            Seleccionar(row);
            // Has to be stored before ColocarResultados, which looks only at the remembered row
            // and would otherwise show the previous one.
            UltimoIndicePregunta = row;
            ColocarResultados();
            return;
        }
    }
    // Pages only: the first page's preview, its row the one selected and remembered, so that
    // what is selected is what is shown.
    if (last < 0) {
        // With no rows at all, the remembered row, the selection, the page id and the picture are
        // cleared together, so that a later resize doesn't redraw a page that is gone.
        UltimoIndicePregunta = -1;
        Seleccionar(-1);
        paginaPrevia_ = 0;
        cvPagina_->SetPicture({});
        MostrarPagina(kPaginaVistaPrevia);
        return;
    }
    Seleccionar(0);
    UltimoIndicePregunta = 0;
    ColocarResultados();
}

// Switches the view, puts the toolbar buttons in step and restores the row that view remembered.
// Choosing the current view again does nothing and sends no signal.
void ccSeccionAnalyzer::MenuVista(int view) {
    if (view == TagMenuVista) {
        return;
    }
    TagMenuVista = view;
    switch (view) {
        case kVistaPreguntas:
            // The preview is put up first, so it is what stays on show if no remembered row is
            // left to display.
            MostrarPagina(kPaginaVistaPrevia);
            PrepararNavegador(false);
            PisarBotonesSeccionesAnalyzer(true, false, false);
            lbEsquema_->Ordenar(false);
            // Rows may have gone since this view was last shown. With row 6 remembered and 4 rows
            // left, the index becomes -1, Seleccionar clears the selection and ColocarResultados
            // is skipped.
            if (UltimoIndicePregunta >= lbEsquema_->ListCount()) {
                UltimoIndicePregunta = -1;
            }
            Seleccionar(UltimoIndicePregunta);
            if (UltimoIndicePregunta >= 0) {
                ColocarResultados();
            }
            break;
        case kVistaDetalles:
            LlenarEsquema();
            PrepararNavegador(true);
            PisarBotonesSeccionesAnalyzer(false, true, false);
            MostrarPagina(kPaginaDetalle);
            if (lbEsquema_->ListCount() > 0) {
                Seleccionar(UltimoIndiceDetalle);
                ColocarResultados();
            } else {
                // Without rows there is nothing to select, but the detail page still has to be
                // brought up to date, so it is filled directly.
                ColocarDetalle();
            }
            break;
        case kVistaCruzadas:
            PrepararNavegador(false);
            PisarBotonesSeccionesAnalyzer(false, false, true);
            LlenarEsquema();
            if (lbEsquema_->ListCount() > 0) {
                MostrarPagina(kPaginaCruzada);
                if (UltimoIndiceCruce == -1) {
                    UltimoIndiceCruce = 0;
                }
                Seleccionar(UltimoIndiceCruce);
                ColocarResultados();
            } else {
                UltimoIndiceCruce = -1;
                MostrarPagina(kPaginaSinCruzadas);
            }
            break;
        default:
            break;
    }
    emit EstadoCambiado();
}

// Brings the section up to date with the document when it is shown, keeping the view and, where it
// still exists, the remembered row.
void ccSeccionAnalyzer::Mostrarme() {
    contexto_.reset();
    Window().MensajeStatusBar({});
    switch (TagMenuVista) {
        case kVistaPreguntas: {
            // Changes made in the Design section appear.
            lbEsquema_->Ordenar(true);
            const int count = lbEsquema_->ListCount();
            if (count == 0) {
                UltimoIndicePregunta = -1;
                Seleccionar(-1);
                paginaPrevia_ = 0;
                cvPagina_->SetPicture({});
                MostrarPagina(kPaginaVistaPrevia);
                break;
            }
            // A single row is shown whatever was remembered, even after -1, so
            // SeleccionarPrimeraPregunta isn't needed.
            if (count == 1) {
                UltimoIndicePregunta = 0;
            }
            // A row beyond the end counts as none: with row 5 remembered and 3 rows, the index
            // becomes -1 and the first question is chosen below.
            if (UltimoIndicePregunta >= count) {
                UltimoIndicePregunta = -1;
            }
            if (UltimoIndicePregunta < 0) {
                SeleccionarPrimeraPregunta();
            } else {
                Seleccionar(UltimoIndicePregunta);
                ColocarResultados();
            }
            break;
        }
        case kVistaDetalles:
            // Refilling comes first because it also corrects a remembered row that no longer
            // exists, which ColocarResultados then reads.
            LlenarEsquema();
            ColocarResultados();
            break;
        case kVistaCruzadas:
            LlenarEsquema();
            ColocarResultados();
            break;
        default:
            break;
    }
    // The key handling in eventFilter works only while the navigator has the focus.
    lbEsquema_->setFocus();
    VistaAlDia();
}

// Refills the navigator for the details and cross-tabulations views and corrects their remembered
// row. The questions view returns at once, as its rows come from Ordenar.
void ccSeccionAnalyzer::LlenarEsquema() {
    if (TagMenuVista == kVistaPreguntas) {
        return;
    }
    // The respondents are listed by a later version: no rows yet.
    {
        // Removing rows changes the selection. Unblocked, that would call lbEsquema_Change in the
        // middle of the deletion and could overwrite the remembered row.
        const QSignalBlocker blocker(lbEsquema_->selectionModel());
        lbEsquema_->DeleteAllRows();
    }
    if (TagMenuVista == kVistaCruzadas) {
        LlenarEsquemaCruzadas();
        // The cross-tabulations' list is what a change of one asks the view to read again.
        VistaAlDia();
    }
    if (TagMenuVista == kVistaDetalles) {
        LlenarEsquemaDetalle();
    }
    // A reference, so the assignment below changes the view's own field. With row 9 remembered and
    // 5 rows, it becomes 0; with no rows it becomes 0 in the details view and -1 in the
    // cross-tabulations view.
    int& remembered = UltimoIndice();
    const int count = lbEsquema_->ListCount();
    if (remembered >= count) {
        remembered = count > 0 ? 0 : (TagMenuVista == kVistaDetalles ? 0 : -1);
    }
    if (TagMenuVista == kVistaCruzadas) {
        // The button stands on the page shown when the list is empty. Its text tells whether a
        // cross-tabulation can be added, and it is disabled when none can.
        const bool possible = CruzadasPosibles();
        pbAgregarCruzadas_->setText(possible ? kDebeAgregar() : kNoPuedeCrearCruzadas());
        pbAgregarCruzadas_->setEnabled(possible);
    }
}

// Lists the stored cross-tabulations, with each row's id as its tag, and selects the remembered
// row without displaying its result; the caller does that.
void ccSeccionAnalyzer::LlenarEsquemaCruzadas() {
    QList<int> ids;
    QStringList names;
    if (Database* db = Window().DBLite()) {
        try {
            PreguntasCruzadas(db).ObtenerTodos(ids, names);
        } catch (...) {
            // A document without the cross-tabulations' table lists none.
            ids.clear();
            names.clear();
        }
    }
    {
        const QSignalBlocker blocker(lbEsquema_->selectionModel());
        lbEsquema_->DeleteAllRows();
        // The table has just been emptied, so the index is also the row number. The loop ends at
        // the shorter list, so a name without an id, or an id without a name, adds no row.
        for (qsizetype index = 0; index < ids.size() && index < names.size(); ++index) {
            lbEsquema_->AddRow({names.at(index)});
            lbEsquema_->SetCellTag(static_cast<int>(index), 0, ids.at(index));
        }
    }
    const int count = lbEsquema_->ListCount();
    if (count == 0) {
        return;
    }
    // A remembered row that is gone (a deletion) falls back to the first.
    if (UltimoIndiceCruce < 0 || UltimoIndiceCruce >= count) {
        UltimoIndiceCruce = 0;
    }
    Seleccionar(UltimoIndiceCruce);
}

// Shows the remembered row of the current view on the page that suits it. It leaves the selection
// alone, so callers select the row themselves.
void ccSeccionAnalyzer::ColocarResultados() {
    const int count = lbEsquema_->ListCount();
    const int row = UltimoIndice();
    switch (TagMenuVista) {
        case kVistaPreguntas: {
            // Hidden before the tag is looked at, so the button doesn't stay from the question
            // shown before.
            paginaPregunta_->pbJoin().hide();
            // A remembered row that is gone shows nothing new: the page preview stays.
            if (row < 0 || row >= count) {
                MostrarPagina(kPaginaVistaPrevia);
                return;
            }
            const QString tag = lbEsquema_->Tag(row);
            // The order of the tests matters: a tag holding both "matriz" and a dash is shown as a
            // matrix. A tag with neither is read as a page id, and one that is no number gives 0,
            // which clears the preview.
            if (tag.contains(QLatin1String("matriz"))) {
                MostrarPagina(kPaginaMatriz);
                paginaMatriz_->Mostrar(OutlineIndex::GetIDMatriz(tag));
            } else if (tag.contains(QLatin1Char('-'))) {
                ColocarPregunta(tag);
            } else {
                MostrarPagina(kPaginaVistaPrevia);
                DibujarPagina(tag.toInt());
            }
            break;
        }
        case kVistaDetalles:
            MostrarPagina(kPaginaDetalle);
            ColocarDetalle();
            break;
        case kVistaCruzadas: {
            QString nombre;
            int pre1 = 0;
            int pre2 = 0;
            int status = 0;
            try {
                // A row outside the list gives status 0 without a query. Any status but 1 leads to
                // the page without cross-tabulations, so pre1 and pre2 are used only after a
                // successful read.
                status = row >= 0 && row < count
                             ? PreguntasCruzadas(Window().DBLite())
                                   .ObtenerDatos(lbEsquema_->Tag(row).toInt(), nombre, pre1, pre2)
                             : 0;
            } catch (const RuntimeException&) {
                // A definition that cannot be read shows as none.
                status = 0;
            }
            if (status != 1) {
                MostrarPagina(kPaginaSinCruzadas);
                break;
            }
            LlenarTablaCruzadas(pre1, pre2);
            break;
        }
        default:
            break;
    }
}

void ccSeccionAnalyzer::DibujarPagina(int pagid) {
    // Kept before the size is checked, because the resize handler draws from this id once the
    // canvas has a size.
    paginaPrevia_ = pagid;
    const QSize size = cvPagina_->Canvas()->size();
    // A canvas not laid out yet draws the page once it has its size.
    if (size.isEmpty()) {
        cvPagina_->SetPicture({});
        return;
    }
    // The window's drawing call takes both lists, but nothing here reads them afterwards.
    QList<int> ids;
    QList<int> heights;
    cvPagina_->SetPicture(pagid > 0 ? Window().DibujarPagina(pagid, size.width(), size.height(), ids, heights)
                                    : QImage());
}

// Redraws the preview only if its width no longer fits. The picture is measured in device pixels,
// so a canvas 400 wide at a ratio of 2 keeps a picture 800 wide.
void ccSeccionAnalyzer::ActualizarResized() {
    if (ppChart_->currentIndex() == kPaginaVistaPrevia && paginaPrevia_ > 0 &&
        cvPagina_->Picture().width() != cvPagina_->Canvas()->width() * devicePixelRatio()) {
        DibujarPagina(paginaPrevia_);
    }
}

// Redraws even at an unchanged size, for a page whose content may differ from the picture on show.
void ccSeccionAnalyzer::RedibujarPagina() {
    if (ppChart_->currentIndex() == kPaginaVistaPrevia && paginaPrevia_ > 0) {
        DibujarPagina(paginaPrevia_);
    }
}

void ccSeccionAnalyzer::MostrarPagina(int page) {
    ppChart_->setCurrentIndex(page);
}

// Call it after TagMenuVista is set, since the expand marks at the top level are drawn only in the
// questions view. Without a heading the list goes back to one column, dropping those another view
// may have left.
void ccSeccionAnalyzer::PrepararNavegador(bool heading) {
    lbEsquema_->setHeaderHidden(!heading);
    lbEsquema_->setRootIsDecorated(TagMenuVista == kVistaPreguntas);
    if (!heading) {
        lbEsquema_->setColumnCount(1);
    } else if (lbEsquema_->ListCount() == 0 && TagMenuVista != kVistaDetalles) {
        // The respondents' columns come with their rows.
        lbEsquema_->setHeaderLabels({QString()});
    }
}

// Presses the buttons named true and releases the others; callers pass exactly one true. Without a
// bar nothing happens, and an entry that is missing or of another type is skipped.
void ccSeccionAnalyzer::PisarBotonesSeccionesAnalyzer(bool preguntas, bool detalles, bool cruzadas) {
    DWToolbar* bar = Window().Barra(QStringLiteral("analisis"));
    if (bar == nullptr) {
        return;
    }
    const std::pair<int, bool> buttons[] = {{BotonesToolbarAnalisis::kEntradaVerPreguntas, preguntas},
                                            {BotonesToolbarAnalisis::kEntradaVerDetalles, detalles},
                                            {BotonesToolbarAnalisis::kEntradaVerCruzadas, cruzadas}};
    for (const auto& [entry, pressed] : buttons) {
        if (auto* button = qobject_cast<DWToolBarStickyButton*>(bar->ItemOfEntry(entry))) {
            button->SetValue(pressed);
        }
    }
    // The menu's check marks follow from the view when the menus are next put in step.
}

// ---- The navigator ----

int& ccSeccionAnalyzer::UltimoIndice() {
    // Returned by reference so that callers can both read and store the row. Any view other than
    // details and cross-tabulations uses the questions' row.
    switch (TagMenuVista) {
        case kVistaDetalles:
            return UltimoIndiceDetalle;
        case kVistaCruzadas:
            return UltimoIndiceCruce;
        default:
            return UltimoIndicePregunta;
    }
}

// Selects a row without running lbEsquema_Change, and clears the selection for a row outside the
// list, such as -1. The remembered row isn't touched, so callers keep the two in step.
void ccSeccionAnalyzer::Seleccionar(int row) {
    const QSignalBlocker blocker(lbEsquema_->selectionModel());
    if (row >= 0 && row < lbEsquema_->ListCount()) {
        lbEsquema_->SetListIndex(row);
    } else {
        lbEsquema_->clearSelection();
        lbEsquema_->setCurrentItem(nullptr);
    }
}

void ccSeccionAnalyzer::lbEsquema_Change() {
    const int row = lbEsquema_->ListIndex();
    if (row < 0) {
        // Nothing chosen while rows remain (a click below the last row): the shown row stays
        // selected.
        if (lbEsquema_->ListCount() > 0) {
            Seleccionar(UltimoIndice());
        }
        return;
    }
    // Selecting the shown row again doesn't rebuild its results; the Enter key in eventFilter
    // does.
    if (row == UltimoIndice()) {
        return;
    }
    UltimoIndice() = row;
    // The next page preview starts at its top instead of at the scroll position of the last one.
    cvPagina_->VerticalBar()->setValue(0);
    ColocarResultados();
}

bool ccSeccionAnalyzer::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: the window's own events reach here while it is being destroyed,
    // when it can no longer be asked for anything.
    if (event->type() == QEvent::WindowActivate && watched == &Window().Ventana() &&
        Window().DBLite() != nullptr) {
        filtros_->ColocarFiltrosExistentes();
    }
    if (watched == lbEsquema_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = lbEsquema_->ListIndex();
        switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
                // A folder opens or closes; what is shown stays.
                if (row >= 0) {
                    lbEsquema_->RowItem(row)->setExpanded(key->key() == Qt::Key_Right);
                }
                // Consumed even without a selected row, so the tree's own arrow handling can't
                // move the selection to a parent or child and change what is shown.
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (row >= 0 && TagMenuVista == kVistaCruzadas) {
                    AbrirPreguntasCruzadas(false);
                } else if (row >= 0) {
                    // Shows the row again even if it is the remembered one, unlike
                    // lbEsquema_Change, so Enter works as a refresh.
                    UltimoIndice() = row;
                    ColocarResultados();
                }
                return true;
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
                // The key is consumed only when there is a cross-tabulation to delete; otherwise
                // it goes on to the base class.
                if (row >= 0 && TagMenuVista == kVistaCruzadas) {
                    BorrarPreguntaCruzada();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return SectionContainer::eventFilter(watched, event);
}

// ---- The toolbar and the menus ----

void ccSeccionAnalyzer::BarraCargada(DWToolbar& /*bar*/) {
    // A newly loaded bar doesn't know the view in force, so its buttons and the filters menu are
    // set from the section's state.
    PisarBotonesSeccionesAnalyzer(TagMenuVista == kVistaPreguntas, TagMenuVista == kVistaDetalles,
                                  TagMenuVista == kVistaCruzadas);
    filtros_->ColocarFiltrosExistentes();
}

// Rebuilds the rows of the filter button's menu from the filter lists, with one row checked.
void ccSeccionAnalyzer::ActualizarMenuItemFiltros() {
    DWToolbar* bar = Window().Barra(QStringLiteral("analisis"));
    if (bar == nullptr) {
        return;
    }
    auto* button = qobject_cast<DWToolBarButtonWithMenu*>(
        bar->ItemOfEntry(BotonesToolbarAnalisis::kEntradaSeleccioneFiltro));
    if (button == nullptr) {
        return;
    }
    // Each row carries the filter's id (0: every respondent), by which the choice is made: a name
    // may hold any character.
    button->DeleteAllRows();
    const QList<int>& ids = filtros_->ArrayMenuItemsID;
    // A filter in force that is not in the list counts as 0. With ids 3 and 8 and filter 5, the
    // row for every respondent is the one checked.
    const int current = ids.contains(filtros_->FiltroID()) ? filtros_->FiltroID() : 0;
    button->AddRow(IdiomasMenu::kmnuMostrarTodo(), 0, current == 0);
    if (!ids.isEmpty()) {
        button->AddSeparator();
    }
    for (qsizetype index = 0; index < ids.size(); ++index) {
        // Names and ids are parallel lists, so both must be filled in the same order and to the
        // same length.
        button->AddRow(filtros_->ArrayMenuItems.at(index), ids.at(index), ids.at(index) == current);
    }
}

bool ccSeccionAnalyzer::ComandoDisponible(MenuItem item) const {
    if (TieneComando(item) || item == MenuItem::MenuSeleccionarFiltro || item == MenuItem::FiltrosEditar ||
        item == MenuItem::ArchivoExportarItem) {
        return true;
    }
    // Only a cross-tabulation is deleted here.
    if (item == MenuItem::EditBorrarElemento) {
        return TagMenuVista == kVistaCruzadas;
    }
    return SectionContainer::ComandoDisponible(item);
}

void ccSeccionAnalyzer::EjecutarComando(MenuItem item, const QVariant& row) {
    // The table's commands get the first chance; a true result means the command was carried out
    // there and goes no further.
    if (EjecutarComandoDeTabla(item)) {
        return;
    }
    if (item == MenuItem::EditBorrarElemento) {
        if (TagMenuVista == kVistaCruzadas) {
            MenuBorrarPreguntaCruzada();
        }
        // Returns in the other views as well, so there the delete command ends here without effect
        // and doesn't reach the base class.
        return;
    }
    if (item == MenuItem::ArchivoExportarItem) {
        MenuExportarItem();
        return;
    }
    if (item == MenuItem::MenuSeleccionarFiltro) {
        // The row carries the filter's id; a filter since deleted does nothing.
        filtros_->Asignar(filtros_->FiltroID());
        if (filtros_->ArrayMenuItemsID.contains(row.toInt())) {
            SeleccionarFiltroMenu(row.toInt());
        }
        return;
    }
    SectionContainer::EjecutarComando(item, row);
}

QString ccSeccionAnalyzer::TextoEstado() const {
    return Secciones::TextoEstado({}, Section(), filtros_->FiltroID(), FiltroSeleccionado());
}

void ccSeccionAnalyzer::EstadoMenus(MenuEnablingState& state) const {
    state.analysisView = TagMenuVista;
    // The pages of ppChart are numbered as the menus' panels.
    state.resultsPanel = ppChart_->currentIndex();
    state.navigatorRows = lbEsquema_->ListCount();
    state.storedFilters = !filtros_->ArrayMenuItemsID.isEmpty();
    state.filterId = filtros_->FiltroID();
}
