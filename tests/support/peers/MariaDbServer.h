// MariaDbServer: a MariaDB server for the peer tests of one test program, on 127.0.0.1 at a free
// port, with its data in a private temporary folder. The first call of Shared() starts it (about
// half a second: the data folder is copied from a template initialised once per build tree in the
// peer cache); it stops when the test program ends. Register the test program with ONE_PROCESS
// so that all its tests share the one server.
//
//   MariaDbServer& server = MariaDbServer::Shared();
//   ASSERT_TRUE(server.Started()) << server.Failure();     // the failure holds the server's log
//   const PeerDatabase db = server.CreateDatabase("install");  // own database, user, password
//   server.Sql(db.name, "SELECT 1");                           // as the server's superuser
//   PHP: new PDO("mysql:host=127.0.0.1;port=<db.port>;dbname=<db.name>", db.user, db.password)
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/peers/PeerSupport.h"

class MariaDbServer {
  public:
    static MariaDbServer& Shared();
    ~MariaDbServer();

    bool Started() const { return failure_.isEmpty(); }
    // Why the server did not start, with the end of its own log.
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }

    // A new database named after the prefix (letters, digits, "_") with a user of the same name
    // and a random password, reachable from 127.0.0.1. Adds a test failure and returns a database
    // without a name when it cannot be made.
    PeerDatabase CreateDatabase(const QString& prefix);
    // Runs SQL statements as the superuser on the database (none when empty); tab-separated rows.
    CommandResult Sql(const QString& database, const QString& sql);

  private:
    MariaDbServer();
    bool Start();
    QString TemplateDataFolder(QString* failure);

    QTemporaryDir folder_;
    ChildProcess server_;
    quint16 port_ = 0;
    int databases_ = 0;
    QString failure_;
};
