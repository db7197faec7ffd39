// The date-question editor in a real survey window, offscreen: added from the Design menu and the
// design toolbar, its steps and the range refused upside down, edited from the outline and from
// an Edit entry on the question's stored format and range, a stored format that names none of the
// offered ones, the range's bounds typed into, and the validation controls that enable and show
// one another.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "DesignWindowTest.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ccStyle.h"
#include "design/ModAccionesEsquema.h"
#include "design/PreguntaFechaDraft.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardFecha.h"
#include "document/Preguntas.h"
#include "section/SectionTexts.h"
#include "support/ModalWatch.h"
#include "support/QuestionRows.h"

namespace {

using namespace DocumentWindowRules;
using namespace PreguntaFechaTextos;

// Drives the date editor through the real menu, toolbar, outline and entry points, then compares
// what the editor showed with the rows left in the survey database. The editor is modal in most
// tests, so each one installs a watch whose callback works the controls, and only then triggers
// the action that opens it; the callback collects strings that are checked once the action
// returns. The last test builds the editor directly and reads its controls without showing it. The
// two helpers below give the outline's selected tag and a one-line picture of the validation
// controls, so a whole state is compared at once.
class DateEditorWindowTest : public DesignWindowTest {
  protected:
    // Gives an empty string when no row is selected, since a negative index has no tag to read.
    QString Selected(winPrincipal* window) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        return list.ListIndex() >= 0 ? list.Tag(list.ListIndex()) : QString();
    }
    // An outline tag for a question is its id, a hyphen and the id of its page; a page's tag is
    // its id alone.
    QString DateTag() const { return QStringLiteral("%1-%2").arg(ids.date).arg(ids.grid); }
    // The validation step's controls: kind, enabled flags and what the range shows.
    static QString State(winWizardFecha& editor) {
        // Flags become "0" or "1", so several of them can stand side by side in one part of the
        // text.
        const auto on = [](const QWidget* w) { return QString::number(w->isEnabled()); };
        // Six parts joined by bars: the kind, whether the kind and the message are enabled,
        // whether the first bound is shown, then three digits per bound for field enabled,
        // checkbox enabled and checkbox checked. "Date Range|1|1|1|010|101" is a range with only
        // its second bound in use, and that bound's checkbox locked. The shown flag uses isHidden,
        // which also answers for a step that is not on screen or an editor never shown; isVisible
        // would be false there.
        return QStringList{editor.pmValidaciones()->currentText(),
                           on(editor.pmValidaciones()),
                           on(editor.efMensajeValidacion()),
                           QString::number(!editor.dcValor1()->isHidden()),
                           on(editor.dcValor1()) + on(editor.cbUsarValor1()) +
                               QString::number(editor.cbUsarValor1()->isChecked()),
                           on(editor.dcValor2()) + on(editor.cbUsarValor2()) +
                               QString::number(editor.cbUsarValor2()->isChecked())}
            .join(QLatin1Char('|'));
    }
};

TEST_F(DateEditorWindowTest, ADateQuestionWithARangeIsAddedFromTheMenuAndTheToolbar) {
    winPrincipal* window = Open(MakeDesignSurvey("Add.ovs"));
    ASSERT_NE(window, nullptr);
    // The question goes to the selected page, which is why the row read back below carries this
    // page's id.
    Select(window, QString::number(ids.empty));
    QStringList steps;
    {
        // The watch must exist before the menu entry is triggered, as the trigger does not return
        // until the editor has closed.
        ModalWatch<winWizardFecha> watch([&steps, this](winWizardFecha& editor) {
            steps << editor.Encabezado()->text()
                  << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle());
            editor.pbNext()->click();
            // Next without a name and a text is refused where it stands.
            editor.pbNext()->click();
            // Reading the box texts also empties them, so each later reading holds only the
            // messages that came since. The step is still 1 here because the second Next was
            // refused.
            steps << QStringLiteral("%1 %2 %3")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle(), BoxTexts().join('/'));
            editor.efNombre()->setText(QStringLiteral("Arrival"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("When did you arrive?"));
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2 %3 of %4")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle(), editor.pmFormato()->currentText())
                         .arg(editor.pmFormato()->count());
            // Index 2 is stored as format 3: the stored number counts the offered formats from
            // one.
            editor.pmFormato()->setCurrentIndex(2);
            editor.rbOrientacionLado()->setChecked(true);
            editor.pbNext()->click();
            // On the last step Finish takes the place of Next. The kind and the message are still
            // disabled because the question is not yet required.
            steps << QStringLiteral("%1 %2 next:%3 finish:%4 %5")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle())
                         .arg(editor.pbNext()->isVisible())
                         .arg(editor.pbFinish()->isVisible())
                         .arg(State(editor));
            editor.chkRequerido()->setChecked(true);
            // The kind is picked by its data value rather than its position, and the same 6 is
            // what the validation row stores.
            editor.pmValidaciones()->setCurrentIndex(editor.pmValidaciones()->findData(6));
            editor.efMensajeValidacion()->setText(QStringLiteral("A day of 2026, please"));
            editor.dcValor1()->setDate(QDate(2026, 12, 31));
            editor.dcValor2()->setDate(QDate(2026, 1, 1));
            // Upside down: refused, the editor stays open on its step.
            editor.pbFinish()->click();
            // Three facts show the refusal: the step is still 3, the window is still visible and
            // one message was given.
            steps << QStringLiteral("%1 %2 %3")
                         .arg(editor.CualFase)
                         .arg(editor.isVisible())
                         .arg(BoxTexts().join('/'));
            // The same editor is corrected and finished, so the refusal must have left it usable
            // with its other values intact.
            editor.dcValor1()->setDate(QDate(2026, 1, 1));
            editor.dcValor2()->setDate(QDate(2026, 12, 31));
            editor.pbFinish()->click();
        });
        app->MenuBar().Item(MenuItem::AgregarPreguntaFecha)->trigger();
    }
    EXPECT_EQ(steps, (QStringList{"Add Date Question", "0 Date Question",
                                  "1 Step 1 of 3 - Question " + kErrorLlenarTodosCamposPreguntasAbiertas(),
                                  "2 Step 2 of 3 - Type MM/DD/YYYY of 6",
                                  "3 Step 3 of 3 - Validation next:0 finish:1 Valid Date|0|0|0|111|111",
                                  "3 1 " + kErrorElRangoMayorNoPuedeSerMenorAlMinimo()}));
    // The messages were already taken inside the callback; an empty list means the accepted Finish
    // raised none.
    EXPECT_EQ(BoxTexts(), QStringList());
    const QStringList added = Rows(window,
                                   "select preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, "
                                   "orden, orientacion, mensajevalidacion from preddatos where nombre = "
                                   "'Arrival'");
    // Stops the test here when nothing was written, because the first row is read next.
    ASSERT_EQ(added.size(), 1);
    // The new id is not known beforehand, so it is cut off the row and the rest compared without
    // it. It then finds the validation row and the outline tag.
    const int preid = added.first().section('|', 0, 0).toInt();
    EXPECT_EQ(
        added.first().section('|', 1),
        QStringLiteral("%1|Arrival|When did you arrive?|11|3|1|1|2|A day of 2026, please").arg(ids.empty));
    EXPECT_EQ(Rows(window,
                   QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(preid)),
              QStringList{"6|2026-01-01|2026-12-31"});
    EXPECT_EQ(Selected(window), QStringLiteral("%1-%2").arg(preid).arg(ids.empty));
    EXPECT_TRUE(window->NecesitaGuardar());

    // Adding to a locked survey or on a final page is refused; on a page the toolbar's Date button opens the
    // editor.
    Select(window, QString::number(ids.final));
    // The final page is selected as well, yet only the locked message is expected: the lock is
    // tested first and ends the action. With the lock off, the same call reaches the refusal for
    // the final page.
    window->SetBaseDatosLocked(true);
    Design(window).MenuAgregarPreguntaFecha();
    EXPECT_EQ(BoxTexts(), QStringList{Secciones::kErrorBaseDatosLocked()});
    window->SetBaseDatosLocked(false);
    Design(window).MenuAgregarPreguntaFecha();
    EXPECT_EQ(BoxTexts(), QStringList{ModAccionesEsquema::kErrorAccionDragConPaginaFinal()});
    Select(window, QString::number(ids.intro));
    // Counts the openings, since a callback that never ran would otherwise go unnoticed.
    int opened = 0;
    {
        ModalWatch<winWizardFecha> watch([&opened](winWizardFecha& editor) {
            ++opened;
            editor.pbCancel()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Date"));
    }
    EXPECT_EQ(opened, 1);
}

TEST_F(DateEditorWindowTest, TheOutlineOpensTheDateEditorOnItsStoredValues) {
    winPrincipal* window = Open(MakeDesignSurvey("Edit.ovs"));
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    // Gives the question format 4, which the editor shows as DD/MM/YY, and makes it required with
    // a message. The result is the number of rows changed.
    ASSERT_EQ(Preguntas(db).Actualizar(QuestionRow(ids.grid, "When", "When did you arrive?", "", 11, "4",
                                                   true, 1, "Before the summer", ids.date)),
              1);
    // An empty first value stands for a bound that is not in use, so this range has only an upper
    // end.
    ASSERT_EQ(Preguntas(db).InsertarValidacion(ids.date, 6, "", "2026-06-30"), 1);
    Select(window, DateTag());
    QStringList seen;
    {
        ModalWatch<winWizardFecha> watch([&seen](winWizardFecha& editor) {
            seen << editor.Encabezado()->text() << editor.efNombre()->text()
                 << editor.pmFormato()->currentText() << QString::number(editor.pmFormato()->isEnabled())
                 << editor.efMensajeValidacion()->text() << State(editor)
                 << editor.dcValor1()->date().toString(Qt::ISODate)
                 << editor.dcValor2()->date().toString(Qt::ISODate);
            // Next must be accepted on each step for this loop to end; the stored name and text
            // already satisfy the first one.
            while (editor.CualFase < 3) {
                editor.pbNext()->click();
            }
            // The lower bound back in use, later than the upper one: refused.
            editor.cbUsarValor1()->setChecked(true);
            // One day after the stored upper bound of 2026-06-30, the smallest step that turns the
            // range upside down.
            editor.dcValor1()->setDate(QDate(2026, 7, 1));
            editor.pbFinish()->click();
            editor.dcValor1()->setDate(QDate(2026, 3, 1));
            editor.pbFinish()->click();
        });
        QTest::keyClick(&Design(window).lbEsquema(), Qt::Key_Return);
    }
    // The unused lower bound shows today's date, though nothing is stored for it; its field is
    // disabled and its checkbox unchecked.
    EXPECT_EQ(seen, (QStringList{"Edit Date Question", "When", "DD/MM/YY", "1", "Before the summer",
                                 "Date Range|1|1|1|010|101", QDate::currentDate().toString(Qt::ISODate),
                                 "2026-06-30"}));
    EXPECT_EQ(BoxTexts(), QStringList{kErrorElRangoMayorNoPuedeSerMenorAlMinimo()});
    // A single row with the old id shows that the edit changed the question in place and added no
    // second one.
    EXPECT_EQ(Rows(window, QStringLiteral("select preid, atributo from preddatos where nombre = 'When'")),
              QStringList{QStringLiteral("%1|4").arg(ids.date)});
    // Again one row: the new range replaced the stored one.
    EXPECT_EQ(Rows(window,
                   QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(ids.date)),
              QStringList{"6|2026-03-01|2026-06-30"});
    EXPECT_EQ(Selected(window), DateTag());

    // A stored format that names none of the offered ones opens on the first; the Edit entry opens
    // its step; Cancel writes nothing.
    ASSERT_TRUE(
        db->Execute(QStringLiteral("update preddatos set atributo = '42' where preid = %1").arg(ids.date)));
    // Moves the selection away and back, so the question is selected afresh after its row was
    // changed directly in the database.
    Select(window, QString::number(ids.grid));
    Select(window, DateTag());
    QString submenu;
    EXPECT_EQ(Design(window).EntradasEditar(&submenu),
              (QStringList{"Question...", "Type...", "Validation..."}));
    // The whole table is kept for comparison, so a change to any question would show, including
    // the 42 being replaced by the format on display.
    const QStringList before = Rows(window, "select * from preddatos");
    QString opened;
    {
        ModalWatch<winWizardFecha> watch([&opened](winWizardFecha& editor) {
            opened = QStringLiteral("%1 %2 %3")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle(), editor.pmFormato()->currentText());
            editor.pbCancel()->click();
        });
        // The number counts the Edit entries from one: 2 is "Type..." and opens step 2.
        Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 2);
    }
    EXPECT_EQ(opened, QStringLiteral("2 Step 2 of 3 - Type MM/DD/YYYY"));
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(Rows(window, "select * from preddatos"), before);

    // A search hit in the message opens the validation step with the text selected.
    QString hit;
    {
        ModalWatch<winWizardFecha> watch([&hit](winWizardFecha& editor) {
            hit = QStringLiteral("%1 %2")
                      .arg(editor.CualFase)
                      .arg(editor.efMensajeValidacion()->selectedText());
            editor.pbCancel()->click();
        });
        // The search ignores case: SUMMER finds the word in "Before the summer", and the selected
        // text keeps the case in which it is stored.
        ModFuncionesOV::AbrirWizard(ids.date, {}, Design(window).Editores(), DesignField::ValidationMessage,
                                    QStringLiteral("SUMMER"));
    }
    EXPECT_EQ(hit, QStringLiteral("3 summer"));
}

// The range's bounds take typed digits as every date field does: the year, the month and the day
// typed over, each bound, and Finish stores what was typed.
TEST_F(DateEditorWindowTest, TheRangeTakesTypedDigits) {
    winPrincipal* window = Open(MakeDesignSurvey("Typed.ovs"));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    QStringList typed;
    {
        ModalWatch<winWizardFecha> watch([&typed](winWizardFecha& editor) {
            // Name and text are filled in before the loop below, because Next is refused without
            // them and the step would never reach 3.
            editor.efNombre()->setText(QStringLiteral("Arrival"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("When did you arrive?"));
            while (editor.CualFase < 3) {
                editor.pbNext()->click();
            }
            editor.chkRequerido()->setChecked(true);
            editor.pmValidaciones()->setCurrentIndex(editor.pmValidaciones()->findData(6));
            // The first date is a leap day, so the order of typing matters: 29 February exists
            // only once the year has become 2000. The second date has a one-digit day, to show
            // that 7 is taken as 07.
            const struct {
                QDateEdit* field;
                const char* year;
                const char* month;
                const char* day;
            } bounds[] = {{editor.dcValor1(), "2000", "02", "29"}, {editor.dcValor2(), "2030", "11", "7"}};
            for (const auto& bound : bounds) {
                // A fixed start replaces today's date, making each intermediate value predictable.
                // Day 2 exists in every month, so typing the month cannot alter it: 2026-05-02
                // becomes 2000-05-02, then 2000-02-02, then 2000-02-29.
                bound.field->setDate(QDate(2026, 5, 2));
                auto* text = bound.field->findChild<QLineEdit*>();
                // A click into the part, after its first digit (yyyy-MM-dd), then the digits.
                for (const auto& [at, digits] :
                     {std::pair{1, bound.year}, std::pair{6, bound.month}, std::pair{9, bound.day}}) {
                    // Setting the cursor only serves to find the spot on screen; the click that
                    // follows goes to that spot as a user's would. Positions 1, 6 and 9 lie inside
                    // the year, month and day of the ten-character text.
                    text->setCursorPosition(at);
                    QTest::mouseClick(text, Qt::LeftButton, {},
                                      text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
                    QTest::keyClicks(bound.field, QString::fromLatin1(digits));
                    // Recorded after each part, so a failure tells which part of which bound went
                    // wrong.
                    typed << bound.field->date().toString(Qt::ISODate);
                }
                // Leaving the field keeps what was typed.
                QTest::keyClick(bound.field, Qt::Key_Tab);
            }
            editor.pbFinish()->click();
        });
        app->MenuBar().Item(MenuItem::AgregarPreguntaFecha)->trigger();
    }
    EXPECT_EQ(typed, (QStringList{"2000-05-02", "2000-02-02", "2000-02-29", "2030-05-02", "2030-11-02",
                                  "2030-11-07"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    // The question is found by its name, as its new id is not known here.
    EXPECT_EQ(Rows(window,
                   "select v.valor1, v.valor2 from predvalidacionatributo v join preddatos p on "
                   "p.preid = v.preid where p.nombre = 'Arrival'"),
              QStringList{"2000-02-29|2030-11-07"});
}

TEST_F(DateEditorWindowTest, TheValidationControlsFollowTheirChoices) {
    winPrincipal* window = Open(MakeDesignSurvey("Controls.ovs"));
    ASSERT_NE(window, nullptr);
    {
        // Built on the stack and never shown, so the controls can be changed and read directly,
        // without a watch.
        winWizardFecha editor(*window, Adding(window), false, false, false);
        EXPECT_EQ(editor.pmValidaciones()->count(), 2);
        EXPECT_EQ(State(editor), QStringLiteral("Valid Date|0|0|0|111|111"));
        editor.chkRequerido()->setChecked(true);
        EXPECT_EQ(State(editor), QStringLiteral("Valid Date|1|1|0|111|111"));
        // Choosing the range shows the bounds; both start in use.
        editor.pmValidaciones()->setCurrentIndex(1);
        EXPECT_EQ(State(editor), QStringLiteral("Date Range|1|1|1|111|111"));
        EXPECT_EQ(editor.dcValor1()->date(), QDate::currentDate());
        // Unchecking the first bound locks the second one in use.
        editor.cbUsarValor1()->setChecked(false);
        // The second bound's checkbox is now disabled while checked, so a range cannot be left
        // with no bound at all.
        EXPECT_EQ(State(editor), QStringLiteral("Date Range|1|1|1|010|101"));
        // The draft leaves out the value of an unused bound, although its field still holds a
        // date. With one bound there is nothing to compare, so the order check is switched off
        // too.
        EXPECT_EQ(editor.Draft().valor1, QString());
        EXPECT_FALSE(editor.Draft().compararRango);
        editor.cbUsarValor1()->setChecked(true);
        EXPECT_TRUE(editor.Draft().compararRango);
        editor.efMensajeValidacion()->setText(QStringLiteral("Soon"));
        // Dropping the requirement undoes what depended on it: the kind returns to the first one,
        // the bounds are hidden and the message is erased, not merely disabled.
        editor.chkRequerido()->setChecked(false);
        EXPECT_EQ(State(editor), QStringLiteral("Valid Date|0|0|0|111|111"));
        EXPECT_EQ(editor.efMensajeValidacion()->text(), QString());
    }
    {
        // Linked to a filter: the format and the validation stay as stored.
        Select(window, DateTag());
        winWizardFecha linked(*window, EditingQuestion(window, ids.date), false, false, true);
        EXPECT_FALSE(linked.pmFormato()->isEnabled());
        EXPECT_FALSE(linked.dcValor1()->isEnabled());
        EXPECT_FALSE(linked.dcValor2()->isEnabled());
        // Set from code, this works even though the checkbox is disabled for the user. It shows
        // that a required question still has an editable message while the kind stays locked.
        linked.chkRequerido()->setChecked(true);
        EXPECT_FALSE(linked.chkRequerido()->isEnabled());
        EXPECT_TRUE(linked.efMensajeValidacion()->isEnabled());
        EXPECT_FALSE(linked.pmValidaciones()->isEnabled());
        EXPECT_EQ(linked.pmValidaciones()->currentIndex(), -1) << "no stored validation, no kind chosen";
    }
    {
        // A stored kind that the question type does not offer selects the first one.
        ASSERT_EQ(Preguntas(window->DBLite()).InsertarValidacion(ids.date, 0, "", ""), 1);
        Select(window, QString::number(ids.grid));
        Select(window, DateTag());
        winWizardFecha editor(*window, EditingQuestion(window, ids.date), false, false, false);
        EXPECT_EQ(editor.pmValidaciones()->currentText(), QStringLiteral("Valid Date"));
    }
}

}  // namespace
