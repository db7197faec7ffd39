// ConstantsListbox: the list in which the user edits a short list in place (answer options, the
// rows of a matrix or ranking block, the conditions of a rule or filter). Column 0 holds a row
// button: minus on every data row, removing it; plus on the last row, the new-entry row, which
// inserts an empty row above it. Typing into the new-entry row makes it a data row and puts a new
// new-entry row below. Cells outside column 0 can be value cells, whose arrow opens the value
// menu that the owner fills (Items) when the cell is clicked. The owner may refuse each addition
// or removal (OnRowCountChange). A heading click sorts the data rows whole; rows can be dragged
// to a new place. The new-entry row always stays last.
#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include "controls/widgets/AlternatingList.h"

class QMenu;
class QMimeData;

class ConstantsListbox : public AlternatingList {
    Q_OBJECT

  public:
    explicit ConstantsListbox(QWidget* parent = nullptr);

    // The value menu's captions (each shown as given: double every "&" to show one), the value of
    // each, and the caption shown with a check mark.
    void Items(const QStringList& captions, const QList<QVariant>& values, const QString& selected);
    void ReiniciarItems();
    // The columns whose cells become value cells in every row that the plus button adds.
    void ColumnasPupUp(const QList<int>& columns);
    // Makes a cell a value cell (an arrow shows) or an ordinary one again.
    void ColocarPopup(int row, int column);
    void QuitarPopup(int row, int column);

    // Moves the selected row so that it stands at the new position, as a drag does. Refused
    // (false, nothing moves) without a selected row, for the new-entry row, and for a position
    // outside the data rows.
    bool ReorderSelectedRow(int newPosition);
    // Lets the owner take text and files dropped from outside (DropObject).
    void AcceptTextAndFileDrops(bool accept);

    // Asked before a row button or the new-entry row adds a row, or a row button removes one;
    // true refuses (the owner has told the user why).
    std::function<bool(int row)> OnRowCountChange;
    // A key pressed in the list (not in a cell editor); true when the owner consumed it.
    std::function<bool(const QString& key)> OnKeyDown;

  signals:
    // A choice in the value menu was written into the cell; caption as the menu held it.
    void ItemSelected(int row, int column, const QString& caption, const QVariant& value);
    // Every click in a cell, before the value menu (the owner fills it here).
    void CellClick(int row, int column, int x, int y);
    void MouseDown(int x, int y);
    // A row was added (plus button or typing into the new-entry row); its row.
    void RowAdded(int row);
    // A row is about to be dragged to a new place.
    void DragReorderRows(int newPosition, int parentRow);
    // Text or files dropped from outside, when accepted (see ModFuncionesGenerales::DropEnLista).
    void DropObject(const QMimeData* data);

  protected:
    // Shows the value menu at a point of the screen and answers the chosen row; tests replace it.
    virtual QAction* ShowValueMenu(QMenu& menu, const QPoint& globalPoint);

    void CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    bool CellClickEvent(int row, int column, int x, int y) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int NewEntryRow() const;
    bool InButtonColumn(int x) const;
    void AddNewEntryRow();
    void AddNewEntry(int row);
    void MarkValueCells(int row);
    void NewEntryTyped(QTreeWidgetItem* item, int column);
    void SortDataRows(int column);
    bool RowCountChange(int row);
    int DropPosition(const QPoint& point) const;

    bool mouseDown_ = false;
    int downRow_ = -1;
    bool buttonPress_ = false;
    bool changingEntry_ = false;
    QStringList losTextos_;
    QList<QVariant> losTags_;
    QList<int> lasColumnas_;
    QString textoSeleccionado_;
    bool acceptsOutsideDrops_ = false;
    int sortedColumn_ = -1;
    bool ascending_ = false;
};
