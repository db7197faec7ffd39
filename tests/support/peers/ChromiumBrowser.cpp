/*
 * Runs a test's JavaScript against a browser by writing a Node program around it and reading the
 * result from the output. Run makes sure of the driver, writes the launcher into a temporary
 * folder and starts node there. The launcher prints the script's return value as JSON behind a
 * marker, and Run looks for that marker, so the value can share the output with other messages.
 */
#include "support/peers/ChromiumBrowser.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstring>

#include "support/peers/PeerSupport.h"

namespace {

const char* const kChromium = "/usr/bin/chromium";
// Written by the launcher and searched for by Run, so both must use this same constant.
const char* const kResultMarker = "ORVENDA-BROWSER-RESULT:";

QString DriverFolder() {
    return QDir(Peers::CacheFolder()).filePath(QStringLiteral("node"));
}

// The profile path is quoted by way of a JSON object, {"p":"/tmp/x"}.p, which yields a properly
// escaped JavaScript string. The script is pasted in as it is, followed by a line break so that a
// closing "//" comment cannot swallow the brackets after it. An undefined result is printed as
// null, since JSON.stringify would give no JSON for it.
QByteArray Launcher(const QString& profile, const QString& script) {
    return QByteArray(
               "const { chromium } = require('playwright-core');\n"
               "(async () => {\n"
               "  const context = await chromium.launchPersistentContext(") +
           QJsonDocument(QJsonObject{{QStringLiteral("p"), profile}}).toJson(QJsonDocument::Compact) +
           ".p, {\n"
           "    executablePath: '" +
           kChromium +
           "', headless: true,\n"
           "    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',\n"
           "           '--disable-background-networking', '--disable-component-update', '--disable-sync'],\n"
           "  });\n"
           "  let failed = false;\n"
           "  try {\n"
           "    const page = context.pages()[0] || await context.newPage();\n"
           "    const value = await (async (page, context) => {\n" +
           script.toUtf8() +
           "\n    })(page, context);\n"
           "    process.stdout.write('\\n" +
           kResultMarker +
           "' + JSON.stringify(value === undefined ? null : value) + '\\n');\n"
           "  } catch (e) {\n"
           "    console.error(e && e.stack ? e.stack : String(e));\n"
           "    failed = true;\n"
           "  } finally {\n"
           "    await context.close();\n"
           "  }\n"
           "  process.exit(failed ? 1 : 0);\n"
           "})().catch((e) => { console.error(e && e.stack ? e.stack : String(e)); process.exit(1); });\n";
}

}  // namespace

// An empty modules path from EnsureNpmPackage stands for failure.
bool ChromiumBrowser::EnsureDriver(QString* failure) {
    return !Peers::EnsureNpmPackage(QStringLiteral("node"), QStringLiteral("playwright-core"),
                                    QLatin1String(kPlaywrightVersion), failure)
                .isEmpty();
}

BrowserRun ChromiumBrowser::Run(const QString& script, int timeoutMs) {
    BrowserRun run;
    if (!QFile::exists(QLatin1String(kChromium))) {
        run.log = QStringLiteral("%1 is missing (install the chromium package)").arg(kChromium);
        return run;
    }
    if (!EnsureDriver(&run.log)) {
        return run;
    }
    // Holds the launcher, the profile and node's HOME, and is removed with them when Run returns.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orvenda-browser-XXXXXX"));
    const QString launcher = folder.filePath(QStringLiteral("run.js"));
    QFile file(launcher);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(Launcher(folder.filePath(QStringLiteral("profile")), script)) < 0) {
        run.log = QStringLiteral("cannot write %1").arg(launcher);
        return run;
    }
    // Flushes the launcher to disk before node reads it.
    file.close();
    const CommandResult node = Peers::RunCommand(
        QStringLiteral("node"), {launcher},
        {.workingFolder = folder.path(),
         .environment = {QStringLiteral("NODE_PATH=") + DriverFolder() + QStringLiteral("/node_modules"),
                         QStringLiteral("HOME=") + folder.path()}},
        timeoutMs);
    run.log = node.output;
    // The last marker counts, because the script may have printed the same text earlier. A run
    // without a marker is not ok, even if node exits with 0.
    const qsizetype marker = node.output.lastIndexOf(QLatin1String(kResultMarker));
    if (node.ok() && marker >= 0) {
        const QString json =
            node.output.mid(marker + qsizetype(strlen(kResultMarker))).section(QLatin1Char('\n'), 0, 0);
        // Wrapped in brackets because a JSON document here has to be an array or object: "My
        // survey" is parsed as ["My survey"] and taken out as element 0.
        run.value = QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
        run.ok = true;
    }
    return run;
}
