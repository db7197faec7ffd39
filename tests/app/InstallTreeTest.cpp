// cmake --install gives a runnable tree: the program, its pictures, the named-text store and the
// template packages and surveys, a program that starts from it (re-creating the user's default
// template package, and stopping with its message when the store is missing), and the desktop
// files (launcher, document types, theme icons, software-centre entry) that the freedesktop
// checkers accept.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>

#include "support/TestSupport.h"
#include "support/peers/PeerSupport.h"

namespace {

// Generous: the test build runs the program under the sanitizers, on a machine that may be busy.
constexpr int kStartLimitMs = 120000;

// Starts the installed program, with its configuration and runtime folders in the given private
// folder (its user data goes where the test's goes), and waits until `started` holds, the program
// ends or it prints its failure. Returns its output; stillRunning tells whether it was running
// then.
QString RunInstalledProgram(const QString& program, const QString& log, const QString& home,
                            const std::function<bool()>& started, bool* stillRunning) {
    ChildProcess child;
    QString failure;
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList environment = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + home,
                                     "XDG_RUNTIME_DIR=" + home + "/runtime"};
    if (!child.Start(program, {}, {.logFile = log, .environment = environment}, &failure)) {
        return failure;
    }
    QDeadlineTimer deadline(kStartLimitMs);
    while (child.Running() && !started() && !FileBytes(log).contains("Fatal Error") &&
           !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    *stillRunning = child.Running();
    child.Stop();
    return QString::fromLocal8Bit(FileBytes(log));
}

}  // namespace

TEST(InstallTree, InstalledProgramFindsItsDataAndStarts) {
    TempFolder prefix;
    const CommandResult install =
        Peers::RunCommand("cmake", {"--install", ORVENDA_BUILD_DIR, "--prefix", prefix.path()}, {}, 120000);
    ASSERT_TRUE(install.ok()) << install.output.toStdString();

    const QDir tree(prefix.path());
    const QString store = tree.filePath("share/orvenda-survey/Orvenda Survey Framework");
    EXPECT_TRUE(QFile::exists(tree.filePath("bin/orvenda-survey")));
    EXPECT_EQ(FileBytes(store),
              FileBytes(QStringLiteral(ORVENDA_BUILD_DIR) + "/data/Orvenda Survey Framework"));
    EXPECT_FALSE(QDir(tree.filePath("share/orvenda-survey/pictures")).entryList({"*.bmp"}).isEmpty());
    EXPECT_FALSE(QDir(tree.filePath("share/orvenda-survey/pictures/src")).exists());
    for (const char* file : {"DefaultEng.pht", "DefaultEsp.pht", "HTML Templates/Meadow.pht"}) {
        EXPECT_EQ(FileBytes(tree.filePath(QStringLiteral("share/orvenda-survey/") + file)),
                  FileBytes(QStringLiteral(ORVENDA_BUILD_DIR "/data/") + file))
            << file;
    }
    // The test programs keep the user's data in a private folder, and so does the program they start.
    const QString userDefault = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) +
                                "/Caldrane/Orvenda Survey/HTML Templates/Default.pht";
    QFile::remove(userDefault);

    EXPECT_EQ(QDir(tree.filePath("share/orvenda-survey/Survey Templates"))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Customer Feedback", "Events"}));
    EXPECT_TRUE(
        QFile::exists(tree.filePath("share/orvenda-survey/Survey Templates/Events/Event Evaluation.ovs")));

    // The program writes the user's default package just before it shows its start window: it
    // has started once the package is there and it still runs.
    bool running = false;
    TempFolder home;
    const QString started = RunInstalledProgram(
        tree.filePath("bin/orvenda-survey"), prefix.file("run.log"), home.path(),
        [&] { return QFile::exists(userDefault); }, &running);
    EXPECT_TRUE(running) << started.toStdString();
    EXPECT_FALSE(started.contains("Fatal Error")) << started.toStdString();
    EXPECT_EQ(FileBytes(userDefault),
              QByteArray::fromBase64(FileBytes(QStringLiteral(ORVENDA_BUILD_DIR "/data/DefaultEng.pht"))));

    ASSERT_TRUE(QFile::remove(store));
    const QString stopped = RunInstalledProgram(
        tree.filePath("bin/orvenda-survey"), prefix.file("missing.log"), home.path(), [] { return false; },
        &running);
    EXPECT_TRUE(stopped.contains("Fatal Error: Orvenda Survey framework not found."))
        << stopped.toStdString();
}

TEST(InstallTree, DesktopFilesPassTheFreedesktopCheckers) {
    TempFolder prefix;
    const CommandResult install =
        Peers::RunCommand("cmake", {"--install", ORVENDA_BUILD_DIR, "--prefix", prefix.path()}, {}, 120000);
    ASSERT_TRUE(install.ok()) << install.output.toStdString();
    const QDir share(prefix.file("share"));
    const QString desktop = share.filePath("applications/com.caldrane.OrvendaSurvey.desktop");
    const QString metainfo = share.filePath("metainfo/com.caldrane.OrvendaSurvey.metainfo.xml");
    const QString mime = share.filePath("mime/packages/com.caldrane.OrvendaSurvey.xml");

    const CommandResult entry = Peers::RunCommand("desktop-file-validate", {desktop});
    EXPECT_TRUE(entry.ok() && entry.output.trimmed().isEmpty()) << entry.output.toStdString();
    const CommandResult component = Peers::RunCommand("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_TRUE(component.ok()) << component.output.toStdString();
    EXPECT_TRUE(FileBytes(metainfo).contains("<release version=\"" ORVENDA_VERSION "\""));
    const CommandResult types = Peers::RunCommand("xmllint", {"--noout", mime});
    EXPECT_TRUE(types.ok()) << types.output.toStdString();
    // update-mime-database reads the package: each type gets its glob.
    const CommandResult database = Peers::RunCommand("update-mime-database", {share.filePath("mime")});
    EXPECT_TRUE(database.ok()) << database.output.toStdString();
    const QByteArray globs = FileBytes(share.filePath("mime/globs2"));
    EXPECT_TRUE(globs.contains("application/x-orvenda-survey:*.ovs")) << globs.toStdString();
    EXPECT_TRUE(globs.contains("application/x-orvenda-questions:*.ove")) << globs.toStdString();

    // The launcher's icon and the document types' icons at every size, and scalable.
    for (const char* size :
         {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256", "scalable"}) {
        const QString folder = share.filePath(QStringLiteral("icons/hicolor/%1").arg(size));
        const QString ending = QString(size) == "scalable" ? ".svg" : ".png";
        for (const char* icon : {"apps/com.caldrane.OrvendaSurvey", "mimetypes/application-x-orvenda-survey",
                                 "mimetypes/application-x-orvenda-questions"}) {
            EXPECT_TRUE(QFile::exists(folder + "/" + icon + ending)) << (folder + "/" + icon).toStdString();
        }
    }
}
