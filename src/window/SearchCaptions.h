// The words of the Find and Replace window that need no window: the Location caption of a hit,
// the refusal messages and the report of a Replace, the marking of the search text in a hit, and
// the section that edits a hit.
#pragma once

#include <QString>
#include <QStringList>

#include "window/Busqueda.h"

class Database;

namespace SearchCaptions {

// The localised text of a constant of the window ("kTitle", "kBuscarPaginas", ...); the empty text
// for a name the window does not have.
QString Text(const QString& constant);

// Where the hit stands, such as "Page - Welcome - Title", with the names read from the document
// now (an item gone since the search gives an empty name); empty for an unknown kind.
QString Location(Database* db, const SearchHit& hit);

// The settings whose value is a password: listed only as a mask.
bool IsPasswordPlace(const QString& place);
QString PasswordMask();

// The message of a refusal of the replace engine; empty for a code it does not refuse with.
QString RefusalMessage(int code);

// The message that closes a Replace: the count of replaced hits and, when there are any, the error
// lines (".-" + Location + " - " + message). `flags` receives the message box's icon flags.
QString ReplaceReport(int successes, const QStringList& errorLines, int* flags);

// The document window's section that edits a hit (0 Design, 1 Analysis, 2 Invitations; -1 for an
// unknown kind). The section itself knows the field that shows the hit's place.
int SectionOf(const SearchHit& hit);

}  // namespace SearchCaptions
