// ServerKinds: the database servers that a survey document names as the home of its web
// survey's answers (bddctipos' tdbid, the "databasetype" row of bdddconexionoriginal), each with
// the keys of its connection settings in bdddconexionoriginal, the family of generated PHP that
// speaks to it and how its server tables are named. The settings table, the survey readers, the
// PHP generator and the survey check all ask this one table.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace ServerKinds {

// The family of generated code that speaks to a kind; None for a kind no web survey speaks.
enum class Family { None, MySql, PostgreSql, Sqlite };

// The kinds by name, valued by the numbers the settings store. The catalogue's row 7 (HTTP, the
// results' download) is no home of answers and no kind.
enum Numero : int {
    kMySql323 = 1,
    kMySql41x = 2,
    kPostgreSql = 3,
    kAccessDsn = 4,
    kAccessPath = 5,
    kMsSqlDsn = 6,
    kSqlite = 8,
};

struct Kind {
    int number;
    Family family;
    // The stem of the kind's own setting keys ("mysql41x" gives "mysql41xhost" ...); the kinds of
    // no family name their keys in full.
    const char* stem;
    std::span<const char* const> ownKeys;
    // The first call-site code of the setter's statements ("c5m11q" gives c5m11q1, q2, ...).
    const char* setterCodes;
};

// Every kind the document's settings know, in number order: 1 MySQL 3.23 to 4.0, 2 MySQL 4.1
// and later (and MariaDB), 3 PostgreSQL, 4 and 5 Access through a data source name or a file
// path, 6 SQL Server through a data source name, 8 SQLite. A web survey speaks to 1, 2, 3 and 8.
std::span<const Kind> All();
// The kind of that number, or null for none (no kind stored yet, an unknown number).
const Kind* Find(int number);
// The family of the kind of that number (None for an unknown number).
Family FamilyOf(int number);

// The keys of the kind's settings, in the order its setter writes them after "databasetype":
// a server's host, user, password, port and database, a SQLite file's name, and the table prefix
// last.
QStringList SettingKeys(const Kind& kind);
// One of the kind's own keys, as the survey readers ask for it: the stem and the ending ("host",
// "user", "pass", "port", "db"); empty for a kind of no family.
QString SettingKey(const Kind& kind, const char* ending);
// The table prefix's key, shared by every kind.
QString PrefixKey();
// Whether the family's server tables carry the user's table prefix ("<prefix>_ovusers"); a SQLite
// file holds the survey's tables alone, under their plain names.
bool TakesPrefix(Family family);
// The most bytes one typed answer may have in the family's server tables (MySQL's TEXT column
// holds 65,535); 0 where the table sets no bound.
int TypedAnswerBytes(Family family);
// The server table's name for the family; word is the table's plain name ("ovusers").
QString TableName(Family family, const QString& prefix, const QString& word);

}  // namespace ServerKinds
