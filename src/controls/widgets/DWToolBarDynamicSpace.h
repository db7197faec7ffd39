// DWToolBarDynamicSpace: an empty gap that takes an equal share of the width the other items
// leave on the bar (0 when they do not fit); outlined while the bar is being reordered.
#pragma once

#include "controls/widgets/DWToolBarSpecialItem.h"

class DWToolBarDynamicSpace : public DWToolBarSpecialItem {
    Q_OBJECT

  public:
    DWToolBarDynamicSpace();

    QString Caption() const override;
    // Its share of the free width; 0 when it is not on its bar.
    int Width(int mode) override;

  protected:
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;
};
