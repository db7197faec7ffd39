/*
 * Shows the survey's conditions as a tree of pages, rules and their parts, and opens the editors
 * for them. Each row carries a tag whose first three letters tell its kind; clicks are routed by
 * that tag and by the column, where columns 1 and 2 act as icon buttons. After an editor closes
 * the tree is rebuilt from the database, so folder states and the selection are found again by tag
 * and not by item. Writing starts only after a check that the survey file can be written.
 */
#include "design/widgets/winReglasDinamicas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <functional>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/ReglasDinamicasLista.h"
#include "design/widgets/clsListBoxSuper.h"
#include "design/widgets/winAgregarReglaDinamica.h"
#include "design/widgets/winReglaDinamicaPorRespuesta.h"
#include "document/Paginas.h"
#include "document/Reglas.h"
#include "document/SurveyDocument.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

using namespace ReglasDinamicasLista;

namespace {

// The role in which the list keeps a cell's tag (ListboxBase::CellTag reads it).
constexpr int kTagRole = Qt::UserRole + 1;

// A null picture gives an empty icon, so a missing picture leaves the row without one instead of
// reaching the mask step.
QIcon Icono(const QImage& sideBySide) {
    if (sideBySide.isNull()) {
        return {};
    }
    return QIcon(QPixmap::fromImage(ModFuncionesGenerales::UnificarImagenMascara(sideBySide)));
}

QIcon IconoDeFila(Fila::Clase clase) {
    switch (clase) {
        case Fila::Clase::Pagina:
            // The page picture in modImagenes wins when it is loaded and is used as it is; the
            // bundled one goes through Icono to be joined with its mask.
            return modImagenes::pEsqPagina.isNull() ? Icono(Pictures::Page16nsmb())
                                                    : QIcon(QPixmap::fromImage(modImagenes::pEsqPagina));
        case Fila::Clase::SiempreSaltar:
            return Icono(Pictures::Rulepage16nsmb());
        case Fila::Clase::Regla:
            return Icono(Pictures::Ruletype16nsmb());
        case Fila::Clase::IrA:
            return Icono(Pictures::Rulegoto16nsmb());
        case Fila::Clase::Combinacion:
        case Fila::Clase::Opcion:
            return Icono(Pictures::Rulecondition16nsmb());
        case Fila::Clase::CasoFalso:
            return Icono(Pictures::Ruleotherwise16nsmb());
    }
    // Reached only by a value outside the listed cases; the row then has no icon.
    return {};
}

// The tag sits on column 0 whichever column was clicked. A null item gives an empty tag, which
// matches no prefix.
QString TagDe(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, kTagRole).toString() : QString();
}

}  // namespace

winReglasDinamicas::winReglasDinamicas(SectionHost& target) : QDialog(target.Window()), target_(target) {
    setObjectName(QStringLiteral("winReglasDinamicas"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMinimumSize(495, 475);
    resize(495, 475);
    setWindowTitle(kReglasDinamicas());

    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(20, 14, 35, 34);
    if (const QImage icono = Pictures::Rules32nsmb(); !icono.isNull()) {
        canvas->setPixmap(QPixmap::fromImage(ModFuncionesGenerales::UnificarImagenMascara(icono)));
    }
    auto* titulo = new QLabel(kstReglasDinamicas(), this);
    titulo->setObjectName(QStringLiteral("StaticText1"));
    titulo->setGeometry(67, 23, 210, 20);

    lbListaReglas_ = new clsListBoxSuper(this);
    lbListaReglas_->setObjectName(QStringLiteral("lbListaReglas"));
    lbListaReglas_->setColumnCount(3);
    lbListaReglas_->setHeaderHidden(true);
    lbListaReglas_->header()->setStretchLastSection(false);
    // The text column takes the spare width, while the two icon columns keep 22 pixels so they
    // stay in place as the window grows.
    lbListaReglas_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbListaReglas_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    lbListaReglas_->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    lbListaReglas_->header()->resizeSection(1, 22);
    lbListaReglas_->header()->resizeSection(2, 22);
    lbListaReglas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbListaReglas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbListaReglas_->setDragEnabled(false);
    lbListaReglas_->setSortingEnabled(false);
    // A double click opens the row's condition or rule; folders open and close by their arrows.
    lbListaReglas_->setExpandsOnDoubleClick(false);

    pbCancelar_ = new QPushButton(kpbCerrar(), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setDefault(true);
    pbAgregar_ = new QPushButton(kpbAgregar(), this);
    pbAgregar_->setObjectName(QStringLiteral("pbAgregar"));
    pbAgregar_->setAutoDefault(false);
    setTabOrder(lbListaReglas_, pbCancelar_);
    setTabOrder(pbCancelar_, pbAgregar_);

    connect(lbListaReglas_, &QTreeWidget::itemExpanded, this, &winReglasDinamicas::Expandido);
    connect(lbListaReglas_, &QTreeWidget::itemCollapsed, this, &winReglasDinamicas::Colapsado);
    connect(lbListaReglas_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        AbrirCondicion(lbListaReglas_->RowOf(item), column);
    });
    connect(lbListaReglas_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        // A double click on the row's buttons was a click on them already.
        if (column == 0) {
            // A double click on the text counts as a click on the edit icon in column 2. The
            // single click before it came with column 0, which only selects the row.
            AbrirCondicion(lbListaReglas_->RowOf(item), 2);
        }
    });
    connect(pbAgregar_, &QPushButton::clicked, this, &winReglasDinamicas::pbAgregar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Only Add is handed over here; the row icons are not buttons, so AbrirCondicion makes its own
    // check.
    soloLectura_ = ReadOnlyWindow::Prepare(*this, target_, {pbAgregar_});
    CargaDatosPagina();
}

// Does nothing with fewer than two pages, since a rule needs another page to go to. Otherwise it
// returns when the window is closed.
void winReglasDinamicas::Abrir(SectionHost& target, std::function<void()> requeridasActivadas) {
    QList<int> pagids;
    Paginas(target.DBLite()).ObtenerPaginasID(pagids);
    if (pagids.size() < 2) {
        return;
    }
    // What each editor keeps with OK is told, marked and shown while this window stays open.
    const SurveyDocument::OpenWindowScope abierta(target.DBLite());
    winReglasDinamicas ventana(target);
    ventana.AlActivarRequeridas(std::move(requeridasActivadas));
    ventana.exec();
}

// The constructor gives the list and buttons no geometry; it is set here. Qt delivers a pending
// resize event before a window is first shown, so the first layout also comes from here.
void winReglasDinamicas::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Above the read-only line, when there is one.
    const int bottom = height() - ReadOnlyWindow::AddedHeight(soloLectura_);
    // At 495 wide with bottom at 475 the list is 455 by 361 and ends at y 421. The buttons start
    // at 433, and Close ends at x 475, level with the list's right edge.
    lbListaReglas_->setGeometry(20, 60, width() - 40, bottom - 114);
    pbCancelar_->setGeometry(width() - 110, bottom - 42, 90, 22);
    pbAgregar_->setGeometry(20, bottom - 42, 90, 22);
    if (soloLectura_ != nullptr) {
        soloLectura_->setGeometry(20, bottom, width() - 40, soloLectura_->height());
    }
}

void winReglasDinamicas::CargaDatosPagina() {
    // setExpanded fires the same signals as the user's arrows. The flag keeps Expandido and
    // Colapsado from storing states while the tree is being built.
    cargando_ = true;
    lbListaReglas_->clear();
    const QIcon editarPagina = Icono(Pictures::Editrule16nsmb());
    const QIcon agregarRegla = Icono(Pictures::Addrulecondition16nsmb());
    const QIcon editarRegla = Icono(Pictures::Editrulecondition16nsmb());
    // A std::function captured by reference, so that it can call itself for the children. Items
    // must already be in the tree when they arrive, because setExpanded does nothing on an item
    // without a view.
    std::function<void(QTreeWidgetItem*, const Fila&)> poner = [&](QTreeWidgetItem* item, const Fila& fila) {
        item->setText(0, fila.texto);
        item->setIcon(0, IconoDeFila(fila.clase));
        if (!fila.tag.isEmpty()) {
            item->setData(0, kTagRole, fila.tag);
        }
        // The icons mirror what AbrirCondicion accepts: a page row opens from column 2 only, a
        // rule row from 1 to add and 2 to edit. Change both together.
        if (fila.clase == Fila::Clase::Pagina) {
            item->setIcon(2, editarPagina);
        } else if (fila.clase == Fila::Clase::Regla) {
            item->setIcon(1, agregarRegla);
            item->setIcon(2, editarRegla);
        }
        for (const Fila& hijo : fila.hijos) {
            poner(new QTreeWidgetItem(item), hijo);
        }
        if (fila.Carpeta()) {
            // Shows the arrow even on a folder without children; its open state comes from what
            // was last stored under its tag.
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            item->setExpanded(lbListaReglas_->GetExpandDiccionario(fila.tag));
        }
    };
    // The namespace is needed: inside this class the bare name would find the method being run,
    // not the function that reads the rows.
    for (const Fila& pagina : ReglasDinamicasLista::CargaDatosPagina(target_.DBLite())) {
        auto* item = new QTreeWidgetItem(lbListaReglas_);
        poner(item, pagina);
    }
    cargando_ = false;
}

// Stores the user's choice under the row's tag, which outlives the item, so the next rebuild opens
// the same folders.
void winReglasDinamicas::Expandido(QTreeWidgetItem* item) {
    if (!cargando_) {
        lbListaReglas_->SetExpandDiccionario(TagDe(item), true);
    }
}

void winReglasDinamicas::Colapsado(QTreeWidgetItem* item) {
    if (!cargando_) {
        lbListaReglas_->SetExpandDiccionario(TagDe(item), false);
    }
}

QString winReglasDinamicas::TagDeFila(int row) const {
    return TagDe(lbListaReglas_->RowItem(row));
}

// Tells the user itself when the file cannot be written, so callers just return on false.
bool winReglasDinamicas::Escribible() {
    if (target_.ArchivoEscribible()) {
        return true;
    }
    ModMensajes::MsgBox2(SurveyDocument::kErrorArchivoSoloLectura(), ModMensajes::kStopIcon,
                         Platform::ProductName(), this);
    return false;
}

// Handles a click by row kind and column. Clicks that open no editor only select the row; after an
// editor the tree is rebuilt whether it was accepted or cancelled, since the dialog's result is
// not looked at.
void winReglasDinamicas::AbrirCondicion(int row, int column) {
    if (row < 0) {
        return;
    }
    lbListaReglas_->SetListIndex(row);
    // Kept as a string of its own because the rebuild below deletes the items.
    const QString tag = TagDeFila(row);
    const QString prefijo = tag.left(3);
    // Adding a rule only writes; a condition or rule opens to be read.
    if (column == 1 && !Escribible()) {
        return;
    }
    bool abierto = false;
    if (prefijo == QLatin1String("pag") && column == 2) {
        winAgregarReglaDinamica editor(target_, true, IdDeTag(tag));
        // Passed on as a copy, not moved, because the same callback serves every editor opened
        // from this window.
        editor.AlActivarRequeridas(requeridasActivadas_);
        editor.exec();
        abierto = true;
    } else if (prefijo == QLatin1String("reg") && (column == 1 || column == 2)) {
        const DatosRegla regla = LeerRegla(target_.DBLite(), IdDeTag(tag));
        const bool editar = column == 2;
        // When adding, the clicked rule only gives the page and the place: after a rule with order
        // 2 the new one gets order 3. When editing, the order is passed as 0.
        winReglaDinamicaPorRespuesta editor(target_, editar, regla.pagid, regla.regid,
                                            editar ? 0 : regla.orden + 1);
        editor.AlActivarRequeridas(requeridasActivadas_);
        // Lets the editor warn when the go-to page equals the condition's otherwise page.
        editor.SetValorRespuestaContraria(regla.falsepagid);
        editor.exec();
        abierto = true;
    }
    if (!abierto) {
        return;
    }
    CargaDatosPagina();
    // The same row again, when it is still there.
    for (int fila = 0; fila < lbListaReglas_->ListCount(); ++fila) {
        if (TagDeFila(fila) == tag) {
            lbListaReglas_->SetListIndex(fila);
            break;
        }
    }
}

void winReglasDinamicas::pbAgregar_Action() {
    if (!Escribible()) {
        return;
    }
    // A new condition needs a page that has none yet, so the editor is not opened when every page
    // is taken.
    if (Reglas(target_.DBLite()).TodasPaginasConReglas()) {
        ModMensajes::MsgBox2(kErrorTodasPaginasTienenReglas(), ModMensajes::kStopIcon,
                             Platform::ProductName(), this);
        return;
    }
    winAgregarReglaDinamica editor(target_, false, 0);
    editor.AlActivarRequeridas(requeridasActivadas_);
    editor.exec();
    // Rebuilds even after a cancel. Unlike AbrirCondicion it does not select a row again.
    CargaDatosPagina();
}
