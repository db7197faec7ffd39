// A row added to verdcontrol, the table of a document's own facts (its id, its key, the digests of
// keys it replaced), numbered after the last one and dated now. A header of its own, so that the
// units writing such rows share the one statement without including each other.
#pragma once

#include <QString>

class Database;

namespace ControlRows {

// Adds the row in the caller's transaction; `code` names the statement in an error.
void Add(Database* db, const char* descripcion, const QString& valor, const char* code);

}  // namespace ControlRows
