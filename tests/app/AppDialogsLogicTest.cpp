// What the error window reports and what the tip of the day offers, without their windows: the
// report line and the shown message as the user and the maker read them, a failed statement's
// text and values kept out of everything that leaves the machine, the form body as the receiver
// decodes it, and the eighteen tips with their draw.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>
#include <QUrlQuery>

#include "app/CrashReport.h"
#include "app/TipsOfTheDay.h"
#include "common/platform/Exceptions.h"
#include "common/platform/MakerSite.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "support/TestSupport.h"

namespace {

// The failure that a refused statement carrying a password raises on a real connection.
DBStructureException FailedStatement(const QString& path) {
    Database db;
    EXPECT_TRUE(db.Connect(path, Database::OpenMode::Create));
    ModExecutesQuerysSQLite::SQLExecutePro(&db, "CREATE TABLE servidor (clave TEXT)", "c1m1q1");
    try {
        ModExecutesQuerysSQLite::SQLExecutePro(
            &db, "INSERT INTO servidor (clave) VALUES ('hunter2' 'sesame')", "c21m3q2");
    } catch (const DBStructureException& failure) {
        return failure;
    }
    ADD_FAILURE() << "the statement was not refused";
    return DBStructureException(QString());
}

}  // namespace

TEST(CrashReportTest, TheReportLineAndTheShownMessageFollowTheirLayout) {
    const struct {
        QString message;
        QStringList stack;
        QString line;
    } cases[] = {
        {"c1: boom",
         {"a(f+1)", "b(g+2)"},
         "Orvenda Survey / Linux / 2.0.11 / returned the following fatal error:  Nil Object c1: boom/ "
         "Stack:a(f+1)-b(g+2)"},
        // No message: nothing between the name's blank and "/ Stack:"; no stack: the line ends there.
        {"",
         {},
         "Orvenda Survey / Linux / 2.0.11 / returned the following fatal error:  Nil Object / Stack:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrashReport::LineaReporte("2.0.11", "Nil Object", c.message, c.stack), c.line);
    }
    EXPECT_EQ(
        CrashReport::MensajeMostrado("Nil Object", ""),
        "An unhandled error has occurred: \"Nil Object\" ()\nPlease report this to Caldrane, along with "
        "any details you can provide. You may attempt to continue, but you should quit and restart "
        "Orvenda Survey as soon as you can.");

    EXPECT_EQ(CrashReport::ConPasos("L", CrashReport::kDescribeText()),
              "L Steps=[<< Please include your email address >>] ");
    EXPECT_EQ(CrashReport::ConPasos("L", ""), "L Steps=[] ");
}

TEST(CrashReportTest, NoStatementTextOrValueOfAFailedStatementGoesIntoTheReport) {
    TempFolder folder;
    const DBStructureException failure = FailedStatement(folder.file("s.ovs"));
    // On this machine the window shows the whole failure...
    ASSERT_TRUE(CrashReport::MensajeDe(failure).contains('{'));
    // ...the report only the call site and the database's reason without its quoted text.
    const QString sent = CrashReport::MensajeParaReporte(failure);
    EXPECT_EQ(sent, "c21m3q2: near \"?\": syntax error");

    const QString line = CrashReport::ConPasos(
        CrashReport::LineaReporte("2.1.0", "DB Structure", sent, CrashReport::PilaParaReporte(failure)),
        "Steps & more = 100%+");
    const QByteArray body = CrashReport::CuerpoFormulario(CrashReport::CamposReporte(line, "2.1.0"));
    for (const QByteArray& secret : {QByteArray("hunter2"), QByteArray("sesame"), QByteArray("INSERT"),
                                     QByteArray("servidor"), QByteArray("clave")}) {
        EXPECT_FALSE(body.contains(secret)) << secret.constData();
        EXPECT_FALSE(body.contains(secret.toBase64())) << secret.constData();
    }
    EXPECT_FALSE(body.contains(failure.Sql().toUtf8().toBase64().left(20)));

    // The receiver decodes the fields in order, the user's text as typed.
    QUrlQuery form(QString::fromLatin1(body).replace('+', "%2B"));
    const auto items = form.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].first, "crashreport");
    EXPECT_EQ(items[0].second, line);
    EXPECT_TRUE(items[0].second.endsWith(" Steps=[Steps & more = 100%+] "));
    EXPECT_EQ(items[1], (QPair<QString, QString>{"program", "zuzidarivedud"}));
    EXPECT_EQ(items[2], (QPair<QString, QString>{"version", "2.1.0"}));
    EXPECT_EQ(items[3], (QPair<QString, QString>{"os", "Linux"}));
    // What the user reads before sending holds exactly these values.
    EXPECT_EQ(CrashReport::TextoVisible(CrashReport::CamposReporte(line, "2.1.0")),
              "crashreport: " + line + "\n\nprogram: zuzidarivedud\n\nversion: 2.1.0\n\nos: Linux");
}

TEST(CrashReportTest, QuotedTextsAndStatementBlocksAreRemoved) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"no quotes", "no quotes"},
        {"a 'it''s' b", "a '?' b"},
        {"near \"'x'\": syntax error", "near \"?\": syntax error"},
        {"open 'never closed", "open '?'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrashReport::SinLiterales(c.in), c.out) << c.in.toStdString();
    }
    // A failure of our own whose text carries a statement block sends the text without it.
    const RuntimeException own("c5m1q1: disk I/O error {SU5TRVJUIElOVE8gdCBWQUxVRVMoJ3B3Jyk=}");
    EXPECT_EQ(CrashReport::MensajeParaReporte(own), "c5m1q1: disk I/O error");
    // The stack's frames lose the folders of their modules.
    for (const QString& frame : CrashReport::PilaParaReporte(own)) {
        EXPECT_FALSE(frame.startsWith('/')) << frame.toStdString();
    }
    EXPECT_FALSE(CrashReport::PilaParaReporte(own).isEmpty());
}

TEST(CrashReportTest, ReportsGoOnlyToAnHttpsReceiver) {
    EXPECT_FALSE(MakerSite::CrashReportUrl(QString()).isValid());
    EXPECT_EQ(MakerSite::CrashReportUrl("https://example.org").toString(),
              "https://example.org/support/crashreport.php");
    // This build names none: Report is off.
    EXPECT_TRUE(MakerSite::CrashReportAddress().isEmpty());
}

TEST(TipsOfTheDayTest, EighteenTipsInOrderWithTheirTrailingCharacters) {
    const QStringList tips = TipsOfTheDay::LosTips();
    ASSERT_EQ(tips.size(), 18);
    EXPECT_TRUE(tips[0].startsWith("You can export and import questions"));
    EXPECT_TRUE(tips[13].endsWith("MySQL, Postgre or SQLite.\r"));
    EXPECT_TRUE(tips[14].startsWith("There are shortcuts"));
    EXPECT_TRUE(tips[15].endsWith("in all of them. "));
    EXPECT_EQ(tips[17], "You can customize the toolbars to show only the action buttons you need.");
    EXPECT_EQ(QSet<QString>(tips.begin(), tips.end()).size(), 18);
}

TEST(TipsOfTheDayTest, EachDrawCoversBothEnds) {
    QRandomGenerator random(75);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int pick = TipsOfTheDay::ElegirTip(18, random);
        ASSERT_GE(pick, 0);
        ASSERT_LE(pick, 17);
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 18);
    EXPECT_EQ(TipsOfTheDay::ElegirTip(0, random), 0);
}
