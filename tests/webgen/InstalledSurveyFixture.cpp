/*
 * Generates a survey's PHP files in the test's folder and installs them against a real database,
 * so that tests can run the scripts themselves. UseServer prepares the database and stores its
 * connection values, which has to come before the files are written; Installed does both in that
 * order and then runs install.php. WriteLoginGuard adds a password-protected entry to a survey
 * folder.
 */
#include "webgen/InstalledSurveyFixture.h"

#include <QDir>

#include "common/platform/SafeFileWriter.h"

// Kind 8 is SQLite: its file lies in a folder beside the survey's, and the result is empty as
// there is no server. Kind 3 is PostgreSQL and other kinds use MariaDB, unless the caller brings
// its own server.
PeerDatabase InstalledSurveyFixture::UseServer(int kind, const QString& name, DatabaseServer* own) {
    if (kind == 8) {
        EXPECT_TRUE(QDir().mkpath(folder.file(name + "-data")));
        Server(8, QString());
        ServerValue("sqlitedb", folder.file(name + "-data/answers.sqlite"));
        return {};
    }
    // The casts give both branches the common base type the conditional needs.
    DatabaseServer& server = own != nullptr ? *own
                             : kind == 3    ? static_cast<DatabaseServer&>(PostgreSqlServer::Shared())
                                            : static_cast<DatabaseServer&>(MariaDbServer::Shared());
    EXPECT_TRUE(server.Started()) << server.Failure().toStdString();
    const PeerDatabase database = server.CreateDatabase(name);
    const QString stem = kind == 3 ? "postgre" : "mysql41x";
    Server(kind);
    ServerValue(stem + "host", database.host);
    ServerValue(stem + "port", QString::number(database.port));
    ServerValue(stem + "user", database.user);
    ServerValue(stem + "pass", database.password);
    ServerValue(stem + "db", database.name);
    return database;
}

QString InstalledSurveyFixture::Installed(int kind, const QString& name) {
    UseServer(kind, name);
    const QString survey = folder.file(name);
    WritePhpFiles(survey);
    const QDir resources(survey + "/resources");
    EXPECT_EQ(WriteWholeFile(resources.filePath("htmlforms.php"), "<?php\n"), "");
    for (const char* file : {"htmltemplate.html", "index.html", "SurveyValidations.js", "agenda.js",
                             "normal.js", "plugins.js", "normalcss.css", "ipopeng.html", "calbtn.png"}) {
        EXPECT_EQ(WriteWholeFile(resources.filePath(file), QByteArray()), "");
    }
    const CommandResult install = Php({"install.php"}, survey);
    // An ASSERT would not compile in a function that returns a value.
    EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
    return survey;
}

void InstalledSurveyFixture::WriteLoginGuard(const QString& survey, const QString& file, const QString& user,
                                             const QString& password) {
    const QByteArray login = (user + QLatin1Char(':') + password).toUtf8().toBase64();
    // The script loads survey.php from its own folder, so it must lie beside it.
    EXPECT_EQ(WriteWholeFile(QDir(survey).filePath(file),
                             "<?php\nif (($_SERVER['HTTP_AUTHORIZATION'] ?? '') !== 'Basic " + login +
                                 R"PHP(') {
    header('WWW-Authenticate: Basic realm="Survey"');
    http_response_code(401);
    echo '<html><body>Authorization Required</body></html>';
    exit;
}
require __DIR__ . '/survey.php';
)PHP"),
              "");
}

CommandResult InstalledSurveyFixture::Php(const QStringList& arguments, const QString& workingFolder) {
    // PHP's own options must precede the script's name; later ones would go to the script.
    return Peers::RunCommand("php",
                             QStringList{"-d", "error_reporting=E_ALL", "-d", "display_errors=1"} + arguments,
                             {.workingFolder = workingFolder}, 60000);
}
