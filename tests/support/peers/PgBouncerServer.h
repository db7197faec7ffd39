// PgBouncerServer: Debian's pgbouncer for one test, in front of a PostgreSQL server of the tests,
// in transaction pooling mode, as PostgreSQL hosts put it in front of many PHP workers: a server
// connection serves one client's transaction at a time and then the next client's, and a client's
// next transaction goes to the next of the server connections it keeps open, in turn. It listens on
// 127.0.0.1 at a free port, where a login is checked by SCRAM as the server's own is, and on a
// socket in its private folder, where it is not checked at all (a login that costs nothing, for
// a pooler on the web host itself); towards the server it logs in with each database's own
// password by SCRAM either way. Its configuration, logins, pid file and log stay in that folder;
// as root it runs as the "postgres" account (pgbouncer refuses root). It stops with the object,
// and with the test program however that ends.
//
//   PgBouncerServer pooler(PostgreSqlServer::Shared().Port());
//   ASSERT_TRUE(pooler.Started()) << pooler.Failure().toStdString();
//   const PeerDatabase through = pooler.Admit(db);                       // 127.0.0.1, SCRAM
//   const PeerDatabase cheap = pooler.Admit(db, PgBouncerServer::Login::Socket);  // host = folder
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/peers/ChildProcess.h"
#include "support/peers/PeerSupport.h"

class PgBouncerServer {
  public:
    // How a client logs in to the pooler: by SCRAM over 127.0.0.1, or unchecked over its socket.
    enum class Login { Scram, Socket };

    // In front of the PostgreSQL server at the port on 127.0.0.1, with at most `poolSize` server
    // connections for each database and login, and further settings of its own ("name = value"),
    // which override those below. As the survey's help asks of a pooler, a client waits in its
    // queue for a server connection `query_wait_timeout` (4) seconds at most, below the survey's
    // bound of 5, and a server that refused a login (restarting) is tried again after
    // `server_login_retry` (1) second.
    explicit PgBouncerServer(quint16 serverPort, int poolSize = 16, const QStringList& moreSettings = {});
    ~PgBouncerServer();
    PgBouncerServer(const PgBouncerServer&) = delete;
    PgBouncerServer& operator=(const PgBouncerServer&) = delete;

    bool Started() const { return failure_.isEmpty(); }
    // Why it did not start, or why the last Admit failed, with the end of its log.
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }
    // The folder of its socket, as a PostgreSQL client names it for the host.
    QString SocketFolder() const { return folder_.path(); }

    // Lets the pooler log in to the server as the database's own login, and returns the database
    // as a client reaches it through the pooler (the host and port changed). Adds a test failure
    // and returns a database without a name when the pooler does not take it.
    PeerDatabase Admit(const PeerDatabase& database, Login login = Login::Scram);

  private:
    bool WriteLogins();
    bool Answers(const PeerDatabase& through);

    QTemporaryDir folder_;
    ChildProcess server_;  // after the folder: stopped before the folder goes
    quint16 port_ = 0;
    QString failure_;
    QStringList logins_;  // the auth file's lines
};
