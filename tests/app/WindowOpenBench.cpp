// The window's open of a large survey (what File > Open, the start window and a file handed to the
// program run) beside SQLite's quick check and a count of each results table in this process, and
// beside the document alone opened and closed, on documents of 100,000 and 315,000 respondents;
// three rounds side by side, each side first in turn. Prints times, processor times and ratios
// (minimum, median, maximum) and asserts no time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <functional>

#include "ShellFixture.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/sql/Database.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "support/BenchFigures.h"
#include "support/OpeningReference.h"

namespace {

constexpr int kQuestions = 30;  // 28 choice questions, then an open one and a date one

// The survey's first page gets the questions; its respondents, all invited, answer each of them and
// type an open answer and a date, written by SQL into the tables a download fills, then counted as
// a download counts them.
void AddAnsweredSurvey(const QString& path, int respondents) {
    Database db;
    ASSERT_TRUE(db.Connect(path));
    QString sql = QStringLiteral("BEGIN;");
    for (int preid = 1; preid <= kQuestions; ++preid) {
        const int type = preid <= 28 ? 3 : preid == 29 ? 1 : 11;
        sql +=
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden) "
                "VALUES (%1, 1, 'Q%1', 'Question %1', %2, '', 0, %1);")
                .arg(preid)
                .arg(type);
        for (int k = 0; type == 3 && k < 5; ++k) {
            sql += QStringLiteral("INSERT INTO resddatos VALUES (%1, %2, 1, 'Option %1', %3);")
                       .arg(preid * 10 + k)
                       .arg(preid)
                       .arg(k);
        }
    }
    const QString each =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
            .arg(respondents);
    sql += each +
           "INSERT INTO ovusers SELECT i, '10.1.' || (i % 250) || '.7', '5f2c8e', 'ck' || i, "
           "'2024-01-01 10:00:07' FROM n;";
    sql += each +
           "INSERT INTO ovinvitations SELECT i, 'Person ' || i, 'person' || i || '@example.com', 'team ' || "
           "(i % 20), 'code' || i, '2024-01-01 00:00:00', i FROM n;";
    sql += each + QStringLiteral(
                      ", q(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM q WHERE p < %1) INSERT INTO ovanswers "
                      "SELECT (i - 1) * %1 + p, i, p, CASE WHEN p <= 28 THEN p * 10 + abs(random()) % 5 ELSE "
                      "0 END FROM n, q ORDER BY i, p;")
                      .arg(kQuestions);
    sql +=
        "INSERT INTO ovextras SELECT sreid, sreid, CASE preid WHEN 29 THEN 'answer number ' || "
        "(abs(random()) % 50) || ' with a few more words' ELSE '2023/1' || (abs(random()) % 3) || '/1' || "
        "(abs(random()) % 10) END FROM ovanswers WHERE preid > 28;";
    ASSERT_TRUE(db.Execute(sql + "COMMIT;")) << db.ErrorMessage().toStdString();
    // The counts and the figures beside them, as a download leaves them.
    ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
}

class WindowOpenBench : public ShellTest {
  protected:
    // Opens the survey as File > Open does; true when its window stands.
    bool OpenWindow(const QString& path) {
        ModAccionesArchivo::AbrirArchivo(path);
        QCoreApplication::processEvents();
        return app->VentanasDocumento().size() == 1;
    }
    void CloseWindows() {
        for (DocumentWindow* window : app->VentanasDocumento()) {
            window->Window()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_F(WindowOpenBench, TheWindowsOpenAgainstTheQuickCheckAndTheCounts) {
    Start();
    for (const int respondents : {100000, 315000}) {
        const QString path = MakeSurvey(QStringLiteral("Answered %1.ovs").arg(respondents));
        ASSERT_NO_FATAL_FAILURE(AddAnsweredSurvey(path, respondents));
        // Once before the clocks: the figures every run must give, and a window that opens.
        const QStringList counts = QuickCheckAndCounts(path);
        ASSERT_EQ(counts.value(0), "ok");
        ASSERT_TRUE(OpenWindow(path)) << BoxTexts().join(" / ").toStdString();
        CloseWindows();
        // The window's open, the document opened alone, the quick check and counts.
        BenchFigures wall[3], processor[3], wallRatio[2], processorRatio[2];
        for (int round = 0; round < 3; ++round) {
            bool opened = false;
            const auto window = [&] { opened = OpenWindow(path); };
            const auto document = [&] {
                SurveyDocument survey;
                EXPECT_TRUE(survey.Open(path));
            };
            const auto checks = [&] { EXPECT_EQ(QuickCheckAndCounts(path), counts); };
            const std::function<void()> runs[] = {window, document, checks};
            RunMs sides[3];
            for (int i = 0; i < 3; ++i) {
                const int side = round % 2 == 0 ? i : 2 - i;
                ReadIntoPageCache(path);
                sides[side] = Timed(runs[side]);
                if (side == 0) {
                    EXPECT_TRUE(opened) << BoxTexts().join(" / ").toStdString();
                    CloseWindows();
                }
            }
            for (int side = 0; side < 3; ++side) {
                wall[side].Add(sides[side].wall);
                processor[side].Add(sides[side].processor);
            }
            for (int pair = 0; pair < 2; ++pair) {
                wallRatio[pair].Add(sides[pair].wall / sides[2].wall);
                processorRatio[pair].Add(sides[pair].processor / sides[2].processor);
            }
        }
        EXPECT_TRUE(BoxTexts().isEmpty());
        std::printf("document: %.1f MB, %s respondents, %s answers\n", QFile(path).size() / 1e6,
                    qPrintable(counts.value(1)), qPrintable(counts.value(2)));
        const char* const names[] = {"the window's open", "the document opened alone",
                                     "quick_check and the counts"};
        for (int side = 0; side < 3; ++side) {
            std::printf("  %-32s %s ms, processor %s ms\n", names[side], qPrintable(wall[side].Text()),
                        qPrintable(processor[side].Text()));
        }
        for (int pair = 0; pair < 2; ++pair) {
            std::printf("  ratio of %-23s %s, processor %s\n", names[pair],
                        qPrintable(wallRatio[pair].Text(2)), qPrintable(processorRatio[pair].Text(2)));
        }
        QFile::remove(path);
    }
}

}  // namespace
