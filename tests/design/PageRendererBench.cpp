// Drawing a survey page of 40 questions (four of each type) for the survey window, with its picture
// cache cold (every answer area drawn) and warm (every answer area reused), beside headless
// Chromium loading the generated web survey's preview of the same page and taking a full-page
// screenshot at the same width, page after page in one browser session. Prints milliseconds per
// page, the ratios and peak memory; asserts no time.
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
#include "support/peers/Peers.h"
#include "webgen/CrearScript.h"

namespace {

constexpr int kWidth = 760;
constexpr int kRounds = 20;

TEST(PageRendererBench, FortyQuestionsColdAndWarmAgainstChromiumScreenshottingTheSamePage) {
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
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRounds; ++i) {
        PagePictureCache cold;
        draw(&cold);
    }
    const double coldMs = double(clock.elapsed()) / kRounds;
    PagePictureCache warm;
    draw(&warm);
    clock.restart();
    for (int i = 0; i < kRounds; ++i) {
        draw(&warm);
    }
    const double warmMs = double(clock.elapsed()) / kRounds;
    const long peak = PeakMemoryKilobytes();

    const CrearScript::Resultado preview = CrearScript(&survey.db()).CrearPreview_HTML(page);
    ASSERT_TRUE(preview.problemas.isEmpty()) << preview.problemas.join("\n").toStdString();
    const BrowserRun run =
        ChromiumBrowser::Run(QStringLiteral("const url = 'file://%1';\n"
                                            "await page.setViewportSize({ width: %2, height: 600 });\n"
                                            "await page.goto(url);\n"
                                            "await page.screenshot({ fullPage: true });\n"
                                            "const started = Date.now();\n"
                                            "for (let i = 0; i < %3; ++i) {\n"
                                            "  await page.goto(url);\n"
                                            "  await page.screenshot({ fullPage: true });\n"
                                            "}\n"
                                            "return (Date.now() - started) / %3;\n")
                                 .arg(CrearScript::PreviewFile())
                                 .arg(kWidth)
                                 .arg(kRounds),
                             300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const double browserMs = run.value.toDouble();

    std::printf("[bench] a page of 40 questions at %d pixels (picture %dx%d), %d rounds each\n", kWidth,
                size.width(), size.height(), kRounds);
    std::printf("[bench] page renderer, cache cold: %.1f ms per page; warm: %.1f ms per page\n", coldMs,
                warmMs);
    std::printf("[bench] headless Chromium, load and full-page screenshot: %.1f ms per page\n", browserMs);
    std::printf("[bench] ratio to the browser: cold %.2f, warm %.2f (below 1: faster than the browser)\n",
                coldMs / browserMs, warmMs / browserMs);
    std::printf("[bench] peak memory of the drawing process %ld KiB\n", peak);
}

}  // namespace
