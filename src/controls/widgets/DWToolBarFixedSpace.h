// DWToolBarFixedSpace: an empty gap of a chosen width (at least 8 pixels) between toolbar items;
// outlined while the bar is being reordered.
#pragma once

#include "controls/widgets/DWToolBarSpecialItem.h"

class DWToolBarFixedSpace : public DWToolBarSpecialItem {
    Q_OBJECT

  public:
    explicit DWToolBarFixedSpace(int width);

    QString Caption() const override;
    void SetWidth(int width) override;
    int Width(int) override { return pWidth; }

  protected:
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;
};
