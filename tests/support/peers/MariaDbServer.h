// MariaDbServer: a MariaDB server for the peer tests of one test program, on 127.0.0.1 at a free
// port, with its data in a private temporary folder. The first call of Shared() starts it (about
// half a second: the data folder is copied from a template initialised once per build tree in the
// peer cache); it stops when the test program ends. Register the test program with ONE_PROCESS
// so that all its tests share the one server. The superuser is root without a password over the
// server's private socket; each test database has its own user with a password.
//
//   MariaDbServer& server = MariaDbServer::Shared();
//   ASSERT_TRUE(server.Started()) << server.Failure().toStdString();  // with the server's log
//   const PeerDatabase db = server.CreateDatabase("install");  // own database, user, password
//   server.Sql(db.name, "SELECT 1");  // as root; output: tab-separated rows, no column names
//   PHP: new PDO("mysql:host=127.0.0.1;port=<db.port>;dbname=<db.name>", db.user, db.password)
#pragma once

#include "support/peers/DatabaseServer.h"

class MariaDbServer final : public DatabaseServer {
  public:
    static MariaDbServer& Shared();
    // A server of the test's own, started with further settings of the server's command line
    // ("--max-allowed-packet=1M"); it stops when the object goes.
    explicit MariaDbServer(const QStringList& moreSettings);
    // Before the first Shared(): the server runs with InnoDB's ordinary buffer pool instead of
    // the tests' small one (for benchmarks, which measure the server as it is installed).
    static void UseOrdinaryBufferPool();

  private:
    MariaDbServer();
    void Start(const QStringList& moreSettings);
    QString TemplateDataFolder();
    QString CreateDatabaseSql(const QString& name, const QString& password) const override;
    CommandResult RunSqlFile(const QString& database, const QString& file) override;
};
