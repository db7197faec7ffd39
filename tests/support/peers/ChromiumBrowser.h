// ChromiumBrowser: Debian's headless Chromium (/usr/bin/chromium) driven from Node by
// playwright-core. The pinned playwright-core is installed with npm into the build tree's peer
// cache on first use and reused afterwards, offline. Every Run starts a fresh browser with a new,
// empty profile folder and these flags: --headless --no-sandbox --disable-gpu --disable-quic
// --no-first-run --disable-background-networking --disable-component-update --disable-sync.
//
//   const BrowserRun run = ChromiumBrowser::Run(
//       "await page.goto('" + php.Url("/survey.php") + "'); return await page.title();");
//   ASSERT_TRUE(run.ok) << run.log.toStdString();   // the log holds node's and the browser's output
//   EXPECT_EQ(run.value.toString(), "My survey");
//
// The script is the body of an async JavaScript function with `page` (a playwright Page) and
// `context` (its BrowserContext) in scope; what it returns comes back as JSON in `value`.
#pragma once

#include <QJsonValue>
#include <QString>

struct BrowserRun {
    bool ok = false;
    QJsonValue value;
    QString log;  // node's output, or why the run could not happen
};

class ChromiumBrowser {
  public:
    // The playwright-core version installed into the peer cache.
    static constexpr const char* kPlaywrightVersion = "1.64.1";

    // Installs playwright-core into the peer cache unless it is there; false with npm's output.
    static bool EnsureDriver(QString* failure);
    // Runs the script in a fresh browser; at most timeoutMs for the whole run. The run ends when
    // the script does: the limit only ends one that would hang, and is generous so that a busy
    // machine never reaches it (below the test's own limit of 300 seconds).
    static BrowserRun Run(const QString& script, int timeoutMs = 240000);
};
