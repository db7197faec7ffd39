/*
 * Creates a fresh PostgreSQL data folder, runs a server on it and carries out SQL through psql.
 * Start makes the superuser password, runs initdb and then calls Launch, with a new port if one
 * was lost. Launch remembers its arguments and log path, which Restart needs to bring the same
 * server back. The steps report through failure_, and Restart refuses to act unless the server
 * counts as started.
 */
#include "support/peers/PostgreSqlServer.h"

#include <signal.h>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

const QString kAccount = QStringLiteral("postgres");

// Debian keeps the server programs in /usr/lib/postgresql/<version>/bin: the newest one.
QString ServerBinFolder() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Numeric order puts 9.6 before 15, where plain text order would put it last. The walk from
    // the end then takes the newest version that has initdb: with 15 and 17 present but initdb
    // only in 15, the result is the folder of 15.
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/initdb"))) {
            return bin;
        }
    }
    // With an empty result, Program gives the bare name, which leaves finding it to the PATH.
    return {};
}

}  // namespace

PostgreSqlServer& PostgreSqlServer::Shared() {
    // Built on the first call and destroyed when the program exits normally. A failed start is not
    // tried again: later calls return the same object with its failure.
    static PostgreSqlServer server;
    return server;
}

PostgreSqlServer::PostgreSqlServer() : PostgreSqlServer(QStringList{}) {}

PostgreSqlServer::PostgreSqlServer(const QStringList& moreSettings)
    : DatabaseServer(QStringLiteral("/orvenda-postgresql-XXXXXX")), binFolder_(ServerBinFolder()) {
    Start(moreSettings);
}

QString PostgreSqlServer::Program(const QString& name) const {
    return binFolder_.isEmpty() ? name : binFolder_ + QLatin1Char('/') + name;
}

void PostgreSqlServer::Start(const QStringList& moreSettings) {
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for PostgreSQL");
        return;
    }
    superPassword_ = Peers::RandomHex(24);
    const QString passwordFile = folder_.filePath(QStringLiteral("superuser-password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(superPassword_.toUtf8() + '\n') < 0) {
        failure_ = QStringLiteral("cannot write %1").arg(passwordFile);
        return;
    }
    // Closing flushes the buffered password to disk, where initdb, a separate process, reads it.
    file.close();
    // This must come before initdb, which runs as the account, reads the password file and creates
    // the data folder inside this one.
    if (!Peers::GiveToAccount(folder_.path(), kAccount, &failure_)) {
        return;
    }
    const QString data = folder_.filePath(QStringLiteral("data"));
    const CommandResult init =
        Peers::RunCommand(Program(QStringLiteral("initdb")),
                          {QStringLiteral("--pgdata=") + data, QStringLiteral("--username=postgres"),
                           QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth-local=trust"),
                           QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--encoding=UTF8"),
                           QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                          {.runAs = kAccount});
    if (!init.ok()) {
        failure_ = QStringLiteral("initdb failed (is postgresql installed?):\n") + init.output;
        return;
    }
    const QString log = folder_.filePath(QStringLiteral("server.log"));
    // A port found free can be taken by another test's server before this one binds it; the
    // server then stops at once, and another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Without the old log, a port conflict from an earlier attempt cannot be mistaken for one
        // in this attempt.
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        QStringList arguments = {QStringLiteral("-D"), data,
                                 QStringLiteral("-p"), QString::number(port_),
                                 QStringLiteral("-k"), folder_.path()};
        // Small and unsafe on power loss: fast to start, fine for data that lives one test run.
        for (const char* setting : {"listen_addresses=127.0.0.1", "fsync=off", "full_page_writes=off",
                                    "synchronous_commit=off", "max_connections=40", "shared_buffers=16MB"}) {
            arguments << QStringLiteral("-c") << QString::fromLatin1(setting);
        }
        // Later settings of a name override earlier ones.
        for (const QString& setting : moreSettings) {
            // With "max_connections=16" here, the server gets 16 and not the 40 given above.
            arguments << QStringLiteral("-c") << setting;
        }
        failure_ = Launch(arguments, log);
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Address already in use"))) {
            break;
        }
    }
}

QString PostgreSqlServer::Launch(const QStringList& arguments, const QString& log) {
    arguments_ = arguments;
    log_ = log;
    // An open port is not enough: PostgreSQL turns logins away while it is still starting up, and
    // another server could hold the port. A query that logs in with this server's random password
    // settles both.
    const auto accepting = [this] {
        return Peers::LoopbackPortOpen(port_) && Sql({}, QStringLiteral("SELECT 1")).ok();
    };
    return Peers::StartServer(server_, QStringLiteral("PostgreSQL on port %1").arg(port_),
                              Program(QStringLiteral("postgres")), arguments,
                              {.logFile = log, .runAs = kAccount}, accepting, 120000);
}

bool PostgreSqlServer::Restart(int downMs) {
    if (!Started()) {
        return false;
    }
    // SIGINT: the fast shutdown, which ends the sessions a pooler keeps open (SIGTERM would wait
    // for them).
    if (::kill(server_.Pid(), SIGINT) != 0 || !server_.Wait(60000)) {
        failure_ = QStringLiteral("PostgreSQL on port %1 did not stop").arg(port_);
        return false;
    }
    QThread::msleep(downMs);
    // The same arguments mean the same port, so clients and poolers can reconnect without being
    // told. No other port is tried here, unlike in Start.
    failure_ = Launch(arguments_, log_);
    return failure_.isEmpty();
}

// An empty database name means "postgres". ON_ERROR_STOP makes psql stop at the first SQL error
// with a nonzero exit code; otherwise it would carry on and ok() would be true for a broken
// script.
CommandResult PostgreSqlServer::RunSqlFile(const QString& database, const QString& file) {
    return Peers::RunCommand(
        Program(QStringLiteral("psql")),
        {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--tuples-only"),
         QStringLiteral("--no-align"), QStringLiteral("--set=ON_ERROR_STOP=1"),
         QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=%1").arg(port_),
         QStringLiteral("--username=postgres"),
         QStringLiteral("--dbname=") + (database.isEmpty() ? QStringLiteral("postgres") : database),
         QStringLiteral("--file=") + file},
        {.environment = {QStringLiteral("PGPASSWORD=") + superPassword_,
                         QStringLiteral("PGCONNECT_TIMEOUT=10")}});
}

// The role comes first because the database names it as owner. The name is inserted unquoted and
// the password between single quotes, so the name must be a plain identifier and the password must
// contain no quote.
QString PostgreSqlServer::CreateDatabaseSql(const QString& name, const QString& password) const {
    return QStringLiteral(
               "CREATE ROLE %1 LOGIN PASSWORD '%2';\n"
               "CREATE DATABASE %1 OWNER %1 ENCODING 'UTF8' TEMPLATE template0;\n")
        .arg(name, password);
}
