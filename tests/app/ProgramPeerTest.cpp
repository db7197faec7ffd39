// The program itself under Xvfb, with its configuration, data, runtime and temporary folders in a
// private folder: it starts on the start window, a second start with a survey file hands the file
// to the first copy and ends at once with status 0, the first copy opens the survey in its own
// window, and Quit (Ctrl+Q) ends the program with the preferences file written (valid for xmllint)
// and no temporary file, lock or socket left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "document/DocumentFixtures.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "support/TestSupport.h"
#include "support/peers/Peers.h"

namespace {

// An X server of its own on a display number nobody uses.
class VirtualScreen {
  public:
    VirtualScreen() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int number = 300 + static_cast<int>(QRandomGenerator::global()->bounded(600));
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
            if (QFile::exists(socket) || QFile::exists(lock)) {
                continue;
            }
            // Two tests may pick the same number at once: the display is ours only when its lock
            // names our server (the other one's server gives up on it and ends). Without -noreset
            // the server resets whenever its last client leaves, and a probe of xdotool that ends
            // just before the program connects leaves the program knocking on a server between two
            // generations: "could not connect to display".
            failure_ = Peers::StartServer(
                server_, QStringLiteral("Xvfb"), QStringLiteral("Xvfb"),
                {QStringLiteral(":%1").arg(number), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                 "-noreset"},
                {},
                [this, socket, lock] {
                    QFile owner(lock);
                    return QFile::exists(socket) && owner.open(QIODevice::ReadOnly) &&
                           owner.readAll().trimmed().toLongLong() == server_.Pid();
                },
                120000);
            if (failure_.isEmpty()) {
                display_ = QStringLiteral(":%1").arg(number);
                return;
            }
        }
    }
    const QString& Display() const { return display_; }
    const QString& Failure() const { return failure_; }

  private:
    ChildProcess server_;
    QString display_;
    QString failure_ = QStringLiteral("no free display");
};

class ProgramPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"home", "config", "data", "runtime", "tmp"}) {
            ASSERT_TRUE(QDir(root.path()).mkpath(name));
        }
        QFile::setPermissions(root.file("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(screen.Failure().isEmpty()) << screen.Failure().toStdString();
        environment = {"DISPLAY=" + screen.Display(),        "QT_QPA_PLATFORM=xcb",
                       "HOME=" + root.file("home"),          "XDG_CONFIG_HOME=" + root.file("config"),
                       "XDG_DATA_HOME=" + root.file("data"), "XDG_RUNTIME_DIR=" + root.file("runtime"),
                       "TMPDIR=" + root.file("tmp")};
    }

    CommandResult Xdotool(const QStringList& arguments) {
        return Peers::RunCommand("xdotool", arguments, {.environment = {"DISPLAY=" + screen.Display()}},
                                 20000);
    }
    // The id of the window with exactly that title, waiting for it (at most two minutes: the
    // program runs under the sanitizers, on a machine that may be busy).
    QString WindowNamed(const QString& title) {
        QElapsedTimer waited;
        waited.start();
        while (true) {
            const CommandResult found =
                Xdotool({"search", "--name", "^" + QRegularExpression::escape(title) + "$"});
            if (found.ok() && !found.output.trimmed().isEmpty()) {
                return found.output.trimmed().section('\n', 0, 0);
            }
            if (waited.elapsed() > 120000 || !program.Running()) {
                return {};
            }
            QThread::msleep(100);
        }
    }
    QString Log() const { return Peers::LogTail(root.file("program.log")); }
    // Every window whose title is exactly that one.
    QStringList WindowsNamed(const QString& title) {
        const CommandResult found =
            Xdotool({"search", "--name", "^" + QRegularExpression::escape(title) + "$"});
        return found.output.trimmed().isEmpty() ? QStringList() : found.output.trimmed().split('\n');
    }

    TempFolder root;
    VirtualScreen screen;
    QStringList environment;
    ChildProcess program;
};

}  // namespace

TEST_F(ProgramPeer, ASecondStartHandsItsFileToTheFirstAndQuitLeavesNothingBehind) {
    const QString binary = QStringLiteral(ORVENDA_BUILD_DIR "/orvenda-survey");
    QString failure;
    ASSERT_TRUE(program.Start(binary, {}, {.logFile = root.file("program.log"), .environment = environment},
                              &failure))
        << failure.toStdString();
    ASSERT_FALSE(WindowNamed("Orvenda Survey").isEmpty()) << Log().toStdString();

    const QString survey = root.file("home/Customer Survey.ovs");
    ASSERT_TRUE(clsEstructura().NuevoArchivo(survey));
    const CommandResult second = Peers::RunCommand(binary, {survey}, {.environment = environment}, 120000);
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    // The first copy took the file: the second did not give up waiting for an answer.
    EXPECT_FALSE(second.output.contains("did not answer")) << second.output.toStdString();
    const QString window = WindowNamed("Customer Survey.ovs");
    ASSERT_FALSE(window.isEmpty()) << Log().toStdString();

    // The tip of the day comes up over a survey window that has just opened; Escape closes it.
    const QString tip = WindowNamed("Tip of the Day");
    ASSERT_FALSE(tip.isEmpty()) << Log().toStdString();
    EXPECT_TRUE(Xdotool({"windowfocus", "--sync", tip}).ok());
    EXPECT_TRUE(Xdotool({"key", "--clearmodifiers", "Escape"}).ok());
    EXPECT_TRUE(Xdotool({"windowfocus", "--sync", window}).ok());
    EXPECT_TRUE(Xdotool({"key", "--clearmodifiers", "ctrl+q"}).ok());
    ASSERT_TRUE(program.Wait(120000)) << Log().toStdString();
    EXPECT_EQ(program.ExitCode(), 0) << Log().toStdString();

    const QDir preferences(root.file("config/Caldrane"));
    const QStringList files = preferences.entryList({"*.xml"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    const CommandResult valid =
        Peers::RunCommand("xmllint", {"--noout", preferences.filePath(files.first())});
    EXPECT_TRUE(valid.ok()) << valid.output.toStdString();
    EXPECT_TRUE(QDir(root.file("tmp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(root.file("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(root.file("runtime/orvenda-survey.lock")));
    EXPECT_FALSE(QFile::exists(root.file("runtime/orvenda-survey.socket")));
}

// Two copies of the program on one survey, as two users (or one user logged in twice) have them:
// each with a runtime folder of its own, so that the single-instance guard of one never sees the
// other. The second copy says that the survey is open elsewhere and shows it read-only; it never
// ends in the Internal Error window, and the survey stays sound.
TEST_F(ProgramPeer, ASecondCopyWithARuntimeFolderOfItsOwnShowsTheSurveyReadOnly) {
    const QString binary = QStringLiteral(ORVENDA_BUILD_DIR "/orvenda-survey");
    const QString survey = root.file("home/Customer Survey.ovs");
    ASSERT_TRUE(clsEstructura().NuevoArchivo(survey));
    QString failure;
    ASSERT_TRUE(program.Start(binary, {survey},
                              {.logFile = root.file("program.log"), .environment = environment}, &failure))
        << failure.toStdString();
    const QString first = WindowNamed("Customer Survey.ovs");
    ASSERT_FALSE(first.isEmpty()) << Log().toStdString();
    EXPECT_TRUE(QFile::exists(survey + ".lock"));

    ASSERT_TRUE(QDir(root.path()).mkpath("runtime2"));
    QFile::setPermissions(root.file("runtime2"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList secondEnvironment = environment;
    secondEnvironment.replaceInStrings(QRegularExpression("^XDG_RUNTIME_DIR=.*"),
                                       "XDG_RUNTIME_DIR=" + root.file("runtime2"));
    ChildProcess second;
    ASSERT_TRUE(second.Start(
        binary, {survey}, {.logFile = root.file("second.log"), .environment = secondEnvironment}, &failure))
        << failure.toStdString();
    // Its message comes first, in a box titled with the survey's name.
    QString box;
    for (int waited = 0; waited < 1200 && box.isEmpty() && second.Running(); ++waited) {
        for (const QString& id : WindowsNamed("Customer Survey.ovs")) {
            if (id != first) {
                box = id;
            }
        }
        QThread::msleep(100);
    }
    ASSERT_FALSE(box.isEmpty()) << Peers::LogTail(root.file("second.log")).toStdString();
    EXPECT_TRUE(Xdotool({"windowfocus", "--sync", box}).ok());
    EXPECT_TRUE(Xdotool({"key", "--clearmodifiers", "Return"}).ok());
    EXPECT_FALSE(WindowNamed("Customer Survey.ovs (Read-Only)").isEmpty())
        << Peers::LogTail(root.file("second.log")).toStdString();
    EXPECT_TRUE(WindowsNamed("Internal Error").isEmpty());
    EXPECT_TRUE(second.Running());
    // The first copy still holds the survey as its own.
    EXPECT_EQ(WindowsNamed("Customer Survey.ovs").value(0), first);

    // However the copies end, the survey is sound and opens for writing again.
    second.Stop();
    program.Stop();
    DocumentScope scope;
    SurveyDocument after;
    ASSERT_TRUE(after.Open(survey));
    EXPECT_FALSE(after.IsReadOnly());
    EXPECT_TRUE(after.OpenMessages().isEmpty());
    EXPECT_EQ(Rows(after.Connection(), "PRAGMA integrity_check"), QStringList{"ok"});
}
