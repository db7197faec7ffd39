// ovstool makes and opens survey files as the program does; the sqlite3 tool, which shares no
// code with the program, reads what it wrote.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

#include "document/DocumentFixtures.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProcessRun Execute(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForFinished(60000)) {
        run.err = process.errorString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProcessRun Ovstool(const QStringList& arguments) {
    return Execute(OvstoolPath(), arguments);
}

QStringList Sqlite3(const QString& file, const QString& sql) {
    const ProcessRun run = Execute(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList lines = run.out.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

TEST(Ovstool, NewSurveyAsTheSqliteToolSeesIt) {
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    const ProcessRun made = Ovstool({"new", file});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    EXPECT_EQ(Sqlite3(file, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid;"),
              GoldenSchema());
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), QStringList{"ok"});
    EXPECT_EQ(Sqlite3(file,
                      "SELECT (SELECT count(*) FROM bddctipos) + (SELECT count(*) FROM bdddconexionoriginal)"
                      " + (SELECT count(*) FROM vercphp) + (SELECT count(*) FROM prectipos)"
                      " + (SELECT count(*) FROM valctipos) + (SELECT count(*) FROM valctipospregunta)"
                      " + (SELECT count(*) FROM endctipos) + (SELECT count(*) FROM invdparametros)"
                      " + (SELECT count(*) FROM filctipos) + (SELECT count(*) FROM detccampos)"
                      " + (SELECT count(*) FROM detdcolumnas) + (SELECT count(*) FROM forcfecha);"),
              QStringList{"140"});
    EXPECT_EQ(Sqlite3(file, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura';"),
              QStringList{"1041"});
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM htmdatributos;"), QStringList{"18"});
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM encdatributo;"), QStringList{"22"});
    EXPECT_EQ(Sqlite3(file, "SELECT pagid, nombre, fin FROM pagddatos ORDER BY orden;"),
              (QStringList{"1|Welcome|0", "2|Thank You|1"}));

    const ProcessRun opened = Ovstool({"open", file});
    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
}

TEST(Ovstool, FailuresExitNonZeroWithOneLine) {
    TempFolder folder;
    const QString text = folder.file("notes.ovs");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a survey\n").repeated(100));
    }
    const QString readOnly = folder.file("locked.ovs");
    ASSERT_EQ(Ovstool({"new", readOnly}).exitCode, 0);
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));

    struct Case {
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"open", text}, "appears to be corrupted"},
        {{"open", folder.file("missing.ovs")}, "no such file"},
        {{"new", readOnly}, "read only"},
        {{"new", folder.file("no folder/x.ovs")}, "could not be created"},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Ovstool(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("ovstool: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    EXPECT_NE(Ovstool({}).exitCode, 0);
    EXPECT_NE(Ovstool({"frobnicate", text}).exitCode, 0);
}

}  // namespace
