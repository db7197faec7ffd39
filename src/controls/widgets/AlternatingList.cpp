/*
 * Draws a tree widget as a flat list with striped rows, separators and a row under the mouse, and
 * lets its owner step in through optional callbacks. Painting runs from drawRow through the
 * delegate to PaintCell, which lays down the background, the background callback, the separator
 * lines and then the text. Mouse moves without a button go to TrackMouse, which remembers the row
 * and column under the mouse, reports changes and repaints the rows concerned. Leaving the
 * viewport resets that state through MouseLeft.
 */
#include "controls/widgets/AlternatingList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor kSeparator(0xEE, 0xEE, 0xEE);

}  // namespace

// Paints every cell through its list; rows take the list's row height.
class AlternatingListDelegate : public QStyledItemDelegate {
  public:
    explicit AlternatingListDelegate(AlternatingList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        // Fills in the cell's text, font and icon from the model; PaintCell draws from these
        // options and does not read the model itself.
        initStyleOption(&opt, index);
        list_->PaintCell(*painter, opt, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 or less keeps the style's own size.
        if (list_->DefaultRowHeight > 0) {
            size.setHeight(list_->DefaultRowHeight);
        }
        return size;
    }

  private:
    AlternatingList* list_;
};

AlternatingList::AlternatingList(QWidget* parent) : ListboxBase(parent) {
    setItemDelegate(new AlternatingListDelegate(this));
    setRootIsDecorated(false);
    setIndentation(0);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent would
    // have nothing to follow.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void AlternatingList::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) {
    if (OnCellBackgroundPaint) {
        OnCellBackgroundPaint(g, cell, row, column);
    }
}

bool AlternatingList::CellClickEvent(int row, int column, int x, int y) {
    return OnCellClick ? OnCellClick(row, column, x, y) : false;
}

void AlternatingList::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    const int row = index.row();
    const int column = index.column();
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    // Black stands for no wish, so a callback that returns it gets the usual row colour.
    const QColor noWish(0, 0, 0);
    QColor colour = OnColorForCell ? OnColorForCell(row, column) : noWish;
    painter.save();
    if (AlternateRows) {
        if (colour == noWish) {
            // A colour from the callback wins even over the selection highlight. Otherwise rows 0,
            // 2, 4 take AlternateColor and the odd ones white.
            colour = selected ? highlight : (row % 2 == 0 ? AlternateColor : QColor(Qt::white));
        }
        painter.fillRect(cell, colour);
    } else if (selected) {
        // Selected rows show bold white text; without their highlight it would not show at all.
        painter.fillRect(cell, highlight);
    }
    CellBackgroundPaint(painter, cell, row, column);
    painter.setPen(kSeparator);
    if (DisplayRowSeparator) {
        painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
    if (DisplayColumnSeparator) {
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    // Undoes the separator pen and whatever the background callback set on the painter before the
    // text is drawn.
    painter.restore();

    QStyleOptionViewItem text = option;
    // The background is already painted, so the style must draw only the content; with these flags
    // left in, it could add its own selection, hover or focus look on top.
    text.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    text.backgroundBrush = Qt::NoBrush;
    if (selected) {
        text.font.setBold(true);
        text.palette.setColor(QPalette::Text, Qt::white);
    }
    // A callback that returns true has drawn the text itself, and the standard drawing is skipped.
    if (OnCellTextPaint && OnCellTextPaint(painter, text, row, column)) {
        return;
    }
    QStyle* style = text.widget != nullptr ? text.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &text, &painter, text.widget);
}

void AlternatingList::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The cells paint their own selection; the style's row panel must not paint it underneath.
    QStyleOptionViewItem plain = option;
    plain.palette.setColor(QPalette::Highlight, Qt::transparent);
    ListboxBase::drawRow(painter, plain, index);
}

void AlternatingList::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (index.isValid()) {
        // Stored before the callback runs, so that it can already read the clicked cell. A click
        // outside the items leaves the old values.
        lastClickedRow = index.row();
        lastClickedColumn = index.column();
        const QPoint within = point - visualRect(index).topLeft();
        // The callback gets coordinates relative to the cell. When it returns true, the base class
        // never sees the press, so its usual selection handling does not happen.
        if (CellClickEvent(index.row(), index.column(), within.x(), within.y())) {
            event->accept();
            return;
        }
    }
    ListboxBase::mousePressEvent(event);
}

void AlternatingList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->buttons() == Qt::NoButton) {
        if (EnableMouseOver) {
            TrackMouse(point);
        } else {
            emit MouseMove(point.x(), point.y());
        }
    }
    ListboxBase::mouseMoveEvent(event);
}

bool AlternatingList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        MouseLeft();
    }
    return ListboxBase::viewportEvent(event);
}

void AlternatingList::TrackMouse(const QPoint& point) {
    const QModelIndex index = indexAt(point);
    const int row = index.isValid() ? index.row() : -1;
    // Taken from the header and not from the index, so a column can be reported below the last
    // row, where the row is -1.
    const int column = header()->logicalIndexAt(point.x());
    // Moves within one cell stop here, which spares a signal and a repaint for every pixel.
    if (row == overRow_ && column == overColumn_) {
        return;
    }
    const int oldRow = overRow_;
    // The new position is stored before the signal, so handlers and the repaint see it; the old
    // row is kept aside because it must be redrawn too.
    overRow_ = row;
    overColumn_ = column;
    emit MouseOver(row, column);
    UpdateRow(oldRow);
    UpdateRow(row);
}

void AlternatingList::MouseLeft() {
    const int oldRow = overRow_;
    overRow_ = -1;
    overColumn_ = -1;
    emit MouseOver(-1, -1);
    UpdateRow(oldRow);
}

// The whole row: a subclass may draw any cell of the row under the mouse differently.
void AlternatingList::UpdateRow(int row) {
    // A row without an item, such as -1 for none, needs no repaint.
    if (QTreeWidgetItem* item = RowItem(row)) {
        viewport()->update(visualItemRect(item));
    }
}
