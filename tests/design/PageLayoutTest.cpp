// The layout of drawn survey pages, on real documents, with the program's skin pieces and text
// metrics of fixed numbers (6 pixels a character and lines 15 high at 12): where every block,
// answer area, widget and label stands for each question type, how the page's working width grows
// with wide grids, what the validation captions add, and what a page of damaged data still shows.
#include <gtest/gtest.h>

#include "design/PageFixtures.h"
#include "design/PagePictureCache.h"
#include "document/Preguntas.h"

#include <QFile>

namespace {

// One drawn page and what the renderer reports of it. Entry k of ids and of heights belongs to
// block k; block 0 is the page's message and has the id 0.
struct Drawing {
    std::shared_ptr<RecordedPicture> page;
    QList<int> ids;
    QList<int> heights;
};

class PageLayout : public ::testing::Test {
  protected:
    // Each call builds its own renderer, so no setting carries over to the next drawing. setup
    // runs last and can override anything set here. The 300 must not be 0, but the page comes out
    // as high as its blocks.
    Drawing Draw(int width = 400, const std::function<void(DibujarPagina&)>& setup = {}) {
        DibujarPagina renderer(RealSkin(), std::make_shared<FixedPageMetrics>());
        renderer.SetConexion(&survey.db());
        renderer.SetIDPagina(page);
        renderer.SetDimensiones(width, 300);
        if (setup) {
            setup(renderer);
        }
        Drawing drawing;
        drawing.page = renderer.Pagina(drawing.ids, drawing.heights, nullptr, false);
        EXPECT_NE(drawing.page, nullptr);
        return drawing;
    }
    // The block of the first question and its answer area (the second picture on it).
    std::shared_ptr<const RecordedPicture> FirstBlock(int width = 400,
                                                      const std::function<void(DibujarPagina&)>& setup = {}) {
        const Drawing drawing = Draw(width, setup);
        return drawing.page ? Block(*drawing.page, 1) : nullptr;
    }
    // Relies on the drawing order within a question's block: the text first, the answer area
    // second, the separator last.
    static std::shared_ptr<const RecordedPicture> Area(const RecordedPicture& block) {
        return Placements(block).at(1).picture;
    }
    static QStringList Where(const RecordedPicture& block) {
        QStringList where;
        for (const Placed& placed : Placements(block)) {
            where << QStringLiteral("%1x%2@%3,%4")
                         .arg(placed.picture->Width())
                         .arg(placed.picture->Height())
                         .arg(placed.at.x())
                         .arg(placed.at.y());
        }
        return where;
    }
    // The question goes on the page whose id the member page holds at the call. Cases that draw
    // one question after another delete it by the returned id, so that the next one is block 1
    // again.
    int Question(int tipid, const QStringList& labels, const QString& atributo = "0", int orientation = 1,
                 const QString& text = "Colour?") {
        const int preid = survey.AddQuestion(page, text, tipid, atributo, false, orientation);
        survey.AddAnswers(preid, labels);
        return preid;
    }

    // The order of these members matters: survey needs folder's path and page needs survey. They
    // are destroyed in reverse, so the document goes before the folder that holds its file.
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Survey.ovs"))};
    int page = survey.AddPage(QStringLiteral("P"), QString());
};

TEST_F(PageLayout, TheInputCheckFillsTheDefaultsAndNamesTheFirstUnusableInput) {
    struct Case {
        const char* what;
        bool connected;
        int pagid;  // -1: the test's page
        int width;
        int height;
        int status;
    };
    // Where several inputs are unusable the first check decides: without a connection the status
    // is -1 although width and height are 0 too, and with both sizes 0 it is -3, the width's.
    const std::vector<Case> cases = {
        {"ready", true, -1, 400, 300, 1},           {"no connection", false, -1, 0, 0, -1},
        {"page 0", true, 0, 400, 300, -2},          {"negative page", true, -5, 400, 300, -2},
        {"page not held", true, 999, 400, 300, -2}, {"no width", true, -1, 0, 0, -3},
        {"no height", true, -1, 400, 0, -4},
    };
    for (const Case& c : cases) {
        DibujarPagina renderer(RealSkin(), std::make_shared<FixedPageMetrics>());
        renderer.SetConexion(c.connected ? &survey.db() : nullptr);
        renderer.SetIDPagina(c.pagid == -1 ? page : c.pagid);
        renderer.SetDimensiones(c.width, c.height);
        // A value that was given stays, however odd; the settings left alone take their defaults.
        renderer.SetTamanoFuentePregunta(-3);
        renderer.SetColorTextoPagina("not a colour");
        EXPECT_EQ(renderer.ValidarDatos(), c.status) << c.what;
        // The defaults are in place whatever the status.
        EXPECT_EQ(renderer.TipoFuentePagina(), "Arial") << c.what;
        EXPECT_EQ(renderer.TipoFuenteRespuesta(), "Arial") << c.what;
        EXPECT_EQ(renderer.TamanoFuentePagina(), 12) << c.what;
        EXPECT_EQ(renderer.TamanoFuentePregunta(), -3) << c.what << ": a negative size stays";
        EXPECT_EQ(renderer.ColorPagina(), "255,255,255") << c.what;
        EXPECT_EQ(renderer.ColorTextoPagina(), "not a colour") << c.what;
        EXPECT_EQ(renderer.ColorTextoRespuesta(), "0,0,0") << c.what;
        EXPECT_EQ(renderer.ColorTextoRequerido(), "255,0,0") << c.what;
        if (c.status < 0) {
            QList<int> ids{7};
            QList<int> heights{8};
            EXPECT_EQ(renderer.Pagina(ids, heights, nullptr, false), nullptr) << c.what;
            EXPECT_EQ(ids, QList<int>{7}) << c.what << ": the caller's lists are left as they were";
            EXPECT_EQ(heights, QList<int>{8}) << c.what;
        }
    }
}

TEST_F(PageLayout, APageWithoutQuestionsIsItsMessageBlock) {
    const Drawing drawing = Draw();
    EXPECT_EQ(drawing.ids, QList<int>{0});
    // One line for the empty text, one more line, and 10 pixels.
    EXPECT_EQ(drawing.heights, QList<int>{40});
    EXPECT_EQ(drawing.page->Size(), QSize(390, 40));
    EXPECT_EQ(Where(*drawing.page), QStringList{"390x40@10,0"});
    EXPECT_EQ(Where(*Block(*drawing.page, 0)), QStringList{"390x30@1,1"});
}

TEST_F(PageLayout, BlocksStackFromTheTopAndAGroupIsOneBlock) {
    const int first = Question(3, {"Red", "Green", "Blue"});
    const int group = survey.AddGroup(page, "Grid", 9, {"Row A", "Row B", "Row C"}, {"Good", "Bad"});
    const int last = Question(4, {"S", "M", "L"});
    const Drawing drawing = Draw();
    // The group's three rows give one entry, under the id of its first row. Each top is the sum of
    // the heights before it: 40, 40 + 100 = 140, 140 + 138 = 278.
    EXPECT_EQ(drawing.ids, (QList<int>{0, first, group, last}));
    EXPECT_EQ(drawing.heights, (QList<int>{40, 100, 138, 54}));
    EXPECT_EQ(Where(*drawing.page),
              (QStringList{"390x40@10,0", "400x100@10,40", "400x138@10,140", "400x54@10,278"}));
    EXPECT_EQ(drawing.page->Size(), QSize(400, 332));
    // A block holds its top pixel but not the one below its last: 140 is the first of block 2, 139
    // the last of block 1, and 332 lies past the page.
    EXPECT_EQ(DibujarPagina::BloqueEnAltura(drawing.heights, 140), 2);
    EXPECT_EQ(DibujarPagina::BloqueEnAltura(drawing.heights, 139), 1);
    EXPECT_EQ(DibujarPagina::BloqueEnAltura(drawing.heights, 332), -1);
}

TEST_F(PageLayout, RadioButtonsInAColumn) {
    Question(3, {"Red", "Green", "Blue"});
    const auto block = FirstBlock();
    // Text 370 wide; the area as wide as the page so far; the separator on the last row.
    EXPECT_EQ(Where(*block), (QStringList{"370x30@1,1", "400x70@1,30", "400x1@1,99"}));
    const auto area = Area(*block);
    // Rows are 22 apart, the 15 of a text line and 7 more. A label starts at 20: the mark's left
    // edge at 1, its 14 pixels and 5 between.
    EXPECT_EQ(Images(*area), (QStringList{"rbFullMac@1,0", "rbFullMac@1,22", "rbFullMac@1,44"}));
    EXPECT_EQ(Texts(*area), (QStringList{"Red@20,12", "Green@20,34", "Blue@20,56"}));
}

TEST_F(PageLayout, TheExtraTextBoxStandsBehindTheLastLabel) {
    struct Case {
        const char* what;
        int tipid;
        QStringList labels;
        QSize area;
        QString boxLeft;
    };
    // The box starts 25 pixels plus the last label's width from the left: Blue gives 25 + 24 = 49,
    // although Green is wider, and Other gives 25 + 30 = 55. With three answers its top is 44 - 5
    // = 39; with one answer it stays at 0 instead of going to -5.
    const std::vector<Case> cases = {
        // Its top 5 pixels above the last row; the area grows by the box height less 20.
        {"radio, three answers", 3, {"Red", "Green", "Blue"}, {400, 72}, "efIzquierdoMac@49,39"},
        {"radio, one answer", 3, {"Other"}, {400, 24}, "efIzquierdoMac@55,0"},
        {"check boxes, three answers", 6, {"Red", "Green", "Blue"}, {400, 72}, "efIzquierdoMac@49,39"},
    };
    for (const Case& c : cases) {
        const int preid = Question(c.tipid, c.labels, "1;30");
        const auto area = Area(*FirstBlock());
        EXPECT_EQ(area->Size(), c.area) << c.what;
        EXPECT_TRUE(Images(*area).contains(c.boxLeft))
            << c.what << ": " << Images(*area).join(' ').toStdString();
        Preguntas(&survey.db()).Borrar(preid);
    }
}

TEST_F(PageLayout, AnswerAreasGrowToTheirWidestRow) {
    struct Case {
        const char* what;
        int tipid;
        QStringList labels;
        int width;
    };
    const QString wide(70, QLatin1Char('x'));
    const QStringList days = QStringList(10, QString(30, QLatin1Char('d')));
    // The wide label is 70 * 6 = 420 pixels and 1 more, after 14 for the mark and 6 between. Ten
    // answers in a row take 10 * 219 = 2190. A short row does not make the area narrower than the
    // page's 400.
    const std::vector<Case> cases = {
        {"a column with a label wider than the page", 3, {"Red", wide}, 14 + 6 + 421},
        {"check boxes likewise", 6, {wide}, 14 + 6 + 421},
        // Each answer: the mark, 5, its text, 20.
        {"a row wider than the page", 4, days, 10 * (14 + 5 + 180 + 20)},
        {"check boxes in a row", 7, days, 10 * (14 + 5 + 180 + 20)},
        {"a short row keeps the page's width", 4, {"S", "M"}, 400},
    };
    for (const Case& c : cases) {
        const int preid = Question(c.tipid, c.labels);
        const auto block = FirstBlock();
        EXPECT_EQ(Area(*block)->Width(), c.width) << c.what;
        EXPECT_EQ(block->Width(), std::max(c.width, 370)) << c.what;
        Preguntas(&survey.db()).Borrar(preid);
    }
}

TEST_F(PageLayout, MarksInARowTakeNoTextBox) {
    // The attribute that gives a column its extra box changes nothing here: the area stays 24
    // high. Each answer takes 14 + 5 + 6 + 20 = 45 pixels, so the marks stand at 1, 46 and 91.
    Question(4, {"S", "M", "L"}, "1;30");
    const auto area = Area(*FirstBlock());
    EXPECT_EQ(area->Size(), QSize(400, 24));
    EXPECT_EQ(Images(*area), (QStringList{"rbFullMac@1,1", "rbFullMac@46,1", "rbFullMac@91,1"}));
    EXPECT_EQ(Texts(*area), (QStringList{"S@21,13", "M@66,13", "L@111,13"}));
}

TEST_F(PageLayout, RowsStayATextLineApartWhenTheMarkIsTaller) {
    Question(3, {"Red", "Green", "Blue"});
    // At 9 pixels a label gets no extra room and the 14-pixel mark sets the area's height.
    const auto area = Area(*FirstBlock(400, [](DibujarPagina& r) { r.SetTamanoFuenteRespuesta(9); }));
    // A line at 9 pixels is 12 high, so rows are 12 + 7 = 19 apart although the mark takes 14.
    EXPECT_EQ(area->Size(), QSize(400, 67));
    EXPECT_EQ(Images(*area), (QStringList{"rbFullMac@1,0", "rbFullMac@1,19", "rbFullMac@1,38"}));
    EXPECT_EQ(Placements(*area).at(1).picture->Size(), QSize(13, 12));
}

TEST_F(PageLayout, APopupShowsItsFirstAnswerOnly) {
    Question(5, {"Chile", "Peru", "Spain"});
    const auto area = Area(*FirstBlock());
    EXPECT_EQ(area->Size(), QSize(400, 30));
    EXPECT_EQ(Placements(*area).at(0).picture->Size(), QSize(58, 22));
    EXPECT_EQ(Texts(*area), QStringList{"Chile@6,16"});
}

TEST_F(PageLayout, AListShowsItsFirstFourLabelsAsWideAsTheWidestOfThem) {
    Question(8, {"Saw", "Drill", "Hammer", "Level", "Screwdriver", "Tape"});
    const auto area = Area(*FirstBlock());
    EXPECT_EQ(area->Size(), QSize(400, 73));
    // Hammer, 36 pixels, is the widest of the four; Screwdriver would be 66 but is the fifth label
    // and does not count. Four lines of 15 and 3 more give 63, and the area adds 10.
    EXPECT_EQ(Placements(*area).at(0).picture->Size(), QSize(4 + 36 + 5 + 16, 63));
    EXPECT_EQ(Texts(*area), (QStringList{"Saw@6,14", "Drill@6,29", "Hammer@6,44", "Level@6,59"}));
}

TEST_F(PageLayout, OpenAndDateBoxesStandOverTheTextsLastRows) {
    struct Case {
        const char* what;
        int tipid;
        QString atributo;
        int orientation;
        QStringList where;
    };
    // The 5;40 gives 5 lines of 15 = 75 and 40 characters of 7 = 280; a box of one line is 22 high
    // instead of 15. Below the text the box starts five pixels into the text's 30, yet the block
    // is 30 + 75 = 105 high, with its separator on 104. Beside it the text gets half of the 400.
    const std::vector<Case> cases = {
        {"text area below", 1, "5;40", 1, {"370x30@0,0", "280x75@0,25", "400x1@1,104"}},
        // Beside a lower text the block is the box's height and 5 more.
        {"text area beside", 1, "5;40", 2, {"200x30@0,0", "280x75@200,0", "400x1@1,79"}},
        {"one line", 1, "1;10", 1, {"370x30@0,0", "70x22@0,25", "400x1@1,51"}},
        {"date, whatever its format", 11, "7", 1, {"370x30@0,0", "110x22@0,25", "400x1@1,51"}},
    };
    for (const Case& c : cases) {
        const int preid = survey.AddQuestion(page, "Colour?", c.tipid, c.atributo, false, c.orientation);
        const auto block = FirstBlock();
        EXPECT_EQ(Where(*block), c.where) << c.what;
        Preguntas(&survey.db()).Borrar(preid);
    }
    const int date = survey.AddQuestion(page, "When?", 11, "3");
    EXPECT_TRUE(Images(*FirstBlock()).contains("calendar_view_month@94,25"));
    Preguntas(&survey.db()).Borrar(date);
}

TEST_F(PageLayout, AGridHasAColumnPerLabelAndARowPerMember) {
    survey.AddGroup(page, "Grid", 9, {"Row A", "Row B", "Row C"}, {"Good", "Bad"});
    const auto block = FirstBlock();
    // Title, then the grid 5 pixels lower, the gap not counted in the block's height.
    EXPECT_EQ(Where(*block), (QStringList{"370x30@0,0", "400x108@0,35", "400x1@1,137"}));
    // The grid's height is 18 for the labels and 30 for each one-line row: 18 + 3 * 30 = 108. The
    // block is 30 + 108 = 138 high, so the separator stands on 137 although the grid reaches
    // further.
    const auto grid = Area(*block);
    // Columns start at 200 and are as wide as their label and 21 more: Good takes 24 + 21 = 45,
    // which puts Bad at 211 + 45 = 256. Marks stand 5 pixels below the top of their row, 18 + 5 =
    // 23 in the first.
    EXPECT_EQ(Images(*grid), (QStringList{"rbFullMac@217,23", "rbFullMac@259,23", "rbFullMac@217,53",
                                          "rbFullMac@259,53", "rbFullMac@217,83", "rbFullMac@259,83"}));
    EXPECT_EQ(Texts(*grid),
              (QStringList{"Good@211,13", "Bad@256,13", "Row A@2,34", "Row B@2,64", "Row C@2,94"}));
}

TEST_F(PageLayout, ARankingGroupLooksAsAMatrixGroup) {
    survey.AddGroup(page, "Grid", 9, {"Row A", "Row B"}, {"Good", "Bad"});
    const int matrix = page;
    // FirstBlock draws whatever page the member holds, so it is switched to the ranking page and
    // back.
    page = survey.AddPage("R", QString());
    survey.AddGroup(page, "Grid", 10, {"Row A", "Row B"}, {"Good", "Bad"});
    const auto ranking = FirstBlock();
    page = matrix;
    const auto grid = FirstBlock();
    EXPECT_EQ(Images(*ranking), Images(*grid));
    EXPECT_EQ(Texts(*ranking), Texts(*grid));
}

TEST_F(PageLayout, AWideGridWidensEveryBlockAfterIt) {
    const QString label(40, QLatin1Char('g'));
    survey.AddGroup(page, "Grid", 9, {"Row A", "Row B"}, {label, label, label});
    Question(3, {"Red"});
    const Drawing drawing = Draw();
    // 200 for the row labels, then each column its label (241) and 20.
    const int wide = 200 + 3 * 261;
    const auto grid = Block(*drawing.page, 1);
    EXPECT_EQ(grid->Width(), wide);
    EXPECT_EQ(Placements(*grid).back().picture->Width(), wide) << "the separator";
    const auto after = Block(*drawing.page, 2);
    EXPECT_EQ(Area(*after)->Width(), wide);
    EXPECT_EQ(Placements(*after).back().picture->Width(), wide);
    // The page is as wide as its widest block; the 10 pixels left of the blocks are not added.
    EXPECT_EQ(drawing.page->Width(), wide);
    // A member text that wraps makes its row higher; its radio buttons stay 5 pixels down.
    const int tall = survey.AddGroup(page, "Tall", 9, {QString(60, QLatin1Char('w')) + " end"}, {"Yes"});
    const auto rows = Draw();
    const int k = static_cast<int>(rows.ids.indexOf(tall));
    const auto tallGrid = Area(*Block(*rows.page, k));
    // The labels take 18, then the row 15 and its two text lines; a one-line row would be 30. The
    // 200 for the row texts holds on the widened page too, as the mark at 214 shows.
    EXPECT_EQ(tallGrid->Height(), 18 + 15 + 2 * 15);
    EXPECT_EQ(Images(*tallGrid), QStringList{"rbFullMac@214,23"});
}

TEST_F(PageLayout, CaptionsAddTheirLinesAndWidenABlockToTheirText) {
    const int preid = survey.AddQuestion(page, "Name?", 1, "1;10", true, 1, {}, "Be brief");
    survey.AddValidation(preid, 1, "5", "50");
    const QString first = "* Validation by number of characters between 5 and 50";
    const QString second = "Message: \"Be brief\"";
    // The page is only 100 wide, and the captions, of 53 and 19 characters, take the block to 72 *
    // 5 + 10 = 370 by 92.
    const auto block = FirstBlock(100, [](DibujarPagina& r) { r.SetVerValidacion(true); });
    // Two lines of 20 pixels under the text and the box; the width of both lines side by side at
    // 10 pixels (5 a character) and the block's 10 more.
    EXPECT_EQ(block->Size(), QSize((first.size() + second.size()) * 5 + 10, 30 + 22 + 40));
    const QStringList texts = Texts(*block);
    EXPECT_TRUE(texts.contains(first + "@10,62")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(second + "@10,75")) << texts.join(" | ").toStdString();
    // Without captions the block keeps its own size.
    EXPECT_EQ(FirstBlock(100)->Size(), QSize(80, 52));
}

TEST_F(PageLayout, NumbersAndRequiredMarksGoOnTitlesAndQuestionTexts) {
    survey.AddGroup(page, "Grid", 9, {"Row A"}, {"Good"}, true);
    const auto title = Placements(*FirstBlock(400, [](DibujarPagina& r) { r.SetVerAutoNumero(true); })).at(0);
    // The number is a text of its own: 3 characters take 18 pixels, so the title starts at 1 + 18
    // = 19. The required mark is part of the title.
    EXPECT_EQ(Texts(*title.picture), (QStringList{"1) @1,15", "Grid *@19,15"}));
}

TEST_F(PageLayout, DamagedDataStillGivesAPage) {
    // A choice question without answers: an empty answer area.
    const int bare = survey.AddQuestion(page, "Nothing to choose?", 3);
    // A group member whose group is gone: its own text over an empty area.
    const int orphan = survey.AddGroup(page, "Gone", 9, {"Lost row"}, {"Yes"});
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("DELETE FROM predmatriz WHERE preid = ?"), {orphan}));
    // A type no block knows: no block at all.
    const int unknown = survey.AddQuestion(page, "Unknown?", 1);
    ASSERT_TRUE(
        survey.db().Execute(QStringLiteral("UPDATE preddatos SET tipid = 2 WHERE preid = ?"), {unknown}));
    // A position neither below nor beside: below.
    const int odd = Question(3, {"Yes"});
    ASSERT_TRUE(
        survey.db().Execute(QStringLiteral("UPDATE preddatos SET orientacion = 7 WHERE preid = ?"), {odd}));
    const Drawing drawing = Draw();
    // A skipped question leaves no entry in ids, so the numbers of the blocks after it move up:
    // odd is block 3 although it is the fourth question.
    EXPECT_EQ(drawing.ids, (QList<int>{0, bare, orphan, odd}));
    EXPECT_FALSE(drawing.ids.contains(unknown));
    const auto empty = Area(*Block(*drawing.page, 1));
    EXPECT_EQ(empty->Size(), QSize(400, 10));
    EXPECT_TRUE(Images(*empty).isEmpty());
    EXPECT_EQ(Texts(*Block(*drawing.page, 2)).first(), "Lost row@2,16");
    EXPECT_EQ(Where(*Block(*drawing.page, 3)).at(0), "370x30@1,1");
}

TEST_F(PageLayout, AQuestionWithoutChartSettingsInAReadOnlyFileIsDrawnWithTheOthers) {
    // Reading a question gives it its chart row when it has none; a read-only file reads the
    // defaults without storing them, so the question is drawn like the others.
    const int first = Question(3, {"Red"});
    const int bare = Question(3, {"Blue"});
    const int last = Question(4, {"S"});
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("DELETE FROM predgrafico WHERE preid = ?"), {bare}));
    // The deletion must be in the file before it is closed, as the reopened document is read from
    // there; the permission is changed while the document is closed.
    ASSERT_TRUE(survey.document.Save().Written());
    const QString path = survey.document.FilePath();
    survey.document.Close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    ASSERT_TRUE(survey.document.Open(path));
    // Where the permission has no effect the file would open for writing and the drawing would
    // prove nothing, so the test stops here.
    ASSERT_TRUE(survey.document.IsReadOnly());
    const Drawing drawing = Draw();
    EXPECT_EQ(drawing.ids, (QList<int>{0, first, bare, last}));
    EXPECT_EQ(drawing.heights.size(), 4);
}

TEST_F(PageLayout, EveryPartOfThePageShowsThePageColour) {
    Question(3, {"Red"}, "0", 2);
    const Drawing drawing = Draw(400, [](DibujarPagina& r) { r.SetColorPagina("250,240,230"); });
    const QImage pixels = drawing.page->ToImage();
    ASSERT_EQ(pixels.size(), drawing.page->Size());
    const QColor page(250, 240, 230);
    // The strip left of the blocks, and under the answers beside a short text.
    EXPECT_EQ(pixels.pixelColor(4, 20), page);
    // This is row 28 of the question's block, under the message block's 40; x 300 lies right of
    // the text, which takes 200 when the answers stand beside it.
    EXPECT_EQ(pixels.pixelColor(300, drawing.heights.at(0) + 28), page);
}

}  // namespace

namespace {

TEST(SelectionMask, TintsTheBandAtHalfStrengthWithinThePageAndNothingElse) {
    DibujarPagina renderer(RealSkin(), std::make_shared<FixedPageMetrics>());
    struct Case {
        int bandTop, bandHeight;
        int rows;  // of the band within the page's 40
    };
    // Only rows that are on both the band and the page count: 38 to 47 leaves 38 and 39, -3 to 1
    // leaves 0 and 1, and a band from 40 begins past the last row, 39.
    const std::vector<Case> cases = {{10, 5, 5}, {0, 0, 0}, {38, 10, 2}, {-3, 5, 2}, {40, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandTop);
        renderer.SetDimensionesMascara(50, 40, c.bandTop, c.bandHeight);
        int top = -1;
        int bottom = -1;
        const QImage band = renderer.Mascara(top, bottom, QColor(0, 0, 255));
        // The edges come back unclipped, even where no band is drawn: -3 and 2 for the band that
        // starts above the page.
        EXPECT_EQ(top, c.bandTop);
        EXPECT_EQ(bottom, c.bandTop + c.bandHeight);
        if (c.rows == 0) {
            EXPECT_TRUE(band.isNull());
            continue;
        }
        ASSERT_EQ(band.size(), QSize(50, c.rows));
        for (int y = 0; y < c.rows; ++y) {
            for (const int x : {0, 49}) {
                const QColor pixel = band.pixelColor(x, y);
                EXPECT_EQ(pixel.alpha(), 127) << x << "," << y;
                EXPECT_GT(pixel.blue(), 250);
                EXPECT_EQ(pixel.red(), 0);
            }
        }
    }
    // A page without width gives no picture although 10 rows of the band lie on it.
    renderer.SetDimensionesMascara(0, 40, 0, 10);
    int top = 0;
    int bottom = 0;
    EXPECT_TRUE(renderer.Mascara(top, bottom).isNull());
}

}  // namespace
