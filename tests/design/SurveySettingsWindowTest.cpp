// The Survey Settings window in a real survey window, offscreen: opened from the Design menu and
// for a search hit, each tab changed, OK and the values found again on the next opening, the
// checks of OK, the enabling rules, and the New Survey Settings window of pre-release builds.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidgetItemIterator>

#include "WindowFixture.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "design/SurveySettingsForm.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/ccOkCancelButtons.h"
#include "design/widgets/ccSurveyParametersInvitations.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/clsListBoxSuper.h"
#include "design/widgets/winParametrosSurvey.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"
#include "support/TypingUndo.h"

namespace {

// The program's own settings window; no tip of the day in front of it.
class OwnSettingsWindow final : public SurveyWindowServices {
  public:
    void MostrarTips(QWidget*) override {}
};

// The tests share one pattern: a file is made, opened in a survey window, and the settings window
// is driven from inside a ModalWatch callback while the menu call that opened it is still running.
// What OK stored is then read from the open document, or from the file once it has been saved.
class SurveySettingsWindowTest : public SurveyWindowTest {
  protected:
    void SetUp() override {
        SurveyWindowTest::SetUp();
        // Installed after the base set-up and before a test opens its survey, so these are the
        // services in force when the settings window is asked for.
        SurveyWindowServices::Install(std::make_shared<OwnSettingsWindow>());
    }

    // Opens the survey's settings window from the Design menu and runs the action in it.
    void FromTheMenu(const std::function<void(winParametrosSurvey&)>& action) {
        // Without this flag a settings window that did not open would go unnoticed: the
        // expectations inside the action would just not run and the test would pass.
        bool ran = false;
        // The watch has to be in place before the menu item is triggered, because trigger() comes
        // back only when the settings window has closed. The action therefore runs inside that
        // call, and captures by reference are still alive.
        ModalWatch<winParametrosSurvey> watch([&](winParametrosSurvey& window) {
            action(window);
            ran = true;
            // An action that pressed OK or Cancel has already hidden the window. In other cases,
            // also when an ASSERT left the action early, it is rejected here, or trigger() would
            // go on waiting.
            if (window.isVisible()) {
                window.reject();
            }
        });
        // The menus serve the survey window in front.
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
        // ASSERT leaves this helper alone, not the calling test, which goes on to its next line.
        ASSERT_TRUE(Item(MenuItem::DisenoEncuestaParametrosEncuesta)->isEnabled());
        Item(MenuItem::DisenoEncuestaParametrosEncuesta)->trigger();
        EXPECT_TRUE(ran);
    }

    // Reads the document the window has open, not the file, so a value confirmed with OK is seen
    // here before Guardar. The comparison is with the text as stored, capitals included: an
    // untouched survey gives "false" for progreso but "False" for invitacion.
    static QString Stored(winPrincipal* window, const QString& key) {
        return Scalar(*window->DBLite(),
                      QStringLiteral("SELECT valor FROM encdatributo WHERE descripcion = '%1'").arg(key));
    }

    // The points list's item of the row text, or null.
    static QTreeWidgetItem* PointsRow(winParametrosSurvey& window, const QString& text) {
        // The iterator goes through the pages, questions and answers from the top, so where a text
        // occurs more than once the topmost row is returned. That is why "Yes" stands for the
        // first answer of the first question.
        for (QTreeWidgetItemIterator it(window.lbCuestionario()); *it != nullptr; ++it) {
            if ((*it)->text(0) == text) {
                return *it;
            }
        }
        return nullptr;
    }

    // Types into the row's points cell as the user does: a click opens its editor.
    static void TypePoints(winParametrosSurvey& window, QTreeWidgetItem* item, const QString& keys) {
        clsListBoxSuper* list = window.lbCuestionario();
        // The click below is given in viewport coordinates, so a row outside the visible part has
        // to be brought in first; its rectangle is taken only after the scroll.
        list->scrollToItem(item);
        const QRect cell = list->visualItemRect(item).adjusted(0, 0, 0, 0);
        // Across, 10 pixels into the second column, which holds the points; down, the middle of
        // the row. A click in the first column would not be on the points cell.
        const QPoint at(list->header()->sectionPosition(1) + 10, cell.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // The editor exists only while the cell is being edited, so null here means that the click
        // did not start an edit.
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->indexFromItem(item, 1)));
        ASSERT_NE(editor, nullptr);
        // The keys replace the points shown instead of joining them: "9" typed over "0" gives "9",
        // not "09". The editor is left open on return, so the caller decides what ends the edit:
        // OK, Cancel or Tab.
        editor->selectAll();
        QTest::keyClicks(editor, keys);
    }

    // The first page's first question with its three answers, given points.
    int FirstChoice(winPrincipal* window) {
        // first() needs a list that is not empty, so the survey must have a page, and that page a
        // question.
        QList<int> pages;
        Paginas(window->DBLite()).ObtenerPaginasID(pages);
        QList<int> questions;
        Preguntas(window->DBLite()).ObtenerPreguntaID(pages.first(), questions);
        return questions.first();
    }
};

// Goes round the whole path: the first opening changes values on the four tabs, the document and
// then the file are checked for them, and the second opening must show them again and lose its own
// changes on Cancel.
TEST_F(SurveySettingsWindowTest, EachTabChangedAndConfirmedIsFoundAgainOnTheNextOpening) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 2);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const int preid = FirstChoice(window);
    QList<int> answers;
    Respuestas(window->DBLite()).ObtenerRespuestasIDs(preid, answers);
    // Guards the at(0) and at(1) below. In this order the answers are the rows "Yes" and "No" of
    // the points list.
    ASSERT_EQ(answers.size(), 3);
    // The starting point for the check after OK: the survey must not already count as changed, or
    // that check would prove nothing.
    EXPECT_FALSE(window->NecesitaGuardar());

    FromTheMenu([&](winParametrosSurvey& dialog) {
        EXPECT_EQ(dialog.tpParametrosEncuesta()->currentIndex(), 0);
        EXPECT_EQ(dialog.pbCancelar()->x(), 346) << "Cancel stands left of OK";
        EXPECT_EQ(dialog.pbAceptar()->x(), 448);
        // Filter
        dialog.chkFiltroFecha()->click();
        // Date and time are two controls but one stored value: 1 March 2026 with 8:15 is expected
        // below as "2026-03-01 08:15:00".
        dialog.dcFechaDesde()->setDate(QDate(2026, 3, 1));
        dialog.tcHoraDesde()->setTime(QTime(8, 15, 0));
        dialog.dcFechaHasta()->setDate(QDate(2026, 9, 30));
        dialog.tcHoraHasta()->setTime(QTime(18, 0, 30));
        QTest::keyClicks(dialog.efMensajeErrorFiltroFecha(), "Closed for now.");
        dialog.chkFiltroUsuarios()->click();
        dialog.chkFiltroCookie()->click();
        // The boxes above are clicked first because a disabled field takes no key presses, and
        // this one is off until the users box is on.
        QTest::keyClicks(dialog.efMensajeErrorFiltroIPCookie(), "Only once, please.");
        // Invitations
        dialog.tpParametrosEncuesta()->setCurrentIndex(1);
        dialog.chkPorInvitacion()->click();
        dialog.efCampoInvitacion()->setText("Your code:");
        dialog.efMensajeContinueDespues()->setPlainText("Saved. Come back with your code.");
        // Attributes
        dialog.tpParametrosEncuesta()->setCurrentIndex(2);
        dialog.efNombreArchivo()->setText("poll.php");
        dialog.rbUsarEncoding()->click();
        EXPECT_TRUE(dialog.pmTiposEncodings()->isEnabled());
        // Looked up by its text, so the test does not depend on the order of the encodings in the
        // list.
        dialog.pmTiposEncodings()->setCurrentIndex(
            dialog.pmTiposEncodings()->findText("Western (Windows-1252)"));
        dialog.chkProgreso()->click();
        dialog.cbPreguntasEnumeradas()->click();
        dialog.cbBotonBack()->click();
        // Point Values: typed into the list, the fifth digit refused.
        dialog.tpParametrosEncuesta()->setCurrentIndex(3);
        EXPECT_FALSE(dialog.lbCuestionario()->isEnabled());
        dialog.chkTipoEvaluacion()->click();
        EXPECT_TRUE(dialog.lbCuestionario()->isEnabled());
        QTreeWidgetItem* yes = PointsRow(dialog, "Yes");
        ASSERT_NE(yes, nullptr);
        // Of the five keys the first four stay, which is why 1234 is expected in the document and
        // in the file. The editor is still open when OK is pressed.
        TypePoints(dialog, yes, "12345");
        // OK ends the edit in progress.
        QTest::mouseClick(dialog.pbAceptar(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(BoxTexts().isEmpty());
    });
    // OK writes to the open document only; the survey then waits to be saved, and the file gets
    // the values with Guardar further down.
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(Stored(window, "fechadesde"), "2026-03-01 08:15:00");
    EXPECT_EQ(Stored(window, "fechahasta"), "2026-09-30 18:00:30");
    EXPECT_EQ(Stored(window, "filtrocookie"), "True");
    EXPECT_EQ(Stored(window, "filtroip"), "False");
    EXPECT_EQ(Stored(window, "endid"), "4");
    // The message is stored although the box cbContinuarEncuesta was not clicked and is found off
    // on the next opening: the text does not depend on the box.
    EXPECT_EQ(Stored(window, "filtrocontinuesurveydespues"), "Saved. Come back with your code.");
    EXPECT_EQ(Respuestas(window->DBLite()).ObtenerValor(answers.at(0)), 1234);

    // Saved to the file, as sqlite3 reads it.
    window->Guardar();
    EXPECT_TRUE(BoxTexts().isEmpty());
    // The rows come in the alphabetical order of descripcion: botonback, invitacion,
    // nombrearchivo. Hence the two "True" before the file name.
    EXPECT_EQ(Sqlite3Lines(path,
                           "SELECT valor FROM encdatributo WHERE descripcion IN ('nombrearchivo', "
                           "'botonback', 'invitacion') ORDER BY descripcion"),
              (QStringList{"True", "True", "poll.php"}));
    EXPECT_EQ(
        Sqlite3Lines(path, QStringLiteral("SELECT valor FROM resddatos WHERE resid = %1").arg(answers.at(0))),
        QStringList{"1234"});

    FromTheMenu([&](winParametrosSurvey& dialog) {
        EXPECT_TRUE(dialog.chkFiltroFecha()->isChecked());
        EXPECT_EQ(dialog.dcFechaDesde()->date(), QDate(2026, 3, 1));
        EXPECT_EQ(dialog.tcHoraHasta()->time(), QTime(18, 0, 30));
        EXPECT_EQ(dialog.efMensajeErrorFiltroFecha()->text(), "Closed for now.");
        EXPECT_TRUE(dialog.chkFiltroUsuarios()->isChecked());
        EXPECT_TRUE(dialog.chkFiltroCookie()->isChecked());
        EXPECT_FALSE(dialog.chkFiltroIP()->isChecked());
        EXPECT_TRUE(dialog.chkPorInvitacion()->isChecked());
        EXPECT_EQ(dialog.efCampoInvitacion()->text(), "Your code:");
        EXPECT_EQ(dialog.efNombreArchivo()->text(), "poll.php");
        EXPECT_TRUE(dialog.rbUsarEncoding()->isChecked());
        EXPECT_EQ(dialog.pmTiposEncodings()->currentText(), "Western (Windows-1252)");
        EXPECT_TRUE(dialog.chkProgreso()->isChecked() && dialog.cbPreguntasEnumeradas()->isChecked() &&
                    dialog.cbBotonBack()->isChecked());
        EXPECT_FALSE(dialog.cbContinuarEncuesta()->isChecked());
        EXPECT_TRUE(dialog.chkTipoEvaluacion()->isChecked());
        // The cut to four digits is seen in the list too, read back from what was stored.
        EXPECT_EQ(PointsRow(dialog, "Yes")->text(1), "1234");
        // Cancel drops what is changed now.
        dialog.chkProgreso()->click();
        // This edit is still open in its editor when Cancel is pressed, so both a finished change,
        // the progress box, and an unfinished one have to be dropped.
        TypePoints(dialog, PointsRow(dialog, "No"), "9");
        QTest::mouseClick(dialog.pbCancelar(), Qt::LeftButton);
    });
    // Guardar had cleared the mark, so a mark found now could only come from the cancelled window.
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(Stored(window, "progreso"), "True");
    // The "No" answer was given no points in the first opening, so 0 shows that the 9 went
    // nowhere.
    EXPECT_EQ(Respuestas(window->DBLite()).ObtenerValor(answers.at(1)), 0);
}

// The numbering reaches what shows the questions: the Design section's page and the respondent
// details, whose header pictures are built again.
TEST_F(SurveySettingsWindowTest, ThePageAndTheDetailsHeadersAreDrawnAgainWithTheNumbersAfterOk) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 2);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(DocumentWindowRules::kDiseno, true);
    auto* design = static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
    // The first entry is selected and shown so that there is a drawn page to compare with.
    design->lbEsquema().SetListIndex(0);
    design->Mostrarme();
    // A copy of the image, which keeps its pixels when the section draws the page anew.
    const QImage before = design->MyPicture();
    // A null picture would differ from whatever is drawn later, and the comparison below would
    // pass without a page having been redrawn.
    ASSERT_FALSE(before.isNull());
    // The window builds the headers when it opens; once that build has ended, its store is held
    // here, so that any later store is another.
    DetallesEncuesta& details =
        static_cast<ccSeccionAnalyzer*>(window->Seccion(DocumentWindowRules::kAnalisis))->Detalles();
    // A job still running from the opening could deliver its headers later and be taken for the
    // rebuild that OK must cause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return details.MyDetalleJob() == nullptr; }, kEventLimitMs));
    const EncabezadosDetallePtr headers = details.Encabezados();
    FromTheMenu([](winParametrosSurvey& dialog) {
        dialog.cbPreguntasEnumeradas()->click();
        dialog.pbAceptar()->click();
    });
    // Compared at once, without waiting: the page has to be redrawn by the time OK has returned.
    // The headers come from a job of their own and get up to kEventLimitMs.
    EXPECT_NE(design->MyPicture(), before) << "the questions are numbered on the page shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return details.Encabezados() != headers; }, kEventLimitMs))
        << "the details headers are built again";
}

// Two tabs hold a refused value at the same time, which shows the order of the checks: the
// invitation texts first, then the file name. Each refusal shows one message and brings its own
// tab to the front.
TEST_F(SurveySettingsWindowTest, OkRefusesOnTheTabOfTheCheckAndKeepsTheWindowOpen) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    FromTheMenu([&](winParametrosSurvey& dialog) {
        dialog.chkPorInvitacion()->click();
        // Spaces alone count as an empty message.
        dialog.efMensajeErrorLogin()->setPlainText("  ");
        // A name with folders in it is refused; the same name without them, index.php, is accepted
        // at the end.
        dialog.efNombreArchivo()->setText("../../www/index.php");
        dialog.pbAceptar()->click();
        EXPECT_EQ(BoxTexts(), QStringList{SurveySettingsForm::kErrorInvitacionLlenarTexto()});
        EXPECT_EQ(dialog.tpParametrosEncuesta()->currentIndex(), 1);
        dialog.efMensajeErrorLogin()->setPlainText("Wrong code.");
        dialog.pbAceptar()->click();
        // BoxTexts hands over the messages shown since it was last called, so only the second
        // refusal is listed here.
        EXPECT_EQ(BoxTexts(), QStringList{Encuestas::kmsgNombreArchivoNoValido()});
        EXPECT_EQ(dialog.tpParametrosEncuesta()->currentIndex(), 2);
        EXPECT_TRUE(dialog.isVisible());
        // The invitation box is on in the window and its texts are now accepted, but the file name
        // is still refused: OK stores nothing until all its checks pass.
        EXPECT_EQ(Stored(window, "invitacion"), "False");
        dialog.efNombreArchivo()->setText("index.php");
        dialog.pbAceptar()->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Stored(window, "nombrearchivo"), "index.php");
    EXPECT_EQ(Stored(window, "filtroerrorlogininvitacion"), "Wrong code.");
}

// Chosen from the menu the window opens to be read: its OK is off and a line says why, and what is
// changed in it is never stored.
TEST_F(SurveySettingsWindowTest, AReadOnlySurveyIsToldSoAndNothingIsWritten) {
    winPrincipal* window = Open(MakeReadOnlySurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    // Takes away the messages shown while the read-only survey opened, so that the list at the end
    // holds only what the settings window caused.
    BoxTexts();
    QStringList seen;
    {
        ModalWatch<winParametrosSurvey> watch([&](winParametrosSurvey& dialog) {
            dialog.chkProgreso()->click();
            // click() on a disabled button does nothing, so the window has to be still there on
            // the next lines.
            dialog.pbAceptar()->click();
            // Found by its object name; when there is none, "no line" goes into the list and the
            // comparison fails instead of a null pointer being used.
            const auto* line = dialog.findChild<QLabel*>(QStringLiteral("stSoloLectura"));
            seen << QString::number(dialog.isVisible()) << QString::number(dialog.pbAceptar()->isEnabled())
                 << (line != nullptr ? line->text() : QStringLiteral("no line"));
            dialog.reject();
        });
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        Item(MenuItem::DisenoEncuestaParametrosEncuesta)->trigger();
    }
    // In order: the window is still visible (1), OK is disabled (0), and the line gives the
    // reason.
    EXPECT_EQ(seen, (QStringList{"1", "0", SurveyDocument::kSoloLecturaArchivo()}));
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(Stored(window, "progreso"), "false");
    EXPECT_FALSE(window->NecesitaGuardar());
}

// Each case writes the invitation texts anew, opens the window with a field and a searched text,
// and collects what is selected in it.
TEST_F(SurveySettingsWindowTest, OpeningForASearchHitSelectsTheTextInItsInvitationField) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    // The search ignores capitals, and what is selected is the text as the field has it: "INVALID"
    // selects "invalid", "welcome" selects "Welcome". The last case names a field that is not one
    // of the invitation texts, so nothing is selected.
    const struct {
        DesignField field;
        const char* text;
        bool byInvitation;
        QString selected;
    } cases[] = {
        {DesignField::InvitationCodeLabel, "code", true, "code"},
        {DesignField::InvitationLoginError, "INVALID", true, "invalid"},
        {DesignField::InvitationMessage, "welcome", true, "Welcome"},
        {DesignField::InvitationAlreadyAnswered, "took", true, "took"},
        // A field that is off while the survey is not by invitation is not touched.
        {DesignField::InvitationCodeLabel, "code", false, ""},
        {DesignField::Name, "survey", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        // Written again for each case because the survey stays open and byInvitation changes
        // between them. The texts are the ones the searched words are found in, such as "code" in
        // "Invitation code:".
        ASSERT_EQ(Encuestas(window->DBLite())
                      .ActualizarTipoInvitacion(
                          c.byInvitation, "Invitation code:", "Welcome, this survey is by invitation only.",
                          "You wrote an invalid invitation code, please try again.",
                          "You already took this survey.", ""),
                  1);
        // Starting values that no case expects. With an empty string the cases that expect no
        // selection would pass even if the window had not opened.
        QString selected = "(not opened)";
        int tab = -1;
        ModalWatch<winParametrosSurvey> watch([&](winParametrosSurvey& dialog) {
            tab = dialog.tpParametrosEncuesta()->currentIndex();
            selected = dialog.efCampoInvitacion()->selectedText();
            // The selections of the fields are joined into one string, so a case passes only if
            // the right text is selected and the other fields read here have no selection: "took"
            // would become "tooktook" if two fields had it.
            for (QPlainTextEdit* area : {dialog.efMensajeInvitacion(), dialog.efMensajeErrorLogin(),
                                         dialog.efMensajeInvitadoConesto()}) {
                selected += area->textCursor().selectedText();
            }
            selected += dialog.efNombreArchivo()->selectedText();
            dialog.reject();
        });
        // The 1 is the tab to open on. The call returns once the watch has rejected the window, so
        // tab and selected are filled in by then.
        window->AbrirParametrosEncuesta(1, c.field, c.text);
        EXPECT_EQ(tab, 1);
        EXPECT_EQ(selected, c.selected);
    }
}

// Nothing is confirmed here: the window is rejected by FromTheMenu at the end, and the checks are
// about the controls and the form they fill.
TEST_F(SurveySettingsWindowTest, TheBoxesKeepTheControlsTheyGovernInStep) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    FromTheMenu([&](winParametrosSurvey& d) {
        // As a new survey opens: every governed control off.
        EXPECT_FALSE(d.dcFechaDesde()->isEnabled());
        EXPECT_FALSE(d.chkFiltroIP()->isEnabled() || d.chkFiltroCookie()->isEnabled());
        EXPECT_FALSE(d.efMensajeErrorFiltroIPCookie()->isEnabled());
        EXPECT_FALSE(d.efCampoInvitacion()->isEnabled());
        EXPECT_TRUE(d.rbEquivalenteNumerico()->isChecked());
        EXPECT_FALSE(d.pmTiposEncodings()->isEnabled());
        EXPECT_EQ(d.pmTiposEncodings()->currentText(), "Western (ISO-8859-1)");

        d.chkFiltroUsuarios()->click();
        // The outer box alone turns the message on, with neither inner box checked yet.
        EXPECT_TRUE(d.chkFiltroIP()->isEnabled() && d.efMensajeErrorFiltroIPCookie()->isEnabled());
        d.chkFiltroIP()->click();
        // On and off again: once an inner box has been cleared and none is left on, the message
        // goes off, although the outer box still is on.
        d.chkFiltroIP()->click();
        EXPECT_FALSE(d.efMensajeErrorFiltroIPCookie()->isEnabled());
        EXPECT_TRUE(d.stMensajeErrorIpCookie()->isEnabled()) << "the label follows the outer box alone";
        d.chkFiltroCookie()->click();
        EXPECT_TRUE(d.efMensajeErrorFiltroIPCookie()->isEnabled());
        d.chkFiltroUsuarios()->click();
        // Clearing the outer box also clears the inner one, not just disables it, so a cookie
        // filter cannot stay on unseen.
        EXPECT_FALSE(d.chkFiltroCookie()->isChecked() || d.chkFiltroCookie()->isEnabled());

        // The dates follow their controls once loaded; the time keeps the date and back.
        d.chkFiltroFecha()->click();
        d.dcFechaDesde()->setDate(QDate(2027, 1, 2));
        d.tcHoraDesde()->setTime(QTime(7, 0, 0));
        d.dcFechaHasta()->setDate(QDate(2027, 1, 1));
        d.efMensajeErrorFiltroFecha()->setText("Closed.");
        // The date was set first and the time after it; the form must hold both, 2 January 2027 at
        // 7:00, so setting the time did not put the date back.
        EXPECT_EQ(d.Formulario().fechaDesde, QDateTime(QDate(2027, 1, 2), QTime(7, 0, 0)));
        // The end, 1 January 2027, lies before the start, 2 January, and Check answers 2.
        EXPECT_EQ(d.Formulario().Check().check, 2);
        d.chkFiltroFecha()->click();
        d.chkFiltroFecha()->click();
        // Turning the filter off and on again keeps the dates that were entered.
        EXPECT_EQ(d.dcFechaDesde()->date(), QDate(2027, 1, 2));

        d.rbUsarEncoding()->click();
        EXPECT_TRUE(d.pmTiposEncodings()->isEnabled());
        d.rbEquivalenteNumerico()->click();
        EXPECT_EQ(d.pmTiposEncodings()->currentText(), "Western (ISO-8859-1)");

        d.chkPorInvitacion()->click();
        EXPECT_TRUE(d.efCampoInvitacion()->isEnabled() && d.efMensajeContinueDespues()->isEnabled());
        EXPECT_TRUE(d.cbContinuarEncuesta()->isEnabled());
    });
}

TEST_F(SurveySettingsWindowTest, UndoTakesBackTheLastKeyInTheOneLineFieldsAndTheRunInTheMessages) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    FromTheMenu([&](winParametrosSurvey& d) {
        // These boxes enable the fields in the table below; a field still disabled is caught by
        // the ASSERT in the loop.
        d.chkFiltroFecha()->click();
        d.chkFiltroUsuarios()->click();
        d.chkFiltroIP()->click();
        d.chkPorInvitacion()->click();
        // The three states in order: after typing, after one undo, after one redo. In the one-line
        // fields undo takes back the "b" and leaves "a"; in the messages it takes back "ab" at
        // once and leaves nothing.
        const QStringList lastKey{"ab", "a", "ab"};
        const QStringList wholeRun{"ab", "", "ab"};
        const struct {
            const char* name;
            QWidget* field;
            const QStringList& taken;
        } fields[] = {{"efMensajeErrorFiltroFecha", d.efMensajeErrorFiltroFecha(), lastKey},
                      {"efMensajeErrorFiltroIPCookie", d.efMensajeErrorFiltroIPCookie(), lastKey},
                      {"efNombreArchivo", d.efNombreArchivo(), lastKey},
                      {"efMensajeInvitacion", d.efMensajeInvitacion(), wholeRun},
                      {"efMensajeContinueDespues", d.efMensajeContinueDespues(), wholeRun},
                      {"efMensajeErrorLogin", d.efMensajeErrorLogin(), wholeRun},
                      {"efMensajeInvitadoConesto", d.efMensajeInvitadoConesto(), wholeRun}};
        for (const auto& c : fields) {
            QTabWidget* tabs = d.tpParametrosEncuesta();
            for (int i = 0; i < tabs->count(); ++i) {
                // The tab is found from the field itself, so the table need not say where each
                // field stands. The field has to be on the page shown to be typed into as a user
                // would.
                if (tabs->widget(i)->isAncestorOf(c.field)) {
                    tabs->setCurrentIndex(i);
                }
            }
            ASSERT_TRUE(c.field->isEnabled()) << c.name;
            // Emptied through the property, as the message areas have plainText and the one-line
            // fields text. Setting either also clears the undo history, so the undo that follows
            // can only meet the typed keys.
            c.field->setProperty(c.field->property("plainText").isValid() ? "plainText" : "text", QString());
            EXPECT_EQ(TypedUndoneRedone(c.field, QStringLiteral("ab")), c.taken) << c.name;
        }
    });
}

TEST_F(SurveySettingsWindowTest, ThePointsListTakesDigitsOnlyAndTabMovesOnAround) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 1);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    FromTheMenu([&](winParametrosSurvey& d) {
        d.tpParametrosEncuesta()->setCurrentIndex(3);
        d.chkTipoEvaluacion()->click();
        QTreeWidgetItem* notSure = PointsRow(d, "Not sure");
        ASSERT_NE(notSure, nullptr);
        // The minus, the point and the x are refused one by one and the digits go on being
        // accepted, so "75" is left.
        TypePoints(d, notSure, "-7.x5");
        clsListBoxSuper* list = d.lbCuestionario();
        // Still the editor that TypePoints opened: typing does not end the edit.
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->indexFromItem(notSure, 1)));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "75");
        // Tab in the last cell goes on at the first.
        QTest::keyClick(editor, Qt::Key_Tab);
        // Gives the event loop time to close this editor and open the next one.
        QTest::qWait(20);
        QTreeWidgetItem* yes = PointsRow(d, "Yes");
        auto* next = qobject_cast<QLineEdit*>(list->indexWidget(list->indexFromItem(yes, 1)));
        ASSERT_NE(next, nullptr);
        // The points of the next cell come up selected, so digits typed now would replace the 0.
        EXPECT_EQ(next->selectedText(), "0");
        // The points are kept in the window as soon as the edit ends, without OK.
        EXPECT_TRUE(d.DiccValoresPuntajes().values().contains(75)) << "the edit that Tab ended is kept";
        // A heading click orders nothing.
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->header()->sectionPosition(0) + 5, 5));
        // Down from page to question to its first answer. Sorted by text the answers would be
        // "No", "Not sure", "Yes", so "Yes" in first place shows that the order was left alone.
        EXPECT_EQ(list->topLevelItem(0)->child(0)->child(0)->text(0), "Yes");
    });
}

TEST_F(SurveySettingsWindowTest, TheNewSettingsWindowOfPreReleaseBuildsOpensOnceForEachChoice) {
    // Set before the survey opens, as the menu item checked below is to be visible in its window.
    Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0, QString(), 1));
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Item(MenuItem::DisenoEncuestaNuevoSurveySettings)->isVisible());
    Item(MenuItem::DisenoEncuestaNuevoSurveySettings)->trigger();
    // The first window does not hold up the call that opened it, so the second choice can follow
    // at once. No ModalWatch is needed, and the windows are looked for among the top-level
    // widgets.
    Item(MenuItem::DisenoEncuestaNuevoSurveySettings)->trigger();
    QList<WinSurveySettings*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* settings = qobject_cast<WinSurveySettings*>(top);
            settings != nullptr && settings->isVisible()) {
            windows << settings;
        }
    }
    // Also keeps first() below from being called on an empty list.
    ASSERT_EQ(windows.size(), 2);
    WinSurveySettings& w = *windows.first();
    EXPECT_EQ(w.size(), QSize(563, 603));
    // The buttons fill the lower right corner: 563 - 212 = 351 across and 603 - 54 = 549 down.
    EXPECT_EQ(w.ccOkCancelButtons1()->geometry(), QRect(351, 549, 212, 54));
    ccSurveyParametersInvitations& panel = *w.ccSurveyParametersInvitations1();
    EXPECT_TRUE(panel.MessageSurveySaved().isEmpty());
    EXPECT_TRUE(panel.gbMessageInvitationCodeRequired()->isEnabled());
    // The save-and-continue texts are off until their box is clicked, and yet a text can be put
    // into them from code, as the next lines show.
    EXPECT_FALSE(panel.gbMessageSaveAndContinueButton()->isEnabled() ||
                 panel.tfMessageSurveySaved()->isEnabled());
    panel.SetMessageSurveySaved("Saved.");
    EXPECT_EQ(panel.MessageSurveySaved(), "Saved.");
    panel.cbSaveAndContinueLaterButton()->click();
    EXPECT_TRUE(panel.gbMessageSurveySaved()->isEnabled() && panel.pbMessageSurveySaved()->isEnabled());
    panel.cbSurveyByInvitation()->click();
    EXPECT_TRUE(panel.gbMessageSurveyAlreadyTaken()->isEnabled());
    // Its buttons do nothing yet; the window stays, whose corner they follow.
    w.ccOkCancelButtons1()->pbOK()->click();
    w.ccOkCancelButtons1()->pbCancel()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(panel.MessageSurveySaved(), "Saved.");
    w.resize(700, 700);
    // After the resize the buttons stand at 488 and 646, still in the corner, while the tab panel
    // keeps its place and size.
    EXPECT_EQ(w.ccOkCancelButtons1()->pos(), QPoint(700 - 212, 700 - 54));
    EXPECT_EQ(w.TabPanel1()->geometry(), QRect(20, 14, 461, 511));
    // Neither the changes in the panel nor the two buttons reached the survey.
    EXPECT_FALSE(window->NecesitaGuardar());
    // Nothing else in the test closes these windows: their OK and Cancel leave them open.
    for (WinSurveySettings* settings : windows) {
        settings->close();
    }
}

}  // namespace
