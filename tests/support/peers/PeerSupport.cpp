/*
 * Helpers for tests that run real servers and tools: loopback ports, starting a server and waiting
 * for it, running a command to its end, and a cache folder kept between runs. Servers and commands
 * both run as a ChildProcess with a log file, and that file supplies the text of a failure.
 * StartServer() reports success as an empty string, RunCommand() through its result, and the
 * functions with a failure pointer write to it only when they fail.
 */
#include "support/peers/PeerSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace Peers {

sockaddr_in LoopbackAddress(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The kernel picks the port, and closing the socket frees it again, so it is only known to have
// been free a moment ago. 0 means that none could be found.
quint16 FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof(address);
    quint16 port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        close(fd);
    }
    return port;
}

bool LoopbackPortOpen(quint16 port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const sockaddr_in address = LoopbackAddress(port);
    const bool open = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return open;
}

// ready() is asked before Running(), so a server that is ready at the first look costs no wait.
// timeoutMs counts the pauses alone: 60000 allows 1200 checks, and the time spent inside ready()
// comes on top.
bool WaitUntilReady(ChildProcess& server, const std::function<bool()>& ready, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (ready()) {
            return true;
        }
        if (!server.Running()) {
            return false;
        }
        QThread::msleep(50);
    }
    return false;
}

QString StartServer(ChildProcess& server, const QString& what, const QString& program,
                    const QStringList& arguments, const ChildOptions& options,
                    const std::function<bool()>& ready, int timeoutMs) {
    QString failure;
    if (server.Start(program, arguments, options, &failure) && WaitUntilReady(server, ready, timeoutMs)) {
        return {};
    }
    // Stopped before its log is read, so a server that was merely too slow does not go on running
    // behind a reported failure.
    server.Stop();
    // One arg() call with all three texts fills the places in a single pass; in a chain of calls,
    // a %2 inside the failure or the log would be replaced too.
    return QStringLiteral("%1 did not start. %2\n--- its log ---\n%3")
        .arg(what, failure, LogTail(options.logFile));
}

CommandResult RunCommand(const QString& program, const QStringList& arguments, ChildOptions options,
                         int timeoutMs) {
    CommandResult result;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orvenda-command-XXXXXX"));
    // Replaces any log file the caller set. The folder goes when this function returns, so the
    // output has to be read into the result before that.
    options.logFile = folder.filePath(QStringLiteral("output"));
    ChildProcess child;
    QString failure;
    if (!child.Start(program, arguments, options, &failure)) {
        result.output = failure;
        return result;
    }
    const bool ended = child.Wait(timeoutMs);
    // Ends a command that ran out of time before its output is read; what it had printed is kept,
    // with the note on the timeout after it.
    child.Stop();
    QFile output(options.logFile);
    if (output.open(QIODevice::ReadOnly)) {
        result.output = QString::fromUtf8(output.readAll());
    }
    if (!ended) {
        result.output += QStringLiteral("\n[%1 timed out after %2 ms]").arg(program).arg(timeoutMs);
        return result;
    }
    result.exitCode = child.ExitCode();
    return result;
}

QString LogTail(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log at %1)").arg(path);
    }
    // A log of 5000 bytes with a limit of 3000 is read from byte 2000. The cut counts bytes, so
    // the first line may be incomplete.
    if (file.size() > maxBytes) {
        file.seek(file.size() - maxBytes);
    }
    return QString::fromUtf8(file.readAll());
}

QString CacheFolder() {
    const QString folder = QStringLiteral(ORVENDA_PEER_CACHE_DIR);
    QDir().mkpath(folder);
    return folder;
}

QString EnsureNpmPackage(const QString& folderName, const QString& package, const QString& version,
                         QString* failure) {
    const QString folder = QDir(CacheFolder()).filePath(folderName);
    const QString modules = folder + QStringLiteral("/node_modules");
    const auto installed = [&] {
        QFile file(modules + QLatin1Char('/') + package + QStringLiteral("/package.json"));
        return file.open(QIODevice::ReadOnly) &&
               QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("version")).toString() ==
                   version;
    };
    QDir().mkpath(folder);
    QLockFile lock(folder + QStringLiteral(".lock"));
    // With 0 a lock does not expire by age, as it would after 30 seconds by default while npm is
    // still at work. The wait of 600 seconds is twice what one installation may take.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(600000)) {
        *failure = QStringLiteral("%1 stayed locked").arg(folder);
        return {};
    }
    // Asked only under the lock: another test program may have finished the installation during
    // the wait. The version must match exactly, so a changed one is installed anew.
    if (installed()) {
        return modules;
    }
    const QJsonObject manifest{{QStringLiteral("name"), QStringLiteral("orvenda-test-") + folderName},
                               {QStringLiteral("private"), true},
                               {QStringLiteral("dependencies"), QJsonObject{{package, version}}}};
    QFile file(folder + QStringLiteral("/package.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(manifest).toJson()) < 0) {
        *failure = QStringLiteral("cannot write %1").arg(file.fileName());
        return {};
    }
    // Writes out what is still buffered, so that npm reads a complete manifest.
    file.close();
    const CommandResult install =
        RunCommand(QStringLiteral("npm"),
                   {QStringLiteral("install"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund"),
                    QStringLiteral("--ignore-scripts"), QStringLiteral("--loglevel=error")},
                   {.workingFolder = folder}, 300000);
    if (!install.ok() || !installed()) {
        *failure = QStringLiteral("npm install of %1 %2 failed:\n%3").arg(package, version, install.output);
        return {};
    }
    return modules;
}

QString RandomHex(int digits) {
    QString text;
    while (text.size() < digits) {
        // Each number gives 8 digits, padded because its leading zeros are dropped: 0xab becomes
        // 000000ab. For 12 digits two rounds make 16, and the last 4 are cut off.
        text +=
            QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
    }
    return text.left(digits);
}

bool GiveToAccount(const QString& folder, const QString& account, QString* failure) {
    const CommandResult chown = RunCommand(QStringLiteral("chown"), {QStringLiteral("-R"), account, folder});
    if (!chown.ok()) {
        *failure = chown.output;
    }
    return chown.ok();
}

}  // namespace Peers
