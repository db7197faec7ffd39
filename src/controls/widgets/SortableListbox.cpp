/*
 * Sorts rows by comparing cells under their column's tag. Each row made by NewRowItem hands Qt's
 * comparison to CompareRows, so sortItems follows the tags without a sort routine here. A heading
 * click goes through HeadingClicked, which may leave the ordering to the owner; SortRows orders
 * directly.
 */
#include "controls/widgets/SortableListbox.h"

#include <QHeaderView>

#include "controls/ListSortRules.h"

namespace {

// A row that orders itself through its list's sort tags.
class SortableRow : public QTreeWidgetItem {
  public:
    // Qt calls this while sorting. A row outside a SortableListbox has no tags to go by and
    // compares as a plain item.
    bool operator<(const QTreeWidgetItem& other) const override {
        const auto* list = qobject_cast<const SortableListbox*>(treeWidget());
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        if (list == nullptr) {
            return QTreeWidgetItem::operator<(other);
        }
        return list->CompareRows(*this, other, column) < 0;
    }
};

}  // namespace

SortableListbox::SortableListbox(QWidget* parent) : ListboxBase(parent) {
    // A plain list; the outlines that show folders turn the decoration on.
    setRootIsDecorated(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Column -1 shows no arrow, matching sortedColumn_ before the first sort.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &SortableListbox::HeadingClicked);
}

void SortableListbox::SetColumnTag(int column, const QVariant& tag) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Fills the gap with empty tags: setting column 3 first makes four entries.
    while (columnTags_.size() <= column) {
        columnTags_.append(QVariant());
    }
    columnTags_[column] = tag;
}

QVariant SortableListbox::GetColumnTag(int column) const {
    if (column < 0 || column >= columnCount() || column >= columnTags_.size()) {
        return QString();
    }
    return columnTags_.at(column);
}

void SortableListbox::ColumnTagPositions(int upperBound) {
    // An upper bound of 2 keeps columns 0 to 2; -1 or less removes all tags.
    columnTags_.resize(std::max(0, upperBound + 1));
}

int SortableListbox::CompareRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int column) const {
    const QString first = a.text(column);
    const QString second = b.text(column);
    if (column >= 0 && column < columnTags_.size()) {
        // No result means the tag does not settle the order, and the texts decide below.
        if (const std::optional<int> result =
                ListSortRules::CompareCells(first, second, columnTags_.at(column))) {
            return *result;
        }
    }
    return ListSortRules::CompareTexts(first, second);
}

void SortableListbox::SortRows(int column, Qt::SortOrder order) {
    sortedColumn_ = column;
    sortOrder_ = order;
    header()->setSortIndicator(column, order);
    sortItems(column, order);
}

bool SortableListbox::DespuesSort() {
    return OnDespuesSort ? OnDespuesSort() : false;
}

QTreeWidgetItem* SortableListbox::NewRowItem() const {
    auto* item = new SortableRow();
    // Qt's items are not editable by default, and without this flag no cell editor could open.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void SortableListbox::HeadingClicked(int column) {
    // A further click on the sorted column turns its direction; another column starts ascending.
    const Qt::SortOrder order = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    // Stored before the signal, so the next click turns the direction even when the owner does the
    // ordering. Clicks on columns 2, 2, 0 give ascending, descending, ascending.
    sortedColumn_ = column;
    sortOrder_ = order;
    header()->setSortIndicator(column, order);
    emit SortColumn(column);
    if (!DespuesSort()) {
        SortRows(column, order);
    }
}
