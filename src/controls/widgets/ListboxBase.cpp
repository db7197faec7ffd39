/*
 * Presents a tree widget as a flat list addressed by row number and column. Row numbers are not
 * stored: WalkRows counts the shown items afresh for each lookup, so a number holds only until a
 * row is added, removed, hidden, expanded or collapsed. Cell tags, row tags and cell types live in
 * the items under their own data roles, and a cell without a type of its own takes its column's.
 * Editing starts from a click on an editable cell or from EditCell; edit then remembers the
 * editor, which CellText and the key filter use.
 */
#include "controls/widgets/ListboxBase.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/widgets/WidgetHelpers.h"

namespace {

constexpr int kCellTagRole = Qt::UserRole + 1;
constexpr int kCellTypeRole = Qt::UserRole + 2;
// Kept in column 0 under a role of its own, so a row's tag and the tag of its first cell do not
// overwrite each other.
constexpr int kRowTagRole = Qt::UserRole + 3;

// Visits the shown rows in order until the visitor answers true; returns the rows counted.
int WalkRows(const QTreeWidget* list, const std::function<bool(QTreeWidgetItem*, int)>& visit) {
    int row = 0;
    std::function<bool(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* item = parent->child(i);
            if (item->isHidden()) {
                // A hidden item takes no number, and its children are passed over with it, even if
                // it is expanded.
                continue;
            }
            if (visit(item, row++)) {
                return true;
            }
            // Children count only under an expanded parent. With A holding two children and
            // followed by B, B is row 3 while A is expanded and row 1 once it is collapsed.
            if (item->isExpanded() && walk(item)) {
                return true;
            }
        }
        return false;
    };
    walk(list->invisibleRootItem());
    return row;
}

}  // namespace

ListboxBase::ListboxBase(QWidget* parent) : QTreeWidget(parent) {
    // The view opens no editor by itself; mouseReleaseEvent and EditCell decide when one opens.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
}

int ListboxBase::ListCount() const {
    return WalkRows(this, [](QTreeWidgetItem*, int) { return false; });
}

// With several rows selected this is the topmost one; with none it is -1.
int ListboxBase::ListIndex() const {
    int found = -1;
    WalkRows(this, [&found](QTreeWidgetItem* item, int row) {
        if (item->isSelected()) {
            found = row;
            return true;
        }
        return false;
    });
    return found;
}

// A row that does not exist, such as -1, just clears the selection.
void ListboxBase::SetListIndex(int row) {
    QTreeWidgetItem* item = RowItem(row);
    clearSelection();
    if (item != nullptr) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}

QTreeWidgetItem* ListboxBase::RowItem(int row) const {
    QTreeWidgetItem* found = nullptr;
    if (row < 0) {
        return found;
    }
    WalkRows(this, [&found, row](QTreeWidgetItem* item, int index) {
        if (index == row) {
            found = item;
            return true;
        }
        return false;
    });
    return found;
}

int ListboxBase::RowOf(const QTreeWidgetItem* item) const {
    int found = -1;
    if (item == nullptr) {
        return found;
    }
    WalkRows(this, [&found, item](QTreeWidgetItem* candidate, int row) {
        if (candidate == item) {
            found = row;
            return true;
        }
        return false;
    });
    return found;
}

int ListboxBase::RowAt(const QPoint& viewportPoint) const {
    return RowOf(itemAt(viewportPoint));
}

QTreeWidgetItem* ListboxBase::AddRow(const QStringList& cells) {
    return PlaceRow(invisibleRootItem(), invisibleRootItem()->childCount(), cells);
}

// The new row becomes a sibling of the one now at that number, under the same parent, and pushes
// it down. If no such row exists, as when row equals ListCount(), the new one goes to the end of
// the top level.
void ListboxBase::InsertRow(int row, const QStringList& cells) {
    QTreeWidgetItem* there = RowItem(row);
    QTreeWidgetItem* parent =
        there != nullptr && there->parent() != nullptr ? there->parent() : invisibleRootItem();
    PlaceRow(parent, there != nullptr ? parent->indexOfChild(there) : parent->childCount(), cells);
}

QTreeWidgetItem* ListboxBase::PlaceRow(QTreeWidgetItem* parent, int index, const QStringList& cells) {
    QTreeWidgetItem* item = NewRowItem();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        item->setText(static_cast<int>(i), cells.at(i));
    }
    parent->insertChild(index, item);
    // Runs over the list's columns, not the given cells, so that a check-box column gets its box
    // even when fewer texts were passed.
    for (int column = 0; column < columnCount(); ++column) {
        ApplyType(item, column);
    }
    return item;
}

void ListboxBase::RemoveRow(int row) {
    // Deleting an item takes it and its children out of the tree; for a missing row this deletes
    // null, which does nothing.
    delete RowItem(row);
}

void ListboxBase::DeleteAllRows() {
    clear();
}

// The cell getters and setters look their item up here, so a bad row or column reads as an empty
// value and a write to it is dropped.
QTreeWidgetItem* ListboxBase::ItemOrNull(int row, int column) const {
    return column >= 0 && column < columnCount() ? RowItem(row) : nullptr;
}

QString ListboxBase::Cell(int row, int column) const {
    QTreeWidgetItem* item = ItemOrNull(row, column);
    return item != nullptr ? item->text(column) : QString();
}

void ListboxBase::SetCell(int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = ItemOrNull(row, column)) {
        item->setText(column, text);
    }
}

QVariant ListboxBase::CellTag(int row, int column) const {
    QTreeWidgetItem* item = ItemOrNull(row, column);
    return item != nullptr ? item->data(column, kCellTagRole) : QVariant();
}

void ListboxBase::SetCellTag(int row, int column, const QVariant& tag) {
    if (QTreeWidgetItem* item = ItemOrNull(row, column)) {
        item->setData(column, kCellTagRole, tag);
    }
}

QVariant ListboxBase::RowTag(int row) const {
    QTreeWidgetItem* item = RowItem(row);
    return item != nullptr ? item->data(0, kRowTagRole) : QVariant();
}

void ListboxBase::SetRowTag(int row, const QVariant& tag) {
    if (QTreeWidgetItem* item = RowItem(row)) {
        item->setData(0, kRowTagRole, tag);
    }
}

int ListboxBase::CellType(int row, int column) const {
    QTreeWidgetItem* item = ItemOrNull(row, column);
    const int own = item != nullptr ? item->data(column, kCellTypeRole).toInt() : TypeDefault;
    // TypeDefault means that the cell defers to its column. A row that does not exist also answers
    // with the column's type.
    return own != TypeDefault ? own : ColumnType(column);
}

void ListboxBase::SetCellType(int row, int column, int type) {
    if (QTreeWidgetItem* item = ItemOrNull(row, column)) {
        item->setData(column, kCellTypeRole, type);
        ApplyType(item, column);
    }
}

int ListboxBase::ColumnType(int column) const {
    return columnTypes_.value(column, TypeDefault);
}

void ListboxBase::SetColumnType(int column, int type) {
    if (column < 0) {
        return;
    }
    // Setting column 3 on an empty list adds four default entries, then overwrites the last.
    while (columnTypes_.size() <= column) {
        columnTypes_.append(TypeDefault);
    }
    columnTypes_[column] = type;
    WalkRows(this, [this, column](QTreeWidgetItem* item, int) {
        ApplyType(item, column);
        return false;
    });
}

bool ListboxBase::CellCheck(int row, int column) const {
    QTreeWidgetItem* item = ItemOrNull(row, column);
    return item != nullptr && item->checkState(column) == Qt::Checked;
}

void ListboxBase::SetCellCheck(int row, int column, bool checked) {
    if (QTreeWidgetItem* item = ItemOrNull(row, column)) {
        item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
    }
}

// A check box shows only in check-box cells; editors open only on editable ones, through EditCell.
void ListboxBase::ApplyType(QTreeWidgetItem* item, int column) const {
    const int own = item->data(column, kCellTypeRole).toInt();
    const int type = own != TypeDefault ? own : ColumnType(column);
    if (type == TypeCheckBox) {
        // Qt draws a box wherever a check state is present. An existing state is kept, so applying
        // the type again does not untick a cell.
        if (!item->data(column, Qt::CheckStateRole).isValid()) {
            item->setCheckState(column, Qt::Unchecked);
        }
    } else if (item->data(column, Qt::CheckStateRole).isValid()) {
        // An invalid value removes the state, and the box with it; Unchecked would leave an empty
        // box.
        item->setData(column, Qt::CheckStateRole, QVariant());
    }
}

QTreeWidgetItem* ListboxBase::NewRowItem() const {
    auto* item = new QTreeWidgetItem();
    // Tree items are not editable by default, and without this flag Qt refuses to open an editor
    // on them. Which cells a click may edit is decided by CellType.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void ListboxBase::EditCell(int row, int column) {
    if (QTreeWidgetItem* item = ItemOrNull(row, column)) {
        editItem(item, column);
    }
}

// While the cell's editor is open this gives the text typed so far, which Cell does not see until
// the editor commits it.
QString ListboxBase::CellText(int row, int column) const {
    const auto* line = qobject_cast<const QLineEdit*>(editor_.data());
    QTreeWidgetItem* item = ItemOrNull(row, column);
    if (line != nullptr && item != nullptr &&
        editedIndex_ == QPersistentModelIndex(indexFromItem(item, column))) {
        return line->text();
    }
    return Cell(row, column);
}

bool ListboxBase::CellEditorHasSelection() const {
    const auto* line = qobject_cast<const QLineEdit*>(editor_.data());
    return line != nullptr && line->hasSelectedText();
}

void ListboxBase::mousePressEvent(QMouseEvent* event) {
    // A press with another button, or beside the rows, leaves an invalid index, so the release
    // that follows opens nothing.
    pressedIndex_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    QTreeWidget::mousePressEvent(event);
}

// Editing begins when a click ends on the cell it began on, so that a drag never opens an editor.
void ListboxBase::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Taken and cleared before editing starts, so each press can open at most one editor.
    const QPersistentModelIndex pressed = pressedIndex_;
    pressedIndex_ = QModelIndex();
    if (event->button() == Qt::LeftButton && index.isValid() && index == pressed &&
        CellType(RowOf(itemFromIndex(index)), index.column()) == TypeEditable) {
        edit(index);
    }
}

bool ListboxBase::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTreeWidget::edit(index, trigger, event)) {
        return false;
    }
    // Asking again for a cell whose editor is already open finds the same widget, and nothing is
    // set up twice.
    if (QWidget* editor = indexWidget(index); editor != nullptr && editor != editor_) {
        editor->installEventFilter(this);
        editor_ = editor;
        editedIndex_ = index;
    }
    return true;
}

bool ListboxBase::eventFilter(QObject* watched, QEvent* event) {
    // Qt runs the filter installed last first, so OnCellKeyDown sees a key before the delegate's
    // own handling of Enter, Tab or Escape. When it answers true the key goes no further.
    if (watched == editor_ && event->type() == QEvent::KeyPress && OnCellKeyDown) {
        const QString key = ModFuncionesGenerales::KeyEventText(*static_cast<QKeyEvent*>(event));
        const QModelIndex index = editedIndex_;
        if (!key.isEmpty() && index.isValid() &&
            OnCellKeyDown(RowOf(itemFromIndex(index)), index.column(), key)) {
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}
