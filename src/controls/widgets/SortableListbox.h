// SortableListbox: a list whose columns sort as text, numbers or calendar dates, by a sort tag
// per column (see controls/ListSortRules.h: a tag starting with 1 numbers, with 2 dates followed
// by the date-order code). A click in a column heading raises SortColumn and then asks
// DespuesSort whether the owner has put the rows in order itself; otherwise the list sorts by
// the clicked column, turning the direction on each further click. Tags belong to column numbers
// and outlive the rows. The outline lists derive from it; other windows place it as it is.
#pragma once

#include <QList>
#include <QVariant>
#include <functional>

#include "controls/widgets/ListboxBase.h"

class SortableListbox : public ListboxBase {
    Q_OBJECT

  public:
    explicit SortableListbox(QWidget* parent = nullptr);

    // Stores the tag of a column from 0 to columnCount() - 1; other columns are ignored.
    void SetColumnTag(int column, const QVariant& tag);
    // The tag stored for the column; an empty text outside the columns or beyond the stored tags.
    QVariant GetColumnTag(int column) const;
    // Sets how many tags are kept (upperBound + 1): tags above it go, new ones are empty.
    void ColumnTagPositions(int upperBound);

    // The rows in order by the column, as a heading click sorts them (the owner not asked).
    void SortRows(int column, Qt::SortOrder order);
    // How two rows order by a column, ascending: 1 when a comes after b, -1 before, 0 equal.
    int CompareRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int column) const;

    // Asked after SortColumn: true when the owner has ordered (or refilled) the rows itself and
    // the list must not sort. Unset, the list sorts.
    std::function<bool()> OnDespuesSort;

  signals:
    // A column heading was clicked; raised before the rows are sorted.
    void SortColumn(int column);

  protected:
    // A subclass that orders its rows itself answers true here.
    virtual bool DespuesSort();
    QTreeWidgetItem* NewRowItem() const override;

  private:
    void HeadingClicked(int column);

    QList<QVariant> columnTags_;
    // The header turns its own indicator before reporting a click; the list keeps its own.
    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
