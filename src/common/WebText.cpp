#include "common/WebText.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "common/MacEncodingTables.h"
#include "common/RecordSet.h"

namespace gRutinasGlobales {

namespace {

// In this order, each on the result of the one before; the last six undo the escaping of the
// style tags that styled texts are written with.
constexpr const char* kEscapes[][2] = {
    {"&", "&amp;"},
    {"\"", "&quot;"},
    {"<", "&lt;"},
    {">", "&gt;"},
    {"&lt;strong&gt;", "<strong>"},
    {"&lt;/strong&gt;", "</strong>"},
    {"&lt;em&gt;", "<em>"},
    {"&lt;/em&gt;", "</em>"},
    {"&lt;u&gt;", "<u>"},
    {"&lt;/u&gt;", "</u>"},
};

// The HTML 4.01 entity names of U+00A0 to U+00FF.
constexpr const char* kLatin1Entities[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

QString DecimalReference(char32_t code) {
    return QStringLiteral("&#%1;").arg(static_cast<uint>(code));
}

QString EscapeForHtml(const QString& text) {
    QString out = text;
    for (const auto& escape : kEscapes) {
        out.replace(QLatin1String(escape[0]), QLatin1String(escape[1]), Qt::CaseInsensitive);
    }
    return out;
}

// Runs straight through without turning the event loop: the generators call it while they read
// the document, where a re-entrant click could change it underneath them.
QString NumericReferences(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t code : QStringView(text).toUcs4()) {
        if (code < 128) {
            out.append(QChar(static_cast<char16_t>(code)));
        } else {
            out.append(DecimalReference(code));
        }
    }
    return out;
}

// Works on characters, never on the bytes of an encoding: a byte search for the UTF-8 form of "é"
// would also hit a Chinese, Korean or Cyrillic character whose bytes in its own encoding happen to
// be the same.
QString NamedLatin1Entities(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0xA0 && code <= 0xFF) {
            out.append(QLatin1Char('&'));
            out.append(QLatin1String(kLatin1Entities[code - 0xA0]));
            out.append(QLatin1Char(';'));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Every character that does not survive a pass through the encoding becomes a decimal reference.
QString ReferenceWhatCannotBeHeld(const QString& text, const TextEncoding& encoding) {
    QString out;
    out.reserve(text.size());
    QHash<char32_t, bool> held;
    for (const char32_t code : QStringView(text).toUcs4()) {
        const QString one = QString::fromUcs4(&code, 1);
        auto known = held.constFind(code);
        if (known == held.constEnd()) {
            known = held.insert(code, encoding.Decode(encoding.Encode(one)) == one);
        }
        out.append(known.value() ? one : DecimalReference(code));
    }
    return out;
}

int WebComponent(const QString& field) {
    const double value = std::clamp(LeadingNumber(field), 0.0, 255.0);
    return static_cast<int>(value);
}

}  // namespace

QString TextoHaciaWeb(const QString& text, int numericMode, int encodingIndex) {
    const QString escaped = EscapeForHtml(text);
    if (numericMode == 1) {
        return NumericReferences(escaped);
    }
    return ConvertirBinarioIso(escaped, BuscarEncoding(encodingIndex));
}

QString ConvertirBinarioIso(const QString& text, const TextEncoding& encoding) {
    const QString wanted = encoding.IsUtf8() ? NamedLatin1Entities(text) : text;
    const QString back = encoding.Decode(encoding.Encode(wanted));
    if (back == wanted) {
        return back;
    }
    return encoding.Decode(encoding.Encode(ReferenceWhatCannotBeHeld(wanted, encoding)));
}

TextEncoding BuscarEncoding(int index) {
    // The order of the encoding catalogue of a survey document: the index is stored in documents.
    // nullptr: one of the committed tables below.
    static constexpr const char* kNames[] = {
        "UTF-8",         // 0
        "UTF-8",         // 1
        "ISO-8859-1",    // 2
        "macintosh",     // 3 Mac OS Roman
        "windows-1252",  // 4
        "Shift_JIS",     // 5
        "ISO-2022-JP",   // 6
        "EUC-JP",        // 7
        "Big5",          // 8
        "EUC-TW",        // 9
        // GB 2312 in its EUC form, the one web pages use; the bare 94x94 set has no ASCII.
        "GB2312",          // 10
        "ISO-2022-CN",     // 11
        "ISO-2022-KR",     // 12
        "EUC-KR",          // 13
        "ISO-8859-6",      // 14
        nullptr,           // 15 Mac OS Arabic
        "windows-1256",    // 16
        "ISO-8859-8",      // 17
        nullptr,           // 18 Mac OS Hebrew
        "windows-1255",    // 19
        "ISO-8859-7",      // 20
        "x-mac-greek",     // 21
        "windows-1253",    // 22
        "ISO-8859-5",      // 23
        "x-mac-cyrillic",  // 24
        "windows-1251",    // 25
        "KOI8-R",          // 26
        // Mac OS Vietnamese has no published mapping table and no converter on this platform, and
        // neither browsers nor PHP read it: Vietnamese texts go out in UTF-8, which holds them all.
        "UTF-8",                  // 27
        "windows-1258",           // 28
        nullptr,                  // 29 Mac OS Thai
        "ISO-8859-9",             // 30
        "x-mac-turkish",          // 31
        "windows-1254",           // 32
        "ISO-8859-2",             // 33
        "x-mac-centraleurroman",  // 34
        "windows-1250",           // 35
    };
    static_assert(std::size(kNames) == 36);
    switch (index) {
        case 15:
            return TextEncoding::FromTable(MacEncodingTables::kArabic);
        case 18:
            return TextEncoding::FromTable(MacEncodingTables::kHebrew);
        case 29:
            return TextEncoding::FromTable(MacEncodingTables::kThai);
        default:
            break;
    }
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) {
        return TextEncoding::Utf8();
    }
    return TextEncoding::Named(kNames[index]);
}

QString SQLiteColorToWeb(const QString& storedColour) {
    const QStringList fields = storedColour.split(QLatin1Char(','));
    QString out = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        const int value = i < fields.size() ? WebComponent(fields.at(i)) : 0;
        out.append(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }
    return out;
}

QString EscapePhpSingleQuoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return out;
}

}  // namespace gRutinasGlobales
