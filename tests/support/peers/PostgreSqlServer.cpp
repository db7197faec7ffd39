#include "support/peers/PostgreSqlServer.h"

#include <gtest/gtest.h>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kAccount = QStringLiteral("postgres");

// Debian keeps the server programs in /usr/lib/postgresql/<version>/bin: the newest one.
QString ServerBinFolder() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/initdb"))) {
            return bin;
        }
    }
    return {};
}

}  // namespace

PostgreSqlServer& PostgreSqlServer::Shared() {
    static PostgreSqlServer server;
    return server;
}

PostgreSqlServer::PostgreSqlServer()
    : folder_(QDir::tempPath() + QStringLiteral("/orvenda-postgresql-XXXXXX")),
      binFolder_(ServerBinFolder()) {
    Start();
}

PostgreSqlServer::~PostgreSqlServer() {
    server_.Stop();
}

QString PostgreSqlServer::Program(const QString& name) const {
    return binFolder_.isEmpty() ? name : binFolder_ + QLatin1Char('/') + name;
}

bool PostgreSqlServer::Start() {
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for PostgreSQL");
        return false;
    }
    superPassword_ = Peers::RandomHex(24);
    const QString passwordFile = folder_.filePath(QStringLiteral("superuser-password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(superPassword_.toUtf8() + '\n') < 0) {
        failure_ = QStringLiteral("cannot write %1").arg(passwordFile);
        return false;
    }
    file.close();
    if (!Peers::GiveToAccount(folder_.path(), kAccount, &failure_)) {
        return false;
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
        return false;
    }
    port_ = Peers::FreeLoopbackPort();
    const QString log = folder_.filePath(QStringLiteral("server.log"));
    const QStringList arguments = {QStringLiteral("-D"), data,
                                   QStringLiteral("-p"), QString::number(port_),
                                   QStringLiteral("-k"), folder_.path(),
                                   QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"),
                                   QStringLiteral("-c"), QStringLiteral("fsync=off"),
                                   QStringLiteral("-c"), QStringLiteral("full_page_writes=off"),
                                   QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"),
                                   QStringLiteral("-c"), QStringLiteral("max_connections=40"),
                                   QStringLiteral("-c"), QStringLiteral("shared_buffers=16MB")};
    QString failure;
    const auto accepting = [this] {
        return Peers::LoopbackPortOpen(port_) &&
               Sql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok();
    };
    if (!server_.Start(Program(QStringLiteral("postgres")), arguments, {.logFile = log, .runAs = kAccount},
                       &failure) ||
        !Peers::WaitUntilReady(server_, accepting, 60000)) {
        server_.Stop();
        failure_ = QStringLiteral("PostgreSQL did not start on port %1. %2\n--- server log ---\n%3")
                       .arg(port_)
                       .arg(failure, Peers::LogTail(log));
        return false;
    }
    return true;
}

CommandResult PostgreSqlServer::Sql(const QString& database, const QString& sql) {
    if (!server_.Running()) {
        return {-1, failure_.isEmpty() ? QStringLiteral("the PostgreSQL server is not running") : failure_};
    }
    const QString input = folder_.filePath(QStringLiteral("statement-%1.sql").arg(Peers::RandomHex(8)));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(sql.toUtf8()) < 0) {
        return {-1, QStringLiteral("cannot write %1").arg(input)};
    }
    file.close();
    const CommandResult result = Peers::RunCommand(
        Program(QStringLiteral("psql")),
        {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--tuples-only"),
         QStringLiteral("--no-align"), QStringLiteral("--set=ON_ERROR_STOP=1"),
         QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=%1").arg(port_),
         QStringLiteral("--username=postgres"),
         QStringLiteral("--dbname=") + (database.isEmpty() ? QStringLiteral("postgres") : database),
         QStringLiteral("--file=") + input},
        {.environment = {QStringLiteral("PGPASSWORD=") + superPassword_,
                         QStringLiteral("PGCONNECT_TIMEOUT=10")}});
    QFile::remove(input);
    return result;
}

PeerDatabase PostgreSqlServer::CreateDatabase(const QString& prefix) {
    PeerDatabase database{QStringLiteral("127.0.0.1"), port_, {}, {}, {}};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!plain.match(prefix).hasMatch()) {
        ADD_FAILURE() << "database prefix must be letters, digits and _: " << prefix.toStdString();
        return database;
    }
    const QString name = QStringLiteral("%1_%2").arg(prefix.toLower()).arg(++databases_);
    const QString password = Peers::RandomHex(24);
    const CommandResult made =
        Sql({}, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2';\n"
                               "CREATE DATABASE %1 OWNER %1 ENCODING 'UTF8' TEMPLATE template0;\n")
                    .arg(name, password));
    if (!made.ok()) {
        ADD_FAILURE() << "creating PostgreSQL database " << name.toStdString() << " failed:\n"
                      << made.output.toStdString();
        return database;
    }
    database.name = name;
    database.user = name;
    database.password = password;
    return database;
}
