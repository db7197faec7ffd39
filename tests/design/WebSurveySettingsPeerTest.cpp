// The web survey as the settings windows set it up, on the real servers: a survey from the
// program's template, its database server, table prefix and CR LF line ends chosen in the Design
// menu's windows, written by Create Script, every PHP file with CR LF and passing php -l, and
// install.php making the server tables under the chosen prefix on MariaDB, PostgreSQL and SQLite;
// the template recoloured in its windows shows that colour in the page Chromium draws.
#include <gtest/gtest.h>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "WindowFixture.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "design/widgets/winOpcionesTemplate.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winParametrosPHP.h"
#include "design/widgets/winTiposTemplates.h"
#include "document/DocumentFixtures.h"
#include "document/ParametrosDataBase.h"
#include "support/ModalWatch.h"
#include "support/peers/Peers.h"

namespace {

// One set of database choices. The engine is the number stored as databasetype: the tests below
// use 2 for MariaDB, 3 for PostgreSQL and 8 for SQLite. SetServer reads sqliteFile for engine 8
// and the five connection values otherwise, so the unused ones stay empty.
struct Server {
    int engine;
    QString host, port, user, password, database, sqliteFile;
};

// The helpers build on one another: NewSurvey gives the window, the two setters store choices
// through it, CreateScript turns them into a web folder, and ExpectWindowsPhp and Install work on
// that folder alone. A setting changed after CreateScript would not be in the folder already
// written.
class WebSurveySettingsPeer : public SurveyWindowTest {
  protected:
    // A survey made from the program's own template survey, in its window.
    winPrincipal* NewSurvey() {
        // QFile::copy refuses to overwrite, so the store already in the test's folder has to go
        // before the program's own can take its place.
        const QString store = folder.file("data/Orvenda Survey Framework");
        EXPECT_TRUE(QFile::remove(store));
        EXPECT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
        Start();
        // Queued before the call, because the new survey's path is asked for while NuevoArchivo
        // runs. The tests later read this same Feedback.ovs with SQL.
        dialogs->answers = {folder.file("Feedback.ovs")};
        EXPECT_TRUE(ModAccionesArchivo::NuevoArchivo(
            QDir(AppPaths().DataFolder())
                .filePath("Survey Templates/Customer Feedback/Customer Satisfaction.ovs")));
        return Window();
    }

    // Triggers a menu item as a user would. A window it opens is handled by the ModalWatch the
    // caller has already set up, and is finished when Choose returns. The ASSERTs leave Choose
    // only, so a caller goes on after a failure and needs its own check.
    void Choose(winPrincipal* window, MenuItem name) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QAction* item = Item(name);
        // A user cannot click a greyed item; without this check a disabled one would show up only
        // later, as a window that was never filled.
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }

    // Database Settings: the engine and its values, the prefix; OK.
    void SetServer(winPrincipal* window, const Server& server, const QString& prefix) {
        // Stays false both when the window never opened and when OK refused the values and left it
        // open, so one expectation after Choose covers both. The message boxes' texts then tell
        // which refusal it was.
        bool closed = false;
        ModalWatch<winParametrosBaseDatosDiseno> watch([&](winParametrosBaseDatosDiseno& w) {
            // The entry is found by the engine number kept as its data, not by its caption or
            // position. An engine missing from the list gives -1, which leaves nothing selected.
            w.pmTipoDataBase()->setCurrentIndex(w.pmTipoDataBase()->findData(server.engine));
            if (server.engine == 8) {
                w.Field("efDBSQLITE")->setText(server.sqliteFile);
            } else {
                // PostgreSQL is entered through these fields too, in spite of their names: engines
                // 1 to 3 share one page. The prefix belongs to this branch because SQLite takes
                // none.
                w.Field("efHostMySQL")->setText(server.host);
                w.Field("efPortMySQL")->setText(server.port);
                w.Field("efUserMySQL")->setText(server.user);
                w.Field("efPassMySQL")->setText(server.password);
                w.Field("efDBMySQL")->setText(server.database);
                w.Field("efPrefijo")->setText(prefix);
            }
            // click() runs OK's checks before it returns, so the visibility read next already
            // shows whether the values were accepted.
            w.pbAceptar()->click();
            closed = !w.isVisible();
        });
        Choose(window, MenuItem::DisenoEncuestaBaseDatosparametros);
        EXPECT_TRUE(closed) << BoxTexts().join(" / ").toStdString();
    }

    // PHP Settings: Windows line ends; OK.
    void SetWindowsLineEnds(winPrincipal* window) {
        // Nothing here tells whether the choice was taken. The MariaDB test reads it back from the
        // survey file, and ExpectWindowsPhp sees its effect in the written files.
        ModalWatch<winParametrosPHP> watch([](winParametrosPHP& w) {
            w.pmFinLinea()->setCurrentText("Windows");
            w.pbAceptar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaPHPParametros);
    }

    // Create Script into a new folder, after saving when asked; the folder.
    QString CreateScript(winPrincipal* window, const QString& name) {
        const QString web = folder.file(name);
        EXPECT_TRUE(QDir().mkpath(web));
        // Both the folder and the reply to the question about saving must be waiting before
        // Choose, since they are asked for inside the triggered action.
        dialogs->answers = {web};
        scope.boxes().Answer(MessageBoxOutcome::Action);
        Choose(window, MenuItem::DisenoEncuestaCrearPHPEncuesta);
        EXPECT_TRUE(SaveScript(window));
        BoxTexts();
        return web;
    }

    // Every PHP file of the web survey has CR LF line ends only and passes php -l.
    static void ExpectWindowsPhp(const QString& web) {
        // Counted because the loop checks nothing when the folder holds no PHP files; the minimum
        // of three at the end turns that into a failure.
        int files = 0;
        QDirIterator it(web, {"*.php"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            SCOPED_TRACE(file.toStdString());
            ++files;
            QFile in(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            // A file without any line end would pass the next comparison as 0 == 0.
            EXPECT_GT(bytes.count("\r\n"), 0);
            // Each CR LF holds exactly one LF, so the counts differ as soon as one LF stands
            // alone: "a\r\nb\n" has two LF but one CR LF.
            EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
            // The -l switch parses the file without running it, and a syntax error gives an exit
            // code other than 0.
            const CommandResult lint = Peers::RunCommand("php", {"-l", file}, {}, 60000);
            EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
        }
        EXPECT_GE(files, 3);
    }

    // Runs the installer from inside the web folder, so its relative name is found there. The -d
    // switch overrides php.ini, which makes the reporting level independent of the machine's own
    // setup.
    static CommandResult Install(const QString& web) {
        return Peers::RunCommand("php", {"-d", "error_reporting=E_ALL", "install.php"},
                                 {.workingFolder = web}, 60000);
    }
};

}  // namespace

TEST_F(WebSurveySettingsPeer, MariaDbTablesTakeTheChosenPrefix) {
    MariaDbServer& mariadb = MariaDbServer::Shared();
    ASSERT_TRUE(mariadb.Started()) << mariadb.Failure().toStdString();
    const PeerDatabase db = mariadb.CreateDatabase("settings_my");
    winPrincipal* window = NewSurvey();
    ASSERT_NE(window, nullptr);
    SetServer(window, {2, db.host, QString::number(db.port), db.user, db.password, db.name, {}}, "fb1");
    SetWindowsLineEnds(window);
    const QString web = CreateScript(window, "web-mariadb");
    // Create Script saved the survey first: the file holds what the windows stored.
    EXPECT_EQ(
        Sqlite3Lines(folder.file("Feedback.ovs"),
                     "SELECT atributo || '=' || valor FROM bdddconexionoriginal WHERE valor <> '' "
                     "AND atributo <> 'mysql41xpass' ORDER BY atributo"),
        (QStringList{"databasetype=2", "mysql41xdb=" + db.name, "mysql41xhost=" + db.host,
                     "mysql41xport=" + QString::number(db.port), "mysql41xuser=" + db.user, "prefix=fb1"}));
    // Read from the survey's file, so this shows that the PHP window's choice was saved and not
    // merely displayed.
    EXPECT_EQ(Sqlite3Lines(folder.file("Feedback.ovs"),
                           "SELECT valor FROM htmdatributos WHERE descripcion = 'phpendofline'"),
              QStringList{"Windows"});
    ExpectWindowsPhp(web);
    const CommandResult install = Install(web);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const CommandResult tables = mariadb.Sql(db.name, "SHOW TABLES");
    // The prefix is joined to the table's own name with an underscore: "fb1" and "ovusers" give
    // fb1_ovusers.
    EXPECT_TRUE(tables.output.contains("fb1_ovusers")) << tables.output.toStdString();
}

TEST_F(WebSurveySettingsPeer, PostgreSqlTablesTakeTheChosenPrefix) {
    PostgreSqlServer& postgres = PostgreSqlServer::Shared();
    ASSERT_TRUE(postgres.Started()) << postgres.Failure().toStdString();
    const PeerDatabase db = postgres.CreateDatabase("settings_pg");
    winPrincipal* window = NewSurvey();
    ASSERT_NE(window, nullptr);
    // This prefix has an underscore and a digit of its own, and both must survive into the table
    // name pg_9_ovusers.
    SetServer(window, {3, db.host, QString::number(db.port), db.user, db.password, db.name, {}}, "pg_9");
    SetWindowsLineEnds(window);
    const QString web = CreateScript(window, "web-postgresql");
    ExpectWindowsPhp(web);
    const CommandResult install = Install(web);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const CommandResult tables =
        postgres.Sql(db.name, "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1");
    EXPECT_TRUE(tables.output.contains("pg_9_ovusers")) << tables.output.toStdString();
}

TEST_F(WebSurveySettingsPeer, SqliteInstallsAndTheRecolouredTemplateShows) {
    winPrincipal* window = NewSurvey();
    ASSERT_NE(window, nullptr);
    // SQLite creates a missing database file but not a missing folder. The folder lies beside the
    // web folder, not inside it.
    ASSERT_TRUE(QDir().mkpath(folder.file("data-server")));
    const QString answers = folder.file("data-server/answers.sqlite");
    // The empty prefix is never typed, as SetServer skips that field for engine 8; the table is
    // therefore expected further down as plain ovusers.
    SetServer(window, {8, {}, {}, {}, {}, {}, answers}, {});
    SetWindowsLineEnds(window);

    // The default template, its header recoloured in the options editor.
    QStringList seen;
    {
        // Three windows open one from another, so the watches are nested: each must exist before
        // the click that opens its window, because that click returns only after the window has
        // closed.
        ModalWatch<winTiposTemplates> watch([&](winTiposTemplates& w) {
            QTableWidget* list = w.lbTiposTemplates();
            for (int row = 0; row < list->rowCount(); ++row) {
                if (list->item(row, 0)->text().startsWith("Default - ")) {
                    w.Elegir(row, 0);
                }
            }
            // Noted after the choice and compared once all windows are closed. If the template
            // window never opened, the list stays empty and the comparison fails.
            seen << w.Chooser().NombreTemplate;
            ModalWatch<winOpcionesTemplate> options([&](winOpcionesTemplate& o) {
                // Looked up by its tag, so the position of the header colour among the options
                // does not matter.
                const int header = static_cast<int>(
                    std::find_if(o.Filas().begin(), o.Filas().end(),
                                 [](const TemplateOptions::Row& row) { return row.tag == "Header colour"; }) -
                    o.Filas().begin());
                ModalWatch<QColorDialog> colours([](QColorDialog& d) {
                    d.setCurrentColor(QColor(200, 0, 50));
                    d.accept();
                });
                o.ElegirColor(header);
                o.pbAceptar()->click();
            });
            // Order counts: this click runs the whole options window, which hands the new colour
            // to the chooser, and only the chooser's own OK afterwards stores it in the survey.
            w.pbPersonalizar()->click();
            w.pbAceptar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaHTMLParametros);
    }
    EXPECT_EQ(seen, QStringList{"Default"});

    const QString web = CreateScript(window, "web-sqlite");
    ExpectWindowsPhp(web);
    const CommandResult install = Install(web);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    EXPECT_TRUE(
        Sqlite3Lines(answers, "SELECT name FROM sqlite_master WHERE type = 'table'").contains("ovusers"));

    PhpServer php(web);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // Setting the variable puts the picture at a path of one's choice; otherwise it goes into the
    // test's folder.
    const QString shot = qEnvironmentVariable("ORVENDA_SETTINGS_SCREENSHOT", folder.file("page.png"));
    // Passing both values in one arg() call fills %1 and %2 in a single pass, so a percent sign in
    // the address cannot be taken for a placeholder. The script returns the computed background,
    // which Chromium writes as "rgb(200, 0, 50)" with blanks.
    const BrowserRun run = ChromiumBrowser::Run(
        QStringLiteral("await page.setViewportSize({width: 640, height: 480});\n"
                       "await page.goto('%1', {waitUntil: 'load'});\n"
                       "await page.screenshot({path: '%2'});\n"
                       "return await page.evaluate(() =>\n"
                       "    getComputedStyle(document.querySelector('.ovs-header')).backgroundColor);")
            .arg(php.Url("/survey.php"), shot));
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value.toString(), "rgb(200, 0, 50)");
    const QImage page(shot);
    ASSERT_FALSE(page.isNull());
    // The header band across the top of the page: its picture blended with the chosen colour, far
    // nearer to it than to the package's blue.
    const QColor band = page.pixelColor(page.width() - 4, 4);
    // Sums the differences of the three channels. The chosen colour and the blue are 170 + 64 + 74
    // = 308 apart.
    const auto distance = [&band](const QColor& to) {
        return std::abs(band.red() - to.red()) + std::abs(band.green() - to.green()) +
               std::abs(band.blue() - to.blue());
    };
    // Doubling demands more than being merely nearer: a band halfway between the two colours is
    // 154 from each, and 308 < 154 fails.
    EXPECT_LT(distance(QColor(200, 0, 50)) * 2, distance(QColor(30, 64, 124))) << band.name().toStdString();
    // Asked last, so that it covers the request the browser made.
    EXPECT_TRUE(php.Problems().isEmpty()) << php.Problems().join("\n").toStdString();
}
