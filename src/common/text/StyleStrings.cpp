/*
 * Converts between the compact style string stored beside a plain text, the character formats of a
 * QTextDocument, and inline HTML. Reading goes one way for both consumers: the string is parsed
 * into entries, each entry is clipped to the length of the text, and what remains is applied to a
 * document or collected as flags per character. Writing walks the document's fragments, joins
 * neighbours of equal format into runs and emits entries with a running position. Entries count
 * code points while Qt counts UTF-16 units, so each index into a text or document must pass
 * through the offset list first.
 */
#include "common/text/StyleStrings.h"

#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <climits>

#include "common/sql/RecordSet.h"

namespace ModFuncionesGenerales {

namespace {

// Single bits, so that one byte can hold any combination: bold and underlined is 1 + 4 = 5.
enum StyleFlag : unsigned char { kBold = 1, kItalic = 2, kUnderline = 4 };

struct StyleEntry {
    StyleFlag flag;
    int start;
    int length;
};

// The UTF-16 index at which each character (code point) begins, plus the text's end.
QList<qsizetype> CharacterOffsets(QStringView text) {
    QList<qsizetype> offsets;
    offsets.reserve(text.size() + 1);
    qsizetype i = 0;
    while (i < text.size()) {
        offsets.append(i);
        // A surrogate without its partner counts as one character, so broken text still advances
        // and is measured the same way everywhere here.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        i += pair ? 2 : 1;
    }
    // The closing offset lets callers look up an exclusive end equal to the character count. For
    // "a", an emoji and "b" the list is 0, 1, 3, 4: three characters and the end.
    offsets.append(text.size());
    return offsets;
}

int CharacterCount(QStringView text) {
    return static_cast<int>(CharacterOffsets(text).size() - 1);
}

// A value's leading decimal number as a 32-bit integer, or -1 when it is negative.
int EntryNumber(const QString& value) {
    const double number = LeadingNumber(value);
    if (number < 0) {
        return -1;
    }
    // Large values are pinned before the cast, because converting a double outside the range of
    // int is undefined behaviour.
    return number >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(number);
}

bool KindFlag(const QString& kind, StyleFlag* flag) {
    static const struct {
        const char* letter;
        StyleFlag flag;
    } kKinds[] = {{"B", kBold}, {"I", kItalic}, {"U", kUnderline}};
    for (const auto& k : kKinds) {
        if (kind.compare(QLatin1String(k.letter), Qt::CaseInsensitive) == 0) {
            *flag = k.flag;
            return true;
        }
    }
    return false;
}

// The well-formed entries of a style string, in order. Empty entries, entries without "=" or ";",
// unknown kinds and negative values are left out.
QList<StyleEntry> ParseStyleString(const QString& style) {
    QList<StyleEntry> entries;
    if (style.isEmpty()) {
        return entries;
    }
    // A trailing ":" yields an empty last piece, which the test for "=" drops.
    for (const QString& entry : style.split(QLatin1Char(':'))) {
        if (!entry.contains(QLatin1Char('='))) {
            continue;
        }
        StyleFlag flag;
        if (!KindFlag(entry.section(QLatin1Char('='), 0, 0), &flag)) {
            continue;
        }
        // Only the part between the first and second "=" is read, so "B=3;4=9" counts as start 3,
        // length 4.
        const QString values = entry.section(QLatin1Char('='), 1, 1);
        if (!values.contains(QLatin1Char(';'))) {
            continue;
        }
        const int start = EntryNumber(values.section(QLatin1Char(';'), 0, 0));
        const int length = EntryNumber(values.section(QLatin1Char(';'), 1, 1));
        if (start < 0 || length < 0) {
            continue;
        }
        entries.append({flag, start, length});
    }
    return entries;
}

// The characters [first, end) of an entry within a text of `count` characters; false when the
// entry styles none of them.
bool ClippedRange(const StyleEntry& entry, int count, int* first, int* end) {
    // Past this test the start lies inside the text and the length is positive, so the range holds
    // at least one character. The length is then compared with the room left rather than added to
    // the start, which could overflow int. With count 10, start 7 and length 5, the room is 3 and
    // the end becomes 10.
    if (entry.start >= count || entry.length == 0) {
        return false;
    }
    *first = entry.start;
    *end = entry.length > count - entry.start ? count : entry.start + entry.length;
    return true;
}

unsigned char FormatFlags(const QTextCharFormat& format) {
    unsigned char flags = 0;
    // Any weight above Medium counts as bold, DemiBold included; reapplying the string sets it to
    // QFont::Bold.
    if (format.fontWeight() > QFont::Medium) {
        flags |= kBold;
    }
    if (format.fontItalic()) {
        flags |= kItalic;
    }
    if (format.fontUnderline()) {
        flags |= kUnderline;
    }
    return flags;
}

struct FormatRun {
    QTextCharFormat format;
    int length;
};

void AddToRuns(QList<FormatRun>& runs, const QTextCharFormat& format, int length) {
    // The whole format is compared, not just the three styles. Two adjacent bold stretches in
    // different colours stay separate runs and give two B entries.
    if (!runs.isEmpty() && runs.last().format == format) {
        runs.last().length += length;
    } else {
        runs.append({format, length});
    }
}

// The document's runs in characters. A paragraph break is a character of the plain text; Qt keeps
// its format as the character format of the paragraph that follows it.
QList<FormatRun> DocumentRuns(const QTextDocument& document) {
    QList<FormatRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            AddToRuns(runs, fragment.charFormat(), CharacterCount(fragment.text()));
        }
        // Only a block with a successor adds a break, so the lengths add up to the character count
        // of the plain text. Paragraphs "ab" and "c" give 2 + 1 + 1 = 4.
        const QTextBlock next = block.next();
        if (next.isValid()) {
            AddToRuns(runs, next.charFormat(), 1);
        }
    }
    return runs;
}

void AppendEntry(QString& result, char kind, int position, int length) {
    result += QLatin1Char(kind);
    result += QLatin1Char('=') + QString::number(position) + QLatin1Char(';') + QString::number(length) +
              QLatin1Char(':');
}

}  // namespace

QString EstiloToTextoEstilo(const QTextDocument& document) {
    QString result;
    int position = 0;
    for (const FormatRun& run : DocumentRuns(document)) {
        const unsigned char flags = FormatFlags(run.format);
        if (flags & kBold) {
            AppendEntry(result, 'B', position, run.length);
        }
        if (flags & kItalic) {
            AppendEntry(result, 'I', position, run.length);
        }
        if (flags & kUnderline) {
            AppendEntry(result, 'U', position, run.length);
        }
        // Unstyled runs write nothing but still move the position. Two plain characters followed
        // by three bold italic ones give "B=2;3:I=2;3".
        position += run.length;
    }
    // Drops the ":" after the last entry; on an empty result chop does nothing.
    result.chop(1);
    return result;
}

void StyleEditField(QTextDocument* document, const QString& style) {
    if (document == nullptr) {
        return;
    }
    const QList<StyleEntry> entries = ParseStyleString(style);
    if (entries.isEmpty()) {
        return;
    }
    // One offset list serves all entries, since merging formats never changes the text. Its UTF-16
    // offsets are also valid cursor positions, as a paragraph break takes one unit in both.
    const QList<qsizetype> offsets = CharacterOffsets(document->toPlainText());
    const int count = static_cast<int>(offsets.size() - 1);
    QTextCursor cursor(document);
    // Groups all the merges into a single undo step.
    cursor.beginEditBlock();
    for (const StyleEntry& entry : entries) {
        int first = 0;
        int end = 0;
        if (!ClippedRange(entry, count, &first, &end)) {
            continue;
        }
        // Carries one property only, so the merge leaves the other styles, fonts and colours of
        // the range as they are.
        QTextCharFormat format;
        switch (entry.flag) {
            case kBold:
                format.setFontWeight(QFont::Bold);
                break;
            case kItalic:
                format.setFontItalic(true);
                break;
            case kUnderline:
                format.setFontUnderline(true);
                break;
        }
        // The first call moves position and anchor together; the second moves only the position
        // and so selects the range.
        cursor.setPosition(static_cast<int>(offsets.at(first)));
        cursor.setPosition(static_cast<int>(offsets.at(end)), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

QString TextoEstiloToHTML(const QString& text, const QString& style) {
    const QList<qsizetype> offsets = CharacterOffsets(text);
    const int count = static_cast<int>(offsets.size() - 1);
    QList<unsigned char> flags(count, 0);
    for (const StyleEntry& entry : ParseStyleString(style)) {
        int first = 0;
        int end = 0;
        if (ClippedRange(entry, count, &first, &end)) {
            for (int i = first; i < end; ++i) {
                // Overlapping entries combine, and a repeated one changes nothing. For "abcd" with
                // "B=0;3:I=1;2" the flags are 1, 3, 3, 0, which makes three runs: "a", "bc" and
                // "d".
                flags[i] |= entry.flag;
            }
        }
    }
    QString result;
    int runStart = 0;
    while (runStart < count) {
        int runEnd = runStart + 1;
        while (runEnd < count && flags.at(runEnd) == flags.at(runStart)) {
            ++runEnd;
        }
        QString opening;
        QString closing;
        const unsigned char runFlags = flags.at(runStart);
        if (runFlags & kBold) {
            opening += QStringLiteral("<strong>");
            // Prepending closes the tags in the reverse of their opening order, which keeps them
            // properly nested.
            closing.prepend(QStringLiteral("</strong>"));
        }
        if (runFlags & kItalic) {
            opening += QStringLiteral("<em>");
            closing.prepend(QStringLiteral("</em>"));
        }
        if (runFlags & kUnderline) {
            opening += QStringLiteral("<u>");
            closing.prepend(QStringLiteral("</u>"));
        }
        result += opening;
        result += QStringView(text).mid(offsets.at(runStart), offsets.at(runEnd) - offsets.at(runStart));
        result += closing;
        runStart = runEnd;
    }
    return result;
}

}  // namespace ModFuncionesGenerales
