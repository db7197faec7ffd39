#include "app/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <cstdio>

namespace {

// A list of file names is small; a longer message is not one of ours and is dropped.
constexpr qint64 kLargestMessage = 1 << 20;

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) {
        server_->close();
    }
}

QString SingleInstance::LockPath() const {
    return QDir(folder_).filePath(QStringLiteral("orvenda-survey.lock"));
}

QString SingleInstance::SocketPath() const {
    return QDir(folder_).filePath(QStringLiteral("orvenda-survey.socket"));
}

bool SingleInstance::TryBecomeFirst() {
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(LockPath());
    // A running first copy holds its lock for as long as it runs, however long that is; only a
    // lock whose copy is gone is stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath());
    if (!server_->listen(SocketPath())) {
        // This copy still runs; later copies then cannot hand it their files.
        std::fprintf(stderr, "Orvenda Survey: cannot listen on %s: %s\n", qPrintable(SocketPath()),
                     qPrintable(server_->errorString()));
        return true;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            Receive(socket);
        }
    });
    return true;
}

void SingleInstance::Receive(QLocalSocket* socket) {
    auto message = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
        message->append(socket->readAll());
        if (message->size() > kLargestMessage) {
            message->clear();
            socket->abort();
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
        socket->deleteLater();
        message->append(socket->readAll());
        QDataStream in(*message);
        QStringList files;
        in >> files;
        if (in.status() == QDataStream::Ok && !message->isEmpty()) {
            emit FilesReceived(files);
        }
    });
}

bool SingleInstance::HandOver(const QStringList& files, int timeoutMs) {
    QStringList absolute;
    for (const QString& file : files) {
        absolute << QFileInfo(file).absoluteFilePath();
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << absolute;

    // The first copy may hold its lock before it listens: try again until the time is up.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1)))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1)))) {
        return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1)));
    }
    return true;
}
