// ListboxBase: the list control that the program's list boxes share, over a tree widget. Rows are
// counted flat, as the windows count them: every row whose parents are all expanded, top to
// bottom (ListCount, ListIndex and every row argument use this count). Cells are addressed by row
// and column, each with its text, a tag of the owner's, a type (normal, check box or editable
// text) and, for check boxes, a checked state; each row has a tag too. An editable cell opens
// its editor when clicked; the owner may refuse keys typed into it (OnCellKeyDown), and can read
// the text being edited through the EditableCellList interface of the key filters.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "common/text/InputChecks.h"

class ListboxBase : public QTreeWidget, public EditableCellList {
    Q_OBJECT

  public:
    // Cell types; a cell of type Default takes its column's type.
    enum CellKind { TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2, TypeEditable = 3 };

    explicit ListboxBase(QWidget* parent = nullptr);

    int ListCount() const;
    // The first selected row, -1 for none.
    int ListIndex() const;
    // Selects the row alone (-1 clears the selection).
    void SetListIndex(int row);
    // The item of a row, null outside 0 to ListCount - 1; the row of an item, -1 when not shown.
    QTreeWidgetItem* RowItem(int row) const;
    int RowOf(const QTreeWidgetItem* item) const;
    // The row under a point of the viewport, -1 when none (heading, empty space below the rows).
    int RowAt(const QPoint& viewportPoint) const;

    // Adds a row of texts at the end; returns its item.
    QTreeWidgetItem* AddRow(const QStringList& cells = {});
    // Inserts a row of texts so that it stands at the row (beside the row that stood there, or at
    // the end).
    void InsertRow(int row, const QStringList& cells = {});
    void RemoveRow(int row);
    void DeleteAllRows();

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    int CellType(int row, int column) const;
    void SetCellType(int row, int column, int type);
    int ColumnType(int column) const;
    void SetColumnType(int column, int type);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);

    // A key typed into an open cell editor, as the key filters take it; true refuses the key.
    std::function<bool(int row, int column, const QString& key)> OnCellKeyDown;

    // EditableCellList: the editor's text while the cell is being edited.
    QString CellText(int row, int column) const override;
    bool CellEditorHasSelection() const override;

  protected:
    using QTreeWidget::edit;
    // Every row the list makes is made here, so that a subclass can give its rows behaviour.
    virtual QTreeWidgetItem* NewRowItem() const;
    // Opens the editor of an editable cell.
    void EditCell(int row, int column);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidgetItem* PlaceRow(QTreeWidgetItem* parent, int index, const QStringList& cells);
    QTreeWidgetItem* ItemOrNull(int row, int column) const;
    void ApplyType(QTreeWidgetItem* item, int column) const;

    QList<int> columnTypes_;
    // The cell a left click went down on; its editor opens when the click ends there.
    QPersistentModelIndex pressedIndex_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editedIndex_;
};
