// DWToolBarFixedSpace: an empty gap of a chosen width (at least 8 pixels) between toolbar items;
// outlined while the bar is being reordered.
#pragma once

#include "controls/widgets/DWToolBarItem.h"

class DWToolBarFixedSpace : public DWToolBarItem {
    Q_OBJECT

  public:
    explicit DWToolBarFixedSpace(int width);

    QString Caption() const override;
    // The bar's height, so that the space has a picture while dragged.
    int Height() const override;
    void SetWidth(int width) override;
    int Width(int) override { return pWidth; }

  protected:
    QImage PreviewIcon(bool) const override { return icon_; }
    bool ActionEvent() override { return true; }
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;

  private:
    QImage icon_;
};
