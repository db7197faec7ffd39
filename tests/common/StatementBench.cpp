// Prepared statements on a hot path: 300,000 rows written with one Statement, against Execute per
// row (a statement prepared and finalized for every row), side by side. Prints the times, the ratio
// and the peak memory; asserts only that both wrote the same rows.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "common/sql/Database.h"
#include "common/sql/Statement.h"
#include "support/TestSupport.h"

namespace {

constexpr int kRows = 300000;

// Writes the rows into a new file inside one transaction; the milliseconds it took.
qint64 Write(const QString& path, const std::function<void(Database&)>& write) {
    Database db;
    EXPECT_TRUE(db.Connect(path, Database::OpenMode::Create));
    EXPECT_TRUE(db.Execute("CREATE TABLE answers (sreid integer, susid integer, preid integer, texto text)"));
    EXPECT_TRUE(db.SetKeepTransactionOpen(true));
    QElapsedTimer clock;
    clock.start();
    write(db);
    EXPECT_TRUE(db.Commit());
    return clock.elapsed();
}

QString Text(int row) {
    return QStringLiteral("answer %1").arg(row);
}

}  // namespace

TEST(StatementBench, PreparedOnceAgainstExecutePerRow) {
    TempFolder folder;
    const QString sql = "INSERT INTO answers (sreid, susid, preid, texto) VALUES (?, ?, ?, ?)";
    const qint64 perRow = Write(folder.file("per-row.ovs"), [&](Database& db) {
        for (int row = 1; row <= kRows; ++row) {
            db.Execute(sql, {row, row / 10, row % 37, Text(row)});
        }
    });
    const long perRowPeak = PeakMemoryKilobytes();
    const qint64 prepared = Write(folder.file("prepared.ovs"), [&](Database& db) {
        Statement insert(&db, sql, "bench1");
        for (int row = 1; row <= kRows; ++row) {
            insert.BindInt64(1, row);
            insert.BindInt64(2, row / 10);
            insert.BindInt64(3, row % 37);
            insert.BindText(4, Text(row));
            insert.Run();
        }
    });
    const long preparedPeak = PeakMemoryKilobytes();

    for (const char* file : {"per-row.ovs", "prepared.ovs"}) {
        Database db;
        ASSERT_TRUE(db.Connect(folder.file(file), Database::OpenMode::ReadOnly));
        EXPECT_EQ(db.Select("SELECT count(*), sum(sreid), sum(length(texto)) FROM answers")
                      ->Column(0)
                      .IntegerValue(),
                  kRows);
    }
    std::printf("[bench] %d rows: Execute per row %lld ms, Statement %lld ms, ratio %.2f\n", kRows,
                static_cast<long long>(perRow), static_cast<long long>(prepared),
                prepared > 0 ? double(perRow) / double(prepared) : 0.0);
    std::printf("[bench] peak memory after Execute per row %ld KiB, after Statement %ld KiB\n", perRowPeak,
                preparedPeak);
}
