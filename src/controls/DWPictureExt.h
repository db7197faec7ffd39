// DWPictureExt: picture and text helpers of the toolbar family: a side-by-side picture and mask
// made one picture with transparency, a colour wash, the faint copy of an icon that disabled
// buttons show, and captions drawn word-wrapped and centred in a column. Nothing here keeps state.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace DWPictureExt {

// The left half as the picture, the right half as its mask (black opaque, white transparent); a
// null picture for a null one. An odd last column is ignored.
QImage CompositePictureAndMaskImage(const QImage& sideBySide);

// Washes every pixel with the colour: amount 0 leaves it, 1 covers it; the transparency stays.
void Tint(QImage& target, const QColor& color, float amount);

// A copy about a quarter as opaque (an opaque pixel keeps 63 of 255); null for a null picture.
QImage Ghost(const QImage& source);

// The lines of a caption wrapped into a column: the text split at every single space, words
// joined while the line, a space and the next word are no wider than the column; no word is ever
// broken. An empty text gives no lines.
QStringList WrapWords(const QString& text, int columnWidth,
                      const std::function<int(const QString&)>& widthOf);

// Draws the wrapped lines, each centred in the column from x, width wide; y is the first baseline
// and each further line goes one line height lower. Font and colour are the painter's.
void DrawCenteredString(QPainter& g, const QString& text, int x, int y, int width);

}  // namespace DWPictureExt
