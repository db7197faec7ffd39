// Invitation and reminder runs started from the survey window against the generated survey on
// PHP's own web server (mail captured): the Invitations section's run with each person's result in
// its list and the summary once it has ended; the windows that hand it their people.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "invitations/InvitationRun.h"
#include "invitations/InviteeListModel.h"
#include "invitations/InviteeTextFile.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "support/ModalWatch.h"
#include "support/peers/Peers.h"

using namespace DocumentWindowRules;

namespace {

class InvitationWindowsPeerTest : public SurveyWindowTest {
  protected:
    // A template survey by invitation, published on the server with its answers in SQLite, its
    // address and e-mail set, saved, shown at its Invitations section.
    winPrincipal* PublishedSurvey(PhpServer& php) {
        winPrincipal* window = NewFromTemplateSurvey("Feedback.ovs");
        if (window == nullptr) {
            return nullptr;
        }
        Database* db = window->DBLite();
        EXPECT_EQ(Encuestas(db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
        EXPECT_TRUE(
            db->Execute("UPDATE bdddconexionoriginal SET valor = '8' WHERE atributo = 'databasetype'"));
        EXPECT_TRUE(db->Execute("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = 'sqlitedb'",
                                {folder.file("data-server/answers.sqlite")}));
        window->NecesarioGuardar();
        dialogs->answers = {web};
        scope.boxes().Answer(MessageBoxOutcome::Action);
        Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
        EXPECT_TRUE(SaveScript(window));
        BoxTexts();
        const CommandResult install =
            Peers::RunCommand("php", {"install.php"}, {.workingFolder = web}, 60000);
        EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
        InvitacionesParametros invitations(db);
        EXPECT_EQ(invitations.ActualizarURLovinvitations(php.Url("/survey.php"), "", ""), 1);
        EXPECT_EQ(invitations.ActualizarParametrosCorreo("survey@example.org", "Invitation for <<username>>",
                                                         "Your code: <<ic>>, at " + php.Url("/survey.php")),
                  1);
        window->NecesarioGuardar();
        window->Guardar();
        window->CambiarVista(kInvitaciones);
        return window;
    }
    void SetUp() override {
        SurveyWindowTest::SetUp();
        web = folder.file("web");
        ASSERT_TRUE(QDir().mkpath(web));
        ASSERT_TRUE(QDir().mkpath(folder.file("data-server")));
    }
    // Chooses the item as the user does, with the survey window in front again (a window closed
    // just before may have left none active).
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
    static ccSeccionInvitaciones* Section(winPrincipal* window) {
        return static_cast<ccSeccionInvitaciones*>(window->Seccion(kInvitaciones));
    }
    // The rows of the list: name, e-mail, extra data, code, status.
    static QStringList Rows(ccSeccionInvitaciones* section) {
        QStringList rows;
        for (int row = 0; row < section->lbInvitadosActuales()->model()->rowCount(); ++row) {
            QStringList cells;
            for (const int column : {1, 2, 3, 4, 6}) {
                cells << section->Celda(row, column);
            }
            rows << cells.join('|');
        }
        return rows;
    }
    // Waits for the section's run to end and its summary to be shown.
    static bool WaitForRun(ccSeccionInvitaciones*, QSignalSpy& ended) {
        return ended.count() > 0 || ended.wait(kEventLimitMs);
    }
    static QString CodeOf(const QString& mail) {
        static const QRegularExpression code("Your code: ([0-9a-f]{32})");
        return code.match(PhpServer::MailBody(mail)).captured(1);
    }

    QString web;
};

TEST_F(InvitationWindowsPeerTest, TheSectionsRunFillsTheListAndShowsTheSummaryOnceItHasEnded) {
    PhpServer php(folder.file("web"));
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    winPrincipal* window = PublishedSurvey(php);
    ASSERT_NE(window, nullptr);
    ccSeccionInvitaciones* section = Section(window);
    ASSERT_TRUE(Rows(section).isEmpty());
    QSignalSpy ended(section, &ccSeccionInvitaciones::CorridaTerminada);

    // Unsaved changes and "No": nothing starts.
    window->NecesarioGuardar();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    section->IniciarInvitacion({{"Ana", "ana@example.org", "room 4"}});
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(section->Corrida(), nullptr);
    window->Guardar();

    QList<qint64> progress;
    section->IniciarInvitacion({{"Ana O'Neil", "ana@example.org", "room 4"},
                                {"", "not an address", ""},
                                {"Bo", "bo@example.org", ""}});
    ASSERT_NE(section->Corrida(), nullptr);
    QObject::connect(section->Corrida(), &Job::Progress,
                     [&](qint64 done, qint64, const QString&) { progress << done; });
    // A second run while this one goes is refused.
    section->IniciarInvitacion({{"Cy", "cy@example.org", ""}});
    EXPECT_EQ(BoxTexts(), QStringList{InvitationRun::kOtraCorridaEnCursoMensaje()});
    ASSERT_TRUE(WaitForRun(section, ended));
    EXPECT_EQ(section->Corrida(), nullptr);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_FALSE(section->ProgressInvitacion()->isEnabled());

    const QStringList mails = php.Mails();
    ASSERT_EQ(mails.size(), 2);
    const QStringList rows = Rows(section);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "Ana O'Neil|ana@example.org|room 4|" + CodeOf(mails[0]) + "|Sent");
    EXPECT_TRUE(rows[1].startsWith("|not an address|||")) << rows[1].toStdString();
    EXPECT_NE(rows[1], "|not an address|||Sent");
    EXPECT_EQ(rows[2], "Bo|bo@example.org||" + CodeOf(mails[1]) + "|Sent");
    // The summary, once, after the run; what was stored is saved.
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], section->UltimoResumen().Text());
    EXPECT_FALSE(window->NecesitaGuardar());
    QList<int> stored;
    InvitacionesParametros(window->DBLite()).ObtenerInvitados(stored);
    EXPECT_EQ(stored.size(), 2);

    // By hand: a new person, one invited before who has not answered, and a line of more fields
    // than a person has, which invites nobody.
    QPointer<WinInvitaManual> manual = WinInvitaManual::Mostrar(*window, *section);
    manual->efLineas()->setPlainText(
        "cy@example.org, Cy\r\nana@example.org, Ana O'Neil, room 4\ndee@example.org, Dee, 2, 3\n");
    manual->pbInvitar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs));
    ended.clear();
    ASSERT_TRUE(WaitForRun(section, ended));
    // The window opens on the lines of nobody the script holds now.
    manual = WinInvitaManual::Mostrar(*window, *section);
    EXPECT_EQ(manual->efLineas()->toPlainText(), "dee@example.org, Dee, 2, 3\n");
    manual->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs));
    ASSERT_EQ(php.Mails().size(), 3);
    const QStringList again = Rows(section);
    ASSERT_EQ(again.size(), 5);
    EXPECT_EQ(again[3], "Cy|cy@example.org||" + CodeOf(php.Mails()[2]) + "|Sent");
    EXPECT_TRUE(again[4].startsWith("Ana O'Neil|ana@example.org|room 4|")) << again[4].toStdString();
    EXPECT_FALSE(again[4].endsWith("|Sent")) << again[4].toStdString();
    EXPECT_EQ(section->UltimoResumen().ToRemind().size(), 1);
    EXPECT_EQ(BoxTexts(), QStringList{section->UltimoResumen().Text()});
    // She is offered a reminder; Cancel sends nothing.
    auto* reminders = window->findChild<WinErroresInvitandoRemind*>();
    ASSERT_NE(reminders, nullptr);
    EXPECT_TRUE(reminders->PorErrores());
    EXPECT_EQ(reminders->lbInvitados()->topLevelItemCount(), 1);
    reminders->pbCerrar()->click();
    QTest::qWait(100);
    EXPECT_EQ(php.Mails().size(), 3);

    // Stopped after the first person: what the script accepted stays, stored and saved; it was in
    // the file already when the list showed it, while the run went on.
    bool stopped = false;
    QStringList onDiskDuringRun;
    const auto stopper = QObject::connect(
        section->lbInvitadosActuales()->model(), &QAbstractItemModel::rowsInserted, section, [&] {
            if (!stopped) {
                stopped = true;
                onDiskDuringRun = Sqlite3Lines(window->ArchivoSurvey(),
                                               "SELECT username FROM ovinvitations WHERE email = "
                                               "'di@example.org';");
                section->DetenerCorrida();
            }
        });
    section->IniciarInvitacion({{"Di", "di@example.org", ""}, {"Ed", "ed@example.org", ""}});
    ended.clear();
    ASSERT_TRUE(WaitForRun(section, ended));
    QObject::disconnect(stopper);
    EXPECT_EQ(onDiskDuringRun, QStringList{"Di"});
    EXPECT_TRUE(section->UltimoResultado().Cancelled());
    ASSERT_EQ(php.Mails().size(), 4);
    EXPECT_EQ(PhpServer::MailHeader(php.Mails()[3], "To"), "di@example.org");
    stored.clear();
    InvitacionesParametros(window->DBLite()).ObtenerInvitados(stored);
    EXPECT_EQ(stored.size(), 4);
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(BoxTexts().size(), 1);

    // Settings missing: refused with the e-mail message before anything is sent.
    ASSERT_TRUE(
        window->DBLite()->Execute("UPDATE invdparametros SET valor = ' ' WHERE descripcion = 'emailbody'"));
    window->NecesarioGuardar();
    window->Guardar();
    section->IniciarInvitacion({{"Cy", "cy@example.org", ""}});
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion()});
    EXPECT_EQ(section->Corrida(), nullptr);
    EXPECT_EQ(php.Mails().size(), 4);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// An invitation address that came with the file (another program left it there) is shown and
// asked about before the run sends the key and anyone's name, address and extra data to it;
// Cancel (the default) sends nothing, and once agreed it is not asked about again.
TEST_F(InvitationWindowsPeerTest, AnAddressOfTheFileIsAskedAboutBeforeAnyoneIsSentToIt) {
    PhpServer php(folder.file("web"));
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    winPrincipal* window = PublishedSurvey(php);
    ASSERT_NE(window, nullptr);
    ccSeccionInvitaciones* section = Section(window);
    QSignalSpy ended(section, &ccSeccionInvitaciones::CorridaTerminada);
    const QString brought = php.Url("/survey.php") + "?via=file";
    ASSERT_TRUE(window->DBLite()->Execute("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'",
                                          {brought}));
    const QString question =
        AgreedDestinations::kPreguntaInvitar().arg("Feedback.ovs", AgreedDestinations::AddressShown(brought));
    section->IniciarInvitacion({{"Ana", "ana@example.org", "room 4"}});
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    EXPECT_EQ(section->Corrida(), nullptr);

    scope.boxes().Answer(MessageBoxOutcome::Action);  // Send
    section->IniciarInvitacion({{"Ana", "ana@example.org", "room 4"}});
    ASSERT_TRUE(WaitForRun(section, ended));
    EXPECT_EQ(BoxTexts().value(0), question);
    EXPECT_EQ(php.Mails().size(), 1);

    ended.clear();
    section->IniciarInvitacion({{"Bo", "bo@example.org", ""}});
    ASSERT_TRUE(WaitForRun(section, ended));
    EXPECT_FALSE(BoxTexts().contains(question));
    EXPECT_EQ(php.Mails().size(), 2);
}

// From a file: each person mailed once; the same file again opens the reminder window in error
// mode, whose Send Reminder mails the ticked people only, writes each row's result and closes the
// window; asked for, reminders list everyone not answered, and closing that window while its run
// goes asks to stop the run, stops it and closes.
TEST_F(InvitationWindowsPeerTest, FromAFileThenRemindersToTheTickedPeopleOnly) {
    PhpServer php(folder.file("web"));
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    winPrincipal* window = PublishedSurvey(php);
    ASSERT_NE(window, nullptr);
    ccSeccionInvitaciones* section = Section(window);
    QSignalSpy ended(section, &ccSeccionInvitaciones::CorridaTerminada);
    const QString list = folder.file("people.txt");
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A field past the third is not read, and the window says so before the run.
        file.write(
            "E-mail\tName\tExtra\rana@example.org\tRuiz, Ana\troom 4\tfloor 2\rbo@example.org\t\"Bo\"\r");
    }
    const auto invite = [&] {
        QPointer<WinInvitarArchivoTexto> fromFile = WinInvitarArchivoTexto::Mostrar(*window, *section);
        EXPECT_FALSE(fromFile->pbInvitar()->isEnabled());
        dialogs->answers = {list};
        fromFile->pbSeleccionarArchivo()->click();
        EXPECT_EQ(fromFile->efPathArchivo()->text(), list);
        fromFile->rbPorTabulador()->setChecked(true);
        fromFile->chkTieneEncabezado()->setChecked(true);
        fromFile->pbInvitar()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fromFile.isNull(); }, kEventLimitMs));
        ended.clear();
        return WaitForRun(section, ended);
    };
    ASSERT_TRUE(invite());
    ASSERT_EQ(php.Mails().size(), 2);
    EXPECT_EQ(Rows(section),
              (QStringList{"Ruiz, Ana|ana@example.org|room 4|" + CodeOf(php.Mails()[0]) + "|Sent",
                           "Bo|bo@example.org||" + CodeOf(php.Mails()[1]) + "|Sent"}));
    EXPECT_EQ(BoxTexts(), (QStringList{InviteeTextFile::kNotaCamposDeMas().arg("2").arg(1),
                                       InvitationRun::kInvitacionesRealizadasConExito()}));
    EXPECT_EQ(window->findChild<WinErroresInvitandoRemind*>(), nullptr);

    // The same people again: nobody mailed, both offered a reminder, ticked.
    ASSERT_TRUE(invite());
    EXPECT_EQ(php.Mails().size(), 2);
    BoxTexts();
    QPointer<WinErroresInvitandoRemind> reminders = window->findChild<WinErroresInvitandoRemind*>();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_TRUE(reminders->PorErrores());
    EXPECT_EQ(reminders->stMensajeVentana()->text(),
              WinErroresInvitandoRemind::kstMensajeSobreVentanaError());
    ASSERT_EQ(reminders->lbInvitados()->topLevelItemCount(), 2);
    EXPECT_TRUE(reminders->Fila(0).startsWith("ana@example.org|Ruiz, Ana|"));
    EXPECT_TRUE(reminders->Marcada(0) && reminders->Marcada(1));
    reminders->Marcar(0, false);
    bool finished = false;
    QObject::connect(reminders.data(), &WinErroresInvitandoRemind::CorridaTerminada,
                     [&](const Outcome&) { finished = true; });
    reminders->pbRecordar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, kEventLimitMs));
    ASSERT_FALSE(reminders.isNull());
    EXPECT_TRUE(reminders->Fila(0).startsWith("ana@example.org|Ruiz, Ana|"));
    EXPECT_NE(reminders->Fila(0), "ana@example.org|Ruiz, Ana|" + RecordatorioJob::kEnviado());
    EXPECT_EQ(reminders->Fila(1), "bo@example.org|Bo|" + RecordatorioJob::kEnviado());
    EXPECT_FALSE(reminders->Marcada(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reminders.isNull(); }, kEventLimitMs));
    const QStringList mails = php.Mails();
    ASSERT_EQ(mails.size(), 3);
    EXPECT_EQ(PhpServer::MailHeader(mails[2], "To"), "bo@example.org");
    BoxTexts();

    // On request: everyone not answered; closing during the run asks, stops it, then closes.
    Choose(MenuItem::InvitacionRecordatorio);
    reminders = window->findChild<WinErroresInvitandoRemind*>();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_FALSE(reminders->PorErrores());
    EXPECT_EQ(reminders->Fila(1), "bo@example.org|Bo|" + WinErroresInvitandoRemind::kNoContesto());
    reminders->pbRecordar()->click();
    ASSERT_NE(reminders->Corrida(), nullptr);
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    reminders->close();
    EXPECT_EQ(BoxTexts(), QStringList{WinErroresInvitandoRemind::kDetenerRecordatorio()});
    ASSERT_FALSE(reminders.isNull());
    EXPECT_TRUE(reminders->isVisible());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    reminders->close();
    EXPECT_EQ(BoxTexts(), QStringList{WinErroresInvitandoRemind::kDetenerRecordatorio()});
    EXPECT_FALSE(InvitationRun::RunInProgress());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reminders.isNull(); }, kEventLimitMs));
    QTest::qWait(200);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

}  // namespace
