// The HTML reports as ovstool writes them, checked by html-validate (standard and accessibility
// rules) and opened in headless Chromium from disk: every picture loads, a respondent's
// "<script>" shows as text and never runs.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "HtmlReportFixture.h"
#include "support/peers/ChromiumBrowser.h"
#include "support/peers/HtmlValidator.h"

namespace {

class HtmlReportPeerTest : public OnHtmlResults {};

TEST_F(HtmlReportPeerTest, ReportsAreValidAndShowHostileAnswersAsText) {
    document.SetModified(true);
    ASSERT_TRUE(document.Save().saved);
    const QString details = File("Details.html");
    for (const auto& [kind, file] : {std::pair<QString, QString>{"html", out}, {"html-details", details}}) {
        const ProgramRun run = RunProgram(OvstoolPath(), {"export", kind, path, file, "--heading", "Results"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    QMap<QString, QString> pages;
    for (const QString& file : {out, details}) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        pages.insert(QFileInfo(file).fileName(), QString::fromUtf8(in.readAll()));
    }
    QString failure;
    const QStringList problems = HtmlValidator::Check(pages, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    const QJsonArray urls = {QUrl::fromLocalFile(out).toString(), QUrl::fromLocalFile(details).toString()};
    const BrowserRun run = ChromiumBrowser::Run("const urls = " +
                                                QString::fromUtf8(QJsonDocument(urls).toJson(QJsonDocument::Compact)) +
                                                R"(;
const results = [];
for (const url of urls) {
  await page.goto(url);
  results.push(await page.evaluate(() => ({
    title: document.title,
    scripts: document.scripts.length,
    shown: document.body.innerText.includes("<script>document.title='pwned'</script> \"quoted\" Ωμέγα 日本"),
    broken: Array.from(document.images).filter((i) => !i.complete || i.naturalWidth === 0).length,
    images: document.images.length,
  })));
}
return results;)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonArray results = run.value.toArray();
    ASSERT_EQ(results.size(), 2);
    for (const QJsonValue& value : results) {
        const QJsonObject page = value.toObject();
        EXPECT_NE(page["title"].toString(), "pwned");
        EXPECT_EQ(page["scripts"].toInt(), 0);
        EXPECT_TRUE(page["shown"].toBool());
        EXPECT_GT(page["images"].toInt(), 0);
        EXPECT_EQ(page["broken"].toInt(), 0);
    }
}

}  // namespace
