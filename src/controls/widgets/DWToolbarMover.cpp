/*
 * Animates the toolbar's slide offset between 0, fully shown, and minus its control height,
 * hidden. The total distance is reported only when a slide runs to its end, not when another cuts
 * it short.
 */
#include "controls/widgets/DWToolbarMover.h"

#include "controls/ToolbarModes.h"
#include "controls/widgets/DWToolbar.h"

DWToolbarMover::DWToolbarMover(DWToolbar* bar) : Caller(bar) {
    animation_.setEasingCurve(QEasingCurve::Linear);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (Sliding()) {
            Step(value.toInt());
        }
    });
    connect(&animation_, &QVariantAnimation::finished, this, &DWToolbarMover::Finish);
}

void DWToolbarMover::SlideUp() {
    SlideTo(-ToolbarModes::ControlHeight(Caller->Mode()));
}

void DWToolbarMover::SlideDown() {
    SlideTo(0);
}

void DWToolbarMover::SlideTo(int end) {
    animation_.stop();
    oldH = lastk = Caller->slideOffset_;
    EndH = end;
    if (oldH == EndH) {
        return;
    }
    // A slide cut short takes the time its own distance needs.
    const int full = std::max(1, ToolbarModes::ControlHeight(Caller->Mode()));
    // With a height of 40, a slide from -10 to -40 takes 250 * 30 / 40 = 187 ms.
    animation_.setDuration(std::max(1, kDurationMs * std::abs(EndH - oldH) / full));
    animation_.setStartValue(oldH);
    animation_.setEndValue(EndH);
    animation_.start();
}

void DWToolbarMover::Step(int offset) {
    Caller->SetSlideOffset(offset);
    if (Caller->MoveControls) {
        // The controls move by the difference since the last step: from -10 to -14 is -4.
        Caller->MoveAllControlsTop(offset - lastk);
    }
    lastk = offset;
}

void DWToolbarMover::Finish() {
    Step(EndH);
    Caller->TriggerResizedEvent(EndH - oldH);
}
