// cEncuesta: the server database of the web survey: kind, connection values, table prefix, the
// server tables' names and their CREATE and INSERT statements.
#include "webgen/cEncuesta.h"

#include "common/platform/Exceptions.h"
#include "common/text/InputChecks.h"
#include "common/text/NamedTextPieces.h"
#include "document/SuperiorMetodosBD.h"

namespace {

// A SQLite file holds the survey's tables alone.
QString FileTableName(const QString& word) {
    // The empty second argument means the stored prefix never reaches a SQLite table name, so a
    // refused prefix cannot change these names either.
    return ServerKinds::TableName(ServerKinds::Family::Sqlite, {}, word);
}

}  // namespace

// Takes a pointer to a member of SurveySettings::Server, so one method serves the MySQL,
// PostgreSQL and SQLite connection readers below. The value comes back only when the survey's
// server is of the family asked for; otherwise the text is empty, even if the settings hold
// something in that field.
QString cEncuesta::ValorDelTipo(ServerKinds::Family family, QString SurveySettings::Server::*value) {
    // The kind decides first: a failed read is the kind's.
    const SurveySettings& ajustes = Ajustes("DatabaseType");
    return ajustes.ServerFamily() == family ? ajustes.server.*value : QString();
}

int cEncuesta::DatabaseType() {
    // The kind as the settings record and the agreement gate read it.
    const ServerKinds::Kind* kind = Ajustes("DatabaseType").serverKind;
    // 0 stands for a survey without a server kind, so the pointer has to be tested before its
    // number is read.
    return kind == nullptr ? 0 : kind->number;
}

ServerKinds::Family cEncuesta::ServerFamily() {
    return Ajustes("DatabaseType").ServerFamily();
}

// The prefix exactly as the settings hold it, unchecked. Code that builds SQL takes SQLTablePrefix
// instead.
QString cEncuesta::StoredPrefix() {
    return Ajustes("SQLTablePrefix").tablePrefix;
}

QString cEncuesta::SQLTablePrefix() {
    const QString prefix = StoredPrefix();
    // The prefix goes into statements without quotes, so text that fails the identifier check is
    // replaced by an empty prefix. A caller cannot tell that from a survey with no prefix;
    // SQLTablePrefixRefused makes the difference.
    return ModFuncionesGenerales::IsPlainIdentifier(prefix) ? prefix : QString();
}

bool cEncuesta::SQLTablePrefixRefused() {
    const QString prefix = StoredPrefix();
    // True only for a prefix that is present but fails the check, the case where SQLTablePrefix
    // drops it. A prefix that was never set is not a refusal. Both methods must keep using the
    // same check, or a dropped prefix would go unreported.
    return !prefix.isEmpty() && !ModFuncionesGenerales::IsPlainIdentifier(prefix);
}

// This reader and the four after it are empty unless the survey's server is of the MySQL family.
QString cEncuesta::MySQLHostname() {
    return ValorDelTipo(ServerKinds::Family::MySql, &SurveySettings::Server::host);
}
QString cEncuesta::MySQLUsername() {
    return ValorDelTipo(ServerKinds::Family::MySql, &SurveySettings::Server::user);
}
QString cEncuesta::MySQLPassword() {
    return ValorDelTipo(ServerKinds::Family::MySql, &SurveySettings::Server::password);
}
QString cEncuesta::MySQLPortnumber() {
    return ValorDelTipo(ServerKinds::Family::MySql, &SurveySettings::Server::port);
}
QString cEncuesta::MySQLDatabase() {
    return ValorDelTipo(ServerKinds::Family::MySql, &SurveySettings::Server::database);
}
// The PostgreSQL readers take the same five settings fields as the MySQL ones and differ only in
// the family they ask for. For one survey, therefore, at most one of the two groups gives values.
QString cEncuesta::PostgreSQLHostname() {
    return ValorDelTipo(ServerKinds::Family::PostgreSql, &SurveySettings::Server::host);
}
QString cEncuesta::PostgreSQLUsername() {
    return ValorDelTipo(ServerKinds::Family::PostgreSql, &SurveySettings::Server::user);
}
QString cEncuesta::PostgreSQLPassword() {
    return ValorDelTipo(ServerKinds::Family::PostgreSql, &SurveySettings::Server::password);
}
QString cEncuesta::PostgreSQLPortnumber() {
    return ValorDelTipo(ServerKinds::Family::PostgreSql, &SurveySettings::Server::port);
}
QString cEncuesta::PostgreSQLDatabase() {
    return ValorDelTipo(ServerKinds::Family::PostgreSql, &SurveySettings::Server::database);
}
// Reads the same database field that the MySQL and PostgreSQL readers use for their database; the
// family test decides whose value it is.
QString cEncuesta::SQLiteDatabase() {
    return ValorDelTipo(ServerKinds::Family::Sqlite, &SurveySettings::Server::database);
}

// ---- Table names ------------------------------------------------------------------------------

QString cEncuesta::PrefixedName(const char* word) {
    // Uses the checked prefix, never the stored one. The MySQL family is passed for PostgreSQL
    // names too, since those methods forward to the MySQL ones.
    return ServerKinds::TableName(ServerKinds::Family::MySql, SQLTablePrefix(), QLatin1String(word));
}

// The word given here must stay the same as the one in the matching CREATE method, or later
// statements would address a table that was not created.
QString cEncuesta::MySQLTableUsers() {
    return PrefixedName("ovusers");
}
QString cEncuesta::MySQLTableAnswers() {
    return PrefixedName("ovanswers");
}
QString cEncuesta::MySQLTableExtras() {
    return PrefixedName("ovextras");
}
QString cEncuesta::MySQLTableInvitations() {
    return PrefixedName("ovinvitations");
}
QString cEncuesta::MySQLTableControl() {
    return PrefixedName("ovcontrol");
}
QString cEncuesta::MySQLTableAnswersTmp() {
    return PrefixedName("ovanswerstmp");
}
QString cEncuesta::MySQLTableExtrasTmp() {
    return PrefixedName("ovextrastmp");
}
// The generator names the PostgreSQL tables with the MySQL operations: the two must agree.
QString cEncuesta::PostgreSQLTableUsers() {
    return MySQLTableUsers();
}
QString cEncuesta::PostgreSQLTableAnswers() {
    return MySQLTableAnswers();
}
QString cEncuesta::PostgreSQLTableExtras() {
    return MySQLTableExtras();
}
QString cEncuesta::PostgreSQLTableInvitations() {
    return MySQLTableInvitations();
}
QString cEncuesta::PostgreSQLTableControl() {
    return MySQLTableControl();
}
// The SQLite names use the same words as the prefixed names, but go through FileTableName and so
// do not depend on SQLTablePrefix.
QString cEncuesta::SQLiteTableUsers() {
    return FileTableName(QStringLiteral("ovusers"));
}
QString cEncuesta::SQLiteTableAnswers() {
    return FileTableName(QStringLiteral("ovanswers"));
}
QString cEncuesta::SQLiteTableExtras() {
    return FileTableName(QStringLiteral("ovextras"));
}
QString cEncuesta::SQLiteTableInvitations() {
    return FileTableName(QStringLiteral("ovinvitations"));
}
QString cEncuesta::SQLiteTableControl() {
    return FileTableName(QStringLiteral("ovcontrol"));
}
QString cEncuesta::SQLiteTableAnswersTmp() {
    return FileTableName(QStringLiteral("ovanswerstmp"));
}
QString cEncuesta::SQLiteTableExtrasTmp() {
    return FileTableName(QStringLiteral("ovextrastmp"));
}

// ---- Statements -------------------------------------------------------------------------------

QString cEncuesta::CreateMySQL(const char* word) {
    const QString prefix = SQLTablePrefix();
    // The prefix and the underscore are written here and the helper's text follows directly, so
    // that text has to begin with the rest of the table name. With the prefix "abc" the statement
    // starts "CREATE TABLE abc_".
    return QStringLiteral("CREATE TABLE ") + prefix + QLatin1Char('_') +
           gRutinasGlobales::MySQLCreateTableQuery(QLatin1String(word));
}

QString cEncuesta::CreatePostgreSQL(const char* word) {
    const QString prefix = SQLTablePrefix();
    // Built like the MySQL statement, with the same start, but the rest comes from the PostgreSQL
    // helper because the two servers differ in column syntax.
    return QStringLiteral("CREATE TABLE ") + prefix + QLatin1Char('_') +
           gRutinasGlobales::PostgreSQLCreateTableQuery(QLatin1String(word));
}

QString cEncuesta::MySQLCreateTableUsers() {
    return CreateMySQL("ovusers");
}
QString cEncuesta::MySQLCreateTableAnswers() {
    return CreateMySQL("ovanswers");
}
QString cEncuesta::MySQLCreateTableExtras() {
    return CreateMySQL("ovextras");
}
QString cEncuesta::MySQLCreateTableInvitations() {
    return CreateMySQL("ovinvitations");
}
QString cEncuesta::MySQLCreateTableControl() {
    return CreateMySQL("ovcontrol");
}
QString cEncuesta::MySQLCreateTableAnswersTmp() {
    return CreateMySQL("ovanswerstmp");
}
// Creates the table that MySQLTableExtrasTmp names, although the two method names are formed
// differently.
QString cEncuesta::MySQLCreateTableExtraAnswersTmp() {
    return CreateMySQL("ovextrastmp");
}
QString cEncuesta::PostgreSQLCreateTableUsers() {
    return CreatePostgreSQL("ovusers");
}
QString cEncuesta::PostgreSQLCreateTableAnswers() {
    return CreatePostgreSQL("ovanswers");
}
QString cEncuesta::PostgreSQLCreateTableExtras() {
    return CreatePostgreSQL("ovextras");
}
QString cEncuesta::PostgreSQLCreateTableInvitations() {
    return CreatePostgreSQL("ovinvitations");
}
QString cEncuesta::PostgreSQLCreateTableControl() {
    return CreatePostgreSQL("ovcontrol");
}

// The values are quoted as SQL values: the fingerprint comes from a document that may have come
// from someone else, and this statement runs on the user's own server. MySQL also reads a
// backslash in a value as an escape, PostgreSQL does not.
QString cEncuesta::InsertControl(const QString& tabla, const FilasControl& filas, bool backslashEscapes) {
    // The text is taken by value because the replacement below edits it; the caller's rows stay
    // unchanged.
    const auto quoted = [backslashEscapes](QString text) {
        if (backslashEscapes) {
            // In MySQL's default mode a value ending in a backslash would otherwise escape its own
            // closing quote and run on into the next value. This comes before AddSlashesLite so
            // that only backslashes belonging to the value are doubled.
            text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        }
        return QLatin1Char('\'') + SuperiorMetodosBD::AddSlashesLite(text) + QLatin1Char('\'');
    };
    QStringList values;
    for (const auto& [atributo, valor] : filas) {
        values << QLatin1Char('(') + quoted(atributo) + QLatin1Char(',') + quoted(valor) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral("(attribute, value) VALUES") +
           values.join(QLatin1Char(','));
}

QString cEncuesta::MySQLInsertHashControl(const FilasControl& filas) {
    // The flag and the table name have to belong to the same server: true here, because MySQL
    // reads backslash escapes.
    return InsertControl(MySQLTableControl(), filas, true);
}

QString cEncuesta::PostgreSQLInsertHashControl(const FilasControl& filas) {
    // With false the backslashes go through single; doubled, PostgreSQL would store both of them.
    return InsertControl(PostgreSQLTableControl(), filas, false);
}
