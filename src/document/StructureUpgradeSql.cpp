/*
 * Thin wrappers over the SQL executor that pass each statement's code along and turn a result set
 * into a plain list or number, so callers never handle a row reader themselves.
 */
#include "document/StructureUpgradeSql.h"

#include <QStringList>

#include "common/ModExecutesQuerysSQLite.h"

namespace StructureUpgradeSql {

void Run(Database* db, const QString& sql, const QString& code, const SqlParams& params) {
    ModExecutesQuerysSQLite::SQLExecutePro(db, sql, code, 0, params);
}

QList<qint64> Ids(Database* db, const QString& sql, const QString& code) {
    QList<qint64> ids;
    auto rows = ModExecutesQuerysSQLite::SQLSelectPro(db, sql, code);
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        ids << rows->Column(0).Int64Value();
    }
    return ids;
}

QStringList Texts(Database* db, const QString& sql, const QString& code) {
    QStringList texts;
    auto rows = ModExecutesQuerysSQLite::SQLSelectPro(db, sql, code);
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        texts << rows->Column(0).StringValue();
    }
    return texts;
}

qint64 Count(Database* db, const QString& sql, const QString& code, const QString& column) {
    auto rows = ModExecutesQuerysSQLite::SQLSelectPro(db, sql, code);
    // A plain count() query yields a row even over an empty table; the 0 serves queries that can
    // come back without one.
    return rows->EndOfFile() ? 0 : rows->Field(column).Int64Value();
}

QString StepCode(int target, int number) {
    // Only the structure part is padded: 1005 with number 3 gives c1m05q3.
    return QStringLiteral("c1m%1q%2").arg(target % 100, 2, 10, QLatin1Char('0')).arg(number);
}

}  // namespace StructureUpgradeSql
