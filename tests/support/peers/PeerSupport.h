// Peers: what the peer helpers share. Free loopback ports, waiting for a server with a time
// limit, running a client program to its end, the build tree's peer cache, and the database that
// a database server makes for one test.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <QStringList>
#include <functional>

#include "support/peers/ChildProcess.h"

// A database made on a test server for one test, with its own user and password.
struct PeerDatabase {
    QString host;  // "127.0.0.1", or the folder of a socket (a pooler's)
    quint16 port = 0;
    QString name;
    QString user;
    QString password;
};

// What a client program printed (standard output and error together) and how it ended.
struct CommandResult {
    int exitCode = -1;  // -1 when it could not start or timed out
    QString output;
    bool ok() const { return exitCode == 0; }
};

namespace Peers {

// 127.0.0.1 at the port, for the socket calls.
sockaddr_in LoopbackAddress(quint16 port);
// A TCP port on 127.0.0.1 that nothing listens on at the moment.
quint16 FreeLoopbackPort();
// True when something accepts connections on 127.0.0.1:port.
bool LoopbackPortOpen(quint16 port);
// Polls ready() every 50 ms until it holds (true), the server ends, or timeoutMs pass (false).
bool WaitUntilReady(ChildProcess& server, const std::function<bool()>& ready, int timeoutMs);

// Starts a server and waits at most timeoutMs until ready() holds. Returns the empty text, or why
// it did not start with the end of its log (the server is then stopped).
QString StartServer(ChildProcess& server, const QString& what, const QString& program,
                    const QStringList& arguments, const ChildOptions& options,
                    const std::function<bool()>& ready, int timeoutMs);

// Runs a program to its end, at most timeoutMs; its output comes back in the result.
CommandResult RunCommand(const QString& program, const QStringList& arguments, ChildOptions options = {},
                         int timeoutMs = 120000);

// The last maxBytes bytes of a log file, for failure messages.
QString LogTail(const QString& path, qint64 maxBytes = 6000);

// A folder of the build tree kept between test runs (initialised database templates, the npm
// packages of the browser driver). Created when missing.
QString CacheFolder();

// Installs one pinned npm package (without its install scripts) into the folder of that name in
// the peer cache, unless that version is there, and returns the folder's node_modules; the empty
// text, with npm's output in failure, when it cannot be installed. Concurrent test programs wait
// for each other.
QString EnsureNpmPackage(const QString& folderName, const QString& package, const QString& version,
                         QString* failure);

// A random text of hexadecimal digits (passwords of test databases).
QString RandomHex(int digits);

// Gives a folder and everything in it to an account (servers that refuse to run as root).
bool GiveToAccount(const QString& folder, const QString& account, QString* failure);

}  // namespace Peers
