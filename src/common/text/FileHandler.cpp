/*
 * Turns the enciphered store file into the dictionary of named pieces: ReloadDictionary reads and
 * deciphers the bytes, ReadPairs splits them into name and content lines, and NamedTextPieces
 * takes the resulting list.
 */
#include "common/text/FileHandler.h"

#include <QFile>

#include "common/text/PieceStore.h"

namespace FileHandler {

namespace {

// The name line's first word (up to its first blank) without its first character, the marker.
QByteArray NameOf(const QByteArray& line) {
    const qsizetype blank = line.indexOf(' ');
    const QByteArray word = blank < 0 ? line : line.left(blank);
    return word.mid(1);
}

}  // namespace

QList<NamedTextPieces::Piece> ReadPairs(const QByteArray& decipheredText) {
    QByteArray text(decipheredText);
    // CR LF goes first; replacing single CRs before it would turn one line end into two and shift
    // the pairing.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');

    QList<NamedTextPieces::Piece> pieces;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QByteArray name = NameOf(lines[i]);
        // The text after a final LF is an empty line, so "*a\nYQ==\n" gives three lines: one
        // piece, then this stop.
        if (name.isEmpty() || i + 1 >= lines.size()) {
            break;
        }
        pieces.append({QString::fromUtf8(name), QByteArray::fromBase64(lines[i + 1])});
    }
    return pieces;
}

void ReloadDictionary(const QString& storeFile) {
    NamedTextPieces::Replace({});
    if (storeFile.isEmpty()) {
        return;
    }
    QFile file(storeFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray content = file.readAll();
    NamedTextPieces::ReplaceInStoreOrder(
        ReadPairs(PieceStore::Cipher(content, PieceStore::Key(), PieceStore::kCipherOffset)));
}

}  // namespace FileHandler
