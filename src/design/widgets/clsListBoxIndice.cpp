#include "design/widgets/clsListBoxIndice.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPixmap>

#include "common/pictures/modImagenes.h"
#include "design/DatosSeleccion.h"
#include "design/ModAccionesEsquema.h"

namespace {

const QImage& Imagen(OutlineRow::Icono icono) {
    static const QImage none;
    switch (icono) {
        case OutlineRow::Icono::Pagina:
            return modImagenes::pEsqPagina;
        case OutlineRow::Icono::PaginaFinal:
            return modImagenes::pEsqPaginaFinal;
        case OutlineRow::Icono::PaginaFinalURL:
            return modImagenes::pEsqPaginaFinalURL;
        case OutlineRow::Icono::Texto:
            return modImagenes::pEsqTexto;
        case OutlineRow::Icono::Radio:
            return modImagenes::pEsqRadio;
        case OutlineRow::Icono::PopUp:
            return modImagenes::pEsqPopUp;
        case OutlineRow::Icono::Check:
            return modImagenes::pEsqCheck;
        case OutlineRow::Icono::Lista:
            return modImagenes::pEsqLista;
        case OutlineRow::Icono::Fecha:
            return modImagenes::pEsqFecha;
        case OutlineRow::Icono::Matriz:
            return modImagenes::pEsqMatriz;
        case OutlineRow::Icono::Clasificacion:
            return modImagenes::pEsqClasificacion;
        case OutlineRow::Icono::Ninguno:
            break;
    }
    return none;
}

}  // namespace

clsListBoxIndice::clsListBoxIndice(QWidget* parent) : clsListBoxSuper(parent) {
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::itemExpanded, this, &clsListBoxIndice::Expandido);
    connect(this, &QTreeWidget::itemCollapsed, this, &clsListBoxIndice::Colapsado);
}

QString clsListBoxIndice::Tag(int row) const {
    return CellTag(row, 0).toString();
}

int clsListBoxIndice::RowOfTag(const QString& tag) const {
    for (int row = 0; row < ListCount(); ++row) {
        if (Tag(row) == tag) {
            return row;
        }
    }
    return -1;
}

int clsListBoxIndice::TipoColumna(int column) const {
    if (GetColumnTag(column).toString().startsWith(QLatin1String("2,"))) {
        return 2;
    }
    const int count = ListCount();
    for (int row = 0; row < count; ++row) {
        bool number = false;
        Cell(row, column).trimmed().toDouble(&number);
        if (!number) {
            return 0;
        }
    }
    return count > 0 ? 1 : 0;
}

QString clsListBoxIndice::TagOf(QTreeWidgetItem* item) const {
    return Tag(RowOf(item));
}

void clsListBoxIndice::Ordenar(bool expand) {
    Database* db = target_ != nullptr ? target_->DBLite() : nullptr;
    if (db == nullptr) {
        return;
    }
    if (SetCargolisto) {
        SetCargolisto(false);
    }
    const QList<OutlineRow> rows = ModAccionesEsquema::Ordenar(db, index_, Record(), expand);
    poblando_ = true;
    {
        const QSignalBlocker blocker(selectionModel());
        clear();
    }
    if (rows.isEmpty()) {
        poblando_ = false;
        return;
    }
    // Hidden from the user while it fills; the rows were all read before, so nothing can fail
    // halfway and leave the list off.
    setEnabled(false);
    setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(selectionModel());
        Poblar(invisibleRootItem(), rows);
        clearSelection();
    }
    poblando_ = false;
    setUpdatesEnabled(true);
    setEnabled(true);
    ModFuncionesOV::RefrescarWinDiagrama();
    ModAccionesEsquema::RecargarPagina(*target_);
    if (SetCargolisto) {
        SetCargolisto(true);
    }
}

void clsListBoxIndice::Poblar(QTreeWidgetItem* parent, const QList<OutlineRow>& rows) {
    for (const OutlineRow& row : rows) {
        QTreeWidgetItem* item = NewRowItem();
        item->setText(0, row.text);
        item->setIcon(0, QIcon(QPixmap::fromImage(Imagen(row.icono))));
        item->setChildIndicatorPolicy(row.folder ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        parent->addChild(item);
        SetCellTag(RowOf(item), 0, row.tag);
        if (row.folder && row.expanded) {
            item->setExpanded(true);
            Poblar(item, row.children);
        }
    }
}

void clsListBoxIndice::Expandido(QTreeWidgetItem* item) {
    if (poblando_ || target_ == nullptr) {
        return;
    }
    const QString tag = TagOf(item);
    const int matid = OutlineIndex::GetIDMatriz(tag);
    Database* db = target_->DBLite();
    const QList<OutlineRow> rows = matid == -1
                                       ? ModAccionesEsquema::ExpandirPagina(db, tag.toInt(), index_, Record())
                                       : ModAccionesEsquema::ExpandirGrupo(db, matid, index_, Record());
    poblando_ = true;
    {
        const QSignalBlocker blocker(selectionModel());
        qDeleteAll(item->takeChildren());
        Poblar(item, rows);
    }
    poblando_ = false;
    emit ExpandRow(RowOf(item));
}

void clsListBoxIndice::Colapsado(QTreeWidgetItem* item) {
    if (poblando_) {
        return;
    }
    Record().SetExpandDiccionario(TagOf(item), false);
    emit CollapseRow(RowOf(item));
}

void clsListBoxIndice::PermitirArrastre(bool allowed) {
    setDragEnabled(allowed);
    setAcceptDrops(allowed);
    setDragDropMode(allowed ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

int clsListBoxIndice::DropRow(const QPoint& point) const {
    const int row = RowOf(itemAt(point));
    return row >= 0 ? row : ListCount() - 1;
}

void clsListBoxIndice::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // Nothing moves here: the section writes the new order and rebuilds the rows.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    emit DragReorderRows(DropRow(event->position().toPoint()));
}
