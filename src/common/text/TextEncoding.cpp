/*
 * Converts whole texts to and from bytes by one of three routes: a lookup table, Qt's own UTF-8
 * code, or a platform converter found by name. Each operation tests for the table first, then for
 * UTF-8, and only then builds a converter, which lives for that one call, so nothing carries over
 * between texts. An empty name without a table is what marks UTF-8, and the factory functions keep
 * to that. Lenient and strict decoding share the table code and differ in whether an undefined
 * byte is replaced or ends the decoding.
 */
#include "common/text/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kSubstitute = '?';

// Number of code units of a table entry (0 for an undefined byte).
qsizetype EntryLength(const char16_t (&entry)[3]) {
    // An entry of three units has no terminating zero, so the bound is tested before the element
    // is read.
    qsizetype length = 0;
    while (length < 3 && entry[length] != 0) {
        ++length;
    }
    return length;
}

QByteArray EncodeWithTable(const SingleByteTable& table, const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const QStringView rest(text);
    qsizetype i = 0;
    while (i < rest.size()) {
        const char16_t unit = rest[i].unicode();
        if (unit < 0x80) {
            out.append(static_cast<char>(unit));
            ++i;
            continue;
        }
        // The longest entry that matches here wins, the lowest byte among equals.
        int bestByte = -1;
        // Starting at 0 with a strict comparison means undefined entries, of length 0, never
        // match, and the first of two equally long matches stays.
        qsizetype bestLength = 0;
        // The whole table is tried because entries may overlap: if one byte stands for X and
        // another for X followed by Y, the text XY must become the second byte alone.
        for (int b = 0; b < 128; ++b) {
            const qsizetype length = EntryLength(table.high[b]);
            if (length > bestLength && i + length <= rest.size() &&
                rest.mid(i, length) == QStringView(table.high[b], length)) {
                bestByte = b;
                bestLength = length;
            }
        }
        if (bestByte < 0) {
            out.append(kSubstitute);
            // A surrogate pair is one character and gets one substitute.
            i += (rest[i].isHighSurrogate() && i + 1 < rest.size() && rest[i + 1].isLowSurrogate()) ? 2 : 1;
        } else {
            out.append(static_cast<char>(0x80 + bestByte));
            i += bestLength;
        }
    }
    return out;
}

// Undefined bytes become U+FFFD, or make the whole decoding fail when strict.
std::optional<QString> DecodeWithTable(const SingleByteTable& table, const QByteArray& bytes, bool strict) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could turn negative, pass the
        // ASCII test and never reach the table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.append(QChar(byte));
            continue;
        }
        const char16_t(&entry)[3] = table.high[byte - 0x80];
        const qsizetype length = EntryLength(entry);
        if (length == 0) {
            // This is the only exit without a value, so a call with strict false can be
            // dereferenced unchecked, as Decode does.
            if (strict) {
                return std::nullopt;
            }
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(QStringView(entry, length));
        }
    }
    return out;
}

}  // namespace

TextEncoding TextEncoding::Named(const char* name, const char* converter) {
    TextEncoding encoding;
    const QByteArray wanted(name);
    // For UTF-8 in any letter case both names stay empty and the converter is ignored, so the
    // result compares equal to Utf8().
    if (wanted.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        encoding.name_ = wanted;
        encoding.converter_ = QByteArray(converter);
    }
    return encoding;
}

TextEncoding TextEncoding::FromTable(const SingleByteTable& table, const char* label) {
    TextEncoding encoding;
    // Only the address is kept, so the table must outlive this value and all its copies. A null
    // label leaves the name empty, and Name() then falls back to the table's own.
    encoding.table_ = &table;
    encoding.name_ = QByteArray(label);
    return encoding;
}

QString TextEncoding::Name() const {
    if (table_ != nullptr && name_.isEmpty()) {
        return QString::fromLatin1(table_->name);
    }
    return IsUtf8() ? QStringLiteral("UTF-8") : QString::fromLatin1(name_);
}

QByteArray TextEncoding::ConverterName() const {
    return converter_.isEmpty() ? name_ : converter_;
}

bool TextEncoding::IsValid() const {
    if (table_ != nullptr || IsUtf8()) {
        return true;
    }
    const QStringEncoder encoder(ConverterName().constData());
    return encoder.isValid();
}

QByteArray TextEncoding::Encode(const QString& text) const {
    if (table_ != nullptr) {
        return EncodeWithTable(*table_, text);
    }
    if (IsUtf8()) {
        return text.toUtf8();
    }
    if (text.isEmpty()) {
        return {};
    }
    // The platform's converter never ends its output on its own, so a stateful encoding would stay
    // in its last mode (ISO-2022-JP in JIS X 0208, for instance). A closing blank makes it switch
    // back to ASCII before writing the blank, which is then dropped again.
    QStringEncoder encoder(ConverterName().constData(), QStringConverter::Flag::Stateless);
    // An unknown converter gives the same empty bytes as an empty text; IsValid() tells the two
    // apart.
    if (!encoder.isValid()) {
        return {};
    }
    QByteArray bytes = encoder.encode(text + QLatin1Char(' '));
    if (bytes.endsWith(' ')) {
        bytes.chop(1);
    }
    return bytes;
}

QString TextEncoding::Decode(const QByteArray& bytes) const {
    if (table_ != nullptr) {
        return *DecodeWithTable(*table_, bytes, false);
    }
    const QByteArray name = IsUtf8() ? QByteArrayLiteral("UTF-8") : ConverterName();
    // Stateless makes a sequence cut off at the end an error now instead of holding it back for a
    // further call. ConvertInitialBom keeps a leading byte order mark as U+FEFF, which the decoder
    // would otherwise swallow.
    QStringDecoder decoder(name.constData(),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    if (!decoder.isValid()) {
        return {};
    }
    return decoder.decode(bytes);
}

std::optional<QString> TextEncoding::DecodeStrictly(const QByteArray& bytes) const {
    if (table_ != nullptr) {
        return DecodeWithTable(*table_, bytes, true);
    }
    if (IsUtf8()) {
        // Checked beforehand because fromUtf8 replaces bad bytes without reporting them.
        if (!QByteArrayView(bytes).isValidUtf8()) {
            return std::nullopt;
        }
        return QString::fromUtf8(bytes);
    }
    QStringDecoder decoder(ConverterName().constData(),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    if (!decoder.isValid()) {
        return std::nullopt;
    }
    QString text = decoder.decode(bytes);
    // Must follow the assignment to a QString: decode() returns a lazy object, and the conversion
    // that sets the error state runs only when it is turned into a string.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

bool TextEncoding::Holds(char32_t character) const {
    if (character < 0x80 || IsUtf8()) {
        return true;
    }
    const QString text = QString::fromUcs4(&character, 1);
    if (table_ != nullptr) {
        // The character must be an entire entry by itself; being part of a longer one is not
        // enough.
        for (int b = 0; b < 128; ++b) {
            if (QStringView(table_->high[b], EntryLength(table_->high[b])) == text) {
                return true;
            }
        }
        return false;
    }
    // A substitute reads back as a different character and fails the comparison. With an unknown
    // converter the strict decoding gives nullopt, so the answer is false.
    const std::optional<QString> back = DecodeStrictly(Encode(text));
    return back && *back == text;
}
