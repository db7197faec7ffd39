/*
 * Builds a fixed-size window with two small labels laid over a painted picture. The labels are
 * placed by absolute coordinates that match the window's size, so size, picture and label places
 * have to change together.
 */
#include "app/widgets/winAbout.h"

#include <QLabel>
#include <QPainter>

#include "app/VersionLabels.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"

namespace {

// The background stays transparent so that the picture shows through, and the text is black
// whatever the desktop's colours, because paintEvent always lays white underneath.
QLabel* AboutLabel(const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

}  // namespace

winAbout::winAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kAcercaDe());
    setFixedSize(284, 264);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window; whoever made it still owns it and deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Centred by its numbers: 74 pixels on the left, 136 wide, and 284 - 74 - 136 = 74 left over
    // on the right.
    stVersion_ = AboutLabel(VersionLabels::About(kVersionZuzidarIvedud(), Platform::Application()),
                            QRect(74, 109, 136, 16), this);
    label2_ = AboutLabel(QStringLiteral("Orvenda Survey\u00AE is a registered\n"
                                        "trademark of Caldrane.\n"
                                        "\u00A9 2024\u20132026. All rights reserved."),
                         QRect(16, 126, 252, 48), this);
}

void winAbout::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The white comes first, so that the labels stay readable when the picture is null.
    painter.fillRect(rect(), Qt::white);
    const QImage picture = Pictures::OVAbout_Box_contents();
    if (!picture.isNull()) {
        painter.drawImage(QPoint(0, 0), picture);
    }
}

QString winAbout::kAcercaDe() {
    return LocalText("winAbout.kAcercaDe", "About Orvenda Survey");
}

QString winAbout::kVersionZuzidarIvedud() {
    return LocalText("winAbout.kVersionZuzidarIvedud", "Version: ");
}
