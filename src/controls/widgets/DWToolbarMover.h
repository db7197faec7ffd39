// DWToolbarMover: slides a DWToolbar out of view upward or back down within a quarter of a
// second, moving the window's controls with each step, and reports the distance at the end.
#pragma once

#include <QObject>
#include <QVariantAnimation>

class DWToolbar;

class DWToolbarMover : public QObject {
    Q_OBJECT

  public:
    static constexpr int kDurationMs = 250;

    explicit DWToolbarMover(DWToolbar* bar);

    // Slide to the hidden place (the bar's height above) or back to the shown one, from wherever
    // the bar stands, also in the middle of a slide.
    void SlideUp();
    void SlideDown();
    bool Sliding() const { return animation_.state() == QAbstractAnimation::Running; }

  private:
    void SlideTo(int end);
    void Step(int offset);
    void Finish();

    DWToolbar* Caller;
    QVariantAnimation animation_;
    int oldH = 0;
    int EndH = 0;
    int lastk = 0;
};
