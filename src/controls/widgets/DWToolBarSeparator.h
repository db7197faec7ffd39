// DWToolBarSeparator: the narrow vertical groove between groups of toolbar items, 9 pixels wide.
#pragma once

#include "controls/widgets/DWToolBarSpecialItem.h"

class DWToolBarSeparator : public DWToolBarSpecialItem {
    Q_OBJECT

  public:
    DWToolBarSeparator();

    QString Caption() const override;
    int Width(int) override { return 9; }

  protected:
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;
};
