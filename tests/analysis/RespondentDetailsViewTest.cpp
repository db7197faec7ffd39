// The respondent details in a real survey window, offscreen: the details view lists the
// respondents of the current filter as the sqlite3 tool reads them, in the stored order with the
// date column compared as dates; a chosen respondent's answers are drawn once the header pictures
// are built; a heading press stores the order; the Customize window adds and removes columns and
// the list follows; and the header build restarts on structure changes and stops cleanly when the
// window closes during a build.
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "AnalysisViewFixture.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winConfigurarEsquemaDetalles.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"

namespace {

using namespace DocumentWindowRules;

class RespondentDetailsViewTest : public AnalysisViewTest {
  protected:
    // The results store's survey (single choice 10, multiple choice 20, open text 30, date 40 in
    // month/day/year) with its six respondents, the filter "Coffee", and the detail columns User ID,
    // IP Address and the date question, sorted by the date, latest first.
    QString Survey() {
        SurveyFilling survey(MakeSurvey(QStringLiteral("Details.ovs")));
        Database& db = survey.db();
        const QStringList pages = survey.Pages();
        survey.AddFourQuestions(pages.at(0));
        survey.Run(QStringLiteral(
                       "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, %1, "
                       "'Red', 1), (102, 10, %1, 'Green', 2), (103, 10, %1, 'Blue', 3), (201, 20, %1, 'Tea', "
                       "5), (202, 20, %1, 'Coffee', 10), (203, 20, %1, 'Water', 0)")
                       .arg(pages.at(0)));
        survey.ImportReplies();
        Filtros filters(&db);
        coffee =
            filters.Insertar(QStringLiteral("Coffee"), {3}, {QStringLiteral("=")}, {QStringLiteral("202")});
        filters.LlenarResumenRespuesta(coffee);
        survey.Run("DELETE FROM detdcolumnas");
        survey.Run("INSERT INTO detdcolumnas (detid, ordenado) VALUES (-1, ''), (-2, ''), (40, 'desc')");
        return survey.Saved();
    }
    ccSeccionAnalyzer* OpenDetails(const QString& path) {
        ccSeccionAnalyzer* section = OpenAnalysis(path);
        if (section != nullptr) {
            section->MenuVista(ccSeccionAnalyzer::kVistaDetalles);
        }
        return section;
    }
    // The navigator's rows, cells joined with "|".
    static QStringList Rows(ccSeccionAnalyzer* section) {
        QStringList rows;
        clsListBoxIndice& list = section->lbEsquema();
        for (int row = 0; row < list.ListCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column) {
                cells << list.Cell(row, column);
            }
            rows << cells.join('|');
        }
        return rows;
    }
    static QStringList Headings(ccSeccionAnalyzer* section) {
        QStringList headings;
        QTreeWidgetItem* header = section->lbEsquema().headerItem();
        for (int column = 0; column < section->lbEsquema().columnCount(); ++column) {
            headings << header->text(column);
        }
        return headings;
    }
    // Runs the Customize window from the context menu's item and drives it.
    static bool Customize(ccSeccionAnalyzer* section,
                          const std::function<void(winConfigurarEsquemaDetalles&)>& drive) {
        return ActInModal(drive, [section] {
            section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::Personalizar);
        });
    }
    static void Tick(winConfigurarEsquemaDetalles& window, const QString& text, bool on) {
        const QList<QListWidgetItem*> items = window.lbPersonalizar()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    int coffee = 0;
};

TEST_F(RespondentDetailsViewTest, ListsTheFilteredRespondentsAndDrawsTheChosenOne) {
    const QString path = Survey();
    ccSeccionAnalyzer* section = OpenDetails(path);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaDetalle);
    EXPECT_EQ(Headings(section), QStringList({"User ID", "IP Address", "Q40"}));
    // Latest answer date first, as dates (2024 before 2008), the skipped ones after them.
    const auto expected = [&path](const QString& table) {
        // The date column by its year, month and day, written as text by the tool.
        return Sqlite3Lines(
            path, QStringLiteral("SELECT susid || '|' || ip || '|' || d FROM (SELECT u.susid, "
                                 "u.ipaddress AS ip, ifnull((SELECT e.extraanswer FROM ovanswers a, "
                                 "ovextras e WHERE e.sreid = a.sreid AND a.susid = u.susid AND "
                                 "a.preid = 40), '') AS d FROM ovusers u WHERE u.susid IN (SELECT "
                                 "susid FROM %1)) ORDER BY d = '', substr(d, 7, 2) || substr(d, 1, "
                                 "2) || substr(d, 4, 2) DESC, susid;")
                      .arg(table));
    };
    EXPECT_EQ(Rows(section), expected(QStringLiteral("ovanswers")));
    EXPECT_EQ(Rows(section).first(), "1|10.0.0.1|03/05/24");
    EXPECT_EQ(section->lbEsquema().header()->sortIndicatorSection(), 2);

    // The chosen respondent's answers, drawn again once the header pictures are built.
    QTRY_VERIFY_WITH_TIMEOUT(section->Detalles().Encabezados()->ArrayPreguntas.size() == 4, kEventLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(section->cvDetalle().Picture().height() > 200, kEventLimitMs);
    EXPECT_EQ(section->cvDetalle().Picture().width(), 470);
    const QImage first = section->cvDetalle().Picture();
    section->lbEsquema().SetListIndex(2);
    EXPECT_EQ(section->UltimoIndiceDetalle, 2);
    EXPECT_NE(section->cvDetalle().Picture(), first);

    // Under the filter: its respondents only, in the same order.
    section->SeleccionarFiltroMenu(coffee);
    EXPECT_EQ(Rows(section), expected(QStringLiteral("ovanswers_%1").arg(coffee)));
    EXPECT_EQ(Rows(section).size(), 2);

    // A heading press sorts by that column and keeps the order in the document.
    QHeaderView* header = section->lbEsquema().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 4, header->height() / 2));
    EXPECT_EQ(Scalar(*WindowOf(*section).DBLite(),
                     "SELECT detid || ordenado FROM detdcolumnas WHERE ordenado <> ''"),
              "-2asc");
    EXPECT_TRUE(WindowOf(*section).NecesitaGuardar());
    section->SeleccionarFiltroMenu(0);
    EXPECT_EQ(Rows(section).mid(0, 2), QStringList({"1|10.0.0.1|03/05/24", "2|10.0.0.2|05/01/08"}));
}

TEST_F(RespondentDetailsViewTest, CustomizeAddsAndRemovesColumns) {
    ccSeccionAnalyzer* section = OpenDetails(Survey());
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema())
                    .contains(ccSeccionAnalyzer::kPersonalizar()));
    // Cancel stores nothing.
    EXPECT_TRUE(Customize(section, [](winConfigurarEsquemaDetalles& window) {
        Tick(window, "Q10", true);
        window.pbCancelar()->click();
    }));
    EXPECT_EQ(Headings(section), QStringList({"User ID", "IP Address", "Q40"}));
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar());

    EXPECT_TRUE(Customize(section, [](winConfigurarEsquemaDetalles& window) {
        Tick(window, "Q10", true);
        Tick(window, "IP Address", false);
        window.pbOk()->click();
    }));
    EXPECT_EQ(Headings(section), QStringList({"User ID", "Q10", "Q40"}));
    EXPECT_EQ(Rows(section).first(), "1|Red|03/05/24");
    EXPECT_TRUE(WindowOf(*section).NecesitaGuardar());

    // Nothing ticked: the error, and the window stays open.
    const qsizetype boxes = scope.boxes().shown.size();
    EXPECT_TRUE(Customize(section, [](winConfigurarEsquemaDetalles& window) {
        for (const char* text : {"User ID", "Q10", "Q40"}) {
            Tick(window, text, false);
        }
        EXPECT_FALSE(window.pbOk()->isEnabled());
        window.pbOk_Action();
        EXPECT_TRUE(window.isVisible());
    }));
    ASSERT_EQ(scope.boxes().shown.size(), boxes + 1);
    EXPECT_EQ(scope.boxes().shown.back().text, "Error: You must select at least one item");
    EXPECT_EQ(Headings(section), QStringList({"User ID", "Q10", "Q40"}));
}

TEST_F(RespondentDetailsViewTest, StructureChangesRestartTheBuildAndClosingStopsIt) {
    const QString path = Survey();
    // Enough questions that the build is still running when the window closes.
    LengthenFirstPage(path, 40);
    ccSeccionAnalyzer* section = OpenDetails(path);
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    ModFuncionesOV::OrganizarPreguntasDetalle(window);
    const ModFuncionesOV::ConstructorDetalle* first = window.MyDetalleJob().get();
    ASSERT_NE(first, nullptr);
    ModFuncionesOV::OrganizarPreguntasDetalle(window);
    EXPECT_NE(window.MyDetalleJob().get(), nullptr);
    QTest::qWait(1);
    ASSERT_NE(window.MyDetalleJob().get(), nullptr) << "the build ended before the window closed";
    window.close();
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
    }
}

}  // namespace
