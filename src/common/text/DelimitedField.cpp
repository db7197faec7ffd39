/*
 * Turns texts into the fields and rows of a delimited file. Field, Row and RowOfCells all go
 * through Append, which writes the opening qualifier, the guard, the rewritten text and the
 * closing qualifier straight into the caller's row. Append handles one-character delimiters in a
 * single pass and leaves longer ones to AppendRewritten. The two ways must keep the same rules, so
 * a change to one belongs in the other too.
 */
#include "common/text/DelimitedField.h"

#include <algorithm>

namespace DelimitedField {

namespace {

const QChar kCR(13);
const QChar kLF(10);

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool NeedsGuard(QStringView text, Origin origin) {
    if (!StartsFormula(text)) {
        return false;
    }
    // "-5" is guarded when Typed but not when Program or TypedNumber; "=5" is guarded for all
    // three, as it is no number.
    return origin == Origin::Typed || !IsNumber(text);
}

// Without a qualifier nothing would hold a break inside its field, so keepBreaks then has no
// effect.
bool BreaksInside(const Format& format) {
    return format.keepBreaks && !format.qualifier.isEmpty();
}

// The general form, for a qualifier or separator of more than one character.
void AppendRewritten(QString& row, QStringView text, const Format& format) {
    QString rewritten = text.toString();
    if (!BreaksInside(format)) {
        rewritten = BreaksAsVT(rewritten);
    }
    if (!format.qualifier.isEmpty()) {
        rewritten.replace(format.qualifier, format.qualifier + format.qualifier);
    } else if (!format.separator.isEmpty()) {
        rewritten.replace(format.separator, QStringLiteral(" "));
    }
    row += rewritten;
}

}  // namespace

Format Csv() {
    return {QStringLiteral(","), QStringLiteral("\""), true};
}

Format CsvOneLine() {
    return {QStringLiteral(","), QStringLiteral("\""), false};
}

Format Tab() {
    return {QStringLiteral("\t"), QString(), false};
}

bool StartsFormula(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
            return true;
        default:
            return false;
    }
}

// Digits are required on both sides of the decimal mark: "-2.5" passes, ".5" and "5." fail.
// "1,234.5" fails too, because the scan stops at the second mark before the end.
bool IsPlainNumber(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    const qsizetype firstDigit = i;
    while (i < text.size() && IsDigit(text.at(i))) {
        ++i;
    }
    if (i == firstDigit) {
        return false;
    }
    if (i < text.size() && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(','))) {
        ++i;
        const qsizetype firstDecimal = i;
        while (i < text.size() && IsDigit(text.at(i))) {
            ++i;
        }
        if (i == firstDecimal) {
            return false;
        }
    }
    return i == text.size();
}

bool IsNumber(QStringView text) {
    if (text.endsWith(QLatin1Char('%'))) {
        text.chop(1);
    }
    // An absent letter gives -1, so max picks the one present. With both present the later one is
    // taken, and the other then makes the mantissa fail.
    const qsizetype exponent = std::max(text.indexOf(QLatin1Char('e')), text.indexOf(QLatin1Char('E')));
    if (exponent < 0) {
        return IsPlainNumber(text);
    }
    QStringView power = text.sliced(exponent + 1);
    if (!power.isEmpty() && (power.front() == QLatin1Char('-') || power.front() == QLatin1Char('+'))) {
        power = power.sliced(1);
    }
    // "-1e-05" splits into "-1" and, once its sign is dropped, "05". The empty test is needed for
    // "1e", since all_of is true for an empty range.
    return IsPlainNumber(text.first(exponent)) && !power.isEmpty() &&
           std::all_of(power.begin(), power.end(), IsDigit);
}

QString Guarded(const QString& text, Origin origin) {
    return NeedsGuard(text, origin) ? QLatin1Char('\'') + text : text;
}

QString BreaksAsVT(const QString& text) {
    if (!text.contains(kCR) && !text.contains(kLF)) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kCR) {
            out += kBreak;
            // The LF of a CR LF pair is skipped, so the pair gives one VT and not two.
            if (i + 1 < text.size() && text.at(i + 1) == kLF) {
                ++i;
            }
        } else if (c == kLF) {
            out += kBreak;
        } else {
            out += c;
        }
    }
    return out;
}

void Append(QString& row, QStringView text, const Format& format, Origin origin) {
    row += format.qualifier;
    // The guard is decided on the text as given, before any rewriting: in the TAB format a text of
    // TAB and "x" becomes an apostrophe, a blank and "x".
    if (NeedsGuard(text, origin)) {
        row += QLatin1Char('\'');
    }
    const bool quoted = !format.qualifier.isEmpty();
    if ((quoted && format.qualifier.size() != 1) || (!quoted && format.separator.size() > 1)) {
        AppendRewritten(row, text, format);
        row += format.qualifier;
        return;
    }
    // One pass: the runs between the characters to rewrite are copied as they stand.
    const QChar special = quoted                       ? format.qualifier.front()
                          : format.separator.isEmpty() ? QChar()
                                                       : format.separator.front();
    // True when breaks have to be replaced, the reverse of BreaksInside.
    const bool breaks = !BreaksInside(format);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool isBreak = breaks && (c == kCR || c == kLF);
        // A null special means there is nothing to double or blank out; without that test a null
        // character in the text would match it.
        if (!isBreak && (c != special || special.isNull())) {
            continue;
        }
        // With the double quote as qualifier, a"b stops at index 1: "a" is copied, two quotes
        // follow, and run becomes 2, so the copy after the loop adds "b".
        row += text.sliced(run, i - run);
        if (isBreak) {
            row += kBreak;
            if (c == kCR && i + 1 < text.size() && text.at(i + 1) == kLF) {
                ++i;
            }
        } else if (quoted) {
            row += special;
            row += special;
        } else {
            row += QLatin1Char(' ');
        }
        // After a CR LF pair i already stands on the LF, so the next run starts beyond both.
        run = i + 1;
    }
    row += text.sliced(run);
    row += format.qualifier;
}

QString Field(const QString& text, const Format& format, Origin origin) {
    QString field;
    Append(field, text, format, origin);
    return field;
}

// An empty list still gives a row end, and an empty text in a quoted format gives two qualifiers,
// so the number of fields is kept.
QString Row(const QStringList& fields, const Format& format, Origin origin) {
    QString row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            row += format.separator;
        }
        Append(row, fields.at(i), format, origin);
    }
    row += kRowEnd;
    return row;
}

QString RowOfCells(const QList<Cell>& cells, const Format& format) {
    QString row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row += format.separator;
        }
        // Each cell brings its own origin, so in one Csv row "-5" from the program stays as it is
        // while a typed "-5" gets the apostrophe.
        Append(row, cells.at(i).text, format, cells.at(i).origin);
    }
    row += kRowEnd;
    return row;
}

}  // namespace DelimitedField
