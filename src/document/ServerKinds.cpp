/*
 * Answers questions about server kinds from one constant table: Find looks a row up by its number,
 * FamilyOf reduces it to a family, and the key and table names branch on that family or on the
 * row's stem. Everything handed out by pointer or span is static, so it stays valid for the whole
 * run.
 */
#include "document/ServerKinds.h"

#include <algorithm>

namespace ServerKinds {

namespace {

constexpr const char* kAccessDsnKeys[] = {"accessdsn", "accessdsnpass"};
constexpr const char* kAccessPathKeys[] = {"accesspath", "accesspathpass"};
constexpr const char* kMsSqlDsnKeys[] = {"mssqldsn"};

// A row of family None needs a null stem and its own keys; the others need a stem and leave
// ownKeys empty. SettingKeys chooses by family but SettingKey by stem, so the two must agree.
constexpr Kind kKinds[] = {
    {kMySql323, Family::MySql, "mysql323", {}, "c5m11q"},
    {kMySql41x, Family::MySql, "mysql41x", {}, "c5m13q"},
    {kPostgreSql, Family::PostgreSql, "postgre", {}, "c5m15q"},
    {kAccessDsn, Family::None, nullptr, kAccessDsnKeys, "c5m4q"},
    {kAccessPath, Family::None, nullptr, kAccessPathKeys, "c5m6q"},
    {kMsSqlDsn, Family::None, nullptr, kMsSqlDsnKeys, "c5m9q"},
    {kSqlite, Family::Sqlite, "sqlite", {}, "c5m21q"},
};

// What a server's settings hold, and a file's.
constexpr const char* kServerEndings[] = {"host", "user", "pass", "port", "db"};
constexpr const char* kFileEndings[] = {"db"};

}  // namespace

std::span<const Kind> All() {
    return kKinds;
}

const Kind* Find(int number) {
    // Searched by number, not indexed: the numbers start at 1 and skip 7.
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [number](const Kind& kind) { return kind.number == number; });
    return found == std::end(kKinds) ? nullptr : &*found;
}

Family FamilyOf(int number) {
    const Kind* kind = Find(number);
    return kind == nullptr ? Family::None : kind->family;
}

QStringList SettingKeys(const Kind& kind) {
    QStringList keys;
    if (kind.family == Family::None) {
        for (const char* key : kind.ownKeys) {
            keys << QLatin1String(key);
        }
    } else {
        // The arrays differ in length, so the cast gives both branches one span type. SQLite
        // yields "sqlitedb", then "prefix".
        const std::span<const char* const> endings =
            kind.family == Family::Sqlite ? std::span<const char* const>(kFileEndings) : kServerEndings;
        for (const char* ending : endings) {
            keys << SettingKey(kind, ending);
        }
    }
    return keys << PrefixKey();
}

QString SettingKey(const Kind& kind, const char* ending) {
    return kind.stem == nullptr ? QString() : QLatin1String(kind.stem) + QLatin1String(ending);
}

QString PrefixKey() {
    return QStringLiteral("prefix");
}

bool TakesPrefix(Family family) {
    return family == Family::MySql || family == Family::PostgreSql;
}

int TypedAnswerBytes(Family family) {
    return family == Family::MySql ? 65535 : 0;
}

// An empty prefix still leaves the underscore: "ovusers" becomes "_ovusers".
QString TableName(Family family, const QString& prefix, const QString& word) {
    return TakesPrefix(family) ? prefix + QLatin1Char('_') + word : word;
}

}  // namespace ServerKinds
