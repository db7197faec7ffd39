// The HTML reports as ovstool writes them, checked by html-validate (standard and accessibility
// rules) and opened in headless Chromium from disk: every picture loads, every link leads to a
// written file, a respondent's "<script>" shows as text and never runs.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "HtmlReportFixture.h"
#include "export/InformeHtml.h"
#include "support/peers/ChromiumBrowser.h"
#include "support/peers/HtmlValidator.h"

namespace {

class HtmlReportPeerTest : public OnHtmlResults {};

TEST_F(HtmlReportPeerTest, ReportsAreValidAndShowHostileAnswersAsText) {
    document.SetModified(true);
    ASSERT_TRUE(document.Save().saved);
    const QString details = File("Details.html");
    const QString index = File("Index.html");
    const QString perRespondent = File("Respondents");
    const std::pair<QString, QString> runs[] = {{"html", out},
                                                {"html-details", details},
                                                {"html-pages", index},
                                                {"html-details-pages", perRespondent}};
    for (const auto& [kind, file] : runs) {
        const ProgramRun run =
            RunProgram(OvstoolPath(), {"export", kind, path, file, "--heading", "Results"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // The report with a question list, which no export kind selects, written here directly.
    InformeHtml lista(&db, {0, File("List.html"), "png", "Results", 2, {}});
    lista.EmpezarLista();
    while (lista.SiguientePagina()) {
    }
    ASSERT_EQ(lista.Escribir(), QString());
    // Every HTML file of the five reports.
    QMap<QString, QString> pages;
    QStringList urls;
    for (QDirIterator it(dir, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        pages.insert(QDir(dir).relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('_')),
                     QString::fromUtf8(in.readAll()));
        urls << QUrl::fromLocalFile(file).toString();
    }
    // 3 one-file reports and index, 7 question and block pages, 7 respondents, the list's index
    // and its 6 question pages.
    EXPECT_EQ(pages.size(), 3 + 7 + 7 + 7) << pages.keys().join(' ').toStdString();
    QString failure;
    const QStringList problems = HtmlValidator::Check(pages, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // ORVENDA_HTML_SCREENSHOTS=DIR also keeps pictures of the first screen of each report there.
    const QString shots = qEnvironmentVariable("ORVENDA_HTML_SCREENSHOTS");
    QJsonObject pictures;
    if (!shots.isEmpty()) {
        pictures.insert(QUrl::fromLocalFile(out).toString(), QDir(shots).filePath("html-results-report.png"));
        pictures.insert(QUrl::fromLocalFile(details).toString(),
                        QDir(shots).filePath("html-details-report.png"));
        pictures.insert(QUrl::fromLocalFile(File("Index_Pages/m1.html")).toString(),
                        QDir(shots).filePath("html-results-matrix-page.png"));
    }
    const BrowserRun run = ChromiumBrowser::Run(
        "const pictures = " + QString::fromUtf8(QJsonDocument(pictures).toJson(QJsonDocument::Compact)) +
        ";\nconst urls = " +
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(urls)).toJson(QJsonDocument::Compact)) +
        R"(;
const results = [];
await page.setViewportSize({ width: 760, height: 560 });
for (const url of urls) {
  await page.goto(url);
  if (pictures[url]) await page.screenshot({ path: pictures[url] });
  results.push(await page.evaluate(() => ({
    title: document.title,
    scripts: document.scripts.length,
    url: location.href,
    shown: document.body.innerText.includes("<script>document.title='pwned'</script> \"quoted\" Ωμέγα 日本"),
    links: Array.from(document.querySelectorAll('a[href]')).map((a) => a.href),
    broken: Array.from(document.images).filter((i) => !i.complete || i.naturalWidth === 0).length,
    images: document.images.length,
  })));
}
return results;)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonArray results = run.value.toArray();
    ASSERT_EQ(results.size(), urls.size());
    int shown = 0;
    for (const QJsonValue& value : results) {
        const QJsonObject page = value.toObject();
        const std::string url = page["url"].toString().toStdString();
        EXPECT_NE(page["title"].toString(), "pwned") << url;
        EXPECT_EQ(page["scripts"].toInt(), 0) << url;
        shown += page["shown"].toBool() ? 1 : 0;
        EXPECT_EQ(page["broken"].toInt(), 0) << url;
        // Every link leads to a written file (or into the page itself).
        for (const QJsonValue& link : page["links"].toArray()) {
            const QUrl target(link.toString());
            EXPECT_TRUE(QFileInfo(target.toLocalFile()).isFile())
                << url << " -> " << target.toString().toStdString();
        }
    }
    // The answer of respondent 7 to Q30: the one-file report, its two pages, both details forms.
    EXPECT_EQ(shown, 5);
}

}  // namespace
