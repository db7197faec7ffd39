// The page and open-question editors in a real survey window, offscreen: reached from the Design
// menu, the design toolbar, the outline (Return, double click) and the Edit entries; their steps,
// titles and buttons; the controls that enable one another; what they write, read back with SQL;
// the outline and the page picture afterwards; and the add commands' refusals.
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
#include <QToolButton>

#include "DesignWindowTest.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "controls/widgets/ccStyle.h"
#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardTexto.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "section/SectionTexts.h"
#include "support/ModalWatch.h"
#include "support/QuestionRows.h"
#include "support/TypingUndo.h"

namespace {

using namespace DocumentWindowRules;

// Opens real survey files in a window and operates the page and open-question editors through
// their widgets. An editor opened by a command is modal, so the ModalWatch handler that fills and
// closes it is set up first, and the triggering call sits inside the watch's scope. Handlers copy
// what they see into locals of the test, because the expectations run after the editor has closed.
// Results are then read back from the tables with Rows, from the outline with Selected and from
// the message boxes with BoxTexts. Reading BoxTexts also empties it, so each check covers only the
// messages since the last read.
class EditorWindowsTest : public DesignWindowTest {
  protected:
    // Gives the tag of the current outline row, or an empty string when no row is current
    // (ListIndex is negative). A page's tag is its id, as "2"; a question's is its own id and then
    // its page's, as "1-1".
    QString Selected(winPrincipal* window) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        return list.ListIndex() >= 0 ? list.Tag(list.ListIndex()) : QString();
    }
    // Walks an open-question editor from its first page to Finish with these values.
    static void FillOpenQuestion(winWizardTexto& editor, const QString& name, bool required) {
        // Step 0 is the introduction, which can be switched off, so an editor may already stand on
        // step 1 and then the loop does nothing. The same holds when a caller has clicked Next
        // beforehand.
        while (editor.CualFase < 1) {
            editor.pbNext()->click();
        }
        editor.efNombre()->setText(name);
        editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("How old are you?"));
        editor.pbNext()->click();
        // The two sizes are stored together in one column, rows first: 2 and 30 become "2;30" in
        // atributo. The side orientation chosen below is stored as 2.
        editor.efFila()->setText(QStringLiteral("2"));
        editor.efColumna()->setText(QStringLiteral("30"));
        editor.rbOrientacionLado()->setChecked(true);
        editor.pbNext()->click();
        // The box has to be ticked before the rest, since the validation list and the message are
        // disabled until the question is required. With required false the third step is left as
        // it opened.
        if (required) {
            editor.chkRequerido()->setChecked(true);
            // Chosen by the entry's data and not by its position: data 2 is the numeric range, and
            // the same 2 is what ends up in valid.
            editor.pmValidaciones()->setCurrentIndex(editor.pmValidaciones()->findData(2));
            editor.efValor1()->setText(QStringLiteral("18"));
            editor.efValor2()->setText(QStringLiteral("99"));
            editor.efMensajeValidacion()->setText(QStringLiteral("From 18 to 99"));
        }
    }
};

TEST_F(EditorWindowsTest, APageAndAnOpenQuestionAreAddedFromTheMenuAndTheToolbar) {
    // A survey without pages.
    const QString path = MakeSurvey("Road.ovs");
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        // Both tables are emptied and saved to the file before the window opens it, so the outline
        // starts with no rows and the first page and question added below get id 1.
        ASSERT_TRUE(
            document.Connection().Execute(QStringLiteral("delete from preddatos; delete from pagddatos")));
        ASSERT_TRUE(document.Save().Written());
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    ASSERT_EQ(design.lbEsquema().ListCount(), 0);

    // A question needs a page first.
    design.MenuAgregarPreguntasAbiertas();
    // This read also empties the collected messages; the check after the page is added relies on
    // that to see that adding it raised none.
    EXPECT_EQ(BoxTexts(), QStringList{ccDiseno::kNoExistePaginaCreada()});

    // Design > Add Page: a new page, as the editor opens for it.
    QStringList seen;
    {
        // The handler works on the editor while trigger() is still waiting for it, so it has to
        // end by closing the editor. Nothing after trigger() runs before that.
        ModalWatch<winWizardPagina> watch([&seen](winWizardPagina& editor) {
            seen << editor.windowTitle() << editor.stPagina()->text()
                 << QString::number(editor.pmAccion()->isEnabled())
                 << QString::number(editor.efURL()->isEnabled())
                 << QString::number(editor.pbCancel()->x() < editor.pbOk()->x())
                 << QString::number(editor.MyccStyle()->bbScore()->isVisible());
            editor.efNombre()->setText(QStringLiteral("Welcome"));
            editor.efDescripcion()->setText(QStringLiteral("Welcome to the survey"));
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(
                QStringLiteral("Thank you for taking part."));
            editor.pbOk()->click();
        });
        app->MenuBar().Item(MenuItem::DisenoEncuestaAgregarPagina)->trigger();
    }
    // After the two titles come four flags: for a new page the final-page action and the URL are
    // both disabled (0, 0), Cancel stands left of OK (1), and the score button is not shown (0).
    EXPECT_EQ(seen, (QStringList{"Page", "Add Page", "0", "0", "1", "0"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    // The description field is stored as titulo and the formatted text as mensaje. The first page
    // takes orden 1, and fin is 0 because the final-page choice was not touched.
    EXPECT_EQ(Rows(window, "select pagid, nombre, titulo, mensaje, orden, fin from pagddatos"),
              QStringList{"1|Welcome|Welcome to the survey|Thank you for taking part.|1|0"});
    EXPECT_EQ(Selected(window), QStringLiteral("1"));
    EXPECT_EQ(design.PaginaMostrada(), 1);
    EXPECT_FALSE(design.MyPicture().isNull());
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(window->windowTitle().contains(QLatin1String(" *")));

    // The toolbar's Page button: a second page, after the selected first one.
    {
        ModalWatch<winWizardPagina> watch([](winWizardPagina& editor) {
            editor.efNombre()->setText(QStringLiteral("Thanks"));
            // Index 1 makes the page a final one, which is stored as fin 1 in the row read back
            // below.
            editor.pmEsPaginaFinal()->setCurrentIndex(1);
            editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(QStringLiteral("Bye"));
            editor.pbOk()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Page"));
    }
    EXPECT_EQ(Rows(window, "select pagid, nombre, orden, fin from pagddatos order by orden"),
              (QStringList{"1|Welcome|1|0", "2|Thanks|2|1"}));
    EXPECT_EQ(Selected(window), QStringLiteral("2"));

    // The toolbar's Open button on the final page is refused; on the first page the editor walks
    // through its steps.
    design.MenuAgregarPreguntasAbiertas();
    // Adding page 2 left it selected, so this call acts on a page with fin 1. The refusal is read
    // here, which keeps it out of the messages read inside the next editor.
    EXPECT_EQ(BoxTexts(), QStringList{ModAccionesEsquema::kErrorAccionDragConPaginaFinal()});
    Select(window, QStringLiteral("1"));
    QStringList steps;
    {
        ModalWatch<winWizardTexto> watch([&steps, this](winWizardTexto& editor) {
            steps << editor.Encabezado()->text();
            steps << QStringLiteral("%1 %2 back:%3")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle())
                         .arg(editor.pbBack()->isEnabled());
            // Moves from the introduction to step 1. The second Next below meets an empty name, so
            // CualFase must still be 1 afterwards.
            editor.pbNext()->click();
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle());
            // Next without a name is refused where it stands.
            editor.pbNext()->click();
            // Read while the editor is open, to tie the message to that click and to leave the
            // list empty for the check made after Finish.
            steps << QStringLiteral("%1 %2").arg(editor.CualFase).arg(BoxTexts().join(QLatin1Char('/')));
            FillOpenQuestion(editor, QStringLiteral("Age"), true);
            // On the last step Finish takes the place of Next: Next is hidden, Finish is shown,
            // and both have the same x position, which gives "next:0 finish:1 at:1".
            steps << QStringLiteral("%1 %2 next:%3 finish:%4 at:%5")
                         .arg(editor.CualFase)
                         .arg(editor.windowTitle())
                         .arg(editor.pbNext()->isVisible())
                         .arg(editor.pbFinish()->isVisible())
                         .arg(editor.pbFinish()->x() == editor.pbNext()->x());
            editor.pbFinish()->click();
        });
        ASSERT_TRUE(Press(window->DWToolBarDiseno(), "Open"));
    }
    EXPECT_EQ(steps, (QStringList{"Add Open Question", "0 Open Question back:0", "1 Step 1 of 3 - Question",
                                  "1 " + PreguntaAbiertaTextos::kErrorLlenarTodosCamposPreguntasAbiertas(),
                                  "3 Step 3 of 3 - Validation next:0 finish:1 at:1"}));
    EXPECT_EQ(BoxTexts(), QStringList());
    // Reading the row in column order: question 1 on page 1, type 1, sizes "2;30", required 1,
    // first on its page, orientation 2, and the message typed on the validation step.
    EXPECT_EQ(Rows(window,
                   "select preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, orientacion, "
                   "mensajevalidacion from preddatos"),
              QStringList{"1|1|Age|How old are you?|1|2;30|1|1|2|From 18 to 99"});
    // The validation is kept in a table of its own, tied to the question by preid, with the two
    // limits in valor1 and valor2.
    EXPECT_EQ(Rows(window, "select valid, preid, valor1, valor2 from predvalidacionatributo"),
              QStringList{"2|1|18|99"});
    EXPECT_EQ(Selected(window), QStringLiteral("1-1"));
    EXPECT_EQ(design.Seleccion().MyclsDatosPregunta.registro.preid, 1);
    EXPECT_EQ(design.ArregloPreIDDibujo().value(1), 1) << "the question is drawn on its page";
}

TEST_F(EditorWindowsTest, TheOutlineOpensTheEditorOfTheSelectedElement) {
    winPrincipal* window = Open(MakeDesignSurvey("Edit.ovs"));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    Database* db = window->DBLite();
    ASSERT_EQ(Preguntas(db).Actualizar(QuestionRow(ids.intro, "Age", "How old are you?", "", 1, "5;60", true,
                                                   1, "Please answer", ids.open)),
              1);
    // Together with the update above this gives each field a known value to load: "5;60" must
    // appear as 5 and 60, orientation 1 as the "Arriba" button, and validation 2 with 18 and 99 as
    // "Numeric Range".
    ASSERT_EQ(Preguntas(db).InsertarValidacion(ids.open, 2, "18", "99"), 1);
    const QString tag = QStringLiteral("%1-%2").arg(ids.open).arg(ids.intro);
    Select(window, tag);

    // Return on the question's row: the editor filled from the question, changed, Finish.
    QStringList seen;
    {
        ModalWatch<winWizardTexto> watch([&seen](winWizardTexto& editor) {
            seen << editor.Encabezado()->text() << editor.efNombre()->text()
                 << editor.MyccStyle()->findChild<QTextEdit*>()->toPlainText() << editor.efFila()->text()
                 << editor.efColumna()->text() << QString::number(editor.chkRequerido()->isChecked())
                 << editor.pmValidaciones()->currentText() << editor.efValor1()->text()
                 << editor.efValor2()->text() << editor.efMensajeValidacion()->text()
                 << QString::number(editor.rbOrientacionArriba()->isChecked());
            // Finish is reached by walking, with no count of clicks, because the editor may open
            // on step 0 or 1. The loop ends because the stored question already has what each step
            // asks for; a refused Next would leave CualFase unchanged.
            while (editor.CualFase < 3) {
                editor.pbNext()->click();
            }
            editor.efValor2()->setText(QStringLiteral("120"));
            editor.pbFinish()->click();
        });
        QTest::keyClick(&design.lbEsquema(), Qt::Key_Return);
    }
    EXPECT_EQ(seen, (QStringList{"Edit Open Question", "Age", "How old are you?", "5", "60", "1",
                                 "Numeric Range", "18", "99", "Please answer", "1"}));
    // A single row with the new upper limit shows that the stored validation was replaced: had the
    // edit added one, "18|99" would still be listed beside "18|120".
    EXPECT_EQ(
        Rows(window, QStringLiteral("select valor1, valor2 from predvalidacionatributo where preid = %1")
                         .arg(ids.open)),
        QStringList{"18|120"});
    EXPECT_EQ(Selected(window), tag);
    EXPECT_TRUE(window->NecesitaGuardar());

    // The Edit entry of a step opens the editor on that step; Cancel writes nothing.
    Select(window, tag);
    // Selecting a question row also records its id as the one the Edit entries act on, so the
    // selection must come before AccionesMenuContextuales.
    EXPECT_EQ(design.Estado().idWizard, ids.open);
    QString submenu;
    // One entry for each step after the introduction, gathered under an "Edit" submenu. A page has
    // a single entry, so further down no submenu name is asked for.
    EXPECT_EQ(design.EntradasEditar(&submenu), (QStringList{"Question...", "Type...", "Validation..."}));
    EXPECT_EQ(submenu, QStringLiteral("Edit"));
    // Taken after the Finish above, so the comparison covers only what the cancelled editor might
    // write.
    const QStringList before = Rows(window, "select * from preddatos");
    QString title;
    {
        ModalWatch<winWizardTexto> watch([&title](winWizardTexto& editor) {
            title = QStringLiteral("%1 %2").arg(editor.CualFase).arg(editor.windowTitle());
            editor.pbCancel()->click();
        });
        // The number is the step to open, counted with the introduction as 0: 2 is "Type...", the
        // second entry, and the editor must show "Step 2 of 3".
        design.AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 2);
    }
    EXPECT_EQ(title, QStringLiteral("2 Step 2 of 3 - Type"));
    EXPECT_EQ(Rows(window, "select * from preddatos"), before);

    // A double click on a page's row opens the page editor on it.
    Select(window, QString::number(ids.intro));
    EXPECT_EQ(design.EntradasEditar(nullptr), QStringList{"Edit Page..."});
    QString page;
    {
        ModalWatch<winWizardPagina> watch([&page](winWizardPagina& editor) {
            page = editor.stPagina()->text() + QLatin1Char('|') + editor.efNombre()->text();
            editor.pbCancel()->click();
        });
        clsListBoxIndice& list = design.lbEsquema();
        QTreeWidgetItem* item = list.RowItem(list.ListIndex());
        // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and
        // not to the list itself. A single click comes first, as it does with a real mouse.
        const QPoint place = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, place);
    }
    EXPECT_EQ(page, QStringLiteral("Edit Page|") + Paginas(db).ObtenerNombre(ids.intro));
}

// A question of a type no editor knows opens nothing, but its links are told first, as for any
// question.
TEST_F(EditorWindowsTest, AQuestionWithoutAnEditorTellsItsLinksAndOpensNothing) {
    winPrincipal* window = Open(MakeDesignSurvey("NoEditor.ovs"));
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    // The type is changed directly in the table, which gives a question that exists and can be
    // selected but has no editor.
    ASSERT_TRUE(
        db->Execute(QStringLiteral("UPDATE preddatos SET tipid = 2 WHERE preid = %1").arg(ids.choice)));
    // Adds a filter with a condition on one of the question's own answers, the one with the lowest
    // resid. This is the link that the message must report.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO filddatos (filid, nombre) VALUES (1, 'Fans');"
                                           "INSERT INTO fildcondicion VALUES (1, 3, '=', (SELECT min(resid) "
                                           "FROM resddatos WHERE preid = %1))")
                                .arg(ids.choice)));
    Select(window, QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro));
    // Discards whatever opening and selecting may have raised, so the list read below holds only
    // what AbrirWizard says.
    BoxTexts();
    int editors = 0;
    QTimer closer;
    // Stands guard against an editor that should not open. A modal dialog runs its own event loop,
    // in which the timer fires, counts the dialog and rejects it; the test then fails on the count
    // and does not hang waiting for input.
    QObject::connect(&closer, &QTimer::timeout, [&editors] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++editors;
            dialog->reject();
        }
    });
    closer.start(10);
    ModFuncionesOV::AbrirWizard(ids.choice, {}, Design(window).Editores(), {}, {}, 0);
    EXPECT_EQ(BoxTexts(), QStringList{ModFuncionesOV::kWarModificarElementoConFiltro()});
    EXPECT_EQ(editors, 0);
}

TEST_F(EditorWindowsTest, ASearchHitOpensItsFieldWithTheTextSelected) {
    winPrincipal* window = Open(MakeDesignSurvey("Search.ovs"));
    ASSERT_NE(window, nullptr);
    Database* db = window->DBLite();
    ASSERT_EQ(Paginas(db).Actualizar(ids.intro, "Intro", "Welcome to our survey", "", "", false, "", false),
              1);
    Select(window, QString::number(ids.intro));
    QString selected;
    {
        ModalWatch<winWizardPagina> watch([&selected](winWizardPagina& editor) {
            selected = editor.efDescripcion()->selectedText();
            editor.pbCancel()->click();
        });
        // With 0 as the question id, the editor of the selected page opens. The search ignores
        // case: "OUR" has to find and select "our" in "Welcome to our survey".
        ModFuncionesOV::AbrirWizard(0, 2, Design(window).Editores(), DesignField::Description,
                                    QStringLiteral("OUR"));
    }
    EXPECT_EQ(selected, QStringLiteral("our"));

    // A chosen step with a control of an earlier step: the control's step is shown. The
    // introduction was switched off when the first editor closed, so the next one opens on step 1.
    Select(window, QStringLiteral("%1-%2").arg(ids.open).arg(ids.intro));
    QStringList seen;
    // Shared by both openings below. It records the step, the title and where the selection in the
    // name starts, with -1 when nothing is selected there.
    const auto look = [&seen](winWizardTexto& editor) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(editor.CualFase)
                    .arg(editor.windowTitle())
                    .arg(editor.efNombre()->hasSelectedText() ? editor.efNombre()->selectionStart() : -1);
        // Takes effect although the editor is then cancelled: the second opening, which names no
        // step, starts on step 1 because of it.
        editor.chkMostrarInicio()->setChecked(false);
        editor.pbCancel()->click();
    };
    const QString name = Design(window).Seleccion().MyclsDatosPregunta.registro.nombre;
    {
        ModalWatch<winWizardTexto> watch(look);
        // Step 3 is asked for, but the name belongs to step 1, so step 1 must be shown. The text
        // searched for is the name without its first character: for a name such as "Q1" that is
        // "1", found at position 1, which is the last number expected below.
        ModFuncionesOV::AbrirWizard(ids.open, 3, Design(window).Editores(), DesignField::Name, name.mid(1));
    }
    {
        ModalWatch<winWizardTexto> watch(look);
        Design(window).AbrirEditorSeleccionado();
    }
    // A name of one character would leave nothing to search for, and the expected selection would
    // then mean nothing.
    ASSERT_GE(name.size(), 2);
    EXPECT_EQ(seen.value(0), QStringLiteral("1 Step 1 of 3 - Question 1"));
    // Only the beginning is compared, because this opening comes from no search and the selection
    // number at the end is not what is tested.
    EXPECT_TRUE(seen.value(1).startsWith(QLatin1String("1 Step 1 of 3 - Question")))
        << seen.value(1).toStdString();
}

TEST_F(EditorWindowsTest, TheAddCommandsRefuseInTheirOrder) {
    winPrincipal* window = Open(MakeDesignSurvey("Refusals.ovs"));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    int editors = 0;
    QTimer closer;
    // Counts and rejects each modal dialog that appears. Here it serves both ways: the refusals
    // must leave the count at 0, and the one permitted command must raise it to 1.
    QObject::connect(&closer, &QTimer::timeout, [&editors] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++editors;
            dialog->reject();
        }
    });
    closer.start(10);
    // With a final page selected and the survey locked, both reasons to refuse an open question
    // apply at once. Only the lock may be reported, which shows that it is checked first; the
    // final page is reported once the lock is off.
    Select(window, QString::number(ids.final));
    window->SetBaseDatosLocked(true);
    design.MenuAgregarPagina();
    design.MenuAgregarPreguntasAbiertas();
    EXPECT_EQ(BoxTexts(),
              (QStringList{Secciones::kErrorBaseDatosLocked(), Secciones::kErrorBaseDatosLocked()}));
    window->SetBaseDatosLocked(false);
    design.MenuAgregarPreguntasAbiertas();
    EXPECT_EQ(BoxTexts(), QStringList{ModAccionesEsquema::kErrorAccionDragConPaginaFinal()});
    EXPECT_EQ(editors, 0);
    // Unlocked, a page can always be added, even after a final page.
    design.MenuAgregarPagina();
    EXPECT_EQ(editors, 1);
    EXPECT_FALSE(window->NecesitaGuardar()) << "a cancelled editor writes nothing";

    // Conditions, reached where the menu would not offer them, say what they need.
    ASSERT_TRUE(
        window->DBLite()->Execute(QStringLiteral("DELETE FROM pagddatos WHERE pagid <> %1").arg(ids.intro)));
    design.MenuAgregarReglas();
    // Only the introduction page is left in the table, one short of the two that conditions need.
    EXPECT_EQ(BoxTexts(), QStringList{"Error: You need at least two pages to create conditions."});
    // Emptying the outline is the only change between the two calls, and it alone changes the
    // message. The check for an outline without pages therefore comes before the count of pages.
    design.lbEsquema().DeleteAllRows();
    design.MenuAgregarReglas();
    EXPECT_EQ(BoxTexts(), QStringList{"Error: To show the conditions, at least one page is needed"});
    EXPECT_EQ(editors, 1);
}

TEST_F(EditorWindowsTest, ARefusedFinishLeavesTheEditorOpenAndTheRowsAsTheyWere) {
    winPrincipal* window = Open(MakeDesignSurvey("Refused.ovs"));
    ASSERT_NE(window, nullptr);
    // The new question goes on the empty page, while the name it will use belongs to a question on
    // the introduction page. Names must therefore be unique in the whole survey, not just within a
    // page.
    Select(window, QString::number(ids.empty));
    const QStringList before = Rows(window, "select * from preddatos");
    const QString taken = Preguntas(window->DBLite()).ObtenerNombre(ids.choice);
    bool open = false;
    {
        ModalWatch<winWizardTexto> watch([&open, &taken, this](winWizardTexto& editor) {
            FillOpenQuestion(editor, taken, false);
            // BoxTexts holds exactly one message after the whole walk, so the repeated name is
            // reported by Finish and not by the Next clicks on the way.
            editor.pbFinish()->click();
            // Noted before Cancel, which closes the editor in any case. Without that Cancel the
            // refused editor would stay open and the add command would not return.
            open = editor.isVisible();
            EXPECT_EQ(BoxTexts(),
                      QStringList{PreguntaAbiertaTextos::kErrorExisteNombreRepetidoPreguntaAbierta()});
            editor.pbCancel()->click();
        });
        Design(window).MenuAgregarPreguntasAbiertas();
    }
    EXPECT_TRUE(open);
    EXPECT_EQ(Rows(window, "select * from preddatos"), before);
    EXPECT_FALSE(window->NecesitaGuardar());
}

TEST_F(EditorWindowsTest, TheEditorsControlsFollowTheirChoices) {
    winPrincipal* window = Open(MakeDesignSurvey("Controls.ovs"));
    ASSERT_NE(window, nullptr);
    {
        winWizardPagina page(*window, Adding(window));
        // Four flags in the order action, URL, description, message. The editor is built but never
        // run as a dialog, so the controls can be changed and read here directly, with no
        // ModalWatch.
        const auto state = [&page] {
            return QStringList{QString::number(page.pmAccion()->isEnabled()),
                               QString::number(page.efURL()->isEnabled()),
                               QString::number(page.efDescripcion()->isEnabled()),
                               QString::number(page.MyccStyle()->findChild<QTextEdit*>()->isEnabled())};
        };
        EXPECT_EQ(state(), (QStringList{"0", "0", "1", "1"}));
        page.pmEsPaginaFinal()->setCurrentIndex(1);
        EXPECT_EQ(state(), (QStringList{"1", "0", "1", "1"}));
        // Index 1 is "Go to URL": the address opens for typing, and the description and message
        // close, since the page will not show them.
        page.pmAccion()->setCurrentIndex(1);
        EXPECT_EQ(state(), (QStringList{"1", "1", "0", "0"}));
        page.efURL()->setText(QStringLiteral("https://example.org"));
        // Going back to a page that is not final restores the opening state but keeps the typed
        // address. The draft's IrUrl also takes the final-page choice into account, so the action
        // left on "Go to URL" does not count.
        page.pmEsPaginaFinal()->setCurrentIndex(0);
        EXPECT_EQ(state(), (QStringList{"0", "0", "1", "1"}));
        EXPECT_EQ(page.efURL()->text(), QStringLiteral("https://example.org"));
        EXPECT_FALSE(page.Draft().IrUrl()) << "a page that is not final never goes to its URL";
    }
    {
        // Stored pages open in the states their flags give: a final page going to its URL, and a
        // page that is not final but keeps the flag.
        Database* db = window->DBLite();
        // Each state lists the final-page choice, the action, and then the same four flags as
        // above. In the second case the loaded go-to-URL flag still opens the URL and closes the
        // texts, while the action stays disabled because the page is not final.
        const struct {
            bool fin;
            const char* state;
        } stored[] = {{true, "is|Go to URL|1|1|0|0"}, {false, "is not|Go to URL|0|1|0|0"}};
        for (const auto& c : stored) {
            ASSERT_EQ(Paginas(db).Actualizar(ids.empty, "Empty", "Its title", "Bye", "B=0;3", c.fin,
                                             "https://example.org/done", true),
                      ids.empty);
            Select(window, QString::number(ids.empty));
            winWizardPagina page(*window, EditingPage(ids.empty));
            EXPECT_EQ(QStringList({page.pmEsPaginaFinal()->currentText(), page.pmAccion()->currentText(),
                                   QString::number(page.pmAccion()->isEnabled()),
                                   QString::number(page.efURL()->isEnabled()),
                                   QString::number(page.efDescripcion()->isEnabled()),
                                   QString::number(page.MyccStyle()->findChild<QTextEdit*>()->isEnabled())})
                          .join(QLatin1Char('|')),
                      QString::fromLatin1(c.state));
            EXPECT_EQ(page.efURL()->text(), QStringLiteral("https://example.org/done"));
            EXPECT_EQ(page.Draft().estilo, QStringLiteral("B=0;3")) << "the message keeps its styles";
        }
    }
    {
        winWizardTexto editor(*window, Adding(window), false, false, false);
        // The value field is judged by isHidden because this editor is never shown: isVisible
        // would be false for it whatever the chosen validation.
        const auto state = [&editor] {
            return QStringList{editor.pmValidaciones()->currentText(),
                               QString::number(editor.pmValidaciones()->isEnabled()),
                               QString::number(editor.efMensajeValidacion()->isEnabled()),
                               QString::number(!editor.efValor1()->isHidden())};
        };
        EXPECT_EQ(editor.pmValidaciones()->count(), 4);
        EXPECT_EQ(state(), (QStringList{"Value Required", "0", "0", "0"}));
        editor.chkRequerido()->setChecked(true);
        EXPECT_EQ(state(), (QStringList{"Value Required", "1", "1", "0"}));
        editor.pmValidaciones()->setCurrentIndex(1);
        EXPECT_EQ(state(), (QStringList{"Number of Characters", "1", "1", "1"}));
        editor.efValor1()->setText(QStringLiteral("5"));
        editor.efMensajeValidacion()->setText(QStringLiteral("Too long"));
        // Unticking does more than disable: the list returns to its first entry and the limit and
        // message are cleared, so 5 and "Too long" cannot come back if the box is ticked again.
        editor.chkRequerido()->setChecked(false);
        EXPECT_EQ(state(), (QStringList{"Value Required", "0", "0", "0"}));
        EXPECT_EQ(editor.efValor1()->text(), QString());
        EXPECT_EQ(editor.efMensajeValidacion()->text(), QString());
        // The size fields take digits and editing keys only.
        editor.efFila()->clear();
        QTest::keyClicks(editor.efFila(), QStringLiteral("a-.7x3"));
        // Of the six keys typed into the cleared field only 7 and 3 are digits; the sign and the
        // point are refused as well as the letters.
        EXPECT_EQ(editor.efFila()->text(), QStringLiteral("73"));
        QTest::keyClicks(editor.efColumna(), QStringLiteral("45"));
        // This field is not cleared first, so the limit of three counts the text already in it,
        // and the last key typed, 5, does not get in.
        EXPECT_EQ(editor.efColumna()->text(), QStringLiteral("124")) << "three characters at most";
    }
    {
        // Linked to a filter: the validation stays as stored.
        winWizardTexto linked(*window, EditingQuestion(window, 0), false, false, true);
        EXPECT_FALSE(linked.pmValidaciones()->isEnabled());
        EXPECT_FALSE(linked.efValor1()->isEnabled());
        // Ticking the box opens the message but not the validation list, and the box itself is
        // disabled afterwards, so the user cannot withdraw the requirement.
        linked.chkRequerido()->setChecked(true);
        EXPECT_FALSE(linked.chkRequerido()->isEnabled());
        EXPECT_TRUE(linked.efMensajeValidacion()->isEnabled());
        EXPECT_FALSE(linked.pmValidaciones()->isEnabled());
    }
}

TEST_F(EditorWindowsTest, UndoInTheTextFieldsTakesBackTheLastKeyAndRedoPutsItAgain) {
    winPrincipal* window = Open(MakeDesignSurvey("Undo.ovs"));
    ASSERT_NE(window, nullptr);
    winWizardPagina page(*window, Adding(window));
    // The URL is open only on a final page going to it, which closes the title.
    winWizardPagina finalPage(*window, Adding(window));
    finalPage.pmEsPaginaFinal()->setCurrentIndex(1);
    finalPage.pmAccion()->setCurrentIndex(1);
    winWizardTexto question(*window, Adding(window), false, false, false);
    // The message field needs the box ticked and the value fields need a validation that uses
    // them, in that order; otherwise the check for enabled fields in the loop would fail.
    question.chkRequerido()->setChecked(true);
    question.pmValidaciones()->setCurrentIndex(1);
    const struct {
        const char* name;
        QLineEdit* field;
    } fields[] = {{"page efNombre", page.efNombre()},
                  {"page efDescripcion", page.efDescripcion()},
                  {"page efURL", finalPage.efURL()},
                  {"question efNombre", question.efNombre()},
                  {"question efFila", question.efFila()},
                  {"question efColumna", question.efColumna()},
                  {"question efMensajeValidacion", question.efMensajeValidacion()},
                  {"question efValor1", question.efValor1()},
                  {"question efValor2", question.efValor2()}};
    for (const auto& c : fields) {
        // A disabled field takes no keys, so undo would have nothing to act on and the result
        // would say nothing about it.
        ASSERT_TRUE(c.field->isEnabled()) << c.name;
        c.field->clear();
        // The three texts are those after typing, after one undo and after one redo. Undo must
        // take back a single key, "12" to "1", and not everything that was typed.
        EXPECT_EQ(TypedUndoneRedone(c.field, QStringLiteral("12")), (QStringList{"12", "1", "12"})) << c.name;
    }
    // A key the size field refuses is a step of its own: nothing is left to take back.
    question.efFila()->clear();
    // The x never shows, yet the undo is spent on it and the 1 stays. Were refused keys not
    // counted, the undo would remove the 1 and the middle text would be empty.
    EXPECT_EQ(TypedUndoneRedone(question.efFila(), QStringLiteral("1x")), (QStringList{"1", "1", "1"}));
}

}  // namespace
