/*
 * Shows one picture in a fixed 500 by 500 dialog, through a canvas that has no paint code of its
 * own. The dialog filters the canvas's events: Paint draws the picture shifted by the scroll bar
 * values, and the wheel changes the vertical value. A change in either bar asks the canvas to
 * repaint, so scrolling and drawing meet only in those values.
 */
#include "design/widgets/winPreviewTemplate.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "common/platform/PlatformServices.h"
#include "design/widgets/PagePictureView.h"
#include "section/SectionHost.h"

winPreviewTemplate::winPreviewTemplate(SectionHost& /*target*/, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("winPreviewTemplate"));
    setWindowTitle(kTituloPreview());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(500, 500);
    pbCerrar_ = new QPushButton(kpbCerrar(), this);
    pbCerrar_->setObjectName(QStringLiteral("pbCerrar"));
    pbCerrar_->setGeometry(400, 460, 80, 22);
    pbCerrar_->setAutoDefault(false);
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("cvVistaPrevia"));
    canvas_->setGeometry(20, 14, 444, 418);
    canvas_->setFocusPolicy(Qt::NoFocus);
    // The filter is what fills the canvas: without it the plain QWidget would show neither picture
    // nor frame.
    canvas_->installEventFilter(this);
    sbVertical_ = new QScrollBar(Qt::Vertical, this);
    sbVertical_->setObjectName(QStringLiteral("sbVertical"));
    sbVertical_->setGeometry(464, 14, 16, 418);
    sbHorizontal_ = new QScrollBar(Qt::Horizontal, this);
    sbHorizontal_->setObjectName(QStringLiteral("sbHorizontal"));
    sbHorizontal_->setGeometry(20, 432, 444, 16);
    for (QScrollBar* bar : {sbVertical_, sbHorizontal_}) {
        bar->setRange(0, 100);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        // The picture moves when the thumb is let go.
        bar->setTracking(false);
        connect(bar, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
    }
    connect(pbCerrar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winPreviewTemplate::SetImagen(const QImage& picture) {
    if (picture.isNull()) {
        return;
    }
    picture_ = picture;
    // Runs after picture_ is replaced, because the bars are worked out from the new picture and
    // the canvas together.
    RecalcularScrollBars(*canvas_, picture_, *sbHorizontal_, *sbVertical_);
    canvas_->update();
}

bool winPreviewTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        if (event->type() == QEvent::Paint) {
            Paint();
            // True ends the event here, so the canvas's own handler does not run after the
            // drawing.
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            const int step = sbVertical_->singleStep();
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Turning the wheel towards the user moves the picture up.
            sbVertical_->setValue(sbVertical_->value() + (delta < 0 ? step : -step));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Must run inside the canvas's paint event, as eventFilter does it, because Qt lets a widget be
// painted only then.
void winPreviewTemplate::Paint() {
    QPainter painter(canvas_);
    painter.fillRect(canvas_->rect(), Qt::white);
    if (!picture_.isNull()) {
        // With the horizontal bar at 30 and the vertical at 50 the picture is drawn at (-30, -50),
        // so its pixel (30, 50) lands in the canvas's top left corner.
        painter.drawImage(QPoint(-qMax(0, sbHorizontal_->value()), -qMax(0, sbVertical_->value())), picture_);
    }
    painter.setPen(QColor(195, 195, 195));
    // drawRect with a one pixel pen reaches one pixel past the given size, so the rectangle is
    // made 1 smaller to keep the right and bottom edges visible. Drawn last, the frame lies over
    // the picture.
    painter.drawRect(canvas_->rect().adjusted(0, 0, -1, -1));
}

QString winPreviewTemplate::kTituloPreview() {
    return LocalText("winPreviewTemplate.kTituloPreview", "Preview");
}
QString winPreviewTemplate::kpbCerrar() {
    return LocalText("winPreviewTemplate.kpbCerrar", "Close");
}
