/*
 * Shows a rendered picture in a child canvas beside two scroll bars, and paints it by filtering
 * the canvas's events, so the canvas needs no class of its own. SetPicture stores the picture and
 * sets the bars; moving a bar repaints the canvas, and PaintCanvas shifts the picture by the bars'
 * values. A resize only emits CanvasResized: picture and bars stay as they are until SetPicture is
 * called again.
 */
#include "design/widgets/PagePictureView.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "design/PagePicture.h"

void RecalcularScrollBars(const QWidget& canvas, const QImage& picture, QScrollBar& horizontal,
                          QScrollBar& vertical) {
    if (picture.isNull()) {
        return;
    }
    // A picture for a high-density screen covers its size divided by its pixel ratio.
    const ScrollBarSettings bars =
        PagePicture::BarrasDesplazamiento(picture.deviceIndependentSize().toSize(), canvas.size());
    // An image 1600 pixels wide with a ratio of 2 counts as 800 here. When a maximum drops below
    // the bar's value, Qt pulls the value down with it.
    vertical.setMaximum(bars.verticalMaximum);
    vertical.setPageStep(bars.verticalPageStep);
    vertical.setSingleStep(bars.verticalLineStep);
    vertical.setEnabled(bars.verticalEnabled);
    horizontal.setMaximum(bars.horizontalMaximum);
    horizontal.setPageStep(bars.horizontalPageStep);
    horizontal.setSingleStep(bars.horizontalLineStep);
    horizontal.setEnabled(bars.horizontalEnabled);
}

PagePictureView::PagePictureView(QWidget* parent)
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
    canvas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    canvas_->setMinimumSize(100, 100);
    canvas_->installEventFilter(this);
    horizontal_->setEnabled(false);
    vertical_->setEnabled(false);
    connect(horizontal_, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
    connect(vertical_, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
}

void PagePictureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (!picture_.isNull()) {
        RecalcularScrollBars(*canvas_, picture_, *horizontal_, *vertical_);
    } else {
        horizontal_->setEnabled(false);
        vertical_->setEnabled(false);
    }
    canvas_->update();
}

void PagePictureView::SetEmptyText(const QString& text) {
    emptyText_ = text;
    canvas_->update();
}

bool PagePictureView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        switch (event->type()) {
            case QEvent::Paint:
                // A widget can be painted only while its paint event is being delivered, so
                // PaintCanvas must be called from here; other code asks for canvas_->update().
                // Returning true skips the canvas's own painting.
                PaintCanvas();
                return true;
            case QEvent::Resize:
                emit CanvasResized();
                break;
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                QScrollBar* bar = wheel->angleDelta().x() != 0 ? horizontal_ : vertical_;
                const int delta =
                    wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
                // A wheel notch is 120: with a single step of 10, one notch up lowers the value by
                // 1 * 10 * 3 = 30. setValue keeps the result within the bar's range.
                bar->setValue(bar->value() - delta / 120 * std::max(1, bar->singleStep()) * 3);
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PagePictureView::PaintCanvas() {
    QPainter painter(canvas_);
    painter.fillRect(canvas_->rect(), Qt::white);
    if (picture_.isNull()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(canvas_->rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                         emptyText_);
        return;
    }
    // With the vertical bar at 30 the picture starts 30 above the canvas, so its top is cut off.
    painter.drawImage(QPoint(-horizontal_->value(), -vertical_->value()), picture_);
}
