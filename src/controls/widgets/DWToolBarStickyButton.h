// DWToolBarStickyButton: a toolbar button that stays down once clicked and releases the other
// sticky buttons of its bar, so that a set of them works as one choice (the survey window's
// sections). Value shows which one is down.
#pragma once

#include "controls/widgets/DWToolBarButton.h"

class DWToolBarStickyButton : public DWToolBarButton {
    Q_OBJECT

  public:
    using DWToolBarButton::DWToolBarButton;

    bool Value() const { return pValue; }
    // A change redraws the bar; setting the current value does nothing.
    void SetValue(bool value);

  signals:
    // The button went down by a click (not when Value was set).
    void Action();

  protected:
    bool ActionEvent() override;
    bool BackgroundPaint(QPainter& g, int x, int y, int w, int h, bool pressed, int mode,
                         bool reordering) override;

  private:
    bool pValue = false;
};
