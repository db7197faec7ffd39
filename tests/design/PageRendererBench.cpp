// Drawing a survey page of 40 questions (four of each type) for the survey window, with its picture
// cache cold (every answer area drawn) and warm (every answer area reused), beside headless
// Chromium laying out and painting the generated web survey's preview of the same page at the
// same width. The browser's reference is its own work for the page, read from its trace: style
// and layout, paint and the raster of every tile of the whole page (its viewport as tall as the
// page), summed over its threads; no picture is captured or encoded. Three runs side by side, each
// of 20 pages; prints the medians in milliseconds per page, the picture cache's gain (cold against
// warm), the ratios to the browser and peak memory; asserts no time.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <cstdio>

#include "app/AppStartup.h"
#include "design/PageFixtures.h"
#include "design/PagePictureCache.h"
#include "design/SkinPageRenderer.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Encuestas.h"
#include "support/BenchFigures.h"
#include "support/peers/Peers.h"
#include "webgen/CrearScript.h"

namespace {

constexpr int kWidth = 760;
constexpr int kRounds = 20;
constexpr int kRuns = 3;

// Chromium's own time for laying out and painting the page, per page, from its trace.
struct BrowserWork {
    int height = 0;
    double layout = 0;  // style and layout
    double paint = 0;   // pre-paint, paint and layerising
    double raster = 0;  // the raster of the tiles, on every raster thread
    double Total() const { return layout + paint + raster; }
};

BrowserWork ChromiumLaysOutAndPaints(const QString& file, QString* log) {
    // Loaded, the page counts as drawn two frames later and once its raster workers, which finish
    // the tiles after those frames (the pictures last), have had their time.
    const BrowserRun run = ChromiumBrowser::Run(QStringLiteral(R"JS(
const url = 'file://%1';
await page.setViewportSize({ width: %2, height: 600 });
await page.goto(url);
const height = await page.evaluate(() => document.documentElement.scrollHeight);
await page.setViewportSize({ width: %2, height });
const drawn = async () => {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await new Promise((r) => setTimeout(r, 300));
};
await page.goto(url);
await drawn();
const cdp = await context.newCDPSession(page);
const events = [];
cdp.on('Tracing.dataCollected', (e) => { for (const x of e.value) events.push(x); });
const ended = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: {
  includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] } });
for (let i = 0; i < %3; ++i) {
  await page.goto(url);
  await drawn();
}
await cdp.send('Tracing.end');
await ended;
const ms = {};
for (const e of events) {
  if (e.ph === 'X' && e.dur) ms[e.name] = (ms[e.name] || 0) + e.dur / 1000 / %3;
}
const of = (...names) => names.reduce((sum, name) => sum + (ms[name] || 0), 0);
return { height, layout: of('UpdateLayoutTree', 'Layout'), paint: of('PrePaint', 'Paint', 'Layerize'),
         raster: of('RasterTask') };
)JS")
                                                    .arg(file)
                                                    .arg(kWidth)
                                                    .arg(kRounds),
                                                300000);
    *log = run.log;
    if (!run.ok) {
        return {};
    }
    const QJsonObject value = run.value.toObject();
    return {value.value("height").toInt(), value.value("layout").toDouble(), value.value("paint").toDouble(),
            value.value("raster").toDouble()};
}

TEST(PageRendererBench, FortyQuestionsColdAndWarmAgainstChromiumLayingOutAndPaintingTheSamePage) {
    DocumentScope scope;
    TempFolder folder;
    const QString temp = folder.file("program-temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.user = temp + "-user", .temp = temp}));
    AppStartup::CargaFramework();
    TemplatePackageServices::Install();
    PageSurvey survey(folder.file("Bench.ovs"));
    ASSERT_EQ(Encuestas(&survey.db()).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&survey.db()).InsertarTemplateHTMLDefecto(), 1);
    const int page = survey.AddPage("Forty", "Please answer every question on this page.");
    int number = 0;
    for (int round = 0; round < 4; ++round) {
        for (const QuestionTypePage& type : QuestionTypePages()) {
            AddQuestionOfType(survey, page, type, ++number);
        }
    }
    const OutcomeWith<CrearScript::Escritura> preview = CrearScript(&survey.db()).CrearPreview_HTML(page);
    ASSERT_TRUE(preview.value.problemas.isEmpty()) << preview.value.problemas.join("\n").toStdString();

    SkinPageRenderer renderer(RealSkin());
    auto draw = [&](PagePictureCache* cache) {
        PageRenderSettings settings = WindowSettings(page, kWidth, 600);
        settings.cache = cache;
        QList<int> ids;
        QList<int> heights;
        const QImage picture = renderer.Pagina(&survey.db(), settings, ids, heights);
        EXPECT_FALSE(picture.isNull());
        return picture.size();
    };
    const QSize size = draw(nullptr);
    BenchFigures cold, warm, browser, layout, paint, raster, gain, coldRatio, warmRatio;
    int browserHeight = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRounds; ++i) {
            PagePictureCache empty;
            draw(&empty);
        }
        const double coldMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;
        PagePictureCache kept;
        draw(&kept);
        clock.restart();
        for (int i = 0; i < kRounds; ++i) {
            draw(&kept);
        }
        const double warmMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;

        QString log;
        const BrowserWork work = ChromiumLaysOutAndPaints(CrearScript::PreviewFile(), &log);
        ASSERT_GT(work.Total(), 0) << "no layout or paint in the browser's trace\n" << log.toStdString();
        browserHeight = work.height;
        cold.Add(coldMs);
        warm.Add(warmMs);
        gain.Add(coldMs / warmMs);
        browser.Add(work.Total());
        layout.Add(work.layout);
        paint.Add(work.paint);
        raster.Add(work.raster);
        coldRatio.Add(coldMs / work.Total());
        warmRatio.Add(warmMs / work.Total());
    }
    const long peak = PeakMemoryKilobytes();

    std::printf(
        "[bench] a page of 40 questions at %d pixels (picture %dx%d; the web survey's page %dx%d in "
        "the browser), %d pages a run, medians of %d runs side by side\n",
        kWidth, size.width(), size.height(), kWidth, browserHeight, kRounds, kRuns);
    std::printf("[bench] page renderer, cache cold: %.1f ms per page (%s); warm: %.1f ms per page (%s)\n",
                cold.Median(), qPrintable(cold.Text(1)), warm.Median(), qPrintable(warm.Text(1)));
    std::printf("[bench] the picture cache's gain, cold against warm: %.2f (%s)\n", gain.Median(),
                qPrintable(gain.Text(2)));
    std::printf(
        "[bench] headless Chromium laying out and painting the page (its trace, no picture encoded): "
        "%.1f ms per page (%s): style and layout %.1f, paint %.1f, raster %.1f\n",
        browser.Median(), qPrintable(browser.Text(1)), layout.Median(), paint.Median(), raster.Median());
    std::printf("[bench] ratio to the browser: cold %.2f, warm %.2f (below 1: faster than the browser)\n",
                coldRatio.Median(), warmRatio.Median());
    std::printf("[bench] peak memory of the drawing process %ld KiB\n", peak);
}

}  // namespace
