// The Invitations section in a real survey window, offscreen: the invitee list with its order,
// icons and tint, the notice of a survey that invites nobody, the cell viewer, the context menu's
// export, the menus and toolbar it governs; the script address and e-mail set-up windows opened
// from the menu and the toolbar, refusing, storing and opening at a named field; the long-text
// viewer.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "common/pictures/BundlePictures.h"
#include "controls/DWPictureExt.h"
#include "controls/widgets/winEditField.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveyDocument.h"
#include "invitations/EmailSetupForm.h"
#include "invitations/InvitationSettings.h"
#include "invitations/InviteeLines.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "invitations/ScriptAddressForm.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "support/ModalWatch.h"
#include "support/ScriptedHttpServer.h"

using namespace DocumentWindowRules;

namespace {

const char kByInvitation[] = "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'";

class InvitationsSectionTest : public SurveyWindowTest {
  protected:
    // A survey by invitation with three invitees stored out of id order: Bo has answered.
    QString InvitationSurvey() {
        const QString path = MakeSurvey("Poll.ovs");
        ExecuteOn(path, kByInvitation);
        ExecuteOn(
            path,
            "INSERT INTO ovinvitations (sinid, invitationdate, username, email, extradata, invitationcode, "
            "susid) VALUES (5, '2026-02-01 09:00:00', 'Cy', 'cy@example.org', '', 'c5', 0), "
            "(2, '2026-01-01 08:00:00', 'Ann O''Neil', 'ann@example.org', 'Room 12, second floor', 'c2', 0), "
            "(3, '2026-01-15 10:30:00', 'Bo', 'bo@example.org', '', 'c3', 4)");
        return path;
    }
    ccSeccionInvitaciones* Section(winPrincipal* window) {
        return static_cast<ccSeccionInvitaciones*>(window->Seccion(kInvitaciones));
    }
    QStringList Rows(ccSeccionInvitaciones* section) {
        QStringList rows;
        const int count = section->lbInvitadosActuales()->model()->rowCount();
        for (int row = 0; row < count; ++row) {
            QStringList cells;
            for (int column = 0; column < InviteeListModel::kColumnas; ++column) {
                cells << section->Celda(row, column);
            }
            rows << cells.join('|');
        }
        return rows;
    }
    bool Enabled(MenuItem item) { return Item(item)->isEnabled(); }
};

// What the list paints in a 16-pixel square at the top left corner of a cell: the row's tint and,
// for a status that has one, its icon.
QImage Expected(const QColor& background, const QImage& icon) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    if (!icon.isNull()) {
        painter.drawImage(0, 0, DWPictureExt::CompositePictureAndMaskImage(icon));
    }
    return image;
}

TEST_F(InvitationsSectionTest, ListsTheInviteesInTableOrderWithTheirIconsAndTint) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    ccSeccionInvitaciones* section = Section(window);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(section->PermiteInvitacion());
    EXPECT_FALSE(section->Cargando());
    EXPECT_EQ(Rows(section),
              (QStringList{"2026-01-01 08:00:00|Ann O'Neil|ann@example.org|Room 12, second floor|c2||Sent",
                           "2026-01-15 10:30:00|Bo|bo@example.org||c3||Answered",
                           "2026-02-01 09:00:00|Cy|cy@example.org||c5||Sent"}));
    QTreeView* list = section->lbInvitadosActuales();
    QStringList headings;
    for (int column = 0; column < InviteeListModel::kColumnas; ++column) {
        headings << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headings, (QStringList{"Invitation Date", "User Name", "User E-mail", "User Extra Data",
                                     "Invitation Code", " ", "Survey Status"}));
    EXPECT_EQ(list->columnWidth(0), 140);
    EXPECT_EQ(list->columnWidth(4), 125);
    EXPECT_EQ(list->columnWidth(5), 20);
    EXPECT_FALSE(section->ProgressInvitacion()->isEnabled());
    EXPECT_EQ(section->ProgressInvitacion()->value(), 0);

    // The picture: icons by status at the icon cell's corner, even rows tinted also below the last
    // invitee, odd ones not.
    window->resize(900, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // No focus mark over the cells compared.
    list->clearFocus();
    list->selectionModel()->clearCurrentIndex();
    const QImage shown =
        list->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QColor tint(0xED, 0xF3, 0xFE);
    const QColor base = list->palette().color(QPalette::Base);
    const QImage icons[] = {Pictures::Invited16nsmb(), Pictures::Answered16nsmb(), Pictures::Invited16nsmb()};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QRect cell = list->visualRect(list->model()->index(row, InviteeListModel::kIcono));
        EXPECT_EQ(shown.copy(QRect(cell.topLeft(), QSize(16, 16))),
                  Expected(row % 2 == 0 ? tint : base, icons[row]));
    }
    const QRect last = list->visualRect(list->model()->index(2, 0));
    EXPECT_EQ(QColor(shown.pixel(list->viewport()->width() - 5, last.bottom() + 10)), base);
    EXPECT_EQ(QColor(shown.pixel(list->viewport()->width() - 5, last.bottom() + 30)), tint);

    // A heading sorts; the rows a run reports are appended with their status.
    list->header()->setSortIndicator(1, Qt::DescendingOrder);
    EXPECT_EQ(section->Celda(0, 1), "Cy");
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    EXPECT_EQ(section->Celda(0, 1), "Ann O'Neil");
    section->LlenarListaDeInvitadosUnoAUno("Di''s", "di@example.org", "", "c9", "");
    section->LlenarListaDeInvitadosUnoAUno("X", "x", "", "", "Error: The e-mail address is not valid.");
    EXPECT_EQ(section->Celda(3, 1), "Di's");
    EXPECT_EQ(section->Celda(3, 6), "Sent");
    EXPECT_EQ(section->Celda(4, 6), "Error: The e-mail address is not valid.");

    // Shown again from another section: read again from the document.
    window->CambiarVista(kDiseno);
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(Rows(section).size(), 3);
}

// A survey that invites nobody: the notice each time the section is brought to the front (not when
// it already is), an empty list, no context menu, and the menus that need invitations off.
TEST_F(InvitationsSectionTest, ASurveyNotByInvitationShowsTheNoticeAndAnEmptyList) {
    const QString path = MakeSurvey("Poll.ovs");
    ExecuteOn(path,
              "INSERT INTO ovinvitations (sinid, email, invitationcode) VALUES (1, 'a@example.org', 'c')");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    BoxTexts();
    window->CambiarVista(kInvitaciones);
    ccSeccionInvitaciones* section = Section(window);
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.back().title, "Poll.ovs");
    EXPECT_EQ(BoxTexts(), QStringList{InviteeListModel::kEncuestaNoAdmiteInvitacion()});
    EXPECT_EQ(section->lbInvitadosActuales()->model()->rowCount(), 0);
    EXPECT_TRUE(section->ConstructContextualMenu().isEmpty());
    window->CambiarVista(kInvitaciones);
    EXPECT_TRUE(BoxTexts().isEmpty());
    window->CambiarVista(kDiseno);
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(BoxTexts().size(), 1);

    EXPECT_TRUE(Enabled(MenuItem::InvitacionConfigurarConexion));
    EXPECT_TRUE(Enabled(MenuItem::InvitacionConfigurarCorreo));
    for (const MenuItem item :
         {MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto, MenuItem::InvitacionRecordatorio}) {
        EXPECT_FALSE(Enabled(item)) << item;
    }
    // The bar's buttons follow: a press of an off button does nothing.
    EXPECT_FALSE(window->ItemActivo(MenuItem::InvitacionRecordatorio));
    EXPECT_TRUE(window->ItemActivo(MenuItem::InvitacionConfigurarCorreo));
    Press(window->DWToolbarInvitacion(), "Send Invitation Reminders");
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(InvitationsSectionTest, TheMenusAndToolbarFollowTheListAndTheSetting) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    EXPECT_EQ(window->EstadoMenus().listedInvitees, 3);
    EXPECT_TRUE(window->EstadoMenus().invitationOnly);
    for (const MenuItem item :
         {MenuItem::InvitacionConfigurarConexion, MenuItem::InvitacionConfigurarCorreo,
          MenuItem::InvitarManual, MenuItem::InvitarArchivoTexto, MenuItem::InvitacionRecordatorio,
          MenuItem::InvitacionExportar, MenuItem::InvitacionBorrar}) {
        EXPECT_TRUE(Enabled(item)) << item;
        EXPECT_TRUE(window->ItemActivo(item)) << item;
    }
    // Invite from Database is hidden and nothing carries it out: off, and run anyway it does
    // nothing and says nothing.
    BoxTexts();
    EXPECT_FALSE(window->ItemActivo(MenuItem::InvitarBaseDatos));
    window->EjecutarItem(MenuItem::InvitarBaseDatos);
    EXPECT_TRUE(BoxTexts().isEmpty());
    // Delete empties the list, and the reminders go off with it.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::InvitacionBorrar)->trigger();
    EXPECT_EQ(Section(window)->lbInvitadosActuales()->model()->rowCount(), 0);
    EXPECT_FALSE(Enabled(MenuItem::InvitacionRecordatorio));
    EXPECT_FALSE(window->ItemActivo(MenuItem::InvitacionRecordatorio));
    EXPECT_TRUE(Enabled(MenuItem::InvitacionConfigurarConexion));
}

// Double click: the whole text of the cell clicked last, selected, in the viewer; an empty cell
// and a cell the list no longer has show nothing.
TEST_F(InvitationsSectionTest, ADoubleClickShowsTheCellsWholeText) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->resize(900, 640);
    window->show();
    window->CambiarVista(kInvitaciones);
    ccSeccionInvitaciones* section = Section(window);
    QTreeView* list = section->lbInvitadosActuales();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QString text;
    bool selectedAll = false;
    int viewers = 0;
    const auto watch = [&] {
        return std::make_unique<ModalWatch<winEditField>>([&](winEditField& viewer) {
            ++viewers;
            text = viewer.ef()->toPlainText();
            selectedAll = viewer.ef()->textCursor().selectedText() == text;
            viewer.PushButton1()->click();
        });
    };
    const QPoint cell = list->visualRect(list->model()->index(0, 3)).center();
    auto first = watch();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(text, "Room 12, second floor");
    EXPECT_TRUE(selectedAll);

    // Below the last row the cell clicked last counts.
    auto second = watch();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(cell.x(), list->viewport()->height() - 5));
    EXPECT_EQ(viewers, 2);
    EXPECT_EQ(text, "Room 12, second floor");

    // An empty cell opens nothing.
    section->CellClick(1, 3);
    section->DoubleClick();
    section->CellClick(40, 1);
    section->DoubleClick();
    QTest::qWait(50);
    EXPECT_EQ(viewers, 2);
}

TEST_F(InvitationsSectionTest, TheContextMenuExportsTheInvitees) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    ccSeccionInvitaciones* section = Section(window);
    const auto menu = section->ConstructContextualMenu();
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu.first().texto, "Export...");
    const QString csv = folder.file("Invitations.csv");
    dialogs->answers = {csv};
    section->ContextualMenuAction(menu.first().item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(csv); }, kEventLimitMs));
    const QByteArray written = FileBytes(csv);
    EXPECT_TRUE(written.contains("\"Ann O'Neil\",\"ann@example.org\"")) << written.toStdString();
    EXPECT_TRUE(BoxTexts().isEmpty());
}

// The script address window from the menu and from the toolbar: collapsed at first, the login
// behind the arrow, a blank address refused, the texts stored as typed and the survey modified;
// Cancel stores nothing.
TEST_F(InvitationsSectionTest, TheScriptAddressWindowChecksAndStores) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    ASSERT_EQ(InvitacionesParametros(window->DBLite()).ActualizarURLovinvitations("http://old", "me", "pw"),
              1);
    window->Guardar();

    QStringList seen;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            seen << w.windowTitle() << QString::number(w.height()) << QString::number(w.width())
                 << QString::number(w.pbCancelar()->x()) << QString::number(w.pbAceptar()->x())
                 << QString::number(w.pbAceptar()->y()) << QString::number(w.efUsuario()->isVisible())
                 << w.efURL()->text() << w.efUsuario()->text();
            w.AlternarLogin();
            seen << QString::number(w.height()) << QString::number(w.efClave()->isVisible())
                 << QString::number(w.efClave()->echoMode() == QLineEdit::Password)
                 << QString::number(w.pbAceptar()->y());
            w.AlternarLogin();
            seen << QString::number(w.height()) << QString::number(w.pbAceptar()->y());
            w.efURL()->setText("   ");
            w.pbAceptar()->click();
            seen << QString::number(w.isVisible());
            w.efURL()->setText(" http://survey.example.org:8080/s.php ");
            w.efUsuario()->clear();
            w.pbAceptar()->click();
        });
        Item(MenuItem::InvitacionConfigurarConexion)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"Survey File URL", "117", "384", "172", "274", "75", "0", "http://old", "me",
                                 "178", "1", "1", "136", "117", "75", "1"}));
    // The new plain http:// address is stored after its warning.
    EXPECT_EQ(BoxTexts(), (QStringList{ScriptAddressForm::kErrorAsignarUnURL(),
                                       ScriptAddressForm::kAvisoDireccionSinCifrar()}));
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(Scalar(*window->DBLite(),
                     "SELECT group_concat(valor, '|') FROM (SELECT valor FROM invdparametros "
                     "WHERE descripcion IN ('url', 'urluser', 'urlpass') ORDER BY descripcion)"),
              " http://survey.example.org:8080/s.php |pw|");

    // From the toolbar; Cancel writes nothing.
    window->Guardar();
    bool opened = false;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            opened = true;
            w.efURL()->setText("http://elsewhere");
            w.pbCancelar()->click();
        });
        ASSERT_TRUE(Press(window->DWToolbarInvitacion(), "Connection Setting"));
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(window->NecesitaGuardar());
    // The window shows the address as the runs use it: the settings record cuts the blanks.
    EXPECT_EQ(ScriptAddressForm::Load(window->DBLite()).url, "http://survey.example.org:8080/s.php");

    // The stored address again, its login changed: nothing more to hear of it.
    opened = false;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            opened = true;
            w.efUsuario()->setText("someone");
            w.pbAceptar()->click();
        });
        ASSERT_TRUE(Press(window->DWToolbarInvitacion(), "Connection Setting"));
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(ScriptAddressForm::Load(window->DBLite()).user, "someone");
}

// An address that could show one host and send to another, and a user name no login can carry
// as typed, keep the window open with the words that refuse them; a refused user name is shown,
// the login folded out, with the focus. Nothing is stored.
TEST_F(InvitationsSectionTest, TheScriptAddressWindowRefusesWhatCannotGoOutAsTyped) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    ASSERT_EQ(InvitacionesParametros(window->DBLite())
                  .ActualizarURLovinvitations("https://s.example.org/s.php", "me", "pw"),
              1);
    window->Guardar();
    QStringList seen;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            w.efURL()->setText(
                "https://s.example.org/s.php\r\nThe survey's access key goes to this host:\r\n"
                "s.example.org");
            w.pbAceptar()->click();
            seen << QString::number(w.isVisible()) << QString::number(w.LoginVisible());
            w.efURL()->setText("https://s.example.org/s.php");
            w.efUsuario()->setText("me:admin");
            w.pbAceptar()->click();
            seen << QString::number(w.isVisible()) << QString::number(w.LoginVisible())
                 << QString::number(w.focusWidget() == w.efUsuario());
            w.reject();
        });
        Item(MenuItem::InvitacionConfigurarConexion)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"1", "0", "1", "1", "1"}));
    EXPECT_EQ(
        BoxTexts(),
        (QStringList{
            "Error: The address \"https://s.example.org/s.php[U+000D][U+000A]The survey's access key goes to "
            "this host:[U+000D][U+000A]s.example.org\" holds a line break. An address with line breaks, "
            "control characters or characters that change the direction of text can show one host and send "
            "to another: nothing is sent to it. Enter your survey's address again.",
            "Error: The user name \"me:admin\" of the web server's login holds a colon (:), which the login "
            "cannot carry as typed: nothing is sent with it. Enter the user name again."}));
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(ScriptAddressForm::Load(window->DBLite()).user, "me");
}

// Opened at a named field (as a search hit opens it), the text is selected there, also in the
// hidden password field.
TEST_F(InvitationsSectionTest, TheSettingsWindowsOpenAtANamedFieldWithTheTextSelected) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(
        InvitacionesParametros(window->DBLite()).ActualizarURLovinvitations("http://x", "me", "secret9"), 1);
    ASSERT_EQ(
        InvitacionesParametros(window->DBLite()).ActualizarParametrosCorreo("a@b.org", "Hi", "Line\nCode 77"),
        1);
    QStringList seen;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            seen << w.efClave()->selectedText() << QString::number(w.LoginVisible());
            w.reject();
        });
        WinURLinvitacionPHP::AccionAsignarURLInvitacion(*window, InvitationField::SurveyUrlPassword, "RET");
    }
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            seen << w.efBody()->textCursor().selectedText();
            w.reject();
        });
        WinConfiguraEmail::AccionConfigurarCorreoInvitacion(*window, InvitationField::EmailBody, "code 7");
    }
    EXPECT_EQ(seen, (QStringList{"ret", "0", "Code 7"}));
}

// The e-mail window: the checks in order with the window staying open, the placeholders into the
// focused field at the caret, the sender stored trimmed, the survey modified.
TEST_F(InvitationsSectionTest, TheEmailWindowChecksInsertsPlaceholdersAndStores) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QStringList seen;
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            // The placeholders follow the keyboard focus, which an active window gives.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            seen << w.windowTitle() << QString::number(w.pbCancelar()->x())
                 << QString::number(w.pbAceptar()->x()) << w.efSubject()->text();
            // Neither subject nor body has the focus: nothing.
            w.efFrom()->setFocus();
            w.AccionesContextualMenu(EmailSetupForm::kcmCampoCodigo());
            seen << w.efSubject()->text();
            w.efBody()->setFocus();
            w.efBody()->setPlainText("");
            w.AccionesContextualMenu(EmailSetupForm::kcmCampoCodigo());
            seen << w.efBody()->toPlainText() << QString::number(w.efBody()->textCursor().position());
            w.efSubject()->setFocus();
            w.efSubject()->setText("Hello there");
            w.efSubject()->setSelection(6, 5);
            w.AccionesContextualMenu(EmailSetupForm::kcmCampoNombre());
            seen << w.efSubject()->text() << QString::number(w.efSubject()->cursorPosition());

            w.efFrom()->setText("not an address");
            w.efSubject()->clear();
            w.pbAceptar()->click();
            w.efSubject()->setText("Hello <<username>>");
            w.pbAceptar()->click();
            seen << QString::number(w.isVisible());
            w.efFrom()->setText("  me@example.org ");
            w.pbAceptar()->click();
        });
        ASSERT_TRUE(Press(window->DWToolbarInvitacion(), "E-mail Set Up"));
    }
    EXPECT_EQ(seen, (QStringList{"E-mail Set Up", "346", "448", "Survey Invitation", "Survey Invitation",
                                 "<<ic>>", "6", "Hello <<username>>there", "18", "1"}));
    EXPECT_EQ(BoxTexts(), (QStringList{EmailSetupForm::kErrorLlenarTodosLosDatos(),
                                       EmailSetupForm::kErrorElCampoFromNoEsUnEmailValido()}));
    EXPECT_TRUE(window->NecesitaGuardar());
    const EmailSetupForm stored = EmailSetupForm::Load(window->DBLite());
    EXPECT_EQ(stored.from, "me@example.org");
    EXPECT_EQ(stored.subject, "Hello <<username>>");
    EXPECT_EQ(stored.body, "<<ic>>");
}

// A write the document refuses is told, and the window stays open with what was typed.
TEST_F(InvitationsSectionTest, AFailedWriteKeepsTheWindowOpen) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    ASSERT_TRUE(
        window->DBLite()->Execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON invdparametros BEGIN "
                                  "SELECT RAISE(ABORT, 'no room'); END"));
    bool stillOpen = false;
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            w.efFrom()->setText("me@example.org");
            w.pbAceptar()->click();
            stillOpen = w.isVisible() && w.efFrom()->text() == "me@example.org";
            w.reject();
        });
        Item(MenuItem::InvitacionConfigurarCorreo)->trigger();
    }
    EXPECT_TRUE(stillOpen);
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(EmailSetupForm::kErrorActualizandoDatosCorreo()))
        << boxes[0].toStdString();
    EXPECT_FALSE(window->NecesitaGuardar());
}

// A survey opened read-only shows its settings from the menu but stores nothing: OK is off and a
// line says why, as the window grows and shrinks with its login fields.
TEST_F(InvitationsSectionTest, AReadOnlySurveysSettingsAreShownNotStored) {
    Start();
    winPrincipal* window = Open(MakeReadOnlySurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    BoxTexts();
    QStringList seen;
    {
        ModalWatch<WinURLinvitacionPHP> watch([&](WinURLinvitacionPHP& w) {
            const auto* line = w.findChild<QLabel*>(QStringLiteral("stSoloLectura"));
            ASSERT_NE(line, nullptr);
            w.efURL()->setText("http://127.0.0.1/s.php");
            w.pbAceptar()->click();
            seen << QString::number(w.isVisible()) << QString::number(w.pbAceptar()->isEnabled())
                 << line->text();
            // The line stays under the buttons whether the login shows or not.
            for (int i = 0; i < 2; ++i) {
                w.AlternarLogin();
                seen << QString::number(line->geometry().top() >= w.pbAceptar()->geometry().bottom() &&
                                        line->geometry().bottom() <= w.height());
            }
            w.reject();
        });
        Item(MenuItem::InvitacionConfigurarConexion)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"1", "0", SurveyDocument::kSoloLecturaArchivo(), "1", "1"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(ScriptAddressForm::Load(window->DBLite()).url, "");
    EXPECT_FALSE(window->NecesitaGuardar());
}

// The viewer: the text whole and read-only, Return closes it, width fixed, taller allowed.
TEST(LongTextViewer, ShowsTheTextReadOnlyAndClosesOnReturn) {
    winEditField viewer;
    viewer.Llenar(QString("line\n").repeated(80), false);
    EXPECT_TRUE(viewer.ef()->isReadOnly());
    EXPECT_TRUE(viewer.ef()->textCursor().selectedText().isEmpty());
    EXPECT_EQ(viewer.size(), QSize(350, 268));
    EXPECT_EQ(viewer.minimumSize(), QSize(350, 268));
    EXPECT_EQ(viewer.maximumWidth(), 350);
    EXPECT_EQ(viewer.PushButton1()->text(), "Close");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.resize(350, 500);
    QTest::qWait(10);
    EXPECT_EQ(viewer.PushButton1()->geometry(), QRect(235, 458, 95, 22));
    EXPECT_EQ(viewer.ef()->geometry(), QRect(20, 14, 310, 432));
    QTest::keyClick(viewer.ef(), Qt::Key_A);
    EXPECT_EQ(viewer.ef()->toPlainText(), QString("line\n").repeated(80));
    QTest::keyClick(viewer.ef(), Qt::Key_Return);
    EXPECT_FALSE(viewer.isVisible());
}

}  // namespace

namespace {

// The window typed into by hand: Invite follows the text, the buttons stand swapped, a refused
// line or a declined save keeps the window open with its text; once every line passes, the people
// go to the section, which here refuses for the missing address: the window stays open with the
// lines, to come back to.
TEST_F(InvitationsSectionTest, TheManualWindowRefusesALineOrHandsThePeopleOver) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    QPointer<WinInvitaManual> manual = WinInvitaManual::Mostrar(*window, *Section(window));
    EXPECT_EQ(manual->windowTitle(), "Invite Users - Manually");
    EXPECT_EQ(manual->pbCancelar()->x(), 267);
    EXPECT_EQ(manual->pbInvitar()->x(), 369);
    EXPECT_FALSE(manual->pbInvitar()->isEnabled());
    manual->efLineas()->setPlainText(" \n\t ");
    EXPECT_FALSE(manual->pbInvitar()->isEnabled());
    const QString text = "ana@example.org, Ana\r\nbo@example.org,Bo|Jr\n";
    manual->efLineas()->setPlainText(text);
    ASSERT_TRUE(manual->pbInvitar()->isEnabled());

    manual->pbInvitar()->click();
    EXPECT_EQ(BoxTexts(), QStringList{InviteeLines::kErrorCaracteresEnLinea().arg(2)});
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->efLineas()->toPlainText(), QString(text).replace("\r\n", "\n"));

    // Unsaved changes: "No" keeps everything as it was.
    manual->efLineas()->setPlainText("ana@example.org, Ana\n");
    window->NecesarioGuardar();
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    manual->pbInvitar()->click();
    EXPECT_EQ(BoxTexts(),
              QStringList{ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion("Poll.ovs")});
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_TRUE(window->NecesitaGuardar());

    scope.boxes().Answer(MessageBoxOutcome::Action);
    manual->pbInvitar()->click();
    EXPECT_EQ(BoxTexts(),
              (QStringList{ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion("Poll.ovs"),
                           ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion()}));
    EXPECT_FALSE(window->NecesitaGuardar());
    QTest::qWait(20);
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->efLineas()->toPlainText(), "ana@example.org, Ana\n");
    EXPECT_EQ(Section(window)->Corrida(), nullptr);
}

// A setting that cannot be read as a run starts is told as the failure it is: the survey is not
// said to invite nobody, no run starts once the window has handed the people over, and the window
// keeps them.
TEST_F(InvitationsSectionTest, AnUnreadableSettingStopsARunWithTheFailure) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    QPointer<WinInvitaManual> manual = WinInvitaManual::Mostrar(*window, *Section(window));
    manual->efLineas()->setPlainText("ana@example.org, Ana\n");
    ASSERT_TRUE(window->DBLite()->Execute("DROP TABLE encdatributo"));
    BoxTexts();
    manual->pbInvitar()->click();
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_NE(boxes[0], InviteeListModel::kEncuestaNoAdmiteInvitacion());
    EXPECT_TRUE(boxes[0].contains("encdatributo")) << boxes[0].toStdString();
    QTest::qWait(20);
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(Section(window)->Corrida(), nullptr);
}

// The e-mail of a new survey still says "Your URL HERE" where the survey's address belongs: a run
// asks first (Cancel the default: nothing goes), and goes only when told to send it as it is.
TEST_F(InvitationsSectionTest, ARunWhoseBodyStillHoldsThePlaceholderAsksFirst) {
    ScriptedHttpServer script([](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.action = ScriptedAnswer::Action::Close;
        return answer;
    });
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(InvitacionesParametros(window->DBLite()).ActualizarURLovinvitations(script.Url(), "", ""), 1);
    window->Guardar();
    window->CambiarVista(kInvitaciones);
    ccSeccionInvitaciones* section = Section(window);
    BoxTexts();
    const QString question =
        "The e-mail body still says \"Your URL HERE\" where the address of your survey belongs: every "
        "invitation and reminder would carry an invitation code and no address to answer at. Replace it with "
        "your survey's address in Invitations > E-mail Set Up.\n\nSend the e-mails as they are?";
    section->IniciarInvitacion({{"Ana", "ana@example.org", ""}});
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.back().action.caption, "Send Anyway");
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    EXPECT_EQ(section->Corrida(), nullptr);
    QTest::qWait(20);
    EXPECT_TRUE(script.requests.isEmpty());

    scope.boxes().Answer(MessageBoxOutcome::Action);
    section->IniciarInvitacion({{"Ana", "ana@example.org", ""}});
    EXPECT_EQ(BoxTexts().value(0), question);
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->Corrida() == nullptr; }, kEventLimitMs));
    EXPECT_FALSE(script.requests.isEmpty()) << "the run went";
    BoxTexts();

    // A body with the survey's address asks nothing.
    ASSERT_EQ(
        InvitacionesParametros(window->DBLite())
            .ActualizarParametrosCorreo("me@example.org", "Poll", "Answer at " + script.Url() + ": <<ic>>"),
        1);
    window->Guardar();
    section->IniciarInvitacion({{"Bo", "bo@example.org", ""}});
    EXPECT_FALSE(BoxTexts().contains(question));
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->Corrida() == nullptr; }, kEventLimitMs));
}

// A copy of a survey, published anew, still mails the first survey's address, where the copy's
// codes are not known: the run asks first, naming both addresses (Cancel the default). Cancel sends
// nothing and leaves the people typed into the manual window there; so does following the
// question's advice through its E-mail Set Up, which opens over the window, and closing the window
// to follow it: it opens on the same people again. Send Anyway sends; a run that reached nobody
// leaves the people to be invited again.
TEST_F(InvitationsSectionTest, ABodyNamingAnotherSurveysAddressAsksAndCancelKeepsTheTypedPeople) {
    // A web server that closes every connection: the run that goes ends at its first request.
    ScriptedHttpServer script([](const SeenRequest&) {
        ScriptedAnswer answer;
        answer.action = ScriptedAnswer::Action::Close;
        return answer;
    });
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    const QString first = QStringLiteral("https://surveys.example.org/first/survey.php");
    const QString copy = script.Url("/copy/survey.php");
    InvitacionesParametros settings(window->DBLite());
    ASSERT_EQ(settings.ActualizarURLovinvitations(copy, "", ""), 1);
    ASSERT_EQ(
        settings.ActualizarParametrosCorreo("me@example.org", "Poll", "Answer at " + first + ": <<ic>>"), 1);
    window->Guardar();
    window->CambiarVista(kInvitaciones);
    BoxTexts();
    const QString question = "The e-mail body names the address " + first + ", not this survey's address " +
                             copy +
                             " (Invitations > Connection Setting): every invitation and reminder would send "
                             "the invitee to another address, where the invitation code may not be known. "
                             "Write this survey's address into the body in Invitations > E-mail Set Up.\n\n"
                             "Send the e-mails as they are?";

    QPointer<WinInvitaManual> manual = WinInvitaManual::Mostrar(*window, *Section(window));
    const QString lines = "ana@example.org, Ana\nbo@example.org, Bo\n";
    manual->efLineas()->setPlainText(lines);
    manual->pbInvitar()->click();
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.back().action.caption, "Send Anyway");
    EXPECT_EQ(scope.boxes().shown.back().alternate.caption, "E-mail Set Up...");
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_FALSE(scope.boxes().shown.back().action.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    QTest::qWait(20);
    EXPECT_TRUE(script.requests.isEmpty()) << "nothing went";
    EXPECT_EQ(Section(window)->Corrida(), nullptr);
    // Back to the people typed.
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->efLineas()->toPlainText(), lines);

    // The advice followed from the question: the e-mail window over the manual one, which keeps
    // its people while the body is mended; mended, the run asks nothing more.
    QStringList over;
    {
        ModalWatch<WinConfiguraEmail> watch([&](WinConfiguraEmail& w) {
            over << w.efBody()->toPlainText();
            w.efBody()->setPlainText("Answer at " + copy + ": <<ic>>");
            w.pbAceptar()->click();
        });
        scope.boxes().Answer(MessageBoxOutcome::Alternate);
        manual->pbInvitar()->click();
    }
    EXPECT_EQ(over, QStringList{"Answer at " + first + ": <<ic>>"});
    EXPECT_EQ(BoxTexts(), QStringList{question});
    EXPECT_EQ(InvitationSettings::FromDocument(window->DBLite()).EmailBody, "Answer at " + copy + ": <<ic>>");
    QTest::qWait(20);
    EXPECT_TRUE(script.requests.isEmpty()) << "nothing went";
    ASSERT_FALSE(manual.isNull());
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->efLineas()->toPlainText(), lines);

    // Closed to follow the advice another way, the window opens on the same people.
    manual->pbCancelar()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs));
    manual = WinInvitaManual::Mostrar(*window, *Section(window));
    EXPECT_EQ(manual->efLineas()->toPlainText(), lines);
    EXPECT_TRUE(manual->pbInvitar()->isEnabled());

    // The first survey's address back in the body, and the e-mails sent as they are.
    ASSERT_EQ(
        settings.ActualizarParametrosCorreo("me@example.org", "Poll", "Answer at " + first + ": <<ic>>"), 1);
    window->Guardar();
    scope.boxes().Answer(MessageBoxOutcome::Action);
    manual->pbInvitar()->click();
    EXPECT_EQ(BoxTexts().value(0), question);
    EXPECT_TRUE(QTest::qWaitFor([&] { return manual.isNull(); }, kEventLimitMs)) << "the run started";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Section(window)->Corrida() == nullptr; }, kEventLimitMs));
    ASSERT_FALSE(script.requests.isEmpty()) << "the run went";
    for (const SeenRequest& request : script.requests) {
        EXPECT_TRUE(request.path.startsWith("/copy/survey.php")) << request.path.toStdString();
    }
    // The run reached nobody: the people are there to be invited again.
    QTest::qWait(20);
    BoxTexts();
    manual = WinInvitaManual::Mostrar(*window, *Section(window));
    EXPECT_EQ(manual->efLineas()->toPlainText(), lines);
    manual->close();
}

// The reminder window asks the same question before it sends, and stays as it was on Cancel.
TEST_F(InvitationsSectionTest, TheReminderWindowAsksBeforeABodyNamingAnotherSurveysAddress) {
    QStringList reminded;
    ScriptedHttpServer script([&](const SeenRequest& request) {
        if (request.form.value("ovicmd") == "remind") {
            reminded << request.form.value("email");
        }
        ScriptedAnswer answer;
        answer.body = "OVI=002001000;S=0;L=0;R=0\n";
        return answer;
    });
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    const QString first = QStringLiteral("https://surveys.example.org/first/survey.php");
    const QString privacy = QStringLiteral("https://surveys.example.org/privacy.html");
    const QString copy = script.Url("/copy/survey.php");
    InvitacionesParametros settings(window->DBLite());
    ASSERT_EQ(settings.ActualizarURLovinvitations(copy, "", ""), 1);
    ASSERT_EQ(settings.ActualizarParametrosCorreo("me@example.org", "Poll",
                                                  "Answer at " + first + " (" + privacy + "): <<ic>>"),
              1);
    window->Guardar();
    window->CambiarVista(kInvitaciones);
    BoxTexts();
    const QString question = "The e-mail body names the addresses " + first + ", " + privacy +
                             ", and none of them is this survey's address " + copy +
                             " (Invitations > Connection Setting): every invitation and reminder would send "
                             "the invitee to another address, where the invitation code may not be known. "
                             "Write this survey's address into the body in Invitations > E-mail Set Up.\n\n"
                             "Send the e-mails as they are?";

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->VerificarMenusActivos();
    ASSERT_TRUE(Enabled(MenuItem::InvitacionRecordatorio));
    Item(MenuItem::InvitacionRecordatorio)->trigger();
    QPointer<WinErroresInvitandoRemind> reminders = window->findChild<WinErroresInvitandoRemind*>();
    ASSERT_FALSE(reminders.isNull());
    const int rows = reminders->lbInvitados()->topLevelItemCount();
    ASSERT_EQ(rows, 2);
    reminders->pbRecordar()->click();
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.back().action.caption, "Send Anyway");
    EXPECT_TRUE(scope.boxes().shown.back().cancel.isDefault);
    EXPECT_EQ(BoxTexts(), QStringList{question});
    QTest::qWait(20);
    EXPECT_TRUE(script.requests.isEmpty());
    ASSERT_FALSE(reminders.isNull());
    EXPECT_TRUE(reminders->isVisible());
    EXPECT_EQ(reminders->lbInvitados()->topLevelItemCount(), rows);
    EXPECT_TRUE(reminders->Marcada(0) && reminders->Marcada(1));

    bool finished = false;
    QObject::connect(reminders, &WinErroresInvitandoRemind::CorridaTerminada,
                     [&](const Outcome&) { finished = true; });
    scope.boxes().Answer(MessageBoxOutcome::Action);
    reminders->pbRecordar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, kEventLimitMs));
    EXPECT_EQ(BoxTexts().value(0), question);
    EXPECT_EQ(reminded, (QStringList{"ann@example.org", "cy@example.org"}));
}

// The From Text File window takes the file from its path field, typed or filled in by Browse: Invite
// is offered while the field names something, and reads exactly the file it names.
TEST_F(InvitationsSectionTest, TheFromTextFileWindowReadsTheFileItsFieldNames) {
    winPrincipal* window = Open(InvitationSurvey());
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    const QString list = folder.file("people.csv");
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ana@example.org,Ana\n");
    }
    // "~" is the home folder: the test's own for the length of the test.
    const auto restore = qScopeGuard([home = qgetenv("HOME")] { qputenv("HOME", home); });
    qputenv("HOME", folder.path().toUtf8());
    QPointer<WinInvitarArchivoTexto> fromFile = WinInvitarArchivoTexto::Mostrar(*window, *Section(window));
    QLineEdit* path = fromFile->efPathArchivo();
    EXPECT_FALSE(path->isReadOnly());
    const struct {
        const char* typed;
        QString file;  // the file the window takes; empty: Invite not offered
        bool refused;  // Invite tells the user to select a valid file
    } cases[] = {
        {"", {}, false},
        {"   ", {}, false},
        {"/nowhere/people.csv", "/nowhere/people.csv", true},
        {"~", folder.path(), true},  // a folder is no file
        {"~/people.txt", folder.file("people.txt"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        path->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(QDir::cleanPath(fromFile->Archivo()),
                  c.file.isEmpty() ? QString() : QDir::cleanPath(c.file));
        EXPECT_EQ(fromFile->pbInvitar()->isEnabled(), !c.file.isEmpty());
        if (c.refused) {
            fromFile->pbInvitar()->click();
            EXPECT_EQ(BoxTexts(), QStringList{WinInvitarArchivoTexto::kErrorSeleccioneArchivo()});
            ASSERT_FALSE(fromFile.isNull());
            EXPECT_TRUE(fromFile->isVisible());
        }
    }
    // Browse fills the field in; a cancelled Browse leaves it and its file as they were.
    dialogs->answers = {list};
    fromFile->pbSeleccionarArchivo()->click();
    EXPECT_EQ(path->text(), list);
    dialogs->answers = {QString()};
    fromFile->pbSeleccionarArchivo()->click();
    EXPECT_EQ(path->text(), list);
    EXPECT_EQ(fromFile->Archivo(), list);
    EXPECT_TRUE(fromFile->pbInvitar()->isEnabled());

    // A typed path with blanks around it is read: the people reach the run, which asks for the
    // script's address first; the window stays as it was, to come back to.
    path->setText("  ~/people.csv ");
    fromFile->pbInvitar()->click();
    EXPECT_EQ(BoxTexts(), QStringList{ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion()});
    QTest::qWait(20);
    ASSERT_FALSE(fromFile.isNull());
    EXPECT_TRUE(fromFile->isVisible());
    EXPECT_EQ(path->text(), "  ~/people.csv ");
}

}  // namespace

// The reminder window against a survey script that is cut off while it reminds the second of
// three people, and then after a run that went through everyone: whom the open round reached reads
// so in whole words, starts unticked and is passed over; everyone shows when their last reminder
// went; a round that ended ticks everyone again.
TEST_F(InvitationsSectionTest, TheReminderWindowShowsTheRoundAfterACutOffAndAfterAFinishedRun) {
    QString diesAt = "cy@example.org";
    bool dead = false;
    QStringList reminded;
    ScriptedHttpServer script([&](const SeenRequest& request) {
        ScriptedAnswer answer;
        const QString command = request.form.value("ovicmd");
        const QString email = request.form.value("email");
        if (command == "remind" && email == diesAt) {
            diesAt.clear();
            dead = true;
        }
        // The web server is gone from there on.
        if (dead) {
            answer.action = ScriptedAnswer::Action::Close;
            return answer;
        }
        if (command == "remind") {
            reminded << email;
        }
        answer.body = "OVI=002001000;S=0;L=0;R=0\n";
        return answer;
    });
    const QString path = InvitationSurvey();
    ExecuteOn(path,
              "INSERT INTO ovinvitations (sinid, invitationdate, username, email, extradata, invitationcode, "
              "susid) VALUES (6, '2026-02-02 09:00:00', 'Di', 'di@example.org', '', 'c6', 0)");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    InvitacionesParametros settings(window->DBLite());
    ASSERT_EQ(settings.ActualizarURLovinvitations(script.Url(), "", ""), 1);
    ASSERT_EQ(settings.ActualizarParametrosCorreo("me@example.org", "Poll",
                                                  "Please answer at " + script.Url() + ": <<ic>>"),
              1);
    window->Guardar();
    window->CambiarVista(kInvitaciones);
    BoxTexts();

    const auto open = [&] {
        // The survey window in front again, as after any window the user closes.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        window->VerificarMenusActivos();
        EXPECT_TRUE(Enabled(MenuItem::InvitacionRecordatorio));
        Item(MenuItem::InvitacionRecordatorio)->trigger();
        return QPointer<WinErroresInvitandoRemind>(window->findChild<WinErroresInvitandoRemind*>());
    };
    // Each row: address, status, tick, whether the last reminder's time shows.
    const auto rows = [](WinErroresInvitandoRemind* reminders) {
        QStringList seen;
        for (int row = 0; row < reminders->lbInvitados()->topLevelItemCount(); ++row) {
            seen << reminders->Fila(row).section('|', 0, 0) + "|" + reminders->Fila(row).section('|', 2) +
                        "|" + (reminders->Marcada(row) ? "ticked" : "unticked") + "|" +
                        (reminders->UltimoRecordatorio(row).isEmpty() ? "never" : "dated");
        }
        return seen;
    };
    const auto send = [&](WinErroresInvitandoRemind* reminders) {
        bool finished = false;
        QObject::connect(reminders, &WinErroresInvitandoRemind::CorridaTerminada,
                         [&](const Outcome&) { finished = true; });
        reminders->pbRecordar()->click();
        return QTest::qWaitFor([&] { return finished; }, kEventLimitMs);
    };
    const QString notYet = WinErroresInvitandoRemind::kNoContesto();
    const QString inRound = "Reminded earlier in this round";

    QPointer<WinErroresInvitandoRemind> reminders = open();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(rows(reminders), (QStringList{"ann@example.org|" + notYet + "|ticked|never",
                                            "cy@example.org|" + notYet + "|ticked|never",
                                            "di@example.org|" + notYet + "|ticked|never"}));
    // Select All follows the rows: off while a row is unticked, on again once every row is ticked.
    EXPECT_TRUE(reminders->ckSeleccionarTodos()->isChecked());
    reminders->Marcar(1, false);
    EXPECT_FALSE(reminders->ckSeleccionarTodos()->isChecked());
    reminders->Marcar(1, true);
    EXPECT_TRUE(reminders->ckSeleccionarTodos()->isChecked());
    ASSERT_TRUE(send(reminders));
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(rows(reminders).first(), "ann@example.org|" + RecordatorioJob::kEnviado() + "|unticked|dated");
    EXPECT_TRUE(QTest::qWaitFor([&] { return reminders.isNull(); }, kEventLimitMs));
    EXPECT_EQ(BoxTexts(), QStringList{"Invitees: 3. Reminded: 1. No answer from the survey script: 2."});

    // Cut off: Ann was reached by the round still open.
    reminders = open();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(rows(reminders), (QStringList{"ann@example.org|" + inRound + "|unticked|dated",
                                            "cy@example.org|" + notYet + "|ticked|never",
                                            "di@example.org|" + notYet + "|ticked|never"}));
    EXPECT_TRUE(reminders->pbRecordar()->isEnabled());
    EXPECT_FALSE(reminders->ckSeleccionarTodos()->isChecked()) << "Ann starts unticked";
    // Its words and the time show whole in their columns.
    QTreeWidget* list = reminders->lbInvitados();
    const QFontMetrics metrics(list->font());
    const QHeaderView* header = list->header();
    EXPECT_LE(
        metrics.horizontalAdvance(inRound) + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin),
        header->sectionSize(WinErroresInvitandoRemind::kStatus));
    EXPECT_LE(header->sectionViewportPosition(WinErroresInvitandoRemind::kUltimoRecordatorio) +
                  metrics.horizontalAdvance(reminders->UltimoRecordatorio(0)),
              list->viewport()->width());
    const QString annReminded = reminders->UltimoRecordatorio(0);

    // Back: the rest of the round goes, and Ann is not reminded twice.
    dead = false;
    reminded.clear();
    ASSERT_TRUE(send(reminders));
    EXPECT_EQ(reminded, (QStringList{"cy@example.org", "di@example.org"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reminders.isNull(); }, kEventLimitMs));
    EXPECT_EQ(BoxTexts(), QStringList{InvitationRun::kInvitacionesRealizadasConExito()});

    // The round has ended: everyone is ticked for the next, and shows when they were reminded.
    reminders = open();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(rows(reminders), (QStringList{"ann@example.org|" + notYet + "|ticked|dated",
                                            "cy@example.org|" + notYet + "|ticked|dated",
                                            "di@example.org|" + notYet + "|ticked|dated"}));
    EXPECT_EQ(reminders->UltimoRecordatorio(0), annReminded);
    EXPECT_GE(reminders->UltimoRecordatorio(1), annReminded);
    reminders->pbCerrar()->click();
}
