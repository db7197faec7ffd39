/*
 * Builds a normal, a pressed and a disabled icon from one source picture and draws one of them
 * with the caption, laid out by display mode. MakeIcon always renews the three together, from the
 * constructor or from ChangeIconSize. Width and Paint take font, margins and colours from the bar
 * in Parent; without a bar the text measures 0 and nothing is painted. Width depends on the
 * caption and the current icon, so it has to be asked again after either changes.
 */
#include "controls/widgets/DWToolBarButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "common/pictures/BundlePictures.h"
#include "controls/DWPictureExt.h"
#include "controls/SupportMenuRows.h"
#include "controls/ToolbarModes.h"
#include "controls/widgets/DWToolbar.h"

namespace {

// The picture with the mask's transparency (black opaque, white transparent).
QImage Masked(const QImage& picture, const QImage& mask) {
    // The conversion gives a separate image to write into, so the caller's picture is untouched.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage grey = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The alpha is the inverted grey: black 0 gives 255, mid grey 128 gives 127, white
            // gives 0. Pixels beyond a smaller mask stay opaque.
            const int alpha = x < grey.width() && y < grey.height() ? 255 - qGray(grey.pixel(x, y)) : 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return result;
}

const QColor kCaptionShadow(0x99, 0x99, 0x99);

}  // namespace

void DWToolBarButton::MenuAction(const SupportMenuRow& row) {
    emit MenuSelection(row.text, row.value);
}

DWToolBarButton::DWToolBarButton(const QString& caption, const QImage& picture, const QImage& mask)
    : Text(caption) {
    if (!picture.isNull()) {
        MakeIcon(picture, mask);
    } else {
        // A mask passed without a picture is not used; the placeholder takes its place.
        MakeIcon(QImage(), Pictures::TBPlaceholder());
    }
    picon = QImage();
    pWidth = 4;
}

void DWToolBarButton::MakeIcon(const QImage& picture, const QImage& mask) {
    if (!picture.isNull()) {
        normalIcon_ = mask.isNull() ? picture.convertToFormat(QImage::Format_ARGB32) : Masked(picture, mask);
    } else if (!mask.isNull()) {
        // With only a mask, a black area of its size is cut out by it, which gives a silhouette.
        QImage black(mask.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        normalIcon_ = Masked(black, mask);
    } else {
        normalIcon_ = QImage();
    }
    pressedIcon_ = normalIcon_;
    // A wash of black at grey &h88: the normal icon about half darker, with the same mask.
    DWPictureExt::Tint(pressedIcon_, Qt::black, 0.466f);
    disabledIcon_ = DWPictureExt::Ghost(normalIcon_);
}

void DWToolBarButton::ChangeIconSize(bool big) {
    const QImage& source = big ? Icon32x32 : Icon16x16;
    // A size that was never set keeps the current icons, so set the source before calling this.
    // The sources carry their own transparency, hence no mask.
    if (!source.isNull()) {
        MakeIcon(source, QImage());
    }
}

QImage DWToolBarButton::PreviewIcon(bool small) const {
    // The small preview is a null image until SetIcon16x16 is called; the large one is whatever
    // icon the button shows now, of either size.
    return small ? Icon16x16 : normalIcon_;
}

int DWToolBarButton::SW(const QString& text) const {
    return Parent != nullptr ? QFontMetrics(Parent->CaptionFont()).horizontalAdvance(text) : 0;
}

int DWToolBarButton::Width(int mode) {
    const DWToolbarOptions options = Parent != nullptr ? Parent->Options : DWToolbarOptions();
    pWidth = options.ItemsLeftMargin +
             ToolbarModes::ButtonContentWidth(mode, SW(Text), normalIcon_.width(), normalIcon_.height(),
                                              Multiline) +
             options.ItemsRightMargin;
    return pWidth;
}

void DWToolBarButton::Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) {
    if (mode == -1 || Parent == nullptr) {
        return;
    }
    const int left = x + Parent->Options.ItemsLeftMargin;
    QFont font = Parent->CaptionFont();
    g.setFont(font);
    // A disabled button never looks pressed, whatever the bar passes in.
    const bool pressedLook = pressed && Enabled();
    // Vertical centring uses the height of the surface being painted, not the button's own.
    const int gh = g.device()->height();
    const QFontMetrics metrics(font);
    const int sh = metrics.height();
    const QColor textColour =
        Enabled() ? Parent->TextColor : Parent->palette().color(QPalette::Disabled, QPalette::WindowText);
    // Painted first so that caption and icon lie on top.
    BackgroundPaint(g, left, y, Width(mode), Height(), pressedLook, mode, reordering);

    const auto caption = [&](int tx, int ty, const std::function<void(int, int)>& draw) {
        // The shadow goes one pixel right and down and is drawn first, so the real text covers it.
        if (pressedLook) {
            g.setPen(kCaptionShadow);
            draw(tx + 1, ty + 1);
        }
        g.setPen(textColour);
        draw(tx, ty);
    };
    if (mode == 4) {
        // drawText takes the baseline, so a third of the font height is added to the middle: y 0,
        // surface 32 and font height 15 give 2 + 14 + 5 = 21. This mode returns before wrapping
        // and icon.
        const int ty = y + 2 + (gh - 4) / 2 + sh / 3;
        caption(left + 4, ty, [&](int tx, int ty2) { g.drawText(tx, ty2, Text); });
        return;
    }
    const QImage& picture = !Enabled() ? disabledIcon_ : (pressedLook ? pressedIcon_ : normalIcon_);
    const int iw =
        picture.isNull() ? 0 : ToolbarModes::DrawnIconWidth(mode, picture.width(), picture.height());
    const int ih =
        picture.isNull() ? 0 : ToolbarModes::DrawnIconHeight(mode, picture.width(), picture.height());
    int tw = SW(Text) + (font.bold() ? 4 : 0);
    const bool wrapped = Multiline && tw > ToolbarModes::kMultilineWidth;
    if (wrapped) {
        tw = ToolbarModes::kMultilineWidth;
        // Needs a caption font sized in pixels, as pixelSize() is -1 for one set in points. The
        // max keeps the size valid for tiny fonts. sh keeps the height of the unshrunk font.
        font.setPixelSize(std::max(1, font.pixelSize() - 2));
        g.setFont(font);
    }
    const int lineHeight = QFontMetrics(font).height();
    const auto drawCaption = [&](int tx, int ty) {
        caption(tx, ty, [&](int cx, int cy) {
            if (wrapped) {
                DWPictureExt::DrawCenteredString(g, Text, cx, cy, tw + 2);
            } else {
                g.drawText(cx, cy, Text);
            }
        });
    };
    // The narrower of caption and icon is centred on the wider. With text 60 and icon 32, the
    // caption starts at left + 8 and the icon at left + 22, both centred on left + 38.
    const int widest = std::max(tw, iw);
    if (mode == 0) {
        // Wrapped text starts about one line higher to make room for its further lines. Modes
        // other than 0 and 2 draw no caption here.
        drawCaption(left + 8 + widest / 2 - tw / 2, Height() - 8 + sh / 3 + (wrapped ? 2 - lineHeight : 0));
    } else if (mode == 2) {
        drawCaption(left + 4 + iw + 3, y + 2 + (gh - 4) / 2 + sh / 3 + (wrapped ? 4 - lineHeight : 0));
    }
    if (picture.isNull()) {
        return;
    }
    const QPoint at = mode == 0 ? QPoint(left + widest / 2 - iw / 2 + 8, y + 4)
                                : QPoint(left + 4, y + (gh - 1) / 2 - ih / 2);
    // The icon may be drawn at a size other than its own, so scaling is smoothed.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(at, QSize(iw, ih)), picture);
}
