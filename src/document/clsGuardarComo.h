// clsGuardarComo: copies the survey of an open document, unsaved changes included, into a new
// database for Save As. The whole document goes as SQLite's copy of its pages (as the window's
// connection reads them); without the results or the invitees, or when the pages cannot be
// copied, every table, then the rows, then every index. It reads through the window's own
// connection and writes only to the target.
#pragma once

#include <QString>

#include "common/platform/UserMessage.h"

class Database;

class clsGuardarComo {
  public:
    // False when a database is missing or the rows could not be copied; then nothing is committed
    // on the target, and Messages() says why once the copy has ended. A refused CREATE statement
    // raises DBStructureException.
    bool GuardarComo(Database* source, Database* target, bool withoutResults, bool withoutInvitees);
    // What the last copy had to tell the user (the row the target refused).
    const UserMessages& Messages() const { return messages_; }

    // True when the rows of the table stay out of a copy with these flags.
    static bool IsLeftOut(const QString& table, bool withoutResults, bool withoutInvitees);

  private:
    // Copies the rows of every table; on a refused row it keeps the reason and stops.
    bool CrearInserts(Database* source, Database* target, bool withoutResults, bool withoutInvitees);
    bool CopyRows(Database* source, Database* target, const QString& table);

    UserMessages messages_;
};
