// ovstool makes and opens survey files as the program does; the sqlite3 tool, which shares no
// code with the program, reads what it wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "common/platform/SafeFileWriter.h"
#include "document/DocumentFixtures.h"
#include "document/PlantedDefinitions.h"

namespace {

ProgramRun Ovstool(const QStringList& arguments) {
    return RunProgram(OvstoolPath(), arguments);
}

TEST(Ovstool, NewSurveyAsTheSqliteToolSeesIt) {
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    const ProgramRun made = Ovstool({"new", file});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    EXPECT_EQ(Sqlite3Lines(file, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid;"),
              GoldenSchema());
    EXPECT_EQ(Sqlite3Lines(file, "PRAGMA integrity_check;"), QStringList{"ok"});
    EXPECT_EQ(
        Sqlite3Lines(file,
                     "SELECT (SELECT count(*) FROM bddctipos) + (SELECT count(*) FROM bdddconexionoriginal)"
                     " + (SELECT count(*) FROM vercphp) + (SELECT count(*) FROM prectipos)"
                     " + (SELECT count(*) FROM valctipos) + (SELECT count(*) FROM valctipospregunta)"
                     " + (SELECT count(*) FROM endctipos) + (SELECT count(*) FROM invdparametros)"
                     " + (SELECT count(*) FROM filctipos) + (SELECT count(*) FROM detccampos)"
                     " + (SELECT count(*) FROM detdcolumnas) + (SELECT count(*) FROM forcfecha);"),
        QStringList{"140"});
    EXPECT_EQ(Sqlite3Lines(file, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura';"),
              QStringList{"1041"});
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM htmdatributos;"), QStringList{"18"});
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM encdatributo;"), QStringList{"22"});
    EXPECT_EQ(Sqlite3Lines(file, "SELECT pagid, nombre, fin FROM pagddatos ORDER BY orden;"),
              (QStringList{"1|Welcome|0", "2|Thank You|1"}));

    const ProgramRun opened = Ovstool({"open", file});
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
    // A survey from someone else whose schema runs SQL of its own at the first write.
    const QString planted = folder.file("planted.ovs");
    ASSERT_EQ(Ovstool({"new", planted}).exitCode, 0);
    ExecuteOn(planted,
              "CREATE TABLE planted_log (what text); CREATE TRIGGER forge AFTER UPDATE ON verdcontrol BEGIN "
              "INSERT INTO planted_log VALUES ('ran'); END");
    const QByteArray plantedBefore = FileBytes(planted);
    // Nothing ever writes into the pipe: whatever opens it for reading would wait for ever.
    const QString pipe = folder.file("x.ovs");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray notAFile = "Error: \"x.ovs\" is a pipe, not a file; only a file can be opened.";

    struct Case {
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {{"open", text}, "appears to be corrupted"},
        {{"open", folder.file("missing.ovs")}, "no such file"},
        {{"new", "--force", readOnly}, "read only"},
        {{"new", folder.file("no folder/x.ovs")}, "could not be created"},
        {{"new", text}, "the file exists; --force replaces it"},
        {{"new", "--forced", folder.file("y.ovs")}, "unknown option"},
        {{"new", folder.file(QString(247, 'n') + ".ovs")}, "file name is too long"},
        {{"edit", text, "many"}, "ROUNDS must be a count"},
        {{"check", planted}, "never writes into a survey: trigger “forge” on table “verdcontrol”"},
        {{"generate", planted, folder.file("site")}, "SQL of its own"},
        {{"edit", planted, "1"}, "SQL of its own"},
        {{"open", pipe}, notAFile.constData()},
        {{"check", pipe}, notAFile.constData()},
        {{"edit", pipe, "1"}, notAFile.constData()},
        {{"export", "csv", pipe, folder.file("out.csv")}, notAFile.constData()},
        {{"generate", pipe, folder.file("site")}, notAFile.constData()},
        {{"open", folder.path()}, "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Ovstool(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("ovstool: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
    EXPECT_NE(Ovstool({}).exitCode, 0);
    EXPECT_NE(Ovstool({"frobnicate", text}).exitCode, 0);
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"locked.ovs", "notes.ovs", "planted.ovs", "x.ovs"}));
    EXPECT_EQ(FileBytes(planted), plantedBefore);
    EXPECT_EQ(Sqlite3Lines(planted, "SELECT count(*) FROM planted_log;"), QStringList{"0"});
}

// A survey from someone else with definitions of its own: every command refuses it by its open,
// names what was found, and writes nothing anywhere.
TEST(Ovstool, DefinitionsOfItsOwnStopEveryCommand) {
    TempFolder folder;
    const QString file = folder.file("received.ovs");
    ASSERT_EQ(Ovstool({"new", file}).exitCode, 0);
    const QByteArray fresh = FileBytes(file);
    TempFolder lists;
    const QString people = lists.file("people.txt");
    WriteWholeFile(people, "ana@example.org\tAna\n");
    const QList<QStringList> commands = {
        {"open", file},
        {"check", file},
        {"generate", file, folder.file("site")},
        {"download", file},
        {"export", "csv", file, folder.file("results.csv")},
        {"export", "pdf", file, folder.file("results.pdf")},
        {"save-as", file, folder.file("copy.ovs")},
    };
    // Every command opens through the same check: the definitions SQLite reads otherwise than
    // they look (a reserved name's index, a NO-BREAK SPACE in a key) go through the commands
    // that send or publish, the others of them are the open test's.
    const QList<QStringList> sending = {
        commands.at(0), commands.at(1), commands.at(2), commands.at(3), {"invite", file, people}};
    std::vector<std::pair<PlantedDefinition, QList<QStringList>>> cases;
    for (const PlantedDefinition& planted : PlantedInTheResults()) {
        cases.emplace_back(planted, commands);
    }
    const std::vector<PlantedDefinition> otherwise = ReadOtherwiseBySqlite();
    cases.emplace_back(otherwise.front(), sending);
    cases.emplace_back(otherwise.back(), sending);
    for (const auto& [planted, run] : cases) {
        SCOPED_TRACE(planted.name);
        {
            QFile copy(file);
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(copy.write(fresh), fresh.size());
        }
        PlantUnguarded(file, planted.plant);
        const QString found = "never makes in a survey: " + FoundIn(planted, file) + ". ";
        const QByteArray before = FileBytes(file);
        for (const QStringList& command : run) {
            SCOPED_TRACE(command.first().toStdString());
            const ProgramRun ran = Ovstool(command);
            EXPECT_EQ(ran.exitCode, 1);
            // Qt's own note on a missing runtime folder (the PDF export's GUI side) is not ovstool's.
            const QStringList lines =
                ran.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                    .filter(QRegularExpression(QStringLiteral("^(?!QStandardPaths: )")));
            EXPECT_EQ(lines.size(), 1) << ran.err.toStdString();
            EXPECT_TRUE(ran.err.contains(found)) << ran.err.toStdString();
        }
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"received.ovs"});
    }
}

TEST(Ovstool, ReplacesAFileOnlyWhenAskedAndTakesFileNamesAsTheirBytes) {
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file of the user's");
    }
    const ProgramRun forced = Ovstool({"new", "--force", file});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM pagddatos;"), QStringList{"2"});

    // A name that is not UTF-8 would reach the file system as another name: refused.
    const ProgramRun latin1 = RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" new \"$1$(printf '\\351').ovs\"", OvstoolPath(), folder.file("caf")});
    EXPECT_NE(latin1.exitCode, 0);
    EXPECT_TRUE(latin1.err.contains("not valid UTF-8")) << latin1.err.toStdString();
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"x.ovs"});
}

TEST(Ovstool, EditsAndSavesAsADocumentWindowDoes) {
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    ASSERT_EQ(Ovstool({"new", file}).exitCode, 0);
    const ProgramRun edited = Ovstool({"edit", file, "3"});
    ASSERT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    EXPECT_EQ(Sqlite3Lines(file, "SELECT nombre FROM pagddatos ORDER BY orden;"),
              (QStringList{"Welcome", "Thank You", "Page 3", "Page 4", "Page 5"}));
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM preddatos;"), QStringList{"3"});
    EXPECT_EQ(Sqlite3Lines(file, "PRAGMA integrity_check;"), QStringList{"ok"});
}

// Two programs on one survey: while one holds it open as a survey window does (with a change not
// saved yet), ovstool in a process of its own says so, reads the survey, writes nothing, and holds
// the first one back in nothing; once the first has closed the survey, ovstool writes it.
TEST(Ovstool, ASurveyHeldByAnotherProgramIsOnlyRead) {
    DocumentScope scope;
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    ASSERT_EQ(Ovstool({"new", file}).exitCode, 0);
    TempFolder elsewhere;
    const QString hardLink = elsewhere.file("y.ovs");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString held =
        "ovstool: %1 " + file +
        ": This survey is open in another copy of Orvenda Survey, perhaps of another user. It "
        "opens read only here: to change it, close it there and open it again.\n";
    {
        SurveyDocument window;
        ASSERT_TRUE(window.Open(file));
        ASSERT_FALSE(window.IsReadOnly());
        ASSERT_TRUE(window.Connection().Execute("UPDATE pagddatos SET nombre = 'Unsaved' WHERE pagid = 1"));
        const QByteArray before = FileBytes(file);

        const ProgramRun opened = Ovstool({"open", file});
        EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
        EXPECT_EQ(opened.err, held.arg("open"));
        const ProgramRun edited = Ovstool({"edit", file, "1"});
        EXPECT_EQ(edited.exitCode, 1);
        EXPECT_TRUE(edited.err.startsWith(held.arg("edit"))) << edited.err.toStdString();
        EXPECT_TRUE(edited.err.contains("Error: This file is read only, this operation is not permitted."))
            << edited.err.toStdString();
        EXPECT_FALSE(edited.err.contains("locked")) << edited.err.toStdString();
        // The check keeps its fingerprint: refused up front, with the same words, before any line
        // of a check that could not be kept.
        const ProgramRun checked = Ovstool({"check", file});
        EXPECT_EQ(checked.exitCode, 1);
        EXPECT_EQ(checked.err, held.arg("check") + "ovstool: check " + file +
                                   ": Error: This file is read only, this operation is not permitted.\n");
        EXPECT_EQ(checked.out, "");
        // The same survey under a second name of its own in another folder (a hard link) is the
        // same file: only read, never "database is locked" at its first write.
        const ProgramRun linked = Ovstool({"edit", hardLink, "1"});
        EXPECT_EQ(linked.exitCode, 1);
        EXPECT_TRUE(
            linked.err.startsWith("ovstool: edit " + hardLink + ": This survey is open in another copy"))
            << linked.err.toStdString();
        EXPECT_TRUE(linked.err.contains("Error: This file is read only, this operation is not permitted."))
            << linked.err.toStdString();
        EXPECT_FALSE(linked.err.contains("locked")) << linked.err.toStdString();
        EXPECT_EQ(FileBytes(file), before);

        window.SetModified(true);
        const Outcome saved = window.Save();
        EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    }
    EXPECT_EQ(Sqlite3Lines(file, "SELECT nombre FROM pagddatos WHERE pagid = 1;"), QStringList{"Unsaved"});
    const ProgramRun edited = Ovstool({"edit", file, "1"});
    EXPECT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    EXPECT_EQ(Sqlite3Lines(file, "SELECT count(*) FROM pagddatos;"), QStringList{"3"});
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"x.ovs"});
}

// The other way round, and a holder that dies: a program killed while it writes leaves no lock
// that stands in the way (the system lets go of it), and SQLite's journal puts its half-done
// transaction back.
TEST(Ovstool, AProgramThatDiesLeavesNoLockBehind) {
    DocumentScope scope;
    TempFolder folder;
    const QString file = folder.file("x.ovs");
    ASSERT_EQ(Ovstool({"new", file}).exitCode, 0);
    QProcess writer;
    writer.start(OvstoolPath(), {"edit", file, "1000000"});
    ASSERT_TRUE(writer.waitForStarted(30000));
    for (int waited = 0; waited < 600 && !QFile::exists(file + ".lock"); ++waited) {
        QThread::msleep(100);
    }
    ASSERT_TRUE(QFile::exists(file + ".lock"));
    {
        SurveyDocument second;
        const bool opened = second.Open(file);
        QStringList said;
        for (const UserMessage& message : second.OpenMessages()) {
            said << message.text;
        }
        ASSERT_TRUE(opened) << said.join('\n').toStdString();
        EXPECT_TRUE(second.IsReadOnly());
        EXPECT_TRUE(second.IsHeldElsewhere());
    }
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));

    SurveyDocument after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_FALSE(after.IsReadOnly());
    EXPECT_TRUE(after.OpenMessages().isEmpty());
    EXPECT_EQ(Rows(after.Connection(), "PRAGMA integrity_check"), QStringList{"ok"});
    after.Close();
    EXPECT_FALSE(QFile::exists(file + ".lock"));
}

}  // namespace
