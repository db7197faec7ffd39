/*
 * Covers the store format from source files to enciphered bytes: ReadFolder gathers the pieces,
 * PairText lays them out as lines, and Build enciphers that text. Cipher is its own inverse, so a
 * reader calls it again with the same key and offset. A store can be read only with the key,
 * offset and layout it was built with.
 */
#include "common/text/PieceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace PieceStore {

QByteArray Key() {
    QByteArray key("Orvenda");
    key += ' ';
    key += "Survey Framework";
    return key;
}

QByteArray Cipher(const QByteArray& data, const QByteArray& key, int offset) {
    QByteArray result(data);
    // An empty key would make the modulo below divide by zero, so the data comes back unchanged.
    if (key.isEmpty()) {
        return result;
    }
    const qsizetype length = key.size();
    for (qsizetype i = 0; i < result.size(); ++i) {
        // Key() is 24 bytes long, so with kCipherOffset (23) byte 0 meets the key's last byte and
        // byte 1 wraps round to its first.
        const auto keyByte = static_cast<unsigned char>(key[(i + offset) % length]);
        result[i] = static_cast<char>(static_cast<unsigned char>(result[i]) ^ keyByte ^ (i & 0xFF));
    }
    return result;
}

QByteArray PairText(const QList<Piece>& pieces) {
    QByteArray text;
    for (const Piece& piece : pieces) {
        text += '*';
        text += piece.first.toUtf8();
        text += '\n';
        // Base64 output holds no line ends, so even a picture's bytes stay on one line and the
        // pairing holds.
        text += piece.second.toBase64();
        text += '\n';
    }
    return text;
}

QByteArray Build(const QList<Piece>& pieces) {
    return Cipher(PairText(pieces), Key(), kCipherOffset);
}

QList<Piece> ReadFolder(const QString& folder, QStringList* errors) {
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QStringList kinds = {QStringLiteral("php"), QStringLiteral("html"), QStringLiteral("js"),
                                      QStringLiteral("sql"), QStringLiteral("css"),  QStringLiteral("txt"),
                                      QStringLiteral("gif")};
    QList<Piece> pieces;
    const QDir dir(folder);
    if (!dir.exists()) {
        errors->append(QStringLiteral("%1: no such folder").arg(folder));
        return pieces;
    }
    QHash<QString, QString> fileOfName;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // The name runs up to the last point, so "a.b.php" gives "a.b", which validName refuses.
        const QString name = entry.completeBaseName();
        if (!entry.isFile() || !validName.match(name).hasMatch() || !kinds.contains(entry.suffix())) {
            errors->append(QStringLiteral("%1: not a piece file (name.%2)")
                               .arg(entry.fileName(), kinds.join(QStringLiteral("|"))));
            continue;
        }
        const QString key = name.toCaseFolded();
        if (fileOfName.contains(key)) {
            errors->append(QStringLiteral("%1 and %2: two files of one piece name")
                               .arg(fileOfName.value(key), entry.fileName()));
            continue;
        }
        // The name is claimed before the file is opened, so a second file of that name is reported
        // even when the first cannot be read.
        fileOfName.insert(key, entry.fileName());
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            errors->append(QStringLiteral("%1: %2").arg(entry.fileName(), file.errorString()));
            continue;
        }
        pieces.append({name, file.readAll()});
    }
    return pieces;
}

}  // namespace PieceStore
