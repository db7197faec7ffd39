#include "design/widgets/clsListBoxIndice.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <functional>

#include "common/pictures/modImagenes.h"
#include "design/ModAccionesEsquema.h"

namespace {

// Where a row keeps its tag: on the row's item, so that filling thousands of rows and reading all
// their tags does not look each row up by counting from the top.
constexpr int kTagRole = Qt::UserRole + 40;

// The shown rows in order (every row whose folders above are open) until the visitor answers true.
void CadaFila(const QTreeWidgetItem* parent, const std::function<bool(QTreeWidgetItem*)>& visit) {
    std::function<bool(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* folder) {
        for (int i = 0; i < folder->childCount(); ++i) {
            QTreeWidgetItem* item = folder->child(i);
            if (item->isHidden()) {
                continue;
            }
            if (visit(item) || (item->isExpanded() && walk(item))) {
                return true;
            }
        }
        return false;
    };
    walk(parent);
}

// One icon per kind of row, made once.
QIcon Icono(OutlineRow::Icono icono);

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

QIcon Icono(OutlineRow::Icono icono) {
    static QHash<int, QIcon> iconos;
    const int key = static_cast<int>(icono);
    auto found = iconos.constFind(key);
    if (found == iconos.constEnd()) {
        found = iconos.insert(key, QIcon(QPixmap::fromImage(Imagen(icono))));
    }
    return found.value();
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

QString clsListBoxIndice::TagDe(const QTreeWidgetItem* item, int row) const {
    // Rows placed as plain list rows (the Analysis section's lists) keep their tag as a cell tag.
    const QVariant tag = item->data(0, kTagRole);
    return tag.isValid() ? tag.toString() : CellTag(row, 0).toString();
}

QString clsListBoxIndice::Tag(int row) const {
    const QTreeWidgetItem* item = RowItem(row);
    return item != nullptr ? TagDe(item, row) : QString();
}

QStringList clsListBoxIndice::Tags() const {
    QStringList tags;
    CadaFila(invisibleRootItem(), [&](QTreeWidgetItem* item) {
        tags << TagDe(item, static_cast<int>(tags.size()));
        return false;
    });
    return tags;
}

int clsListBoxIndice::RowOfTag(const QString& tag) const {
    int row = 0;
    int found = -1;
    CadaFila(invisibleRootItem(), [&](QTreeWidgetItem* item) {
        if (TagDe(item, row) == tag) {
            found = row;
            return true;
        }
        ++row;
        return false;
    });
    return found;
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
    return item != nullptr ? TagDe(item, RowOf(item)) : QString();
}

void clsListBoxIndice::Ordenar(bool expand) {
    Database* db = db_ ? db_() : nullptr;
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
    if (AlReconstruir) {
        AlReconstruir();
    }
    if (SetCargolisto) {
        SetCargolisto(true);
    }
}

void clsListBoxIndice::Poblar(QTreeWidgetItem* parent, const QList<OutlineRow>& rows) {
    for (const OutlineRow& row : rows) {
        QTreeWidgetItem* item = NewRowItem();
        item->setText(0, row.text);
        item->setIcon(0, Icono(row.icono));
        item->setChildIndicatorPolicy(row.folder ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        parent->addChild(item);
        item->setData(0, kTagRole, row.tag);
        if (row.folder && row.expanded) {
            item->setExpanded(true);
            Poblar(item, row.children);
        }
    }
}

void clsListBoxIndice::Expandido(QTreeWidgetItem* item) {
    if (poblando_ || !db_) {
        return;
    }
    const QString tag = TagOf(item);
    const int matid = OutlineIndex::GetIDMatriz(tag);
    Database* db = db_();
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
    // No drag of the platform's: a row never leaves the list, and the section may ask the user
    // before it moves anything, which it should not do from inside a platform drag.
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    arrastre_ = allowed;
    TerminarArrastre();
}

int clsListBoxIndice::DropRow(const QPoint& point) const {
    const int row = RowOf(itemAt(point));
    return row >= 0 ? row : ListCount() - 1;
}

void clsListBoxIndice::TerminarArrastre() {
    const bool repintar = arrastrando_;
    presionada_ = -1;
    arrastrando_ = false;
    destino_ = -1;
    if (repintar) {
        viewport()->update();
    }
}

void clsListBoxIndice::mousePressEvent(QMouseEvent* event) {
    TerminarArrastre();
    clsListBoxSuper::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    // A press on a folder's arrow opens or closes it; only a press on a row itself may drag it.
    QTreeWidgetItem* item = itemAt(point);
    if (arrastre_ && event->button() == Qt::LeftButton && item != nullptr && item->isSelected() &&
        visualItemRect(item).contains(point)) {
        presionada_ = RowOf(item);
        inicio_ = point;
    }
}

void clsListBoxIndice::mouseMoveEvent(QMouseEvent* event) {
    if (presionada_ < 0 || !(event->buttons() & Qt::LeftButton)) {
        clsListBoxSuper::mouseMoveEvent(event);
        return;
    }
    // While the button is down after a press on a row the selection stays on that row: the move
    // is a drag or nothing.
    const QPoint point = event->position().toPoint();
    if (!arrastrando_ && (point - inicio_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    arrastrando_ = true;
    // Near an edge the rows scroll, so that a drop beyond the rows shown can be reached.
    const int margen = 10;
    if (point.y() < margen) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (point.y() > viewport()->height() - margen) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    const int destino = DropRow(point);
    if (destino != destino_) {
        destino_ = destino;
        viewport()->update();
    }
}

void clsListBoxIndice::mouseReleaseEvent(QMouseEvent* event) {
    if (!arrastrando_ || event->button() != Qt::LeftButton) {
        presionada_ = -1;
        clsListBoxSuper::mouseReleaseEvent(event);
        return;
    }
    const int destino = DropRow(event->position().toPoint());
    TerminarArrastre();
    // Nothing moves here: the section writes the new order and rebuilds the rows.
    emit DragReorderRows(destino);
}

void clsListBoxIndice::keyPressEvent(QKeyEvent* event) {
    if (arrastrando_ && event->key() == Qt::Key_Escape) {
        TerminarArrastre();
        return;
    }
    clsListBoxSuper::keyPressEvent(event);
}

void clsListBoxIndice::paintEvent(QPaintEvent* event) {
    clsListBoxSuper::paintEvent(event);
    if (!arrastrando_ || destino_ < 0) {
        return;
    }
    if (const QTreeWidgetItem* item = RowItem(destino_)) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(visualItemRect(item).adjusted(1, 1, -1, -1));
    }
}
