// A date question with a date range made as the date editor makes it, written by Create Script's
// web survey writer after ovstool check passed on it, installed and served by php -S: in headless Chromium
// the page's date picker writes the question's format, a date outside the range is refused by the page's
// check script and, with scripts off, by the server; a date inside it is taken, and the results download
// brings it back into the document.
#include "EditorMadeSurveyPeer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "design/PreguntaFechaDraft.h"

namespace {

const char* const kMessage = "A day of 2026, please";

class DateSurveyPeer : public EditorMadeSurveyPeer {
  protected:
    // A required date question in DD/MM/YYYY between two days of 2026.
    void MakeArrivalSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Arrival"), QStringLiteral("Tell us when you came."));
        auto day = NamedQuestion<PreguntaFechaDraft>(QStringLiteral("Arrived"),
                                                     QStringLiteral("When did you arrive?"));
        day.formato = 3;
        Require(day, 6, QString::fromUtf8(kMessage));
        day.valor1 = QStringLiteral("2026-01-01");
        day.valor2 = QStringLiteral("2026-12-31");
        day.compararRango = true;
        preid = WrittenId(GuardarPreguntaFecha(day, pregunta));
        ASSERT_NE(preid, 0);
        EndSurvey(QStringLiteral("Thank you for the day."));
    }
    int preid = 0;
};

TEST_F(DateSurveyPeer, ARangeMadeInTheEditorIsCheckedByTheBrowserAndTheServerAndDownloads) {
    MakeArrivalSurvey();
    UseKind(8);
    // The survey check passes on the saved document as ovstool runs it.
    ASSERT_NO_FATAL_FAILURE(CheckWithOvstool());
    const QString survey = Publish();
    const QStringList scripts = QDir(survey).entryList({QStringLiteral("*.php")}, QDir::Files);
    ASSERT_FALSE(scripts.isEmpty());
    for (const QString& script : scripts) {
        const CommandResult lint = Php({QStringLiteral("-l"), script}, survey);
        EXPECT_EQ(lint.exitCode, 0) << script.toStdString() << ": " << lint.output.toStdString();
    }
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // The picker writes the question's format; out of the range the page and the server refuse,
    // with the page's scripts and without; inside it the answer is taken.
    const BrowserRun run = ChromiumBrowser::Run(SendScript(php.Url("/survey.php"), "Thank you for the day.",
                                                           "await page.fill('[name=\"q1\"]', value);") +
                                                    R"(await page.goto(url);
await page.fill('[name="q1"]', '10/06/2026');
await page.click('button.ovs-calendar-button');
const frame = page.frameLocator('iframe[name="gToday:normal:agenda.js"]');
await frame.locator('.ovcal-day:focus').waitFor();
await page.keyboard.press('ArrowRight');
await page.keyboard.press('Enter');
await page.waitForFunction(() => document.activeElement && document.activeElement.name === 'q1');
const picked = await page.inputValue('[name="q1"]');
const results = {picked, ...await bothWays(['31/12/2025', '01/01/2027'])};
await context.clearCookies();
await page.goto(url);
results.inside = await send(picked);
return results;
)",
                                                300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    EXPECT_EQ(run.value["picked"].toString(), QStringLiteral("11/06/2026"));
    const QString message = QString::fromUtf8(kMessage);
    for (const bool scripts : {true, false}) {
        EXPECT_EQ(run.value[scripts ? "on" : "off"].toArray(),
                  (QJsonArray{Refused(message, scripts), Refused(message, scripts)}))
            << "scripts " << scripts;
    }
    EXPECT_EQ(run.value["inside"].toObject(), Sent({}, {}, true));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // The results download brings the day into the document, as typed.
    ASSERT_NO_FATAL_FAILURE(DownloadFrom(php.Url("/survey.php")));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT x.extraanswer FROM ovanswers a JOIN ovextras x ON x.sreid = "
                                      "a.sreid WHERE a.preid = %1")
                           .arg(preid)),
              QStringList{"11/06/2026"});
}

}  // namespace
