/*
 * Writes text or bytes as hexadecimal and reads digit pairs back; HexToString reverses
 * StringtoHex2, not StringToHex.
 */
#include "common/text/HexCodecs.h"

#include <QRandomGenerator>
#include <QStringView>

namespace gRutinasGlobales {

QString StringToHex(const QString& text) {
    QString out;
    // Going through UCS-4 makes a surrogate pair one code point: U+1F600 gives "1F600", not two
    // halves.
    for (const char32_t code : text.toUcs4()) {
        out += QString::number(static_cast<uint>(code), 16).toUpper();
    }
    return out;
}

QString StringtoHex2(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray HexToString(const QString& hex) {
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        // mid stops at the end of the text, so "ABC" gives the bytes 0xAB and 0x0C.
        const uint value = QStringView(hex).mid(i, 2).toUInt(&ok, 16);
        out.append(static_cast<char>(ok ? value : 0));
    }
    return out;
}

QByteArray RandomHex(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* source = QRandomGenerator::system();
    for (char& byte : bytes) {
        byte = static_cast<char>(source->bounded(256));
    }
    return bytes.toHex();
}

}  // namespace gRutinasGlobales
