/*
 * Runs an editable list whose last row is a blank entry row kept below the data rows, so the index
 * of that row is also the number of data rows. Clicks in column 0 go through press, move and
 * release here and never reach the base class; other clicks arrive in CellClickEvent, which can
 * open the value menu. Adding a row by button or by typing, and removing one by button, asks
 * RowCountChange first. A cell's tag decides whether its arrow is painted. Sorting and dragging
 * take the items out and put the same items back, so pointers to them stay valid.
 */
#include "controls/widgets/ConstantsListbox.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

#include "common/pictures/BundlePictures.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/DWPictureExt.h"
#include "controls/ListSortRules.h"

namespace {

// Neither marker is compared with anything here: CellBackgroundPaint only asks whether a cell's
// tag text is empty, so both make the arrow show.
const QString kNewRowMarker = QStringLiteral("TienePopup");
const QString kPlacedMarker = QStringLiteral("TienePopUp");

// The masked pictures, made once from the image-and-mask files.
const QImage& Picture(QImage (*getter)()) {
    // The getter's address is the key. A null result is not kept as final but built again at the
    // next call. The returned reference points into the hash, so use it before calling Picture
    // again, as an insertion may move the entries.
    static QHash<QImage (*)(), QImage> made;
    auto found = made.find(getter);
    if (found == made.end() || found->isNull()) {
        found = made.insert(getter, DWPictureExt::CompositePictureAndMaskImage(getter()));
    }
    return *found;
}

QImage (*ButtonPicture(bool newEntry, bool pressed, bool hover))() {
    // Pressed wins over hover, so a row that is both shows the pressed picture.
    if (newEntry) {
        return pressed ? &Pictures::plusDown : (hover ? &Pictures::plusOver : &Pictures::plusNormal);
    }
    return pressed ? &Pictures::minusDown : (hover ? &Pictures::minusOver : &Pictures::minusNormal);
}

}  // namespace

ConstantsListbox::ConstantsListbox(QWidget* parent) : AlternatingList(parent) {
    DefaultRowHeight = 22;
    header()->resizeSection(0, 26);
    // A tree's header is not clickable by default, and without this sectionClicked would not
    // arrive and SortDataRows would never run.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow until the first heading click.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    connect(header(), &QHeaderView::sectionClicked, this, &ConstantsListbox::SortDataRows);
    connect(this, &QTreeWidget::itemChanged, this, &ConstantsListbox::NewEntryTyped);
    AddNewEntryRow();
}

void ConstantsListbox::Items(const QStringList& captions, const QList<QVariant>& values,
                             const QString& selected) {
    losTextos_ = captions;
    // Surplus values are cut off. Missing ones are allowed: with three captions and two values,
    // the third menu row carries an invalid QVariant, because the menu reads the list with
    // value(i).
    losTags_ = values.mid(0, captions.size());
    textoSeleccionado_ = selected;
}

void ConstantsListbox::ReiniciarItems() {
    losTextos_.clear();
    losTags_.clear();
}

void ConstantsListbox::ColumnasPupUp(const QList<int>& columns) {
    // Read only when a row is marked, so rows already in the list keep their cells as they are. A
    // row made by typing uses these columns too.
    lasColumnas_ = columns;
}

void ConstantsListbox::ColocarPopup(int row, int column) {
    SetCellTag(row, column, kPlacedMarker);
}

void ConstantsListbox::QuitarPopup(int row, int column) {
    SetCellTag(row, column, QString());
}

void ConstantsListbox::AcceptTextAndFileDrops(bool accept) {
    acceptsOutsideDrops_ = accept;
}

int ConstantsListbox::NewEntryRow() const {
    // With three data rows the count is 4 and this gives 3; rows 0 to 2 are data. While rows are
    // being taken out or added the answer shifts, so callers that need a fixed number read it
    // beforehand.
    return topLevelItemCount() - 1;
}

bool ConstantsListbox::InButtonColumn(int x) const {
    // The viewport position moves with horizontal scrolling, so the test follows the column
    // instead of assuming it starts at 0.
    const int left = columnViewportPosition(0);
    return x >= left && x <= left + columnWidth(0);
}

// The new-entry row takes no drag and no drop of its own; its cells hold nothing of the control's.
void ConstantsListbox::AddNewEntryRow() {
    QTreeWidgetItem* item = AddRow();
    item->setFlags(item->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
}

void ConstantsListbox::MarkValueCells(int row) {
    QTreeWidgetItem* item = RowItem(row);
    // Drag has to be switched on again for a typed row, which was the entry row and had it
    // cleared. With drop off, the view offers places between rows and not on a row, which would
    // mean nesting.
    item->setFlags((item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    for (const int column : lasColumnas_) {
        SetCellTag(row, column, kNewRowMarker);
    }
}

void ConstantsListbox::AddNewEntry(int row) {
    // The insertion pushes the entry row down by one, so the index passed in now belongs to the
    // new data row.
    InsertRow(row);
    MarkValueCells(row);
}

bool ConstantsListbox::RowCountChange(int row) {
    // Without a callback nothing is refused. Mind the sense of the answer: true means stop.
    return OnRowCountChange ? OnRowCountChange(row) : false;
}

// Text typed into the new-entry row makes it a data row; a fresh new-entry row goes below it.
void ConstantsListbox::NewEntryTyped(QTreeWidgetItem* item, int column) {
    const int row = NewEntryRow();
    // itemChanged also fires for changes made by code and for tags or flags, so only non-empty
    // text in the last row counts as an entry.
    if (changingEntry_ || item != topLevelItem(row) || item->text(column).isEmpty()) {
        return;
    }
    // Marking the row changes its item again; that change is no typing.
    const QScopedValueRollback guard(changingEntry_, true);
    if (RowCountChange(row)) {
        // The typed text is wiped while the guard is still set, so the row goes back to being a
        // blank entry row.
        item->setText(column, QString());
        return;
    }
    // This comes before the fresh row is added: the item is still last and has text, so without
    // the guard every tag set here would start the method again. The guard also holds during
    // RowAdded, so a slot that writes into the new last row does not create another one.
    MarkValueCells(row);
    AddNewEntryRow();
    emit RowAdded(row);
}

void ConstantsListbox::CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) {
    const int newEntry = NewEntryRow();
    if (column == 0) {
        if (row > newEntry) {
            return;
        }
        const bool pressed = mouseDown_ && row == downRow_;
        const QImage& picture =
            Picture(ButtonPicture(row == newEntry, pressed, !pressed && row == overRow()));
        g.drawImage(cell.left() + (cell.width() - picture.width()) / 2,
                    cell.top() + (cell.height() - picture.height()) / 2, picture);
        return;
    }
    if (row < newEntry && !ListSortRules::TagText(CellTag(row, column)).isEmpty()) {
        const QImage& arrow = Picture(&Pictures::popup);
        // QRect::right() is the last pixel inside the cell, hence the + 1. For a cell from 100
        // with width 80 and an arrow 10 wide, the arrow starts at 179 + 1 - 10 - 3 = 167 and
        // leaves three pixels free.
        g.drawImage(cell.right() + 1 - arrow.width() - 3, cell.top() + (cell.height() - arrow.height()) / 2,
                    arrow);
    }
    AlternatingList::CellBackgroundPaint(g, cell, row, column);
}

bool ConstantsListbox::CellClickEvent(int row, int column, int x, int y) {
    // Sent before anything is read, so that a directly connected slot can call Items or change the
    // cell for this very click. Every path then answers false, leaving the base class to do its
    // normal click handling.
    emit CellClick(row, column, x, y);
    const int type = CellType(row, column);
    if (type == TypeCheckBox || column < 1 || column >= columnCount() || row >= NewEntryRow() ||
        (type == TypeEditable && losTextos_.isEmpty())) {
        return false;
    }
    // Clicks on the drawn arrow and to its right open the menu (the picture holds image and mask).
    const int width = columnWidth(column);
    if (x < width - Pictures::popup().width() / 2.0) {
        return false;
    }
    QMenu menu(this);
    for (qsizetype i = 0; i < losTextos_.size(); ++i) {
        QAction* action = menu.addAction(losTextos_.at(i));
        action->setCheckable(true);
        // Both sides are compared as given, so the selected caption must have its "&" doubled just
        // like the menu caption.
        action->setChecked(losTextos_.at(i) == textoSeleccionado_);
        action->setData(losTags_.value(i));
    }
    const QRect cell = visualRect(indexFromItem(RowItem(row), column));
    // The menu ends at the clicked column's right edge, where its arrow is, below the click, and
    // stays inside the list's window where it fits: opened from the right edge it would lie
    // beside the dialog, not over it.
    const QPoint edge = viewport()->mapToGlobal(QPoint(cell.left() + width, cell.top() + y));
    const QRect bounds = window()->geometry();
    const int menuWidth = menu.sizeHint().width();
    // In a window from 0 to 799 with a menu 150 wide, an edge at 790 gives 640, while an edge at
    // 120 gives -30 and is moved to 0. The inner max keeps the upper bound from falling below the
    // lower one when the menu is wider than the window, which std::clamp does not allow.
    const int left = std::clamp(edge.x() - menuWidth, bounds.left(),
                                std::max(bounds.left(), bounds.right() + 1 - menuWidth));
    QAction* chosen = ShowValueMenu(menu, QPoint(left, edge.y()));
    // Closing the menu without a choice gives null and leaves the cell alone.
    if (chosen != nullptr) {
        const QString caption = chosen->text();
        const QVariant value = chosen->data();
        SetCell(row, column, ModFuncionesGenerales::QuitarAmpersand(caption));
        // The value takes the marker's place in the tag, so the arrow stays only while the value's
        // tag text is not empty.
        SetCellTag(row, column, value);
        emit ItemSelected(row, column, caption, value);
    }
    return false;
}

QAction* ConstantsListbox::ShowValueMenu(QMenu& menu, const QPoint& globalPoint) {
    return menu.exec(globalPoint);
}

void ConstantsListbox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    emit MouseDown(point.x(), point.y());
    if (event->button() != Qt::LeftButton || !InButtonColumn(point.x())) {
        AlternatingList::mousePressEvent(event);
        return;
    }
    // A press on a row button is the button's: no selection, no cell click, no drag.
    buttonPress_ = true;
    downRow_ = RowAt(point);
    mouseDown_ = true;
    viewport()->update();
    event->accept();
}

void ConstantsListbox::mouseMoveEvent(QMouseEvent* event) {
    if (!buttonPress_) {
        AlternatingList::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Sliding off the button lifts it and sliding back presses it again, without ending the press.
    mouseDown_ = InButtonColumn(point.x()) && RowAt(point) == downRow_;
    viewport()->update();
}

void ConstantsListbox::mouseReleaseEvent(QMouseEvent* event) {
    if (!buttonPress_) {
        AlternatingList::mouseReleaseEvent(event);
        return;
    }
    buttonPress_ = false;
    mouseDown_ = false;
    viewport()->update();
    const QPoint point = event->position().toPoint();
    const int row = RowAt(point);
    // Releasing anywhere but on the pressed row's button cancels. A press below the rows has
    // downRow_ -1 and does nothing.
    if (!InButtonColumn(point.x()) || row != downRow_ || row == -1 || row >= topLevelItemCount()) {
        return;
    }
    if (row == NewEntryRow()) {
        if (!RowCountChange(row)) {
            AddNewEntry(row);
            // The entry row has moved down by now: plus on row 3 puts the data row at 3 and the
            // entry row at 4, so 3 is reported.
            emit RowAdded(NewEntryRow() - 1);
        }
    } else if (!RowCountChange(row)) {
        RemoveRow(row);
    }
}

void ConstantsListbox::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown && OnKeyDown(ModFuncionesGenerales::KeyEventText(*event))) {
        event->accept();
        return;
    }
    AlternatingList::keyPressEvent(event);
}

// Whole rows change places, with their texts, tags, types and checks; the new-entry row stays last.
void ConstantsListbox::SortDataRows(int column) {
    // A new column starts ascending and a repeated click flips it: clicks on 1, 1, 2 give
    // ascending, descending, ascending.
    ascending_ = column == sortedColumn_ ? !ascending_ : true;
    sortedColumn_ = column;
    header()->setSortIndicator(column, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    const int count = NewEntryRow();
    if (count < 2) {
        return;
    }
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < count; ++i) {
        // Taking index 0 count times leaves just the entry row, and inserting at 0 later puts the
        // sorted rows above it. Removal drops selection and current row, which is why both were
        // saved first.
        rows.append(takeTopLevelItem(0));
    }
    std::stable_sort(rows.begin(), rows.end(), [this, column](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int order = ListSortRules::CompareTexts(a->text(column), b->text(column));
        // Both directions use a strict comparison, so equal rows never count as ordered and the
        // stable sort keeps their sequence.
        return ascending_ ? order < 0 : order > 0;
    });
    insertTopLevelItems(0, rows);
    if (current != nullptr) {
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* item : selected) {
        item->setSelected(true);
    }
}

bool ConstantsListbox::ReorderSelectedRow(int newPosition) {
    const int selected = ListIndex();
    // Sent before the checks, so listeners also hear of a move that is then refused.
    emit DragReorderRows(newPosition, -1);
    const int newEntry = NewEntryRow();
    if (selected == -1 || selected == newEntry || newPosition < 0 || newPosition >= newEntry) {
        return false;
    }
    QTreeWidgetItem* item = takeTopLevelItem(selected);
    // The position counts with the row already taken out: moving A in A, B, C to 2 leaves B, C and
    // then gives B, C, A.
    insertTopLevelItem(newPosition, item);
    SetListIndex(newPosition);
    return true;
}

// The row the dragged row would take: the row under the point, or the one after it past its middle.
int ConstantsListbox::DropPosition(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        // Past the last row this is beyond the data rows, so ReorderSelectedRow refuses it.
        return topLevelItemCount();
    }
    const QRect rect = visualRect(index);
    const int slot = point.y() > rect.center().y() ? index.row() + 1 : index.row();
    const int selected = ListIndex();
    // Removing the dragged row shifts later slots up by one. With row 1 selected and three data
    // rows, the upper half of entry row 3 gives slot 3 and so position 2, the last data place; its
    // lower half gives 3, which is refused.
    return selected != -1 && slot > selected ? slot - 1 : slot;
}

void ConstantsListbox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this ||
        (acceptsOutsideDrops_ && (event->mimeData()->hasText() || event->mimeData()->hasUrls()))) {
        AlternatingList::dragEnterEvent(event);
        // In InternalMove mode the base view accepts only its own drags, so outside text and files
        // depend on this call coming after it.
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ConstantsListbox::dragMoveEvent(QDragMoveEvent* event) {
    // The base handles the drop indicator and auto-scrolling but may ignore the event, so the
    // acceptance has to follow it.
    AlternatingList::dragMoveEvent(event);
    if (event->source() == this || acceptsOutsideDrops_) {
        event->acceptProposedAction();
    }
}

void ConstantsListbox::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        if (acceptsOutsideDrops_) {
            // The data belongs to the drag and is only good during this event, so slots must read
            // it at once and not through a queued connection.
            emit DropObject(event->mimeData());
            event->acceptProposedAction();
        }
        return;
    }
    ReorderSelectedRow(DropPosition(event->position().toPoint()));
    // The list moved the row itself: nothing is left for the drag to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base dropEvent is not called, so its ending of the scrolling and of the dragging state
    // is done here.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
}
