// A really full disk under every command that writes: a tmpfs of its own, filled to its last
// byte, under the survey being edited, under the file of an export, a web folder, the preferences
// or a Save As copy. Each command tells in words what failed, that nothing was lost and what to
// do (no call-site code, no encoded statement), and leaves the document and the folder as they
// were. And a disk that fails once, at one write, sync or truncation of a save: what the user is
// told is what the file then holds.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "common/platform/Exceptions.h"
#include "common/platform/StorageFault.h"
#include "document/DiskFaults.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/ResultsFixture.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"

namespace {

class DiskFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        survey = folder.file("Survey.ovs");
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 40));
        // The survey's access key is made and kept once, so that a web survey written later
        // changes nothing of the document.
        const ProgramRun php = RunProgram(OvstoolPath(), {"generate-php", survey, folder.file("php")});
        ASSERT_EQ(php.exitCode, 0) << php.err.toStdString();
        disk = std::make_unique<SmallDisk>(folder.file("disk"));
        fewFiles = std::make_unique<SmallDisk>(folder.file("few files"), QStringLiteral("16m"), 256);
        if (!disk->Mounted() || !fewFiles->Mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here";
        }
    }

    void EveryCommandOn(SmallDisk& full, const std::function<void()>& fill);

    // The two ways a disk is full: filled to its last byte, and out of files (inodes) with bytes
    // to spare. Both are told in the same words.
    struct FullDisk {
        const char* what;
        SmallDisk* disk;
        std::function<void()> fill;
    };
    std::vector<FullDisk> FullDisks() {
        return {{"no byte left", disk.get(), [this] { disk->Fill(); }},
                {"no file left", fewFiles.get(), [this] { fewFiles->UseUpInodes(); }}};
    }

    TempFolder folder;
    QString survey;
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<SmallDisk> fewFiles;
};

// What stands on the disk before it is filled, and the bytes of each file.
struct Snapshot {
    QStringList names;
    QHash<QString, QByteArray> bytes;
};

Snapshot Take(const QString& root) {
    Snapshot snapshot;
    snapshot.names = TreeEntries(root);
    for (const QString& name : snapshot.names) {
        if (QFileInfo(root + "/" + name).isFile() && name != "filler") {
            snapshot.bytes.insert(name, FileBytes(root + "/" + name));
        }
    }
    return snapshot;
}

TEST_F(DiskFaults, EveryCommandThatWritesTellsInWordsAndLosesNothing) {
    for (const FullDisk& full : FullDisks()) {
        SCOPED_TRACE(full.what);
        ASSERT_NO_FATAL_FAILURE(EveryCommandOn(*full.disk, full.fill));
    }
}

void DiskFaults::EveryCommandOn(SmallDisk& full, const std::function<void()>& fill) {
    const QString survey = this->survey;
    const QString d = full.Path();
    struct Case {
        const char* what;
        // What the disk holds before it is filled.
        std::function<void()> prepare;
        QStringList arguments;
    };
    const auto copyOn = [&](const QString& name) {
        return [=] { ASSERT_TRUE(QFile::copy(survey, d + "/" + name)); };
    };
    const auto old = [&](const QString& name) {
        return [=] {
            QFile file(d + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the file that was there\n");
        };
    };
    const Case cases[] = {
        {"editing the survey (a page added)", copyOn("Survey.ovs"), {"edit", d + "/Survey.ovs", "1"}},
        {"delimited text export", old("results.csv"), {"export", "csv", survey, d + "/results.csv"}},
        {"PDF report", old("results.pdf"), {"export", "pdf", survey, d + "/results.pdf"}},
        {"PDF details, one file", old("details.pdf"), {"export", "pdf-details", survey, d + "/details.pdf"}},
        {"PDF details into a folder",
         [&] {
             ASSERT_TRUE(QDir().mkpath(d + "/details"));
             old("details/notes.txt")();
         },
         {"export", "pdf-details", survey, d + "/details"}},
        {"HTML report", old("results.html"), {"export", "html", survey, d + "/results.html"}},
        {"HTML details, a file per respondent",
         [&] { ASSERT_TRUE(QDir().mkpath(d + "/pages")); },
         {"export", "html-details-pages", survey, d + "/pages"}},
        {"web survey", [] {}, {"generate", survey, d + "/web"}},
        {"the PHP files", [] {}, {"generate-php", survey, d + "/php"}},
        {"the PHP files into a folder there",
         [&] { ASSERT_TRUE(QDir().mkpath(d + "/php")); },
         {"generate-php", survey, d + "/php"}},
        {"preferences",
         [&] {
             ASSERT_EQ(RunProgram(OvstoolPath(), {"prefs", d + "/prefs.xml"}).exitCode, 0);
         },
         {"prefs", d + "/prefs.xml"}},
        {"Save As", [] {}, {"save-as", survey, d + "/Copy.ovs"}},
        {"a new survey", [] {}, {"new", d + "/New.ovs"}},
        {"Save As without the results", [] {}, {"save-as", "--without-results", survey, d + "/Copy.ovs"}},
    };
    const QByteArray surveyBytes = FileBytes(survey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : TreeEntries(d)) {
            QFileInfo(d + "/" + name).isDir() ? (void)QDir(d + "/" + name).removeRecursively()
                                              : (void)QFile::remove(d + "/" + name);
        }
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        ASSERT_NO_FATAL_FAILURE(fill());
        const Snapshot before = Take(d);

        const ProgramRun run = RunProgram(OvstoolPath(), c.arguments);
        EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
        EXPECT_EQ(run.err.count("ovstool: "), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("not enough room on the disk")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Free some space")) << run.err.toStdString();
        ExpectToldInWords(run.err);

        const Snapshot after = Take(d);
        EXPECT_EQ(after.names, before.names) << "the folder as it was";
        EXPECT_EQ(after.bytes, before.bytes) << "every file as it was";
        EXPECT_EQ(FileBytes(survey), surveyBytes) << "the document as it was";
    }
}

// A web survey written over an earlier one on a disk with room for part of it: the files that
// fitted do not go into place beside the earlier ones (a survey of neither), so every file of
// the earlier survey is the one that stood there, and nothing else is.
TEST_F(DiskFaults, AWebSurveyThatDoesNotFitLeavesTheEarlierOneAsItWas) {
    const QString web = disk->File("web");
    const ProgramRun first = RunProgram(OvstoolPath(), {"generate", survey, web});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Which file is there: a file put into place is a new one, whatever it holds.
    const auto files = [&] {
        QStringList files;
        for (const QString& name : TreeEntries(web)) {
            struct stat status {};
            EXPECT_EQ(::lstat(QFile::encodeName(web + "/" + name).constData(), &status), 0);
            files << name + " " + QString::number(status.st_ino) + " " + QString::number(status.st_size);
        }
        return files;
    };
    const QStringList before = files();
    for (const qint64 room : {qint64(8 * 1024), qint64(40 * 1024)}) {
        SCOPED_TRACE(room);
        ASSERT_NO_FATAL_FAILURE(disk->Fill(room));
        const ProgramRun run = RunProgram(OvstoolPath(), {"generate", survey, web});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains("not enough room on the disk")) << run.err.toStdString();
        ExpectToldInWords(run.err);
        EXPECT_EQ(files(), before);
        ASSERT_TRUE(QFile::remove(disk->File("filler")));
    }
}

// The same fault inside the program: the failure of the statement carries the database's code and
// whether SQLite took the unsaved changes with it, and its words for the user say which. The
// survey's journal is made at the open and keeps its name until the close, so a disk that runs out
// of files after the open takes the changes and their save; where the journal is gone all the same
// (someone removed it), a disk out of files refuses the new one ("unable to open database file"),
// and that is a full disk too.
TEST_F(DiskFaults, AChangeRefusedByAFullDiskSaysWhatBecameOfTheUnsavedWork) {
    const struct {
        const char* what;
        SmallDisk* disk;
        std::function<void()> fill;
        bool journalGone;
        bool refused;
    } cases[] = {
        {"no byte left", disk.get(), [this] { disk->Fill(); }, false, true},
        {"no file left", fewFiles.get(), [this] { fewFiles->UseUpInodes(); }, false, false},
        {"no file left for a journal that is gone", fewFiles.get(), [this] { fewFiles->UseUpInodes(); }, true,
         true},
    };
    for (const auto& full : cases) {
        SCOPED_TRACE(full.what);
        const QString onDisk = full.disk->File("Survey.ovs");
        QFile::remove(full.disk->File("Survey.ovs-journal"));
        QFile::remove(onDisk);
        QDir(full.disk->File("inodes")).removeRecursively();
        ASSERT_TRUE(QFile::copy(survey, onDisk));
        SurveyDocument document;
        ASSERT_TRUE(document.Open(onDisk));
        ASSERT_FALSE(document.IsReadOnly());
        if (full.journalGone) {
            ASSERT_TRUE(QFile::remove(onDisk + "-journal"));
        }
        ASSERT_NO_FATAL_FAILURE(full.fill());
        const QByteArray saved = FileBytes(onDisk);
        Paginas pages(&document.Connection());
        bool refused = false;
        for (int i = 0; i < 200 && !refused; ++i) {
            try {
                pages.Insertar(QString("Page %1").arg(i), "Title", QString(500, 'x'), QString(), false,
                               QString(), false, 0);
            } catch (const DBStructureException& failure) {
                refused = true;
                EXPECT_EQ(failure.SqliteCode(), SQLITE_FULL) << failure.Message().toStdString();
                const QString told = StorageFault::TextoParaUsuario(failure);
                ExpectToldInWords(told);
                EXPECT_TRUE(told.contains("not enough room on the disk")) << told.toStdString();
                // Rolled back or not, the words say which: the work is there when they say so.
                const bool kept = document.Connection().InTransaction() && !failure.TransactionLost();
                EXPECT_EQ(told.contains("Nothing was lost"), kept) << told.toStdString();
                EXPECT_EQ(told.contains("were lost"), failure.TransactionLost()) << told.toStdString();
            }
        }
        EXPECT_EQ(refused, full.refused);
        // The connection goes on in a transaction of its own; the file is as it was last saved.
        EXPECT_TRUE(document.Connection().InTransaction());
        if (!full.refused) {
            const Outcome written = document.Save();
            EXPECT_TRUE(written.Written()) << written.Text().toStdString();
            document.Close();
            Database db;
            ASSERT_TRUE(db.Connect(onDisk, Database::OpenMode::ReadOnly));
            EXPECT_EQ(Scalar(db, "SELECT count(*) FROM pagddatos WHERE nombre LIKE 'Page %'"), "200");
            continue;
        }
        document.Close();
        EXPECT_EQ(FileBytes(onDisk), saved);
    }
}

// The download's import on a full disk: the words of a full disk, and the file as it was saved.
TEST_F(DiskFaults, ADownloadOntoAFullDiskIsToldInWordsAndKeepsTheFile) {
    const QString onDisk = disk->File("Survey.ovs");
    ASSERT_TRUE(QFile::copy(survey, onDisk));
    SurveyDocument document;
    ASSERT_TRUE(document.Open(onDisk));
    ASSERT_NO_FATAL_FAILURE(disk->Fill());
    const QByteArray saved = FileBytes(onDisk);
    QStringList users;
    QStringList answers;
    QStringList extras;
    for (int r = 41; r < 3041; ++r) {
        users << QString("%1|10.1.0.1|h|c%1|2024-06-01 10:00:00").arg(r);
        answers << QString("%1|%2|1|11").arg(2 * r - 1).arg(r) << QString("%1|%2|2|0").arg(2 * r).arg(r);
        extras << QString("%1|%2|a reason given at some length by respondent %1").arg(r).arg(2 * r);
    }
    ResultsImport import(&document.Connection(), {Reply(users), std::nullopt, Reply(answers), Reply(extras)});
    EXPECT_FALSE(import.ImportAll());
    EXPECT_TRUE(import.Message().contains("not enough room on the disk")) << import.Message().toStdString();
    ExpectToldInWords(import.Message());
    document.Close();
    EXPECT_EQ(FileBytes(onDisk), saved);
}

// ovstool edit FILE 1 under strace (TracedOvstool).
ProgramRun TracedEdit(const QString& survey, const QStringList& files, const QString& calls,
                      const QStringList& options) {
    return TracedOvstool({"edit", survey, "1"}, files, calls, options);
}

// What the edit told: saved (with or without a word on the disk's failure), not saved, or the
// words themselves when they are none of those.
QString ToldOf(const ProgramRun& run) {
    const QString lost = SurveyDocument::kErrorCambiosPerdidos().arg("disk I/O error");
    const QString lostWithChange = StorageFault::TextoCambio(StorageFault::Tipo::ErrorDisco, true);
    const QString savedWithFailure = SurveyDocument::kAvisoGuardadoConFallo().arg("disk I/O error");
    QStringList lines = run.err.split('\n').filter(QRegularExpression("^ovstool: "));
    if (run.exitCode == 0 && lines.isEmpty()) {
        return "saved";
    }
    if (run.exitCode == 0 && lines.size() == 1 && lines.front().endsWith(": " + savedWithFailure)) {
        return "saved, the disk's failure told";
    }
    if (run.exitCode != 0 && lines.size() == 1 &&
        (lines.front().endsWith(": " + lost) || lines.front().endsWith(": " + lostWithChange))) {
        return "not saved";
    }
    if (run.exitCode != 0 && lines.size() == 1 &&
        lines.front().endsWith(": " + SurveyDocument::kErrorGuardadoIncierto().arg("disk I/O error"))) {
        return "not confirmed";
    }
    return "told: " + run.err;
}

// ovstool edit adds a page and saves, on a disk that fails once (strace makes the call fail with
// an I/O error): at each write, sync and truncation of the journal and of the survey that one edit
// makes, in turn. Whatever the edit tells is what the file then holds, as SQLite's own layer reads
// it: the page is there exactly when it says saved; a failure after the commit had reached the
// file (the sync after the journal was let go) is told as saved, with the disk's failure; the file
// is sound every time, and nothing is told that could not be confirmed. Where the disk goes on
// failing every read after that sync, the save is told as one that could not be confirmed.
TEST(InjectedDiskErrors, EachIsToldAsTheFileThenHolds) {
    if (const QString why = StraceUnavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    TempFolder folder;
    const QString original = folder.file("original.ovs");
    {
        DocumentScope scope;
        ASSERT_NO_FATAL_FAILURE(MakeSurvey(original));
    }
    const QString survey = folder.file("Poll.ovs");
    const QString journal = survey + "-journal";
    const auto fresh = [&] { FreshSurveyCopy(original, survey); };
    const QString calls = "pwrite64,fsync,fdatasync,ftruncate";
    // Every call one edit makes, by call and file, as strace names them ("pwrite64(5</path>, ...").
    ASSERT_NO_FATAL_FAILURE(fresh());
    const QString log = folder.file("calls.log");
    const ProgramRun counted = TracedEdit(survey, {survey, journal}, calls + ",pread64", {"-y", "-o", log});
    ASSERT_EQ(counted.exitCode, 0) << counted.err.toStdString();
    QMap<QPair<QString, QString>, int> made;
    // The reads of either file, and how many came before the journal's last sync.
    int reads = 0;
    int readsBeforeLastSync = 0;
    const QRegularExpression call("^(?:\\d+ +)?(\\w+)\\(\\d+<([^>]+)>");
    for (const QString& line : QString::fromUtf8(FileBytes(log)).split('\n')) {
        if (const QRegularExpressionMatch match = call.match(line); match.hasMatch()) {
            if (match.captured(1) == "pread64") {
                ++reads;
                continue;
            }
            if (match.captured(2) == journal && match.captured(1).endsWith("sync")) {
                readsBeforeLastSync = reads;
            }
            ++made[{match.captured(2), match.captured(1)}];
        }
    }
    const auto count = [&](const QString& file, const QStringList& names) {
        int sum = 0;
        for (const QString& name : names) {
            sum += made.value({file, name});
        }
        return sum;
    };
    ASSERT_GT(count(journal, {"pwrite64"}), 0);
    ASSERT_GE(count(journal, {"fsync", "fdatasync"}), 3) << "two before the survey is written, one after";
    ASSERT_EQ(count(journal, {"ftruncate"}), 1) << "the commit's";
    ASSERT_GT(count(survey, {"pwrite64"}), 0);
    ASSERT_GE(count(survey, {"fsync", "fdatasync"}), 1);

    QStringList outcomes;
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        const QString& file = it.key().first;
        const QString& name = it.key().second;
        for (int at = 1; at <= it.value(); ++at) {
            const QString what =
                QStringLiteral("%1 %2 of %3").arg(name).arg(at).arg(QFileInfo(file).fileName());
            SCOPED_TRACE(what.toStdString());
            ASSERT_NO_FATAL_FAILURE(fresh());
            const ProgramRun run = TracedEdit(
                survey, {file}, name,
                {"-o", "/dev/null", "-e", QStringLiteral("inject=%1:error=EIO:when=%2").arg(name).arg(at)});
            const QString told = ToldOf(run);
            const bool holds =
                Sqlite3Lines(survey, "SELECT count(*) FROM pagddatos WHERE nombre = 'Page 3'") ==
                QStringList{"1"};
            EXPECT_EQ(Sqlite3Lines(survey, "PRAGMA integrity_check"), QStringList{"ok"});
            EXPECT_EQ(told.startsWith("saved"), holds) << told.toStdString();
            EXPECT_FALSE(told.startsWith("told: ")) << told.toStdString();
            outcomes << what + ": " + told;
        }
    }
    // The journal's last sync follows its truncation, which is the commit.
    const QString lastSync = made.contains({journal, "fsync"}) ? "fsync" : "fdatasync";
    const int syncs = made.value({journal, lastSync});
    EXPECT_TRUE(outcomes.contains(
        QStringLiteral("%1 %2 of Poll.ovs-journal: saved, the disk's failure told").arg(lastSync).arg(syncs)))
        << outcomes.join('\n').toStdString();

    // That sync, and every read of either file after it: what the file holds cannot be read back.
    ASSERT_NO_FATAL_FAILURE(fresh());
    const ProgramRun unread = TracedEdit(
        survey, {survey, journal}, lastSync + ",pread64",
        {"-o", "/dev/null", "-e", QStringLiteral("inject=%1:error=EIO:when=%2").arg(lastSync).arg(syncs),
         "-e", QStringLiteral("inject=pread64:error=EIO:when=%1+").arg(readsBeforeLastSync + 1)});
    EXPECT_EQ(ToldOf(unread), "not confirmed");
    EXPECT_EQ(Sqlite3Lines(survey, "PRAGMA integrity_check"), QStringList{"ok"});
}

}  // namespace
