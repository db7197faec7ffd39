// PieceStore: the file format of the named-text store ("Orvenda Survey Framework"), shared by
// the build tool that writes the store and by the loader (FileHandler) that reads it.
//
// Deciphered, the store is a text of lines in pairs: a name line (the marker "*" followed by the
// piece's name) and a content line (the piece's bytes in Base64 on one line). Lines end with LF.
//
// The cipher guards no secret: it only keeps the pieces from being read or edited by accident in
// an installed program. Each byte i of the store is the deciphered byte XOR the key's byte at
// position (i + offset) modulo the key's length, and XOR the low eight bits of i. Enciphering and
// deciphering are the same operation.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/text/NamedTextPieces.h"

namespace PieceStore {

using Piece = NamedTextPieces::Piece;

// The offset at which the key starts for the store's first byte.
constexpr int kCipherOffset = 23;

// The key, built at run time.
QByteArray Key();

// Enciphers or deciphers (the same operation) with the key from the given offset.
QByteArray Cipher(const QByteArray& data, const QByteArray& key, int offset);

// The deciphered text of the given pieces, in the given order.
QByteArray PairText(const QList<Piece>& pieces);

// The whole store file of the given pieces: PairText, enciphered with Key() and kCipherOffset.
QByteArray Build(const QList<Piece>& pieces);

// The pieces of a folder of piece files, ordered by name: one file per piece, named after the
// piece (letters, digits and "_") with an extension of its kind (php, html, js, sql, css, txt,
// gif). Every other entry, and every second file of one name (letter case aside), is refused:
// the errors name them, and the pieces are then incomplete.
QList<Piece> ReadFolder(const QString& folder, QStringList* errors);

}  // namespace PieceStore
