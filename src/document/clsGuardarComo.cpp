#include "document/clsGuardarComo.h"

#include <QFileInfo>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/sql/Statement.h"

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
        // Every filter's tables and any other answers table are recognised by that part of the name.
        if (kResults.contains(name) || name.contains(QLatin1String("ovanswers")) ||
            name.contains(QLatin1String("resdresumen"))) {
            return true;
        }
    }
    return withoutInvitees && name == QLatin1String("ovinvitations");
}

bool clsGuardarComo::GuardarComo(Database* source, Database* target, bool withoutResults,
                                 bool withoutInvitees) {
    messages_.clear();
    if (source == nullptr || target == nullptr || !source->IsConnected() || !target->IsConnected()) {
        return false;
    }
    // The whole document: SQLite copies its pages as the window reads them, unsaved changes
    // included, many times faster than rows go. Rows left out need the row copy: the pages would
    // keep them as free space. When the page copy is refused, the rows are copied after all.
    if (!withoutResults && !withoutInvitees && !target->InTransaction() && source->CopyPagesInto(*target)) {
        return true;
    }
    // The new file's one transaction: nothing reaches it unless every row was copied.
    Savepoint copy(target);
    for (const QString& sql : CreateStatements(source, QStringLiteral("table"), QStringLiteral("c16q2"))) {
        SQLExecutePro(target, sql, QStringLiteral("c16q2-1"));
    }
    if (!CrearInserts(source, target, withoutResults, withoutInvitees)) {
        return false;
    }
    // Indices built once over the copied rows, not row by row.
    for (const QString& sql : CreateStatements(source, QStringLiteral("index"), QStringLiteral("c16q3"))) {
        SQLExecutePro(target, sql, QStringLiteral("c16q3-1"));
    }
    try {
        copy.Release();
    } catch (const DBStructureException&) {
        return false;
    }
    return true;
}

bool clsGuardarComo::CrearInserts(Database* source, Database* target, bool withoutResults,
                                  bool withoutInvitees) {
    for (const QString& table :
         QueryHelpers::CatalogueNames(source, QStringLiteral("table"), QStringLiteral("c16q4"))) {
        if (IsLeftOut(table, withoutResults, withoutInvitees)) {
            continue;
        }
        if (!CopyRows(source, target, table)) {
            // Kept now, while the connection still holds the reason; told once the copy has ended.
            messages_.append(
                {target->ErrorMessage(), QFileInfo(target->FilePath()).fileName(), ModMensajes::kStopIcon});
            return false;
        }
    }
    return true;
}

bool clsGuardarComo::CopyRows(Database* source, Database* target, const QString& table) {
    const QString quoted = QueryHelpers::QuotedIdentifier(table);
    Statement rows(source, QStringLiteral("SELECT * FROM ") + quoted, QStringLiteral("c16q5"));
    if (!rows.Step()) {
        return true;
    }
    QStringList marks;
    for (int i = 0; i < rows.ColumnCount(); ++i) {
        marks << QStringLiteral("?");
    }
    // One prepared insert per table. Values travel as the source holds them: NULL stays NULL,
    // and integers, reals, texts and blobs keep their storage class.
    Statement insert(target,
                     QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted, marks.join(QLatin1Char(','))),
                     QStringLiteral("c16q6"));
    do {
        for (int i = 0; i < rows.ColumnCount(); ++i) {
            insert.BindColumn(i + 1, rows, i);
        }
        try {
            insert.Run();
        } catch (const DBStructureException&) {
            return false;  // the target refused a row; the connection holds its reason
        }
    } while (rows.Step());
    return true;
}
