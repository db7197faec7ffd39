// What the journal kept between transactions costs a save: 100 commits of one small change each,
// through SQLite's own file layer with the journal made and removed at every commit (as the
// document's journal went before), and through the program's file layer with the journal kept
// (truncated at each commit, as the document's goes now); beside them the document's own edit and
// Save of a page, as the window does it. Three rounds side by side; prints times and the ratio of
// the kept journal to SQLite's own, and asserts no time.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "common/sql/JournalFiles.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kCommits = 100;
constexpr char kChange[] = "BEGIN; INSERT INTO bench VALUES (randomblob(200)); COMMIT;";

// The milliseconds that `commit` took, run kCommits times.
double Timed(const std::function<void()>& commit) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kCommits; ++i) {
        commit();
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double ThroughSqlitesOwnLayer(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, "unix"),
              SQLITE_OK);
    const double ms =
        Timed([&] { EXPECT_EQ(sqlite3_exec(db, kChange, nullptr, nullptr, nullptr), SQLITE_OK); });
    sqlite3_close(db);
    return ms;
}

double WithTheJournalKept(const QString& path) {
    EXPECT_FALSE(JournalFiles::Prepare(path));
    Database db;
    db.SetKeepsJournalFile(true);
    EXPECT_TRUE(db.Connect(path));
    return Timed([&] { EXPECT_TRUE(db.Execute(kChange)) << db.ErrorMessage().toStdString(); });
}

double DocumentSaves(const QString& path) {
    SurveyDocument document;
    EXPECT_TRUE(document.Open(path));
    Paginas pages(&document.Connection());
    int page = 0;
    return Timed([&] {
        pages.Insertar(QStringLiteral("Page %1").arg(++page), "Title", "", "", false, "", false, 0);
        EXPECT_TRUE(document.Save().Written());
    });
}

}  // namespace

TEST(SaveBench, AKeptJournalBesideSqlitesOwnCommit) {
    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file("Poll.ovs");
    MakeSurvey(path);
    ExecuteOn(path, "CREATE TABLE bench (x)");
    BenchFigures own;
    BenchFigures kept;
    BenchFigures saves;
    BenchFigures ratio;
    for (int round = 0; round < 3; ++round) {
        const QString copy = folder.file(QStringLiteral("Round %1.ovs").arg(round));
        ASSERT_TRUE(QFile::copy(path, copy));
        const double ownMs = ThroughSqlitesOwnLayer(copy);
        const double keptMs = WithTheJournalKept(copy);
        own.Add(ownMs);
        kept.Add(keptMs);
        ratio.Add(keptMs / ownMs);
        saves.Add(DocumentSaves(copy));
    }
    std::printf("%d commits, SQLite's own layer, journal made and removed: %s ms\n", kCommits,
                qPrintable(own.Text(1)));
    std::printf("%d commits, the program's layer, journal kept: %s ms\n", kCommits, qPrintable(kept.Text(1)));
    std::printf("%d edits and Saves of the document: %s ms\n", kCommits, qPrintable(saves.Text(1)));
    std::printf("kept journal / SQLite's own: %s\n", qPrintable(ratio.Text(2)));
}
