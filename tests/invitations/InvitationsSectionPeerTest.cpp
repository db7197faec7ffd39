// The Invitations section's road against the generated survey on PHP's own web server (mail
// captured): a template survey made a survey by invitation and published through the window,
// its script address and e-mail set in their windows, saved; an invitation run by ovstool; and the
// section, opened again, showing the invitees the run stored with the codes their mails carry.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include "WindowFixture.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/platform/SafeFileWriter.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "invitations/EmailSetupForm.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "support/ModalWatch.h"
#include "support/peers/Peers.h"

using namespace DocumentWindowRules;

namespace {

class InvitationsRoadTest : public SurveyWindowTest {
  protected:
    // Chooses the item as the user does, with the survey window in front again (a window closed
    // just before may have left none active).
    void Choose(MenuItem name) {
        if (winPrincipal* front = Window(); front != nullptr && !front->isActiveWindow()) {
            front->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(front));
        }
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << " is not offered";
        item->trigger();
    }
};

TEST_F(InvitationsRoadTest, AddressAndMailSetHereReachTheInviteesTheSectionShows) {
    const QString store = folder.file("data/Orvenda Survey Framework");
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QFile::copy(QDir(AppPaths().DataFolder()).filePath("Orvenda Survey Framework"), store));
    Start();
    const QString path = folder.file("Feedback.ovs");
    dialogs->answers = {path};
    ASSERT_TRUE(ModAccionesArchivo::NuevoArchivo(
        QDir(AppPaths().DataFolder())
            .filePath("Survey Templates/Customer Feedback/Customer Satisfaction.ovs")));
    winPrincipal* window = Window();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // By invitation, its answers in an SQLite file beside the web survey's folder.
    const QString web = folder.file("web");
    ASSERT_TRUE(QDir().mkpath(web));
    ASSERT_TRUE(QDir().mkpath(folder.file("data-server")));
    PhpServer php(web);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    Database* db = window->DBLite();
    ASSERT_EQ(Encuestas(db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    ASSERT_TRUE(db->Execute("UPDATE bdddconexionoriginal SET valor = '8' WHERE atributo = 'databasetype'"));
    ASSERT_TRUE(db->Execute("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = 'sqlitedb'",
                            {folder.file("data-server/answers.sqlite")}));
    window->NecesarioGuardar();
    dialogs->answers = {web};
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Choose(MenuItem::DisenoEncuestaCrearPHPEncuesta);
    EXPECT_TRUE(SaveScript(window));
    BoxTexts();
    const CommandResult install = Peers::RunCommand("php", {"install.php"}, {.workingFolder = web}, 60000);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    // The address and the e-mail, typed into their windows.
    window->CambiarVista(kInvitaciones);
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            w.efURL()->setText(php.Url("/survey.php"));
            w.pbAceptar()->click();
        });
        Choose(MenuItem::InvitacionConfigurarConexion);
    }
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            w.efFrom()->setText(" survey@example.org ");
            w.efSubject()->setText("Invitation for ");
            w.efSubject()->setFocus();
            w.efSubject()->setCursorPosition(15);
            w.AccionesContextualMenu(EmailSetupForm::kcmCampoNombre());
            w.efBody()->setFocus();
            w.efBody()->setPlainText("Your code: ");
            w.efBody()->moveCursor(QTextCursor::End);
            w.AccionesContextualMenu(EmailSetupForm::kcmCampoCodigo());
            w.pbAceptar()->click();
        });
        Choose(MenuItem::InvitacionConfigurarCorreo);
    }
    EXPECT_TRUE(BoxTexts().isEmpty());
    Choose(MenuItem::ArchivoGuardar);
    Choose(MenuItem::ArchivoCerrar);
    ASSERT_TRUE(app->VentanasDocumento().empty()) << BoxTexts().join(" / ").toStdString();

    // The run, by ovstool from a list file.
    const QString list = folder.file("people.csv");
    ASSERT_EQ(WriteWholeFile(list, "ana@example.org,\"Ruiz, Ana\",room 4\r\nbo@example.org,Bo O'Hara\r\n"),
              "");
    // The address typed above is the author's: named to ovstool, which keeps no window's word.
    const ProgramRun invited = RunProgram(
        OvstoolPath(), {"invite", "--without-address", "--to", php.Url("/survey.php"), path, list});
    ASSERT_EQ(invited.exitCode, 0) << invited.out.toStdString() << invited.err.toStdString();

    const QStringList mails = php.Mails();
    ASSERT_EQ(mails.size(), 2);
    QStringList codes;
    static const QRegularExpression code("Your code: ([0-9a-f]{32})");
    for (const QString& mail : mails) {
        EXPECT_EQ(PhpServer::MailHeader(mail, "From"), "survey@example.org");
        codes << code.match(PhpServer::MailBody(mail)).captured(1);
    }
    EXPECT_EQ(PhpServer::MailHeader(mails[0], "Subject"), "Invitation for Ruiz, Ana");

    // The section shows what the run stored, with those codes.
    window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    auto* section = static_cast<ccSeccionInvitaciones*>(window->Seccion(kInvitaciones));
    ASSERT_EQ(section->lbInvitadosActuales()->model()->rowCount(), 2);
    const QStringList expected[] = {{"Ruiz, Ana", "ana@example.org", "room 4", codes[0], "Sent"},
                                    {"Bo O'Hara", "bo@example.org", "", codes[1], "Sent"}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        QStringList shown;
        for (const int column : {1, 2, 3, 4, 6}) {
            shown << section->Celda(row, column);
        }
        EXPECT_EQ(shown, expected[row]);
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(section->Celda(row, 0))
                        .hasMatch());
    }
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

}  // namespace
