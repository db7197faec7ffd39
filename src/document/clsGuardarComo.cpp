#include "document/clsGuardarComo.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/sql/Statement.h"
#include "document/SurveyAccessKey.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

namespace {

// The CREATE statements of the source's own objects of one kind, in the order they were made.
// SQLite's internal objects carry no SQL text or the sqlite_ prefix.
QStringList CreateStatements(Database* source, const QString& type, const QString& code) {
    return QueryHelpers::TextColumn(
        source,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND sql IS NOT NULL "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
        code, {type});
}

}  // namespace

bool clsGuardarComo::IsLeftOut(const QString& table, bool withoutResults, bool withoutInvitees) {
    const QString name = table.toLower();
    if (withoutResults) {
        static const QStringList kResults = {QStringLiteral("ovusers"), QStringLiteral("ovextras"),
                                             QStringLiteral("gruddatos"), QStringLiteral("grudrespuestas"),
                                             QStringLiteral("usuddescartados")};
        // Every filter's tables and any other answers table are recognised by that part of the name,
        // the figures kept beside the counts as well.
        if (kResults.contains(name) || name.contains(QLatin1String("ovanswers")) ||
            name.contains(QLatin1String("resdresumen")) || name.contains(QLatin1String("resdcifras"))) {
            return true;
        }
    }
    // The reminders of the round and the invitations whose e-mail may not have gone name the
    // invitees too.
    return withoutInvitees &&
           (name == QLatin1String("ovinvitations") || name == QLatin1String("ovrecordatorios") ||
            name == QLatin1String("ovinvitacionesinciertas"));
}

bool clsGuardarComo::LeavesKeyOut(Database* source, bool withoutResults, bool withoutInvitees) {
    // The whole document is the author's own next file: Save As reopens the window on it, and it
    // must still reach the live survey.
    if (!withoutResults && !withoutInvitees) {
        return false;
    }
    // Without respondents and invitees the copy has nothing to do with the live survey: the key
    // would let whoever gets the copy download the original's answers and mail through it.
    const auto has = [source](const char* table, const char* code) {
        return QueryHelpers::Int64Of(
                   source, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(table)),
                   QLatin1String(code)) != 0;
    };
    const bool keepsResults = !withoutResults && has("ovusers", "c16q8");
    const bool keepsInvitees = !withoutInvitees && has("ovinvitations", "c16q7");
    return !keepsResults && !keepsInvitees;
}

namespace {

// The schema name under which the source is read on the target's connection.
const QString kOrigin = QStringLiteral("origin");

// Detaches the source's view once the copy's transaction has ended, however it ends.
struct DetachOrigin {
    Database* target;
    bool attached;
    ~DetachOrigin() {
        if (attached) {
            target->Detach(kOrigin);
        }
    }
};

}  // namespace

bool clsGuardarComo::GuardarComo(Database* source, Database* target, bool withoutResults,
                                 bool withoutInvitees, const std::function<void(Database*)>& mark) {
    messages_.clear();
    if (source == nullptr || target == nullptr || !source->IsConnected() || !target->IsConnected()) {
        return false;
    }
    // The mark goes into the pages before they reach the file; a mark that fails on the way (a
    // full memory) leaves the copy to the rows.
    const auto marked = [&mark](Database& copy) {
        if (!mark) {
            return true;
        }
        try {
            mark(&copy);
            return true;
        } catch (const DBStructureException&) {
            return false;
        }
    };
    // The whole document: SQLite copies its pages as the window reads them, unsaved changes
    // included, many times faster than rows go. Rows left out need the row copy: the pages would
    // keep them as free space. When the page copy is refused, the rows are copied after all.
    if (!withoutResults && !withoutInvitees && !target->InTransaction()) {
        if (source->CopyPagesInto(*target, mark ? std::function<bool(Database&)>(marked) : nullptr)) {
            return true;
        }
        // A saved document too large to be marked in memory is copied from its file as before,
        // and marked in the copy's next transaction: the rows would take many times as long.
        if (mark && target->ErrorCode() == SQLITE_TOOBIG && !source->HasPendingWrites() &&
            source->CopyPagesInto(*target)) {
            return marked(*target);
        }
        // The disk under the copy is full or failing: the rows would meet it too.
        if (StorageFault::DeSqlite(target->ErrorCode()) != StorageFault::Tipo::Ninguno) {
            return false;
        }
    }
    const RowsLeftOut leftOut{withoutResults, withoutInvitees,
                              LeavesKeyOut(source, withoutResults, withoutInvitees)};
    // The fastest copy with rows left out: SQLite writes a new compact file from a copy of the
    // pages in memory from which the left-out rows were deleted; only the rows that remain reach
    // the file. Where the new file has to check rows again, or the pages are too many for memory,
    // the rows go one statement or one row at a time.
    const QStringList checked = CheckedTables(source);
    const bool rowsChecked = std::any_of(checked.begin(), checked.end(), [&](const QString& table) {
        return !IsLeftOut(table, withoutResults, withoutInvitees);
    });
    QString notCompacted;
    if (!rowsChecked && !target->InTransaction() &&
        source->CompactCopyInto(target->FilePath(), LeaveOutStatements(source, leftOut), &notCompacted,
                                mark ? std::function<bool(Database&)>(marked) : nullptr)) {
        return true;
    }
    // The rows go from table to table inside SQLite when the target's connection can read the
    // source as the window does (its file, or its pages with the unsaved changes in memory);
    // else through one prepared insert per table.
    const DetachOrigin origin{target, !target->InTransaction() && target->AttachViewOf(*source, kOrigin)};
    // The new file's one transaction: nothing reaches it unless every row was copied.
    Savepoint copy(target);
    for (const QString& sql : CreateStatements(source, QStringLiteral("table"), QStringLiteral("c16q2"))) {
        SQLExecutePro(target, sql, QStringLiteral("c16q2-1"));
    }
    const QStringList indices = CreateStatements(source, QStringLiteral("index"), QStringLiteral("c16q3"));
    // Within SQLite an index that is there before its table's rows is copied in its order, as the
    // rows are; rows inserted one by one leave the indices to be built once over them, not row by row.
    const auto createIndices = [&] {
        for (const QString& sql : indices) {
            SQLExecutePro(target, sql, QStringLiteral("c16q3-1"));
        }
    };
    if (origin.attached) {
        createIndices();
    }
    if (!CrearInserts(source, target, leftOut, checked, origin.attached)) {
        return false;
    }
    if (!origin.attached) {
        createIndices();
    }
    if (mark) {
        mark(target);
    }
    try {
        copy.Release();
    } catch (const DBStructureException&) {
        return false;
    }
    return true;
}

QStringList clsGuardarComo::CheckedTables(Database* source) {
    // A source may hold rows that its own connection let past a check (the survey's own tables
    // have none); the word alone is enough to take the careful way.
    return QueryHelpers::TextColumn(
        source, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%check%'"),
        QStringLiteral("c16q9"));
}

QString clsGuardarComo::LeaveOutStatements(Database* source, const RowsLeftOut& leftOut) {
    QString sql;
    // The row copy makes tables and indices only; so does the compact copy.
    for (const char* type : {"trigger", "view"}) {
        for (const QString& name :
             QueryHelpers::CatalogueNames(source, QString::fromLatin1(type), QStringLiteral("c16q10"))) {
            sql += QStringLiteral("DROP %1 %2;")
                       .arg(QString::fromLatin1(type).toUpper(), QueryHelpers::QuotedIdentifier(name));
        }
    }
    for (const QString& table :
         QueryHelpers::CatalogueNames(source, QStringLiteral("table"), QStringLiteral("c16q4"))) {
        if (IsLeftOut(table, leftOut.results, leftOut.invitees)) {
            sql += QStringLiteral("DELETE FROM %1;").arg(QueryHelpers::QuotedIdentifier(table));
        }
    }
    if (leftOut.key) {
        sql += QStringLiteral("DELETE FROM verdcontrol WHERE descripcion IN ") + SurveyAccessKey::RowsList() +
               QLatin1Char(';');
    }
    return sql;
}

bool clsGuardarComo::CrearInserts(Database* source, Database* target, const RowsLeftOut& leftOut,
                                  const QStringList& checked, bool fromOrigin) {
    // A table that may hold a CHECK constraint has each row checked again by the new file; the
    // others' records are moved as they are stored, as the page copy of a whole document moves
    // them.
    for (const QString& table :
         QueryHelpers::CatalogueNames(source, QStringLiteral("table"), QStringLiteral("c16q4"))) {
        if (IsLeftOut(table, leftOut.results, leftOut.invitees)) {
            continue;
        }
        // The access key and every row of it (the key it replaced, their marks) stay behind where
        // the copy becomes a survey of its own.
        const QString rows =
            leftOut.key && table.compare(QLatin1String("verdcontrol"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("coalesce(descripcion, '') NOT IN ") + SurveyAccessKey::RowsList()
            : checked.contains(table) ? QStringLiteral("1")
                                      : QString();
        const bool copied =
            fromOrigin ? CopyRowsWithin(target, table, rows) : CopyRows(source, target, table, rows);
        if (!copied) {
            // Kept now, while the connection still holds the reason; told once the copy has ended.
            messages_.append(
                {target->ErrorMessage(), QFileInfo(target->FilePath()).fileName(), ModMensajes::kStopIcon});
            return false;
        }
    }
    return true;
}

bool clsGuardarComo::CopyRowsWithin(Database* target, const QString& table, const QString& rows) {
    const QString quoted = QueryHelpers::QuotedIdentifier(table);
    // Without a condition SQLite moves the stored records (and the index entries) as they are; with
    // one it inserts row by row and checks each against the new file's schema.
    QString sql = QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(quoted, kOrigin);
    if (!rows.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + rows;
    }
    Statement insert(target, sql, QStringLiteral("c16q8"));
    try {
        insert.Run();
    } catch (const DBStructureException&) {
        return false;  // the target refused a row; the connection holds its reason
    }
    return true;
}

bool clsGuardarComo::CopyRows(Database* source, Database* target, const QString& table, const QString& rows) {
    const QString quoted = QueryHelpers::QuotedIdentifier(table);
    Statement selected(
        source,
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoted, rows.isEmpty() ? QStringLiteral("1") : rows),
        QStringLiteral("c16q5"));
    if (!selected.Step()) {
        return true;
    }
    QStringList marks;
    for (int i = 0; i < selected.ColumnCount(); ++i) {
        marks << QStringLiteral("?");
    }
    // One prepared insert per table. Values travel as the source holds them: NULL stays NULL,
    // and integers, reals, texts and blobs keep their storage class.
    Statement insert(target,
                     QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted, marks.join(QLatin1Char(','))),
                     QStringLiteral("c16q6"));
    do {
        for (int i = 0; i < selected.ColumnCount(); ++i) {
            insert.BindColumn(i + 1, selected, i);
        }
        try {
            insert.Run();
        } catch (const DBStructureException&) {
            return false;  // the target refused a row; the connection holds its reason
        }
    } while (selected.Step());
    return true;
}
