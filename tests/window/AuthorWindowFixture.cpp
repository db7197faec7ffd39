/*
 * Gives each test a user of its own who is not root, and runs work as that user in a child
 * process. SetUp, as root, makes the home and the runtime folder, which the other helpers depend
 * on. AsAuthor sets the child's environment and program paths before it calls the work; Started
 * builds the program in whichever process calls it, so it belongs inside that work. Surveys are
 * made by root outside the child and then given away.
 */
#include "AuthorWindowFixture.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "app/widgets/ProgramWindows.h"
#include "document/OtherUsers.h"
#include "document/clsEstructura.h"

namespace {

QByteArray Path(const QString& path) {
    return QFile::encodeName(path);
}

}  // namespace

void AuthorWindowTest::SetUp() {
    SurveyWindowTest::SetUp();
    // Without the means to become another user the test is skipped, not failed; the folders are
    // made after this check.
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    author = SpareUid();
    group = SpareGid();
    // The author must be able to pass through the test's folder to reach the home and runtime
    // folder inside it.
    ASSERT_EQ(::chmod(Path(folder.path()).constData(), 0755), 0);
    home = MadeFor(folder.file("home"), author, group, 0755);
    runtime = MadeFor(folder.file("runtime-of-the-author"), author, group, 0700);
}

QByteArray AuthorWindowTest::AsAuthor(const std::function<QByteArray()>& work, const QString& at) {
    const QString own = at.isEmpty() ? home : at;
    const AsUserRun run = RunAsUser(author, group, [&] {
        // As a program the author started: its /proc/self its own, where the system shows /proc
        // to its users.
        ::prctl(PR_SET_DUMPABLE, 1);
        qputenv("HOME", Path(own));
        qputenv("XDG_RUNTIME_DIR", Path(runtime));
        Platform::SetPaths(std::make_shared<TestPaths>(
            TestPaths::Folders{.data = folder.file(QStringLiteral("data")),
                               .user = own + QStringLiteral("/.local/share/Orvenda Survey"),
                               .preferences = own + QStringLiteral("/.config/Caldrane"),
                               .runtime = runtime}));
        return work();
    });
    return run.ran ? run.answer : QByteArray("(the author's run did not end)");
}

QByteArray AuthorWindowTest::Started(const QStringList& files, const std::function<void()>& road) {
    app = std::make_unique<App>();
    InstalarVentanasDeEncuesta(*app);
    int exitCode = -1;
    const bool started = app->Event_Open(files, &exitCode);
    QApplication::processEvents();
    if (started && road) {
        road();
    }
    // Waits at most 50 times 20 ms, about a second, and stops early at the first box or the second
    // visible window.
    for (int i = 0; i < 50 && scope.boxes().shown.empty() && VisibleWindows().size() < 2; ++i) {
        QTest::qWait(20);
    }
    QStringList told{QStringLiteral("started: %1").arg(started)};
    for (const QString& text : BoxTexts()) {
        told << QStringLiteral("box: ") + text;
    }
    told << QStringLiteral("windows: ") + VisibleWindows().join(',');
    return told.join('\n').toUtf8();
}

QString AuthorWindowTest::OvstoolOpen(const QString& survey) {
    return QString::fromUtf8(AsAuthor([&] {
        const ProgramRun run = RunProgram(OvstoolPath(), {"open", survey});
        return (run.out + run.err).toUtf8();
    }));
}

QString AuthorWindowTest::AuthorsSurvey(const QString& path, const QString& templateFile) {
    const QString made = folder.file(QStringLiteral("made.ovs"));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns a path.
    EXPECT_TRUE(clsEstructura().NuevoArchivo(made, templateFile));
    EXPECT_TRUE(QFile::rename(made, path));
    EXPECT_EQ(::chown(Path(path).constData(), author, group), 0);
    EXPECT_EQ(::chmod(Path(path).constData(), 0644), 0);
    return path;
}
