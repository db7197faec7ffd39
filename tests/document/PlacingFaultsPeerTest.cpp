// The end of a web survey's writing and of a Save As, as a kill or a disk error at each of their
// moves into the folder leaves it (strace stops the program, or fails the call, at the N-th
// rename): a new web survey's folder is there whole or not at all, an existing one never serves a
// survey of two runs, and each failure is told as what it did; a survey that cannot be saved after
// its web survey went into place is told that the folder is to be uploaded; a Save As cut off
// before its copy is in place leaves no copy that holds the first survey's id, and one whose
// folder the disk does not confirm says so.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "document/AgreedDestinations.h"
#include "document/DiskFaults.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "support/TestSupport.h"
#include "webgen/CrearScript.h"

namespace {

// The files of a folder, hidden ones included, by their paths in it.
QStringList FilesIn(const QString& folder) {
    QStringList files;
    for (const QString& entry : TreeEntries(folder)) {
        if (QFileInfo(QDir(folder).filePath(entry)).isFile()) {
            files << entry;
        }
    }
    return files;
}

// How many of the calls the trace at log holds.
int Calls(const QString& log, const QString& name) {
    const QRegularExpression call("^(?:\\d+ +)?" + name + "\\(");
    int count = 0;
    for (const QString& line : QString::fromUtf8(FileBytes(log)).split('\n')) {
        count += call.match(line).hasMatch() ? 1 : 0;
    }
    return count;
}

class PlacingFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString why = StraceUnavailable(); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        original = root.file("original.ovs");
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(original, 3));
        survey = root.file("Survey.ovs");
        FreshSurveyCopy(original, survey);
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            server = AgreedDestinations::ServerAddress(&document.Connection());
        }
        // A whole web survey, for the files every one holds.
        const ProgramRun whole = RunProgram(OvstoolPath(), Generate(root.file("whole")));
        ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
        complete = FilesIn(root.file("whole"));
        ASSERT_TRUE(complete.contains("install.php"));
    }

    QStringList Generate(const QString& web) const { return {"generate", "--database", server, survey, web}; }

    // ovstool with the arguments under strace, following `calls` of the paths named, with the
    // further options; the trace goes to log when one is named.
    ProgramRun Traced(const QStringList& arguments, const QStringList& paths, const QString& calls,
                      const QStringList& options, const QString& log = {}) const {
        return TracedOvstool(
            arguments, paths, calls,
            QStringList{"-y", "-o", log.isEmpty() ? QStringLiteral("/dev/null") : log} + options);
    }

    // The program's own lines of the run's error stream.
    static QString Told(const ProgramRun& run) {
        QStringList lines;
        for (const QString& line : run.err.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("ovstool: ") || line.startsWith("missing: ")) {
                lines << line;
            }
        }
        return lines.join('\n') + run.out;
    }

    TempFolder root;
    QString original;
    QString survey;
    QString server;
    QStringList complete;
};

// Killed at each rename that puts a file or the folder in place: a folder the run makes is there
// whole or not at all; over a folder that holds an earlier web survey, its survey script stays out
// until every other file of the new one is in, so that what the folder serves is one survey or
// none. The next run writes the whole web survey.
TEST_F(PlacingFaults, CreateScriptKilledAtEachMoveLeavesNoServableHalf) {
    for (const bool existing : {false, true}) {
        const QString parent = root.file(existing ? "over" : "new");
        const QString web = parent + "/web";
        ASSERT_TRUE(QDir().mkpath(parent));
        const auto prepare = [&] {
            QDir(web).removeRecursively();
            if (existing) {
                ASSERT_EQ(RunProgram(OvstoolPath(), Generate(web)).exitCode, 0);
            }
        };
        // The renames into the folder, or into its parent where the run makes it (a file's rename
        // that replaces goes as renameat, the folder's that may replace nothing as renameat2).
        const QStringList paths = existing ? QStringList{web, web + "/resources"} : QStringList{parent};
        const QString call = existing ? "renameat" : "renameat2";
        ASSERT_NO_FATAL_FAILURE(prepare());
        const QString log = root.file("renames.log");
        ASSERT_EQ(Traced(Generate(web), paths, call, {}, log).exitCode, 0);
        const int moves = Calls(log, call);
        EXPECT_EQ(moves, existing ? complete.size() : 1) << "one move per file, or one for the folder";
        for (int at = 1; at <= moves; ++at) {
            SCOPED_TRACE(QStringLiteral("%1, killed at move %2")
                             .arg(existing ? "over a web survey" : "a new folder")
                             .arg(at)
                             .toStdString());
            ASSERT_NO_FATAL_FAILURE(prepare());
            const ProgramRun killed =
                Traced(Generate(web), paths, call,
                       {"-e", QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(at)});
            EXPECT_NE(killed.exitCode, 0);
            const QStringList left = QFileInfo(web).isDir() ? FilesIn(web) : QStringList();
            if (!existing) {
                EXPECT_EQ(left, QStringList()) << "no folder before its one move";
            } else {
                // The survey script comes last; install.php before it only once every file it uses is in.
                QStringList whole = complete;
                whole.removeAll("survey.php");
                EXPECT_TRUE(!left.contains("survey.php") && (!left.contains("install.php") || left == whole))
                    << "no survey served from a folder half replaced: " << left.join(", ").toStdString();
            }
            EXPECT_EQ(left.filter(QRegularExpression("(^|/)\\.")), QStringList())
                << "nothing of the program's";
            const ProgramRun again = RunProgram(OvstoolPath(), Generate(web));
            EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
            EXPECT_EQ(FilesIn(web), complete);
        }
    }
}

// A disk error at each move: the run fails, says which file it could not put in place and what
// the folder now holds, and leaves no survey to serve; the next run writes the whole of it.
TEST_F(PlacingFaults, CreateScriptWithADiskErrorAtEachMoveSaysWhatTheFolderHolds) {
    for (const bool existing : {false, true}) {
        const QString parent = root.file(existing ? "over" : "new");
        const QString web = parent + "/web";
        ASSERT_TRUE(QDir().mkpath(parent));
        const QStringList paths = existing ? QStringList{web, web + "/resources"} : QStringList{parent};
        const QString call = existing ? "renameat" : "renameat2";
        const int moves = existing ? complete.size() : 1;
        for (int at = 1; at <= moves; ++at) {
            SCOPED_TRACE(QStringLiteral("%1, a disk error at move %2")
                             .arg(existing ? "over a web survey" : "a new folder")
                             .arg(at)
                             .toStdString());
            QDir(web).removeRecursively();
            if (existing) {
                ASSERT_EQ(RunProgram(OvstoolPath(), Generate(web)).exitCode, 0);
            }
            const ProgramRun failed =
                Traced(Generate(web), paths, call,
                       {"-e", QStringLiteral("inject=%1:error=EIO:when=%2").arg(call).arg(at)});
            EXPECT_NE(failed.exitCode, 0);
            const QString told = Told(failed);
            EXPECT_TRUE(told.contains("Input/output error")) << told.toStdString();
            if (existing) {
                EXPECT_TRUE(
                    told.contains(QStringLiteral("The web survey in \"%1\" is not complete").arg(web)))
                    << told.toStdString();
                EXPECT_FALSE(FilesIn(web).contains("survey.php"));
            } else {
                EXPECT_TRUE(told.contains("could not be written")) << told.toStdString();
                EXPECT_FALSE(QFileInfo::exists(web));
            }
        }
        ASSERT_EQ(RunProgram(OvstoolPath(), Generate(web)).exitCode, 0);
        EXPECT_EQ(FilesIn(web), complete);
    }
}

// The survey's save after every file went into place meets a disk error: the web survey is whole
// and answers to the key the file holds, and the author is told to upload it.
TEST_F(PlacingFaults, ASurveyNotSavedAfterItsWebSurveyWasPlacedSaysTheFolderIsToBeUploaded) {
    const QString web = root.file("web");
    const QString log = root.file("syncs.log");
    ASSERT_EQ(Traced(Generate(web), {survey}, "fsync,fdatasync", {}, log).exitCode, 0);
    const QString sync = Calls(log, "fdatasync") > 0 ? "fdatasync" : "fsync";
    const int syncs = Calls(log, sync);
    ASSERT_GE(syncs, 2) << "the key's save before the files, the lock's after them";
    QDir(web).removeRecursively();
    FreshSurveyCopy(original, survey);
    const ProgramRun failed =
        Traced(Generate(web), {survey}, sync,
               {"-e", QStringLiteral("inject=%1:error=EIO:when=%2").arg(sync).arg(syncs)});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(Told(failed).contains(CrearScript::kEscritaSinGuardar().arg(web)))
        << Told(failed).toStdString();
    EXPECT_EQ(FilesIn(web), complete);
}

// Save As killed as its copy goes into place leaves the copy in the staging folder, which the next
// run in the folder sweeps: the copy already holds an id of its own, whether the whole document or
// the rows without results were copied. The copy whose folder the disk does not confirm is in
// place and says so.
TEST_F(PlacingFaults, ASaveAsCutOffLateHoldsItsOwnIdAndAnUnconfirmedFolderIsTold) {
    const QString id =
        Sqlite3Lines(survey, "SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'").value(0);
    ASSERT_FALSE(id.isEmpty());
    for (const bool withoutResults : {false, true}) {
        SCOPED_TRACE(withoutResults ? "without results" : "the whole document");
        const QString folder = root.file(withoutResults ? "copies without" : "copies");
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList arguments{"save-as", survey, folder + "/Copy.ovs"};
        if (withoutResults) {
            arguments.insert(1, "--without-results");
        }
        // Killed at each sync of the run, the last that puts the copy in place among them: any copy
        // left whole in the staging folder is one with an id of its own.
        const QString syncs = root.file("copy syncs.log");
        ASSERT_EQ(Traced(arguments, {}, "fsync,fdatasync", {}, syncs).exitCode, 0);
        ASSERT_GE(Calls(syncs, "fsync") + Calls(syncs, "fdatasync"), 2);
        for (const QString call : {"fsync", "fdatasync"}) {
            for (int at = 1; at <= Calls(syncs, call); ++at) {
                QFile::remove(folder + "/Copy.ovs");
                const ProgramRun killed =
                    Traced(arguments, {}, call,
                           {"-e", QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(at)});
                EXPECT_NE(killed.exitCode, 0) << "killed at " << call.toStdString() << " " << at;
                for (const QString& copy : TreeEntries(folder).filter(QRegularExpression("/Copy\\.ovs$"))) {
                    // A copy cut off before it is a database at all holds no id.
                    const ProgramRun read = RunProgram(
                        "sqlite3", {folder + "/" + copy,
                                    "SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'"});
                    EXPECT_FALSE(read.exitCode == 0 && read.out.split('\n').contains(id))
                        << "a copy left at " << call.toStdString() << " " << at << " holds the first id";
                }
            }
        }
        const ProgramRun killed =
            Traced(arguments, {folder}, "renameat", {"-e", "inject=renameat:signal=SIGKILL:when=1"});
        EXPECT_NE(killed.exitCode, 0);
        EXPECT_FALSE(QFileInfo::exists(folder + "/Copy.ovs"));
        const QStringList copies = TreeEntries(folder).filter(QRegularExpression("/Copy\\.ovs$"));
        ASSERT_EQ(copies.size(), 1) << TreeEntries(folder).join(", ").toStdString();
        const QStringList copyId =
            Sqlite3Lines(folder + "/" + copies.first(),
                         "SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'");
        ASSERT_EQ(copyId.size(), 1);
        EXPECT_NE(copyId.first(), id);

        const QString log = root.file("syncs.log");
        ASSERT_EQ(Traced(arguments, {folder}, "fsync", {}, log).exitCode, 0);
        ASSERT_EQ(Calls(log, "fsync"), 1) << "the folder's, once the copy is in place";
        const ProgramRun unconfirmed =
            Traced(arguments, {folder}, "fsync", {"-e", "inject=fsync:error=EIO:when=1"});
        EXPECT_EQ(unconfirmed.exitCode, 0) << unconfirmed.err.toStdString();
        EXPECT_TRUE(unconfirmed.err.contains(
            clsEstructura::kAvisoNombreSinConfirmar().arg("Copy.ovs", "Input/output error")))
            << unconfirmed.err.toStdString();
        EXPECT_EQ(Sqlite3Lines(folder + "/Copy.ovs", "PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(OwnTemporaries(folder), QStringList()) << "the killed run's copy is swept";
    }
}

}  // namespace
