// DWToolBarSpecialItem: what the separator and the fixed and dynamic spaces share: as tall as the
// bar, a preview icon drawn from a small figure, and a click that does nothing (so the bar never
// reports one). The bar keeps one of each among its hidden items for good.
#pragma once

#include "controls/widgets/DWToolBarItem.h"

class DWToolBarSpecialItem : public DWToolBarItem {
    Q_OBJECT

  public:
    int Height() const override;

  protected:
    // The figure of the preview icon: lines (single pixels where both ends meet) in a 16 x 16
    // picture, opaque, with a faint shadow one pixel right and down.
    explicit DWToolBarSpecialItem(const QList<QLine>& figure);

    QImage PreviewIcon(bool) const override { return picon; }
    bool ActionEvent() override { return true; }
};
