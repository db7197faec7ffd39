#include "common/text/WebText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "common/sql/RecordSet.h"
#include "common/text/BrowserEncodingTables.h"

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

// The encoding of a page's label as browsers read it and write its forms: their own table of a
// single-byte encoding, or the platform's converter that reads the bytes as they do (to them a
// page in GB2312 is in GBK, which writes € as 0x80, and one in EUC-KR in Windows' Korean). The
// page still declares the label. Big5 stays Windows' form of it, which the web survey's PHP reads
// alike; browsers' own adds the Hong Kong characters.
TextEncoding AsBrowsersReadIt(const char* label) {
    if (const SingleByteTable* table = BrowserEncodingTables::ForLabel(QString::fromLatin1(label))) {
        return TextEncoding::FromTable(*table, label);
    }
    static const struct {
        const char* label;
        const char* converter;
    } kConverters[] = {{"GB2312", "GBK"}, {"EUC-KR", "windows-949"}};
    for (const auto& known : kConverters) {
        if (qstrcmp(known.label, label) == 0) {
            return TextEncoding::Named(label, known.converter);
        }
    }
    return TextEncoding::Named(label);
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
    // A survey's pages go out in its output encoding and its answers come back in it, so an
    // encoding that no current browser reads (EUC-TW, ISO-2022-CN and -KR, and most Mac OS
    // encodings; Mac OS Vietnamese has no converter either) is sent as UTF-8, which holds every
    // character of it: the page is declared UTF-8 and readable, and the answers read back alike.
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
        "UTF-8",         // 9 EUC-TW
        // GB 2312 in its EUC form, the one web pages use; the bare 94x94 set has no ASCII.
        "GB2312",          // 10
        "UTF-8",           // 11 ISO-2022-CN
        "UTF-8",           // 12 ISO-2022-KR
        "EUC-KR",          // 13
        "ISO-8859-6",      // 14
        "UTF-8",           // 15 Mac OS Arabic
        "windows-1256",    // 16
        "ISO-8859-8",      // 17
        "UTF-8",           // 18 Mac OS Hebrew
        "windows-1255",    // 19
        "ISO-8859-7",      // 20
        "UTF-8",           // 21 Mac OS Greek
        "windows-1253",    // 22
        "ISO-8859-5",      // 23
        "x-mac-cyrillic",  // 24
        "windows-1251",    // 25
        "KOI8-R",          // 26
        "UTF-8",           // 27 Mac OS Vietnamese
        "windows-1258",    // 28
        "UTF-8",           // 29 Mac OS Thai
        "ISO-8859-9",      // 30
        "UTF-8",           // 31 Mac OS Turkish
        "windows-1254",    // 32
        "ISO-8859-2",      // 33
        "UTF-8",           // 34 Mac OS Central European
        "windows-1250",    // 35
    };
    static_assert(std::size(kNames) == 36);
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) {
        return TextEncoding::Utf8();
    }
    return AsBrowsersReadIt(kNames[index]);
}

QString ReadBrowserReferences(const QString& text, const TextEncoding& encoding) {
    if (encoding.IsUtf8() || !text.contains(QLatin1String("&#"))) {
        return text;
    }
    static const QRegularExpression reference(QStringLiteral("&#([0-9]{1,7});"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& found : reference.globalMatch(text)) {
        const uint code = found.capturedView(1).toUInt();
        const bool character = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!character || encoding.Holds(char32_t(code))) {
            continue;
        }
        const char32_t one = char32_t(code);
        out += QStringView(text).mid(done, found.capturedStart() - done);
        out += QString::fromUcs4(&one, 1);
        done = found.capturedEnd();
    }
    if (done == 0) {
        return text;
    }
    out += QStringView(text).mid(done);
    return out;
}

TextEncoding PageEncoding(int numericMode, int encodingIndex) {
    return numericMode == 1 ? TextEncoding::Utf8() : BuscarEncoding(encodingIndex);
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
