// PhpServer: PHP's built-in web server (php -S) serving one folder on 127.0.0.1 at a free port,
// for as long as the object lives (one test), with the settings, log, mail capture, sessions and
// cookies every WebServer has.
#pragma once

#include "support/peers/ChildProcess.h"
#include "support/peers/WebServer.h"

class PhpServer final : public WebServer {
  public:
    // Starts serving documentRoot at once; extraSettings are further "name=value" ini settings.
    // With more than one worker, that many requests are served at the same time. environment:
    // further NAME=value entries of php's environment.
    explicit PhpServer(const QString& documentRoot, const QStringList& extraSettings = {}, int workers = 1,
                       const QStringList& environment = {});

    void Kill() override { server_.Stop(0); }
    QString ServerLog() const override;

  private:
    ChildProcess server_;
};
