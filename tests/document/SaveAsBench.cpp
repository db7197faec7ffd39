// The Save As copy of a survey with 300,000 answer rows beside SQLite copying the saved file's
// tables itself (INSERT ... SELECT across attached files): clsGuardarComo on the saved document
// (SQLite's page copy), the same with the copy's id and origin written into its one transaction as
// Save As writes them (the pages through memory), on a document with an unsaved change (its pages
// taken through memory),
// without the invitees (a compact file written from the pages in memory; the survey has none, so
// the copy holds the same rows), the same with the new file's connection inside a transaction (one
// prepared insert per row, the way this copy went before), and the copy as it was first written
// (Execute per row). Three rounds side by side; prints times, ratios (minimum, median, maximum) and
// peak memory, and asserts no time.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyIdentity.h"
#include "document/clsGuardarComo.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kAnswers = 300000;

// Runs one way of copying into a new file at target; the milliseconds it took.
qint64 Copy(const QString& target, const std::function<void(Database&)>& rows) {
    Database copy;
    EXPECT_TRUE(copy.Connect(target, Database::OpenMode::Create));
    QElapsedTimer clock;
    clock.start();
    rows(copy);
    return clock.elapsed();
}

// The copy as it was written before: every row read into values and inserted by Execute.
void CopyPerRow(Database& source, Database& target) {
    Savepoint copy(&target);
    for (const QString& sql : QueryHelpers::TextColumn(
             &source, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
             "b1")) {
        target.Execute(sql);
    }
    for (const QString& table : QueryHelpers::CatalogueNames(&source, "table", "b2")) {
        const QString quoted = QueryHelpers::QuotedIdentifier(table);
        auto rows = source.Select("SELECT * FROM " + quoted);
        if (rows->EndOfFile()) {
            continue;
        }
        QStringList marks;
        for (int i = 0; i < rows->FieldCount(); ++i) {
            marks << "?";
        }
        const QString insert = "INSERT INTO " + quoted + " VALUES (" + marks.join(',') + ")";
        for (; !rows->EndOfFile(); rows->MoveNext()) {
            SqlParams values;
            for (int i = 0; i < rows->FieldCount(); ++i) {
                values << rows->Column(i).Value();
            }
            target.Execute(insert, values);
        }
    }
    copy.Release();
}

}  // namespace

TEST(SaveAsBench, SavedAndUnsavedDocumentAgainstSqlitesOwnCopy) {
    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file("Poll.ovs");
    MakeSurvey(path);
    ExecuteOn(path,
              QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO ovanswers SELECT i, i / 12, i % 40, i % 7 FROM n;"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                             "INSERT INTO ovusers SELECT i, '10.0.0.' || (i % 250), 'h', NULL, "
                             "'2024-01-02 03:04:05' FROM n;")
                  .arg(kAnswers)
                  .arg(kAnswers / 12));
    FakeWindow window(path);
    Database& source = window.db;

    BenchFigures sqliteMs, savedMs, markedMs, unsavedMs, rowsMs, preparedMs, perRowMs, savedRatio,
        markedRatio, unsavedRatio, rowsRatio, preparedRatio, perRowRatio;
    const auto mark = [&](Database* copy) { SurveyIdentity::MarkCopy(copy, &source, path); };
    long perRowPeak = 0;
    long unsavedPeak = 0;
    for (int round = 0; round < 3; ++round) {
        const QString suffix = QString::number(round);
        // SQLite's own copy of the saved file, through a connection of its own.
        const qint64 sqlite = Copy(folder.file("sqlite" + suffix + ".ovs"), [&](Database& t) {
            t.Execute("ATTACH DATABASE ? AS origin", {path});
            Savepoint copy(&t);
            for (const QString& table : QueryHelpers::CatalogueNames(&source, "table", "b3")) {
                const QString quoted = QueryHelpers::QuotedIdentifier(table);
                t.Execute("CREATE TABLE main." + quoted + " AS SELECT * FROM origin." + quoted);
            }
            copy.Release();
        });
        ASSERT_FALSE(source.HasPendingWrites());
        const qint64 saved = Copy(folder.file("saved" + suffix + ".ovs"), [&](Database& t) {
            EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, false));
        });
        const qint64 marked = Copy(folder.file("marked" + suffix + ".ovs"), [&](Database& t) {
            EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, false, mark));
        });
        // One unsaved change: the copy must read the rows through the window's transaction.
        ASSERT_TRUE(source.Execute("UPDATE pagddatos SET nombre = nombre"));
        ASSERT_TRUE(source.HasPendingWrites());
        const qint64 unsaved = Copy(folder.file("unsaved" + suffix + ".ovs"), [&](Database& t) {
            EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, false));
        });
        const qint64 rows = Copy(folder.file("rows" + suffix + ".ovs"), [&](Database& t) {
            EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, true));
        });
        const qint64 prepared = Copy(folder.file("prepared" + suffix + ".ovs"), [&](Database& t) {
            Savepoint copy(&t);
            EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, true));
            copy.Release();
        });
        unsavedPeak = PeakMemoryKilobytes();
        const qint64 perRow =
            Copy(folder.file("per-row" + suffix + ".ovs"), [&](Database& t) { CopyPerRow(source, t); });
        perRowPeak = PeakMemoryKilobytes();
        ASSERT_TRUE(source.Rollback());

        for (const char* file : {"sqlite", "saved", "marked", "unsaved", "rows", "prepared", "per-row"}) {
            const QString name = folder.file(file + suffix + ".ovs");
            Database copy;
            ASSERT_TRUE(copy.Connect(name, Database::OpenMode::ReadOnly));
            EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM ovanswers"), QString::number(kAnswers)) << file;
            copy.Close();
            QFile::remove(name);
        }
        const double reference = double(std::max<qint64>(sqlite, 1));
        sqliteMs.Add(sqlite);
        savedMs.Add(saved);
        markedMs.Add(marked);
        markedRatio.Add(marked / reference);
        unsavedMs.Add(unsaved);
        rowsMs.Add(rows);
        preparedMs.Add(prepared);
        perRowMs.Add(perRow);
        savedRatio.Add(saved / reference);
        unsavedRatio.Add(unsaved / reference);
        rowsRatio.Add(rows / reference);
        preparedRatio.Add(prepared / reference);
        perRowRatio.Add(perRow / reference);
    }
    std::printf("[bench] Save As with %d answers, three rounds; times in ms, ratios to SQLite's own copy\n",
                kAnswers);
    std::printf("[bench] SQLite's own copy of the saved file (reference): %s ms\n",
                qPrintable(sqliteMs.Text()));
    std::printf("[bench] saved document (page copy): %s ms; ratio %s\n", qPrintable(savedMs.Text()),
                qPrintable(savedRatio.Text(2)));
    std::printf(
        "[bench] saved document marked in the copy's one transaction, as Save As copies it: %s ms; "
        "ratio %s\n",
        qPrintable(markedMs.Text()), qPrintable(markedRatio.Text(2)));
    std::printf("[bench] unsaved change (its pages through memory): %s ms; ratio %s\n",
                qPrintable(unsavedMs.Text()), qPrintable(unsavedRatio.Text(2)));
    std::printf("[bench] without the invitees (compact file from the pages in memory): %s ms; ratio %s\n",
                qPrintable(rowsMs.Text()), qPrintable(rowsRatio.Text(2)));
    std::printf("[bench] without the invitees, one prepared insert per row (as before): %s ms; ratio %s\n",
                qPrintable(preparedMs.Text()), qPrintable(preparedRatio.Text(2)));
    std::printf("[bench] Execute per row, as before: %s ms; ratio %s\n", qPrintable(perRowMs.Text()),
                qPrintable(perRowRatio.Text(2)));
    std::printf(
        "[bench] peak memory after the copies of the program %ld KiB, after Execute per row %ld KiB\n",
        unsavedPeak, perRowPeak);
}
