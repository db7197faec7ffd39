// NginxFpmServer: nginx in front of php-fpm, as a web host serves PHP, for one test: nginx on
// 127.0.0.1 at a free port passing every .php request to php-fpm's pool of a chosen number of
// workers over a socket of the private folder, with the settings, log, mail capture, sessions and
// cookies every WebServer has. Both run from configurations of their own in that folder (their
// pid files, logs, socket and nginx's temporary files there; no system service, nothing of /etc
// changed), as the test's user; as root, php-fpm's workers and nginx's run as root too. PHP sees
// the connection's own address as REMOTE_ADDR. Both stop with the object, and their workers end
// with the test program however it ends.
//
//   NginxFpmServer web(folderWithScripts, {}, 8);   // eight php-fpm workers
#pragma once

#include "support/peers/ChildProcess.h"
#include "support/peers/WebServer.h"

class NginxFpmServer final : public WebServer {
  public:
    // Starts serving documentRoot at once; extraSettings are further "name=value" ini settings,
    // workers the number of php-fpm's workers (as many requests run PHP at the same time; the
    // others wait in nginx). environment: further NAME=value entries of PHP's environment.
    explicit NginxFpmServer(const QString& documentRoot, const QStringList& extraSettings = {},
                            int workers = 1, const QStringList& environment = {});

    // Ends php-fpm at once, its workers with it; nginx answers the requests it had passed on, and
    // every later one, with 502 Bad Gateway.
    void Kill() override { fpm_.Stop(0); }
    // nginx's log, then php-fpm's.
    QString ServerLog() const override;

  private:
    void StartFpm(const QStringList& settings, int workers, const QStringList& environment);
    void StartNginx(const QString& documentRoot);
    QByteArray NginxConfiguration(const QString& documentRoot, const QString& token) const;

    ChildProcess fpm_;
    ChildProcess nginx_;  // after php-fpm: stopped first
};
