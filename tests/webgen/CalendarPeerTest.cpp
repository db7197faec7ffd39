// The date picker in headless Chromium: a survey page with the date fields of the Formats page
// (written by hand as the date renderer writes them: a text field and a button that calls the
// calendar with the field's format pair, and the calendar frame after the form) opens the
// calendar from each field, and the dates chosen with the keyboard or the mouse are written in
// the field's format and pass the survey's check script.
//
// With ORVENDA_SCREENSHOTS set to a folder, the open calendar is saved there as date-picker.png.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "common/platform/SafeFileWriter.h"
#include "common/text/FolderFileNames.h"
#include "support/peers/Peers.h"
#include "webgen/CheckScriptFixture.h"
#include "webgen/JavaScriptEngine.h"

namespace {

using DatePicker = CheckScriptFixture;

QString ScriptElement(const QString& file) {
    return "<script language=\"javascript\" src=\"" + gFoldersFilesNames::kFolderName_Resources() + "/" +
           file + "\"></script>";
}

// A date question as the date renderer writes it; no format pair for the formats the calendar
// does not know.
QString DateField(int number, const QString& label, const QString& pair, const QString& maxLength) {
    const QString name = "q" + QString::number(number);
    QString html = "<div class=\"q\"><label for=\"" + name + "\">" + label +
                   "</label><br><input type=\"text\" name=\"" + name + "\" id=\"" + name +
                   "\" value=\"\" size=\"10\" maxlength=\"" + maxLength + "\">";
    if (!pair.isEmpty()) {
        html +=
            " <button type=\"button\" class=\"calbtn\" id=\"b" + QString::number(number) +
            "\" onclick=\"if (self.ovPopCalendar) ovPopCalendar(document.zuzidarivedud." + name + ", " +
            pair +
            ");\" aria-label=\"Choose a date\"><img src=\"resources/calbtn.png\" width=\"20\" height=\"20\" "
            "alt=\"\"></button>";
    }
    return html + "</div>\n";
}

QString SurveyPage() {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Formats</title>\n" +
           ScriptElement(gFoldersFilesNames::kFileName_SurveyValidationsJS()) + "\n" +
           ScriptElement(gFoldersFilesNames::kFileName_CalendarJS()) +
           "\n<style>body { margin: 0; padding: 20px 28px; background: #f3f5f8; font: 15px 'Liberation "
           "Sans', "
           "sans-serif; color: #1f2937; } .q { margin: 0 0 14px; } label { font-weight: bold; } "
           "input[type=text] { font: inherit; padding: 5px 8px; border: 1px solid #c5ccd6; border-radius: "
           "6px; "
           "margin-top: 5px; } .calbtn { border: 0; background: none; padding: 2px; vertical-align: middle; "
           "cursor: pointer; }</style>\n</head><body>\n"
           "<form name=\"zuzidarivedud\" method=\"post\" action=\"sent.html\" onsubmit=\"return "
           "check_form(7);\">\n" +
           DateField(22, "A day (mm/dd/yyyy)", "1, false", "10") +
           DateField(23, "A day (mm/dd/yy)", "1, true", "8") +
           DateField(24, "Your day (dd/mm/yyyy)", "0, false", "10") +
           DateField(25, "A day (dd/mm/yy)", "0, true", "8") +
           DateField(26, "A day (yyyy-mm-dd)", "2, false", "10") +
           DateField(27, "A day (yy-mm-dd)", "2, true", "8") +
           DateField(28, "A day of 2010", "0, false", "10") +
           DateField(29, "Since March 2000", "1, true", "8") + DateField(30, "yyyy/dd/mm", "", "") +
           "<input type=\"submit\" name=\"avanzar\" value=\"Next\">\n</form>\n"
           "<iframe width=174 height=189 name=\"gToday:normal:agenda.js\" id=\"gToday:normal:agenda.js\" "
           "src=\"resources/ipopeng.html\" scrolling=\"no\" frameborder=\"0\" style=\"visibility:visible; "
           "z-index:999; position:absolute; top:-500px; left:-500px;\"></iframe>\n</body></html>\n";
}

// Drives the page: opens the calendar from a field, presses keys in it, and reads the field.
const char* const kDriver = R"js(
const frame = page.frameLocator('iframe[name="gToday:normal:agenda.js"]');
const iframe = page.locator('iframe[name="gToday:normal:agenda.js"]');
const value = (n) => page.inputValue('#q' + n);
const open = async (n) => {
  await page.click('#b' + n);
  await frame.locator('.ovcal-day:focus').waitFor();
};
const choose = async (n, start, keys) => {
  await page.fill('#q' + n, start);
  await open(n);
  for (const key of keys) {
    await page.keyboard.press(key);
  }
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => document.activeElement && document.activeElement.id === 'q' + n, n);
  return value(n);
};
const shown = async () => (await iframe.evaluate((f) => f.style.visibility)) === 'visible';
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
await page.setViewportSize({width: 460, height: 760});
await page.goto(URL);

const typed = {
  q22: await choose(22, '03/07/2010', ['ArrowRight', 'PageDown']),
  q23: await choose(23, '03/07/10', ['ArrowDown', 'ArrowLeft']),
  q24: await choose(24, '07/03/2010', ['Shift+PageDown', 'PageUp']),
  q25: await choose(25, '07/03/10', ['End']),
  q26: await choose(26, '2010-03-07', ['Home', 'ArrowUp']),
  q27: await choose(27, '10-01-31', ['PageDown']),
  q29: await choose(29, '03/07/00', ['Shift+PageDown']),
};

// The mouse: an empty field opens on today's month; month and year lists, then a day.
await open(28);
const today = await frame.locator('.ovcal-today').count();
await frame.locator('.ovcal-year').selectOption('2010');
await frame.locator('.ovcal-month').selectOption('6');
await frame.locator('.ovcal-day:not(.ovcal-other)', {hasText: /^15$/}).click();
await page.waitForFunction(() => document.zuzidarivedud.q28.value !== '');
const clicked = await value(28);

// Escape closes and gives the field the focus back; leaving the calendar closes it too.
await open(29);
await page.keyboard.press('Escape');
await page.waitForFunction(() => document.activeElement.id === 'q29');
const afterEscape = {shown: await shown(), value: await value(29)};
await open(29);
for (let i = 0; i < 5; i++) {
  await page.keyboard.press('Shift+Tab');
}
await page.waitForFunction(() => document.activeElement.name === 'avanzar');
// The calendar hears that it lost the focus after the page moved it, and tells the page in a
// message of its own: give that message time to arrive before asking whether it closed.
await page.waitForFunction(() => document.getElementById('gToday:normal:agenda.js').style.visibility !== 'visible',
                           null, {timeout: 3000}).catch(() => {});
const afterTab = {shown: await shown(), value: await value(29)};

await page.fill('#q30', '2010/25/12');
const passes = await page.evaluate(() => check_form(7));
let screenshot = false;
if (SHOTS) {
  await page.fill('#q24', '07/03/2010');
  await open(24);
  await page.keyboard.press('ArrowRight');
  const box = await page.locator('#q24').boundingBox();
  await page.screenshot({path: SHOTS + '/date-picker.png',
                         clip: {x: box.x - 28, y: box.y - 40, width: 300, height: box.height + 250}});
  await page.keyboard.press('Escape');
  await page.fill('#q24', typed.q24);
  screenshot = true;
}
await page.fill('#q22', '02/30/2010');
await page.click('input[name=avanzar]');
await page.waitForTimeout(200);
return {typed, today, clicked, afterEscape, afterTab, passes, alerts, url: page.url(), screenshot};
)js";

}  // namespace

TEST_F(DatePicker, OpensFromEachDateFieldAndWritesTheDateInItsFormat) {
    TempFolder site;
    ASSERT_TRUE(QDir(site.path()).mkdir("resources"));
    const QString resources = site.file("resources") + "/";
    for (const JavaScriptEngine::CalendarFile& file : JavaScriptEngine::ArchivosCalendario()) {
        ASSERT_EQ(WriteWholeFile(resources + file.name, file.bytes), "") << file.name.toStdString();
    }
    ASSERT_EQ(WriteWholeFile(resources + gFoldersFilesNames::kFileName_SurveyValidationsJS(),
                             JavaScriptEngine(&db).CrearJSBuild().toUtf8()),
              "");
    ASSERT_EQ(WriteWholeFile(site.file("formats.html"), SurveyPage().toUtf8()), "");
    ASSERT_EQ(WriteWholeFile(site.file("sent.html"), "<p>sent</p>"), "");
    PhpServer php(site.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    const QString shots = qEnvironmentVariable("ORVENDA_SCREENSHOTS");
    const BrowserRun run =
        ChromiumBrowser::Run("const URL = '" + php.Url("/formats.html") + "';\nconst SHOTS = '" + shots +
                             "';\n" + QString::fromLatin1(kDriver));
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonObject typed = run.value["typed"].toObject();
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"q22", "04/08/2010"},  // mm/dd/yyyy: a day on, a month on
        {"q23", "03/13/10"},    // mm/dd/yy: a week on, a day back
        {"q24", "07/02/2011"},  // dd/mm/yyyy: a year on, a month back
        {"q25", "13/03/10"},    // dd/mm/yy: from Sunday to the week's end
        {"q26", "2010-02-28"},  // yyyy-mm-dd: the week's start, a week back
        {"q27", "10-02-28"},    // yy-mm-dd: a month on from 31 January
        {"q29", "03/07/01"},    // mm/dd/yy: a year on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed[c.field].toString(), c.value) << c.field;
    }
    EXPECT_EQ(run.value["today"].toInt(), 1) << "an empty field opens on today";
    EXPECT_EQ(run.value["clicked"].toString(), "15/06/2010");
    EXPECT_EQ(run.value["afterEscape"].toObject(), QJsonObject({{"shown", false}, {"value", "03/07/01"}}));
    EXPECT_EQ(run.value["afterTab"].toObject(), QJsonObject({{"shown", false}, {"value", "03/07/01"}}));
    // What the calendar writes passes the page's check; a date that is none keeps the page back.
    EXPECT_TRUE(run.value["passes"].toBool());
    EXPECT_EQ(run.value["alerts"].toArray(), QJsonArray({"mmddyyyy please"}));
    EXPECT_TRUE(run.value["url"].toString().endsWith("/formats.html"));
    EXPECT_EQ(run.value["screenshot"].toBool(), !shots.isEmpty());
}
