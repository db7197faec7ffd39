// The matrix and ranking editors in a real survey window, offscreen: added from the design toolbar
// and the Design menu, walked through their steps (a scored scale; ranks that follow the items and
// cannot be typed or deleted), opened again on the group's outline row filled as it was stored,
// edited into another number of answers; a group used by a condition whose lists refuse more or
// fewer rows (plus button, minus button, Ctrl+Backspace, a drop) while its texts and points still
// change; and the Edit entries and the steps the launcher opens at.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "DesignWindowTest.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/ccStyle.h"
#include "design/ModAccionesEsquema.h"
#include "design/PreguntaGrupoDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;
using Fila = AnswerListChecks::FilaRespuesta;

// Drives the matrix and ranking editors through real windows and then reads the survey's database
// to see what they stored. Each test builds a survey, opens it, and installs a ModalWatch before
// the action that opens the editor, because the dialog is modal and the watch's callback has to
// work it while that action is still running. Callbacks record what they see in string lists,
// which are compared after the dialog closes along with the message boxes and the SQL rows. The
// helpers here read the outline selection, flatten a group's answers into one string and click a
// row's button.
class GroupEditorWindowsTest : public DesignWindowTest {
  protected:
    // Gives the tag of the current outline row, or an empty string when nothing is selected. A
    // group's row carries "matriz" plus its matid, so a test can tell it from a single question's
    // row.
    QString Selected(winPrincipal* window) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        return list.ListIndex() >= 0 ? list.Tag(list.ListIndex()) : QString();
    }
    // The design survey, scoring its answers when quiz is set.
    QString MakeDesignSurvey(const QString& name, bool quiz) {
        // The base helper builds the survey and hands it to this callback for the change. The
        // attribute is stored as the text True or False, not as a number.
        return DesignWindowTest::MakeDesignSurvey(name, [&](PageSurvey& survey) {
            EXPECT_TRUE(survey.db().Execute(
                QStringLiteral("UPDATE encdatributo SET valor = ? WHERE descripcion = 'cuestionario'"),
                {quiz ? QStringLiteral("True") : QStringLiteral("False")}));
        });
    }
    // Every member's answers as "label:points", members by "/".
    QString Scales(winPrincipal* window, int matid) {
        // Members come in page order and each member's answers in resid order, so the string shows
        // the stored sequence as well as the content. Two members that share two answers read
        // "Low:0,High:1/Low:0,High:1", and a member that missed an update stands out at once.
        QStringList members;
        for (const QString& preid :
             Rows(window,
                  QStringLiteral("select m.preid from predmatriz m join preddatos p on p.preid = m.preid "
                                 "where m.matid = %1 order by p.orden")
                      .arg(matid))) {
            members << Rows(window,
                            QStringLiteral("select etiqueta || ':' || valor from resddatos where preid "
                                           "= %1 order by resid")
                                .arg(preid))
                           .join(QLatin1Char(','));
        }
        return members.join(QLatin1Char('/'));
    }
    // A press on the row button of the list's row (column 0).
    static void PressRowButton(ConstantsListbox* list, int row) {
        // The height comes from the row's item and the horizontal position from column 0, so the
        // point stays on the button cell if the columns are resized or scrolled. The click goes to
        // the viewport, since that is the widget of an item view that receives mouse events. The
        // row must be visible for its rectangle to be valid.
        const QRect cell = list->visualItemRect(list->RowItem(row));
        const QPoint point(list->columnViewportPosition(0) + list->columnWidth(0) / 2, cell.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
};

TEST_F(GroupEditorWindowsTest, AScoredMatrixIsAddedFromTheToolbarAndEditedFromItsOutlineRow) {
    // The survey scores its answers, so the points typed in the Values step matter here.
    winPrincipal* window = Open(MakeDesignSurvey("Matrix.ovs", true));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.intro));
    QStringList seen;
    {
        // The watch has to exist before the toolbar press below: Press does not return until the
        // editor has closed.
        ModalWatch<winWizardEvaluacion> watch([&seen](winWizardEvaluacion& editor) {
            seen << editor.Encabezado()->text();
            // Clicks past whatever comes before the title step. CualFase is the current step, and
            // the loop ends only once Next has brought it to 1.
            while (editor.CualFase < 1) {
                editor.pbNext()->click();
            }
            seen << editor.windowTitle();
            // The title step refuses an empty title.
            editor.efNombre()->setText(QStringLiteral("Service"));
            // The name is filled but the question text is still empty, so this Next is refused:
            // CualFase stays 1 and one message box appears. The second Next, after the text is
            // set, moves on.
            editor.pbNext()->click();
            seen << QString::number(editor.CualFase);
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Rate our service"));
            editor.pbNext()->click();
            seen << editor.windowTitle();
            for (const char* row : {"Food", "Staff", "Rooms"}) {
                editor.Filas()->AgregarFila(QString::fromLatin1(row));
            }
            editor.pbNext()->click();
            // Column 2 of the values list holds the points. Its width of 60 is checked because the
            // scored survey has to show it.
            seen << editor.windowTitle() << QString::number(editor.lbRespuesta()->columnWidth(2));
            editor.Escala()->AgregarFila(QStringLiteral("Poor"), QStringLiteral("0"));
            editor.Escala()->AgregarFila(QStringLiteral("Fair"), QStringLiteral("1"));
            editor.Escala()->AgregarFila(QStringLiteral("Good"), QStringLiteral("2"));
            editor.Escala()->AgregarFila(QStringLiteral("Great"), QStringLiteral("12"));
            editor.pbNext()->click();
            // Read before the required box is ticked: Finish is already visible on the last step,
            // while the validation list is still disabled although it shows its text.
            seen << editor.windowTitle() << QString::number(editor.pbFinish()->isVisible())
                 << QString::number(editor.pmValidaciones()->isEnabled())
                 << editor.pmValidaciones()->currentText();
            editor.chkRequerido()->setChecked(true);
            editor.efMensajeValidacion()->setText(QStringLiteral("Rate every row"));
            editor.pbFinish()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Matrix"));
    }
    EXPECT_EQ(seen, (QStringList{"Add Matrix Question", "Step 1 of 4 - Title", "1", "Step 2 of 4 - Questions",
                                 "Step 3 of 4 - Values", "60", "Step 4 of 4 - Validation", "1", "0",
                                 "Value Required"}));
    // The only box in the whole walk is the refusal of the empty question text.
    EXPECT_EQ(BoxTexts(), QStringList{EvaluacionTextos::kErrorLlenarTodosCamposEvaluacion()});
    const QStringList matids = Rows(window, "select matid from predmatriznombre where nombre = 'Service'");
    ASSERT_EQ(matids.size(), 1);
    const int matid = matids.first().toInt();
    // Each matrix row is stored as a question of its own, of type 9. The required flag and the
    // message were set once in the editor but must reach all three members, each with exactly one
    // validation attribute row.
    EXPECT_EQ(Rows(window, QStringLiteral("select p.pregunta, p.tipid, p.obligatorio, p.mensajevalidacion, "
                                          "(select count(*) from predvalidacionatributo v where v.preid = "
                                          "p.preid) from preddatos p join predmatriz m on m.preid = p.preid "
                                          "where m.matid = %1 order by p.orden")
                               .arg(matid)),
              (QStringList{"Food|9|1|Rate every row|1", "Staff|9|1|Rate every row|1",
                           "Rooms|9|1|Rate every row|1"}));
    // The scale was typed once and is copied to each member, so three rows of four answers make
    // twelve stored answers.
    EXPECT_EQ(
        Scales(window, matid),
        QStringLiteral("Poor:0,Fair:1,Good:2,Great:12/Poor:0,Fair:1,Good:2,Great:12/Poor:0,Fair:1,Good:2,"
                       "Great:12"));
    // After the insert the outline stands on the group's own row, not on one of its members. The
    // second half of the test relies on this, because AbrirEditorSeleccionado opens whatever is
    // selected.
    EXPECT_EQ(Selected(window), QStringLiteral("matriz%1").arg(matid));
    EXPECT_TRUE(window->windowTitle().contains(QLatin1String(" *")));

    // Return on the group's row opens the editor filled as stored; a fifth answer rebuilds the rows.
    QStringList filled;
    {
        ModalWatch<winWizardEvaluacion> watch([&filled](winWizardEvaluacion& editor) {
            QStringList rows;
            for (const Fila& fila : editor.Filas()->Filas()) {
                rows << fila.texto;
            }
            QStringList scale;
            for (const Fila& fila : editor.Escala()->Filas()) {
                scale << fila.texto + QLatin1Char(':') + fila.puntos;
            }
            // The last value, OrdenMinimo, is expected to be 3: the page already holds two
            // questions, so the group's first member, Food, sits at position 3.
            filled << editor.Encabezado()->text() << editor.efNombre()->text()
                   << editor.MyccStyle()->findChild<QTextEdit*>()->toPlainText()
                   << rows.join(QLatin1Char(',')) << scale.join(QLatin1Char(','))
                   << QString::number(editor.chkRequerido()->isChecked())
                   << editor.efMensajeValidacion()->text() << QString::number(editor.OrdenMinimo);
            editor.Escala()->AgregarFila(QStringLiteral("Superb"), QStringLiteral("20"));
            // Goes through the remaining steps with Next, so the checks of each step run on the
            // stored content. A step that refused would keep the loop from reaching 4.
            while (editor.CualFase < 4) {
                editor.pbNext()->click();
            }
            editor.pbFinish()->click();
        });
        Design(window).AbrirEditorSeleccionado();
    }
    EXPECT_EQ(filled, (QStringList{"Edit Matrix Question", "Service", "Rate our service", "Food,Staff,Rooms",
                                   "Poor:0,Fair:1,Good:2,Great:12", "1", "Rate every row", "3"}));
    // The earlier refusal was already read above, so an empty list means that reopening and saving
    // raised no box.
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(
        Scales(window, matid),
        QStringLiteral("Poor:0,Fair:1,Good:2,Great:12,Superb:20/Poor:0,Fair:1,Good:2,Great:12,Superb:20/"
                       "Poor:0,Fair:1,Good:2,Great:12,Superb:20"));
    // The members must keep their place after the page's two other questions and their own order,
    // even though a changed number of answers makes the editor rebuild them.
    EXPECT_EQ(
        Rows(window, QStringLiteral("select group_concat(pregunta) from (select pregunta from preddatos "
                                    "where pagid = %1 order by orden)")
                         .arg(ids.intro)),
        QStringList{"Your name?,Pick one,Food,Staff,Rooms"});
    // The matid is the same as before the edit: the group is updated in place, not replaced by a
    // new one.
    EXPECT_EQ(Selected(window), QStringLiteral("matriz%1").arg(matid));
}

TEST_F(GroupEditorWindowsTest, ALinkedMatrixLetsOnlyItsTextsAndPointsChange) {
    const QString path = MakeDesignSurvey("Linked.ovs", false);
    {
        // The condition is written to the file through a separate document, in a block of its own
        // so that this document is gone before the window opens the same path.
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        // Ties the rule to the lowest resid of the matrix's first member. One answer of one member
        // in use is enough to lock the rows and the values of the whole group.
        ASSERT_TRUE(document.Connection().Execute(
            QStringLiteral("insert into regdcondicion (codid, regid, resid) select 1, 1, min(resid) from "
                           "resddatos where preid = %1")
                .arg(ids.matrixFirst)));
        ASSERT_TRUE(document.Save().Written());
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    Select(window, QStringLiteral("matriz%1").arg(ids.matrixId));
    // The text is left out because it will change. The preid values are included, so members
    // deleted and inserted again would show up as a difference even if the page looked the same.
    const QStringList before =
        Rows(window, "select preid, pagid, tipid, orden from preddatos where tipid = 9 order by orden");
    QStringList seen;
    {
        ModalWatch<winWizardEvaluacion> watch([&seen](winWizardEvaluacion& editor) {
            // Setting CualFase and calling AvanzaWizard goes straight to a step without clicking
            // Next.
            editor.CualFase = 2;
            editor.AvanzaWizard();
            ConstantsListbox* rows = editor.lbPregunta();
            // The plus button, a row's minus button and Ctrl+Backspace on a selected row.
            PressRowButton(rows, rows->ListCount() - 1);
            PressRowButton(rows, 0);
            rows->SetListIndex(1);
            rows->setFocus();
            QTest::keyClick(rows, Qt::Key_Backspace, Qt::ControlModifier);
            // The count is still 4 after three refused attempts. Dragging is off, so the rows
            // cannot be reordered, and the required box is locked as well.
            seen << QString::number(rows->ListCount()) << QString::number(rows->dragEnabled())
                 << QString::number(editor.chkRequerido()->isEnabled());
            // Texts and points still change.
            rows->SetCell(0, 1, QStringLiteral("Cellar"));
            editor.CualFase = 3;
            editor.AvanzaWizard();
            // The values list is built the same way: three answers and the plus row, so a refused
            // addition leaves 4.
            PressRowButton(editor.lbRespuesta(), editor.lbRespuesta()->ListCount() - 1);
            seen << QString::number(editor.lbRespuesta()->ListCount());
            // Row 2 is the third answer, High, and column 2 its points.
            editor.lbRespuesta()->SetCell(2, 2, QStringLiteral("7"));
            editor.CualFase = 4;
            editor.AvanzaWizard();
            editor.pbFinish()->click();
        });
        // The boxes before the question of Ctrl+Backspace take an answer each; Yes to the question.
        for (int box = 0; box < 4; ++box) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
        }
        Design(window).AbrirEditorSeleccionado();
    }
    EXPECT_EQ(seen, (QStringList{"4", "0", "0", "4"}));
    const QString warning = ModFuncionesOV::kWarModificarElementoConRegla();
    // Kept in a variable because both the count and the search below need the same list.
    const QStringList boxes = BoxTexts();
    // The dispatcher's warning, then one refusal per attempt after the question of Ctrl+Backspace.
    EXPECT_EQ(boxes.count(warning), 5) << boxes.join(" / ").toStdString();
    EXPECT_TRUE(boxes.contains(EvaluacionTextos::kDeseaBorrarDato()));
    EXPECT_EQ(Rows(window, "select preid, pagid, tipid, orden from preddatos where tipid = 9 order by orden"),
              before);
    EXPECT_EQ(
        Rows(window, QStringLiteral("select pregunta from preddatos where preid = %1").arg(ids.matrixFirst)),
        QStringList{"Cellar"});
    // The points were changed in one cell, yet High is 7 in all three members: a change of points
    // is written to the whole group without rebuilding it.
    EXPECT_EQ(Scales(window, ids.matrixId),
              QStringLiteral("Low:0,Mid:0,High:7/Low:0,Mid:0,High:7/Low:0,Mid:0,High:7"));
}

TEST_F(GroupEditorWindowsTest, TheMenuAndTheEditEntriesOpenTheGroupEditors) {
    winPrincipal* window = Open(MakeDesignSurvey("Entries.ovs", false));
    ASSERT_NE(window, nullptr);
    // Design > Add Question > Matrix on the final page is refused before any editor opens.
    Select(window, QString::number(ids.final));
    int opened = 0;
    {
        // One watch spans both attempts, so a count of 1 proves that the final page opened no
        // editor and that the empty page did. Cancel leaves the survey as it was.
        ModalWatch<winWizardEvaluacion> watch([&opened](winWizardEvaluacion& editor) {
            ++opened;
            editor.pbCancel()->click();
        });
        Design(window).MenuAgregarPreguntaEvaluacion();
        Select(window, QString::number(ids.empty));
        app->MenuBar().Item(MenuItem::AgregarPreguntaEvaluacion)->trigger();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(BoxTexts(), QStringList{ModAccionesEsquema::kErrorAccionDragConPaginaFinal()});

    // The group's Edit entries lead to their steps; a hit on a row selects it.
    Select(window, QStringLiteral("matriz%1").arg(ids.matrixId));
    QString submenu;
    EXPECT_EQ(Design(window).EntradasEditar(&submenu),
              (QStringList{"Title...", "Questions...", "Values...", "Validation..."}));
    QStringList seen;
    // Shared by the five openings below. Each adds one line with the step, the title and the
    // selected row in the questions and values lists, where -1 means no selection.
    const auto look = [&seen](winWizardEvaluacion& editor) {
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(editor.CualFase)
                    .arg(editor.windowTitle())
                    .arg(editor.lbPregunta()->ListIndex())
                    .arg(editor.lbRespuesta()->ListIndex());
        editor.pbCancel()->click();
    };
    const int third =
        Rows(window, QStringLiteral("select m.preid from predmatriz m join preddatos p on p.preid = "
                                    "m.preid where m.matid = %1 order by p.orden")
                         .arg(ids.matrixId))
            .value(2)
            .toInt();
    // A hit on an answer counts the answers of the rows before the last: three labels, three rows.
    const int thirdAnswer =
        Rows(window, QStringLiteral("select resid from resddatos where preid = %1 order by resid")
                         .arg(ids.matrixFirst))
            .value(2)
            .toInt();
    // The first value is the step asked for, but a field hit decides the step itself: RowQuestion
    // with 1 lands on step 2, and Answer with 0 on step 3. With three labels per row and
    // consecutive ids, thirdAnswer + 6 is the third answer of the last row and selects index 2.
    // The plain thirdAnswer belongs to the first row and ends at index 0.
    for (const auto& [paso, control, extra] : {std::tuple<int, DesignField, int>{3, DesignField::None, 0},
                                               {4, DesignField::None, 0},
                                               {1, DesignField::RowQuestion, third},
                                               {0, DesignField::Answer, thirdAnswer + 6},
                                               {0, DesignField::Answer, thirdAnswer}}) {
        ModalWatch<winWizardEvaluacion> watch(look);
        // The id passed is that of a member question, not the matid. The launcher opens the editor
        // of the group it belongs to.
        ModFuncionesOV::AbrirWizard(ids.matrixFirst, paso, Design(window).Editores(), control, QString(),
                                    extra);
    }
    EXPECT_EQ(seen, (QStringList{"3 Step 3 of 4 - Values -1 -1", "4 Step 4 of 4 - Validation -1 -1",
                                 "2 Step 2 of 4 - Questions 2 -1", "3 Step 3 of 4 - Values -1 2",
                                 "3 Step 3 of 4 - Values -1 0"}));

    // The ranking group's Validation entry passes through its Values step, which builds the ranks.
    Select(window, QStringLiteral("matriz%1").arg(ids.rankingId));
    QString ranking;
    {
        ModalWatch<winWizardClasificacion> watch([&ranking](winWizardClasificacion& editor) {
            // Records the step reached, the ranks shown and the number of answers the items'
            // controller holds. The last two must agree: two items give two ranks, although the
            // editor was asked for step 4.
            ranking = QStringLiteral("%1 %2 %3")
                          .arg(editor.CualFase)
                          .arg(editor.lbRespuesta()->topLevelItemCount())
                          .arg(editor.Filas()->Respuestas());
            editor.pbCancel()->click();
        });
        ModFuncionesOV::AbrirWizard(ids.rankingFirst, 4, Design(window).Editores());
    }
    EXPECT_EQ(ranking, QStringLiteral("4 2 2"));
}

TEST_F(GroupEditorWindowsTest, ARankingIsAddedFromTheToolbarAndALinkedOneKeepsItsItems) {
    winPrincipal* window = Open(MakeDesignSurvey("Ranking.ovs", false));
    ASSERT_NE(window, nullptr);
    Select(window, QString::number(ids.empty));
    QStringList seen;
    {
        ModalWatch<winWizardClasificacion> watch([&seen](winWizardClasificacion& editor) {
            seen << editor.Encabezado()->text();
            while (editor.CualFase < 1) {
                editor.pbNext()->click();
            }
            editor.efNombre()->setText(QStringLiteral("Fruit"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Rank the fruit"));
            editor.pbNext()->click();
            for (const char* item : {"Apple", "Pear", "Plum", "Fig"}) {
                editor.Filas()->AgregarFila(QString::fromLatin1(item));
            }
            // Entering the Values step creates one rank per item, so four items give the labels 1
            // to 4.
            editor.pbNext()->click();
            QTreeWidget* ranks = editor.lbRespuesta();
            // A rank is made current first, so that the deleting keys have a row they could act
            // on.
            ranks->setCurrentItem(ranks->topLevelItem(1));
            ranks->setFocus();
            // Three ways of deleting and one typed letter. The labels read afterwards must still
            // be 1,2,3,4.
            for (const auto& [key, modifiers] :
                 {std::pair{Qt::Key_Delete, Qt::NoModifier},
                  std::pair{Qt::Key_Backspace, Qt::ControlModifier},
                  std::pair{Qt::Key_Backspace, Qt::NoModifier}, std::pair{Qt::Key_X, Qt::NoModifier}}) {
                QTest::keyClick(ranks, key, modifiers);
            }
            QStringList labels;
            for (int row = 0; row < ranks->topLevelItemCount(); ++row) {
                labels << ranks->topLevelItem(row)->text(0);
            }
            seen << editor.windowTitle() << labels.join(QLatin1Char(','))
                 << QString::number(ranks->editTriggers() == QAbstractItemView::NoEditTriggers);
            editor.pbNext()->click();
            // Nothing was ticked here: a ranking comes with its required box checked and locked,
            // so its validation list is enabled from the start, unlike the matrix's.
            seen << editor.windowTitle() << QString::number(editor.chkRequerido()->isChecked())
                 << QString::number(editor.chkRequerido()->isEnabled())
                 << QString::number(editor.pmValidaciones()->isEnabled());
            editor.efMensajeValidacion()->setText(QStringLiteral("Rank them all"));
            editor.pbFinish()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Ranking"));
    }
    EXPECT_EQ(seen, (QStringList{"Add Ranking Question", "Step 3 of 4 - Values", "1,2,3,4", "1",
                                 "Step 4 of 4 - Validation", "1", "0", "1"}));
    // The keys pressed on the ranks are ignored without any message.
    EXPECT_EQ(BoxTexts(), QStringList());
    const QStringList matids = Rows(window, "select matid from predmatriznombre where nombre = 'Fruit'");
    ASSERT_EQ(matids.size(), 1);
    const int matid = matids.first().toInt();
    // The page was empty, so the positions run from 1 to 4. Ranking items are stored as type 10,
    // each required and each with one validation attribute row.
    EXPECT_EQ(
        Rows(window, QStringLiteral("select p.orden, p.pregunta, p.tipid, p.obligatorio, (select count(*) "
                                    "from predvalidacionatributo v where v.preid = p.preid) from preddatos "
                                    "p where p.pagid = %1 order by p.orden")
                         .arg(ids.empty)),
        (QStringList{"1|Apple|10|1|1", "2|Pear|10|1|1", "3|Plum|10|1|1", "4|Fig|10|1|1"}));
    // Each of the four items holds all four ranks, with 0 points.
    EXPECT_EQ(Scales(window, matid),
              QStringLiteral("1:0,2:0,3:0,4:0/1:0,2:0,3:0,4:0/1:0,2:0,3:0,4:0/1:0,2:0,3:0,4:0"));
    EXPECT_EQ(Selected(window), QStringLiteral("matriz%1").arg(matid));

    // A condition uses the group: no item comes or goes, whatever the way; texts still change.
    ASSERT_TRUE(window->DBLite()->Execute(
        QStringLiteral(
            "insert into regdcondicion (codid, regid, resid) select 1, 1, min(resid) from resddatos "
            "where preid in (select preid from predmatriz where matid = %1)")
            .arg(matid)));
    const QStringList before =
        Rows(window, QStringLiteral("select preid, orden from preddatos where pagid = %1 "
                                    "order by orden")
                         .arg(ids.empty));
    QStringList linked;
    {
        ModalWatch<winWizardClasificacion> watch([&linked](winWizardClasificacion& editor) {
            editor.CualFase = 2;
            editor.AvanzaWizard();
            ConstantsListbox* items = editor.lbPregunta();
            PressRowButton(items, items->ListCount() - 1);
            PressRowButton(items, 0);
            items->SetListIndex(2);
            items->setFocus();
            QTest::keyClick(items, Qt::Key_Backspace, Qt::ControlModifier);
            // The signal is emitted by hand in place of a real drag. The two lines of text stand
            // for two new items, but the drop as a whole gets a single refusal.
            QMimeData dropped;
            dropped.setText(QStringLiteral("Kiwi\nLime"));
            emit items->DropObject(&dropped);
            // Four items and the plus row make 5, so neither the deletions nor the drop changed
            // the list.
            linked << QString::number(items->ListCount()) << QString::number(items->dragEnabled());
            items->SetCell(0, 1, QStringLiteral("Green apple"));
            editor.CualFase = 4;
            editor.AvanzaWizard();
            editor.pbFinish()->click();
        });
        // As with the linked matrix, the fourth answer is the Yes to the deletion question. The
        // refusal that follows it and the one for the drop come after the queued answers.
        for (int box = 0; box < 4; ++box) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
        }
        Design(window).AbrirEditorSeleccionado();
    }
    EXPECT_EQ(linked, (QStringList{"5", "0"}));
    const QStringList boxes = BoxTexts();
    // The dispatcher's warning plus one refusal each for plus, minus, Ctrl+Backspace and the drop.
    EXPECT_EQ(boxes.count(ModFuncionesOV::kWarModificarElementoConRegla()), 5)
        << boxes.join(" / ").toStdString();
    EXPECT_EQ(
        Rows(window, QStringLiteral("select preid, orden from preddatos where pagid = %1 order by orden")
                         .arg(ids.empty)),
        before);
    // Only the first text differs. Together with the unchanged ids above, this shows that the item
    // was renamed in place.
    EXPECT_EQ(
        Rows(window, QStringLiteral("select group_concat(pregunta) from (select pregunta from preddatos "
                                    "where pagid = %1 order by orden)")
                         .arg(ids.empty)),
        QStringList{"Green apple,Pear,Plum,Fig"});
}

}  // namespace
