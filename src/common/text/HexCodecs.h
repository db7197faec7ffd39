// gRutinasGlobales, hex codecs: code points as variable-width hex (not meant to be decoded), and
// bytes as two hex digits each with its exact inverse.
#pragma once

#include <QByteArray>
#include <QString>

namespace gRutinasGlobales {

// Each character's code point in uppercase hex without leading zeros: "abc" -> "616263", TAB -> "9".
QString StringToHex(const QString& text);
// Two uppercase hex digits per byte.
QString StringtoHex2(const QByteArray& bytes);
// Reads digit pairs back into bytes; an odd last digit is a byte of its own, a pair that is not
// hexadecimal gives 0.
QByteArray HexToString(const QString& hex);
// Bytes from the system's random source, count of them, as two lowercase hex digits each: the
// program's keys, ids, salts and nonces.
QByteArray RandomHex(int count);

}  // namespace gRutinasGlobales
