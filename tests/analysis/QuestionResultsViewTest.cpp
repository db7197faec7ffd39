// The results of a closed question in a real survey window, offscreen: the answer table and the
// chart under the current filter, heading clicks that store the value order, every stored chart
// kind and order drawn, open answers joined into a group named through the text prompt and the
// group deleted again, the context menus by item and results, and a read-only survey that
// visiting leaves as it was.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "AnalysisViewFixture.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/InputBox.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentChange.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"

namespace {

using namespace DocumentWindowRules;

// The navigator's rows of the survey below: page 1 with its questions 10, 20, 30 and 40, then the
// final page.
constexpr int kRowQ10 = 1;
constexpr int kRowQ20 = 2;
constexpr int kRowQ30 = 3;
constexpr int kRowPage2 = 5;

class QuestionResultsViewTest : public AnalysisViewTest {
  protected:
    // The results store's survey (single choice 10, multiple choice 20 with an extra text box on
    // Water, open text 30, date 40) with its six respondents, four typed answers to Water, and
    // the stored filters "Coffee" (two respondents) and "Nobody" (none).
    QString Survey(const QString& name = QStringLiteral("Results.ovs")) {
        SurveyFilling survey(MakeSurvey(name));
        Database& db = survey.db();
        const QStringList pages = survey.Pages();
        EXPECT_EQ(pages.size(), 2);
        survey.AddFourQuestions(pages.at(0));
        survey.Run(
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 100 + n, 10, pagid, "
            "label, 0 FROM (SELECT 1 AS n, 'Red' AS label UNION ALL SELECT 2, 'Green' UNION ALL SELECT 3, "
            "'Blue'), (SELECT pagid FROM preddatos WHERE preid = 10)");
        survey.Run(
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 200 + n, 20, pagid, "
            "label, 0 FROM (SELECT 1 AS n, 'Tea' AS label UNION ALL SELECT 2, 'Coffee' UNION ALL SELECT 3, "
            "'Water'), (SELECT pagid FROM preddatos WHERE preid = 20)");
        survey.ImportReplies();
        survey.Run(
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (20, 2, 'tea please'), (21, 7, "
            "'sparkling'), (22, 14, 'Tea please')");
        Filtros filters(&db);
        coffee =
            filters.Insertar(QStringLiteral("Coffee"), {3}, {QStringLiteral("=")}, {QStringLiteral("202")});
        nobody =
            filters.Insertar(QStringLiteral("Nobody"), {4}, {QStringLiteral("=")}, {QStringLiteral("99")});
        filters.LlenarResumenRespuesta(coffee);
        filters.LlenarResumenRespuesta(nobody);
        return survey.Saved();
    }
    // "answer|%|#" of each top row, then "  child|%|#" of its rows when it is open.
    static QStringList Table(ccSeccionAnalyzer* section) {
        QStringList rows;
        const QTreeWidget& table = section->paginaPregunta().lbDatos();
        for (int row = 0; row < table.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = table.topLevelItem(row);
            rows << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
            for (int child = 0; child < item->childCount(); ++child) {
                const QTreeWidgetItem* sub = item->child(child);
                rows << "  " + sub->text(0) + '|' + sub->text(1) + '|' + sub->text(2);
            }
        }
        return rows;
    }
    static void ClickHeading(ccSeccionAnalyzer* section, int column) {
        QHeaderView* header = section->paginaPregunta().lbDatos().header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }
    static QString Stored(winPrincipal& window, int preid) {
        return Scalar(
            *window.DBLite(),
            QStringLiteral("SELECT ordenvalores || ' ' || formatovalores FROM predgrafico WHERE preid = %1")
                .arg(preid));
    }
    static QByteArray Sha256(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    int coffee = 0;
    int nobody = 0;
};

TEST_F(QuestionResultsViewTest, TheTableAndTheChartCountTheAnswersOfTheCurrentFilter) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->UltimoIndicePregunta, kRowQ10);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    EXPECT_EQ(Table(section), QStringList({"Red|60.0|3", "Green|20.0|1", "Blue|20.0|1"}));
    const ChartCanvas& canvas = section->paginaPregunta().cvChart();
    ASSERT_FALSE(canvas.Picture().isNull());
    EXPECT_EQ(canvas.Picture().size(), canvas.size() * canvas.devicePixelRatioF());
    EXPECT_FALSE(section->paginaPregunta().pbJoin().isVisible());

    ASSERT_TRUE(
        Press(WindowOf(*section).dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Coffee"));
    EXPECT_EQ(Table(section), QStringList({"Red|100.0|2", "Green|0.0|0", "Blue|0.0|0"}));
    ASSERT_TRUE(
        Press(WindowOf(*section).dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Nobody"));
    EXPECT_EQ(Table(section), QStringList({"Red|0.0|0", "Green|0.0|0", "Blue|0.0|0"}));
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar()) << "showing results writes nothing";
}

// The filter's respondents are counted once for the questions shown after one another, and again
// once the answers changed: a respondent who chose Red taken out with the counts, the next
// question shown divides by the four left.
TEST_F(QuestionResultsViewTest, TheRespondentsAreCountedAgainOnceTheAnswersChanged) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Table(section), QStringList({"Red|60.0|3", "Green|20.0|1", "Blue|20.0|1"}));
    Database& db = *WindowOf(*section).DBLite();
    ASSERT_TRUE(db.Execute(QStringLiteral(
        "DELETE FROM ovanswers WHERE susid = (SELECT min(susid) FROM ovanswers WHERE resid = 101)")));
    ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
    DocumentChange::AnnounceResults(&db);
    section->lbEsquema().SetListIndex(kRowQ20);
    section->lbEsquema().SetListIndex(kRowQ10);
    EXPECT_EQ(Table(section), QStringList({"Red|50.0|2", "Green|25.0|1", "Blue|25.0|1"}));
}

// A question's page hidden while the window grew (the page preview on show): the chart drawn
// when the question is picked again fills the canvas as it is once shown.
TEST_F(QuestionResultsViewTest, AChartWhosePageWasHiddenIsDrawnAtItsCanvasSize) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    const ChartCanvas& canvas = section->paginaPregunta().cvChart();
    const QSize before = canvas.size();
    section->lbEsquema().SetListIndex(kRowPage2);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaVistaPrevia);
    WindowOf(*section).resize(1200, 900);
    QTest::qWait(300);
    section->lbEsquema().SetListIndex(kRowQ10);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    QTest::qWait(20);
    EXPECT_GT(canvas.width(), before.width());
    EXPECT_TRUE(canvas.PictureFits());
    EXPECT_EQ(canvas.Picture().size(), canvas.size() * canvas.devicePixelRatioF());
}

TEST_F(QuestionResultsViewTest, AHeadingClickStoresTheOrderAndMarksTheWindowModified) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    section->lbEsquema().SetListIndex(kRowQ20);
    // The option with the extra text box is a folder; the skipped respondent is counted last.
    EXPECT_EQ(Table(section),
              QStringList({"Tea|60.0|3", "Coffee|40.0|2", "Water|20.0|1", "||", "[Skipped]||[1]"}));
    EXPECT_EQ(section->paginaPregunta().lbDatos().topLevelItem(2)->childIndicatorPolicy(),
              QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(Stored(window, 20), "original porcentaje");

    // The first click on "%" sorts descending; the next one ascending.
    ClickHeading(section, 1);
    EXPECT_EQ(Stored(window, 20), "descendente porcentaje");
    EXPECT_TRUE(window.NecesitaGuardar());
    EXPECT_TRUE(window.windowTitle().endsWith(" *")) << window.windowTitle().toStdString();
    EXPECT_EQ(Table(section).first(), "Tea|60.0|3");
    ClickHeading(section, 1);
    EXPECT_EQ(Stored(window, 20), "ascendente porcentaje");
    EXPECT_EQ(Table(section),
              QStringList({"Water|20.0|1", "Coffee|40.0|2", "Tea|60.0|3", "||", "[Skipped]||[1]"}));
    ClickHeading(section, 2);
    EXPECT_EQ(Stored(window, 20), "descendente cantidad");
    EXPECT_EQ(Table(section).mid(0, 3), QStringList({"Tea|60.0|3", "Coffee|40.0|2", "Water|20.0|1"}));
    // Another question shows its own stored order; coming back keeps this one's.
    section->lbEsquema().SetListIndex(kRowQ10);
    section->lbEsquema().SetListIndex(kRowQ20);
    EXPECT_EQ(Table(section).mid(0, 3), QStringList({"Tea|60.0|3", "Coffee|40.0|2", "Water|20.0|1"}));
    ClickHeading(section, 1);
    ClickHeading(section, 0);
    EXPECT_EQ(Stored(window, 20), "original porcentaje");
}

TEST_F(QuestionResultsViewTest, EveryStoredChartKindAndOrderIsDrawn) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    QList<QImage> drawn;
    for (const char* kind : {"barrahorizontal", "barravertical", "lineavertical", "torta", "0"}) {
        for (const char* order : {"original", "ascendente"}) {
            SCOPED_TRACE(std::string(kind) + " " + order);
            ASSERT_TRUE(window.DBLite()->Execute(
                QStringLiteral("UPDATE predgrafico SET tipo = '%1', ordenvalores = '%2' WHERE preid = 10")
                    .arg(QLatin1String(kind), QLatin1String(order))));
            section->ColocarResultados();
            const QImage picture = section->paginaPregunta().cvChart().Picture();
            ASSERT_FALSE(picture.isNull());
            drawn << picture;
        }
    }
    // Each kind and order draws its own picture; "0" draws the horizontal bars.
    for (qsizetype i = 0; i < 8; ++i) {
        for (qsizetype j = i + 1; j < 8; ++j) {
            EXPECT_NE(drawn.at(i), drawn.at(j)) << i << " and " << j;
        }
    }
    EXPECT_EQ(drawn.at(8), drawn.at(0));
    EXPECT_EQ(drawn.at(9), drawn.at(1));
    // The table follows the stored order too.
    EXPECT_EQ(Table(section), QStringList({"Green|20.0|1", "Blue|20.0|1", "Red|60.0|3"}));
    // A kind that names no chart shows none, not the picture drawn last; the table still lists
    // every answer.
    ASSERT_TRUE(window.DBLite()->Execute("UPDATE predgrafico SET tipo = 'spiral' WHERE preid = 10"));
    section->ColocarResultados();
    EXPECT_TRUE(section->paginaPregunta().cvChart().Picture().isNull());
    EXPECT_EQ(Table(section).size(), 3);
}

TEST_F(QuestionResultsViewTest, JoiningTwoOpenAnswersMakesAGroupNamedThroughThePrompt) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    section->lbEsquema().SetListIndex(kRowQ20);
    PaginaPregunta& page = section->paginaPregunta();
    QTreeWidgetItem* water = page.lbDatos().topLevelItem(2);
    water->setExpanded(true);
    // Water: 20 % shared by four open answers.
    EXPECT_EQ(Table(section).mid(2, 5),
              QStringList({"Water|20.0|1", "  sparkling|5.0|1", "  Tea please|5.0|1", "  tea please|5.0|1",
                           "  with milk|5.0|1"}));
    water->child(1)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(page.pbJoin().isVisibleTo(&page));
    water->child(2)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(page.pbJoin().isVisibleTo(&page));
    water->child(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(page.pbJoin().isVisibleTo(&page));
    water->child(2)->setCheckState(0, Qt::Checked);

    QString prompt;
    QTimer::singleShot(0, [&prompt] {
        InputBox& box = InputBox::Instancia();
        prompt = box.lblPrompt()->text();
        QTest::keyClicks(box.txtValue(), "Tea");
        box.cmdOK()->click();
    });
    page.pbJoin().click();
    EXPECT_EQ(prompt, "Group name");
    EXPECT_EQ(Rows(*window.DBLite(), "SELECT agruparcomo FROM gruddatos"), QStringList({"Tea"}));
    EXPECT_TRUE(window.NecesitaGuardar());
    EXPECT_FALSE(page.pbJoin().isVisibleTo(&page));
    // The folder is open again: the group first, with its members' count and share, then the
    // answers that belong to no group.
    EXPECT_EQ(Table(section).mid(2, 4),
              QStringList({"Water|20.0|1", "  Tea|10.0|2", "  sparkling|5.0|1", "  with milk|5.0|1"}));
    QTreeWidgetItem* group = page.lbDatos().topLevelItem(2)->child(0);
    EXPECT_TRUE(group->font(0).bold());
    EXPECT_EQ(group->checkState(0), Qt::Unchecked);

    // Delete Group is offered on the group row only; No keeps it, Yes lists its members again.
    page.lbDatos().setCurrentItem(page.lbDatos().topLevelItem(0));
    EXPECT_FALSE(ccSeccionAnalyzer::Textos(section->lbDatosItems()).contains("Delete Group"));
    page.lbDatos().setCurrentItem(group);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->lbDatosItems()),
              QStringList({"Export Question...", "Delete Group"}));
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::BorrarGrupo);
    EXPECT_EQ(Rows(*window.DBLite(), "SELECT agruparcomo FROM gruddatos"), QStringList({"Tea"}));
    page.lbDatos().setCurrentItem(page.lbDatos().topLevelItem(2)->child(0));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::BorrarGrupo);
    EXPECT_EQ(Rows(*window.DBLite(), "SELECT count(*) FROM gruddatos"), QStringList({"0"}));
    EXPECT_EQ(Table(section).mid(2, 5),
              QStringList({"Water|20.0|1", "  sparkling|5.0|1", "  Tea please|5.0|1", "  tea please|5.0|1",
                           "  with milk|5.0|1"}));
    // Without a group row selected it asks for one.
    page.lbDatos().setCurrentItem(page.lbDatos().topLevelItem(0));
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::BorrarGrupo);
    EXPECT_EQ(scope.boxes().shown.back().text, "Select a group");
}

TEST_F(QuestionResultsViewTest, TheContextMenusFollowTheItemAndTheResults) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    const QStringList expand = {"Expand All", "Collapse All"};
    // A closed question with results: the chart's export and settings, the table's export, then
    // the outline's items.
    const QStringList chart = {"Export Question Chart...", "Question Chart Settings..."};
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              chart + QStringList({"-", "Export Question...", "-"}) + expand);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->cmGraficoItems()), chart);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->lbDatosItems()), QStringList({"Export Question..."}));
    // A page, an open question.
    section->lbEsquema().SetListIndex(kRowPage2);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaVistaPrevia);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()), expand);
    section->lbEsquema().SetListIndex(kRowQ30);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaAbiertas);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              QStringList({"Export Open Question...", "-"}) + expand);

    // No results under the filter: nothing that needs them.
    section->lbEsquema().SetListIndex(kRowQ10);
    ASSERT_TRUE(
        Press(WindowOf(*section).dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Nobody"));
    EXPECT_FALSE(section->HayResultados());
    const QStringList settings = {"Question Chart Settings..."};
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              settings + QStringList({"-"}) + expand);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->cmGraficoItems()), settings);
    // A filter whose tables a damaged document lacks has no results either.
    ASSERT_TRUE(
        Press(WindowOf(*section).dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Coffee"));
    EXPECT_TRUE(section->HayResultados());
    ASSERT_TRUE(WindowOf(*section).DBLite()->Execute(QStringLiteral("DROP TABLE ovanswers_%1").arg(coffee)));
    EXPECT_FALSE(section->HayResultados());
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              settings + QStringList({"-"}) + expand);
    section->ColocarResultados();
    EXPECT_EQ(Table(section), QStringList());

    // The details view offers its columns; the cross-tabulations view without any offers to add
    // them.
    section->MenuVista(ccSeccionAnalyzer::kVistaDetalles);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              QStringList({ccSeccionAnalyzer::kPersonalizar()}));
    section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    EXPECT_EQ(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()),
              QStringList({"Add...", "Add by group..."}));
    section->MenuVista(ccSeccionAnalyzer::kVistaPreguntas);

    // Collapse All: the pages closed, row 0 selected and shown.
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ColapsarTodo);
    EXPECT_EQ(section->lbEsquema().ListCount(), 2);
    EXPECT_EQ(section->lbEsquema().ListIndex(), 0);
    EXPECT_EQ(section->UltimoIndicePregunta, 0);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ExpandirTodo);
    EXPECT_EQ(section->lbEsquema().ListCount(), 6);
    EXPECT_EQ(section->lbEsquema().ListIndex(), 0);
}

// A right click on the navigator and a press on the popup arrow under it pop the same menu up;
// the chosen item is carried out.
TEST_F(QuestionResultsViewTest, TheNavigatorsMenuPopsUpOnARightClickAndFromItsArrow) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    clsListBoxIndice& list = section->lbEsquema();
    PopupArrowSuper& arrow = section->paEsquema();
    // The arrow points down at the right end of the strip under the navigator.
    EXPECT_TRUE(arrow.isVisible());
    EXPECT_EQ(arrow.Orientacion(), 3);
    const QRect navigator(list.mapTo(&WindowOf(*section), QPoint(0, 0)), list.size());
    const QRect strip(arrow.mapTo(&WindowOf(*section), QPoint(0, 0)), arrow.size());
    EXPECT_GE(strip.top(), navigator.bottom());
    EXPECT_LE(strip.right(), navigator.right());
    EXPECT_GE(strip.right(), navigator.right() - 4);

    const struct {
        const char* way;
        std::function<void()> pop;
    } ways[] = {
        {"right click",
         [&] { emit list.customContextMenuRequested(list.visualItemRect(list.RowItem(kRowQ10)).center()); }},
        {"arrow", [&] { QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        list.SetListIndex(kRowQ10);
        // Expand All first, so that Collapse All has something to do.
        section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ExpandirTodo);
        list.SetListIndex(kRowQ10);
        const int expanded = list.ListCount();
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            QAction* collapse = nullptr;
            for (QAction* action : menu->actions()) {
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
                if (action->text() == "Collapse All") {
                    collapse = action;
                }
            }
            if (collapse != nullptr) {
                menu->setActiveAction(collapse);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        way.pop();
        EXPECT_EQ(offered, QStringList({"Export Question Chart...", "Question Chart Settings...", "-",
                                        "Export Question...", "-", "Expand All", "Collapse All"}));
        EXPECT_EQ(list.ListCount(), 2);
        EXPECT_GT(expanded, 2);
    }
}

// The text prompt: OK waits for a character and returns the text as typed, Cancel returns
// nothing whatever the field holds; the title and the font follow the call; one window serves
// every prompt, Cancel on the left of OK.
TEST_F(QuestionResultsViewTest, TheTextPromptReturnsTheTypedTextOrNothing) {
    InputBox& box = InputBox::Instancia();
    QStringList okEnabled;
    QTimer::singleShot(0, [&] {
        okEnabled << QString::number(box.cmdOK()->isEnabled());
        QTest::keyClicks(box.txtValue(), "  ");
        okEnabled << QString::number(box.cmdOK()->isEnabled());
        box.cmdOK()->click();
    });
    EXPECT_EQ(InputBox::ShowDialog("Group name"), "  ");
    EXPECT_EQ(okEnabled, QStringList({"0", "1"}));
    EXPECT_EQ(box.windowTitle(), "  Orvenda Survey");
    EXPECT_EQ(box.txtValue()->font().pointSize(), 12);

    QTimer::singleShot(0, [&] {
        okEnabled << QString::number(box.cmdOK()->isEnabled());
        box.cmdCancel()->click();
    });
    EXPECT_EQ(box.ShowDialog("Name", "Title", "kept", 0, 0, {}, 3), QString());
    EXPECT_EQ(okEnabled.last(), "1");
    EXPECT_EQ(box.txtValue()->text(), "kept");
    EXPECT_EQ(box.txtValue()->font().pointSize(), 7);
    EXPECT_EQ(box.windowTitle(), "  Title");
    QTimer::singleShot(0, [&] { box.cmdCancel()->click(); });
    box.ShowDialog("Name", {}, {}, 0, 0, {}, 100);
    EXPECT_EQ(box.lblPrompt()->font().pointSize(), 72);
    EXPECT_EQ(&InputBox::Instancia(), &box);
    EXPECT_LT(box.cmdCancel()->x(), box.cmdOK()->x());
    EXPECT_EQ(box.size(), QSize(InputBox::kAncho, InputBox::kAlto));
}

TEST_F(QuestionResultsViewTest, TheChartIsExportedAsAPicture) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    const QString file = folder.path() + "/chart.png";
    dialogs->answers.push_back(file);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ExportarChart);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), section->paginaPregunta().cvChart().Picture().size());
    // No matrix chart drawn: the error instead of a dialog.
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ExportarChartMatriz);
    EXPECT_EQ(scope.boxes().shown.back().text, "Error: No image available to export.");
    EXPECT_TRUE(dialogs->answers.empty());
}

TEST_F(QuestionResultsViewTest, VisitingAReadOnlySurveyWritesNothing) {
    const QString path = Survey();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = Sha256(path);
    ccSeccionAnalyzer* section = OpenResults(path);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(WindowOf(*section).ArchivoEscribible());
    for (int row = 0; row < section->lbEsquema().ListCount(); ++row) {
        section->lbEsquema().SetListIndex(row);
    }
    section->lbEsquema().SetListIndex(kRowQ20);
    const QStringList shown = Table(section);
    // A heading click would store the order: refused up front with the program's message.
    const std::size_t boxes = scope.boxes().shown.size();
    ClickHeading(section, 1);
    ASSERT_EQ(scope.boxes().shown.size(), boxes + 1);
    EXPECT_EQ(scope.boxes().shown.back().text, SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(Table(section), shown);
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar());
    // Joining too, before any name is asked.
    QTreeWidgetItem* water = section->paginaPregunta().lbDatos().topLevelItem(2);
    water->setExpanded(true);
    water->child(0)->setCheckState(0, Qt::Checked);
    water->child(1)->setCheckState(0, Qt::Checked);
    section->paginaPregunta().pbJoin().click();
    EXPECT_EQ(scope.boxes().shown.back().text, SurveyDocument::kErrorArchivoSoloLectura());
    WindowOf(*section).close();
    EXPECT_EQ(Sha256(path), before);
}

}  // namespace
