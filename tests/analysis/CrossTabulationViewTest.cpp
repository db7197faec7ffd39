// The cross-tabulations in a real survey window, offscreen: added from the Analysis menu through
// the dialog and the question picker, shown as a table under the current filter, edited and
// renamed from the navigator, added by group from the navigator's menu, deleted through Edit >
// Delete and the navigator's key; a picker closed by its close box, duplicate names within one
// group, and a read-only survey that refuses every change up front.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "AnalysisViewFixture.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winCruzar.h"
#include "analysis/widgets/winCruzarPorGrupo.h"
#include "analysis/widgets/winEscogerPregunta.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;

class CrossTabulationViewTest : public AnalysisViewTest {
  protected:
    // The results store's survey: single choice 10 (Red, Green, Blue), multiple choice 20 (Tea,
    // Coffee, Water), open text 30 and date 40 on the first page, a single choice 50 named like 20
    // on it too; six respondents, and the stored filter "Coffee".
    QString Survey(const QString& name = QStringLiteral("Results.ovs")) {
        SurveyFilling survey(MakeSurvey(name));
        Database& db = survey.db();
        const QString page = survey.Pages().value(0);
        survey.Run(
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, atributo) "
                "VALUES (10, %1, 'Colour', 'Which colour?', 3, 0, 1, '0'), (20, %1, 'Drink', 'What do you "
                "drink?', 5, 0, 2, '0'), (30, %1, 'Q30', 'Anything else?', 1, 0, 3, ''), (40, %1, 'Q40', "
                "'When?', 11, 0, 4, '2'), (50, %1, 'Drink', 'Which drink first?', 3, 0, 5, '0')")
                .arg(page));
        survey.Run(QStringLiteral(
                       "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, %1, "
                       "'Red', 0), (102, 10, %1, 'Green', 0), (103, 10, %1, 'Blue', 0), (201, 20, %1, "
                       "'Tea', 0), (202, 20, %1, 'Coffee', 0), (203, 20, %1, 'Water', 0), (501, 50, %1, "
                       "'Hot', 0)")
                       .arg(page));
        survey.ImportReplies();
        Filtros filters(&db);
        coffee =
            filters.Insertar(QStringLiteral("Coffee"), {3}, {QStringLiteral("=")}, {QStringLiteral("202")});
        filters.LlenarResumenRespuesta(coffee);
        return survey.Saved();
    }
    // The table's headings, then each row, cells joined by "|", bold cells between asterisks.
    static QStringList Table(ccSeccionAnalyzer* section) {
        const QTreeWidget& table = section->paginaCruzada().lbCruzadas();
        QStringList headings;
        for (int column = 0; column < table.columnCount(); ++column) {
            headings << table.headerItem()->text(column);
        }
        QStringList rows = {headings.join('|')};
        for (int row = 0; row < table.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = table.topLevelItem(row);
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column) {
                cells << (item->font(column).bold() ? '*' + item->text(column) + '*' : item->text(column));
            }
            rows << cells.join('|');
        }
        return rows;
    }
    static QStringList Navigator(ccSeccionAnalyzer* section) {
        QStringList rows;
        for (int row = 0; row < section->lbEsquema().ListCount(); ++row) {
            rows << section->lbEsquema().Cell(row, 0) + '=' + section->lbEsquema().Tag(row);
        }
        return rows;
    }
    // Picks the question of that name on the picker's current page and presses OK.
    static void Pick(winEscogerPregunta& picker, const QString& name) {
        const QList<QListWidgetItem*> found = picker.lbPreguntas().findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        picker.lbPreguntas().setCurrentItem(found.first());
        picker.pbOk().click();
    }
    // Fills the single dialog: a name and both questions through the picker, then OK.
    static void Define(winCruzar& dialog, const QString& name, const QString& first, const QString& second) {
        dialog.efNombre().setText(name);
        {
            ModalWatch<winEscogerPregunta> pick([&](winEscogerPregunta& picker) { Pick(picker, first); });
            dialog.bbPregunta1().click();
        }
        {
            ModalWatch<winEscogerPregunta> pick([&](winEscogerPregunta& picker) { Pick(picker, second); });
            dialog.bbPregunta2().click();
        }
        dialog.pbOk().click();
    }

    int coffee = 0;
};

TEST_F(CrossTabulationViewTest, AddedFromTheMenuItShowsItsTableUnderTheCurrentFilter) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    QString title;
    {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) {
            title = dialog.windowTitle();
            Define(dialog, "Drink by colour", "Colour", "Drink");
        });
        Item(MenuItem::PreguntaCruzadaAgregar)->trigger();
    }
    EXPECT_EQ(title, "Cross-Tabulation Questions");
    EXPECT_EQ(section->TagMenuVista, ccSeccionAnalyzer::kVistaCruzadas);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaCruzada);
    EXPECT_EQ(Navigator(section), QStringList({"Drink by colour=1"}));
    EXPECT_EQ(section->lbEsquema().ListIndex(), 0);
    EXPECT_EQ(section->UltimoIndiceCruce, 0);
    EXPECT_TRUE(window.windowTitle().contains('*'));
    EXPECT_EQ(section->paginaCruzada().stColumnas().text(), "Colour");
    EXPECT_EQ(section->paginaCruzada().stFilas().text(), "Drink");
    EXPECT_EQ(Table(section), QStringList({" |Red|Green|Blue|Total", "Tea|*66.7% (2)*|0.0% (0)|33.3% (1)|*3*",
                                           "Coffee|*100.0% (2)*|0.0% (0)|0.0% (0)|*2*",
                                           "Water|0.0% (0)|*100.0% (1)*|0.0% (0)|*1*", "|||*Total*|*6*"}));
    // The even rows are tinted, the totals row by its index too (here odd).
    const QTreeWidget& table = section->paginaCruzada().lbCruzadas();
    EXPECT_EQ(table.topLevelItem(0)->background(1).color(), QColor(237, 243, 254));
    EXPECT_EQ(table.topLevelItem(1)->background(1).style(), Qt::NoBrush);
    EXPECT_EQ(table.topLevelItem(2)->background(0).color(), QColor(237, 243, 254));
    EXPECT_EQ(table.topLevelItem(3)->background(0).style(), Qt::NoBrush);
    window.VerificarMenusActivos();
    EXPECT_EQ(window.EstadoMenus().resultsPanel, MenuEnablingState::kPanelCruzada);

    // Under a filter: only the respondents who took coffee.
    section->SeleccionarFiltroMenu(coffee);
    EXPECT_EQ(Table(section).mid(1, 3), QStringList({"Tea|*100.0% (2)*|0.0% (0)|0.0% (0)|*2*",
                                                     "Coffee|*100.0% (2)*|0.0% (0)|0.0% (0)|*2*",
                                                     "Water|0.0% (0)|0.0% (0)|0.0% (0)|*0*"}));
}

// A taken name and a missing question are refused with the dialog left open; Cancel stores nothing.
TEST_F(CrossTabulationViewTest, RefusedAndCancelledDialogsStoreNothing) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(Survey());
    ASSERT_NE(section, nullptr);
    {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) { Define(dialog, "First", "Colour", "Drink"); });
        section->MenuAgregarCruzadas();
    }
    QStringList shown;
    {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) {
            dialog.efNombre().setText("FIRST");
            dialog.pbOk().click();
            shown << scope.boxes().shown.back().text;
            dialog.efNombre().setText("Second");
            dialog.pbOk().click();
            shown << scope.boxes().shown.back().text;
            shown << QString::number(dialog.isVisible());
            dialog.pbCancelar().click();
        });
        section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::Agregar);
    }
    EXPECT_EQ(shown, QStringList({"Error: This name for a cross-tabulation question already exists",
                                  "Error: You must select both questions.", "1"}));
    EXPECT_EQ(Navigator(section), QStringList({"First=1"}));
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaCruzada);

    // Opened on a search hit in the name: the hit selected in the name field.
    QString selected;
    {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) {
            selected = dialog.efNombre().selectedText();
            dialog.close();
        });
        section->AbrirPreguntasCruzadas(false, AnalysisField::CrossTabulationName, "IRS");
    }
    EXPECT_EQ(selected, "irs");
    EXPECT_EQ(Navigator(section), QStringList({"First=1"}));
}

// Edited from the navigator's Return key: the picker closed by its close box keeps the first
// question; renamed so that it sorts last, the edited row is selected and shown.
TEST_F(CrossTabulationViewTest, EditingAndRenamingSelectsTheEditedRow) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(Survey());
    ASSERT_NE(section, nullptr);
    for (const char* name : {"Beta", "Gamma"}) {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) { Define(dialog, name, "Colour", "Drink"); });
        section->MenuAgregarCruzadas();
    }
    section->lbEsquema().SetListIndex(0);
    QString caption;
    int first = -1;
    {
        ModalWatch<winCruzar> watch([&](winCruzar& dialog) {
            EXPECT_EQ(dialog.efNombre().text(), "Beta");
            {
                ModalWatch<winEscogerPregunta> pick([&](winEscogerPregunta& picker) {
                    EXPECT_EQ(picker.lbPreguntas().currentItem()->text(), "Colour");
                    picker.lbPreguntas().setCurrentRow(1);
                    picker.close();
                });
                dialog.bbPregunta1().click();
            }
            caption = dialog.bbPregunta1().text();
            first = dialog.PreID1();
            {
                ModalWatch<winEscogerPregunta> pick(
                    [&](winEscogerPregunta& picker) { Pick(picker, "Colour"); });
                dialog.bbPregunta2().click();
            }
            {
                ModalWatch<winEscogerPregunta> pick(
                    [&](winEscogerPregunta& picker) { Pick(picker, "Drink"); });
                dialog.bbPregunta1().click();
            }
            dialog.efNombre().setText("Zeta");
            dialog.pbOk().click();
        });
        QTest::keyClick(&section->lbEsquema(), Qt::Key_Return);
    }
    EXPECT_EQ(caption, "Colour");
    EXPECT_EQ(first, 10);
    EXPECT_EQ(Navigator(section), QStringList({"Gamma=2", "Zeta=3"}));
    EXPECT_EQ(section->lbEsquema().ListIndex(), 1);
    EXPECT_EQ(section->UltimoIndiceCruce, 1);
    EXPECT_EQ(section->paginaCruzada().stColumnas().text(), "Drink");
    EXPECT_EQ(Rows(*WindowOf(*section).DBLite(), "SELECT pre1, pre2 FROM croddatos WHERE croid = 3"),
              QStringList({"20|10"}));
}

// By group from the navigator's menu: two ticked questions of the same name get two names, the last
// one stored is selected; Edit > Delete and the Delete key remove them after the user's Yes.
TEST_F(CrossTabulationViewTest, AddedByGroupAndDeletedAgain) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(Survey());
    ASSERT_NE(section, nullptr);
    section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaSinCruzadas);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              QStringList({"Add...", "Add by group..."}));
    QStringList offered;
    QString refused;
    {
        ModalWatch<winCruzarPorGrupo> watch([&](winCruzarPorGrupo& dialog) {
            for (int page = 0; page < dialog.lbCruzadas().topLevelItemCount(); ++page) {
                const QTreeWidgetItem* folder = dialog.lbCruzadas().topLevelItem(page);
                for (int row = 0; row < folder->childCount(); ++row) {
                    offered << folder->child(row)->text(0);
                }
            }
            {
                ModalWatch<winEscogerPregunta> pick(
                    [&](winEscogerPregunta& picker) { Pick(picker, "Colour"); });
                dialog.bbPregunta1().click();
            }
            // The first question cannot be ticked.
            dialog.FilaPregunta(10)->setCheckState(0, Qt::Checked);
            refused = scope.boxes().shown.back().text;
            dialog.FilaPregunta(50)->setCheckState(0, Qt::Checked);
            dialog.FilaPregunta(20)->setCheckState(0, Qt::Checked);
            EXPECT_EQ(dialog.FilaPregunta(10)->checkState(0), Qt::Unchecked);
            EXPECT_EQ(dialog.Chequeados(), QList<int>({50, 20}));
            dialog.pbOk().click();
        });
        section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::AgregarPorGrupo);
    }
    EXPECT_EQ(offered, QStringList({"Colour", "Drink", "Drink"}));
    EXPECT_EQ(refused, "Error: You must select different questions.");
    EXPECT_EQ(Navigator(section), QStringList({"Drink=1", "Drink(1)=2"}));
    EXPECT_EQ(section->lbEsquema().ListIndex(), 1);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaCruzada);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              QStringList({"Add...", "Add by group...", "Edit...", "Delete", "-",
                           "Export Cross-Tabulation Questions..."}));

    // No keeps it; Yes deletes it and shows the first by name.
    WindowOf(*section).EjecutarItem(MenuItem::EditBorrarElemento);
    EXPECT_EQ(scope.boxes().shown.back().text,
              "Are you sure you want to delete the Cross-Tabulation Question \"Drink(1)\"?");
    EXPECT_EQ(section->lbEsquema().ListCount(), 2);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    WindowOf(*section).EjecutarItem(MenuItem::EditBorrarElemento);
    EXPECT_EQ(Navigator(section), QStringList({"Drink=1"}));
    EXPECT_EQ(section->lbEsquema().ListIndex(), 0);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaCruzada);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    QTest::keyClick(&section->lbEsquema(), Qt::Key_Delete);
    EXPECT_EQ(Navigator(section), QStringList());
    EXPECT_EQ(section->UltimoIndiceCruce, -1);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaSinCruzadas);
}

TEST_F(CrossTabulationViewTest, AReadOnlySurveyRefusesEveryChangeUpFront) {
    const QString path = Survey();
    ExecuteOn(path, "INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'Stored', 10, 20)");
    QFile::setPermissions(path, QFile::ReadOwner);
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path);
    ASSERT_NE(section, nullptr);
    section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    EXPECT_EQ(Table(section).value(1), "Tea|*66.7% (2)*|0.0% (0)|33.3% (1)|*3*");
    const auto before = scope.boxes().shown.size();
    using C = ccSeccionAnalyzer::ComandoContextual;
    for (const C item : {C::Agregar, C::AgregarPorGrupo, C::Editar, C::Borrar}) {
        section->AccionesContextualMenuEsquema(item);
    }
    ASSERT_EQ(scope.boxes().shown.size(), before + 4);
    EXPECT_EQ(scope.boxes().shown.back().text,
              "Error: This file is read only, this operation is not permitted.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Navigator(section), QStringList({"Stored=1"}));
}

// The picker offers the pages with a question to cross, starts on the caller's choice, and hands
// the choice back unchanged after Cancel, the caption's ampersand as it was.
TEST_F(CrossTabulationViewTest, ThePickerStartsOnTheChoiceAndCancelKeepsIt) {
    const QString path = Survey();
    ExecuteOn(
        path,
        "INSERT INTO pagddatos (pagid, nombre, titulo, orden, fin) VALUES (70, 'Open only', '', 7, 0), "
        "(71, 'Tea & cake', '', 8, 0); INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, "
        "obligatorio, orden) VALUES (70, 70, 'Q70', 'Why?', 1, 0, 1), (71, 71, 'Q71', 'Which?', 1, 0, 1), "
        "(72, 71, 'Cake', 'Which cake?', 4, 0, 2)");
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path);
    ASSERT_NE(section, nullptr);
    QPushButton button(QStringLiteral("Tea && cake"));
    winEscogerPregunta picker(WindowOf(*section), button, 72);
    QStringList pages;
    for (int row = 0; row < picker.pmPaginas().count(); ++row) {
        pages << picker.pmPaginas().itemText(row);
    }
    EXPECT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.last(), "Tea & cake");
    EXPECT_EQ(picker.pmPaginas().currentIndex(), 1);
    ASSERT_EQ(picker.lbPreguntas().count(), 1);
    EXPECT_EQ(picker.lbPreguntas().currentItem()->text(), "Cake");
    // Another page: its first question; back again: the choice.
    picker.pmPaginas().setCurrentIndex(0);
    EXPECT_EQ(picker.lbPreguntas().currentItem()->text(), "Colour");
    picker.pmPaginas().setCurrentIndex(1);
    EXPECT_EQ(picker.lbPreguntas().currentItem()->text(), "Cake");
    QString name;
    int preid = -1;
    {
        ModalWatch<winEscogerPregunta> watch([](winEscogerPregunta& shown) {
            shown.lbPreguntas().clearSelection();
            shown.pbOk().click();
            shown.pbCancelar().click();
        });
        preid = picker.PreguntaID(name);
    }
    EXPECT_EQ(scope.boxes().shown.back().text, "Error: Must select a question");
    EXPECT_EQ(preid, 72);
    EXPECT_EQ(name, "Tea & cake");
}

// With a single closed question nothing opens: the message says why.
TEST_F(CrossTabulationViewTest, ASingleClosedQuestionCannotBeCrossed) {
    const QString path = Survey();
    ExecuteOn(path, "DELETE FROM preddatos WHERE preid IN (20, 50)");
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path);
    ASSERT_NE(section, nullptr);
    section->MenuAgregarCruzadas();
    EXPECT_EQ(scope.boxes().shown.back().text,
              "There should be at least 2 closed questions to create a cross-tabulation question.");
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaSinCruzadas);
}

}  // namespace
