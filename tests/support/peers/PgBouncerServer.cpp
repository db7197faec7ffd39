/*
 * Runs one pgbouncer in a temporary folder in front of a local PostgreSQL server and lets
 * databases in one at a time. The constructor writes the login file, the access rules and the
 * configuration, then starts the program, on another port if the first was taken. Admit adds a
 * login to the file, signals the running process and polls through psql until a query gets
 * through. failure_ ties these together: while it is empty the pooler counts as started, and Admit
 * relies on that before it signals the process.
 */
#include "support/peers/PgBouncerServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

const QString kPoolerAccount = QStringLiteral("postgres");

// Debian installs it in /usr/sbin, which an ordinary user's PATH may lack.
QString PoolerProgram() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("pgbouncer"));
    return found.isEmpty() ? QStringLiteral("/usr/sbin/pgbouncer") : found;
}

bool WritePoolerFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A value in the double quotes of the auth file, where a quote is doubled.
QByteArray InAuthFile(const QString& value) {
    // For example, the value a"b is written as "a""b".
    return '"' + value.toUtf8().replace('"', "\"\"") + '"';
}

}  // namespace

PgBouncerServer::PgBouncerServer(quint16 serverPort, int poolSize, const QStringList& moreSettings)
    : folder_(QDir::tempPath() + QStringLiteral("/orvenda-pgbouncer-XXXXXX")) {
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for pgbouncer");
        return;
    }
    const QString hba = folder_.filePath(QStringLiteral("hba.conf"));
    // No login is known yet, so the login file holds just a newline here. Admit fills it later.
    // The access rules let socket clients in unchecked and ask SCRAM of clients on 127.0.0.1.
    if (!WriteLogins() ||
        !WritePoolerFile(hba, "local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n")) {
        failure_ = QStringLiteral("cannot write the logins of pgbouncer in %1").arg(folder_.path());
        return;
    }
    const QString log = folder_.filePath(QStringLiteral("pgbouncer.log"));
    const QString configuration = folder_.filePath(QStringLiteral("pgbouncer.ini"));
    // A port found free can be taken before pgbouncer binds it. Only that failure is worth another
    // port; any other ends the loop with its text kept in failure_.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        // The "*" entry passes a database of any name on to the server under the same name, so
        // Admit has to add logins only. A poolSize of 16 gives a pool of 16 with 4 connections
        // kept open, 2 gives 2 and 2, and 0 is raised to 1 and 1.
        const QByteArray text =
            "[databases]\n* = host=127.0.0.1 port=" + QByteArray::number(serverPort) +
            "\n\n[pgbouncer]\nlisten_addr = 127.0.0.1\nlisten_port = " + QByteArray::number(port_) +
            "\nunix_socket_dir = " + folder_.path().toUtf8() +
            "\npidfile = " + folder_.filePath(QStringLiteral("pgbouncer.pid")).toUtf8() +
            "\nauth_type = hba\nauth_hba_file = " + hba.toUtf8() +
            "\nauth_file = " + folder_.filePath(QStringLiteral("logins.txt")).toUtf8() +
            "\npool_mode = transaction\ndefault_pool_size = " + QByteArray::number(std::max(poolSize, 1)) +
            // A few server connections kept open for each login, each client's statement on the
            // next in turn: a client's two statements outside a transaction go to two of them, as
            // they do in a busy pool.
            "\nmin_pool_size = " + QByteArray::number(std::min(std::max(poolSize, 1), 4)) +
            "\nserver_round_robin = 1\nmax_client_conn = 1000\n"
            "query_wait_timeout = 4\n"
            "server_login_retry = 1\n" +
            moreSettings.join('\n').toUtf8() + '\n';
        // The folder changes hands after the files are written, because the postgres account must
        // read them and create its socket, pid file and log beside them. An ordinary user skips
        // this step.
        if (!WritePoolerFile(configuration, text) ||
            (geteuid() == 0 && !Peers::GiveToAccount(folder_.path(), kPoolerAccount, &failure_))) {
            failure_ =
                QStringLiteral("cannot prepare pgbouncer's folder %1 %2").arg(folder_.path(), failure_);
            return;
        }
        const quint16 port = port_;
        failure_ = Peers::StartServer(
            server_, QStringLiteral("pgbouncer on port %1").arg(port_), PoolerProgram(), {configuration},
            {.logFile = log, .runAs = kPoolerAccount}, [port] { return Peers::LoopbackPortOpen(port); },
            30000);
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Address already in use"))) {
            break;
        }
    }
}

PgBouncerServer::~PgBouncerServer() {
    server_.Stop();
}

bool PgBouncerServer::WriteLogins() {
    return WritePoolerFile(folder_.filePath(QStringLiteral("logins.txt")),
                           logins_.join('\n').toUtf8() + '\n');
}

PeerDatabase PgBouncerServer::Admit(const PeerDatabase& database, Login login) {
    PeerDatabase through = database;
    // PostgreSQL clients take a host that starts with a slash as a socket folder. The port still
    // matters there, since it is part of the socket file's name.
    through.host = login == Login::Socket ? folder_.path() : QStringLiteral("127.0.0.1");
    through.port = port_;
    if (!Started()) {
        ADD_FAILURE() << "pgbouncer is not running: " << failure_.toStdString();
        return {};
    }
    const QString line = QString::fromUtf8(InAuthFile(database.user) + ' ' + InAuthFile(database.password));
    // Admitting the same user and password again, say first for SCRAM and then for the socket,
    // adds no second line and sends no signal.
    if (!logins_.contains(line)) {
        logins_ << line;
        // pgbouncer reads its logins again on SIGHUP.
        if (!WriteLogins() || ::kill(server_.Pid(), SIGHUP) != 0) {
            ADD_FAILURE() << "cannot give pgbouncer the login of " << database.user.toStdString();
            return {};
        }
    }
    // The signal returns before the file has been read again, so the first tries may be refused.
    // The limit counts the pauses alone, 100 of 100 ms; the time psql takes comes on top.
    for (int waited = 0; waited < 10000; waited += 100) {
        if (Answers(through)) {
            return through;
        }
        QThread::msleep(100);
    }
    failure_ = QStringLiteral("pgbouncer does not let %1 in:\n%2")
                   .arg(database.user, Peers::LogTail(folder_.filePath(QStringLiteral("pgbouncer.log"))));
    ADD_FAILURE() << failure_.toStdString();
    return {};
}

// The query has to reach the PostgreSQL server, so success proves both the client's login to the
// pooler and the pooler's login to the server.
bool PgBouncerServer::Answers(const PeerDatabase& through) {
    return Peers::RunCommand(
               QStringLiteral("psql"),
               {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                QStringLiteral("--host=") + through.host, QStringLiteral("--port=%1").arg(through.port),
                QStringLiteral("--username=") + through.user, QStringLiteral("--dbname=") + through.name,
                QStringLiteral("--command=SELECT 1")},
               {.environment = {QStringLiteral("PGPASSWORD=") + through.password,
                                QStringLiteral("PGCONNECT_TIMEOUT=5")}},
               10000)
        .ok();
}
