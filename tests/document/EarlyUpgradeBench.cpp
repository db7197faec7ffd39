// Opening a structure-1013 survey with 100,000 respondents and 3 million answer rows: the whole
// upgrade to the current structure (conversion, the steps after it, the index rebuild, the commit)
// beside the sqlite3 tool copying the same rows between the same tables in one transaction.
// Prints both times, their ratio and the peak memory; asserts only that the results arrive whole.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "document/DocumentFixtures.h"
#include "document/EarlyLayoutFixtures.h"
#include "document/UpgradeFixtures.h"

namespace {

constexpr int kRespondents = 100000;
constexpr int kAnswersEach = 30;

}  // namespace

TEST(EarlyUpgradeBench, Structure1013WithThreeMillionAnswersAgainstSqlite3CopyingThem) {
    DocumentScope scope;
    TempFolder folder;
    const QString fixture = folder.file("Fixture.ovs");
    MakeDocument(fixture, EarlyLayoutSql(1013));
    // Each respondent answers the ten questions with three options each: answer j of respondent r
    // is question j % 10 + 1, option j / 10 + 1.
    ExecuteOn(
        fixture,
        QStringLiteral(
            "DELETE FROM ovusers; DELETE FROM ovanswers; DELETE FROM ovanswers_3; DELETE FROM bkextras;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
            "INSERT INTO ovanswers SELECT i + 1, i / %2 + 1, (i % %2) % 10 + 1, (i % %2) / 10 + 1, "
            "'2004-06-01 10:00:00' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
            "INSERT INTO ovusers SELECT i, '10.0.' || (i / 250) || '.' || (i % 250), 'h' || i FROM n;"
            "INSERT INTO bkextras SELECT sreid, sreid, 'text ' || sreid FROM ovanswers WHERE resid = 1 AND "
            "preid = 1;")
            .arg(kRespondents * kAnswersEach)
            .arg(kAnswersEach)
            .arg(kRespondents));
    const QString upgraded = folder.file("Upgraded.ovs");
    const QString copied = folder.file("Copied.ovs");
    ASSERT_TRUE(QFile::copy(fixture, upgraded));
    ASSERT_TRUE(QFile::copy(fixture, copied));

    const long peakBefore = PeakMemoryKilobytes();
    QElapsedTimer clock;
    clock.start();
    {
        clsEstructura structure;
        ASSERT_TRUE(structure.AbrirArchivo(upgraded));
    }
    const qint64 upgrade = clock.elapsed();
    const long peakAfter = PeakMemoryKilobytes();

    clock.restart();
    const QStringList copy = Sqlite3Lines(
        copied,
        "BEGIN;"
        "CREATE TABLE bkusers_copy(susid integer, ipaddress text, surveyhash text);"
        "INSERT INTO bkusers_copy SELECT susid, ipaddress, surveyhash FROM ovusers;"
        "CREATE TABLE bkanswers(sreid integer, susid integer, preid integer, resid integer, answerdate text);"
        "INSERT INTO bkanswers SELECT * FROM ovanswers;"
        "CREATE TABLE bkextras_copy(sraid integer, sreid integer, extraanswer text);"
        "INSERT INTO bkextras_copy SELECT * FROM bkextras;"
        "COMMIT;"
        "SELECT count(*) FROM bkanswers;");
    const qint64 reference = clock.elapsed();

    Database db;
    ASSERT_TRUE(db.Connect(upgraded, Database::OpenMode::ReadOnly));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM ovanswers"), QString::number(kRespondents * kAnswersEach));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM ovusers"), QString::number(kRespondents));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM ovextras"), QString::number(kRespondents));
    EXPECT_EQ(copy, QStringList{QString::number(kRespondents * kAnswersEach)});

    std::printf(
        "[bench] opening a structure-1013 survey with %d respondents and %d answers: upgrade %lld ms, "
        "sqlite3 "
        "copying the results once %lld ms (ratio %.2f)\n",
        kRespondents, kRespondents * kAnswersEach, static_cast<long long>(upgrade),
        static_cast<long long>(reference), reference > 0 ? double(upgrade) / double(reference) : 0.0);
    std::printf("[bench] peak memory before the upgrade %ld KiB, after it %ld KiB\n", peakBefore, peakAfter);
}
