#include "window/clsGuardarComo.h"

#include <QFileInfo>

#include "common/Database.h"
#include "common/ModExecutesQuerysSQLite.h"
#include "common/ModMensajes.h"
#include "document/SurveyFiles.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;

namespace {

// The CREATE statements of the source's own objects of one kind, in the order they were made.
// SQLite's internal objects carry no SQL text or the sqlite_ prefix.
QStringList CreateStatements(Database* source, const QString& type, const QString& code) {
    QStringList statements;
    auto rows =
        SQLSelectPro(source,
                     QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                     code, 0, {type});
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        statements << rows->Field(QStringLiteral("sql")).StringValue();
    }
    return statements;
}

QStringList TableNames(Database* source) {
    QStringList names;
    auto rows =
        SQLSelectPro(source,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql IS NOT "
                                    "NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                     QStringLiteral("c16q4"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        names << rows->Field(QStringLiteral("name")).StringValue();
    }
    return names;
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
    if (source == nullptr || target == nullptr || !source->IsConnected() || !target->IsConnected()) {
        return false;
    }
    SQLExecutePro(target, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("c16q1"));
    for (const QString& sql : CreateStatements(source, QStringLiteral("table"), QStringLiteral("c16q2"))) {
        SQLExecutePro(target, sql, QStringLiteral("c16q2-1"));
    }
    for (const QString& sql : CreateStatements(source, QStringLiteral("index"), QStringLiteral("c16q3"))) {
        SQLExecutePro(target, sql, QStringLiteral("c16q3-1"));
    }
    if (!CrearInserts(source, target, withoutResults, withoutInvitees)) {
        return false;
    }
    return target->Commit();
}

bool clsGuardarComo::CrearInserts(Database* source, Database* target, bool withoutResults,
                                  bool withoutInvitees) {
    for (const QString& table : TableNames(source)) {
        if (IsLeftOut(table, withoutResults, withoutInvitees)) {
            continue;
        }
        if (!CopyRows(source, target, table)) {
            ModMensajes::MsgBox2(target->ErrorMessage(), 16, QFileInfo(target->FilePath()).fileName());
            return false;
        }
    }
    return true;
}

bool clsGuardarComo::CopyRows(Database* source, Database* target, const QString& table) {
    // Values travel bound, as the source holds them: NULL stays NULL, and integers, reals, texts
    // and blobs keep their storage class.
    auto rows = SQLSelectPro(source, QStringLiteral("SELECT * FROM ") + SurveyFiles::QuotedIdentifier(table),
                             QStringLiteral("c16q5"));
    if (rows->EndOfFile()) {
        return true;
    }
    QStringList marks;
    for (int i = 0; i < rows->FieldCount(); ++i) {
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(SurveyFiles::QuotedIdentifier(table), marks.join(QLatin1Char(',')));
    SqlParams values;
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        values.clear();
        for (int i = 0; i < rows->FieldCount(); ++i) {
            values << rows->Column(i).Value();
        }
        if (!target->Execute(insert, values)) {
            return false;
        }
    }
    return true;
}
