// Create Script through the survey window as an author who is not root, under a umask that leaves
// the web server's user out (027: files 0640, folders 0750), into a folder that nginx in front of
// php-fpm serves as a user of its own ("nobody"): the server cannot read install.php and answers
// with an error, and the success says so and how to let it read them; after the command it names,
// install.php answers. Under the usual umask (022) the success says nothing more.
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "AuthorWindowFixture.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winScript.h"
#include "document/OtherUsers.h"
#include "document/ParametrosDataBase.h"
#include "support/peers/NginxFpmServer.h"
#include "window/widgets/winPrincipal.h"

// The author's run is a process of a user who is not root, to whom some systems close /proc, where
// the leak checker cannot list its threads at exit and fails the run: it checks only where it can.
extern "C" int __lsan_is_turned_off() {
    return ::access("/proc/self/status", R_OK) == 0 ? 0 : 1;
}

namespace {

// The file the author's run writes what the window showed into, and the three paths it is given:
// the survey, the folder to write the web survey into and the SQLite file of its answers.
constexpr const char* kAuthorsRun = "ORVENDA_UMASK_AUTHORS_RUN";

// The author's run itself: a program the author started under the umask, as its own process, so
// that the mask is the one it started with (the kernel's word on it is root's alone to read on some
// systems). It stands here as a test that the other one starts; on its own it does nothing.
class AuthorsCreateScript : public SurveyWindowTest {};

TEST_F(AuthorsCreateScript, RunByTheUmaskTest) {
    const QStringList given = qEnvironmentVariable(kAuthorsRun).split(QLatin1Char('\n'));
    if (given.size() != 4) {
        GTEST_SKIP() << "the author's run of the umask test, started by it";
    }
    const QString store = folder.file("data/Orvenda Survey Framework");
    QFile::remove(store);
    ASSERT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
    QStringList boxes;
    if (winPrincipal* window = Open(given[1])) {
        // What the Database Settings window stores.
        Database* db = window->DBLite();
        ParametrosDataBase(db).InsertarConexionSQLiteOriginal(given[3]);
        ParametrosDataBase(db).InsertarConexionHTTP("http://127.0.0.1/survey/survey.php", "", "", 1);
        window->NecesarioGuardar();
        BoxTexts();
        dialogs->answers = {given[2]};
        scope.boxes().Answer(MessageBoxOutcome::Action);
        window->EjecutarItem(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        auto* script = window->findChild<winScript*>();
        if (script != nullptr && script->pbSaveScriptFiles().isEnabled()) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
            script->pbSaveScriptFiles().click();
        }
        boxes = BoxTexts();
    }
    QFile told(given[0]);
    ASSERT_TRUE(told.open(QIODevice::WriteOnly));
    told.write(boxes.join(QStringLiteral("\n--\n")).toUtf8());
}

class StrictUmaskPeer : public AuthorWindowTest {
  protected:
    void SetUp() override {
        AuthorWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        self = QCoreApplication::applicationFilePath();
    }

    // Create Script run by the author under the umask, into web, in a program the author started:
    // every box the window showed.
    QStringList CreateScriptAs(mode_t mask, const QString& survey, const QString& web) {
        const QString mode = QStringLiteral("%1").arg(mask, 3, 8, QChar('0'));
        const QString answers =
            MadeFor(home + "/answers-" + mode, OtherUserProcess::Uid(), NobodyGroup(), 0755) +
            "/answers.sqlite";
        const QString told = MadeFor(home + "/told-" + mode, author, group, 0755) + "/boxes.txt";
        const ProgramRun run = RunProgram(
            "setpriv",
            {"--reuid", QString::number(author), "--regid", QString::number(group), "--clear-groups", "env",
             "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=offscreen",
             // The leak checker lists the threads through /proc, which may be closed
             // to the author.
             "ASAN_OPTIONS=detect_leaks=0",
             QStringLiteral("%1=%2").arg(kAuthorsRun, QStringList{told, survey, web, answers}.join('\n')),
             "sh", "-c", "umask " + mode + " && exec \"$0\" \"$@\"", self,
             "--gtest_filter=AuthorsCreateScript.RunByTheUmaskTest"});
        EXPECT_EQ(run.exitCode, 0) << (run.out + run.err).right(3000).toStdString();
        return QString::fromUtf8(FileBytes(told)).split(QStringLiteral("\n--\n"));
    }

    // nginx in front of php-fpm, both run as the user nobody, as a web host runs them, serving
    // root: the status of its answer to path, or why it did not answer.
    static QString StatusAsNobody(const QString& root, const QString& path) {
        const AsUserRun run = RunAsUser(OtherUserProcess::Uid(), NobodyGroup(), [&] {
            ::prctl(PR_SET_DUMPABLE, 1);
            NginxFpmServer web(root);
            if (!web.Started()) {
                return ("not started: " + web.Failure()).toUtf8();
            }
            return QByteArray::number(web.Get(path).status);
        });
        return run.ran ? QString::fromUtf8(run.answer) : QStringLiteral("(the server's run did not end)");
    }

    QString self;  // this test program, which the author's run is
};

TEST_F(StrictUmaskPeer, CreateScriptSaysWhenTheWebServersUserCannotReadTheFiles) {
    const QString templateSurvey =
        QDir(AppPaths().DataFolder())
            .filePath("Survey Templates/Customer Feedback/Customer Satisfaction.ovs");
    const QString site = MadeFor(home + "/site", author, group, 0755);
    const struct {
        mode_t mask;
        const char* folder;
        bool told;
    } cases[] = {{022, "usual", false}, {027, "strict", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString survey = AuthorsSurvey(home + QStringLiteral("/%1.ovs").arg(c.folder), templateSurvey);
        const QString web = site + "/" + c.folder;
        const QStringList boxes = CreateScriptAs(c.mask, survey, web);
        ASSERT_EQ(boxes.size(), 2) << boxes.join(" / ").toStdString();
        EXPECT_EQ(boxes[0], ccDiseno::kNecesitaGuardarAntesDeScript().arg(QString(c.folder) + ".ovs"));
        const QString install = QStringLiteral("/%1/install.php").arg(c.folder);
        if (!c.told) {
            EXPECT_EQ(boxes[1].toStdString(), winScript::kExitoScript().toStdString());
            EXPECT_EQ(StatusAsNobody(site, install), "200");
            continue;
        }
        EXPECT_EQ(
            boxes[1].toStdString(),
            QStringLiteral(
                "PHP Script was created successfully.\n\nOnly you and the group \"%1\" may read these files "
                "where they are (the files' mode is 0640, the folders' 0750, as your umask gives them): a "
                "web server that runs as a user of its own, as most do, cannot read them, and answers "
                "install.php and the survey's pages with an error (HTTP 403, 404 or 500, often an empty "
                "page). If a web server serves this folder, let everyone read the files first, for instance "
                "with the command: chmod -R o+rX \"%2\". A program that uploads the files with their modes "
                "carries the same error to the server.")
                .arg(group)
                .arg(web)
                .toStdString());
        const QString refused = StatusAsNobody(site, install);
        EXPECT_TRUE(refused == "403" || refused == "404" || refused == "500") << refused.toStdString();
        // The author does as the words say.
        EXPECT_EQ(QString::fromUtf8(AsAuthor([&] {
                      return QByteArray::number(RunProgram("chmod", {"-R", "o+rX", web}).exitCode);
                  })),
                  "0");
        EXPECT_EQ(StatusAsNobody(site, install), "200");
    }
}

}  // namespace
