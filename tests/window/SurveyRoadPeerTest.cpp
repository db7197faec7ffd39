// The survey author's whole road through the survey window, on PHP's own web server with SQLite:
// a survey made from a template of the program, its web survey written by Create Script into a
// folder, installed and served on loopback, answered by two respondents, their answers brought
// into the window's document by Analysis > Database > Update, saved, and there when the survey is
// opened again; a Save while a download is still importing, which keeps the file whole; the
// Update Database window's runs that end short of the server's answers, which leave the file's
// rows as they were; a copy of a survey published on MariaDB, which never takes over the first
// survey's folder and is told what the first survey's address is; and survey files received from
// somebody who copied into them what the published folder shows, which prove nothing by it, on
// SQLite and on MariaDB.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "WindowFixture.h"
#include "analysis/GetFileJob.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/platform/SafeFileWriter.h"
#include "controls/widgets/SortableListbox.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winScript.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"
#include "invitations/InvitationRun.h"
#include "invitations/InvitationSettings.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "section/widgets/SectionContainer.h"
#include "support/ModalWatch.h"
#include "support/peers/ChromiumBrowser.h"
#include "support/peers/Peers.h"
#include "webgen/InstalledSurveyFixture.h"
#include "webgen/WebSurveyFolder.h"
#include "window/widgets/winOpcionesGuardarComo.h"

using namespace DocumentWindowRules;

namespace {

const char* const kRemark =
    "More parking, please. It's \"hard\" | ok\nGr\xC3\xBC\xC3\x9F"
    "e";

class SurveyRoadTest : public SurveyWindowTest {
  protected:
    // A survey made from the program's own template survey, its server an SQLite file beside the
    // web survey's folder, Create Script run into that folder through the window's menu, and the
    // survey installed and served there.
    winPrincipal* Publish() {
        winPrincipal* window = NewFromTemplateSurvey("Feedback.ovs");
        if (window == nullptr) {
            return nullptr;
        }
        web = folder.file("web");
        EXPECT_TRUE(QDir().mkpath(web));
        EXPECT_TRUE(QDir().mkpath(folder.file("data-server")));
        php = std::make_unique<PhpServer>(web);
        EXPECT_TRUE(php->Started()) << php->Failure().toStdString();
        // What the Database Settings window stores.
        Database* db = window->DBLite();
        EXPECT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(ServerFile()), 1);
        EXPECT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(php->Url("/survey.php"), "", "", 1), 1);
        window->NecesarioGuardar();

        // Create Script asks to save first (Yes); the Script Compiler's Save Script then asks for
        // the folder, and the survey is locked and saved.
        dialogs->answers = {web};
        scope.boxes().Answer(MessageBoxOutcome::Action);
        Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        winScript* script = window->findChild<winScript*>();
        EXPECT_NE(script, nullptr);
        if (script == nullptr) {
            return window;
        }
        EXPECT_TRUE(script->pbSaveScriptFiles().isEnabled());
        scope.boxes().Answer(MessageBoxOutcome::Action);
        script->pbSaveScriptFiles().click();
        EXPECT_EQ(BoxTexts(), (QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Feedback.ovs"),
                                           winScript::kExitoScript()}));
        EXPECT_EQ(window->windowTitle(), "Feedback.ovs (Locked)");
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        const CommandResult install =
            Peers::RunCommand("php", {"install.php"}, {.workingFolder = web}, 60000);
        EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
        return window;
    }

    QString ServerFile() const { return folder.file("data-server/answers.sqlite"); }

    // Create Script's question on a survey that holds respondents or invitees, naming where the
    // survey collects its answers.
    QString KeyQuestion(const QString& survey) const {
        return winScript::kPreguntaConservarClaveSQLite().arg(survey, php->Url("/survey.php"), ServerFile());
    }

    // Chooses the item as the user does: only when the menus offer it, with the survey window in
    // front (a window closed just before may have left none active).
    void Choose(MenuItem name) {
        if (winPrincipal* front = Window(); front != nullptr && !front->isActiveWindow()) {
            front->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(front));
            front->VerificarMenusActivos();
        }
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << " is not offered";
        item->trigger();
    }

    // One respondent goes through every page as the browser would post it: each choice question
    // gets the option at `choice` (or the last one), a text box an e-mail address, a text area the
    // remark. True when the survey thanked them.
    bool Respond(int choice, const QString& email) {
        php->ForgetCookies();
        HttpReply page = php->Get("/survey.php");
        static const QRegularExpression fromPage(R"re(name="frompage" value="(\d+)")re");
        static const QRegularExpression option(R"re(type="radio" name="(q\d+)" value="(\d+)")re");
        static const QRegularExpression textBox(R"re(<input type="text"[^>]* name="(q\d+)")re");
        static const QRegularExpression textArea(R"re(<textarea[^>]* name="(q\d+)")re");
        for (int pages = 0; pages < 10; ++pages) {
            const QString html = QString::fromUtf8(page.body);
            const QRegularExpressionMatch from = fromPage.match(html);
            if (!from.hasMatch()) {
                return html.contains("Thank you for your feedback!");
            }
            QMap<QString, QStringList> options;
            for (const QRegularExpressionMatch& m : option.globalMatch(html)) {
                options[m.captured(1)] << m.captured(2);
            }
            QList<QPair<QString, QString>> form = {{"frompage", from.captured(1)}, {"avanzar", "Next"}};
            for (auto it = options.cbegin(); it != options.cend(); ++it) {
                form.append({it.key(), it.value().at(std::min<int>(choice, it.value().size() - 1))});
            }
            for (const QRegularExpressionMatch& m : textBox.globalMatch(html)) {
                form.append({m.captured(1), email});
            }
            for (const QRegularExpressionMatch& m : textArea.globalMatch(html)) {
                form.append({m.captured(1), QString::fromUtf8(kRemark)});
            }
            page = php->Post("/survey.php", form);
            if (page.status != 200) {
                return false;
            }
        }
        return false;
    }

    // The Update Database window that the command opened, its OK pressed: the download starts
    // with the stored settings.
    // The survey window stays the active one, so that its menu commands can come while the run goes
    // on (as the close prompt of quitting does).
    static void StartUpdate(winPrincipal* window) {
        auto* dialog = window->findChild<winParametrosBaseDatosAnalyzer*>();
        ASSERT_NE(dialog, nullptr);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        dialog->pbAceptar()->click();
    }

    // One respondent in headless Chromium, as Respond does it: the first option of every choice
    // question, the address in each text box, a remark in each text area, then Next, page by page.
    // True when the survey thanked them.
    bool RespondInBrowser(const QString& email) {
        const BrowserRun run = ChromiumBrowser::Run(QStringLiteral(R"(
await page.goto('%1');
for (let pages = 0; pages < 10; ++pages) {
  if ((await page.locator('[name=frompage]').count()) === 0) {
    return (await page.textContent('body')).includes('Thank you for your feedback!');
  }
  const groups = await page.$$eval('input[type=radio]', (all) => [...new Set(all.map((e) => e.name))]);
  for (const name of groups) {
    await page.locator(`input[type=radio][name="${name}"]`).first().check();
  }
  for (const box of await page.locator('input[type=text]').all()) {
    await box.fill('%2');
  }
  for (const area of await page.locator('textarea').all()) {
    await area.fill('Typed in the browser');
  }
  await Promise.all([page.waitForNavigation(), page.click('[name="avanzar"]')]);
}
return false;
)")
                                                        .arg(php->Url("/survey.php"), email));
        EXPECT_TRUE(run.ok) << run.log.toStdString();
        return run.value.toBool();
    }

    // Analysis > Database > Update, OK in its window, and the message the run ends with.
    QStringList Update() {
        Choose(MenuItem::BaseDatosActualizar);
        StartUpdate(Window());
        QStringList boxes;
        (void)QTest::qWaitFor(
            [&] {
                boxes = BoxTexts();
                return !boxes.isEmpty();
            },
            kEventLimitMs);
        // A run that ended this way closes its window; the survey window is the active one again.
        // (A question OK asked first is shown before the run's end.)
        (void)QTest::qWaitFor(
            [&] { return Window()->findChild<winParametrosBaseDatosAnalyzer*>() == nullptr; }, kEventLimitMs);
        boxes += BoxTexts();
        Window()->activateWindow();
        (void)QTest::qWaitForWindowActive(Window());
        return boxes;
    }

    // Analysis > Database > Update with the address (a whole one, or a path on the fixture's server),
    // login and password typed into its window, OK,
    // and the message the run ends with; Cancel pressed once the run reports the step `cancelAt`.
    // A window left open by its run's end (leftOpen) is closed.
    QStringList UpdateWith(const QString& script, const QString& user, const QString& password,
                           const QString& cancelAt = {}) {
        Choose(MenuItem::BaseDatosActualizar);
        auto* dialog = Window()->findChild<winParametrosBaseDatosAnalyzer*>();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no Update Database window";
            return {};
        }
        dialog->efURLHTTP()->setText(script.startsWith("http") ? script : php->Url(script));
        dialog->efUserHTTP()->setText(user);
        dialog->efPassHTTP()->setText(password);
        dialog->pbAceptar()->click();
        bool cancelled = false;
        if (!cancelAt.isEmpty() && dialog->TargetJob() != nullptr) {
            QObject::connect(dialog->TargetJob(), &Job::Progress, dialog,
                             [&cancelled, cancelAt, dialog](qint64, qint64, const QString& text) {
                                 if (!cancelled && text == cancelAt) {
                                     cancelled = true;
                                     // As the click comes: between two steps of the run.
                                     QTimer::singleShot(0, dialog,
                                                        [dialog] { dialog->pbCancelar()->click(); });
                                 }
                             });
        }
        // The run's end, after a question OK may have asked first.
        const QPointer<winParametrosBaseDatosAnalyzer> open(dialog);
        QStringList boxes;
        (void)QTest::qWaitFor(
            [&] {
                boxes += BoxTexts();
                return !boxes.isEmpty() && (open == nullptr || !open->Downloading());
            },
            kEventLimitMs);
        QTest::qWait(20);
        boxes += BoxTexts();
        EXPECT_EQ(cancelled, !cancelAt.isEmpty()) << "the run never reached " << cancelAt.toStdString();
        QTest::qWait(10);
        leftOpen = Window()->findChild<winParametrosBaseDatosAnalyzer*>() != nullptr;
        if (auto* open = Window()->findChild<winParametrosBaseDatosAnalyzer*>(); open != nullptr) {
            open->close();
            (void)QTest::qWaitFor(
                [&] { return Window()->findChild<winParametrosBaseDatosAnalyzer*>() == nullptr; },
                kEventLimitMs);
        }
        Window()->activateWindow();
        (void)QTest::qWaitForWindowActive(Window());
        return boxes;
    }

    // Design > Create Script once more into the served folder, the question about another
    // survey's folder (when one is due) answered with `folderAnswer`, the key question with
    // `keyAnswer`; the texts of the boxes shown.
    QStringList PublishAgain(std::optional<MessageBoxOutcome> keyAnswer,
                             std::optional<MessageBoxOutcome> folderAnswer = std::nullopt) {
        winPrincipal* window = Window();
        window->CambiarVista(kDiseno);
        dialogs->answers = {web};
        if (window->NecesitaGuardar()) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
        }
        Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        winScript* script = window->findChild<winScript*>();
        if (script == nullptr) {
            ADD_FAILURE() << "no Script Compiler window";
            return BoxTexts();
        }
        for (const std::optional<MessageBoxOutcome>& answer : {folderAnswer, keyAnswer}) {
            if (answer) {
                scope.boxes().Answer(*answer);
            }
        }
        scope.boxes().Answer(MessageBoxOutcome::Action);
        script->pbSaveScriptFiles().click();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        window->CambiarVista(kAnalisis);
        return BoxTexts();
    }

    // The respondents as Analysis > Database > Discard Users lists them.
    QStringList ListedRespondents() {
        Choose(MenuItem::BaseDatosDescartarUsuarios);
        auto* dialog = Window()->findChild<winDescartarUsusarios*>();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no Discard Users window";
            return {};
        }
        QStringList ids;
        for (int row = 0; row < dialog->lbUsuarios()->ListCount(); ++row) {
            ids << dialog->lbUsuarios()->Cell(row, 1);
        }
        dialog->pbCancelar()->click();
        (void)QTest::qWaitFor([&] { return Window()->findChild<winDescartarUsusarios*>() == nullptr; },
                              kEventLimitMs);
        Window()->activateWindow();
        (void)QTest::qWaitForWindowActive(Window());
        return ids;
    }

    // Saves when there is anything to save, and counts the saved file's results, table by table.
    QString SavedCounts(const QString& path) {
        if (Window()->NecesitaGuardar()) {
            Choose(MenuItem::ArchivoGuardar);
        }
        return Local(path, kCounts).join(',');
    }
    QString ServerCounts() const { return Sqlite3Lines(ServerFile(), kCounts).join(','); }

    static constexpr const char* kCounts =
        "SELECT (SELECT count(*) FROM ovusers) || '/' || (SELECT count(*) FROM ovanswers) || '/' || "
        "(SELECT count(*) FROM ovextras)";

    QStringList Local(const QString& path, const QString& sql) { return Sqlite3Lines(path, sql); }

    // Design > Create Script through the window into the folder, each question answered in turn
    // from `answers` (none left: the default, Cancel); the texts of the boxes shown. The Script
    // Compiler window is closed afterwards.
    QStringList CreateScriptInto(const QString& into, const QList<MessageBoxOutcome>& answers) {
        winPrincipal* window = Window();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        window->CambiarVista(kDiseno);
        window->VerificarMenusActivos();
        dialogs->answers = {into};
        if (window->NecesitaGuardar()) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
        }
        Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        QPointer<winScript> script = window->findChild<winScript*>();
        if (script == nullptr) {
            ADD_FAILURE() << "no Script Compiler window";
            return BoxTexts();
        }
        for (const MessageBoxOutcome answer : answers) {
            scope.boxes().Answer(answer);
        }
        script->pbSaveScriptFiles().click();
        if (script != nullptr) {
            script->close();
        }
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return BoxTexts();
    }

    // File > Save As into the file, with the options (where they are asked) ticked as given: as they
    // open, nothing is left out.
    void SaveAs(const QString& file, bool withoutResults = false, bool withoutInvitees = false) {
        dialogs->answers = {file};
        QTimer::singleShot(0, [withoutResults, withoutInvitees] {
            if (auto* options = qobject_cast<winOpcionesGuardarComo*>(QApplication::activeModalWidget())) {
                options->chkNoResultados()->setChecked(withoutResults);
                options->chkNoInvitados()->setChecked(withoutInvitees);
                options->accept();
            }
        });
        Choose(MenuItem::ArchivoGuardarComo);
    }

    // File > Save, where the window has anything to save.
    void SaveIfModified() {
        if (Window()->NecesitaGuardar()) {
            Choose(MenuItem::ArchivoGuardar);
        }
    }

    // The files under a new folder `root`, as Tree read them.
    static void PutTree(const QMap<QString, QByteArray>& files, const QString& root) {
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            const QString path = QDir(root).filePath(file.key());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            ASSERT_EQ(WriteWholeFile(path, file.value()), "");
        }
    }

    // ovstool generate (or `command`) of the survey file into the folder, its database named (so
    // that only the folder decides), with --over-other-survey when `over`. ovstool runs as the
    // window's user on the window's computer: what the window recorded of its copies is where
    // ovstool, which keeps the user's folders where the program does, reads it.
    static ProgramRun Generate(const QString& file, const QString& server, const QString& into, bool over,
                               const QString& command = "generate") {
        const QString copies = QDir(AppPaths().UserDataFolder()).filePath("Survey Copies");
        QFile::remove(copies);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(copies).absolutePath()));
        if (QFile::exists(SurveyIdentity::CopiesFile())) {
            EXPECT_TRUE(QFile::copy(SurveyIdentity::CopiesFile(), copies));
        }
        QStringList arguments{command, "--database", server};
        if (over) {
            arguments << "--over-other-survey";
        }
        return RunProgram(OvstoolPath(), arguments << file << into);
    }

    // The id of the document that wrote the folder's web survey, as its class file names it.
    static QString WriterOf(const QString& web) {
        const std::optional<WebSurveyFolder::Survey> there = WebSurveyFolder::InFolder(web);
        return there ? there->document : QString("no web survey");
    }
    // The mark by which the survey file's web survey names it.
    static QString IdOf(const QString& file) {
        Database db;
        EXPECT_TRUE(db.Connect(file, Database::OpenMode::ReadOnly));
        return SurveyIdentity::Stored(&db);
    }

    // Every file under the folder with its bytes.
    static QMap<QString, QByteArray> Tree(const QString& root) {
        QMap<QString, QByteArray> files;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            files.insert(QDir(root).relativeFilePath(file), FileBytes(file));
        }
        return files;
    }

    // Survey files received from somebody who read the published folder of the author's survey
    // (on SQLite, or on the MariaDB database given), each carrying what the folder shows as rows
    // of the file: the writer's mark as the id an earlier version kept, the key's digest as the
    // digest of a key New Key replaced, both (also against the folder as an earlier version wrote
    // it, which names its writer by an id), a record of what the file was saved from naming the
    // author's own file and the sender's address, and values where they do not belong (the mark
    // as the file's secret, a digest as the replaced key). Each file is otherwise the author's
    // survey, settings and all, with a secret and a key of the sender's. In the window and with
    // both ovstool commands that write a web survey, every one is asked (or refused) before
    // anything is written, the folder byte for byte as it was; written there on the author's word
    // anyway, its install.php (from the command line, and from the web) hands the tables to none
    // of their keys; the download and the invitation questions keep the stranger's-address words.
    // The author's own file then writes its folder again without a question, and install.php of
    // its New Key takes the tables; the folder of the earlier version asks the author too.
    void ReceivedFilesProveNothing(const PeerDatabase* database) {
        const QString firstWeb = folder.file("first-web");
        ASSERT_TRUE(QDir().mkpath(firstWeb));
        ASSERT_TRUE(QDir().mkpath(folder.file("data-server")));
        ASSERT_TRUE(QDir().mkpath(folder.file("received")));
        PhpServer first(firstWeb);
        ASSERT_TRUE(first.Started()) << first.Failure().toStdString();
        winPrincipal* window = NewFromTemplateSurvey("Feedback.ovs");
        ASSERT_NE(window, nullptr);
        Database* db = window->DBLite();
        QString server;
        QString store;
        if (database != nullptr) {
            ASSERT_EQ(ParametrosDataBase(db).InsertarConexionMySQL41xOriginal(
                          database->host, database->user, database->password, database->name,
                          QString::number(database->port), "t1"),
                      1);
            const QString host = database->host + ":" + QString::number(database->port);
            server = host + "/" + database->name;
            store = "on the MySQL server " + host + ", database " + database->name + ", user " +
                    database->user + ", control table t1_ovcontrol";
        } else {
            ASSERT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(ServerFile()), 1);
            server = ServerFile();
            store = "in the SQLite file " + ServerFile();
        }
        ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(first.Url("/survey.php"), "", "", 1), 1);
        window->NecesarioGuardar();
        const QStringList published = CreateScriptInto(firstWeb, {MessageBoxOutcome::Action});
        ASSERT_EQ(published.last(), winScript::kExitoScript()) << published.join(" / ").toStdString();
        const auto install = [](const QString& web) {
            return Peers::RunCommand("php", {"install.php"}, {.workingFolder = web}, 60000);
        };
        ASSERT_EQ(install(firstWeb).exitCode, 0);
        SaveIfModified();
        const QString firstPath = window->ArchivoSurvey();
        Choose(MenuItem::ArchivoCerrar);

        // What anyone who reads the folder learns of its writer and its key.
        const std::optional<WebSurveyFolder::Survey> shown = WebSurveyFolder::InFolder(firstWeb);
        ASSERT_TRUE(shown.has_value());
        const QString mark = shown->document;
        const QString digest = shown->keyDigest;
        ASSERT_EQ(mark, IdOf(firstPath));
        const QMap<QString, QByteArray> firstFiles = Tree(firstWeb);
        // The folder as an earlier version wrote it, naming its writer by the id that version kept.
        const QString oldId = SurveyIdentity::NewId();
        QMap<QString, QByteArray> earlier = firstFiles;
        earlier["resources/ZuzidarIvedud.class.php"].replace(
            "const SURVEY_DOCUMENT = '" + mark.toLatin1() + "';",
            "const SURVEY_DOCUMENT = '" + oldId.toLatin1() + "';");
        const QString earlierWeb = folder.file("earlier-web");
        PutTree(earlier, earlierWeb);

        // The sender's file: the author's survey as the folder tells it, with a secret and a key of
        // the sender's.
        const QString base = folder.file("received/base.ovs");
        FreshSurveyCopy(firstPath, base);
        const auto change = [](const QString& file, const QStringList& statements) {
            Database raw;
            ASSERT_TRUE(raw.Connect(file));
            for (const QString& statement : statements) {
                ASSERT_TRUE(raw.Execute(statement))
                    << statement.toStdString() << raw.ErrorMessage().toStdString();
            }
        };
        change(base,
               {"UPDATE verdcontrol SET valor = '" + SurveyIdentity::NewId() +
                    "' WHERE descripcion = 'surveysecret'",
                "UPDATE verdcontrol SET valor = 'fedcba98765432100123456789abcdef' WHERE descripcion = "
                "'accesskey'",
                "DELETE FROM verdcontrol WHERE descripcion IN ('accesskeyreplaced', 'accesskeyformer')"});
        const QString sendersAddress = "http://127.0.0.1:9/survey.php";
        const auto row = [](const QString& name, const QString& value) {
            return "INSERT INTO verdcontrol (descripcion, valor) VALUES ('" + name + "', '" + value + "')";
        };
        const struct {
            const char* what;
            QStringList rows;
            bool earlierFolder = false;
        } cases[] = {
            {"the id alone", {row("surveyid", mark)}},
            {"the earlier key's digest alone", {row("accesskeyearlier", digest)}},
            {"both", {row("surveyid", mark), row("accesskeyearlier", digest)}},
            {"both, against the folder of an earlier version",
             {row("surveyid", oldId), row("accesskeyearlier", digest)},
             true},
            {"what it was saved from, naming the author's file and the sender's address",
             {row("savedfrom", "{\"id\":\"" + mark + "\",\"file\":\"" + firstPath + "\",\"results\":\"" +
                                   sendersAddress + "\",\"invitations\":\"" + sendersAddress + "\"}"),
              "UPDATE bdddhttp SET url = '" + sendersAddress + "'",
              "UPDATE invdparametros SET valor = '" + sendersAddress + "' WHERE descripcion = 'url'"}},
            {"values where they do not belong",
             {"UPDATE verdcontrol SET valor = '" + mark + "' WHERE descripcion = 'surveysecret'",
              row("surveyid", "../" + mark), row("accesskeyformer", digest)}},
        };
        const QString title = CrearScript::kSelectFolderTitle() + " | ";
        int made = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QString name = QString("Received %1.ovs").arg(++made);
            const QString file = folder.file("received/" + name);
            FreshSurveyCopy(base, file);
            change(file, c.rows);
            const QString into = c.earlierFolder ? earlierWeb : firstWeb;
            const QMap<QString, QByteArray> before = Tree(into);
            const QString question = c.earlierFolder ? WebSurveyFolder::kPreguntaSinMarca().arg(
                                                           into, WebSurveyFolder::kClaveOtra(), store, store)
                                                     : WebSurveyFolder::kPreguntaOtroDocumento().arg(
                                                           into, WebSurveyFolder::kOtroDocumento(),
                                                           WebSurveyFolder::kClaveOtra(), store, store);

            // The window: asked, its folder dialog beside the folder, Cancel writing nothing.
            winPrincipal* received = Open(file);
            ASSERT_NE(received, nullptr);
            BoxTexts();
            EXPECT_EQ(CreateScriptInto(into, {}),
                      QStringList{question + "\n\n" + WebSurveyFolder::kElegirCancelar()});
            EXPECT_EQ(dialogs->asked.last(), title + folder.path());
            EXPECT_EQ(Tree(into), before);
            if (c.rows.first().contains("savedfrom")) {
                received->CambiarVista(kAnalisis);
                EXPECT_EQ(UpdateWith(sendersAddress, "", ""),
                          QStringList{AgreedDestinations::kPreguntaDescargar().arg(
                              name, AgreedDestinations::AddressShown(sendersAddress))});
                RecordingMessageBoxes boxes;
                EXPECT_FALSE(AgreedDestinations::ConfirmIfNeeded(
                    received->DBLite(), AgreedDestinations::Destination::Invitations, boxes, nullptr, name));
                EXPECT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown.empty() ? QString() : boxes.shown.front().text,
                          AgreedDestinations::kPreguntaInvitar().arg(
                              name, AgreedDestinations::AddressShown(sendersAddress)));
            }
            SaveIfModified();
            Choose(MenuItem::ArchivoCerrar);

            // ovstool: refused, saying the same, by both commands.
            for (const QString command : {"generate", "generate-php"}) {
                SCOPED_TRACE(command.toStdString());
                const ProgramRun refused = Generate(file, server, into, false, command);
                EXPECT_EQ(refused.exitCode, 1);
                const QString what =
                    command == "generate" ? command + " " + file : command + " " + file + " " + into;
                EXPECT_EQ(refused.err, "ovstool: " + what + ": " +
                                           ("Nothing was written. " + question + "\n\n" +
                                            WebSurveyFolder::kOpcionSobreOtraEncuesta())
                                               .simplified() +
                                           "\n");
                EXPECT_EQ(Tree(into), before);
            }

            // Written over a copy of the folder on the author's word, with New Key (generate) and
            // with the sender's key kept (generate-php): its install.php takes none of the tables.
            for (const QString command : {"generate", "generate-php"}) {
                SCOPED_TRACE(command.toStdString());
                const QString over = folder.file(QString("over-%1-%2").arg(made).arg(command));
                PutTree(before, over);
                const ProgramRun written = Generate(file, server, over, true, command);
                EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
                const CommandResult installed = install(over);
                EXPECT_EQ(installed.exitCode, 2) << installed.output.toStdString();
                EXPECT_TRUE(installed.output.contains("belongs to another survey"))
                    << installed.output.toStdString();
                if (command == "generate") {
                    PhpServer web(over);
                    ASSERT_TRUE(web.Started()) << web.Failure().toStdString();
                    const HttpReply page = web.Get("/install.php");
                    EXPECT_EQ(page.status, 409);
                    EXPECT_FALSE(page.body.contains("took the new access key")) << page.body.toStdString();
                }
            }
        }

        // The author's folder as it was; the author's file writes it again without a question, and
        // install.php of its New Key takes the tables. The folder of the earlier version is asked
        // about, naming the author's key.
        EXPECT_EQ(Tree(firstWeb), firstFiles);
        window = Open(firstPath);
        ASSERT_NE(window, nullptr);
        BoxTexts();
        EXPECT_EQ(CreateScriptInto(firstWeb, {}),
                  QStringList{winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva()});
        const CommandResult taken = install(firstWeb);
        EXPECT_EQ(taken.exitCode, 0) << taken.output.toStdString();
        EXPECT_TRUE(taken.output.contains("took the new key")) << taken.output.toStdString();
        EXPECT_EQ(CreateScriptInto(earlierWeb, {}),
                  QStringList{WebSurveyFolder::kPreguntaSinMarca().arg(
                                  earlierWeb, WebSurveyFolder::kClaveMisma(), store, store) +
                              "\n\n" + WebSurveyFolder::kElegirCancelar()});
        EXPECT_EQ(Tree(earlierWeb), earlier);
        SaveIfModified();
        Choose(MenuItem::ArchivoCerrar);
        EXPECT_TRUE(first.Problems().isEmpty()) << first.ErrorLog().toStdString();
    }

    static ccSeccionInvitaciones* Invitations(winPrincipal* window) {
        return static_cast<ccSeccionInvitaciones*>(window->Seccion(kInvitaciones));
    }

    // Invite Users > Manually with the lines (empty: as the window opens), Invite pressed; the
    // boxes shown until the run (when one starts) has ended and told its end, and what the window
    // opens on afterwards.
    struct ManualRun {
        QStringList boxes;
        QString reopened;
    };
    ManualRun InviteByHand(const QString& lines) {
        winPrincipal* window = Window();
        window->CambiarVista(kInvitaciones);
        ccSeccionInvitaciones* section = Invitations(window);
        QSignalSpy ended(section, &ccSeccionInvitaciones::CorridaTerminada);
        QPointer<WinInvitaManual> manual = WinInvitaManual::Mostrar(*window, *section);
        if (!lines.isEmpty()) {
            manual->efLineas()->setPlainText(lines);
        }
        manual->pbInvitar()->click();
        if (section->Corrida() != nullptr || manual.isNull()) {
            (void)(ended.count() > 0 || ended.wait(kEventLimitMs));
        }
        QTest::qWait(20);
        ManualRun run{BoxTexts(), {}};
        if (manual != nullptr) {
            manual->close();
            (void)QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs);
        }
        for (auto* other : window->findChildren<QDialog*>()) {
            if (other->isVisible()) {
                other->close();
            }
        }
        manual = WinInvitaManual::Mostrar(*window, *section);
        run.reopened = manual->efLineas()->toPlainText();
        manual->close();
        (void)QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return run;
    }

    QString web;
    std::unique_ptr<PhpServer> php;
    bool leftOpen = false;
};

TEST_F(SurveyRoadTest, ATemplateSurveyIsPublishedAnsweredDownloadedSavedAndOpenedAgain) {
    winPrincipal* window = Publish();
    ASSERT_NE(window, nullptr);
    const QString path = window->ArchivoSurvey();
    // The survey's key is in its file: closing without saving could not cut the survey off from
    // the server that knows it.
    const QString key = SurveyAccessKey::Stored(window->DBLite());
    EXPECT_EQ(Local(path, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"), QStringList{key});
    ASSERT_TRUE(Respond(0, "ann@example.org"));
    ASSERT_TRUE(Respond(3, "bob@example.org"));

    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    EXPECT_EQ(window->windowTitle(), "Feedback.ovs (Locked) *");
    EXPECT_EQ(window->TextoStatusBar(), window->Seccion(kAnalisis)->TextoEstado());
    Choose(MenuItem::ArchivoGuardar);
    EXPECT_EQ(window->windowTitle(), "Feedback.ovs (Locked)");
    Choose(MenuItem::ArchivoCerrar);
    ASSERT_TRUE(app->VentanasDocumento().empty()) << BoxTexts().join(" / ").toStdString();

    // The file holds what the server holds.
    EXPECT_EQ(Local(path, "PRAGMA integrity_check"), QStringList{"ok"});
    // (A line break of an open answer comes down as one carriage return.)
    const struct {
        const char* local;
        const char* server;
    } tables[] = {
        {"SELECT susid, ipaddress, answerdate FROM ovusers ORDER BY susid", nullptr},
        {"SELECT sreid, susid, preid, resid FROM ovanswers ORDER BY sreid", nullptr},
        {"SELECT sraid, sreid, hex(extraanswer) FROM ovextras ORDER BY sraid",
         "SELECT sraid, sreid, hex(replace(extraanswer, char(10), char(13))) FROM ovextras ORDER BY sraid"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.local);
        const QStringList server = Local(ServerFile(), t.server != nullptr ? t.server : t.local);
        EXPECT_EQ(Local(path, t.local), server);
        EXPECT_FALSE(server.isEmpty());
    }
    EXPECT_EQ(Local(path, "SELECT count(*) FROM ovusers"), QStringList{"2"});
    EXPECT_EQ(
        Local(path, "SELECT extraanswer FROM ovextras WHERE extraanswer LIKE '%@example.org' ORDER BY sraid"),
        (QStringList{"ann@example.org", "bob@example.org"}));
    EXPECT_EQ(Local(path, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"),
              QStringList{"0"});

    // Opened again: the answers are there, the survey is still locked, and the next download finds
    // nothing new.
    window = Open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Feedback.ovs (Locked)");
    EXPECT_EQ(Scalar(*window->DBLite(), "SELECT count(*) FROM ovanswers"),
              Local(ServerFile(), "SELECT count(*) FROM ovanswers").value(0));
    EXPECT_FALSE(Scalar(*window->DBLite(),
                        "SELECT valor FROM encdatributo WHERE descripcion = 'fechaultimaactualizacion'")
                     .isEmpty());
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kDataAlDiaMensaje()});
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

// Saving while the download is still loading the replies into the document, by File > Save, by
// Save As or at the close prompt: the download stops first, so the file gets the edit and nothing
// of the import (never its import tables, or respondents without their answers), and the next
// download brings the answers whole.
TEST_F(SurveyRoadTest, ASaveWhileTheDownloadImportsKeepsTheFileWhole) {
    winPrincipal* window = Publish();
    ASSERT_NE(window, nullptr);
    const QString path = window->ArchivoSurvey();
    const QString copy = folder.file("Feedback copy.ovs");
    ASSERT_TRUE(Respond(1, "ann@example.org"));
    const struct {
        MenuItem item;
        QString file;  // the file the window saves into
    } cases[] = {{MenuItem::ArchivoGuardar, path},
                 {MenuItem::ArchivoGuardarComo, copy},
                 {MenuItem::ArchivoCerrar, copy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.item));
        // The edit writes the item's name, so each case leaves its own mark in the file.
        const QString mark = QString(Nombre(c.item));
        window = Window();
        ASSERT_NE(window, nullptr);
        window->CambiarVista(kAnalisis);
        // An edit that leaves the survey's structure (and so the key the server knows) as it is.
        ASSERT_TRUE(window->DBLite()->Execute(
            "UPDATE invdparametros SET valor = ? WHERE descripcion = 'emailbody'", {mark}));
        window->NecesarioGuardar();
        Choose(MenuItem::BaseDatosActualizar);
        StartUpdate(window);
        const QList<GetFileJob*> runs = window->findChildren<GetFileJob*>();
        ASSERT_EQ(runs.size(), 1);
        bool chosen = false;
        QObject::connect(runs.first(), &Job::Progress, window, [&](qint64, qint64, const QString& text) {
            if (!chosen && text == GetFileJob::kSavingDataUsers()) {
                chosen = true;
                // As the user's command comes: between two slices of the run. Save As is given the
                // copy, the close prompt is answered Save.
                dialogs->answers = {copy};
                if (c.item == MenuItem::ArchivoCerrar) {
                    scope.boxes().Answer(MessageBoxOutcome::Action);
                }
                QTimer::singleShot(0, window, [&] { Choose(c.item); });
            }
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }, kEventLimitMs));
        QTest::qWait(50);
        ASSERT_TRUE(chosen) << BoxTexts().join(" / ").toStdString();
        EXPECT_EQ(Local(c.file, "PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(Local(c.file, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"),
                  QStringList{"0"});
        EXPECT_EQ(Local(c.file, "SELECT count(*) FROM ovusers"), QStringList{"0"});
        EXPECT_EQ(Local(c.file, "SELECT count(*) FROM ovanswers"), QStringList{"0"});
        EXPECT_EQ(Local(c.file, "SELECT valor FROM invdparametros WHERE descripcion = 'emailbody'"),
                  QStringList{mark});
        BoxTexts();
    }
    EXPECT_TRUE(app->VentanasDocumento().empty());

    window = Open(copy);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    Choose(MenuItem::ArchivoGuardar);
    EXPECT_EQ(Local(copy, "SELECT count(*) FROM ovusers"), QStringList{"1"});
    EXPECT_EQ(Local(copy, "SELECT count(*) FROM ovanswers"),
              Local(ServerFile(), "SELECT count(*) FROM ovanswers"));
}

// Through the Update Database window, the survey behind the web server's login: a good update
// brings the server's respondents in and Discard Users lists them; one more answers in Chromium; a wrong
// password, an address where no script is, and Cancel while the replies come or while they are loaded each
// end with their message and leave the saved file's rows as they were; the next good update brings the new
// respondent in.
TEST_F(SurveyRoadTest, TheUpdateWindowBringsTheRespondentsInOrLeavesTheRowsAsTheyWere) {
    winPrincipal* window = Publish();
    ASSERT_NE(window, nullptr);
    const QString path = window->ArchivoSurvey();
    InstalledSurveyFixture::WriteLoginGuard(web, "guarded.php", "ana", "s3cr3t pass");
    ASSERT_TRUE(Respond(0, "ann@example.org"));
    ASSERT_TRUE(Respond(2, "bob@example.org"));
    window->CambiarVista(kAnalisis);

    EXPECT_EQ(UpdateWith("/guarded.php", "ana", "s3cr3t pass"),
              QStringList{GetFileJob::kUpdatingProcessFinished()});
    EXPECT_EQ(ListedRespondents(), Local(ServerFile(), "SELECT susid FROM ovusers ORDER BY susid"));
    const QString before = SavedCounts(path);
    EXPECT_EQ(before, ServerCounts());
    EXPECT_TRUE(before.startsWith("2/")) << before.toStdString();

    // One more respondent on the server: a run that got as far as loading it would change the rows.
    ASSERT_TRUE(RespondInBrowser("cy@example.org"));
    ASSERT_NE(ServerCounts(), before);
    const struct {
        const char* script;
        const char* password;
        QString cancelAt;
        const char* message;
        bool leftOpen;  // the window stays open for another try
    } cases[] = {
        {"/guarded.php", "wrong", {}, "Error: Authorization failed: wrong username and password", true},
        {"/nothing.php", "s3cr3t pass", {}, "Error: Invalid URL or connection failed", true},
        {"/guarded.php", "s3cr3t pass", GetFileJob::kDownloadingDataAnswers(),
         "The user cancelled updating process", true},
        {"/guarded.php", "s3cr3t pass", GetFileJob::kSavingDataUsers(), "The user cancelled updating process",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SCOPED_TRACE(c.script);
        EXPECT_EQ(UpdateWith(c.script, "ana", c.password, c.cancelAt), QStringList{c.message});
        EXPECT_EQ(leftOpen, c.leftOpen);
        EXPECT_EQ(Scalar(*Window()->DBLite(), kCounts), before);
        EXPECT_EQ(SavedCounts(path), before);
        EXPECT_EQ(Local(path, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"),
                  QStringList{"0"});
    }

    EXPECT_EQ(UpdateWith("/guarded.php", "ana", "s3cr3t pass"),
              QStringList{GetFileJob::kUpdatingProcessFinished()});
    EXPECT_EQ(SavedCounts(path), ServerCounts());
    EXPECT_EQ(ListedRespondents(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Local(path, "SELECT count(*) FROM ovextras WHERE extraanswer = 'cy@example.org'"),
              QStringList{"1"});
    EXPECT_EQ(Local(path, "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

// The author's own survey goes on downloading with its key: after a restart, in a Save As copy
// with its results, in a file moved to another folder, and published again on the author's word
// that it is the survey already collecting. The copy is a survey file of its own: its first Create
// Script into the folder that the survey it was saved from wrote asks first, and Replace makes the
// folder the copy's, which its next run writes without a question. A new key asked for instead is
// the one the newly written files know, and the window says to upload them.
TEST_F(SurveyRoadTest, TheAuthorsOwnSurveyKeepsDownloadingWithItsKey) {
    winPrincipal* window = Publish();
    ASSERT_NE(window, nullptr);
    const QString key = SurveyAccessKey::Stored(window->DBLite());
    ASSERT_TRUE(Respond(0, "ann@example.org"));
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    Choose(MenuItem::ArchivoGuardar);
    const QString path = window->ArchivoSurvey();
    Choose(MenuItem::ArchivoCerrar);

    // Restarted: opened again, the next answer comes down.
    ASSERT_TRUE(Respond(1, "bob@example.org"));
    window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    Choose(MenuItem::ArchivoGuardar);

    // Save As with the results: the window goes on with the copy, which downloads.
    const QString copy = folder.file("Feedback copy.ovs");
    SaveAs(copy);
    ASSERT_EQ(Window()->ArchivoSurvey(), copy) << BoxTexts().join(" / ").toStdString();
    EXPECT_EQ(SurveyAccessKey::Stored(Window()->DBLite()), key);
    ASSERT_TRUE(Respond(2, "cy@example.org"));
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Window()->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    Choose(MenuItem::ArchivoGuardar);
    Choose(MenuItem::ArchivoCerrar);

    // Moved to another folder (as to another computer): it still downloads, and published again
    // with its key kept, its server still knows it.
    ASSERT_TRUE(QDir().mkpath(folder.file("moved")));
    const QString moved = folder.file("moved/Feedback copy.ovs");
    ASSERT_TRUE(QFile::rename(copy, moved));
    ASSERT_TRUE(Respond(0, "dee@example.org"));
    window = Open(moved);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});
    EXPECT_EQ(
        PublishAgain(MessageBoxOutcome::Alternate, MessageBoxOutcome::Action),
        (QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Feedback copy.ovs"),
                     WebSurveyFolder::kPreguntaOtroDocumento().arg(
                         web, WebSurveyFolder::kDocumentoOrigen().arg(path), WebSurveyFolder::kClaveMisma(),
                         "in the SQLite file " + ServerFile(), "in the SQLite file " + ServerFile()) +
                         "\n\n" + WebSurveyFolder::kElegirCancelar(),
                     KeyQuestion("Feedback copy.ovs"), winScript::kExitoScript()}));
    EXPECT_EQ(WriterOf(web), SurveyIdentity::Stored(Window()->DBLite()));
    EXPECT_EQ(SurveyAccessKey::Stored(Window()->DBLite()), key);
    EXPECT_EQ(Local(moved, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
              QStringList{key});
    EXPECT_EQ(Update(), QStringList{GetFileJob::kDataAlDiaMensaje()});

    // A new key asked for: saved in the file, and the files written into the served folder know
    // it, so the download goes on once they are uploaded.
    EXPECT_EQ(PublishAgain(MessageBoxOutcome::Action),
              (QStringList{KeyQuestion("Feedback copy.ovs"),
                           winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva()}));
    const QString renewed = SurveyAccessKey::Stored(Window()->DBLite());
    EXPECT_NE(renewed, key);
    EXPECT_EQ(Local(moved, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
              QStringList{renewed});
    // (PHP's own cache looks at a script file's time again only in a request that starts two whole
    // seconds after the second of its last look: up to three seconds after a file is written.)
    QTest::qWait(3100);
    ASSERT_TRUE(Respond(1, "eve@example.org"));
    EXPECT_EQ(Update(), QStringList{GetFileJob::kUpdatingProcessFinished()});

    // Another new key, its folder written beside the served one and not uploaded yet: the download
    // says that the published survey still has its earlier key, and asks nothing first.
    const QString served = web;
    web = folder.file("not-uploaded");
    EXPECT_EQ(PublishAgain(MessageBoxOutcome::Action).last(),
              winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva());
    web = served;
    EXPECT_EQ(UpdateWith("/survey.php", "", ""),
              QStringList{SurveyAccessKey::kClaveNuevaSinSubir().arg(php->Url("/survey.php"))});
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

// A survey file that came from somebody else with a key they chose, alone or beside invitees:
// Create Script through the window gives the survey a key of its own (the question, where one is
// due, answered with its default), and the survey it wrote refuses the planted key. The served
// folder's files answer to another key than the planted one: that is asked first (and answered
// Replace, as the author's own survey's files are there).
TEST_F(SurveyRoadTest, AKeyThatCameWithTheDocumentNeverOpensTheSurveyItPublishes) {
    ASSERT_NE(Publish(), nullptr);
    QString planted;
    const auto plant = [&] {
        ASSERT_TRUE(Window()->DBLite()->Execute(
            "UPDATE verdcontrol SET valor = ? WHERE descripcion = 'accesskey'", {planted}));
    };
    int respondent = 0;
    for (const bool withInvitees : {false, true}) {
        SCOPED_TRACE(withInvitees ? "beside invitees" : "alone");
        // A key that came with the file: nothing the author agreed to belongs to it.
        planted = SurveyAccessKey::NewKey();
        plant();
        if (withInvitees) {
            ASSERT_TRUE(Window()->DBLite()->Execute(
                "INSERT INTO ovinvitations (username, email, extradata, invitationcode, invitationdate, "
                "susid) VALUES ('Mal', 'mal@example.org', '', 'planted', '2026-01-01 00:00:00', 0)"));
        }
        Window()->NecesarioGuardar();
        const QStringList boxes =
            PublishAgain(withInvitees ? std::optional(MessageBoxOutcome::Action) : std::nullopt,
                         MessageBoxOutcome::Action);
        EXPECT_EQ(boxes.value(1),
                  WebSurveyFolder::kPreguntaOtraEncuesta().arg(web, WebSurveyFolder::kClaveOtra(),
                                                               "in the SQLite file " + ServerFile(),
                                                               "in the SQLite file " + ServerFile()) +
                      "\n\n" + WebSurveyFolder::kElegirCancelar());
        EXPECT_EQ(boxes.contains(KeyQuestion("Feedback.ovs")), withInvitees);
        // The database settings are the sender's as far as that key goes: asked about (and agreed).
        EXPECT_TRUE(boxes.contains(AgreedDestinations::kPreguntaPublicarSQLite().arg(
            "Feedback.ovs", "the SQLite file " + ServerFile())));
        EXPECT_EQ(boxes.value(boxes.size() - 1),
                  winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva());
        const QString own = SurveyAccessKey::Stored(Window()->DBLite());
        EXPECT_NE(own, planted);
        EXPECT_EQ(
            Local(Window()->ArchivoSurvey(), "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
            QStringList{own});

        // (PHP's own cache may look at a rewritten script file up to three seconds after it is
        // written, as above.)
        QTest::qWait(3100);
        ASSERT_TRUE(Respond(respondent++, "ann@example.org"));
        // So is the results address: the new key goes there once the author says so.
        const QString ask = AgreedDestinations::kPreguntaDescargar().arg(
            "Feedback.ovs", AgreedDestinations::AddressShown(php->Url("/survey.php")));
        scope.boxes().Answer(MessageBoxOutcome::Action);
        EXPECT_EQ(Update(), (QStringList{ask, GetFileJob::kUpdatingProcessFinished()}));
        plant();
        scope.boxes().Answer(MessageBoxOutcome::Action);
        EXPECT_EQ(
            UpdateWith("/survey.php", "", ""),
            (QStringList{ask, GetFileJob::kErrorDireccionDeOtraEncuesta().arg(php->Url("/survey.php"))}));
        ASSERT_TRUE(Window()->DBLite()->Execute(
            "UPDATE verdcontrol SET valor = ? WHERE descripcion = 'accesskey'", {own}));
    }
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

// A survey published on MariaDB by invitation, and its Save As copies, each pointed at the first
// survey's folder through the window and with ovstool: one that keeps everything (the invitee, so
// the first survey's key, and its database), one without results and invitees (and so without the
// key), one given a database of its own, one that got a key of its own in a folder of its own. Each
// is asked before anything is written, naming the file it was saved from, its folder dialog opening
// beside the first survey's folder (or in its own folder, once it has one); Cancel, the default,
// leaves the folder byte for byte, and so does ovstool, which names --over-other-survey; with it,
// ovstool writes the copy's files, which name the copy. The first survey writes its own folder again
// without a question, with New Key and with Keep Key, in the window and with ovstool, and then
// downloads and invites as before. A folder written by an earlier version (its class file names no
// document) proves no writer: even the copy that keeps everything is asked there, and ovstool
// writes it only with --over-other-survey.
//
// Then a copy with the invitee, stored on SQLite, published into a folder of its own with a new key,
// which still invites through the first survey's address: the run is told that the address serves
// another survey, and the people typed stay. With its own address set, the body still names the
// first survey's: the question's E-mail Set Up mends it and the typed people go out through the
// copy's own address. The copy's Update window then offers that address, and the first survey's
// address typed there is told as another survey's, not as one to upload the copy to. The first
// survey's folder is as it was, and its survey still downloads and invites.
TEST_F(SurveyRoadTest, ACopyNeverTakesOverTheFirstSurveysFolderAndIsToldWhatItsAddressIs) {
    MariaDbServer mariadb(QStringList{});
    ASSERT_TRUE(mariadb.Started()) << mariadb.Failure().toStdString();
    const PeerDatabase database = mariadb.CreateDatabase("first");
    const QString firstWeb = folder.file("first-web");
    const QString copyWeb = folder.file("copy-web");
    const QString copyFile = folder.file("copy-data/answers.sqlite");
    for (const QString& made : {firstWeb, copyWeb, folder.file("copy-data")}) {
        ASSERT_TRUE(QDir().mkpath(made));
    }
    PhpServer first(firstWeb);
    PhpServer copy(copyWeb);
    ASSERT_TRUE(first.Started()) << first.Failure().toStdString();
    ASSERT_TRUE(copy.Started()) << copy.Failure().toStdString();
    const QString firstUrl = first.Url("/survey.php");
    const QString copyUrl = copy.Url("/survey.php");

    // The first survey, by invitation, on MariaDB, published, and its first invitee.
    winPrincipal* window = NewFromTemplateSurvey("Feedback.ovs");
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    ASSERT_EQ(
        Encuestas(db).ActualizarTipoInvitacion(true, "Your code", "Join us", "Wrong code", "Taken", "Saved"),
        1);
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionMySQL41xOriginal(database.host, database.user,
                                                                      database.password, database.name,
                                                                      QString::number(database.port), "t1"),
              1);
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(firstUrl, "", "", 1), 1);
    InvitacionesParametros settings(db);
    ASSERT_EQ(settings.ActualizarURLovinvitations(firstUrl, "", ""), 1);
    ASSERT_EQ(settings.ActualizarParametrosCorreo("survey@example.org", "Invitation",
                                                  "Answer at " + firstUrl + "?ic=<<ic>>"),
              1);
    window->NecesarioGuardar();
    const QStringList published = CreateScriptInto(firstWeb, {MessageBoxOutcome::Action});
    ASSERT_EQ(published.last(), winScript::kExitoScript()) << published.join(" / ").toStdString();
    const auto install = [&firstWeb] {
        const CommandResult installed =
            Peers::RunCommand("php", {"install.php"}, {.workingFolder = firstWeb}, 60000);
        EXPECT_EQ(installed.exitCode, 0) << installed.output.toStdString();
        return installed.output;
    };
    install();
    const ManualRun ann = InviteByHand("ann@example.org, Ann");
    ASSERT_EQ(first.Mails().size(), 1) << ann.boxes.join(" / ").toStdString();
    EXPECT_EQ(ann.reopened, "");
    const QString firstPath = window->ArchivoSurvey();
    const QString firstId = SurveyIdentity::Stored(db);
    ASSERT_EQ(firstId.size(), 64);
    EXPECT_EQ(WriterOf(firstWeb), firstId);
    SaveIfModified();
    QMap<QString, QByteArray> firstFiles = Tree(firstWeb);

    const QString server = database.host + ":" + QString::number(database.port) + "/" + database.name;
    const QString firstStore = "on the MySQL server " + database.host + ":" + QString::number(database.port) +
                               ", database " + database.name + ", user " + database.user +
                               ", control table t1_ovcontrol";
    const QString copyStore = "in the SQLite file " + copyFile;
    const QString title = CrearScript::kSelectFolderTitle() + " | ";
    // The words about the first survey's folder, as the window's question and ovstool's refusal end
    // them.
    const auto overFirst = [&](const QString& key, const QString& own) {
        return WebSurveyFolder::kPreguntaOtroDocumento().arg(
            firstWeb, WebSurveyFolder::kDocumentoOrigen().arg(firstPath), key, firstStore, own);
    };
    // The commonest copy's question, as the author reads it.
    const QString keepsEverything =
        "The folder " + firstWeb + " holds the web survey that the survey file " + firstPath +
        ", from which this file was saved as a copy, wrote. Its files answer to this survey's access key and "
        "store the answers " +
        firstStore + "; this survey stores them " + firstStore +
        ".\n\nThis file is a survey of its own, whatever access key and database it shares with that one: "
        "writing its web survey there replaces that survey's files. Uploaded, the address that serves them "
        "would serve this survey instead, and with a new access key (New Key, which Create Script always "
        "gives a survey without respondents or invitees) that survey's downloads and invitations there would "
        "be refused.\n\nChoose Cancel and pick this survey's own folder, or a new one, unless you mean to "
        "replace those files.";
    EXPECT_EQ(
        overFirst(WebSurveyFolder::kClaveMisma(), firstStore) + "\n\n" + WebSurveyFolder::kElegirCancelar(),
        keepsEverything);

    // The table of copies.
    const QString ownWeb = folder.file("own-web");
    const struct {
        const char* what;
        bool withoutResults;
        bool withoutInvitees;
        std::function<void()> change;  // what the copy's author does before Create Script
        QString key;                   // whom the first survey's files answer to, for the copy
        QString store;                 // where the copy stores its answers
        QString opensIn;               // where its folder dialog opens
        QString database;              // for ovstool
    } kinds[] = {
        {"keeping everything", false, false, [] {}, WebSurveyFolder::kClaveMisma(), firstStore, folder.path(),
         server},
        {"without results and invitees", true, true, [] {}, WebSurveyFolder::kClaveOtra(), firstStore,
         folder.path(), server},
        {"with a database of its own", false, false,
         [&] {
             ASSERT_EQ(ParametrosDataBase(Window()->DBLite()).InsertarConexionSQLiteOriginal(copyFile), 1);
         },
         WebSurveyFolder::kClaveMisma(), copyStore, folder.path(), copyFile},
        // Published first into a folder of its own, with New Key: the first survey's files answer to
        // the key that its new one replaced.
        {"with a key of its own", false, false,
         [&] {
             ASSERT_TRUE(QDir().mkpath(ownWeb));
             const QStringList own = CreateScriptInto(ownWeb, {MessageBoxOutcome::Action});
             ASSERT_EQ(own.last(), winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva())
                 << own.join(" / ").toStdString();
         },
         WebSurveyFolder::kClaveMisma(), firstStore, ownWeb, server},
    };
    int made = 0;
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.what);
        const QString copyPath = folder.file(QString("Feedback copy %1.ovs").arg(++made));
        SaveAs(copyPath, c.withoutResults, c.withoutInvitees);
        ASSERT_EQ(Window()->ArchivoSurvey(), copyPath) << BoxTexts().join(" / ").toStdString();
        const QString copyId = SurveyIdentity::Stored(Window()->DBLite());
        EXPECT_NE(copyId, firstId);
        EXPECT_EQ(SurveyAccessKey::Stored(Window()->DBLite()).isEmpty(), c.withoutInvitees);
        c.change();
        Window()->NecesarioGuardar();
        Choose(MenuItem::ArchivoGuardar);

        // The window: asked, Cancel the default, nothing written.
        BoxTexts();
        EXPECT_EQ(CreateScriptInto(firstWeb, {}),
                  QStringList{overFirst(c.key, c.store) + "\n\n" + WebSurveyFolder::kElegirCancelar()});
        EXPECT_EQ(dialogs->asked.last(), title + c.opensIn);
        EXPECT_EQ(Tree(firstWeb), firstFiles);
        SaveIfModified();
        Choose(MenuItem::ArchivoCerrar);

        // ovstool: refused, naming --over-other-survey; with it, the copy's files, naming the copy.
        const ProgramRun refused = Generate(copyPath, c.database, firstWeb, false);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, "ovstool: generate " + copyPath + ": " +
                                   ("Nothing was written. " + overFirst(c.key, c.store) + "\n\n" +
                                    WebSurveyFolder::kOpcionSobreOtraEncuesta())
                                       .simplified() +
                                   "\n");
        EXPECT_FALSE(refused.out.contains("written: ")) << refused.out.toStdString();
        EXPECT_EQ(Tree(firstWeb), firstFiles);
        // So does the command that writes only the PHP files.
        const ProgramRun php = Generate(copyPath, c.database, firstWeb, false, "generate-php");
        EXPECT_EQ(php.exitCode, 1);
        EXPECT_EQ(php.err, "ovstool: generate-php " + copyPath + " " + firstWeb +
                               refused.err.mid(QString("ovstool: generate " + copyPath).size()));
        EXPECT_EQ(Tree(firstWeb), firstFiles);
        const QString over = folder.file(QString("over-%1").arg(made));
        PutTree(firstFiles, over);
        const ProgramRun replaced = Generate(copyPath, c.database, over, true);
        EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
        EXPECT_EQ(WriterOf(over), copyId);

        window = Open(firstPath);
        ASSERT_NE(window, nullptr);
    }

    // The first survey writes its own folder again without a question: New Key (install.php then
    // takes the new key) and Keep Key, its folder dialog opening on its folder once it wrote there
    // last (the last folder written was the copy's own). ovstool, whose new keys the window's
    // agreements never hear of, writes a file copied from it (the same document) over a copy of its
    // folder, with --over-other-survey or without.
    db = window->DBLite();
    const QString keyQuestion = winScript::PreguntaConservarClave(db, "Feedback.ovs");
    const QString upload = winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva();
    BoxTexts();
    EXPECT_EQ(CreateScriptInto(firstWeb, {MessageBoxOutcome::Action}), (QStringList{keyQuestion, upload}));
    EXPECT_TRUE(install().contains("took the new key"));
    EXPECT_EQ(CreateScriptInto(firstWeb, {MessageBoxOutcome::Alternate}),
              (QStringList{keyQuestion, winScript::kExitoScript()}));
    EXPECT_EQ(dialogs->asked.last(), title + firstWeb);
    EXPECT_EQ(WriterOf(firstWeb), firstId);
    SaveIfModified();
    Choose(MenuItem::ArchivoCerrar);
    firstFiles = Tree(firstWeb);
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "ovstool --over-other-survey" : "ovstool");
        const QString same = folder.file(over ? "Feedback over.ovs" : "Feedback again.ovs");
        FreshSurveyCopy(firstPath, same);
        const QString into = folder.file(over ? "first-over" : "first-again");
        PutTree(firstFiles, into);
        const ProgramRun again = Generate(same, server, into, over);
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(WriterOf(into), firstId);
        EXPECT_NE(FileBytes(into + "/resources/ZuzidarIvedud.class.php"),
                  firstFiles.value("resources/ZuzidarIvedud.class.php"));
    }

    // A folder written by an earlier version names no document: the copy that keeps everything is
    // asked there as any file is, in the window and with ovstool; Replace writes it.
    QMap<QString, QByteArray> earlier = firstFiles;
    QByteArray& classFile = earlier["resources/ZuzidarIvedud.class.php"];
    classFile.replace("    const SURVEY_DOCUMENT = '" + firstId.toLatin1() + "';\n", "");
    ASSERT_FALSE(classFile.contains("SURVEY_DOCUMENT"));
    window = Open(firstPath);
    ASSERT_NE(window, nullptr);
    const QString earlierCopy = folder.file("Feedback copy of the previous version.ovs");
    SaveAs(earlierCopy);
    ASSERT_EQ(Window()->ArchivoSurvey(), earlierCopy) << BoxTexts().join(" / ").toStdString();
    const QString earlierWeb = folder.file("earlier-web");
    PutTree(earlier, earlierWeb);
    BoxTexts();
    const QString earlierKey =
        winScript::PreguntaConservarClave(Window()->DBLite(), "Feedback copy of the previous version.ovs");
    const QString unproven = WebSurveyFolder::kPreguntaSinMarca().arg(
        earlierWeb, WebSurveyFolder::kClaveMisma(), firstStore, firstStore);
    EXPECT_EQ(CreateScriptInto(earlierWeb, {MessageBoxOutcome::Action, MessageBoxOutcome::Action}),
              (QStringList{unproven + "\n\n" + WebSurveyFolder::kElegirCancelar(), earlierKey, upload}));
    EXPECT_EQ(dialogs->asked.last(), title + folder.path());
    EXPECT_EQ(WriterOf(earlierWeb), IdOf(earlierCopy));
    SaveIfModified();
    Choose(MenuItem::ArchivoCerrar);
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "ovstool --over-other-survey" : "ovstool");
        const QString into = folder.file(over ? "earlier-over" : "earlier-plain");
        PutTree(earlier, into);
        const ProgramRun written = Generate(earlierCopy, server, into, over);
        if (!over) {
            EXPECT_EQ(written.exitCode, 1);
            EXPECT_EQ(written.err, "ovstool: generate " + earlierCopy + ": " +
                                       ("Nothing was written. " +
                                        WebSurveyFolder::kPreguntaSinMarca().arg(
                                            into, WebSurveyFolder::kClaveMisma(), firstStore, firstStore) +
                                        "\n\n" + WebSurveyFolder::kOpcionSobreOtraEncuesta())
                                           .simplified() +
                                       "\n");
            EXPECT_EQ(Tree(into), earlier);
            continue;
        }
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_EQ(WriterOf(into), IdOf(earlierCopy));
    }
    EXPECT_EQ(Tree(firstWeb), firstFiles);

    // The first survey downloads and invites as before.
    window = Open(firstPath);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(UpdateWith(firstUrl, "", ""), QStringList{GetFileJob::kNoHayDataMensaje()});
    const ManualRun cy = InviteByHand("cy@example.org, Cy");
    ASSERT_EQ(first.Mails().size(), 2) << cy.boxes.join(" / ").toStdString();
    const qsizetype firstMails = first.Mails().size();
    SaveIfModified();
    EXPECT_EQ(Tree(firstWeb), firstFiles);

    // Save As with the invitee: the copy keeps the first survey's key and addresses, and its author
    // gives it an SQLite file of its own.
    const QString copyPath = folder.file("Feedback copy.ovs");
    SaveAs(copyPath);
    ASSERT_EQ(Window()->ArchivoSurvey(), copyPath) << BoxTexts().join(" / ").toStdString();
    window = Window();
    db = window->DBLite();
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(copyFile), 1);
    window->NecesarioGuardar();

    // The folder dialog opens beside the first survey's folder; that folder, chosen, is asked
    // about, and Cancel leaves it byte for byte.
    BoxTexts();
    const QStringList refused = CreateScriptInto(firstWeb, {});
    EXPECT_EQ(dialogs->asked.last(), title + folder.path());
    EXPECT_EQ(refused, (QStringList{ccDiseno::kNecesitaGuardarAntesDeScript().arg("Feedback copy.ovs"),
                                    overFirst(WebSurveyFolder::kClaveMisma(), copyStore) + "\n\n" +
                                        WebSurveyFolder::kElegirCancelar()}));
    EXPECT_EQ(Tree(firstWeb), firstFiles);

    // Into a folder of its own, with a new key.
    const QStringList own = CreateScriptInto(copyWeb, {MessageBoxOutcome::Action, MessageBoxOutcome::Action});
    ASSERT_EQ(own.last(), winScript::kExitoScript() + "\n\n" + winScript::kSubirClaveNueva())
        << own.join(" / ").toStdString();
    EXPECT_EQ(own.first(),
              winScript::kPreguntaConservarClaveSQLite().arg("Feedback copy.ovs", firstUrl, copyFile));
    const CommandResult copyInstalled =
        Peers::RunCommand("php", {"install.php"}, {.workingFolder = copyWeb}, 60000);
    ASSERT_EQ(copyInstalled.exitCode, 0) << copyInstalled.output.toStdString();
    EXPECT_EQ(Tree(firstWeb), firstFiles);

    // Invitations through the first survey's address: refused as another survey's; Bo stays typed.
    const QString bo = "bo@example.org, Bo";
    const ManualRun through = InviteByHand(bo);
    // (Nothing in the file tells it from the survey published anew: both cases are told, the other
    // survey's first.)
    EXPECT_TRUE(through.boxes.contains(SurveyAccessKey::kClaveNuevaSinSubir().arg(firstUrl)))
        << through.boxes.join(" / ").toStdString();
    EXPECT_EQ(through.reopened, bo);
    EXPECT_EQ(first.Mails().size(), firstMails);

    // The copy's own address in the Connection Setting: the body, still naming the first survey's,
    // is asked about; E-mail Set Up from the question mends it over the window, Bo still typed.
    ASSERT_EQ(InvitacionesParametros(db).ActualizarURLovinvitations(copyUrl, "", ""), 1);
    window->NecesarioGuardar();
    window->Guardar();
    QStringList mended;
    ManualRun advised;
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            mended << w.efBody()->toPlainText();
            w.efBody()->setPlainText("Answer at " + copyUrl + "?ic=<<ic>>");
            w.pbAceptar()->click();
        });
        scope.boxes().Answer(MessageBoxOutcome::Alternate);
        advised = InviteByHand({});
    }
    EXPECT_EQ(mended, QStringList{"Answer at " + firstUrl + "?ic=<<ic>>"});
    EXPECT_EQ(advised.boxes,
              QStringList{InvitationSettings::kAvisoCuerpoOtraDireccion().arg(firstUrl + "?ic=", copyUrl) +
                          "\n\n" + InvitationSettings::kPreguntaEnviarIgual()});
    EXPECT_EQ(advised.reopened, bo);
    // Saved first (the e-mail changed), then sent through the copy's own address.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    const ManualRun sent = InviteByHand({});
    ASSERT_EQ(copy.Mails().size(), 1) << sent.boxes.join(" / ").toStdString();
    EXPECT_TRUE(PhpServer::MailBody(copy.Mails().first()).contains("Answer at " + copyUrl));
    EXPECT_EQ(sent.reopened, "");

    // The Update window offers the address that took the copy's key; the first survey's, typed
    // there, is another survey's.
    window->CambiarVista(kAnalisis);
    Choose(MenuItem::BaseDatosActualizar);
    auto* update = Window()->findChild<winParametrosBaseDatosAnalyzer*>();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->efURLHTTP()->text(), copyUrl);
    update->close();
    (void)QTest::qWaitFor([&] { return Window()->findChild<winParametrosBaseDatosAnalyzer*>() == nullptr; },
                          kEventLimitMs);
    BoxTexts();
    const QStringList another = UpdateWith(firstUrl, "", "");
    EXPECT_EQ(another.last(), GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones().arg(firstUrl, copyUrl))
        << another.join(" / ").toStdString();
    EXPECT_FALSE(another.contains(SurveyAccessKey::kClaveNuevaSinSubir().arg(firstUrl)));
    for (const QString& box : UpdateWith(copyUrl, "", "")) {
        EXPECT_FALSE(box.startsWith("Error")) << box.toStdString();
    }
    Choose(MenuItem::ArchivoGuardar);
    Choose(MenuItem::ArchivoCerrar);

    // The first survey's folder as it was, and the first survey downloads from it and invites.
    EXPECT_EQ(Tree(firstWeb), firstFiles);
    window = Open(firstPath);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(UpdateWith(firstUrl, "", ""), QStringList{GetFileJob::kNoHayDataMensaje()});
    const ManualRun dee = InviteByHand("dee@example.org, Dee");
    EXPECT_EQ(first.Mails().size(), firstMails + 1) << dee.boxes.join(" / ").toStdString();
    EXPECT_TRUE(first.Problems().isEmpty()) << first.ErrorLog().toStdString();
    EXPECT_TRUE(copy.Problems().isEmpty()) << copy.ErrorLog().toStdString();
}

// The first survey by invitation on SQLite, and its copy saved without its results and invitees,
// published on SQLite into a folder of its own with its Connection Setting left as it came: both its
// addresses are still those of the survey it was saved from. Its first invitation run and its Update say that
// this is that survey's address, naming its file, and where to enter the copy's own; Cancel, the default,
// sends nothing and keeps the people typed. Sent there anyway, the runs are told that the address belongs to
// another survey, and the people typed stay. The first survey's folder is as it was, and it downloads and
// invites.
TEST_F(SurveyRoadTest, ACopyWhoseAddressesAreStillTheFirstSurveysIsToldTheyAreThatSurveys) {
    // The first survey on SQLite, its addresses entered once it was published (for its key).
    winPrincipal* window = NewFromTemplateSurvey("Feedback.ovs");
    ASSERT_NE(window, nullptr);
    web = folder.file("web");
    ASSERT_TRUE(QDir().mkpath(web));
    ASSERT_TRUE(QDir().mkpath(folder.file("data-server")));
    php = std::make_unique<PhpServer>(web);
    ASSERT_TRUE(php->Started()) << php->Failure().toStdString();
    ASSERT_EQ(ParametrosDataBase(window->DBLite()).InsertarConexionSQLiteOriginal(ServerFile()), 1);
    ASSERT_EQ(Encuestas(window->DBLite())
                  .ActualizarTipoInvitacion(true, "Your code", "Join us", "Wrong code", "Taken", "Saved"),
              1);
    window->NecesarioGuardar();
    const QStringList first = CreateScriptInto(web, {MessageBoxOutcome::Action});
    ASSERT_EQ(first.last(), winScript::kExitoScript()) << first.join(" / ").toStdString();
    const CommandResult installed = Peers::RunCommand("php", {"install.php"}, {.workingFolder = web}, 60000);
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    const QString firstPath = window->ArchivoSurvey();
    const QString address = php->Url("/survey.php");
    ASSERT_EQ(ParametrosDataBase(window->DBLite()).InsertarConexionHTTP(address, "", "", 1), 1);
    InvitacionesParametros settings(window->DBLite());
    ASSERT_EQ(settings.ActualizarURLovinvitations(address, "", ""), 1);
    ASSERT_EQ(settings.ActualizarParametrosCorreo("survey@example.org", "Invitation",
                                                  "Answer at " + address + "?ic=<<ic>>"),
              1);
    window->NecesarioGuardar();
    SaveIfModified();
    const ManualRun ann = InviteByHand("ann@example.org, Ann");
    ASSERT_EQ(php->Mails().size(), 1) << ann.boxes.join(" / ").toStdString();
    SaveIfModified();
    const QMap<QString, QByteArray> firstFiles = Tree(web);

    const QString copyPath = folder.file("Feedback copy.ovs");
    SaveAs(copyPath, true, true);
    ASSERT_EQ(Window()->ArchivoSurvey(), copyPath) << BoxTexts().join(" / ").toStdString();
    window = Window();
    Database* db = window->DBLite();
    EXPECT_EQ(SurveyAccessKey::Stored(db), QString());
    const QString copyWeb = folder.file("copy-web");
    ASSERT_TRUE(QDir().mkpath(folder.file("copy-data")));
    ASSERT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(folder.file("copy-data/answers.sqlite")),
              1);
    window->NecesarioGuardar();
    const QStringList published = CreateScriptInto(copyWeb, {MessageBoxOutcome::Action});
    ASSERT_EQ(published.last(), winScript::kExitoScript()) << published.join(" / ").toStdString();
    ASSERT_EQ(SurveyAccessKey::Stored(db).size(), 32);
    EXPECT_EQ(Tree(web), firstFiles);

    // The download question names the survey it was saved from; Cancel downloads nothing.
    window->CambiarVista(kAnalisis);
    const QString download = AgreedDestinations::kPreguntaDescargarOrigen().arg(
        "Feedback copy.ovs", AgreedDestinations::AddressShown(address), firstPath);
    EXPECT_EQ(UpdateWith(address, "", ""), QStringList{download});

    // So does the invitation question: Cancel keeps Bo typed and sends nothing.
    const QString asked = AgreedDestinations::kPreguntaInvitarOrigen().arg(
        "Feedback copy.ovs", AgreedDestinations::AddressShown(address), firstPath);
    const QString bo = "bo@example.org, Bo";
    const qsizetype mails = php->Mails().size();
    const ManualRun cancelled = InviteByHand(bo);
    EXPECT_EQ(cancelled.boxes, QStringList{asked});
    EXPECT_EQ(cancelled.reopened, bo);
    // Send: the script there answers to another survey's key.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    const ManualRun sent = InviteByHand({});
    EXPECT_EQ(sent.boxes, (QStringList{asked, InvitationRun::kErrorDireccionDeOtraEncuesta().arg(address)}));
    EXPECT_EQ(sent.reopened, bo);
    EXPECT_EQ(php->Mails().size(), mails);

    // The answer holds for the download too (the same script): the address is another survey's.
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(UpdateWith(address, "", ""),
              QStringList{GetFileJob::kErrorDireccionDeOtraEncuesta().arg(address)});
    EXPECT_EQ(Scalar(*db, "SELECT count(*) FROM ovusers"), "0");
    SaveIfModified();
    Choose(MenuItem::ArchivoCerrar);

    // The first survey's folder as it was; the first survey downloads from it and invites.
    EXPECT_EQ(Tree(web), firstFiles);
    window = Open(firstPath);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    EXPECT_EQ(Update(), QStringList{GetFileJob::kNoHayDataMensaje()});
    const ManualRun cy = InviteByHand("cy@example.org, Cy");
    EXPECT_EQ(php->Mails().size(), mails + 1) << cy.boxes.join(" / ").toStdString();
    EXPECT_TRUE(php->Problems().isEmpty()) << php->ErrorLog().toStdString();
}

TEST_F(SurveyRoadTest, AReceivedFileThatCopiesTheFoldersMarksIsAskedAndTakesNoTablesOnSqlite) {
    ReceivedFilesProveNothing(nullptr);
}

TEST_F(SurveyRoadTest, AReceivedFileThatCopiesTheFoldersMarksIsAskedAndTakesNoTablesOnMariaDb) {
    MariaDbServer mariadb(QStringList{});
    ASSERT_TRUE(mariadb.Started()) << mariadb.Failure().toStdString();
    const PeerDatabase database = mariadb.CreateDatabase("author");
    ReceivedFilesProveNothing(&database);
}

}  // namespace
