/*
 * Turns a window's writing controls off and adds a line with the reason below its content when the
 * host gives one. An event filter on each control undoes later attempts to enable it.
 */
#include "section/widgets/ReadOnlyWindow.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "section/SectionHost.h"

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 8;

// Keeps a control off: a window's own rules (a field filled in, a step reached) may turn it on.
class KeepOff final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* control = static_cast<QWidget*>(watched);
            if (control->isEnabled()) {
                // This sends a second EnabledChange through the filter, which finds the control
                // disabled and stops there.
                control->setEnabled(false);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace ReadOnlyWindow {

QLabel* Prepare(QWidget& window, SectionHost& host, const QList<QWidget*>& writing) {
    const QString why = host.MotivoSoloLectura();
    if (why.isEmpty()) {
        return nullptr;
    }
    for (QWidget* control : writing) {
        control->setEnabled(false);
        // The control owns its filter, so both go together.
        control->installEventFilter(new KeepOff(control));
    }
    auto* line = new QLabel(why, &window);
    line->setObjectName(QStringLiteral("stSoloLectura"));
    // Wrapping is set before the height is measured, so that a reason running over several lines
    // gets room for them all.
    line->setWordWrap(true);
    const int width = window.width() - 2 * kMargin;
    const int height = line->heightForWidth(width);
    // The line starts at the window's old bottom edge, in the strip that the growth below opens
    // up.
    line->setGeometry(kMargin, window.height(), width, height);
    const int added = AddedHeight(line);
    // Equal limits mean a fixed height, which a plain resize could not exceed, so both limits
    // move.
    if (window.minimumHeight() == window.maximumHeight()) {
        window.setFixedSize(window.width(), window.height() + added);
    } else {
        window.setMinimumHeight(window.minimumHeight() + added);
        window.resize(window.width(), window.height() + added);
    }
    return line;
}

int AddedHeight(const QLabel* line) {
    return line == nullptr ? 0 : line->height() + kGap;
}

}  // namespace ReadOnlyWindow
