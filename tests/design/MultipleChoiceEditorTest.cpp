// The multiple-choice editor in a real survey window, offscreen: added from the Design menu with a
// selection range, its type and validation controls that follow one another, and an existing
// question whose stored highest bound exceeds its answers opened and finished without a change.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "DesignWindowTest.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ccStyle.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;

// Drives the modal editor from inside a ModalWatch handler, then reads the survey's tables to see
// what was saved. A test builds and opens a survey, selects an outline row and registers the
// handler before the call that opens the editor, because that call does not return until the
// editor closes. What the handler sees goes into a list that is compared afterwards.
class MultipleChoiceEditorTest : public DesignWindowTest {
  protected:
    // Hides the base method of the same name and passes it a callback that adds the stored range.
    // The callback reads ids.check, so the base has to fill ids before running it. With
    // storedRange the check question becomes required and gets validation 3 with bounds 1 and 5;
    // both writes must return 1, or the later expectations would start from a different survey.
    QString MakeDesignSurvey(const QString& name, bool storedRange) {
        return DesignWindowTest::MakeDesignSurvey(name, [&](PageSurvey& survey) {
            if (storedRange) {
                EXPECT_EQ(Preguntas(&survey.db()).ActualizarRequerido(ids.check, true), 1);
                EXPECT_EQ(Preguntas(&survey.db()).InsertarValidacion(ids.check, 3, "1", "5"), 1);
            }
        });
    }
};

TEST_F(MultipleChoiceEditorTest, ACheckBoxQuestionWithASelectionRangeIsAdded) {
    winPrincipal* window = Open(MakeDesignSurvey("Road.ovs", false));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    QStringList seen;
    {
        // The handler has to exist before trigger() below, since the editor runs modally inside
        // that call. The enclosing braces end this watch before the toolbar part sets up its own.
        ModalWatch<winWizardSeleccionMultiple> watch([&seen, this](winWizardSeleccionMultiple& editor) {
            seen << editor.Encabezado()->text() << editor.windowTitle();
            editor.pbNext()->click();
            editor.efNombre()->setText(QStringLiteral("Drinks"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("What do you drink?"));
            editor.pbNext()->click();
            seen << editor.pmFormat()->currentText() << editor.pmOrientation()->currentText();
            // Row 1 is the list format, which switches the orientation off and hides the extra
            // text; the format then goes back to row 0 so that the question is saved as
            // checkboxes.
            editor.pmFormat()->setCurrentIndex(1);
            seen << QStringLiteral("list orientation:%1 extra:%2")
                        .arg(editor.pmOrientation()->isEnabled())
                        .arg(editor.gbExtraText()->isVisibleTo(&editor));
            editor.pmFormat()->setCurrentIndex(0);
            editor.pbNext()->click();
            // Three answers give the bound popups of the last step their rows 1 to 3. Juice has no
            // value, and is expected to be stored with 0.
            editor.Respuestas().Llenar({{"Tea", "1"}, {"Coffee", "2"}, {"Juice", ""}});
            editor.pbNext()->click();
            seen << editor.windowTitle();
            editor.chkRequerido()->setChecked(true);
            // The validation is found by its code, 3, and not by its row, so the test does not
            // depend on the order of the popup.
            editor.pmValidaciones()->setCurrentIndex(editor.pmValidaciones()->findData(3));
            QStringList rows;
            for (int i = 0; i < editor.pmValor1()->count(); ++i) {
                rows << editor.pmValor1()->itemText(i);
            }
            // The first popup row is blank, so a row's index equals the bound it shows: index 3 is
            // "3".
            seen << rows.join(',') << QString::number(editor.pmValor1()->isVisibleTo(&editor));
            // Both bounds empty, then reversed: refused in turn.
            editor.pbFinish()->click();
            // Lowest 3 with highest 2 is the reversed range. Lowering only the first bound to 1
            // afterwards makes it 1 to 2, which the third press of Finish accepts.
            editor.pmValor1()->setCurrentIndex(3);
            editor.pmValor2()->setCurrentIndex(2);
            editor.pbFinish()->click();
            seen << BoxTexts().join('/');
            editor.pmValor1()->setCurrentIndex(1);
            editor.efMensajeValidacion()->setText(QStringLiteral("One or two, please"));
            editor.pbFinish()->click();
        });
        Item(MenuItem::AgregarPreguntaMultiple)->trigger();
    }
    EXPECT_EQ(seen, (QStringList{
                        "Add Multiple Choice Question", "Multiple Choice Question", "Checkboxes", "Vertical",
                        "list orientation:0 extra:0", "Step 4 of 4 - Validation", ",1,2,3", "1",
                        SeleccionMultipleTextos::kErrorValoresValidacionDebenEstarLlenosSeleccionMultiple() +
                            "/" + SeleccionMultipleTextos::kErrorElRangoMayorNoPuedeSerMenorAlMinimo()}));
    // The inner join returns a row only if both the question and its validation were written. The
    // new id comes first in the row: it is cut off for the comparison, as its value is not known
    // beforehand, and reused to find the answers.
    const QStringList question =
        Rows(window,
             QStringLiteral("select p.preid, p.tipid, p.obligatorio, p.mensajevalidacion, v.valid, v.valor1, "
                            "v.valor2 from preddatos p join predvalidacionatributo v on v.preid = p.preid "
                            "where p.pagid = %1")
                 .arg(ids.empty));
    ASSERT_EQ(question.size(), 1);
    EXPECT_EQ(question.first().section('|', 1), QStringLiteral("6|1|One or two, please|3|1|2"));
    EXPECT_EQ(Rows(window, "select etiqueta, valor from resddatos where preid = " +
                               question.first().section('|', 0, 0) + " order by resid"),
              (QStringList{"Tea|1", "Coffee|2", "Juice|0"}));

    // Set by the handler, so it shows that the toolbar button really brought up the editor; Press
    // returning true would not prove that alone.
    bool opened = false;
    {
        ModalWatch<winWizardSeleccionMultiple> watch([&opened](winWizardSeleccionMultiple& editor) {
            opened = true;
            editor.pbCancel()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Multiple Choice"));
    }
    EXPECT_TRUE(opened);
}

TEST_F(MultipleChoiceEditorTest, AStoredBoundBeyondTheAnswersOpensAndIsKept) {
    winPrincipal* window = Open(MakeDesignSurvey("Bound.ovs", true));
    ASSERT_NE(window, nullptr);
    Select(window, QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionMultiple> watch([&seen](winWizardSeleccionMultiple& editor) {
            // The editor opens directly on step 4. The lowest bound 1 is selected, while the
            // highest popup has no row for 5 and so stands at index -1.
            seen << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle())
                 << editor.Encabezado()->text() << editor.pmValidaciones()->currentText()
                 << QStringLiteral("%1 %2")
                        .arg(editor.pmValor1()->currentText())
                        .arg(editor.pmValor2()->currentIndex())
                 << QString::number(editor.chkRequerido()->isChecked());
            editor.pbFinish()->click();
        });
        ModFuncionesOV::AbrirWizard(ids.check, QStringLiteral("Validation..."), Design(window).Editores());
    }
    EXPECT_EQ(seen, (QStringList{"4 Step 4 of 4 - Validation", "Edit Multiple Choice Question",
                                 "Selection Range", "1 -1", "1"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    // The 5 must survive although the popup shows nothing for it. A save that simply took the
    // popup's text would replace it with an empty bound.
    EXPECT_EQ(Rows(window,
                   QStringLiteral("select valid, valor1, valor2 from predvalidacionatributo where preid = %1")
                       .arg(ids.check)),
              QStringList{"3|1|5"});
}

TEST_F(MultipleChoiceEditorTest, ALinkedQuestionKeepsItsTypeAndRange) {
    winPrincipal* window = Open(MakeDesignSurvey("Linked.ovs", true));
    ASSERT_NE(window, nullptr);
    Select(window, QStringLiteral("%1-%2").arg(ids.check).arg(ids.rank));
    QStringList seen;
    {
        ModalWatch<winWizardSeleccionMultiple> watch([&seen, this](winWizardSeleccionMultiple& editor) {
            QStringList enabled;
            // The casts give the braced list a single element type, without which the loop would
            // not compile. The order matters too: the digits in the expected "0000001" follow it,
            // so only the last control, the validation message, can be edited.
            for (QWidget* control :
                 {static_cast<QWidget*>(editor.pmFormat()), static_cast<QWidget*>(editor.pmOrientation()),
                  static_cast<QWidget*>(editor.cbExtraText()), static_cast<QWidget*>(editor.chkRequerido()),
                  static_cast<QWidget*>(editor.pmValidaciones()), static_cast<QWidget*>(editor.pmValor1()),
                  static_cast<QWidget*>(editor.efMensajeValidacion())}) {
                enabled << QString::number(control->isEnabled());
            }
            seen << enabled.join(QString()) << QString::number(editor.pmValor1()->isVisibleTo(&editor));
            editor.efMensajeValidacion()->setText(QStringLiteral("Tick one"));
            editor.pbFinish()->click();
        });
        // No question id is passed here, so the edited question follows from the row selected
        // above.
        ModFuncionesOV::AbrirWizardMultiple(Design(window).Editores(), false, true, false,
                                            QStringLiteral("Validation..."), 0, 0, {}, {}, 0);
    }
    EXPECT_EQ(seen, (QStringList{"0000001", "1"}));
    // Only the message may differ from what was stored: type 6 and the range 3|1|5 stay, although
    // their controls were disabled when the editor saved.
    EXPECT_EQ(
        Rows(window, QStringLiteral("select p.tipid, p.mensajevalidacion, v.valid, v.valor1, v.valor2 from "
                                    "preddatos p join predvalidacionatributo v on v.preid = p.preid where "
                                    "p.preid = %1")
                         .arg(ids.check)),
        QStringList{"6|Tick one|3|1|5"});
}

}  // namespace
