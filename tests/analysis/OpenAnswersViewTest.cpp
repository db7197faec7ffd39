// The open answers of a question in a real survey window, offscreen: the first page shown when
// the navigator selects the question, ">>" and "<<" through the pages with the summary and the
// buttons following, the stripes, the whole answer in the viewer on a double click or Return
// (nothing without a selected row), a filter that shortens the list, and the preview of a page.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "AnalysisViewFixture.h"
#include "analysis/FilterDraft.h"
#include "analysis/widgets/PaginaAbiertas.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/winEditField.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Respuestas.h"

namespace {

using namespace DocumentWindowRules;

// The navigator's rows: page 1, its questions 10 and 30, then the final page.
constexpr int kRowQ10 = 1;
constexpr int kRowQ30 = 2;

class OpenAnswersViewTest : public AnalysisViewTest {
  protected:
    // Single choice 10 and open text 30 on the first page; 100 respondents typed an answer to
    // 30, respondent 2's over two lines; the filter "Few" holds respondents 1 to 5.
    QString Survey() {
        SurveyFilling survey(MakeSurvey(QStringLiteral("Open.ovs")));
        Database& db = survey.db();
        const QString page = survey.Pages().value(0);
        survey.Run(QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                       "atributo) VALUES (10, %1, 'Q10', 'Which colour?', 3, 0, 1, '0'), (30, %1, 'Q30', "
                       "'Anything else?', 1, 0, 2, '')")
                       .arg(page));
        survey.Run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO "
            "ovusers "
            "(susid, ipaddress, answerdate) SELECT i, '192.0.2.1', '2026-03-02 10:00:00' FROM n");
        survey.Run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO "
            "ovanswers "
            "(sreid, susid, preid, resid) SELECT i, i, 30, 0 FROM n");
        survey.Run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO "
            "ovextras "
            "(sraid, sreid, extraanswer) SELECT i, i, CASE WHEN i = 2 THEN 'first line' || char(13, 10) || "
            "'second line' ELSE 'answer ' || i END FROM n");
        Respuestas(&db).LlenarResumenRespuesta();
        FilterDraft few;
        few.nombre = QStringLiteral("Few");
        few.filas = {{FilterDraft::kIDUsuario(), "-4", "=", "1-5", {}}};
        EXPECT_TRUE(few.Guardar(&db).Written());
        return survey.Saved();
    }
    PaginaAbiertas* Open(const QString& path) {
        section = OpenAnalysis(path);
        if (section == nullptr) {
            return nullptr;
        }
        section->lbEsquema().SetListIndex(kRowQ30);
        return &section->paginaAbiertas();
    }
    // "summary|<< enabled|>> enabled|first row|last row"
    static QString State(const PaginaAbiertas& page) {
        const QTreeWidget& list = page.lbRespuestasAbiertas();
        const auto row = [&list](int index) {
            const QTreeWidgetItem* item = list.topLevelItem(index);
            return item == nullptr ? QString() : item->text(0) + ' ' + item->text(1) + ' ' + item->text(2);
        };
        return QStringList({page.stResumen().text(), QString::number(page.pbAnterior().isEnabled()),
                            QString::number(page.pbSiguiente().isEnabled()), row(0),
                            row(list.topLevelItemCount() - 1)})
            .join('|');
    }
    // The text the viewer opened on, or "none" when no viewer came up.
    static QString Viewer(const std::function<void()>& act) {
        QString shown = QStringLiteral("none");
        QTimer::singleShot(0, [&shown] {
            if (auto* viewer = qobject_cast<winEditField*>(QApplication::activeModalWidget())) {
                shown = viewer->ef()->toPlainText();
                viewer->close();
            }
        });
        act();
        QApplication::processEvents();
        return shown;
    }

    ccSeccionAnalyzer* section = nullptr;
};

TEST_F(OpenAnswersViewTest, TheButtonsPageThroughTheAnswers) {
    PaginaAbiertas* page = Open(Survey());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaAbiertas);
    EXPECT_EQ(page->stPregunta().text(), "Anything else?");
    EXPECT_EQ(State(*page), "1 to 35 of 100|0|1|1 1 answer 1|35 35 answer 35");
    // The answer of two lines shows its first line marked.
    EXPECT_EQ(page->lbRespuestasAbiertas().topLevelItem(1)->text(2), "first line...\r...\nsecond line");
    EXPECT_EQ(page->lbRespuestasAbiertas().topLevelItem(0)->background(0).color(), QColor(237, 243, 254));
    EXPECT_NE(page->lbRespuestasAbiertas().topLevelItem(1)->background(0).color(), QColor(237, 243, 254));
    page->pbSiguiente().click();
    EXPECT_EQ(State(*page), "36 to 70 of 100|1|1|36 36 answer 36|70 70 answer 70");
    page->pbSiguiente().click();
    EXPECT_EQ(State(*page), "71 to 100 of 100|1|0|71 71 answer 71|100 100 answer 100");
    page->pbAnterior().click();
    page->pbAnterior().click();
    EXPECT_EQ(State(*page), "1 to 35 of 100|0|1|1 1 answer 1|35 35 answer 35");

    // Under the filter: one page.
    ASSERT_TRUE(Press(WindowOf(*section).dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Few"));
    EXPECT_EQ(State(*page), "1 to 5 of 5|0|0|1 1 answer 1|5 5 answer 5");
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar()) << "paging writes nothing";
}

TEST_F(OpenAnswersViewTest, TheWholeAnswerOpensInTheViewer) {
    PaginaAbiertas* page = Open(Survey());
    ASSERT_NE(page, nullptr);
    QTreeWidget& list = page->lbRespuestasAbiertas();
    list.clearSelection();
    EXPECT_EQ(Viewer([page] { page->ShowWholeValue(); }), "none") << "no row selected";
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(Viewer([&list] { emit list.itemDoubleClicked(list.topLevelItem(1), 2); }),
              "first line\nsecond line");
    EXPECT_EQ(Viewer([&list] { QTest::keyClick(&list, Qt::Key_Return); }), "first line\nsecond line");
    // Another question, then this one again: the first page anew.
    page->pbSiguiente().click();
    section->lbEsquema().SetListIndex(kRowQ10);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    section->lbEsquema().SetListIndex(kRowQ30);
    EXPECT_EQ(State(*page), "1 to 35 of 100|0|1|1 1 answer 1|35 35 answer 35");
}

// A page row shows the page as the page renderer draws it for the design section, at the size of
// the preview's canvas.
TEST_F(OpenAnswersViewTest, ThePagePreviewShowsTheSelectedPage) {
    ASSERT_NE(Open(Survey()), nullptr);
    winPrincipal& window = WindowOf(*section);
    section->lbEsquema().SetListIndex(0);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaVistaPrevia);
    const QImage shown = section->cvPagina().Picture();
    ASSERT_FALSE(shown.isNull());
    const int pagid = Scalar(*window.DBLite(), "SELECT pagid FROM pagddatos ORDER BY orden LIMIT 1").toInt();
    const QSize size = section->cvPagina().Canvas()->size();
    QList<int> ids;
    QList<int> heights;
    const QImage fresh = window.DibujarPagina(pagid, size.width(), size.height(), ids, heights, 0, false);
    EXPECT_EQ(shown, fresh);
    EXPECT_TRUE(ids.contains(10) && ids.contains(30)) << "both questions drawn";
}

}  // namespace
