#include "common/text/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kSubstitute = '?';

// Number of code units of a table entry (0 for an undefined byte).
qsizetype EntryLength(const char16_t (&entry)[3]) {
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
        qsizetype bestLength = 0;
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

QString DecodeWithTable(const SingleByteTable& table, const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.append(QChar(byte));
            continue;
        }
        const char16_t(&entry)[3] = table.high[byte - 0x80];
        const qsizetype length = EntryLength(entry);
        if (length == 0) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(QStringView(entry, length));
        }
    }
    return out;
}

}  // namespace

TextEncoding TextEncoding::Named(const char* name) {
    TextEncoding encoding;
    const QByteArray wanted(name);
    if (wanted.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        encoding.name_ = wanted;
    }
    return encoding;
}

TextEncoding TextEncoding::FromTable(const SingleByteTable& table) {
    TextEncoding encoding;
    encoding.table_ = &table;
    return encoding;
}

QString TextEncoding::Name() const {
    if (table_ != nullptr) {
        return QString::fromLatin1(table_->name);
    }
    return IsUtf8() ? QStringLiteral("UTF-8") : QString::fromLatin1(name_);
}

bool TextEncoding::IsValid() const {
    if (table_ != nullptr || IsUtf8()) {
        return true;
    }
    const QStringEncoder encoder(name_.constData());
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
    QStringEncoder encoder(name_.constData(), QStringConverter::Flag::Stateless);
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
        return DecodeWithTable(*table_, bytes);
    }
    const QByteArray name = IsUtf8() ? QByteArrayLiteral("UTF-8") : name_;
    QStringDecoder decoder(name.constData(),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    if (!decoder.isValid()) {
        return {};
    }
    return decoder.decode(bytes);
}
