// PostgreSqlServer: a PostgreSQL server for the peer tests of one test program, on 127.0.0.1 at a
// free port, with its data in a private temporary folder (initdb takes about a second). The first
// call of Shared() starts it; it stops when the test program ends. Register the test program with
// ONE_PROCESS so that all its tests share the one server. Logins over TCP need a password
// (scram-sha-256), as on a real server. When the tests run as root, the server runs as the
// "postgres" account, since PostgreSQL refuses root.
//
//   PostgreSqlServer& server = PostgreSqlServer::Shared();
//   ASSERT_TRUE(server.Started()) << server.Failure();     // the failure holds the server's log
//   const PeerDatabase db = server.CreateDatabase("install");  // own database, role, password
//   server.Sql(db.name, "SELECT 1");                           // as the superuser "postgres"
//   PHP: new PDO("pgsql:host=127.0.0.1;port=<db.port>;dbname=<db.name>", db.user, db.password)
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/peers/PeerSupport.h"

class PostgreSqlServer {
  public:
    static PostgreSqlServer& Shared();
    ~PostgreSqlServer();

    bool Started() const { return failure_.isEmpty(); }
    // Why the server did not start, with the end of its own log.
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }

    // A new database named after the prefix (letters, digits, "_"), owned by a login role of the
    // same name with a random password. Adds a test failure and returns a database without a name
    // when it cannot be made.
    PeerDatabase CreateDatabase(const QString& prefix);
    // Runs SQL statements as the superuser on the database ("postgres" when empty); stops at the
    // first error; rows unaligned, fields separated by "|".
    CommandResult Sql(const QString& database, const QString& sql);

  private:
    PostgreSqlServer();
    bool Start();
    QString Program(const QString& name) const;

    QTemporaryDir folder_;
    ChildProcess server_;
    QString binFolder_;
    QString superPassword_;
    quint16 port_ = 0;
    int databases_ = 0;
    QString failure_;
};
