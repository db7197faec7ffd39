// Help > Orvenda Survey Help (F1) and the main toolbar's Help button in the application as the
// program starts it: they open the "index.html" of the "Help" folder in the program's data folder
// with the system's default application (replaced here by a recorder), and without that folder
// they show the not-found message. The installed-tree test runs a copy of this program from an
// installed tree, telling it through ORVENDA_HELP_INDEX which index it must open there.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include "WindowFixture.h"
#include "app/widgets/winInicio.h"
#include "controls/widgets/DWToolbar.h"

namespace {

// Stands in for the system's default application: records the files it was asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
  public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList paths;

  public slots:
    void Open(const QUrl& url) { paths << QFileInfo(url.toLocalFile()).canonicalFilePath(); }
};

// The help this tree holds: the build tree's, unless the program runs from an installed tree.
QString IndexOfThisTree() {
    const QString installed = qEnvironmentVariable("ORVENDA_HELP_INDEX");
    return installed.isEmpty() ? QStringLiteral(ORVENDA_BUILD_DIR "/data/Help/index.html") : installed;
}

const char* const kNotFound =
    "Error: \"Orvenda Survey Help\" not found. It should be in the same folder as Orvenda Survey.";

class HelpCommandTest : public SurveyWindowTest {
  protected:
    // The program's own data folder (where it runs from), the test's private folders for the rest.
    void UseTheProgramsDataFolder() {
        Platform::SetPaths(std::make_shared<TestPaths>(
            TestPaths::Folders{.data = AppPaths().DataFolder(),
                               .user = folder.file(QStringLiteral("user")),
                               .preferences = folder.file(QStringLiteral("config")),
                               .runtime = folder.file(QStringLiteral("runtime"))}));
    }

    // F1 in the survey window, then its main toolbar's Help button.
    void AskForHelpTwice(winPrincipal* window) {
        QAction* help = Item(MenuItem::HelpZuzidarIvedudHelp);
        ASSERT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
        QTest::keyClick(window, Qt::Key_F1);
        QApplication::processEvents();
        ASSERT_TRUE(Press(window->DWToolbarPrincipal(), QStringLiteral("Help")));
        QApplication::processEvents();
    }

    void ExpectNotFoundTwice() {
        ASSERT_EQ(scope.boxes().shown.size(), 2u);
        for (const MessageBoxRequest& box : scope.boxes().shown) {
            EXPECT_EQ(box.text, QString::fromUtf8(kNotFound));
            EXPECT_EQ(box.title, QStringLiteral("Orvenda Survey"));
            EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Stop);
            EXPECT_FALSE(box.alternate.shown || box.cancel.shown);
        }
    }

    OpenedFiles opened;
};

}  // namespace

TEST_F(HelpCommandTest, F1AndTheHelpButtonOpenTheIndexOfThisTree) {
    winPrincipal* window = Open(MakeSurvey(QStringLiteral("Poll.ovs")));
    ASSERT_NE(window, nullptr);
    UseTheProgramsDataFolder();
    const QFileInfo index(IndexOfThisTree());
    // The build tree always has its help; an installed tree may have lost it.
    const bool removed = !qEnvironmentVariableIsEmpty("ORVENDA_HELP_INDEX") && !index.exists();
    ASSERT_TRUE(removed || index.isFile()) << IndexOfThisTree().toStdString();

    AskForHelpTwice(window);
    if (removed) {
        EXPECT_TRUE(opened.paths.isEmpty()) << opened.paths.join(" ").toStdString();
        ExpectNotFoundTwice();
    } else {
        EXPECT_EQ(opened.paths, QStringList({index.canonicalFilePath(), index.canonicalFilePath()}));
        EXPECT_TRUE(BoxTexts().isEmpty());
    }
}

TEST_F(HelpCommandTest, WithoutItsHelpFolderTheCommandSaysItIsNotFound) {
    winPrincipal* window = Open(MakeSurvey(QStringLiteral("Poll.ovs")));
    ASSERT_NE(window, nullptr);
    // The fixture's data folder has no "Help"; an index elsewhere (here, beside it) is never used.
    ASSERT_FALSE(QDir(Platform::Paths().DataFolder()).exists(QStringLiteral("Help")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("resources/Help")));
    QFile stray(folder.file(QStringLiteral("resources/Help/index.html")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    AskForHelpTwice(window);
    EXPECT_TRUE(opened.paths.isEmpty()) << opened.paths.join(" ").toStdString();
    ExpectNotFoundTwice();
}

TEST_F(HelpCommandTest, F1InTheStartWindowOpensTheHelpToo) {
    Start();
    UseTheProgramsDataFolder();
    QWidget* start = app->WinInicio();
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    QTest::keyClick(start, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(opened.paths, QStringList{QFileInfo(IndexOfThisTree()).canonicalFilePath()});
}

#include "HelpCommandTest.moc"
