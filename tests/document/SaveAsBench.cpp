// The Save As copy of a survey with 300,000 answer rows: clsGuardarComo (one prepared insert per
// table) against the same copy with Execute per row, and against SQLite copying the tables itself
// (INSERT ... SELECT across attached files), side by side. Prints times, ratios and peak memory.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentFixtures.h"
#include "document/clsGuardarComo.h"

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

TEST(SaveAsBench, OnePreparedInsertPerTableAgainstExecutePerRowAndSqlitesOwnCopy) {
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

    const qint64 perRow = Copy(folder.file("per-row.ovs"), [&](Database& t) { CopyPerRow(source, t); });
    const long perRowPeak = PeakMemoryKilobytes();
    const qint64 prepared = Copy(folder.file("prepared.ovs"), [&](Database& t) {
        EXPECT_TRUE(clsGuardarComo().GuardarComo(&source, &t, false, false));
    });
    const long preparedPeak = PeakMemoryKilobytes();
    const qint64 sqlite = Copy(folder.file("sqlite.ovs"), [&](Database& t) {
        t.Execute("ATTACH DATABASE ? AS origin", {path});
        Savepoint copy(&t);
        for (const QString& table : QueryHelpers::CatalogueNames(&source, "table", "b3")) {
            const QString quoted = QueryHelpers::QuotedIdentifier(table);
            t.Execute("CREATE TABLE main." + quoted + " AS SELECT * FROM origin." + quoted);
        }
        copy.Release();
    });

    for (const char* file : {"per-row.ovs", "prepared.ovs", "sqlite.ovs"}) {
        Database copy;
        ASSERT_TRUE(copy.Connect(folder.file(file), Database::OpenMode::ReadOnly));
        EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM ovanswers"), QString::number(kAnswers)) << file;
    }
    std::printf(
        "[bench] Save As with %d answers: Execute per row %lld ms, one prepared insert per table %lld ms "
        "(ratio %.2f), SQLite's own copy of the saved file %lld ms (prepared / SQLite %.2f)\n",
        kAnswers, static_cast<long long>(perRow), static_cast<long long>(prepared),
        prepared > 0 ? double(perRow) / double(prepared) : 0.0, static_cast<long long>(sqlite),
        sqlite > 0 ? double(prepared) / double(sqlite) : 0.0);
    std::printf("[bench] peak memory after Execute per row %ld KiB, after the prepared copy %ld KiB\n",
                perRowPeak, preparedPeak);
}
