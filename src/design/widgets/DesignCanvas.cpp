/*
 * Shows a picture and a mask band through a plain child widget whose paint, resize and wheel
 * events are handled in this class's event filter. The scroll bars hold the position: a wheel turn
 * changes their values, each change requests a repaint, and Paint reads the offsets back from
 * them. The mask is drawn relative to the same offset, so it scrolls with the picture.
 */
#include "design/widgets/DesignCanvas.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "design/widgets/PagePictureView.h"

namespace {

// One notch of a wheel, as Qt counts it.
constexpr int kNotch = 120;

}  // namespace

DesignCanvas::DesignCanvas(QWidget* parent)
    : QWidget(parent),
      canvas_(new QWidget(this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 0, 0);
    layout->addWidget(vertical_, 0, 1);
    layout->addWidget(horizontal_, 1, 0);
    canvas_->setObjectName(QStringLiteral("cvPrincipal"));
    vertical_->setObjectName(QStringLiteral("sbVertical"));
    horizontal_->setObjectName(QStringLiteral("sbHorizontal"));
    canvas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    canvas_->setMinimumSize(35, 35);
    // Qt no longer clears the background for this widget, so Paint has to fill the whole area
    // itself.
    canvas_->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_->installEventFilter(this);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        // The bars start disabled, with a placeholder range; RecalcularScrollBars receives them
        // with the first picture that is not null.
        bar->setEnabled(false);
        connect(bar, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
    }
}

void DesignCanvas::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (!picture_.isNull()) {
        RecalcularScrollBars(*canvas_, picture_, *horizontal_, *vertical_);
    }
    canvas_->update();
}

void DesignCanvas::SetMask(const QImage& band, int top) {
    mask_ = band;
    maskTop_ = std::max(0, top);
    canvas_->update();
}

int DesignCanvas::DibujoMoverHorizontal() const {
    return -std::max(0, horizontal_->value());
}

int DesignCanvas::DibujoMoverVertical() const {
    return -std::max(0, vertical_->value());
}

// Divides out the device pixel ratio: a picture 1600 pixels wide at ratio 2 counts as 800. Without
// a picture the size is invalid, not 0 by 0.
QSize DesignCanvas::PictureSize() const {
    return picture_.isNull() ? QSize() : picture_.deviceIndependentSize().toSize();
}

// Paint and wheel events end here, while a resize is announced and then goes on to the canvas's
// normal handling.
bool DesignCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        switch (event->type()) {
            case QEvent::Paint:
                Paint();
                return true;
            case QEvent::Resize:
                emit CanvasResized();
                break;
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                Wheel(wheel->angleDelta().y(), wheel->angleDelta().x());
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignCanvas::Wheel(int verticalDelta, int horizontalDelta) {
    // A wheel turned away from the user shows what lies above; each notch moves one line step,
    // and a turn of no notch (a zero delta) moves nothing.
    auto scroll = [](QScrollBar* bar, int delta, int& pending) {
        // The remainder is kept for the next event: three deltas of 50 add up to 150, which
        // scrolls one step and leaves 30. Division truncates toward zero, so turns the other way
        // behave alike.
        pending += delta;
        const int notches = pending / kNotch;
        pending -= notches * kNotch;
        if (notches != 0) {
            bar->setValue(bar->value() - notches * std::max(1, bar->singleStep()));
        }
    };
    scroll(vertical_, verticalDelta, pendingVertical_);
    scroll(horizontal_, horizontalDelta, pendingHorizontal_);
}

void DesignCanvas::Paint() {
    QPainter painter(canvas_);
    const QRect area = canvas_->rect();
    painter.fillRect(area, Qt::white);
    const QPoint offset(DibujoMoverHorizontal(), DibujoMoverVertical());
    if (!picture_.isNull()) {
        painter.drawImage(offset, picture_);
    }
    if (!mask_.isNull()) {
        // With the vertical bar at 30 and maskTop_ at 200, the band starts at y 170.
        painter.drawImage(offset + QPoint(0, maskTop_), mask_);
    }
    painter.setPen(QColor(195, 195, 195));
    // A one-pixel outline falls one pixel beyond the rectangle's width and height, so it is shrunk
    // to keep the right and bottom edges visible.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}
