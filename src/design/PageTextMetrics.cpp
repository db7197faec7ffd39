#include "design/PageTextMetrics.h"

#include "design/PageFontMetrics.h"

namespace {

bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The number of UTF-16 units of the longest start of the word that fits the width, at least one
// character (a surrogate pair stays whole).
qsizetype FittingStart(const PageTextMetrics& metrics, const PageFont& font, QStringView word, int width) {
    qsizetype fitting = 0;
    qsizetype next = 0;
    while (next < word.size()) {
        const qsizetype step = word.at(next).isHighSurrogate() && next + 1 < word.size() ? 2 : 1;
        if (fitting > 0 && metrics.Width(font, word.left(next + step).toString()) > width) {
            break;
        }
        next += step;
        fitting = next;
    }
    return fitting;
}

}  // namespace

QStringList PageTextMetrics::Lines(const PageFont& font, const QString& text, int wrapWidth) const {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsLineEnd(text.at(i))) {
            Wrap(font, text.mid(start, i - start), wrapWidth, lines);
            start = i + 1;
        }
    }
    return lines;
}

int PageTextMetrics::TextHeight(const PageFont& font, const QString& text, int wrapWidth) const {
    return static_cast<int>(Lines(font, text, wrapWidth).size()) * LineHeight(font);
}

void PageTextMetrics::Wrap(const PageFont& font, const QString& paragraph, int wrapWidth,
                           QStringList& lines) const {
    if (wrapWidth <= 0 || Width(font, paragraph) <= wrapWidth) {
        lines << paragraph;
        return;
    }
    QString line;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        // The next piece: the blanks before a word, then the word.
        qsizetype wordStart = i;
        while (wordStart < paragraph.size() && paragraph.at(wordStart) == QLatin1Char(' ')) {
            ++wordStart;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < paragraph.size() && paragraph.at(wordEnd) != QLatin1Char(' ')) {
            ++wordEnd;
        }
        const QString blanks = paragraph.mid(i, wordStart - i);
        const QString word = paragraph.mid(wordStart, wordEnd - wordStart);
        const bool first = i == 0;
        i = wordEnd;
        if (first || word.isEmpty() || Width(font, line + blanks + word) <= wrapWidth) {
            // Blanks at the end stay on their line, where they show nothing.
            line += blanks + word;
            if (!first) {
                continue;
            }
        } else {
            lines << line;
            line = word;
        }
        // A word wider than the whole line is broken between characters.
        while (Width(font, line) > wrapWidth) {
            const qsizetype fitting = FittingStart(*this, font, line, wrapWidth);
            if (fitting >= line.size()) {
                break;
            }
            lines << line.left(fitting);
            line = line.mid(fitting);
        }
    }
    lines << line;
}

std::shared_ptr<const PageTextMetrics> PageTextMetrics::Fonts() {
    static const auto metrics = std::make_shared<const PageFontMetrics>();
    return metrics;
}
