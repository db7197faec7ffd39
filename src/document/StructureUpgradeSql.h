// StructureUpgradeSql: the few SQL helpers that the structure version control and its upgrade
// steps share: running a statement under its call-site code, reading a column of ids or a count,
// and quoting a table or index name read from the schema catalogue.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/Database.h"

namespace StructureUpgradeSql {

// Runs one statement through the SQL executor; a refused statement raises DBStructureException.
void Run(Database* db, const QString& sql, const QString& code, const SqlParams& params = {});
// Every value of the query's first column as an integer (NULL reads as 0), all read before the
// caller changes anything.
QList<qint64> Ids(Database* db, const QString& sql, const QString& code);
// Every value of the query's first column as text.
QStringList Texts(Database* db, const QString& sql, const QString& code);
// The named column of the query's first row as an integer; 0 without rows.
qint64 Count(Database* db, const QString& sql, const QString& code, const QString& column);
// The call-site code of statement `number` of the step that ends at `target`: "c1m" + the last
// two digits of the target structure + "q" + number ("c1m32q1").
QString StepCode(int target, int number);

}  // namespace StructureUpgradeSql
