// The single-choice editor in a real survey window, offscreen: added from the Design menu and the
// design toolbar with scored answers typed into its list, its steps and their checks, the type and
// validation controls that follow one another, an existing question edited through the outline and
// the Edit entries (answer ids kept), a linked question that lets only texts and points change, and
// a search hit in the answer list.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include "DesignWindowTest.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/ccStyle.h"
#include "design/SeleccionSimpleDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "document/Encuestas.h"
#include "document/SurveyDocument.h"
#include "section/SectionTexts.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;
using namespace SeleccionSimpleTextos;

// Opens a survey in a real window and works the editor through its own controls. The editor is
// modal, so each test sets up a ModalWatch whose function runs while the editor is open, and only
// then triggers the entry that opens it. That function clicks, collects what it sees as strings
// and closes the editor with Finish or Cancel, after which the test compares the strings and reads
// the tables. Message box texts are collected by the fixture, and BoxTexts hands over those that
// came since it was last read.
class SingleChoiceEditorTest : public DesignWindowTest {
  protected:
    // Sets the scoring in the survey's database before a window opens it. It decides whether the
    // points column of the answer list shows: 60 pixels wide when scored, 0 when not.
    QString MakeDesignSurvey(const QString& name, bool scored) {
        return DesignWindowTest::MakeDesignSurvey(name, [&](PageSurvey& survey) {
            EXPECT_EQ(Encuestas(&survey.db()).ActualizarTipoCuestionario(scored), 1);
        });
    }
    // Column 0 holds the row's button. In the last row, which is not an answer, it adds one. The
    // click goes to the viewport because visualRect gives viewport coordinates.
    static void ClickRowButton(ConstantsListbox* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types into the cell being edited, as a user does after the plus button or Tab.
    static void Type(const QString& text) {
        // Waits until a line edit has the focus, as keys sent earlier would miss the cell. On a
        // timeout the macro returns from the function, which therefore has to return void.
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

TEST_F(SingleChoiceEditorTest, ARadioQuestionWithScoredAnswersIsAddedStepByStep) {
    winPrincipal* window = Open(MakeDesignSurvey("Road.ovs", true));
    ASSERT_NE(window, nullptr);
    // A page's tag in the outline is its id alone, while a question's is "question-page".
    // Selecting the empty page makes the new question the only one there, so it can be found by
    // its page later.
    Select(window, QString::number(ids.empty));
    QStringList steps;
    {
        // The braces end the watch before the results are compared. The function may use the local
        // list by reference, since trigger() returns only after the editor has closed.
        ModalWatch<winWizardSeleccionSimple> watch([&steps, this](winWizardSeleccionSimple& editor) {
            steps << editor.Encabezado()->text() << editor.windowTitle();
            // The first click leaves the opening page for step 1. The second is refused because
            // the question text is still empty, so the step recorded next is 1.
            editor.pbNext()->click();
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            editor.efNombre()->setText(QStringLiteral("Colour"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Your colour?"));
            editor.pbNext()->click();
            steps << editor.windowTitle() << editor.pmFormat()->currentText()
                  << editor.pmOrientation()->currentText();
            // The popup menu leaves no orientation and no extra text box; radio buttons bring them back.
            editor.pmFormat()->setCurrentIndex(1);
            steps << QStringLiteral("popup orientation:%1 extra:%2 kinds:%3")
                         .arg(editor.pmOrientation()->isEnabled())
                         .arg(editor.gbExtraText()->isVisibleTo(&editor))
                         .arg(editor.pmValidaciones()->count());
            // The format goes back to radio buttons first, since the popup menu disables the
            // orientation. Index 1 is horizontal, which hides the extra text box and is later
            // stored as type 4 with attribute 0.
            editor.pmFormat()->setCurrentIndex(0);
            editor.pmOrientation()->setCurrentIndex(1);
            steps << QStringLiteral("horizontal extra:%1").arg(editor.gbExtraText()->isVisibleTo(&editor));
            editor.rbOrientacionLado()->setChecked(true);
            editor.pbNext()->click();
            // Next without answers is refused on the Values step.
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            ConstantsListbox* list = editor.lbRespuesta();
            EXPECT_EQ(list->columnWidth(2), 60) << "the survey scores its answers";
            // Each round presses the button of the last row, types the text, and moves to the
            // points with Tab. "Red" comes twice on purpose, to bring up the question about
            // repeated values.
            for (const auto& [text, points] : {std::pair{"Red", "5"}, {"Green", "3"}, {"Red", "1"}}) {
                ClickRowButton(list, list->ListCount() - 1);
                Type(QString::fromUtf8(text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Type(QString::fromUtf8(points));
            }
            // Takes the focus out of the cell, so that the last points typed are in the list
            // before Next reads it.
            list->setFocus();
            // A repeated answer asks; No stays on the Values step.
            scope.boxes().Answer(MessageBoxOutcome::Alternate);
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join('/'));
            // Rows count from 0 and column 1 is the text, so this renames the third answer. Its
            // points stay, which is why "Blue|1" is expected in the table.
            list->SetCell(2, 1, QStringLiteral("Blue"));
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2 next:%3 finish:%4")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle())
                         .arg(editor.pbNext()->isVisible())
                         .arg(editor.pbFinish()->isVisible());
            // Required with its message accounts for the 1 and "Pick one" in the question row, and
            // for the validation row "0||".
            editor.chkRequerido()->setChecked(true);
            editor.efMensajeValidacion()->setText(QStringLiteral("Pick one"));
            editor.pbFinish()->click();
        });
        Item(MenuItem::AgregarPreguntaSimple)->trigger();
    }
    const QString repeated =
        QStringLiteral("The value \"Red\" is already in the list. Do you want to continue?");
    EXPECT_EQ(steps, (QStringList{"Add Simple Choice Question", "Simple Choice Question",
                                  "1 " + kErrorLlenarTodosCamposSeleccionSimple(), "Step 2 of 4 - Type",
                                  "Radio Buttons", "Vertical", "popup orientation:0 extra:0 kinds:1",
                                  "horizontal extra:0", "3 " + kErrorLlenarTodosCamposSeleccionSimple(),
                                  "3 " + repeated, "4 Step 4 of 4 - Validation next:0 finish:1"}));
    // The texts of earlier boxes were taken while the editor was open, so an empty list here means
    // that Finish raised no box.
    EXPECT_EQ(BoxTexts(), QStringList());
    const QStringList question = Rows(
        window, QStringLiteral("select preid, tipid, atributo, obligatorio, orientacion, mensajevalidacion "
                               "from preddatos where pagid = %1")
                    .arg(ids.empty));
    ASSERT_EQ(question.size(), 1);
    // The id is not known beforehand, so it is cut from the row and used in the queries below. The
    // rest, "4|0|1|2|Pick one", reads as horizontal radio buttons, no extra text, required, and
    // the answers' side setting chosen on the Type step.
    const QString preid = question.first().section('|', 0, 0);
    EXPECT_EQ(question.first().section('|', 1), QStringLiteral("4|0|1|2|Pick one"));
    EXPECT_EQ(
        Rows(window, "select etiqueta, valor from resddatos where preid = " + preid + " order by resid"),
        (QStringList{"Red|5", "Green|3", "Blue|1"}));
    EXPECT_EQ(Rows(window, "select valid, valor1, valor2 from predvalidacionatributo where preid = " + preid),
              QStringList{"0||"});
    // After Finish the outline has the new question selected, under the tag made of its id and its
    // page.
    EXPECT_EQ(Design(window).lbEsquema().Tag(Design(window).lbEsquema().ListIndex()),
              preid + QLatin1Char('-') + QString::number(ids.empty));
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(Design(window).ArregloPreIDDibujo().contains(preid.toInt()))
        << "the question is drawn on its page";

    // The toolbar's button opens the same editor.
    bool opened = false;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&opened](winWizardSeleccionSimple& editor) {
            opened = true;
            editor.pbCancel()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Simple Choice"));
    }
    EXPECT_TRUE(opened);
}

TEST_F(SingleChoiceEditorTest, AnExistingQuestionIsEditedWithItsAnswerIdsKept) {
    winPrincipal* window = Open(MakeDesignSurvey("Edit.ovs", false));
    ASSERT_NE(window, nullptr);
    // The ids are read before the edit, as only a comparison with them can tell an update from
    // rows deleted and written again.
    const QStringList before =
        Rows(window,
             QStringLiteral("select resid from resddatos where preid = %1 order by resid").arg(ids.choice));
    const QString tag = QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro);
    Select(window, tag);
    QString submenu;
    EXPECT_EQ(Design(window).EntradasEditar(&submenu),
              (QStringList{"Question...", "Type...", "Values...", "Validation..."}));
    QStringList seen;
    {
        // The entry "Values..." opens the editor directly on step 3, so a single Next reaches the
        // last step.
        ModalWatch<winWizardSeleccionSimple> watch([&seen](winWizardSeleccionSimple& editor) {
            seen << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle())
                 << editor.Encabezado()->text() << editor.efNombre()->text()
                 << editor.Respuestas().Textos().join(',')
                 << QString::number(editor.lbRespuesta()->columnWidth(2));
            editor.lbRespuesta()->SetCell(0, 1, QStringLiteral("Crimson"));
            editor.pbNext()->click();
            editor.pbFinish()->click();
        });
        Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso,
                                                QStringLiteral("Values..."));
    }
    // The comma after "Blue" comes from the empty last row of the list, the one used for adding.
    // The 0 is the width of the points column, as this survey is not scored.
    EXPECT_EQ(seen, (QStringList{"3 Step 3 of 4 - Values", "Edit Simple Choice Question", "Q2",
                                 "Red,Green,Blue,", "0"}));
    EXPECT_EQ(
        Rows(window,
             QStringLiteral("select resid from resddatos where preid = %1 order by resid").arg(ids.choice)),
        before);
    EXPECT_EQ(
        Rows(
            window,
            QStringLiteral("select etiqueta from resddatos where preid = %1 order by resid").arg(ids.choice)),
        (QStringList{"Crimson", "Green", "Blue"}));

    // A search hit in an answer selects its row on the Values step.
    const int blue = before.value(2).toInt();
    int selected = -1;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&selected](winWizardSeleccionSimple& editor) {
            // Packs step and row into one number: step 3 and row 2, counted from 0, give 32. If
            // the editor never opens, the value stays -1.
            selected = editor.CualFase * 10 + editor.lbRespuesta()->ListIndex();
            editor.pbCancel()->click();
        });
        ModFuncionesOV::AbrirWizard(ids.choice, {}, Design(window).Editores(), QStringLiteral("lbRespuesta"),
                                    QStringLiteral("Blue"), blue);
    }
    EXPECT_EQ(selected, 32);
}

TEST_F(SingleChoiceEditorTest, ALinkedQuestionLetsOnlyTextsAndPointsChange) {
    winPrincipal* window = Open(MakeDesignSurvey("Linked.ovs", true));
    ASSERT_NE(window, nullptr);
    Select(window, QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionSimple> watch([&seen, this](winWizardSeleccionSimple& editor) {
            QStringList enabled;
            // The order of this list is the order of the digits in the string. The expected
            // "10000000" says that only the first control, the name, is enabled. The casts give
            // all entries one type, which the braced list needs.
            for (QWidget* control :
                 {static_cast<QWidget*>(editor.efNombre()), static_cast<QWidget*>(editor.pmFormat()),
                  static_cast<QWidget*>(editor.pmOrientation()),
                  static_cast<QWidget*>(editor.rbOrientacionArriba()),
                  static_cast<QWidget*>(editor.cbExtraText()), static_cast<QWidget*>(editor.efFila()),
                  static_cast<QWidget*>(editor.chkRequerido()),
                  static_cast<QWidget*>(editor.pmValidaciones())}) {
                enabled << QString::number(control->isEnabled());
            }
            seen << enabled.join(QString());
            ConstantsListbox* list = editor.lbRespuesta();
            // Tries to add an answer and then to use the first answer's button. Both raise the
            // filter warning, and the count stays at 4: three answers and the row for adding.
            ClickRowButton(list, list->ListCount() - 1);
            ClickRowButton(list, 0);
            seen << BoxTexts().join('/') << QString::number(list->ListCount());
            // Text in column 1 and points in column 2 may still change. Only the second answer is
            // touched, so the other two keep their 0 points in the table.
            list->SetCell(1, 1, QStringLiteral("Olive"));
            list->SetCell(1, 2, QStringLiteral("7"));
            while (editor.CualFase < 4) {
                editor.pbNext()->click();
            }
            editor.pbFinish()->click();
        });
        // All the numbers passed are 0, so no question is named here. The one selected in the
        // outline above is edited, as the rows read below confirm.
        ModFuncionesOV::AbrirWizardSimple(Design(window).Editores(), false, false, true,
                                          QStringLiteral("Values..."), 0, 0, {}, {}, 0);
    }
    const QString warning = ModFuncionesOV::kWarModificarElementoConFiltro();
    EXPECT_EQ(seen, (QStringList{"10000000", warning + "/" + warning, "4"}));
    EXPECT_EQ(
        Rows(window, QStringLiteral("select etiqueta, valor from resddatos where preid = %1 order by resid")
                         .arg(ids.choice)),
        (QStringList{"Red|0", "Olive|7", "Blue|0"}));
    // Type 3 is what the question had before, so the edit has not changed its type.
    EXPECT_EQ(Rows(window, QStringLiteral("select tipid from preddatos where preid = %1").arg(ids.choice)),
              QStringList{"3"});

    // A locked survey refuses with its own message first.
    window->SetBaseDatosLocked(true);
    {
        ModalWatch<winWizardSeleccionSimple> watch([&seen, this](winWizardSeleccionSimple& editor) {
            // The same button that gave the filter warning now gives only the message for a locked
            // survey. Cancel follows, so nothing is saved.
            ClickRowButton(editor.lbRespuesta(), 0);
            seen << BoxTexts().join('/');
            editor.pbCancel()->click();
        });
        ModFuncionesOV::AbrirWizardSimple(Design(window).Editores(), true, false, false,
                                          QStringLiteral("Values..."), 0, 0, {}, {}, 0);
    }
    // The list still holds the three entries of the first editor, so only the last one belongs to
    // the locked survey.
    EXPECT_EQ(seen.last(), Secciones::kErrorBaseDatosLocked());
}

}  // namespace
