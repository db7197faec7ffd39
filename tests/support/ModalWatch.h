// Acts on a modal dialog from inside its own event loop: a test that presses a control whose
// handler opens a dialog with exec() arranges beforehand what happens when the dialog shows (read
// it, press its buttons, close it). For programs with widgets only.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>

// While it lives, runs the action once on the first modal dialog of that class that becomes the
// active modal widget within the limit, looking every 10 milliseconds. It stops looking when it
// goes, so the action never outlives what it refers to.
template <class Dialog>
class ModalWatch {
  public:
    explicit ModalWatch(std::function<void(Dialog&)> action, int limitMs = 20000)
        : timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(10);
        QTimer* timer = timer_.get();
        const QDeadlineTimer deadline(limitMs);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, action = std::move(action)] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                action(*dialog);
            } else if (deadline.hasExpired()) {
                timer->stop();
            }
        });
        timer_->start();
    }

  private:
    std::unique_ptr<QTimer> timer_;
};
