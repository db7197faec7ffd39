#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QPainter>
#include <QSet>
#include <cstdio>

#include "PageFixtures.h"
#include "design/DibujarDiagrama.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

namespace {

using Kind = RecordedPicture::Operation::Kind;

// The bytes of the distinct pixel pictures a drawing holds, its nested drawings included.
qint64 PixelBytes(const RecordedPicture& picture, QSet<qint64>* seen = nullptr) {
    QSet<qint64> own;
    seen = seen != nullptr ? seen : &own;
    qint64 bytes = 0;
    for (const auto& op : picture.Operations()) {
        if (op.kind == RecordedPicture::Operation::Kind::Image && !seen->contains(op.image.cacheKey())) {
            seen->insert(op.image.cacheKey());
            bytes += op.image.sizeInBytes();
        } else if (op.kind == RecordedPicture::Operation::Kind::Picture) {
            bytes += PixelBytes(*op.picture, seen);
        }
    }
    return bytes;
}

QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A survey whose pages the test lays out itself, drawn with fixed text metrics.
class FlowchartTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(survey.db().Execute("DELETE FROM pagddatos"));
        ASSERT_TRUE(survey.db().Execute("DELETE FROM preddatos"));
        drawer.SetBaseDatos(&survey.db());
    }

    // A page at that place of the survey.
    int Page(const QString& name, bool final = false) {
        const int pagid = Paginas(&survey.db()).Insertar(name, name, {}, {}, final, {}, false, 0);
        EXPECT_GT(pagid, 0);
        EXPECT_TRUE(survey.db().Execute("UPDATE pagddatos SET orden = ?, fin = ? WHERE pagid = ?",
                                        {++pages, final ? 1 : 0, pagid}));
        return pagid;
    }
    // An answer option of a question on the page, named "question/label".
    int Answer(int pagid, const QString& question, const QString& label) {
        const int preid = Preguntas(&survey.db())
                              .Insertar(QuestionRow(pagid, question, question, {}, 3, "0", true, 1, {}), 0,
                                        QStringLiteral("10,20,30"));
        return Respuestas(&survey.db()).Insertar(preid, label);
    }
    // A by-answer condition with one rule per target (each testing one answer of the page).
    QList<int> ByAnswer(int pagid, int otherwise, const QList<int>& targets, const QString& joined = "and") {
        Reglas rules(&survey.db());
        const int conid = rules.InsertarPorRespuesta(pagid, otherwise);
        EXPECT_GT(conid, 0);
        QList<int> regids;
        for (const int target : targets) {
            const int resid = Answer(pagid, QStringLiteral("Q%1").arg(regids.size() + 1), "yes");
            regids << rules.InsertarReglaAPagina(conid, target, int(regids.size()) + 1, "r", joined, {resid});
            EXPECT_GT(regids.last(), 0);
        }
        return regids;
    }
    void Always(int pagid, int target) {
        EXPECT_GT(Reglas(&survey.db()).InsertarPorPagina(pagid, target), 0);
    }

    std::shared_ptr<const RecordedPicture> Draw(int width = 400, int tamano = 40) {
        drawer.SetAncho(width);
        drawer.SetTamano(tamano);
        return drawer.Dibujar(pos);
    }
    // The fills of that colour after the picture's own ground, as "x,y wxh".
    static QStringList Fills(const RecordedPicture& picture, const QColor& color) {
        QStringList fills;
        for (const auto& op : picture.Operations()) {
            if (op.kind == Kind::Fill && op.color == color && op.rect != QRect(QPoint(), picture.Size())) {
                fills << Rect(op.rect);
            }
        }
        return fills;
    }
    static QStringList Heads(const RecordedPicture& picture) {
        QStringList heads;
        for (const auto& op : picture.Operations()) {
            if (op.kind == Kind::Image && op.name == "flecha") {
                heads << Rect(op.rect);
            }
        }
        return heads;
    }

    TempFolder folder;
    PageSurvey survey{folder.file("Flow.ovs")};
    DibujarDiagrama drawer{std::make_shared<FixedPageMetrics>()};
    DibujarDiagrama::Posiciones pos;
    int pages = 0;
};

}  // namespace

TEST_F(FlowchartTest, BoxesAndRuleSymbolsStandWhereTheLayoutPutsThem) {
    const int one = Page("One");
    const int two = Page("Two");
    const int three = Page("Three", true);
    const QList<int> rules = ByAnswer(two, three, {one, three});
    const auto picture = Draw(400, 40);
    EXPECT_EQ(picture->Size(), QSize(400, 420));
    EXPECT_EQ(pos.PaginaIDs, (QList<int>{one, two, three}));
    EXPECT_EQ(pos.PaginaX1, (QList<int>{160, 160, 160}));
    EXPECT_EQ(pos.PaginaY1, (QList<int>{40, 135, 260}));
    EXPECT_EQ(pos.ReglaIDs, rules);
    EXPECT_EQ(pos.ReglaX1, (QList<int>{190, 190}));
    EXPECT_EQ(pos.ReglaY1, (QList<int>{190, 225}));

    // Half the size: every box, symbol and margin scales, the gaps of 15 stay. An odd width
    // leaves the box at the lower whole pixel.
    Draw(401, 20);
    EXPECT_EQ(pos.PaginaX1, (QList<int>{180, 180, 180}));
    EXPECT_EQ(pos.PaginaY1, (QList<int>{20, 75, 160}));
    EXPECT_EQ(pos.ReglaX1, (QList<int>{195, 195}));
    EXPECT_EQ(pos.ReglaY1, (QList<int>{110, 135}));
}

// A page's name is broken into lines that fit its box right of their margin, at every size, so
// that no line loses its last letters at the box's edge ("Your commut"); nothing of the name is
// dropped while its lines fit the box's height.
TEST_F(FlowchartTest, PageNamesAreBrokenToFitTheirBoxes) {
    const FixedPageMetrics metrics;
    const struct {
        const char* name;
        int tamano;
        QStringList lines;
    } cases[] = {
        // 5 pixels a character at size 40: 65 of the name area's 70 are right of the margin.
        {"Your commute", 40, {"Your commute"}},
        {"Your commuters", 40, {"Your", "commuters"}},
        {"Thirteen char", 40, {"Thirteen char"}},
        {"Fourteen chars", 40, {"Fourteen", "chars"}},
        {"Supercalifragilistic", 40, {"Supercalifrag", "ilistic"}},
        // Lines of 13 pixels: two fit the area's 35; what goes past them is cut with an ellipsis.
        {"How you get to work", 40, {"How you get", "to work"}},
        {"How you get to work each day", 40, {"How you get", "to work each\u2026"}},
        // Size 80 doubles the font, 145 of the area's 150 pixels right of the margin; size 20
        // halves them, 25 of 30, and one line of 8 pixels fits the area's 15.
        {"Fourteen chars", 80, {"Fourteen chars"}},
        {"Fifteen letters", 80, {"Fifteen", "letters"}},
        {"Your commute", 20, {"Your\u2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.tamano));
        ASSERT_TRUE(survey.db().Execute("DELETE FROM pagddatos"));
        pages = 0;
        Page(QString::fromUtf8(c.name));
        const auto picture = Draw(400, c.tamano);
        // The box, then the name's picture inside it.
        const RecordedPicture* name = nullptr;
        for (const auto& op : picture->Operations()) {
            if (op.kind == Kind::Picture) {
                for (const auto& inner : op.picture->Operations()) {
                    if (inner.kind == Kind::Picture) {
                        name = inner.picture.get();
                    }
                }
            }
        }
        ASSERT_NE(name, nullptr);
        QStringList lines;
        for (const auto& op : name->Operations()) {
            if (op.kind == Kind::Text) {
                lines << op.text;
                EXPECT_LE(op.rect.x() + metrics.Width(op.font, op.text), name->Width())
                    << op.text.toStdString();
                EXPECT_LE(op.rect.y(), name->Height()) << op.text.toStdString() << ": below the area";
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(FlowchartTest, EmptySurveyIsOneBlankMargin) {
    const auto picture = Draw(300, 40);
    EXPECT_EQ(picture->Size(), QSize(300, 40));
    EXPECT_TRUE(pos.PaginaIDs.isEmpty());
    EXPECT_TRUE(pos.TextoReglaX1.isEmpty());
    EXPECT_TRUE(Fills(*picture, DibujarDiagrama::kRojo).isEmpty());
}

TEST_F(FlowchartTest, JumpsAreRoutedInTheirLanes) {
    struct Case {
        const char* name;
        std::function<void(FlowchartTest&, QList<int>&)> build;
        QStringList red, green, blue, black;
        int left, right;
    };
    // T = 40 on 400 pixels: the centre line is x = 200, boxes are 80 x 40.
    const Case cases[] = {
        {"fall-through, none below a final page",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B"), t.Page("C", true)};
         },
         {"199,80 1x55", "199,175 1x55"},
         {},
         {},
         {},
         0,
         0},
        {"always-skip to the next page is a straight line",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B", true)};
             t.Always(p[0], p[1]);
         },
         {"199,80 1x55"},
         {},
         {},
         {},
         0,
         0},
        {"two always-skip jumps: lanes 100 and 110 left of the centre",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B"), t.Page("C"), t.Page("D", true)};
             t.Always(p[0], p[2]);
             t.Always(p[1], p[3]);
         },
         {"199,270 1x55"},
         // A: down to 107, left to the lane at 100, down to 15 above C (215), back, into C.
         {"199,80 1x27", "100,106 100x1", "99,107 1x108", "100,214 100x1", "199,215 1x15",
          // B: the same one lane further out, to D (325).
          "199,175 1x27", "90,201 110x1", "89,202 1x108", "90,309 110x1", "199,310 1x15"},
         {},
         {},
         20,
         0},
        {"a jump upward draws its lane upward",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B"), t.Page("C", true)};
             t.Always(p[1], p[0]);
         },
         {"199,80 1x55"},
         {"199,175 1x27", "100,201 100x1", "99,25 1x177", "100,24 100x1", "199,25 1x15"},
         {},
         {},
         10,
         0},
        {"3true: the rule to a page further down, otherwise the next page",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B"), t.Page("C", true)};
             t.ByAnswer(p[0], p[1], {p[2]});
         },
         {"199,170 1x55"},
         {},
         // The symbol at (190, 95): down to B (130), then right from its corner through the lane
         // at 290 to 15 above C (225).
         {"199,115 1x15", "210,104 80x1", "289,105 1x105", "200,209 90x1", "199,210 1x15"},
         {"199,80 1x15"},
         0,
         10},
        {"3false: the last rule to the next page, the negated route to the otherwise page",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B"), t.Page("C", true)};
             t.ByAnswer(p[0], p[2], {p[1]});
         },
         {"199,170 1x55"},
         {},
         {"199,115 1x15", "210,104 80x1", "289,105 1x105", "200,209 90x1", "199,210 1x15"},
         {"199,80 1x15"},
         0,
         5},
        {"4true: neither is the next page, black routes on both sides",
         [](FlowchartTest& t, QList<int>& p) {
             p = {t.Page("A"), t.Page("B", true), t.Page("C", true), t.Page("D", true)};
             t.ByAnswer(p[0], p[3], {p[2]});
         },
         {},
         {},
         {},
         {"199,80 1x15", "210,104 80x1", "289,105 1x105", "200,209 90x1", "199,210 1x15",
          // The otherwise route from the symbol's left corner through the left lane to D (320).
          "100,104 90x1", "99,105 1x200", "100,304 100x1", "199,305 1x15"},
         10,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            survey.db().Execute("DELETE FROM pagddatos; DELETE FROM regdcondicionpagina; "
                                "DELETE FROM regddatos; DELETE FROM regdcondicion"));
        pages = 0;
        QList<int> ids;
        c.build(*this, ids);
        const auto picture = Draw(400, 40);
        EXPECT_EQ(Fills(*picture, DibujarDiagrama::kRojo), c.red);
        EXPECT_EQ(Fills(*picture, DibujarDiagrama::kVerde), c.green);
        EXPECT_EQ(Fills(*picture, DibujarDiagrama::kAzul), c.blue);
        // The caption frames are black too: only the route's own strips are compared.
        QStringList black = Fills(*picture, DibujarDiagrama::kNegro);
        EXPECT_EQ(black, c.black);
        int left = -1;
        int right = -1;
        drawer.GetAnchoLineas(left, right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(FlowchartTest, ArrowheadsPointAtTheCentreLineFifteenAboveTheTarget) {
    const int a = Page("A");
    Page("B");
    const int c = Page("C", true);
    Always(a, c);
    const auto picture = Draw(400, 40);
    // s = 6: a right-pointing head ends on the centre line, its top 3 above the line.
    EXPECT_EQ(Heads(*picture), QStringList{"194,212 7x7"});
}

TEST_F(FlowchartTest, TheSelectedPagesRoutesAreWider) {
    const int a = Page("A");
    const int b = Page("B");
    Page("C", true);
    for (const auto& [tamano, width] : {std::pair{20, 2}, std::pair{40, 3}, std::pair{80, 5}}) {
        drawer.SetPaginaSeleccionada(a);
        const auto picture = Draw(400, tamano);
        const QStringList red = Fills(*picture, DibujarDiagrama::kRojo);
        ASSERT_EQ(red.size(), 2);
        EXPECT_TRUE(red[0].contains(QStringLiteral(" %1x").arg(width))) << red[0].toStdString();
        EXPECT_TRUE(red[1].contains(" 1x")) << red[1].toStdString();
    }
    drawer.SetPaginaSeleccionada(b);
}

TEST_F(FlowchartTest, BrokenConditionsDrawWhatTheyCanAndNeverReadPastThePages) {
    const int a = Page("A");
    const int b = Page("B");
    // The last page carries a condition though it is not final, its rule leads to a page that is
    // gone, and the first page skips to a page that is gone too.
    ByAnswer(b, a, {b});
    Always(a, b);
    ASSERT_TRUE(survey.db().Execute("UPDATE regddatos SET truepagid = 9999"));
    ASSERT_TRUE(survey.db().Execute("UPDATE regdcondicionpagina SET truepagid = 8888 WHERE pagid = ?", {a}));
    const auto picture = Draw(400, 40);
    EXPECT_EQ(pos.PaginaIDs, (QList<int>{a, b}));
    EXPECT_TRUE(Fills(*picture, DibujarDiagrama::kVerde).isEmpty());
    // The rule's route has no page to reach; the otherwise page (A, above) gets the left lane.
    EXPECT_TRUE(Fills(*picture, DibujarDiagrama::kAzul).isEmpty());
    EXPECT_EQ(Fills(*picture, DibujarDiagrama::kNegro).size(), 5);
    int left = 0;
    int right = 0;
    drawer.GetAnchoLineas(left, right);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 0);
}

TEST_F(FlowchartTest, CaptionsSayTheConditionsAndAreCutToTwoLines) {
    const int a = Page("A");
    const int b = Page("B");
    const int c = Page("C", true);
    Preguntas questions(&survey.db());
    Respuestas answers(&survey.db());
    const int colour =
        questions.Insertar(QuestionRow(a, "Colour", "Colour", {}, 3, "0", true, 1, {}), 0, "10,20,30");
    QList<int> resids;
    for (const char* label : {"Red", "Blue", "Green"}) {
        resids << answers.Insertar(colour, label);
    }
    Reglas rules(&survey.db());
    const int conid = rules.InsertarPorRespuesta(a, b);
    const int regid = rules.InsertarReglaAPagina(conid, c, 1, "any", "or", resids);
    // Three lines, cut to two ending in "..."; the whole text is in the record.
    auto picture = Draw(500, 40);
    ASSERT_EQ(drawer.GetCondicionesCompletas().size(), 1);
    const clsTextosCondicionesReglas& record = drawer.GetCondicionesCompletas().first();
    EXPECT_EQ(record.ReglaID, regid);
    QStringList full;
    for (const auto& op : record.Imagen->Operations()) {
        if (op.kind == Kind::Text) {
            full << op.text;
        }
    }
    // x = lane 340 + 5; w = 155 at 6 pixels a character and 15 a line.
    int width = 0;
    drawer.GetAnchoTextoLeyenda(width);
    EXPECT_EQ(width, 155);
    EXPECT_EQ(record.Imagen->Size(), QSize(155, 3 * 15 + 2));
    // Each connector ends its line, the blank after it included.
    EXPECT_EQ(full, (QStringList{"Colour = (Red) Or ", "Colour = (Blue) Or ", "Colour = (Green)"}));
    QStringList shown;
    for (const auto& op : picture->Operations()) {
        if (op.kind == Kind::Text && op.rect.x() == 345) {
            shown << op.text;
        }
    }
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].endsWith("...")) << shown.join('|').toStdString();
    EXPECT_EQ(pos.TextoReglaX1, QList<int>{345});
    EXPECT_EQ(pos.TextoReglaY1, QList<int>{105});
    EXPECT_EQ(pos.TextoReglaX2, QList<int>{500});
    EXPECT_EQ(pos.TextoReglaY2, QList<int>{135});

    // Narrow: a caption a pixel or three wide still ends its shortening; a lane at the picture's
    // edge leaves no caption at all.
    for (const int narrow : {196, 191, 150}) {
        picture = Draw(narrow, 40);
        EXPECT_EQ(pos.TextoReglaX1.size(), drawer.GetCondicionesCompletas().size());
        int w = -1;
        drawer.GetAnchoTextoLeyenda(w);
        EXPECT_GE(w, 0) << narrow;
    }
    EXPECT_TRUE(pos.TextoReglaX1.isEmpty());
}

TEST_F(FlowchartTest, ALongSurveyIsDrawnWithoutOnePictureOfItsHeight) {
    const int count = 2000;
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        ids << Page(QStringLiteral("Page %1").arg(i + 1), i == count - 1);
    }
    // Every tenth page skips ahead, so that the lanes grow too.
    for (int i = 0; i + 5 < count; i += 10) {
        Always(ids[i], ids[i + 5]);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto picture = Draw(715, 40);
    // One band of the window's size, painted as the window paints it.
    QImage band(715, 380, QImage::Format_RGB32);
    band.fill(Qt::white);
    {
        QPainter painter(&band);
        painter.translate(0, -(picture->Height() - 380));
        picture->Paint(painter);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const QImage saved = DibujarDiagrama::Imagen(*picture);
    std::printf(
        "flowchart of %d pages: %dx%d, %zu operations, pixels held %lld bytes, picture file %dx%d, "
        "peak memory grew %ld KiB while drawing\n",
        count, picture->Width(), picture->Height(), picture->Operations().size(), PixelBytes(*picture),
        saved.width(), saved.height(), after.ru_maxrss - before.ru_maxrss);
    EXPECT_EQ(pos.PaginaIDs.size(), count);
    EXPECT_GT(picture->Height(), 175000);
    // The drawing holds only its few small symbols, never pixels of its own size (one picture of
    // 715 x 190,000 would be over 500 MB).
    EXPECT_LT(PixelBytes(*picture), 1 << 20);
    EXPECT_LE(qint64(saved.width()) * saved.height(), DibujarDiagrama::kMaxPixelesImagen);
}
