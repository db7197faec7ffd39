// The survey of the PHP generator's tests installed as a web server runs it, with the program's
// pieces: its PHP files in a folder of the test, with the resource files the survey script checks
// for, and its server tables made by install.php on SQLite, MariaDB or PostgreSQL (the shared test
// servers: register the test program with ONE_PROCESS).
#pragma once

#include "support/peers/Peers.h"
#include "webgen/PhpFixture.h"

class InstalledSurveyFixture : public PhpSurveyFixture {
  public:
    // The survey on the kind of server (8 SQLite, 2 MariaDB, 3 PostgreSQL) in a new folder of
    // that name, installed; its folder.
    QString Installed(int kind, const QString& name);
    // The survey's server settings pointed at a new, empty database of the kind, named after
    // `name` (for SQLite the file "answers.sqlite" in a new folder of that name and "-data"); the
    // server's database (none for SQLite). A server of the test's own may stand in for the
    // shared one of the kind.
    PeerDatabase UseServer(int kind, const QString& name, DatabaseServer* own = nullptr);

    // A script `file` in the survey's folder that demands the web server's Basic login (user and
    // password) as a protected folder would, and runs the survey script behind it: php -S has no
    // login of its own.
    static void WriteLoginGuard(const QString& survey, const QString& file, const QString& user,
                                const QString& password);

    // PHP's command line with every problem shown.
    static CommandResult Php(const QStringList& arguments, const QString& workingFolder = {});

    ProgramPieces pieces;
};
