#include "support/peers/MariaDbServer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

namespace {

// Small and unsafe on power loss: fast to start, fine for data that lives one test run.
const QStringList kServerSettings = {
    QStringLiteral("--skip-name-resolve"),           QStringLiteral("--innodb-buffer-pool-size=16M"),
    QStringLiteral("--innodb-log-file-size=4M"),     QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
    QStringLiteral("--innodb-doublewrite=0"),        QStringLiteral("--skip-log-bin"),
    QStringLiteral("--character-set-server=utf8mb4")};

QStringList AsRootIfRoot() {
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

}  // namespace

MariaDbServer& MariaDbServer::Shared() {
    static MariaDbServer server;
    return server;
}

MariaDbServer::MariaDbServer() : folder_(QDir::tempPath() + QStringLiteral("/orvenda-mariadb-XXXXXX")) {
    Start();
}

MariaDbServer::~MariaDbServer() {
    server_.Stop();
}

QString MariaDbServer::TemplateDataFolder(QString* failure) {
    const CommandResult version =
        Peers::RunCommand(QStringLiteral("mariadbd"), {QStringLiteral("--version")});
    if (!version.ok()) {
        *failure =
            QStringLiteral("mariadbd --version failed (is mariadb-server installed?):\n") + version.output;
        return {};
    }
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(version.output.toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    const QDir cache(Peers::CacheFolder());
    const QString data = cache.filePath(QStringLiteral("mariadb-%1").arg(key));
    QLockFile lock(data + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000)) {
        *failure = QStringLiteral("the MariaDB template in %1 stayed locked").arg(cache.path());
        return {};
    }
    if (QDir(data).exists(QStringLiteral("mysql"))) {
        return data;
    }
    const QString building = data + QStringLiteral(".new");
    QDir(building).removeRecursively();
    const CommandResult install = Peers::RunCommand(
        QStringLiteral("mariadb-install-db"),
        QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + building,
                    QStringLiteral("--auth-root-authentication-method=normal"),
                    QStringLiteral("--skip-test-db")} +
            AsRootIfRoot() + kServerSettings);
    if (!install.ok() || !QDir().rename(building, data)) {
        *failure = QStringLiteral("mariadb-install-db failed:\n") + install.output;
        return {};
    }
    return data;
}

bool MariaDbServer::Start() {
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for MariaDB");
        return false;
    }
    const QString templateData = TemplateDataFolder(&failure_);
    if (templateData.isEmpty()) {
        return false;
    }
    const QString data = folder_.filePath(QStringLiteral("data"));
    const CommandResult copy =
        Peers::RunCommand(QStringLiteral("cp"), {QStringLiteral("-a"), templateData, data});
    if (!copy.ok()) {
        failure_ = QStringLiteral("copying the MariaDB template failed:\n") + copy.output;
        return false;
    }
    port_ = Peers::FreeLoopbackPort();
    const QString log = folder_.filePath(QStringLiteral("server.log"));
    const QStringList arguments =
        QStringList{QStringLiteral("--no-defaults"),
                    QStringLiteral("--datadir=") + data,
                    QStringLiteral("--socket=") + folder_.filePath(QStringLiteral("mysql.sock")),
                    QStringLiteral("--port=%1").arg(port_),
                    QStringLiteral("--bind-address=127.0.0.1"),
                    QStringLiteral("--pid-file=") + folder_.filePath(QStringLiteral("mysql.pid")),
                    QStringLiteral("--log-error=") + log} +
        AsRootIfRoot() + kServerSettings;
    QString failure;
    if (!server_.Start(QStringLiteral("mariadbd"), arguments, {.logFile = log}, &failure) ||
        !Peers::WaitUntilReady(
            server_, [this] { return Peers::LoopbackPortOpen(port_); }, 60000)) {
        server_.Stop();
        failure_ = QStringLiteral("MariaDB did not start on port %1. %2\n--- server log ---\n%3")
                       .arg(port_)
                       .arg(failure, Peers::LogTail(log));
        return false;
    }
    return true;
}

CommandResult MariaDbServer::Sql(const QString& database, const QString& sql) {
    if (!Started()) {
        return {-1, failure_};
    }
    const QString input = folder_.filePath(QStringLiteral("statement-%1.sql").arg(Peers::RandomHex(8)));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(sql.toUtf8()) < 0) {
        return {-1, QStringLiteral("cannot write %1").arg(input)};
    }
    file.close();
    QStringList arguments = {QStringLiteral("--no-defaults"),
                             QStringLiteral("--socket=") + folder_.filePath(QStringLiteral("mysql.sock")),
                             QStringLiteral("--user=root"), QStringLiteral("--batch"),
                             QStringLiteral("--skip-column-names")};
    if (!database.isEmpty()) {
        arguments << QStringLiteral("--database=") + database;
    }
    const CommandResult result =
        Peers::RunCommand(QStringLiteral("mariadb"), arguments, {.inputFile = input});
    QFile::remove(input);
    return result;
}

PeerDatabase MariaDbServer::CreateDatabase(const QString& prefix) {
    PeerDatabase database{QStringLiteral("127.0.0.1"), port_, {}, {}, {}};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!plain.match(prefix).hasMatch()) {
        ADD_FAILURE() << "database prefix must be letters, digits and _: " << prefix.toStdString();
        return database;
    }
    const QString name = QStringLiteral("%1_%2").arg(prefix.toLower()).arg(++databases_);
    const QString password = Peers::RandomHex(24);
    const CommandResult made = Sql({}, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4;\n"
                                                      "CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2';\n"
                                                      "CREATE USER '%1'@'localhost' IDENTIFIED BY '%2';\n"
                                                      "GRANT ALL ON `%1`.* TO '%1'@'127.0.0.1';\n"
                                                      "GRANT ALL ON `%1`.* TO '%1'@'localhost';\n")
                                           .arg(name, password));
    if (!made.ok()) {
        ADD_FAILURE() << "creating MariaDB database " << name.toStdString() << " failed:\n"
                      << made.output.toStdString();
        return database;
    }
    database.name = name;
    database.user = name;
    database.password = password;
    return database;
}
