// What the opening of a survey document is measured against: SQLite's quick check and a count of
// each results table, on a connection of its own through SQLite's interface alone, as any careful
// reader of such a file would run them; and the clock and processor time of one run (the
// processor time is less swayed by the other work of a shared machine).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>

// The quick check, then the counts of the respondents, answers, typed answers and invitees.
inline constexpr const char* kQuickCheckAndCounts =
    "PRAGMA quick_check; SELECT count(*) FROM ovusers; SELECT count(*) FROM ovanswers; SELECT count(*) "
    "FROM ovextras; SELECT count(*) FROM ovinvitations;";

// The processor time of this process and of its children that have ended, in milliseconds.
inline double ProcessorMs() {
    double ms = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime}) {
            ms += time.tv_sec * 1000.0 + time.tv_usec / 1000.0;
        }
    }
    return ms;
}

// One run's milliseconds, at least 1: on the clock, and of processor time.
struct RunMs {
    double wall = 0;
    double processor = 0;
};
template <typename Run>
RunMs Timed(Run&& run) {
    QElapsedTimer clock;
    const double before = ProcessorMs();
    clock.start();
    run();
    return {static_cast<double>(std::max<qint64>(clock.elapsed(), 1)), std::max(ProcessorMs() - before, 1.0)};
}

// Reads the whole file, so that the run after it finds every page in the page cache: a machine
// that reclaims unused cache as it goes would otherwise leave one side reading from the disk.
inline void ReadIntoPageCache(const QString& file) {
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly)) << file.toStdString();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (whole.read(chunk.data(), chunk.size()) > 0) {
    }
}

// The statements' first column, row by row: "ok" and the counts for kQuickCheckAndCounts.
inline QStringList QuickCheckAndCounts(const QString& file, const char* sql = kQuickCheckAndCounts) {
    QStringList lines;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const QString& statement : QString::fromLatin1(sql).split(';', Qt::SkipEmptyParts)) {
        sqlite3_stmt* rows = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &rows, nullptr), SQLITE_OK);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return lines;
}
