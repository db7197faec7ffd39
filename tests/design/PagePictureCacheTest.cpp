// The survey windows' page picture caches: what an entry weighs, which answer areas a drawing
// reuses and stores, and how the caches of all windows together are kept under their budget,
// shedding the newest pictures first.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "design/PageFixtures.h"
#include "design/PagePictureCache.h"

namespace {

class SteppingClock final : public Clock {
  public:
    QDateTime Now() const override { return now; }
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0));
};

DibujarPaginaStructure Entry(int kb, const QDateTime& made) {
    DibujarPaginaStructure entry;
    entry.MyP = std::make_shared<RecordedPicture>(2, 2, Qt::white);
    entry.PesoKb = kb;
    entry.Fecha = made;
    return entry;
}

TEST(PagePictureCacheEntry, WeighsItsPixelsInWholeKilobytes) {
    struct Case {
        int width, height;
        qreal ratio;
        int kb;
    };
    const std::vector<Case> cases = {
        {100, 50, 1.0, 19}, {16, 16, 1.0, 1}, {10, 10, 1.0, 0}, {100, 50, 2.0, 78}, {0, 50, 1.0, 0}};
    for (const Case& c : cases) {
        DibujarPaginaStructure entry;
        entry.Crear(std::make_shared<RecordedPicture>(c.width, c.height, Qt::white), c.ratio);
        EXPECT_EQ(entry.PesoKb, c.kb) << c.width << "x" << c.height << " at " << c.ratio;
    }
    DibujarPaginaStructure kept = Entry(5, QDateTime());
    EXPECT_THROW(kept.Crear(nullptr, 1.0), NilObjectException);
    EXPECT_EQ(kept.PesoKb, 5) << "a failed Crear leaves the entry as it was";
}

TEST(PagePictureCacheBudget, AllWindowsTogetherKeepAtMostTheBudgetTheNewestGoingFirst) {
    const QDateTime early(QDate(2026, 5, 1), QTime(9, 0, 0));
    const QDateTime late = early.addSecs(60);
    const QDateTime later = late.addSecs(60);
    PagePictureCache first;
    PagePictureCache second;
    first.Store(1, Entry(20000, early));
    second.Store(5, Entry(11999, late));
    second.Store(6, Entry(1, late));
    CalculoPaginaStructure::DepurarDiccPic();
    EXPECT_EQ(CalculoPaginaStructure::TotalKb(), 32000) << "at the budget nothing goes";
    EXPECT_EQ(first.Keys() + second.Keys(), (QList<int>{1, 5, 6}));

    // One kilobyte over: the entry made last goes; at the same second, the first met.
    second.Store(7, Entry(1, late));
    CalculoPaginaStructure::DepurarDiccPic();
    EXPECT_EQ(second.Keys(), (QList<int>{6, 7}));
    EXPECT_EQ(CalculoPaginaStructure::TotalKb(), 20002);

    // Two windows drawing within one second: the earlier window's picture is met first and goes,
    // though the other window's drawing pushed the caches over.
    first.Store(2, Entry(11990, later));
    CalculoPaginaStructure::DepurarDiccPic();
    EXPECT_EQ(first.Keys(), (QList<int>{1, 2}));
    second.Store(8, Entry(10, later));
    CalculoPaginaStructure::DepurarDiccPic();
    EXPECT_EQ(first.Keys(), QList<int>{1});
    EXPECT_EQ(second.Keys(), (QList<int>{6, 7, 8}));

    // A picture of no weight still goes when it is the newest and the caches are over.
    first.Store(3, Entry(0, later.addSecs(1)));
    first.Store(4, Entry(12000, later));
    CalculoPaginaStructure::DepurarDiccPic();
    EXPECT_EQ(first.Keys(), (QList<int>{1}));

    // A closed window's pictures leave the budget with it.
    {
        PagePictureCache closing;
        closing.Store(1, Entry(100, later));
        EXPECT_EQ(CalculoPaginaStructure::TotalKb(), 20012 + 100);
    }
    EXPECT_EQ(CalculoPaginaStructure::TotalKb(), 20012);
}

TEST(PagePictureCacheBudget, DroppingOneQuestionOrAWholeWindow) {
    PagePictureCache cache;
    cache.Store(1, Entry(3, QDateTime()));
    cache.Store(2, Entry(4, QDateTime()));
    CalculoPaginaStructure::BorrarPic(cache, 9);
    EXPECT_EQ(cache.Keys(), (QList<int>{1, 2})) << "an id without an entry changes nothing";
    CalculoPaginaStructure::BorrarPic(cache, 1);
    EXPECT_EQ(cache.Keys(), QList<int>{2});
    CalculoPaginaStructure::BorrarTodosPic(cache);
    EXPECT_EQ(cache.Count(), 0);
    CalculoPaginaStructure::BorrarTodosPic(cache);
    EXPECT_EQ(cache.Count(), 0);
}

class PageDrawingCache : public ::testing::Test {
  protected:
    void SetUp() override { Platform::SetClock(clock); }

    std::shared_ptr<RecordedPicture> Draw(PagePictureCache* cache, bool useCache, qreal ratio = 1.0,
                                          int width = 400) {
        DibujarPagina renderer(skin.skin, std::make_shared<FixedPageMetrics>());
        renderer.SetConexion(&survey.db());
        renderer.SetIDPagina(page);
        renderer.SetDimensiones(width, 300);
        renderer.SetRelacionPixeles(ratio);
        QList<int> ids;
        QList<int> heights;
        return renderer.Pagina(ids, heights, cache, useCache);
    }
    // The answer area drawn in block k (the second picture on it; for open questions the widget).
    static std::shared_ptr<const RecordedPicture> Area(const RecordedPicture& page, int k) {
        return Placements(*Block(page, k)).at(1).picture;
    }

    DocumentScope scope;
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Survey.ovs"))};
    CountingSkin skin;
    int page = survey.AddPage(QStringLiteral("P"), QStringLiteral("Hello"));
    int radio = [this] {
        const int preid = survey.AddQuestion(page, "Colour?", 3);
        survey.AddAnswers(preid, {"Red", "Green"});
        return preid;
    }();
    int open = survey.AddQuestion(page, "Name?", 1, "1;20");
    int list = [this] {
        const int preid = survey.AddQuestion(page, "Tools?", 8);
        survey.AddAnswers(preid, {"Saw"});
        return preid;
    }();
};

TEST_F(PageDrawingCache, ADrawingStoresItsAnswerAreasAndTheNextOneReusesThemWithoutDrawingWidgets) {
    PagePictureCache cache;
    const auto first = Draw(&cache, true);
    EXPECT_EQ(cache.Keys(), (QList<int>{radio, open, list}));
    for (const int preid : {radio, open, list}) {
        EXPECT_TRUE(cache.Find(preid)->MyP->Frozen()) << preid;
        EXPECT_EQ(cache.Find(preid)->Fecha, clock->now);
    }
    const QDateTime stored = clock->now;
    clock->now = clock->now.addSecs(30);
    *skin.asked = 0;
    const auto second = Draw(&cache, true);
    EXPECT_EQ(*skin.asked, 0) << "no widget is drawn for a cached answer area";
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(Area(*second, k), Area(*first, k)) << "block " << k << " shows the stored area itself";
    }
    EXPECT_EQ(cache.Find(radio)->Fecha, stored) << "reuse does not renew an entry";
    // What the stored pixels show is what a fresh drawing shows.
    EXPECT_EQ(second->ToImage(), Draw(nullptr, false)->ToImage());
}

TEST_F(PageDrawingCache, WithoutTheCacheNothingIsReadOrStored) {
    PagePictureCache cache;
    const auto stale = std::make_shared<RecordedPicture>(5, 5, Qt::red);
    DibujarPaginaStructure entry;
    entry.Crear(stale, 1.0);
    cache.Store(radio, entry);
    const auto drawn = Draw(&cache, false);
    EXPECT_EQ(cache.Keys(), QList<int>{radio});
    EXPECT_EQ(cache.Find(radio)->MyP, stale);
    EXPECT_NE(Area(*drawn, 1), stale);
    // Printed pages go to paper as drawing: nothing of them is turned into pixels.
    EXPECT_FALSE(Area(*drawn, 1)->Frozen());
}

TEST_F(PageDrawingCache, AStaleOrForeignEntryIsDrawnAnewAndReplaced) {
    PagePictureCache cache;
    Draw(&cache, true);
    const auto kept = cache.Find(open)->MyP;
    // Pixels for another screen's ratio, and an entry without a picture, count as none.
    DibujarPaginaStructure empty;
    cache.Store(list, empty);
    const auto sharper = Draw(&cache, true, 2.0);
    EXPECT_NE(cache.Find(open)->MyP, kept);
    EXPECT_EQ(cache.Find(open)->Ratio, 2.0);
    EXPECT_NE(cache.Find(list), nullptr);
    EXPECT_EQ(cache.Find(open)->MyP->FrozenImage().devicePixelRatio(), 2.0);
    EXPECT_EQ(Area(*sharper, 2), cache.Find(open)->MyP);
    // Areas drawn for a wider window would keep the page that wide once the window is narrower.
    const auto narrow = Draw(&cache, true, 2.0, 300);
    EXPECT_EQ(Area(*narrow, 1)->Width(), 300);
    EXPECT_EQ(narrow->Width(), 300);
    EXPECT_EQ(cache.Find(radio)->Ancho, 300);
}

}  // namespace
