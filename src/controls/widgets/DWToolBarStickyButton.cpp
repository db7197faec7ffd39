/*
 * Makes the sticky buttons of one bar exclude each other: a click sets this one down, then walks
 * the bar's items and releases the rest.
 */
#include "controls/widgets/DWToolBarStickyButton.h"

#include <QPainter>

#include "controls/widgets/DWToolbar.h"

void DWToolBarStickyButton::SetValue(bool value) {
    if (value == pValue) {
        return;
    }
    pValue = value;
    if (Parent != nullptr) {
        Parent->Update();
    }
}

bool DWToolBarStickyButton::ActionEvent() {
    // A click on a button that is already down leaves it down and emits no Action.
    if (!pValue) {
        pValue = true;
        // Handlers run before the others are released, so two buttons can report Value true here.
        emit Action();
        if (Parent != nullptr) {
            for (int i = 0; i < Parent->Count(); ++i) {
                auto* sibling = qobject_cast<DWToolBarStickyButton*>(Parent->Item(i));
                if (sibling != nullptr && sibling != this) {
                    sibling->SetValue(false);
                }
            }
        }
    }
    // The bar reports the click as for any button.
    return false;
}

bool DWToolBarStickyButton::BackgroundPaint(QPainter& g, int x, int y, int w, int h, bool, int, bool) {
    if (pValue) {
        DWToolbar::DrawDownLook(g, QRect(x, y, w, h));
    }
    return true;
}
