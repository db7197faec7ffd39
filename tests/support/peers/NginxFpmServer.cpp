/*
 * Writes configurations for php-fpm and nginx, starts both as child processes and waits until each
 * proves ready. The constructor starts php-fpm first and goes on to nginx only if that worked; the
 * two meet at a Unix socket whose path stands in both configurations. Each start leaves its
 * outcome in failure_, where an empty text means success. nginx also needs a TCP port, so its
 * start is tried again with a new port_ and a rewritten configuration when the port turns out to
 * be taken.
 */
#include "support/peers/NginxFpmServer.h"

#include <unistd.h>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "support/peers/PeerSupport.h"

namespace {

// Debian keeps both programs in /usr/sbin, which an ordinary user's PATH may lack; php-fpm is
// named after its version there ("php-fpm8.2"): the newest one.
QString ServerProgram(const QString& name) {
    const QStringList system = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                QStringLiteral("/sbin")};
    // An empty list makes findExecutable() search PATH, so a program found there wins over the
    // system folders.
    for (const QStringList& where : {QStringList{}, system}) {
        const QString found = QStandardPaths::findExecutable(name, where);
        if (!found.isEmpty()) {
            return found;
        }
    }
    QStringList versioned;
    for (const QString& folder : system) {
        for (const QString& entry : QDir(folder).entryList({name + QStringLiteral("[0-9]*")}, QDir::Files)) {
            versioned << folder + QLatin1Char('/') + entry;
        }
    }
    QCollator numeric;
    numeric.setNumericMode(true);
    // Newest first, by file name alone, whichever folder it is in. Numeric mode compares runs of
    // digits as numbers: php-fpm8.10 comes before php-fpm8.2, which a comparison by characters
    // would put the other way round.
    std::sort(versioned.begin(), versioned.end(), [&](const QString& a, const QString& b) {
        return numeric.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) > 0;
    });
    // With nothing found the plain name goes back, so the caller still has a program to try and
    // reports the failed start itself.
    return versioned.value(0, name);
}

// A log that cannot be opened, such as one not yet created, counts as not saying it, so a
// readiness check simply asks again.
bool LogSays(const QString& log, const QByteArray& words) {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(words);
}

// A value in double quotes, as both configurations read it.
QByteArray Quoted(const QString& value) {
    QByteArray text = value.toUtf8();
    // Backslashes first: done second, this would double the ones just put before the quotes. The
    // text a"b\c becomes "a\"b\\c", its outer quotes included.
    text.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + text + '"';
}

// What nginx hands php-fpm of each request, as a host's configuration does; REMOTE_ADDR is the
// address of the connection itself.
const QByteArray kFastCgiParameters = R"(
            fastcgi_param SCRIPT_FILENAME $document_root$fastcgi_script_name;
            fastcgi_param SCRIPT_NAME $fastcgi_script_name;
            fastcgi_param PATH_INFO $fastcgi_path_info;
            fastcgi_param QUERY_STRING $query_string;
            fastcgi_param REQUEST_METHOD $request_method;
            fastcgi_param CONTENT_TYPE $content_type;
            fastcgi_param CONTENT_LENGTH $content_length;
            fastcgi_param REQUEST_URI $request_uri;
            fastcgi_param DOCUMENT_URI $document_uri;
            fastcgi_param DOCUMENT_ROOT $document_root;
            fastcgi_param SERVER_PROTOCOL $server_protocol;
            fastcgi_param REQUEST_SCHEME $scheme;
            fastcgi_param HTTPS $https if_not_empty;
            fastcgi_param GATEWAY_INTERFACE CGI/1.1;
            fastcgi_param SERVER_SOFTWARE nginx/$nginx_version;
            fastcgi_param REMOTE_ADDR $remote_addr;
            fastcgi_param REMOTE_PORT $remote_port;
            fastcgi_param SERVER_ADDR $server_addr;
            fastcgi_param SERVER_PORT $server_port;
            fastcgi_param SERVER_NAME $server_name;
            fastcgi_param REDIRECT_STATUS 200;
)";

}  // namespace

NginxFpmServer::NginxFpmServer(const QString& documentRoot, const QStringList& extraSettings, int workers,
                               const QStringList& environment)
    : WebServer(QStringLiteral("/orvenda-web-XXXXXX")) {
    const QStringList settings = PhpSettings(extraSettings);
    if (!Started()) {
        return;
    }
    if (!QFileInfo(documentRoot).isDir()) {
        failure_ = QStringLiteral("nginx cannot serve %1: no such folder").arg(documentRoot);
        return;
    }
    StartFpm(settings, workers, environment);
    // Without php-fpm there is nothing to pass requests to, and its message in failure_ would be
    // overwritten by nginx's start.
    if (Started()) {
        StartNginx(documentRoot);
    }
}

QString NginxFpmServer::ServerLog() const {
    // If php-fpm failed to start, nginx never ran, and its half is the note LogTail() gives for a
    // log it cannot open.
    return Peers::LogTail(Place(QStringLiteral("nginx.log")), 3000) + QStringLiteral("\n--- php-fpm ---\n") +
           Peers::LogTail(Place(QStringLiteral("php-fpm.log")), 3000);
}

void NginxFpmServer::StartFpm(const QStringList& settings, int workers, const QStringList& environment) {
    const bool root = geteuid() == 0;
    const QString log = Place(QStringLiteral("php-fpm.log"));
    // The master must stay in the foreground: if it went to the background, the process being
    // watched would end and the start would count as failed. With mode 0600 only the socket's
    // owner, or root, can connect, so nginx's workers have to run as the same user. A static pool
    // keeps its number of workers constant; 0 or a negative number still gives one.
    QByteArray configuration =
        "[global]\npid = " + Quoted(Place(QStringLiteral("php-fpm.pid"))) + "\nerror_log = " + Quoted(log) +
        "\ndaemonize = no\n\n[survey]\nlisten = " + Quoted(Place(QStringLiteral("php-fpm.sock"))) +
        "\nlisten.mode = 0600\npm = static\npm.max_children = " + QByteArray::number(std::max(workers, 1)) +
        "\ncatch_workers_output = yes\ndecorate_workers_output = no\n";
    // php-fpm refuses a pool that runs as root unless its command line allows it, so these lines
    // and the argument added below belong together.
    if (root) {
        configuration += "user = root\ngroup = root\n";
    }
    // php-fpm clears its workers' environment, as on a host: what the test adds is set again.
    for (const QString& entry : environment) {
        // Split at the first equals sign, so a value may hold more of them: A=b=c sets A to b=c.
        // Each entry needs at least one.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        configuration += "env[" + entry.left(equals).toUtf8() + "] = " + Quoted(entry.mid(equals + 1)) + '\n';
    }
    const QString file = Place(QStringLiteral("php-fpm.conf"));
    if (!WriteText(file, configuration)) {
        failure_ = QStringLiteral("cannot write %1").arg(file);
        return;
    }
    QStringList arguments = {QStringLiteral("--nodaemonize"), QStringLiteral("--fpm-config"), file};
    if (root) {
        arguments << QStringLiteral("--allow-to-run-as-root");
    }
    // Each setting is an argument of its own after -d, with no shell in between, so it needs no
    // quoting for one.
    for (const QString& setting : settings) {
        arguments << QStringLiteral("-d") << setting;
    }
    // The environment goes to the master too, whose workers are its forks: a preloaded library
    // is theirs from the start.
    failure_ = Peers::StartServer(
        fpm_, QStringLiteral("php-fpm"), ServerProgram(QStringLiteral("php-fpm")), arguments,
        {.logFile = log, .environment = environment, .guardGroup = true},
        [&log] { return LogSays(log, "ready to handle connections"); }, 60000);
}

void NginxFpmServer::StartNginx(const QString& documentRoot) {
    const QString log = Place(QStringLiteral("nginx.log"));
    const QString file = Place(QStringLiteral("nginx.conf"));
    const QString token = Peers::RandomHex(16);
    // A port found free can be taken by another test's server before nginx binds it: then the
    // other one would answer. nginx counts as started only once it answers with this start's own
    // token, and a port lost that way is replaced by another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A failed start puts the end of this log into failure_. Lines left from the attempt
        // before could make another kind of failure look like a taken port.
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        // Written anew in each attempt, after port_ is set, because NginxConfiguration() puts that
        // port into the listen line.
        if (!WriteText(file, NginxConfiguration(documentRoot, token))) {
            failure_ = QStringLiteral("cannot write %1").arg(file);
            return;
        }
        // The plain connection is tried first, so no request is made while nothing listens. It
        // proves only that some server has the port; the token in the body proves which one.
        const auto answering = [this, &token] {
            return Peers::LoopbackPortOpen(port_) &&
                   Get(QStringLiteral("/.orvenda-peer-") + token, 2000).body == token.toLatin1();
        };
        failure_ = Peers::StartServer(nginx_, QStringLiteral("nginx on port %1").arg(port_),
                                      ServerProgram(QStringLiteral("nginx")),
                                      {QStringLiteral("-p"), Place(QStringLiteral("nginx")),
                                       QStringLiteral("-c"), file, QStringLiteral("-e"), log},
                                      {.logFile = log, .guardGroup = true}, answering, 60000);
        // Only a lost port is worth another try, since a new port would not mend a bad
        // configuration or a missing program. After the third attempt the last failure stays in
        // failure_.
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Address already in use"))) {
            break;
        }
    }
}

QByteArray NginxFpmServer::NginxConfiguration(const QString& documentRoot, const QString& token) const {
    // nginx creates the folders for its temporary files itself, but not the folder above them, so
    // that one must exist before it starts.
    QDir().mkpath(Place(QStringLiteral("nginx")));
    QByteArray temporary;
    // Each kind is named because nginx otherwise falls back on paths fixed when it was built,
    // which an ordinary user may not be able to write to.
    for (const char* kind : {"client_body", "fastcgi", "proxy", "uwsgi", "scgi"}) {
        temporary += QByteArray("    ") + kind + "_temp_path " +
                     Quoted(Place(QStringLiteral("nginx/") + QLatin1String(kind))) + ";\n";
    }
    // The foreground is needed here as for php-fpm, and the user line gives the workers access to
    // its socket when the test runs as root. The token's location is an exact match, so it wins
    // over the .php pattern and the files. For /a.php/b/c the split gives the script /a.php and
    // the path info /b/c; a script that does not exist gets nginx's own 404 and never reaches
    // php-fpm.
    return "daemon off;\nmaster_process on;\nworker_processes 2;\npid " +
           Quoted(Place(QStringLiteral("nginx.pid"))) + ";\nerror_log " +
           Quoted(Place(QStringLiteral("nginx.log"))) + " warn;\n" +
           (geteuid() == 0 ? "user root root;\n" : "") +
           "events {\n    worker_connections 1024;\n}\nhttp {\n    access_log off;\n" + temporary +
           "    types {\n        text/html html htm;\n        text/css css;\n        text/javascript js "
           "mjs;\n"
           "        application/json json;\n        image/png png;\n        image/gif gif;\n"
           "        image/jpeg jpg jpeg;\n        image/svg+xml svg;\n        text/plain txt;\n    }\n"
           "    default_type application/octet-stream;\n"
           // No limit of nginx's own on a request's body: PHP's post_max_size governs, as behind php -S.
           "    client_max_body_size 0;\n    server {\n        listen 127.0.0.1:" +
           QByteArray::number(port_) + ";\n        server_name 127.0.0.1;\n        root " +
           Quoted(documentRoot) +
           ";\n        index index.php index.html;\n        location = /.orvenda-peer-" + token.toLatin1() +
           " {\n            default_type text/plain;\n            return 200 \"" + token.toLatin1() +
           "\";\n        }\n        location ~ [^/]\\.php(/|$) {\n"
           "            fastcgi_split_path_info ^(.+?\\.php)(/.*)$;\n"
           "            if (!-f $document_root$fastcgi_script_name) {\n                return 404;\n         "
           "   }\n"
           "            fastcgi_pass " +
           Quoted(QStringLiteral("unix:") + Place(QStringLiteral("php-fpm.sock"))) + ";\n" +
           kFastCgiParameters + "        }\n    }\n}\n";
}
