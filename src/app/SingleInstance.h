// SingleInstance: only one copy of the program runs per user. The first copy takes a lock file
// in the user's runtime folder and listens on a local socket beside it; a later copy finds the
// lock taken, hands the files it was given to the first copy through that socket and ends, before
// it has loaded or written anything. The socket is the user's own (runtime folder, user-only
// access); a lock left behind by a copy that died is taken over.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT

  public:
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the first: it then holds the lock until it ends and listens for the
    // files of later copies. False when another copy holds the lock.
    bool TryBecomeFirst();
    // For a later copy: hands the files (made absolute) to the first copy, waiting at most
    // timeoutMs for it to listen; false when it could not be reached.
    bool HandOver(const QStringList& files, int timeoutMs = 5000);

    QString LockPath() const;
    QString SocketPath() const;

  signals:
    // A later copy was started with these files (none: it was started without files).
    void FilesReceived(const QStringList& files);

  private:
    void Receive(QLocalSocket* socket);

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
