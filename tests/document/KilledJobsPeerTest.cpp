// Jobs killed half-way, at the moment their temporary files or folders are there: Save As, the PDF
// and HTML exports, the PDF details into a folder and the web survey. What a killed run leaves is
// hidden and provably the program's own, never a file or folder that looks like a result; the
// same job run again in that place removes it and touches nothing else, the user's entries named
// like the program's among them.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "document/DiskFaults.h"
#include "document/DocumentFixtures.h"

namespace {

// Starts ovstool and kills it once something of the program's own temporary naming stands in
// folder; false when the run ended first (it was too quick to be caught).
bool KillWhenTemporaryAppears(const QStringList& arguments, const QString& folder) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(OvstoolPath(), arguments);
    EXPECT_TRUE(child.waitForStarted(30000));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        if (!OwnTemporaries(folder).isEmpty()) {
            child.kill();
            child.waitForFinished(30000);
            return true;
        }
        if (child.waitForFinished(1)) {
            return false;
        }
    }
    child.kill();
    child.waitForFinished(30000);
    return false;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The files and folders under folder that a user can see (no hidden name on the way).
QStringList Visible(const QString& folder) {
    QStringList visible;
    for (const QString& name : TreeEntries(folder)) {
        if (!name.startsWith('.') && !name.contains("/.")) {
            visible << name;
        }
    }
    return visible;
}

TEST(KilledJobs, LeaveNothingThatLooksLikeAResultAndTheNextRunSweepsUp) {
    TempFolder folder;
    const QString survey = folder.file("Survey.ovs");
    ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 300));
    ASSERT_EQ(RunProgram(OvstoolPath(), {"generate-php", survey, folder.file("php")}).exitCode, 0);
    // Ballast, so that a copy of the whole document takes a while.
    ExecuteOn(survey,
              "CREATE TABLE ballast (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
              "WHERE i < 48) INSERT INTO ballast SELECT randomblob(1048576) FROM n;");

    struct Case {
        const char* what;
        QString place;  // the folder the job writes into
        QStringList arguments;
    };
    const QString out = folder.file("out");
    const Case cases[] = {
        {"Save As", out, {"save-as", survey, out + "/Copy.ovs"}},
        {"PDF report", out, {"export", "pdf", survey, out + "/results.pdf"}},
        {"HTML details", out, {"export", "html-details", survey, out + "/details.html"}},
        {"HTML details, a file per respondent",
         out,
         {"export", "html-details-pages", survey, out + "/pages"}},
        {"PDF details into a folder", out + "/details", {"export", "pdf-details", survey, out + "/details"}},
        {"web survey", out + "/web", {"generate", survey, out + "/web"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.place));
        // The user's own files, hidden ones with names close to the program's among them.
        Write(c.place + "/keep.txt", "mine\n");
        Write(c.place + "/.keep.orvenda-1", "mine too\n");
        ASSERT_TRUE(QDir().mkpath(c.place + "/.orvenda-backup/old"));
        Write(c.place + "/.orvenda-backup/old/Survey.ovs", "a backup\n");
        ASSERT_TRUE(QDir().mkpath(c.place + "/.orvenda-drafts"));
        Write(c.place + "/.orvenda-config", "settings\n");
        Write(c.place + "/.budget.xlsx.orvenda-copy01", "a copy\n");
        const QStringList users = {".orvenda-backup/old/Survey.ovs", ".orvenda-drafts", ".orvenda-config",
                                   ".budget.xlsx.orvenda-copy01"};
        const QStringList before = TreeEntries(out);
        const QStringList expectedVisible = Visible(out);

        bool caught = false;
        for (int attempt = 0; attempt < 30 && !caught; ++attempt) {
            for (const QString& name : TreeEntries(out)) {
                if (!before.contains(name)) {
                    const QString path = out + "/" + name;
                    QFileInfo(path).isDir() ? (void)QDir(path).removeRecursively()
                                            : (void)QFile::remove(path);
                }
            }
            caught = KillWhenTemporaryAppears(c.arguments, c.place);
        }
        ASSERT_TRUE(caught) << "the run was never caught half-way";
        EXPECT_FALSE(OwnTemporaries(out).isEmpty());
        EXPECT_EQ(Visible(out), expectedVisible) << "nothing visible that looks like a result";

        const ProgramRun again = RunProgram(OvstoolPath(), c.arguments);
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(OwnTemporaries(out), QStringList()) << "the killed run's leftovers are gone";
        EXPECT_EQ(FileBytes(c.place + "/keep.txt"), "mine\n");
        EXPECT_EQ(FileBytes(c.place + "/.keep.orvenda-1"), "mine too\n");
        for (const QString& name : users) {
            EXPECT_TRUE(QFileInfo::exists(c.place + "/" + name)) << name.toStdString();
        }
        EXPECT_EQ(FileBytes(c.place + "/.orvenda-backup/old/Survey.ovs"), "a backup\n");
    }
}

// A run killed while it places a file per respondent into the user's folder leaves the files it
// placed whole and, beside them, the marker that says the set is cut; the next whole run removes
// it. Killed at a chosen file: right after it went into place.
TEST(KilledJobs, ASetKilledWhileItIsPlacedIsMarkedAsCut) {
    TempFolder folder;
    const QString survey = folder.file("Survey.ovs");
    ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 12));
    const QString marker = "INCOMPLETE EXPORT.txt";
    for (const QString kind : {"pdf-details", "html-details-pages"}) {
        SCOPED_TRACE(kind.toStdString());
        const QString each = folder.file(kind);
        ASSERT_TRUE(QDir().mkpath(each));
        // Into a folder that holds an earlier export: its files are replaced one by one.
        ASSERT_EQ(RunProgram(OvstoolPath(), {"export", kind, survey, each}).exitCode, 0);
        const QStringList whole = Visible(each);
        ASSERT_GE(whole.size(), 12);
        ASSERT_FALSE(whole.contains(marker));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ORVENDA_OVSTOOL_KILL_AT_PLACED", "5");
        child.setProcessEnvironment(environment);
        child.start(OvstoolPath(), {"export", kind, survey, each});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 9) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(each + "/" + marker));
        EXPECT_TRUE(FileBytes(each + "/" + marker).contains("stopped while it was putting them in place"));
        QStringList cut = whole;
        cut << marker;
        cut.sort();
        QStringList left = Visible(each);
        left.sort();
        EXPECT_EQ(left, cut) << "every file whole (earlier or new), and the marker";

        const ProgramRun again = RunProgram(OvstoolPath(), {"export", kind, survey, each});
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(Visible(each), whole);
    }
}

}  // namespace
