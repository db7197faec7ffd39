// cmake --install gives a runnable tree: the program, its pictures, the named-text store and the
// template packages, and a program that starts from it (re-creating the user's default template
// package, and stopping with its message when the store is missing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include "support/TestSupport.h"
#include "support/peers/PeerSupport.h"

namespace {

// Starts the installed program and waits until it has run for a while or printed its failure.
QString RunInstalledProgram(const QString& program, const QString& log, bool* stillRunning) {
    ChildProcess child;
    QString failure;
    if (!child.Start(program, {}, {.logFile = log, .environment = {"QT_QPA_PLATFORM=offscreen"}}, &failure)) {
        return failure;
    }
    for (int waited = 0; waited < 20000 && child.Running(); waited += 100) {
        if (waited >= 3000 || FileBytes(log).contains("Fatal Error")) {
            break;
        }
        QThread::msleep(100);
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

    bool running = false;
    const QString started =
        RunInstalledProgram(tree.filePath("bin/orvenda-survey"), prefix.file("run.log"), &running);
    EXPECT_TRUE(running) << started.toStdString();
    EXPECT_FALSE(started.contains("Fatal Error")) << started.toStdString();
    EXPECT_EQ(FileBytes(userDefault),
              QByteArray::fromBase64(FileBytes(QStringLiteral(ORVENDA_BUILD_DIR "/data/DefaultEng.pht"))));

    ASSERT_TRUE(QFile::remove(store));
    const QString stopped =
        RunInstalledProgram(tree.filePath("bin/orvenda-survey"), prefix.file("missing.log"), &running);
    EXPECT_TRUE(stopped.contains("Fatal Error: Orvenda Survey framework not found."))
        << stopped.toStdString();
}
