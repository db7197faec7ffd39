// AlternatingList: a list with painting and mouse tracking of its own: optional backgrounds in
// two alternating colours with a colour wish per cell, thin light grey lines between rows and
// between columns, selected rows in the highlight colour with bold white text, the last clicked
// cell, and optional tracking of the cell under the mouse (MouseOver when it changes). It holds
// flat lists (no folders): its rows are the top-level rows. The base of ConstantsListbox.
#pragma once

#include <QColor>
#include <functional>

#include "controls/widgets/ListboxBase.h"

class QStyleOptionViewItem;

class AlternatingList : public ListboxBase {
    Q_OBJECT

  public:
    explicit AlternatingList(QWidget* parent = nullptr);

    // Paint every cell's background: even rows (row 0 too) in AlternateColor, odd rows white,
    // selected rows in the highlight colour, unless OnColorForCell wishes another colour.
    bool AlternateRows = false;
    QColor AlternateColor = QColor(0, 0, 0);
    bool DisplayColumnSeparator = false;
    bool DisplayRowSeparator = true;
    // Track the cell under the mouse; the owner then receives MouseOver instead of MouseMove.
    bool EnableMouseOver = false;
    // The height of every row; 0 leaves it to the style.
    int DefaultRowHeight = 0;

    int overRow() const { return overRow_; }
    int overColumn() const { return overColumn_; }

    // The background wished for a cell; black (also when unset) means no wish.
    std::function<QColor(int row, int column)> OnColorForCell;
    // Drawing on top of the cell's background, under its separator lines.
    std::function<void(QPainter& g, const QRect& cell, int row, int column)> OnCellBackgroundPaint;
    // Drawing the cell's text (the option holds the bold font and colour to use); true when done.
    std::function<bool(QPainter& g, const QStyleOptionViewItem& option, int row, int column)> OnCellTextPaint;
    // A click in a cell, x and y within the cell; true when handled (the list then does nothing).
    std::function<bool(int row, int column, int x, int y)> OnCellClick;

  signals:
    void MouseMove(int x, int y);
    // The cell under the mouse changed; (-1, -1) when the mouse left the list.
    void MouseOver(int row, int column);

  protected:
    virtual void CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    virtual bool CellClickEvent(int row, int column, int x, int y);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

    int lastClickedRow = 0;
    int lastClickedColumn = 0;

  private:
    friend class AlternatingListDelegate;
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void TrackMouse(const QPoint& point);
    void MouseLeft();
    void UpdateRow(int row);

    int overRow_ = -1;
    int overColumn_ = -1;
};
