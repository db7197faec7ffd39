#include "support/peers/PhpServer.h"

#include <QFile>

#include "support/peers/PeerSupport.h"

PhpServer::PhpServer(const QString& documentRoot, const QStringList& extraSettings, int workers,
                     const QStringList& environment)
    : WebServer(QStringLiteral("/orvenda-php-XXXXXX")) {
    const QStringList settings = PhpSettings(extraSettings);
    if (!Started()) {
        return;
    }
    QStringList settingArguments;
    for (const QString& setting : settings) {
        settingArguments << QStringLiteral("-d") << setting;
    }
    const QString log = Place(QStringLiteral("server.log"));
    // A free port can be taken by another test's server between the moment it is found free and
    // the moment php binds it; the other server would then answer the check below. So the server
    // counts as started only once its own log says it listens, and a port lost that way is
    // replaced by another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        const QStringList arguments =
            settingArguments + QStringList{QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port_),
                                           QStringLiteral("-t"), documentRoot};
        const QByteArray listening = QStringLiteral("127.0.0.1:%1) started").arg(port_).toUtf8();
        failure_ = Peers::StartServer(
            server_, QStringLiteral("php -S on port %1").arg(port_), QStringLiteral("php"), arguments,
            {.logFile = log,
             .environment =
                 environment + (workers > 1
                                    ? QStringList{QStringLiteral("PHP_CLI_SERVER_WORKERS=%1").arg(workers)}
                                    : QStringList{})},
            [this, &log, &listening] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains(listening) &&
                       Peers::LoopbackPortOpen(port_);
            },
            60000);
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Failed to listen"))) {
            break;
        }
    }
}

QString PhpServer::ServerLog() const {
    return Peers::LogTail(Place(QStringLiteral("server.log")));
}
