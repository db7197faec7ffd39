/*
 * Creates databases and runs SQL for the test servers, leaving the SQL dialect and the
 * command-line client to subclasses. CreateDatabase builds on Sql, which passes its statements
 * through a temporary file to RunSqlFile.
 */
#include "support/peers/DatabaseServer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

DatabaseServer::DatabaseServer(const QString& folderPattern) : folder_(QDir::tempPath() + folderPattern) {}

CommandResult DatabaseServer::Sql(const QString& database, const QString& sql) {
    if (!server_.Running()) {
        // A failed start is reported with its own reason in place of the general one.
        return {-1, failure_.isEmpty() ? QStringLiteral("the database server is not running") : failure_};
    }
    const QString input = folder_.filePath(QStringLiteral("statements-%1.sql").arg(Peers::RandomHex(8)));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(sql.toUtf8()) < 0) {
        return {-1, QStringLiteral("cannot write %1").arg(input)};
    }
    // Closed first, so that the client finds all the statements in the file.
    file.close();
    const CommandResult result = RunSqlFile(database, input);
    QFile::remove(input);
    return result;
}

PeerDatabase DatabaseServer::CreateDatabase(const QString& prefix) {
    // Host and port are filled in from the start; the name stays empty until creation has
    // succeeded.
    PeerDatabase database{QStringLiteral("127.0.0.1"), port_, {}, {}, {}};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!plain.match(prefix).hasMatch()) {
        ADD_FAILURE() << "database prefix must be letters, digits and _: " << prefix.toStdString();
        return database;
    }
    // The counter also advances when creation fails, so a number is not used twice: "Survey" as
    // the third gives "survey_3".
    const QString name = QStringLiteral("%1_%2").arg(prefix.toLower()).arg(++databases_);
    const QString password = Peers::RandomHex(24);
    const CommandResult made = Sql({}, CreateDatabaseSql(name, password));
    if (!made.ok()) {
        ADD_FAILURE() << "creating database " << name.toStdString() << " failed:\n"
                      << made.output.toStdString();
        return database;
    }
    database.name = name;
    database.user = name;
    database.password = password;
    return database;
}
