// Benchmarks of the results import and of the filter materialisation on 100,000 respondents with
// 3 million answer rows. The import runs beside the sqlite3 program importing the same reply
// files into the same schema in one transaction, and beside two minimal loaders of the same
// records, one inserting a row per statement, the other 64;
// each filter runs beside hand-written SQL that selects the same respondents into a table and
// fills the same tables from them, first into no tables and then again over its tables of the
// run before, as choosing it again or a download's rebuild runs it, a short filter repeated within a
// round until it is long enough to measure; the document's opening runs beside the sqlite3 tool's
// quick check and counts of it. Three rounds side by side; they print times, ratios (minimum,
// median, maximum) and peak memory and assert no time.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "common/sql/Savepoint.h"
#include "document/Filtros.h"
#include "document/ResultsImport.h"
#include "document/StructureFixture.h"
#include "document/clsVersiones.h"
#include "support/BenchFigures.h"
#include "support/OpeningReference.h"

// Reaches the check of the structure tables' indices alone, to show its cost.
struct clsVersionesTestAccess {
    static bool StructureIndicesAgree(Database* db) { return clsVersiones::StructureIndicesAgree(db); }
};

namespace {

constexpr int kRespondents = 100000;
constexpr int kChoiceQuestions = 28;  // then an open question (29) and a date question (30)

struct ReplyFiles {
    QString users, invitations, answers, extras;
    qint64 bytes = 0;
    qint64 records = 0;
};

// Writes a file through a buffer, so that the generator itself holds little memory.
class BufferedFile {
  public:
    explicit BufferedFile(const QString& path) : file_(path) {
        EXPECT_TRUE(file_.open(QIODevice::WriteOnly));
        buffer_.reserve(kChunk + 1024);
        buffer_ = QByteArray(kStatusLine) + '\n';
    }
    // The status line announces the records written, as the survey script's does.
    ~BufferedFile() {
        Flush();
        file_.seek(0);
        file_.write(QByteArray(kStatusLine)
                        .replace("0000000000", QByteArray::number(records).rightJustified(10, '0')));
    }
    void Line(const QByteArray& line) {
        buffer_ += line;
        buffer_ += '\n';
        ++records;
        if (buffer_.size() > kChunk) {
            Flush();
        }
    }
    qint64 records = 0;

  private:
    void Flush() {
        file_.write(buffer_);
        buffer_.resize(0);
    }
    static constexpr qsizetype kChunk = 1 << 20;
    static constexpr const char* kStatusLine = "OVA=001001002;S=0;L=0000000000;R=0";
    QFile file_;
    QByteArray buffer_;
};

// Replies as the web survey sends them: every respondent invited, answering the 28 choice
// questions, an open question and a date question (written yyyy/mm/dd) over sixty days.
ReplyFiles Generate(const QString& folder) {
    ReplyFiles files{folder + "/users.txt", folder + "/invitations.txt", folder + "/answers.txt",
                     folder + "/extras.txt"};
    std::mt19937 random(2024);
    {
        BufferedFile users(files.users), invitations(files.invitations), answers(files.answers),
            extras(files.extras);
        qint64 sreid = 0;
        for (int susid = 1; susid <= kRespondents; ++susid) {
            const QByteArray id = QByteArray::number(susid);
            const int day = 1 + susid * 59 / kRespondents;
            const QByteArray date = QStringLiteral("2024-%1-%2 %3:%4:07")
                                        .arg(1 + (day - 1) / 30, 2, 10, QChar('0'))
                                        .arg(1 + (day - 1) % 30, 2, 10, QChar('0'))
                                        .arg(random() % 24, 2, 10, QChar('0'))
                                        .arg(random() % 60, 2, 10, QChar('0'))
                                        .toLatin1();
            users.Line(id + "|10.1." + QByteArray::number(susid % 250) + ".7|5f2c8e|ck" + id + "|" + date);
            invitations.Line(id + "|" + id + "|Person " + id + "|person" + id + "@example.com|team " +
                             QByteArray::number(susid % 20) + "|code" + id + "|2024-01-01 00:00:00");
            for (int preid = 1; preid <= kChoiceQuestions; ++preid) {
                answers.Line(QByteArray::number(++sreid) + "|" + id + "|" + QByteArray::number(preid) + "|" +
                             QByteArray::number(preid * 10 + static_cast<int>(random() % 5)));
            }
            answers.Line(QByteArray::number(++sreid) + "|" + id + "|29|0");
            extras.Line(QByteArray::number(sreid) + "|" + QByteArray::number(sreid) + "|answer number " +
                        QByteArray::number(random() % 50) + " with a few more words");
            answers.Line(QByteArray::number(++sreid) + "|" + id + "|30|0");
            extras.Line(QByteArray::number(sreid) + "|" + QByteArray::number(sreid) + "|2023/" +
                        QByteArray::number(10 + random() % 3) + "/1" + QByteArray::number(random() % 10));
        }
        files.records = users.records + invitations.records + answers.records + extras.records;
    }
    for (const QString& path : {files.users, files.invitations, files.answers, files.extras}) {
        files.bytes += QFile(path).size();
    }
    return files;
}

// The survey the replies answer; options worth 0 to 4 points.
void AddSurvey(Database& db) {
    QString sql = "BEGIN;";
    for (int preid = 1; preid <= 30; ++preid) {
        sql += QStringLiteral(
                   "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, "
                   "orden) VALUES (%1, 1, 'Q%1', 'Question %1', %2, '%3', 0, %1);")
                   .arg(preid)
                   .arg(preid <= kChoiceQuestions ? 3
                        : preid == 29             ? 1
                                                  : 11)
                   .arg(preid == 30 ? QStringLiteral("5") : QString());
        for (int k = 0; preid <= kChoiceQuestions && k < 5; ++k) {
            sql += QStringLiteral("INSERT INTO resddatos VALUES (%1, %2, 1, 'Option %1', %3);")
                       .arg(preid * 10 + k)
                       .arg(preid)
                       .arg(k);
        }
    }
    ASSERT_TRUE(db.Execute(sql + "COMMIT;")) << db.ErrorMessage().toStdString();
}

// Peak resident memory of this process since the last reset, in bytes.
qint64 PeakMemory() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

void ResetPeakMemory() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

double Mb(qint64 bytes) {
    return bytes / 1048576.0;
}

class ResultsBench : public ::testing::Test {
  public:
    void SetUp() override {
        files = Generate(folder.path());
        path = folder.file("Survey.ovs");
        MakeSurvey(path);
        Database db;
        ASSERT_TRUE(db.Connect(path));
        AddSurvey(db);
    }

    ResultsImport::Replies ReadReplies() {
        return {FileBytes(files.users), FileBytes(files.invitations), FileBytes(files.answers),
                FileBytes(files.extras)};
    }

    DocumentScope scope;
    TempFolder folder;
    ReplyFiles files;
    QString path;
};

// The floor for SQLite itself: the same records straight into the local tables of a copy of the
// survey, in one transaction, committed; no checks. Each insert takes rowsPerInsert records (the
// few left at a table's end go one by one). The milliseconds it took.
qint64 MinimalLoad(const QString& target, const ReplyFiles& files, int rowsPerInsert) {
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN; DELETE FROM ovinvitations", nullptr, nullptr, nullptr), SQLITE_OK);
    // Per reply: the insert of one row, its number of fields (the last runs to the line's end)
    // and which of them are whole numbers.
    const struct {
        const QString& file;
        const char* sql;
        int fields;
        QList<int> integers;
    } tables[] = {
        {files.users, "INSERT INTO ovusers VALUES (?, ?, ?, ?, ?)", 5, {0}},
        {files.invitations,
         "INSERT INTO ovinvitations (sinid, susid, username, email, extradata, invitationcode, "
         "invitationdate) VALUES (?, ?, ?, ?, ?, ?, ?)",
         7,
         {0, 1}},
        {files.answers, "INSERT INTO ovanswers VALUES (?, ?, ?, ?)", 4, {0, 1, 2, 3}},
        {files.extras, "INSERT INTO ovextras VALUES (?, ?, ?)", 3, {0, 1}},
    };
    for (const auto& table : tables) {
        const QByteArray bytes = FileBytes(table.file);
        QByteArray many = table.sql;
        const QByteArray values = many.mid(many.lastIndexOf('('));
        for (int row = 1; row < rowsPerInsert; ++row) {
            many += ", " + values;
        }
        sqlite3_stmt* one = nullptr;
        sqlite3_stmt* insert = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, table.sql, -1, &one, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_prepare_v2(db, many.constData(), -1, &insert, nullptr), SQLITE_OK);
        const char* at = static_cast<const char*>(std::memchr(bytes.constData(), '\n', bytes.size())) + 1;
        const char* const end = bytes.constData() + bytes.size();
        // Records not yet bound to an insert.
        qint64 left = std::count(at, end, '\n') + (at < end && end[-1] != '\n' ? 1 : 0);
        int row = 0;
        while (at < end) {
            // A whole insert while the rest holds one, else one row at a time.
            sqlite3_stmt* statement = row == 0 && left < rowsPerInsert ? one : insert;
            --left;
            const int first = statement == one ? 0 : row * table.fields;
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at));
            lineEnd = lineEnd != nullptr ? lineEnd : end;
            for (int field = 0; field < table.fields; ++field) {
                const char* fieldEnd = field + 1 == table.fields
                                           ? lineEnd
                                           : static_cast<const char*>(std::memchr(at, '|', lineEnd - at));
                fieldEnd = fieldEnd != nullptr ? fieldEnd : lineEnd;
                if (table.integers.contains(field)) {
                    sqlite3_bind_int64(statement, first + field + 1, std::strtoll(at, nullptr, 10));
                } else {
                    sqlite3_bind_text(statement, first + field + 1, at, static_cast<int>(fieldEnd - at),
                                      SQLITE_STATIC);
                }
                at = std::min(fieldEnd + 1, lineEnd);
            }
            at = lineEnd + 1;
            if (statement == insert && ++row < rowsPerInsert) {
                continue;
            }
            row = 0;
            EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(one);
        sqlite3_finalize(insert);
    }
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return clock.elapsed();
}

TEST_F(ResultsBench, ImportAgainstSqlite3AndAMinimalLoader) {
    // sqlite3: the same files into a copy of the same survey, through import tables and
    // INSERT ... SELECT, in one transaction.
    const auto script = [&] {
        return QStringLiteral(
                   ".bail on\nBEGIN;\n"
                   "CREATE TABLE ovusers_temp(susid integer, ipaddress text, surveyhash text, cookie text, "
                   "answerdate "
                   "text);\n"
                   "CREATE TABLE ovinvitations_temp(sinid integer, susid integer, username text, email text, "
                   "extradata "
                   "text, invitationcode text, invitationdate text);\n"
                   "CREATE TABLE ovanswers_temp (sreid integer, susid integer, preid integer, resid "
                   "integer);\n"
                   "CREATE TABLE ovextras_temp(sraid integer, sreid integer, extraanswer text);\n"
                   ".separator \"|\" \"\\n\"\n"
                   ".import --skip 1 '%1' ovusers_temp\n.import --skip 1 '%2' ovinvitations_temp\n"
                   ".import --skip 1 '%3' ovanswers_temp\n.import --skip 1 '%4' ovextras_temp\n"
                   "INSERT INTO ovusers SELECT * FROM ovusers_temp;\nDELETE FROM ovinvitations;\n"
                   "INSERT INTO ovinvitations SELECT sinid, username, email, extradata, invitationcode, "
                   "invitationdate, "
                   "susid FROM ovinvitations_temp;\n"
                   "INSERT INTO ovanswers SELECT * FROM ovanswers_temp WHERE susid NOT IN (SELECT susid FROM "
                   "usuddescartados);\n"
                   "INSERT INTO ovextras SELECT * FROM ovextras_temp WHERE sreid NOT IN (SELECT sreid FROM "
                   "ovanswers_temp "
                   "WHERE susid IN (SELECT susid FROM usuddescartados));\n"
                   "DROP TABLE ovusers_temp;\nDROP TABLE ovinvitations_temp;\nDROP TABLE ovanswers_temp;\n"
                   "DROP TABLE ovextras_temp;\nCOMMIT;\n")
            .arg(files.users, files.invitations, files.answers, files.extras);
    };
    BenchFigures sqliteMs, loaderMs, batchMs, programMs, sqliteRatio, loaderRatio, batchRatio, peakRatio,
        aboveRatio;
    long sqlitePeakKb = 0;
    qint64 loadedMs = 0, mergedMs = 0, countsMs = 0;
    for (int round = 0; round < 3; ++round) {
        const QString reference = folder.file(QStringLiteral("Reference%1.ovs").arg(round));
        const QString floor = folder.file(QStringLiteral("Floor%1.ovs").arg(round));
        const QString batched = folder.file(QStringLiteral("Batched%1.ovs").arg(round));
        const QString imported = folder.file(QStringLiteral("Imported%1.ovs").arg(round));
        for (const QString& copy : {reference, floor, batched, imported}) {
            ASSERT_TRUE(QFile::copy(path, copy));
        }
        QElapsedTimer clock;
        clock.start();
        const ProgramRun run = RunProgram("sqlite3", {reference}, script().toUtf8());
        const qint64 sqlite = clock.elapsed();
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        sqlitePeakKb = children.ru_maxrss;

        const qint64 loader = MinimalLoad(floor, files, 1);
        const qint64 batch = MinimalLoad(batched, files, 64);

        // The program: the replies read into memory, loaded in slices and merged, then saved.
        qint64 saved = 0;
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(imported));
            Database& db = document.Connection();
            // What the references and the rounds before freed goes back first, so that the
            // baseline is this process's own.
            malloc_trim(0);
            ResetPeakMemory();
            const qint64 baseline = PeakMemory();
            clock.restart();
            ResultsImport import(&db, ReadReplies());
            qint64 loaded = 0;
            while (!import.Merged() && import.ImportSome(10000)) {
                if (import.CurrentPhase() == ResultsImport::Phase::Merge && loaded == 0) {
                    loaded = clock.elapsed();
                }
            }
            const qint64 merged = clock.elapsed();
            ASSERT_TRUE(import.Merged()) << import.Message().toStdString();
            ASSERT_TRUE(document.Save().Written());
            saved = clock.elapsed();
            const qint64 peak = PeakMemory();
            clock.restart();
            ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
            countsMs = clock.elapsed();
            loadedMs = loaded;
            mergedMs = merged - loaded;
            peakRatio.Add(peak / double(files.bytes));
            aboveRatio.Add((peak - baseline) / double(files.bytes));
        }

        for (const QString& other : {reference, floor, batched}) {
            Database check, mine;
            ASSERT_TRUE(check.Connect(other, Database::OpenMode::ReadOnly));
            ASSERT_TRUE(mine.Connect(imported, Database::OpenMode::ReadOnly));
            for (const char* table : {"ovusers", "ovinvitations", "ovanswers", "ovextras"}) {
                const QString sql = QStringLiteral("SELECT count(*), total(rowid) FROM %1").arg(table);
                EXPECT_EQ(Rows(mine, sql), Rows(check, sql)) << table;
            }
        }
        for (const QString& copy : {reference, floor, batched, imported}) {
            QFile::remove(copy);
        }
        sqliteMs.Add(sqlite);
        loaderMs.Add(loader);
        batchMs.Add(batch);
        programMs.Add(saved);
        // Rates: records per second of the program over those of the reference.
        sqliteRatio.Add(double(sqlite) / std::max<qint64>(saved, 1));
        loaderRatio.Add(double(loader) / std::max<qint64>(saved, 1));
        batchRatio.Add(double(batch) / std::max<qint64>(saved, 1));
    }

    std::printf("[bench] reply files: %.1f MB, %lld records; three rounds, times in ms\n", Mb(files.bytes),
                static_cast<long long>(files.records));
    std::printf("[bench] sqlite3 .import + INSERT ... SELECT + COMMIT (reference): %s ms, peak %.1f MB\n",
                qPrintable(sqliteMs.Text()), sqlitePeakKb / 1024.0);
    std::printf("[bench] minimal loader, one prepared insert per table, one transaction: %s ms\n",
                qPrintable(loaderMs.Text()));
    std::printf("[bench] minimal loader, 64 rows per insert, one transaction (floor): %s ms\n",
                qPrintable(batchMs.Text()));
    std::printf(
        "[bench] ResultsImport read, load, merge and save: %s ms (last round: load %lld, merge %lld)\n",
        qPrintable(programMs.Text()), static_cast<long long>(loadedMs), static_cast<long long>(mergedMs));
    std::printf(
        "[bench] rate of ResultsImport against sqlite3's: %s; against the one-row loader's: %s; against "
        "the 64-row loader's: %s\n",
        qPrintable(sqliteRatio.Text(2)), qPrintable(loaderRatio.Text(2)), qPrintable(batchRatio.Text(2)));
    std::printf("[bench] answer counts and filters rebuilt afterwards (last round): %lld ms\n",
                static_cast<long long>(countsMs));
    std::printf(
        "[bench] peak memory of the process during the import against the reply files: %s; above "
        "its baseline before the replies were read: %s\n",
        qPrintable(peakRatio.Text(2)), qPrintable(aboveRatio.Text(2)));
}

TEST_F(ResultsBench, FiltersAgainstHandWrittenSql) {
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database& db = document.Connection();
    {
        ResultsImport import(&db, ReadReplies());
        ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
    }
    ASSERT_TRUE(document.Save().Written());

    struct Case {
        const char* name;
        QList<int> tipos;
        QStringList operadores, valores;
        const char* selection;  // hand-written: the same respondents
    };
    const Case cases[] = {
        {"records",
         {1},
         {"<="},
         {"50000"},
         "SELECT DISTINCT susid FROM ovanswers ORDER BY susid LIMIT 50000"},
        {"date",
         {2},
         {"="},
         {"2024-01-15"},
         "SELECT DISTINCT susid FROM ovanswers WHERE susid IN (SELECT susid FROM ovusers WHERE answerdate "
         "BETWEEN "
         "'2024-01-15 00:00:00' AND '2024-01-15 23:59:59')"},
        {"answer", {3}, {"="}, {"52"}, "SELECT DISTINCT susid FROM ovanswers WHERE preid = 5 AND resid = 52"},
        {"respondent ids",
         {4},
         {"="},
         {"1000-60000,70000"},
         "SELECT DISTINCT susid FROM ovanswers WHERE susid BETWEEN 1000 AND 60000 OR susid = 70000"},
        {"points",
         {5},
         {">="},
         {"60"},
         "SELECT a.susid FROM ovanswers AS a JOIN resddatos AS r ON r.resid = a.resid GROUP BY a.susid "
         "HAVING "
         "sum(r.valor) >= 60"},
        {"open text",
         {629},
         {"="},
         {"answer number 7 with a few more words"},
         "SELECT DISTINCT a.susid FROM ovanswers AS a JOIN ovextras AS e ON e.sreid = a.sreid WHERE a.preid "
         "= 29 AND "
         "e.extraanswer = 'answer number 7 with a few more words'"},
        {"date answer",
         {730},
         {"="},
         {"2023-11-13"},
         "SELECT DISTINCT a.susid FROM ovanswers AS a JOIN ovextras AS e ON e.sreid = a.sreid WHERE a.preid "
         "= 30 AND "
         "e.extraanswer = '2023/11/13'"},
        {"invitation data",
         {8},
         {"="},
         {"team 3"},
         "SELECT susid FROM ovinvitations WHERE susid > 0 AND (username = 'team 3' OR email = 'team 3' OR "
         "extradata = 'team 3') AND susid IN (SELECT susid FROM ovanswers)"},
        {"answer, date and records",
         {3, 2, 1},
         {"=", ">=", "<"},
         {"52", "2024-02-01", "5000"},
         "SELECT DISTINCT susid FROM ovanswers WHERE preid = 5 AND resid = 52 AND susid IN (SELECT susid "
         "FROM "
         "ovusers WHERE answerdate >= '2024-02-01 00:00:00') ORDER BY susid LIMIT 4999"},
    };

    Filtros filters(&db);
    std::printf(
        "[bench] filters against hand-written SQL, three rounds of as many runs of each side as make "
        "the reference's about two seconds; medians of a run in ms, the ratio program / by hand over a "
        "round as min / median / max\n");
    std::printf("%-26s %7s %7s %11s %11s %32s %11s %32s %13s\n", "filter", "kept", "runs", "program ms",
                "by hand ms", "ratio", "again ms", "again / by hand", "selection ms");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = filters.Insertar(c.name, c.tipos, c.operadores, c.valores);
        // The hand-written run: the respondents into a table, then the filter's two tables filled
        // from them as the program fills them.
        const QString byHand =
            QStringLiteral(
                "CREATE TABLE bench_kept AS %1;"
                "CREATE TABLE bench_answers (sreid integer, susid integer, preid integer, resid integer);"
                "CREATE UNIQUE INDEX i_bench_answers_susid_preid_resid ON bench_answers (susid, preid, "
                "resid);"
                "CREATE UNIQUE INDEX i_bench_answers_sreid ON bench_answers (sreid);"
                "INSERT INTO bench_answers SELECT ovanswers.* FROM ovanswers, bench_kept WHERE "
                "ovanswers.susid = "
                "bench_kept.susid;"
                "CREATE TABLE bench_counts (rreid integer primary key, resid integer, etiqueta text, "
                "cantidad "
                "integer);"
                "INSERT INTO bench_counts SELECT NULL, r.resid, r.etiqueta, ifnull(c.n, 0) FROM resddatos AS "
                "r LEFT "
                "JOIN (SELECT resid, count(*) AS n FROM bench_answers GROUP BY resid) AS c ON c.resid = "
                "r.resid;")
                .arg(QString::fromLatin1(c.selection));
        // Both sides build their tables anew inside a savepoint that is undone afterwards, so that
        // both start from the same file. A filter that runs for a short while repeats within each
        // round until the reference has run for about two seconds, so that a moment's load on the
        // machine weighs on it as little as on the longer ones; the runs of the two sides
        // alternate, and so do the re-runs with the reference.
        BenchFigures programMs, handMs, ratio, againMs, againRatio, selectionMs;
        auto timed = [](double& sum, const std::function<void()>& work) {
            QElapsedTimer clock;
            clock.start();
            work();
            sum += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        };
        auto runProgram = [&](double& sum) {
            Savepoint undone(&db);
            timed(sum, [&] { ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0); });
        };
        auto runHand = [&](double& sum) {
            Savepoint undone(&db);
            timed(sum, [&] { ASSERT_TRUE(db.Execute(byHand)) << db.ErrorMessage().toStdString(); });
        };
        int repeats = 1;
        {
            double once = 0;
            runHand(once);
            constexpr double kRoundMs = 2000;
            repeats = std::clamp(static_cast<int>(std::ceil(kRoundMs / std::max(once, 1.0))), 1, 25);
        }
        for (int round = 0; round < 3; ++round) {
            double program = 0, hand = 0, again = 0, handBesideAgain = 0;
            for (int repeat = 0; repeat < repeats; ++repeat) {
                if ((round + repeat) % 2 == 0) {
                    runProgram(program);
                    runHand(hand);
                } else {
                    runHand(hand);
                    runProgram(program);
                }
            }
            // Run again from its stored definition, as choosing it again or a download's rebuild
            // does, when the filter's tables hold the rows of the run before.
            {
                Savepoint undone(&db);
                ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
                for (int repeat = 0; repeat < repeats; ++repeat) {
                    const auto runAgain = [&] {
                        timed(again, [&] { ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0); });
                    };
                    if ((round + repeat) % 2 == 0) {
                        runAgain();
                        runHand(handBesideAgain);
                    } else {
                        runHand(handBesideAgain);
                        runAgain();
                    }
                }
            }
            programMs.Add(program / repeats);
            handMs.Add(hand / repeats);
            ratio.Add(program / std::max(hand, 0.001));
            againMs.Add(again / repeats);
            againRatio.Add(again / std::max(handBesideAgain, 0.001));
            double selection = 0;
            Savepoint undone(&db);
            timed(selection, [&] {
                ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE bench_kept AS %1").arg(c.selection)));
            });
            selectionMs.Add(selection);
        }
        ASSERT_EQ(filters.LlenarResumenRespuesta(id), 0);
        // The same respondents, answer rows and option counts on both sides.
        Savepoint undone(&db);
        ASSERT_TRUE(db.Execute(byHand)) << db.ErrorMessage().toStdString();
        const QString kept = Scalar(db, "SELECT count(*) FROM bench_kept");
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT count(*) FROM ovanswers_%1").arg(id)),
                  Scalar(db, "SELECT count(*) FROM bench_answers"));
        EXPECT_EQ(
            Rows(db, QStringLiteral("SELECT resid, etiqueta, cantidad FROM resdresumen_%1 ORDER BY rreid")
                         .arg(id)),
            Rows(db, "SELECT resid, etiqueta, cantidad FROM bench_counts ORDER BY rreid"));
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT count(DISTINCT susid) FROM ovanswers_%1").arg(id)), kept);
        EXPECT_EQ(Scalar(db, QStringLiteral(
                                 "SELECT count(*) FROM (SELECT susid FROM bench_kept EXCEPT SELECT susid "
                                 "FROM ovanswers_%1)")
                                 .arg(id)),
                  "0");
        std::printf("%-26s %7s %7d %11.0f %11.0f %32s %11.0f %32s %13.0f\n", c.name, qPrintable(kept),
                    repeats, programMs.Median(), handMs.Median(), qPrintable(ratio.Text(2)), againMs.Median(),
                    qPrintable(againRatio.Text(2)), selectionMs.Median());
    }
}

// Copies the document's results `copies` more times under new ids, then those of its first `more`
// respondents once again: a larger document of the same survey and the same layout.
void GrowResults(const QString& path, int copies, int more) {
    Database db;
    ASSERT_TRUE(db.Connect(path));
    const qint64 answers = Scalar(db, "SELECT max(sreid) FROM ovanswers").toLongLong();
    const qint64 texts = Scalar(db, "SELECT max(sraid) FROM ovextras").toLongLong();
    QString sql = "BEGIN;";
    for (int k = 1; k <= copies + 1; ++k) {
        const QString upTo = k <= copies ? QString::number(kRespondents) : QString::number(more);
        const QString users = QString::number(qint64(k) * kRespondents);
        const QString sreids = QString::number(k * answers);
        sql +=
            QStringLiteral(
                "INSERT INTO ovusers SELECT susid + %1, ipaddress, surveyhash, cookie, answerdate FROM "
                "ovusers "
                "WHERE susid <= %2;"
                "INSERT INTO ovinvitations SELECT sinid + %1, username, email, extradata, invitationcode, "
                "invitationdate, susid + %1 FROM ovinvitations WHERE sinid <= %2;"
                "INSERT INTO ovanswers SELECT sreid + %3, susid + %1, preid, resid FROM ovanswers WHERE "
                "susid "
                "<= %2;"
                "INSERT INTO ovextras SELECT e.sraid + %4, e.sreid + %3, e.extraanswer FROM ovextras e JOIN "
                "ovanswers a ON a.sreid = e.sreid WHERE a.susid <= %2;")
                .arg(users, upTo, sreids, QString::number(k * texts));
    }
    ASSERT_TRUE(db.Execute(sql + "COMMIT;")) << db.ErrorMessage().toStdString();
}

// Opening a document as every command of the program does (`ovstool open`: the lock, the checks
// of planted SQL and definitions, SQLite's quick check, the structure tables held against their
// indices, the version checks) beside what any careful reader of such a file would run: SQLite's
// quick check and a count of each results table, by the sqlite3 tool in a process of its own,
// and the same two in this process (a document opened and closed, the quick check and counts on
// a connection of SQLite's own). On the document of 100,000 respondents and on one of 315,000;
// three rounds side by side, each side first in turn.
TEST_F(ResultsBench, OpeningChecksAgainstTheQuickCheckAndTheCounts) {
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ResultsImport import(&document.Connection(), ReadReplies());
        ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
        ASSERT_TRUE(document.Save().Written());
    }
    const QString large = folder.file("Large.ovs");
    ASSERT_TRUE(QFile::copy(path, large));
    ASSERT_NO_FATAL_FAILURE(GrowResults(large, 2, 15000));
    const char* const reference = kQuickCheckAndCounts;
    for (const QString& file : {path, large}) {
        // Once before the clocks: the figures every run must give, and an opening that succeeds.
        const QStringList counts = Sqlite3Lines(file, QString::fromLatin1(reference));
        ASSERT_EQ(counts.value(0), "ok");
        ASSERT_EQ(RunProgram(OvstoolPath(), {"open", file}).exitCode, 0);
        // ovstool, sqlite3, the document opened in this process, the quick check and counts here.
        BenchFigures wall[4], processor[4], wallRatio[2], processorRatio[2];
        for (int round = 0; round < 3; ++round) {
            const auto program = [&] {
                const ProgramRun opened = RunProgram(OvstoolPath(), {"open", file});
                EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
            };
            const auto tool = [&] { EXPECT_EQ(Sqlite3Lines(file, QString::fromLatin1(reference)), counts); };
            const auto open = [&] {
                SurveyDocument document;
                EXPECT_TRUE(document.Open(file));
            };
            const auto checks = [&] { EXPECT_EQ(QuickCheckAndCounts(file, reference), counts); };
            const std::function<void()> runs[] = {program, tool, open, checks};
            RunMs sides[4];
            for (int i = 0; i < 4; ++i) {
                const int side = round % 2 == 0 ? i : 3 - i;
                // Each side finds the file, and its program, where the other found them.
                ReadIntoPageCache(file);
                if (side == 0) {
                    RunProgram(OvstoolPath(), {});
                } else if (side == 1) {
                    Sqlite3Lines(file, QStringLiteral("SELECT 1;"));
                }
                sides[side] = Timed(runs[side]);
            }
            for (int side = 0; side < 4; ++side) {
                wall[side].Add(sides[side].wall);
                processor[side].Add(sides[side].processor);
            }
            for (int pair = 0; pair < 2; ++pair) {
                wallRatio[pair].Add(sides[2 * pair].wall / sides[2 * pair + 1].wall);
                processorRatio[pair].Add(sides[2 * pair].processor / sides[2 * pair + 1].processor);
            }
        }
        // Where the program's time goes besides the quick check, in this process.
        Database db;
        ASSERT_TRUE(db.Connect(file, Database::OpenMode::ReadOnly));
        const RunMs definitions =
            Timed([&] { EXPECT_TRUE(clsVersiones::ForeignDefinitions(&db).isEmpty()); });
        const RunMs structure =
            Timed([&] { EXPECT_TRUE(clsVersionesTestAccess::StructureIndicesAgree(&db)); });
        std::printf("document: %.1f MB, %s respondents, %s answers\n", Mb(QFile(file).size()),
                    qPrintable(counts.value(1)), qPrintable(counts.value(2)));
        const char* const names[] = {"ovstool open", "sqlite3: quick_check and the counts",
                                     "in this process: the document opened", "quick_check and the counts"};
        for (int side = 0; side < 4; ++side) {
            std::printf("  %-38s %s ms, processor %s ms\n", names[side], qPrintable(wall[side].Text()),
                        qPrintable(processor[side].Text()));
            if (side % 2 == 1) {
                std::printf("  %-38s %s, processor %s\n", "ratio", qPrintable(wallRatio[side / 2].Text(2)),
                            qPrintable(processorRatio[side / 2].Text(2)));
            }
        }
        std::printf(
            "  of the opening: the definitions %.0f ms, the structure tables against their indices %.0f ms\n",
            definitions.wall, structure.wall);
    }
}

}  // namespace
