// The unhandled-error window in a program whose application object is the program's own: a
// failure thrown from a slot brings the window up; Report shows the text first and posts it to a
// receiver on loopback without the failed statement's text or values, then thanks the user and
// the program goes on; Continue goes on; Quit ends the event loop with a non-zero status.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/widgets/ProgramApplication.h"
#include "app/widgets/winException.h"
#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "preferences/AppState.h"
#include "support/ScriptedHttpServer.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

namespace {

// A slot that runs a statement the database refuses, with a password in it.
void FailingSlot(const QString& path) {
    Database db;
    if (!db.Connect(path, Database::OpenMode::Create)) {
        throw RuntimeException("no database");
    }
    ModExecutesQuerysSQLite::SQLExecutePro(&db, "UPDATE servidor SET clave = 'hunter2' WHERE id = 1",
                                           "c30m2q4");
}

// Runs the action on the error window once it is up, from inside its modal loop.
void WhenShown(std::function<void(winException*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (winException* window = winException::Abierta(); window != nullptr && window->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(window);
        }
    });
    poll->start();
}

class CrashWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppState::Get().DireccionReporteErrores = QUrl(server.Url("/support/crashreport.php"));
        winException::SetConfirmation([this](const QString& text, QWidget*) {
            previews << text;
            return confirm;
        });
    }
    void TearDown() override {
        winException::SetConfirmation(nullptr);
        AppState::Get().DireccionReporteErrores = QUrl();
    }
    // Throws from a slot on the next turn of the event loop.
    void FailSoon() {
        QTimer::singleShot(0, qApp, [path = folder.file("s.ovs")] { FailingSlot(path); });
    }

    PlatformScope scope;
    TempFolder folder;
    ScriptedHttpServer server{[](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.body = "Your report arrived.";
        return answer;
    }};
    QStringList previews;
    bool confirm = true;
};

}  // namespace

TEST_F(CrashWindowTest, ReportShowsTheTextPostsItWithoutTheStatementAndGoesOn) {
    QString shown;
    bool reportEnabled = false;
    WhenShown([&](winException* window) {
        shown = window->stBug()->toPlainText();
        reportEnabled = window->pbReport()->isEnabled();
        window->efDescribe()->setPlainText("I saved. me@example.org");
        // Cancelled at the preview: nothing leaves, the window stays.
        confirm = false;
        window->pbReport()->click();
        EXPECT_TRUE(window->isVisible());
        confirm = true;
        window->pbReport()->click();
        EXPECT_FALSE(window->pbContinue()->isEnabled());
        EXPECT_EQ(window->pbReport()->text(), "Sending the report...");
    });
    FailSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.boxes().shown.empty(); }, 20000));
    QTest::qWait(20);
    EXPECT_EQ(winException::Abierta(), nullptr);

    EXPECT_TRUE(reportEnabled);
    EXPECT_TRUE(shown.startsWith("An unhandled error has occurred: \"")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("c30m2q4: no such table: servidor")) << shown.toStdString();
    ASSERT_EQ(previews.size(), 2);
    ASSERT_EQ(server.requests.size(), 1);
    const SeenRequest& request = server.requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/support/crashreport.php");
    for (const QByteArray& secret : {QByteArray("hunter2"), QByteArray("UPDATE"), QByteArray("clave")}) {
        EXPECT_FALSE(request.body.contains(secret)) << secret.constData();
        EXPECT_FALSE(previews.last().contains(QString::fromLatin1(secret))) << secret.constData();
    }
    const QString report = request.form.value("crashreport");
    EXPECT_TRUE(report.startsWith("Orvenda Survey / Linux / ")) << report.toStdString();
    EXPECT_TRUE(report.contains(" c30m2q4: no such table: servidor/ Stack:")) << report.toStdString();
    EXPECT_TRUE(report.endsWith(" Steps=[I saved. me@example.org] ")) << report.toStdString();
    EXPECT_EQ(request.form.value("program"), "zuzidarivedud");
    EXPECT_TRUE(previews.last().startsWith("crashreport: " + report));
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.front().text, "Gracias. Your report arrived.");
}

TEST_F(CrashWindowTest, AFailedReportSaysSoAndContinueGoesOn) {
    // A receiver that is gone.
    AppState::Get().DireccionReporteErrores = QUrl("http://127.0.0.1:1/support/crashreport.php");
    WhenShown([](winException* window) { window->pbReport()->click(); });
    FailSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.boxes().shown.empty(); }, 20000));
    EXPECT_TRUE(scope.boxes().shown.front().text.startsWith("The report could not be sent: "))
        << scope.boxes().shown.front().text.toStdString();
    scope.boxes().shown.clear();

    // Continue; a window without a receiver has Report off.
    AppState::Get().DireccionReporteErrores = QUrl();
    bool reportEnabled = true;
    WhenShown([&](winException* window) {
        reportEnabled = window->pbReport()->isEnabled();
        // Escape and Return end nothing.
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        window->pbContinue()->click();
    });
    bool after = false;
    FailSoon();
    QTimer::singleShot(50, qApp, [&] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after && winException::Abierta() == nullptr; }, 10000));
    EXPECT_FALSE(reportEnabled);
    EXPECT_TRUE(server.requests.isEmpty());
}

// A full disk is no fault of the program: a failure of a slot that met one is told in words in the
// one message box, the error window never opens, and the program goes on.
TEST_F(CrashWindowTest, AFullDiskIsToldInWordsWithoutTheErrorWindow) {
    SmallDisk disk(folder.file("disk"), "256k");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // Were the error window to open instead, its modal loop would hold the test until it timed out.
    bool windowShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (winException* window = winException::Abierta(); window != nullptr && window->isVisible()) {
            windowShown = true;
            window->pbContinue()->click();
        }
    });
    poll.start(5);
    QTimer::singleShot(0, qApp, [path = disk.File("s.ovs")] {
        Database db;
        if (!db.Connect(path, Database::OpenMode::Create)) {
            throw RuntimeException("no database");
        }
        ModExecutesQuerysSQLite::SQLExecutePro(&db, "CREATE TABLE t (b BLOB)", "c1q1");
        for (int i = 0; i < 100; ++i) {
            ModExecutesQuerysSQLite::SQLExecutePro(&db, "INSERT INTO t VALUES (randomblob(65536))", "c1q2");
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.boxes().shown.empty(); }, 20000));
    QTest::qWait(50);
    EXPECT_FALSE(windowShown);
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    const QString told = scope.boxes().shown.front().text;
    EXPECT_TRUE(told.startsWith("Error: There is not enough room on the disk")) << told.toStdString();
    EXPECT_FALSE(told.contains("c1q2")) << told.toStdString();
    EXPECT_FALSE(told.contains("{")) << told.toStdString();
}

TEST_F(CrashWindowTest, QuitEndsTheProgramWithANonZeroStatus) {
    WhenShown([](winException* window) { window->pbExit()->click(); });
    FailSoon();
    EXPECT_EQ(QCoreApplication::exec(), ProgramApplication::kEstadoSalidaTrasFallo);
    EXPECT_NE(ProgramApplication::kEstadoSalidaTrasFallo, 0);
    EXPECT_TRUE(server.requests.isEmpty());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    ProgramApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
