// PageTextMetrics: how the page renderer measures text and breaks it into lines. Every position on
// a drawn survey page follows from these numbers only, so a test can put fixed ones in place of a
// real font and know each position exactly, whatever fonts the machine has. Drawing uses the same
// line breaks that measuring found, so what is measured is what is drawn.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>

// A font as the page renderer sets it: a family, a size in pixels (the page is laid out one point
// to the pixel, as on a 72 dpi screen) and the three styles of a styled text.
struct PageFont {
    // The family of a picture on which no font was set (validation captions).
    static QString DefaultFamily() { return QStringLiteral("DejaVu Sans"); }
    // The size of a picture on which no size was set (labels of a list box); sizes of 0 or less
    // are drawn at it.
    static constexpr int kDefaultSize = 12;
    // Larger sizes are drawn at this one (a line of a thousand pixels already fills any page).
    static constexpr int kLargestSize = 1000;

    QString family = DefaultFamily();
    int size = kDefaultSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The size a text is drawn at.
    int DrawnSize() const { return size > 0 ? std::min(size, kLargestSize) : kDefaultSize; }
    bool operator==(const PageFont&) const = default;
};

class PageTextMetrics {
  public:
    virtual ~PageTextMetrics() = default;
    // The height of one text line (ascent, descent and leading), in whole pixels.
    virtual int LineHeight(const PageFont& font) const = 0;
    // The width of the text set on one line.
    virtual double Width(const PageFont& font, const QString& text) const = 0;

    // The text broken into the lines a drawing puts one line height apart: a new line after each
    // CR and after each LF (so CR LF gives an empty line between), and, with a wrap width above 0,
    // before a word that would make the line wider than the wrap width. A word wider than the wrap
    // width on its own is broken between characters. Blanks at a wrap are dropped. The empty text
    // is one empty line.
    QStringList Lines(const PageFont& font, const QString& text, int wrapWidth) const;
    // The height of those lines: their number times the line height.
    int TextHeight(const PageFont& font, const QString& text, int wrapWidth) const;

    // The metrics of the machine's fonts, shared.
    static std::shared_ptr<const PageTextMetrics> Fonts();

  private:
    // One line of the text without line ends, broken at the wrap width.
    void Wrap(const PageFont& font, const QString& paragraph, int wrapWidth, QStringList& lines) const;
};
