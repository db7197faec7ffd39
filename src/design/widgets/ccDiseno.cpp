#include "design/widgets/ccDiseno.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/platform/ModFuncionesOV.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "design/DatosSeleccion.h"
#include "design/DibujarPagina.h"
#include "design/ModAccionesEsquema.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PagePictureCache.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"
#include "section/SectionIds.h"

ccDiseno::ccDiseno(SectionHost& window)
    : SectionContainer(window, Secciones::kDiseno),
      seleccion_([this] { return Window().DBLite(); }),
      lbEsquema_(new clsListBoxIndice(this)),
      canvas_(new DesignCanvas(this)),
      flecha_(new PopupArrowSuper(this)),
      splitter_(new QSplitter(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("ccDiseno"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_->setObjectName(QStringLiteral("wsVertical"));
    splitter_->setHandleWidth(10);
    lbEsquema_->setObjectName(QStringLiteral("lbEsquema"));
    lbEsquema_->setMinimumWidth(0);
    canvas_->setMinimumWidth(35);
    // The outline stands over a strip that holds, at its right end, the popup arrow of the
    // outline's menu.
    auto* columna = new QWidget(this);
    columna->setObjectName(QStringLiteral("columnaEsquema"));
    auto* columnaLayout = new QVBoxLayout(columna);
    columnaLayout->setContentsMargins(0, 0, 0, 0);
    columnaLayout->setSpacing(0);
    columnaLayout->addWidget(lbEsquema_, 1);
    auto* franja = new QHBoxLayout;
    franja->setContentsMargins(0, 3, 0, 3);
    franja->addStretch(1);
    flecha_->setObjectName(QStringLiteral("paFlechaMenuContextual"));
    flecha_->setFixedSize(10, 10);
    flecha_->setFocusPolicy(Qt::NoFocus);
    flecha_->SetOrientacion(3);
    franja->addWidget(flecha_);
    columnaLayout->addLayout(franja);
    splitter_->addWidget(columna);
    splitter_->addWidget(canvas_);
    splitter_->setCollapsible(0, true);
    splitter_->setCollapsible(1, false);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({220, 540});
    layout->addWidget(splitter_);

    lbEsquema_->SetDocumento([this] { return Window().DBLite(); });
    // After a rebuild the selected page is read again (a page gone leaves it empty).
    lbEsquema_->AlReconstruir = [this] { ModAccionesEsquema::RecargarPagina(seleccion_); };
    // A rebuild that finds pages (the first page added to an empty survey) makes the section ready.
    lbEsquema_->SetCargolisto = [this](bool ready) {
        estado_.cargolisto = ready;
        finalizoOpen_ = finalizoOpen_ || ready;
    };
    connect(lbEsquema_, &QTreeWidget::itemSelectionChanged, this, &ccDiseno::lbEsquema_Change);
    connect(lbEsquema_, &clsListBoxIndice::CollapseRow, this, &ccDiseno::lbEsquema_CollapseRow);
    lbEsquema_->PermitirArrastre(true);
    lbEsquema_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbEsquema_, &QWidget::customContextMenuRequested, this, &ccDiseno::lbEsquema_ContextMenu);
    connect(lbEsquema_, &clsListBoxIndice::DragReorderRows, this, &ccDiseno::lbEsquema_DragReorderRows);
    // A double click opens the row's editor; folders open and close by their arrows.
    lbEsquema_->setExpandsOnDoubleClick(false);
    connect(lbEsquema_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (finalizoOpen_) {
            AbrirEditorSeleccionado();
        }
    });
    canvas_->Canvas()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_->Canvas(), &QWidget::customContextMenuRequested, this,
            &ccDiseno::cvPrincipal_ContextMenu);
    connect(flecha_, &PopupArrowSuper::MouseDown, this, &ccDiseno::paFlechaMenuContextual_MouseDown);
    // The page is laid out for the canvas's width: a new size (the window, the splitter) renders
    // it again, the band staying on its element.
    connect(canvas_, &DesignCanvas::CanvasResized, this, [this] {
        // While the splitter's bar is dragged the canvas shows the picture it has; the page is
        // laid out again once, when the bar is let go.
        if (isVisible() && finalizoOpen_ && !arrastrando_) {
            DibujarPagina(estado_.idPaginaActual, true);
            DibujarMascaraSegunEsquema(false);
        }
    });
    splitter_->handle(1)->installEventFilter(this);
    lbEsquema_->installEventFilter(this);
    InstalarCopiarPegar();
    InstalarComandos();
}

bool ccDiseno::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbEsquema_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            if (lbEsquema_->ListIndex() >= 0 && Window().PuedeEscribir()) {
                AccionesMenuContextuales(DesignContextMenus::Comando::Borrar);
            }
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AbrirEditorSeleccionado();
            return true;
        }
    }
    if (watched == splitter_->handle(1)) {
        if (event->type() == QEvent::MouseButtonPress) {
            arrastrando_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && arrastrando_) {
            arrastrando_ = false;
            if (finalizoOpen_) {
                DibujarPagina(seleccion_.MyclsDatosPagina.PagID, false);
                DibujarMascaraSegunEsquema(false);
            }
        }
    }
    return SectionContainer::eventFilter(watched, event);
}

const QImage& ccDiseno::MyPicture() const {
    return canvas_->Picture();
}

const QImage& ccDiseno::MyMask() const {
    return canvas_->Mask();
}

void ccDiseno::DocumentoAbierto() {
    DatosSeleccion& datos = seleccion_;
    datos.MyclsDatosEncuesta.NombreEncuesta = Window().NombreEncuesta();
    estado_.cargolisto = false;
    estado_.idPaginaActual = 0;
    estado_.idWizard = 0;
    QuitarMascara();
    canvas_->SetPicture({});
    ids_.clear();
    heights_.clear();
    lbEsquema_->Ordenar(true);
    // The first row is selected for the section, not by the user: nothing is drawn for it yet.
    estado_.cargolisto = false;
    if (lbEsquema_->ListCount() > 0) {
        lbEsquema_->SetListIndex(0);
        estado_.indiceSeleccionado = 0;
        ModAccionesEsquema::LlenarClaseDatosPorEsquema(datos, lbEsquema_->Indice(), lbEsquema_->Tag(0));
    }
    // Ready once the survey has a page; a survey without pages shows nothing until one is added
    // and the outline rebuilt.
    finalizoOpen_ = lbEsquema_->ListCount() > 0;
    estado_.cargolisto = true;
}

void ccDiseno::Mostrarme() {
    Window().MensajeStatusBar(TextoEstado());
    if (!finalizoOpen_) {
        return;
    }
    if (lbEsquema_->ListIndex() >= 0) {
        ModAccionesEsquema::LlenarClaseDatosPorEsquema(seleccion_, lbEsquema_->Indice(),
                                                       lbEsquema_->Tag(lbEsquema_->ListIndex()));
    }
    DibujarClickReorder(lbEsquema_->ListIndex(), 0, true);
    DibujarMascaraSegunEsquema(false);
    lbEsquema_->setFocus();
}

void ccDiseno::ActualizarResized() {
    // A page already drawn for the canvas's present size is not drawn again.
    if (!finalizoOpen_ || (!MyPicture().isNull() && canvas_->Canvas()->size() == drawnFor_)) {
        return;
    }
    DibujarPagina(seleccion_.MyclsDatosPagina.PagID, true);
    DibujarMascaraSegunEsquema(false);
}

void ccDiseno::RedibujarPagina() {
    if (!finalizoOpen_) {
        return;
    }
    CalculoPaginaStructure::BorrarTodosPic(Window().DiccPictures());
    DibujarClickReorder(lbEsquema_->ListIndex(), 0, true);
    DibujarMascaraSegunEsquema(false);
}

void ccDiseno::ReconstruirEsquema() {
    lbEsquema_->Ordenar(false);
    VistaAlDia();
}

void ccDiseno::DocumentoCambiado(const CambiosDocumento& cambios) {
    using E = DocumentChange::Element;
    if (cambios.Toca({E::Page, E::Question, E::Group, E::Answer})) {
        if (!cambios.vistaAlDia) {
            RefrescarEsquema();
        }
    } else if (cambios.Toca({E::Settings})) {
        // The survey's settings (its numbering, its look) show in every page picture.
        if (Window().SeccionMostrada() == Section()) {
            RedibujarPagina();
        } else {
            CalculoPaginaStructure::BorrarTodosPic(Window().DiccPictures());
        }
    }
}

void ccDiseno::RefrescarEsquema() {
    SectionHost& window = Window();
    CalculoPaginaStructure::BorrarTodosPic(window.DiccPictures());
    const int antes = lbEsquema_->ListIndex();
    const QString tag = antes >= 0 ? lbEsquema_->Tag(antes) : QString();
    estado_.cargolisto = false;
    ReconstruirEsquema();
    estado_.cargolisto = false;
    const int count = lbEsquema_->ListCount();
    if (count == 0) {
        tagPedido_.clear();
        filaPedida_ = -1;
        estado_.idPaginaActual = 0;
        QuitarMascara();
        canvas_->SetPicture({});
        ids_.clear();
        heights_.clear();
        finalizoOpen_ = false;
        estado_.cargolisto = true;
        return;
    }
    // The row the command named, else the element selected before, else the row at its place.
    const bool pedida = !tagPedido_.isEmpty() || filaPedida_ >= 0;
    int row = -1;
    if (!tagPedido_.isEmpty()) {
        row = std::max(lbEsquema_->RowOfTag(tagPedido_), 0);
    } else if (filaPedida_ >= 0) {
        row = filaPedida_;
    } else if (!tag.isEmpty()) {
        row = lbEsquema_->RowOfTag(tag);
    }
    if (row < 0) {
        row = estado_.indiceSeleccionado;
    }
    row = std::clamp(row, 0, count - 1);
    tagPedido_.clear();
    filaPedida_ = -1;
    lbEsquema_->SetListIndex(row);
    estado_.indiceSeleccionado = row;
    // The display data are the shown section's: a section in the back loads them when shown.
    if ((pedida || window.SeccionMostrada() == Section()) && finalizoOpen_) {
        DibujarClickReorder(row, 0, true);
        estado_.cargolisto = true;
        DibujarMascaraSegunEsquema(false);
    }
    estado_.cargolisto = true;
}

void ccDiseno::Imprimir(QPrinter& printer) {
    // Every printed page is rendered afresh, outside the window's cache.
    Window().ImprimirPaginas(printer);
}

void ccDiseno::EstadoMenus(MenuEnablingState& state) const {
    state.outlineRows = lbEsquema_->ListCount();
    const int row = lbEsquema_->ListIndex();
    if (row >= 0) {
        state.SeleccionarFila(lbEsquema_->Tag(row));
    }
}

void ccDiseno::MenuBorrarElementoLista() {
    const SurveyDocument::Batch lote(Window().DBLite());
    SectionHost& window = Window();
    const int row = lbEsquema_->ListIndex();
    if (!finalizoOpen_ || row < 0) {
        return;
    }
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return;
    }
    if (!window.PuedeEscribir()) {
        return;
    }
    DatosSeleccion& datos = seleccion_;
    const QString tag = lbEsquema_->Tag(row);
    // The confirmation names the element as the section shows it.
    ModAccionesEsquema::CargarElemento(datos, lbEsquema_->Indice(), tag);
    const ModAccionesEsquema::Elemento elemento = ModAccionesEsquema::ElementoDeFila(tag);
    using Clase = ModAccionesEsquema::Elemento::Clase;
    const QString nombre = elemento.clase == Clase::Grupo
                               ? Preguntas(window.DBLite()).ObtenerNombreMatriz(datos.MatID, false)
                           : elemento.clase == Clase::Pregunta ? datos.MyclsDatosPregunta.registro.nombre
                                                               : datos.MyclsDatosPagina.Nombre;
    ModAccionesEsquema::PeticionBorrar peticion;
    peticion.db = window.DBLite();
    peticion.tag = tag;
    peticion.nombre = nombre;
    peticion.titulo = QFileInfo(window.ArchivoSurvey()).fileName();
    peticion.cache = &window.DiccPictures();
    peticion.parent = &window.Ventana();
    estado_.cargolisto = false;
    const auto resultado = ModAccionesEsquema::ComandoBorrar(peticion, Platform::MessageBoxes());
    if (resultado != ModAccionesEsquema::ResultadoBorrar::Borrado) {
        estado_.cargolisto = true;
        return;
    }
    // The outline follows the deletion when the command's changes are told (its Batch ends), with
    // the same row selected (or the last).
    datos.MyclsDatosPagina.BorrarDatos();
    estado_.idPaginaActual = 0;
    filaPedida_ = row;
    estado_.cargolisto = true;
}

void ccDiseno::lbEsquema_DragReorderRows(int to) {
    const SurveyDocument::Batch lote(Window().DBLite());
    SectionHost& window = Window();
    const int from = lbEsquema_->ListIndex();
    if (!finalizoOpen_ || from < 0) {
        return;
    }
    const QString titulo = QFileInfo(window.ArchivoSurvey()).fileName();
    const QStringList rows = lbEsquema_->Tags();
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return;
    }
    if (ModAccionesEsquema::VerificarPaginaFinal(window.DBLite(), rows, to, from)) {
        ModMensajes::MsgBox2(ModAccionesEsquema::kErrorAccionDragConPaginaFinal(), ModMensajes::kStopIcon,
                             titulo, &window.Ventana());
        return;
    }
    if (!window.PuedeEscribir()) {
        return;
    }
    Database* db = window.DBLite();
    estado_.cargolisto = false;
    const OutcomeWith<ModAccionesEsquema::Reordenado> resultado =
        ModAccionesEsquema::Reordenar(db, rows, from, to, titulo, &window.DiccPictures(), [db, &window] {
            return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), &window.Ventana());
        });
    ModMensajes::ShowOutcome(resultado, &window.Ventana());
    if (!resultado.Written()) {
        estado_.cargolisto = true;
        return;
    }
    // The outline follows the move when the command's changes are told, the moved row selected.
    for (const QString& grupo : resultado.value.gruposAbiertos) {
        lbEsquema_->SetExpandDiccionario(grupo, true);
    }
    filaPedida_ = std::max(resultado.value.fila, 0);
    estado_.cargolisto = true;
}

DesignContextMenus::EstadoMenus ccDiseno::EstadoMenus() const {
    DesignContextMenus::EstadoMenus estado;
    estado.cargolisto = estado_.cargolisto;
    estado.bloqueado = Window().BaseDatosLocked();
    estado.filas = lbEsquema_->ListCount();
    const int row = lbEsquema_->ListIndex();
    if (row >= 0) {
        estado.tag = lbEsquema_->Tag(row);
    }
    Database* db = Window().DBLite();
    if (OutlineIndex::EsPagina(estado.tag) && !estado.tag.isEmpty()) {
        estado.paginaFinal = Paginas(db).EsFinal(estado.tag.toInt());
    }
    estado.hayPreguntas = estado.filas > 0 && ModFuncionesOV::VerificarExistenPreguntas(db);
    estado.idWizard = estado_.idWizard;
    estado.tipID = seleccion_.MyclsDatosPregunta.registro.tipid;
    estado.pegable = PegarDisponible();
    return estado;
}

DesignContextMenus::Menu ccDiseno::LlenarContextualMenuEsquema() const {
    const DesignContextMenus::EstadoMenus estado = EstadoMenus();
    return DesignContextMenus::LlenarContextualMenuEsquema(estado) +
           DesignContextMenus::EntradasCopiarPegar(estado);
}

DesignContextMenus::Menu ccDiseno::LlenarContextualMenuCanvasCompleto() const {
    return DesignContextMenus::MenuCanvas(EstadoMenus());
}

namespace {

void AgregarEntradas(QMenu& menu, const DesignContextMenus::Menu& items) {
    for (const DesignContextMenus::ItemMenu& item : items) {
        if (item.EsSeparador()) {
            menu.addSeparator();
        } else if (!item.hijos.isEmpty()) {
            QMenu* submenu = menu.addMenu(item.texto);
            submenu->setEnabled(item.activo);
            AgregarEntradas(*submenu, item.hijos);
        } else {
            QAction* action = menu.addAction(item.texto);
            action->setEnabled(item.activo);
            if (item.comando) {
                action->setData(QVariantList{static_cast<int>(*item.comando), item.paso});
            }
        }
    }
}

}  // namespace

void ccDiseno::MostrarMenuContextual(const DesignContextMenus::Menu& items, const QPoint& global) {
    if (items.isEmpty()) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuContextualDiseno"));
    AgregarEntradas(menu, items);
    if (QAction* chosen = menu.exec(global); chosen != nullptr && chosen->data().isValid()) {
        // The entry carries its command and an edit entry's step. The menu goes before the
        // command runs.
        const QVariantList data = chosen->data().toList();
        const auto comando = static_cast<DesignContextMenus::Comando>(data.value(0).toInt());
        const int paso = data.value(1).toInt();
        menu.close();
        AccionesMenuContextuales(comando, paso);
    }
}

void ccDiseno::lbEsquema_ContextMenu(const QPoint& point) {
    MostrarMenuContextual(LlenarContextualMenuEsquema(), lbEsquema_->viewport()->mapToGlobal(point));
}

void ccDiseno::cvPrincipal_ContextMenu(const QPoint& point) {
    MostrarMenuContextual(LlenarContextualMenuCanvasCompleto(), canvas_->Canvas()->mapToGlobal(point));
}

void ccDiseno::paFlechaMenuContextual_MouseDown(int x, int y) {
    MostrarMenuContextual(LlenarContextualMenuEsquema(), flecha_->mapToGlobal(QPoint(x, y)));
}

void ccDiseno::AccionesMenuContextuales(DesignContextMenus::Comando comando, int paso) {
    const SurveyDocument::Batch lote(Window().DBLite());
    using DesignContextMenus::Comando;
    // With no row selected only a page can be added; anything else is let go without a word.
    if (lbEsquema_->ListIndex() < 0 && comando != Comando::AgregarPagina) {
        estado_.cargolisto = true;
        return;
    }
    estado_.cargolisto = false;
    // However the command ends (refused, declined, raised), the section reacts to the outline
    // again.
    const auto listo = qScopeGuard([this] { estado_.cargolisto = true; });
    switch (comando) {
        case Comando::ExpandirTodo:
            ExpandirTodos(true);
            break;
        case Comando::ColapsarTodo:
            ExpandirTodos(false);
            break;
        case Comando::Borrar:
            MenuBorrarElementoLista();
            break;
        case Comando::AgregarPagina:
        case Comando::AgregarAbierta:
        case Comando::AgregarFecha:
        case Comando::AgregarClasificacion:
        case Comando::AgregarEvaluacion:
        case Comando::AgregarMultiple:
        case Comando::AgregarSimple:
            // The same command as the Design menu's item.
            if (const std::optional<MenuItem> item = DesignContextMenus::ItemDeMenu(comando)) {
                Window().EjecutarItem(*item);
            }
            break;
        case Comando::ExportarPregunta:
            MenuExportarPregunta();
            break;
        case Comando::ImportarPregunta:
            MenuImportarPregunta();
            break;
        case Comando::Copiar:
            MenuCopiar();
            break;
        case Comando::Pegar:
            MenuPegar();
            break;
        case Comando::EditarPaso:
            // A question's step with no question marked names no editor: nothing opens for it.
            // A question marked on the picture is what opens, whatever row the outline holds, and
            // the picture marks no block the file numbers 0 or below; with none marked the page
            // editor takes the outline's row, which must be one the file numbers.
            if (estado_.idWizard < 1 && (paso > 0 || RehusarEditarFila())) {
                break;
            }
            ModFuncionesOV::AbrirWizard(estado_.idWizard, paso, Editores());
            break;
    }
}

void ccDiseno::ExpandirTodos(bool expand) {
    estado_.cargolisto = false;
    lbEsquema_->SetExpandirTodos(expand);
    lbEsquema_->Ordenar(expand);
    estado_.cargolisto = false;
    if (lbEsquema_->ListCount() > 0) {
        lbEsquema_->SetListIndex(0);
        estado_.indiceSeleccionado = 0;
        DibujarClickReorder(0, 0, false);
        DibujarMascaraSegunEsquema(false);
    }
    estado_.cargolisto = true;
    emit EstadoCambiado();
}

int ccDiseno::PaginaSeleccionada() const {
    return lbEsquema_->ListCount() > 0 ? seleccion_.MyclsDatosPagina.PagID : 0;
}

// ---- The outline's events ------------------------------------------------------------------------

void ccDiseno::lbEsquema_Change() {
    if (!estado_.cargolisto) {
        return;
    }
    const int count = lbEsquema_->ListCount();
    if (count <= 0) {
        return;
    }
    if (lbEsquema_->ListIndex() < 0) {
        // The outline keeps a selection: the row last selected, or the last row when the list
        // has become shorter. Selecting it brings this handler back.
        lbEsquema_->SetListIndex(std::clamp(estado_.indiceSeleccionado, 0, count - 1));
        return;
    }
    estado_.indiceSeleccionado = lbEsquema_->ListIndex();
    DibujarClickReorder(estado_.indiceSeleccionado, 0, false);
    DibujarMascaraSegunEsquema(false);
    emit EstadoCambiado();
}

void ccDiseno::lbEsquema_CollapseRow(int row) {
    if (row >= 0 && lbEsquema_->ListIndex() != row) {
        lbEsquema_->SetListIndex(row);
    }
}

// ---- Following the selection ---------------------------------------------------------------------

int ccDiseno::PrimeraPagina() const {
    QList<int> pagids;
    Paginas paginas(Window().DBLite());
    if (paginas.Succeeded() && paginas.ObtenerPaginasID(pagids) > 0 && !pagids.isEmpty()) {
        return pagids.first();
    }
    return 0;
}

void ccDiseno::DibujarClickReorder(int row, int /*column*/, bool forceRedraw) {
    if (row < 0 || row >= lbEsquema_->ListCount()) {
        return;
    }
    estado_.cargolisto = false;
    estado_.indiceSeleccionado = lbEsquema_->ListIndex();
    DatosSeleccion& datos = seleccion_;
    int pagid = ModAccionesEsquema::CargarElemento(datos, lbEsquema_->Indice(), lbEsquema_->Tag(row));
    if (pagid <= 0) {
        // A row whose page is gone (deleted meanwhile, a damaged document): the first page shows.
        pagid = PrimeraPagina();
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(pagid);
    }
    if (pagid != estado_.idPaginaActual || forceRedraw) {
        canvas_->VerticalBar()->setValue(0);
        canvas_->HorizontalBar()->setValue(0);
        estado_.idPaginaActual = pagid;
        DibujarPagina(pagid, false);
    }
    estado_.cargolisto = true;
}

void ccDiseno::DibujarPagina(int pagid, bool keepMask) {
    if (!keepMask) {
        QuitarMascara();
        canvas_->SetPicture({});
    }
    // A canvas that is not shown (a window still opening, the section behind another) draws
    // nothing: its size is not yet the one it shows, and the page is drawn for that size when it
    // is shown (the resize that shows it, or the section coming to the front).
    if (!canvas_->Canvas()->isVisible()) {
        drawnFor_ = QSize();
        return;
    }
    const QSize size = canvas_->Canvas()->size();
    QList<int> ids;
    QList<int> heights;
    const QImage picture =
        pagid > 0 ? Window().DibujarPagina(pagid, size.width(), size.height(), ids, heights) : QImage();
    if (!picture.isNull()) {
        // The block lists must stay parallel for the walks over them.
        const qsizetype blocks = std::min(ids.size(), heights.size());
        ids_ = ids.first(blocks);
        heights_ = heights.first(blocks);
    }
    canvas_->SetPicture(picture);
    drawnFor_ = size;
    if (keepMask) {
        MarcarEnDibujo((estado_.yiMask + estado_.yfMask) / 2);
    }
    // The status line names the section while it is the one in front; a redraw behind another
    // section (a resize) leaves that section's line.
    if (Window().SeccionMostrada() == Section()) {
        Window().MensajeStatusBar(TextoEstado());
    }
}

bool ccDiseno::DibujarMascaraClick(int /*x*/, int y, bool force) {
    if (MyPicture().isNull() || !finalizoOpen_) {
        return true;
    }
    const int picturey = y - canvas_->DibujoMoverVertical();
    if (!force && estado_.yiMask >= 0 && estado_.yfMask >= 0 && estado_.yiMask <= picturey &&
        picturey <= estado_.yfMask) {
        return true;
    }
    MarcarEnDibujo(picturey);
    return true;
}

void ccDiseno::QuitarMascara() {
    canvas_->SetMask({});
    estado_.yiMask = -1;
    estado_.yfMask = -1;
    estado_.idWizard = 0;
}

void ccDiseno::MarcarEnDibujo(int y) {
    if (MyPicture().isNull() || !finalizoOpen_) {
        return;
    }
    const QSize pictureSize = canvas_->PictureSize();
    const int width = std::max(canvas_->Canvas()->width(), pictureSize.width());
    int top = 0;
    qsizetype hit = -1;
    for (qsizetype k = 0; k < heights_.size(); ++k) {
        if (top <= y && y <= top + heights_.at(k)) {
            hit = k;
            break;
        }
        top += heights_.at(k);
    }
    if (hit < 0 || (hit > 0 && ids_.at(hit) < 1)) {
        QuitarMascara();
        return;
    }
    ::DibujarPagina mascara(nullptr);
    mascara.SetDimensionesMascara(width, pictureSize.height(), top, heights_.at(hit));
    // Mascara sets the band's top, which the canvas then takes: two statements, in that order.
    const QImage band = mascara.Mascara(estado_.yiMask, estado_.yfMask);
    canvas_->SetMask(band, estado_.yiMask);
    const int id = ids_.at(hit);
    if (hit == 0) {
        // The page header: the display data keep what the outline loaded.
        estado_.idWizard = 0;
        return;
    }
    ModAccionesEsquema::CargarPreguntaDeBloque(seleccion_, id);
    estado_.idWizard = id;
}

void ccDiseno::DibujarMascaraSegunEsquema(bool force) {
    const int row = lbEsquema_->ListIndex();
    if (row < 0 || !finalizoOpen_ || (!force && !estado_.cargolisto)) {
        return;
    }
    const int block =
        ModAccionesEsquema::BloqueDeFila(Window().DBLite(), lbEsquema_->Indice(), lbEsquema_->Tag(row));
    QScrollBar* vertical = canvas_->VerticalBar();
    if (block == 0) {
        MarcarEnDibujo(0);
        vertical->setValue(0);
        return;
    }
    const qsizetype k = ids_.indexOf(block);
    if (k < 0 || MyPicture().isNull()) {
        return;
    }
    int bottom = 0;
    for (qsizetype i = 0; i <= k; ++i) {
        bottom += heights_.at(i);
    }
    const int canvasHeight = canvas_->Canvas()->height();
    const int value = vertical->value();
    if (bottom - canvasHeight - value > 0) {
        vertical->setValue(bottom - canvasHeight);
    }
    MarcarEnDibujo(bottom);
    if (bottom - value < 0) {
        vertical->setValue(bottom - value);
    }
}
