// FileHandler: the loader of the named-text store. Start-up calls ReloadDictionary once; the
// dictionary it fills (NamedTextPieces) is then only read, through FilterMasterComment.
#pragma once

#include <QByteArray>
#include <QString>

#include "common/text/NamedTextPieces.h"

namespace FileHandler {

// Replaces the dictionary by the pieces of the given store file. The dictionary is emptied first,
// whatever follows: no file given or a file that cannot be read leaves it empty, and a damaged
// store leaves the pairs it yields up to the first empty name.
void ReloadDictionary(const QString& storeFile);

// The pieces of a deciphered store text: name lines and content lines in pairs, line ends CR, LF
// or CR LF; the list ends at the first name line that yields an empty name, or at a name line
// that is the text's last line. In store order: ReplaceInStoreOrder keeps the later of two pieces
// of one name.
QList<NamedTextPieces::Piece> ReadPairs(const QByteArray& decipheredText);

}  // namespace FileHandler
