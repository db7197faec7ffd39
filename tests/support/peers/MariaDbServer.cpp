#include "support/peers/MariaDbServer.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

namespace {

// Small and unsafe on power loss: fast to start, fine for data that lives one test run.
const QStringList kServerSettings = {
    QStringLiteral("--skip-name-resolve"),           QStringLiteral("--innodb-buffer-pool-size=16M"),
    QStringLiteral("--innodb-log-file-size=4M"),     QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
    QStringLiteral("--innodb-doublewrite=0"),        QStringLiteral("--skip-log-bin"),
    QStringLiteral("--character-set-server=utf8mb4")};

// A benchmark measures the server as it is installed: InnoDB's own buffer pool of 128 MB.
bool ordinaryBufferPool = false;

QStringList ServerSettings() {
    QStringList settings = kServerSettings;
    if (ordinaryBufferPool) {
        settings.removeIf([](const QString& setting) {
            return setting.startsWith(QStringLiteral("--innodb-buffer-pool-size="));
        });
    }
    return settings;
}

QStringList AsRootIfRoot() {
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

}  // namespace

void MariaDbServer::UseOrdinaryBufferPool() {
    ordinaryBufferPool = true;
}

MariaDbServer& MariaDbServer::Shared() {
    static MariaDbServer server;
    return server;
}

MariaDbServer::MariaDbServer() : MariaDbServer(QStringList{}) {}

MariaDbServer::MariaDbServer(const QStringList& moreSettings)
    : DatabaseServer(QStringLiteral("/orvenda-mariadb-XXXXXX")) {
    Start(moreSettings);
}

// An initialised data folder in the peer cache, one per server version, made once under a lock
// (test programs run in parallel).
QString MariaDbServer::TemplateDataFolder() {
    const CommandResult version =
        Peers::RunCommand(QStringLiteral("mariadbd"), {QStringLiteral("--version")});
    if (!version.ok()) {
        failure_ =
            QStringLiteral("mariadbd --version failed (is mariadb-server installed?):\n") + version.output;
        return {};
    }
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(version.output.toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    const QString data = QDir(Peers::CacheFolder()).filePath(QStringLiteral("mariadb-%1").arg(key));
    QLockFile lock(data + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000)) {
        failure_ = QStringLiteral("%1 stayed locked").arg(data);
        return {};
    }
    if (QDir(data).exists(QStringLiteral("mysql"))) {
        return data;
    }
    const QString building = data + QStringLiteral(".new");
    QDir(building).removeRecursively();
    // Every MariaDB server, its bootstrap too, deletes the files named "#sql…" in its folder of
    // temporary files when it starts: in the shared /tmp those are the temporary tables that the
    // other test programs' servers are reading at that moment.
    const QTemporaryDir temporary(QDir(Peers::CacheFolder()).filePath(QStringLiteral("mariadb-tmp-XXXXXX")));
    if (!temporary.isValid()) {
        failure_ = QStringLiteral("no folder for MariaDB's temporary files");
        return {};
    }
    const CommandResult install = Peers::RunCommand(
        QStringLiteral("mariadb-install-db"),
        QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + building,
                    QStringLiteral("--tmpdir=") + temporary.path(),
                    QStringLiteral("--auth-root-authentication-method=normal"),
                    QStringLiteral("--skip-test-db")} +
            AsRootIfRoot() + kServerSettings);
    if (!install.ok() || !QDir().rename(building, data)) {
        failure_ = QStringLiteral("mariadb-install-db failed:\n") + install.output;
        return {};
    }
    return data;
}

void MariaDbServer::Start(const QStringList& moreSettings) {
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for MariaDB");
        return;
    }
    const QString templateData = TemplateDataFolder();
    if (templateData.isEmpty()) {
        return;
    }
    const QString data = folder_.filePath(QStringLiteral("data"));
    const CommandResult copy =
        Peers::RunCommand(QStringLiteral("cp"), {QStringLiteral("-a"), templateData, data});
    if (!copy.ok()) {
        failure_ = QStringLiteral("copying the MariaDB template failed:\n") + copy.output;
        return;
    }
    const QString log = folder_.filePath(QStringLiteral("server.log"));
    // A folder of temporary files of its own: see TemplateDataFolder().
    const QString temporary = folder_.filePath(QStringLiteral("tmp"));
    if (!QDir().mkpath(temporary)) {
        failure_ = QStringLiteral("no folder for MariaDB's temporary files");
        return;
    }
    // A port found free can be taken by another test's server before this one binds it: then the
    // other one would answer the readiness check. The server counts as started only once its own
    // log says it is ready, and a port lost that way is replaced by another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        const QStringList arguments =
            QStringList{QStringLiteral("--no-defaults"),
                        QStringLiteral("--datadir=") + data,
                        QStringLiteral("--socket=") + folder_.filePath(QStringLiteral("mysql.sock")),
                        QStringLiteral("--port=%1").arg(port_),
                        QStringLiteral("--bind-address=127.0.0.1"),
                        QStringLiteral("--pid-file=") + folder_.filePath(QStringLiteral("mysql.pid")),
                        QStringLiteral("--tmpdir=") + temporary,
                        QStringLiteral("--log-error=") + log} +
            AsRootIfRoot() + ServerSettings() + moreSettings;
        const auto ready = [this, &log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("ready for connections") &&
                   Peers::LoopbackPortOpen(port_);
        };
        failure_ = Peers::StartServer(server_, QStringLiteral("MariaDB on port %1").arg(port_),
                                      QStringLiteral("mariadbd"), arguments, {.logFile = log}, ready, 120000);
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Address already in use"))) {
            break;
        }
    }
}

CommandResult MariaDbServer::RunSqlFile(const QString& database, const QString& file) {
    QStringList arguments = {QStringLiteral("--no-defaults"),
                             QStringLiteral("--socket=") + folder_.filePath(QStringLiteral("mysql.sock")),
                             QStringLiteral("--user=root"), QStringLiteral("--batch"),
                             QStringLiteral("--skip-column-names")};
    if (!database.isEmpty()) {
        arguments << QStringLiteral("--database=") + database;
    }
    return Peers::RunCommand(QStringLiteral("mariadb"), arguments, {.inputFile = file});
}

QString MariaDbServer::CreateDatabaseSql(const QString& name, const QString& password) const {
    return QStringLiteral(
               "CREATE DATABASE `%1` CHARACTER SET utf8mb4;\n"
               "CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2';\n"
               "CREATE USER '%1'@'localhost' IDENTIFIED BY '%2';\n"
               "GRANT ALL ON `%1`.* TO '%1'@'127.0.0.1';\n"
               "GRANT ALL ON `%1`.* TO '%1'@'localhost';\n")
        .arg(name, password);
}
