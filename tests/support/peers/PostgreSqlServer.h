// PostgreSqlServer: a PostgreSQL server for the peer tests of one test program, on 127.0.0.1 at a
// free port, with its data in a private temporary folder (initdb takes about a second). The first
// call of Shared() starts it; it stops when the test program ends. Register the test program with
// ONE_PROCESS so that all its tests share the one server. Logins over TCP need a password
// (scram-sha-256), as on a real server. When the tests run as root, the server runs as the
// "postgres" account, since PostgreSQL refuses root.
//
//   PostgreSqlServer& server = PostgreSqlServer::Shared();
//   ASSERT_TRUE(server.Started()) << server.Failure().toStdString();  // with the server's log
//   const PeerDatabase db = server.CreateDatabase("install");  // own database, role, password
//   server.Sql(db.name, "SELECT 1");  // as "postgres"; output: rows unaligned, fields split by "|"
//   PHP: new PDO("pgsql:host=127.0.0.1;port=<db.port>;dbname=<db.name>", db.user, db.password)
#pragma once

#include "support/peers/DatabaseServer.h"

class PostgreSqlServer final : public DatabaseServer {
  public:
    static PostgreSqlServer& Shared();
    // A server of the test's own, started with further settings of the server's command line
    // ("max_connections=16", each given as -c); it stops when the object goes.
    explicit PostgreSqlServer(const QStringList& moreSettings);
    // Stops the server as an administrator's restart does (a fast shutdown: every session ended,
    // each open transaction rolled back), waits `downMs`, and starts it again on the same port
    // and data; false, with the failure, when it does not come back. Call it on the thread that
    // started the server: the server's process ends with the thread that started it.
    bool Restart(int downMs = 0);

  private:
    PostgreSqlServer();
    void Start(const QStringList& moreSettings);
    QString Program(const QString& name) const;
    QString CreateDatabaseSql(const QString& name, const QString& password) const override;
    CommandResult RunSqlFile(const QString& database, const QString& file) override;

    // Starts the server on the data folder with the arguments; the failure, empty once it accepts.
    QString Launch(const QStringList& arguments, const QString& log);

    QString binFolder_;
    QString superPassword_;
    QStringList arguments_;  // of the running server
    QString log_;
};
