// The named text pieces of the web generator: the program-wide dictionary (FileDict) from piece
// name to piece, filled once at start-up by the store loader and only read afterwards, and the
// reader that strips the authors' internal comments ("#>" to the end of the line, its line feed
// included) from a piece. Comments go with the pieces only: a finished file holds texts of the
// survey, which a "#>" in them must not cut.
//
// Values are kept as bytes (QByteArray), exactly as the store holds them: most pieces are UTF-8
// text, but a few are small pictures whose bytes must reach the generated folder unchanged.
// FilterMasterComment decodes a piece as UTF-8 for the text generators; PieceBytes gives a picture
// piece's bytes untouched (a comment filter could cut a picture's bytes at "#>").
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace NamedTextPieces {

using Dictionary = QHash<QString, QByteArray>;
using Piece = std::pair<QString, QByteArray>;

// Puts the given pieces in place of the whole dictionary. Names are looked up without regard to
// letter case. Called by the loader during start-up, before any reader runs.
void Replace(const Dictionary& pieces);
// The same from pieces in store order: of two names that differ at most in letter case, the later
// piece stays.
void ReplaceInStoreOrder(const QList<Piece>& pieces);
bool Contains(const QString& name);
qsizetype Count();

// Removes every internal comment: from "#>" through the next line feed; a "#>" with no line feed
// after it stays.
QString RemoveInternalComments(const QString& text);

}  // namespace NamedTextPieces

namespace ModFuncionesOV {

// The piece as UTF-8 text without its internal comments. Raises ZuzidarIvedudException
// "Framework Fatal Error - <name> not found" when there is no such piece.
// With a section, only the block of the piece between a line "[section]" and a line
// "[/section]" (from the first opening line to the last closing line, marker lines left out);
// the whole piece when it holds no such block.
QString FilterMasterComment(const QString& name, const QString& section = {});
// The piece's bytes as stored (pictures). Raises like FilterMasterComment when it is missing.
QByteArray PieceBytes(const QString& name);

}  // namespace ModFuncionesOV

namespace gRutinasGlobales {

// The CREATE TABLE statement of a server table (key such as "ovusers") from the piece
// "MySQLCreateTable" / "PostgreSQLCreateTable", whose lines read key = statement; the empty text
// when no line has the key.
QString MySQLCreateTableQuery(const QString& key);
QString PostgreSQLCreateTableQuery(const QString& key);

}  // namespace gRutinasGlobales
