// DatabaseServer: what the MariaDB and PostgreSQL test servers have in common: their private
// folder and server process, the start's outcome, making a database with its own login for one
// test, and running SQL as the superuser.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/peers/PeerSupport.h"

class DatabaseServer {
  public:
    virtual ~DatabaseServer() = default;
    DatabaseServer(const DatabaseServer&) = delete;
    DatabaseServer& operator=(const DatabaseServer&) = delete;

    bool Started() const { return failure_.isEmpty(); }
    // Why the server did not start, with the end of its own log.
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }

    // A new database named after the prefix (letters, digits, "_") and a numbered suffix, with a
    // login of the same name and a random password, reachable on 127.0.0.1. Adds a test failure
    // and returns a database without a name when it cannot be made.
    PeerDatabase CreateDatabase(const QString& prefix);
    // Runs SQL statements as the superuser on the database (the server's default one when empty);
    // stops at the first error.
    CommandResult Sql(const QString& database, const QString& sql);

  protected:
    explicit DatabaseServer(const QString& folderPattern);
    // The statements that make the database and its login.
    virtual QString CreateDatabaseSql(const QString& name, const QString& password) const = 0;
    // Runs the statements of the file with the server's command-line client.
    virtual CommandResult RunSqlFile(const QString& database, const QString& file) = 0;

    QTemporaryDir folder_;
    ChildProcess server_;  // after the folder: stopped before the folder goes
    quint16 port_ = 0;
    QString failure_;

  private:
    int databases_ = 0;
};
