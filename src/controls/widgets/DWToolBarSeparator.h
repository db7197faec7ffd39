// DWToolBarSeparator: the narrow vertical groove between groups of toolbar items, 9 pixels wide.
#pragma once

#include "controls/widgets/DWToolBarItem.h"

class DWToolBarSeparator : public DWToolBarItem {
    Q_OBJECT

  public:
    DWToolBarSeparator();

    QString Caption() const override;
    int Height() const override;
    int Width(int) override { return 9; }

  protected:
    QImage PreviewIcon(bool) const override { return icon_; }
    bool ActionEvent() override { return true; }
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;

  private:
    QImage icon_;
};
