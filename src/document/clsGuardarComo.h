// clsGuardarComo: copies the survey of an open document, unsaved changes included, into a new
// database for Save As. The whole document goes as SQLite's copy of its pages (as the window's
// connection reads them). Without the results or the invitees it goes as a new compact file that
// SQLite writes from a copy of those pages in memory less the left-out rows; where that cannot be
// (rows the new file must check again, too many pages for memory), every table, then the rows
// (within SQLite from a read-only view of what the window reads, or one row at a time), then every
// index. Nothing of a left-out row reaches the new file, not even in free pages. A copy that
// leaves out the results and holds no invitees leaves out the survey's access key too. It writes
// only to the target.
#pragma once

#include <QString>
#include <functional>

#include "common/platform/UserMessage.h"

class Database;

class clsGuardarComo {
  public:
    // False when a database is missing or the rows could not be copied; then nothing is committed
    // on the target, and Messages() says why once the copy has ended. A refused CREATE statement
    // raises DBStructureException.
    // mark (when given) writes what makes the copy a document of its own into it, in the
    // transaction that first writes the copy: a copy cut off before its end never holds the
    // source's rows without it.
    bool GuardarComo(Database* source, Database* target, bool withoutResults, bool withoutInvitees,
                     const std::function<void(Database*)>& mark = {});
    // What the last copy had to tell the user (the row the target refused).
    const UserMessages& Messages() const { return messages_; }

    // True when the rows of the table stay out of a copy with these flags.
    static bool IsLeftOut(const QString& table, bool withoutResults, bool withoutInvitees);
    // True when a copy with these flags leaves the access key behind: it holds neither the
    // results nor any invitee. Such a copy, like a survey made from a template, gets a key of its
    // own when its script is first made.
    static bool LeavesKeyOut(Database* source, bool withoutResults, bool withoutInvitees);

  private:
    struct RowsLeftOut {
        bool results;
        bool invitees;
        bool key;
    };
    // The tables whose rows the new file checks again (their SQL may hold a CHECK constraint).
    static QStringList CheckedTables(Database* source);
    // What makes a whole copy into one with the rows left out: the deletes, and the drops of the
    // triggers and views that a row copy never makes.
    static QString LeaveOutStatements(Database* source, const RowsLeftOut& leftOut);
    // Copies the rows of every table; on a refused row it keeps the reason and stops.
    bool CrearInserts(Database* source, Database* target, const RowsLeftOut& leftOut,
                      const QStringList& checked, bool fromOrigin);
    // The rows of the table that meet the condition `rows` (SQL of our own; empty for every row,
    // moved as stored), from the source's view attached to the target, or through the source's
    // connection.
    bool CopyRowsWithin(Database* target, const QString& table, const QString& rows);
    bool CopyRows(Database* source, Database* target, const QString& table, const QString& rows);

    UserMessages messages_;
};
