// The generated check script and the date picker's scripts run in Node: each passes
// node --check, and the check script answers a table of cases on a fake page form
// (CheckScriptHarness.js) as a respondent's browser would.
#include "common/platform/SafeFileWriter.h"
#include "support/peers/PeerSupport.h"
#include "webgen/CheckScriptFixture.h"
#include "webgen/JavaScriptEngine.h"

namespace {

using CheckScriptInNode = CheckScriptFixture;

}  // namespace

TEST_F(CheckScriptInNode, EveryScriptParsesAndTheChecksAnswerAsARespondentExpects) {
    const QString script = folder.file("SurveyValidations.js");
    ASSERT_EQ(WriteWholeFile(script, JavaScriptEngine(&db).CrearJSBuild().toUtf8()), "");
    QStringList scripts{script};
    for (const JavaScriptEngine::CalendarFile& file : JavaScriptEngine::ArchivosCalendario()) {
        if (file.name.endsWith(".js")) {
            scripts << folder.file(file.name);
            ASSERT_EQ(WriteWholeFile(scripts.last(), file.bytes), "");
        }
    }
    ASSERT_EQ(scripts.size(), 4);
    for (const QString& path : scripts) {
        const CommandResult lint = Peers::RunCommand("node", {"--check", path}, {}, 60000);
        EXPECT_TRUE(lint.ok()) << path.toStdString() << ":\n" << lint.output.toStdString();
    }

    const CommandResult run = Peers::RunCommand(
        "node", {SourceDir() + "/tests/webgen/CheckScriptHarness.js", script, kTrickyMessage}, {}, 60000);
    EXPECT_TRUE(run.ok()) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(" passed, 0 failed")) << run.output.toStdString();
}
