// PHPEngine, database back ends: what carries the survey's kind of server (its family in
// ServerKinds: MySQL or MariaDB, PostgreSQL, SQLite) into the generated PHP: connection values,
// table names, the connection and insert functions of the class file (and its block of what the
// servers do alike), the insert call of the answer-storing code, the PostgreSQL sequence lines
// and the database's expression for the current time. A kind of no family gives the empty value.
#include <QRegularExpression>

#include "webgen/PHPEngine.h"

using ServerKinds::Family;

QString PHPEngine::Puerto(const QString& stored) {
    return stored.isEmpty() ? QString() : QLatin1Char(':') + stored;
}

QString PHPEngine::Tag_MYSQL_HOSTNAME() {
    return PhpLiteral(Encuesta.MySQLHostname());
}
QString PHPEngine::Tag_MYSQL_PORTNUMBER() {
    return PhpLiteral(Puerto(Encuesta.MySQLPortnumber()));
}
QString PHPEngine::Tag_MYSQL_USERNAME() {
    return PhpLiteral(Encuesta.MySQLUsername());
}
QString PHPEngine::Tag_MYSQL_PASSWORD() {
    return PhpLiteral(Encuesta.MySQLPassword());
}
QString PHPEngine::Tag_MYSQL_DATABASE() {
    return PhpLiteral(Encuesta.MySQLDatabase());
}
QString PHPEngine::Tag_POSTGRESQL_HOSTNAME() {
    return PhpLiteral(Encuesta.PostgreSQLHostname());
}
QString PHPEngine::Tag_POSTGRESQL_PORTNUMBER() {
    return PhpLiteral(Puerto(Encuesta.PostgreSQLPortnumber()));
}
QString PHPEngine::Tag_POSTGRESQL_USERNAME() {
    return PhpLiteral(Encuesta.PostgreSQLUsername());
}
QString PHPEngine::Tag_POSTGRESQL_PASSWORD() {
    return PhpLiteral(Encuesta.PostgreSQLPassword());
}
QString PHPEngine::Tag_POSTGRESQL_DATABASE() {
    return PhpLiteral(Encuesta.PostgreSQLDatabase());
}
QString PHPEngine::Tag_SQLITE_DATABASE() {
    return PhpLiteral(Encuesta.SQLiteDatabase());
}

// Table names are plain identifiers (the prefix is checked by the reader): no literal escaping.
QString PHPEngine::Tag_MYSQL_USERS_TABLE() {
    return Encuesta.MySQLTableUsers();
}
QString PHPEngine::Tag_MYSQL_ANSWERS_TABLE() {
    return Encuesta.MySQLTableAnswers();
}
QString PHPEngine::Tag_MYSQL_EXTRAS_TABLE() {
    return Encuesta.MySQLTableExtras();
}
QString PHPEngine::Tag_MYSQL_INVITATIONS_TABLE() {
    return Encuesta.MySQLTableInvitations();
}
QString PHPEngine::Tag_MYSQL_CONTROL_TABLE() {
    return Encuesta.MySQLTableControl();
}
QString PHPEngine::Tag_POSTGRESQL_USERS_TABLE() {
    return Encuesta.PostgreSQLTableUsers();
}
QString PHPEngine::Tag_POSTGRESQL_ANSWERS_TABLE() {
    return Encuesta.PostgreSQLTableAnswers();
}
QString PHPEngine::Tag_POSTGRESQL_EXTRAS_TABLE() {
    return Encuesta.PostgreSQLTableExtras();
}
QString PHPEngine::Tag_POSTGRESQL_INVITATIONS_TABLE() {
    return Encuesta.PostgreSQLTableInvitations();
}
QString PHPEngine::Tag_POSTGRESQL_CONTROL_TABLE() {
    return Encuesta.PostgreSQLTableControl();
}
QString PHPEngine::Tag_SQLITE_USERS_TABLE() {
    return Encuesta.SQLiteTableUsers();
}
QString PHPEngine::Tag_SQLITE_ANSWERS_TABLE() {
    return Encuesta.SQLiteTableAnswers();
}
QString PHPEngine::Tag_SQLITE_EXTRAS_TABLE() {
    return Encuesta.SQLiteTableExtras();
}
QString PHPEngine::Tag_SQLITE_INVITATIONS_TABLE() {
    return Encuesta.SQLiteTableInvitations();
}

QString PHPEngine::NombreTabla(ServerTable table) {
    if (ServerKinds::TakesPrefix(Encuesta.ServerFamily())) {
        switch (table) {
            case ServerTable::Users:
                return Encuesta.MySQLTableUsers();
            case ServerTable::Answers:
                return Encuesta.MySQLTableAnswers();
            case ServerTable::Extras:
                return Encuesta.MySQLTableExtras();
            case ServerTable::Invitations:
                return Encuesta.MySQLTableInvitations();
            case ServerTable::Control:
                return Encuesta.MySQLTableControl();
            case ServerTable::AnswersTmp:
                return Encuesta.MySQLTableAnswersTmp();
            case ServerTable::ExtrasTmp:
                return Encuesta.MySQLTableExtrasTmp();
        }
    }
    switch (table) {
        case ServerTable::Users:
            return Encuesta.SQLiteTableUsers();
        case ServerTable::Answers:
            return Encuesta.SQLiteTableAnswers();
        case ServerTable::Extras:
            return Encuesta.SQLiteTableExtras();
        case ServerTable::Invitations:
            return Encuesta.SQLiteTableInvitations();
        case ServerTable::Control:
            return Encuesta.SQLiteTableControl();
        case ServerTable::AnswersTmp:
            return Encuesta.SQLiteTableAnswersTmp();
        case ServerTable::ExtrasTmp:
            return Encuesta.SQLiteTableExtrasTmp();
    }
    return {};
}

QString PHPEngine::Tag_FUNCTION_DATABASECONNECTION() {
    const Family family = Encuesta.ServerFamily();
    QString text;
    if (family == Family::MySql) {
        text = Pieza("php_database_connection_mysql");
        Fill(text, "%%MYSQL_HOSTNAME%%", Tag_MYSQL_HOSTNAME());
        Fill(text, "%%MYSQL_PORTNUMBER%%", Tag_MYSQL_PORTNUMBER());
        Fill(text, "%%MYSQL_USERNAME%%", Tag_MYSQL_USERNAME());
        Fill(text, "%%MYSQL_PASSWORD%%", Tag_MYSQL_PASSWORD());
        Fill(text, "%%MYSQL_DATABASE%%", Tag_MYSQL_DATABASE());
        Fill(text, "%%MYSQL_CONTROL_TABLE%%", Tag_MYSQL_CONTROL_TABLE());
    } else if (family == Family::PostgreSql) {
        text = Pieza("php_database_connection_postgresql");
        Fill(text, "%%POSTGRESQL_HOSTNAME%%", Tag_POSTGRESQL_HOSTNAME());
        Fill(text, "%%POSTGRESQL_PORTNUMBER%%", Tag_POSTGRESQL_PORTNUMBER());
        Fill(text, "%%POSTGRESQL_USERNAME%%", Tag_POSTGRESQL_USERNAME());
        Fill(text, "%%POSTGRESQL_PASSWORD%%", Tag_POSTGRESQL_PASSWORD());
        Fill(text, "%%POSTGRESQL_DATABASE%%", Tag_POSTGRESQL_DATABASE());
        Fill(text, "%%POSTGRESQL_CONTROL_TABLE%%", Tag_POSTGRESQL_CONTROL_TABLE());
    } else if (family == Family::Sqlite) {
        text = Pieza("php_database_connection_sqlite");
        Fill(text, "%%SQLITE_DATABASE%%", Tag_SQLITE_DATABASE());
        Fill(text, "%%SQLITE_USERS_TABLE%%", Tag_SQLITE_USERS_TABLE());
    }
    return text + QStringLiteral("\n\n");
}

void PHPEngine::ServerBlock(QString& text) {
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql || family == Family::PostgreSql) {
        FillLine(text, "%%BLOCK_SERVER%%", QString());
        FillLine(text, "%%/BLOCK_SERVER%%", QString());
        return;
    }
    static const QRegularExpression block(QStringLiteral("%%BLOCK_SERVER%%\n.*?%%/BLOCK_SERVER%%\n"),
                                          QRegularExpression::DotMatchesEverythingOption);
    text.remove(block);
}

QString PHPEngine::PiezaDelTipo(const char* mysql, const char* postgresql, const char* sqlite) {
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql) {
        return Pieza(mysql);
    }
    if (family == Family::PostgreSql) {
        return Pieza(postgresql);
    }
    return family == Family::Sqlite ? Pieza(sqlite) : QString();
}

// The insert method of the server's kind holds back the rows whose id is not wanted, and the
// storing functions send them with SendPendingRows().
QString PHPEngine::Tag_FUNCTION_INSERTINTODATABASE() {
    return PiezaDelTipo("php_survey_insertdatabase_mysql", "php_survey_insertdatabase_postgresql",
                        "php_survey_insertdatabase_sqlite") +
           QStringLiteral("\n\n") + Pieza("php_survey_pendingrows") + QStringLiteral("\n\n");
}

QString PHPEngine::PHP_DBInsert_Function_Name(bool returnId) {
    const Family family = Encuesta.ServerFamily();
    const QString id = returnId ? QStringLiteral("true)") : QStringLiteral("false)");
    if (family == Family::MySql) {
        return QStringLiteral("$this->InsertIntoMySQL($sqlcmd, $sqlparams, ") + id;
    }
    if (family == Family::PostgreSql) {
        return QStringLiteral("$this->InsertIntoPostgreSQL($sqlcmd, $sqlparams, $sequence, ") + id;
    }
    if (family == Family::Sqlite) {
        return QStringLiteral("$this->InsertIntoSQLite($sqlcmd, $sqlparams, ") + id;
    }
    return {};
}

// PostgreSQL names a serial column's sequence after its table and column.
QString PHPEngine::LineaSecuencia(const QString& table, const char* column) {
    if (Encuesta.ServerFamily() != Family::PostgreSql) {
        return {};
    }
    return QStringLiteral("$sequence = '") + table + QLatin1Char('_') + QLatin1String(column) +
           QStringLiteral("_seq';\n");
}

QString PHPEngine::PHP_Sequence_Variable_Answers() {
    return LineaSecuencia(Encuesta.PostgreSQLTableAnswers(), "sreid");
}
QString PHPEngine::PHP_Sequence_Variable_Extras() {
    return LineaSecuencia(Encuesta.PostgreSQLTableExtras(), "sraid");
}
QString PHPEngine::PHP_Sequence_Variable_Users() {
    return LineaSecuencia(Encuesta.PostgreSQLTableUsers(), "susid");
}

QString PHPEngine::Tag_DATETIME_NOW() {
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql || family == Family::PostgreSql) {
        return QStringLiteral("NOW()");
    }
    if (family == Family::Sqlite) {
        return QStringLiteral("datetime('now')");
    }
    return {};
}
