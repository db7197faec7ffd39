// The web survey's pages against their real peers: PHP loads the form module and serves the
// pages, html-validate checks them against the HTML standard and for accessibility, headless
// Chromium shows them (author texts literally, every field a posted answer needs, each output
// encoding the survey can choose), and the previews open with no answer marker left.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "document/clsVersiones.h"
#include "support/peers/Peers.h"
#include "webgen/CrearScript.h"
#include "webgen/HTMLEngine.h"
#include "webgen/WebSurveyFixture.h"

namespace {

// Serves a page of a written web survey as the survey script would: the page template around the
// page's form from the form module with the check script and the calendar's script, each answer
// marker filled with nothing saved, in the encoding named by "c" (UTF-8 by default).
const char kShowPage[] = R"(<?php
ini_set('default_charset', '');
header('Content-Type: text/html; charset=' . ($_GET['c'] ?? 'UTF-8'));
include __DIR__ . '/resources/htmlforms.php';
$template = file_get_contents(__DIR__ . '/resources/htmltemplate.html');
$form = preg_replace('/#value:q\d+#|#checked:a\d+#|#selected:a\d+#/', '', $SurveyHTMLForm[$_GET['p']]);
echo str_replace(['%%OVS_PageTitle%%', '%%OVS_JSValidation%%', '%%OVS_ProgressBar%%', '%%OVS_ValidationErrors%%',
                  '%%OVS_JSOnLoad%%', '%%OVS_PageSurvey%%'],
                 ['Page', '<script src="resources/SurveyValidations.js"></script><script src="resources/plugins.js"></script>',
                  '', '', '', $form], $template);
)";

// Writes a value as JSON that can stand in a script as a JavaScript literal. QJsonDocument takes
// only an object or an array at its top, so the value is wrapped in an array and the two brackets
// are cut off again: the text a becomes ["a"] and then "a". Quotes and backslashes in author texts
// are escaped on the way, which keeps them from ending the literal.
QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Adds to the survey fixture what the page tests share: where a site goes, how it is written and
// how its form module is asked. A test sets up the survey in db first, then calls WriteSite, and
// only then starts a PhpServer on the folder, because the files hold the survey as it was when
// they were written.
class WebPages : public WebSurveyFixture {
  public:
    QString Site(const QString& name = "site") const { return folder.file(name); }

    // The web survey as the writer writes it (without the generators it does not have), with
    // the page server beside it.
    void WriteSite(const QString& site) {
        // Reads the survey through db at this moment. Later changes to the survey do not reach the
        // site until it is written again.
        CrearScript(&db).CrearScript_PHP(site);
        // A failed ASSERT leaves this helper only, and the calling test goes on. It then fails at
        // its own first look at the site.
        ASSERT_TRUE(QFile::exists(site + "/resources/htmlforms.php"));
        QFile show(site + "/show.php");
        // The file is closed, and its text flushed, when show goes out of scope at the end of this
        // method, so the page server is complete before a caller starts PHP on it.
        ASSERT_TRUE(show.open(QIODevice::WriteOnly));
        show.write(kShowPage);
    }

    // php -r on the form module: what the code prints.
    static ProgramRun PhpOnForms(const QString& site, const QString& code) {
        // The path stands inside a single-quoted PHP string, so it must not hold a single quote
        // itself. The code follows the include in the same run and can use $SurveyHTMLForm
        // directly.
        return RunProgram("php", {"-r", "include '" + site + "/resources/htmlforms.php'; " + code});
    }
};

// The pictures of the pages: <build>/screenshots.
QString ScreenshotFolder() {
    // The cache folder's path ends in a folder of its own, so going up one level gives its
    // neighbour; absolutePath also resolves the two dots. mkpath succeeds when the folder is
    // already there, so each test can call this without looking first.
    const QString folder = QDir(Peers::CacheFolder() + "/../screenshots").absolutePath();
    QDir().mkpath(folder);
    return folder;
}

// The keys of the form module and the questions each page holds (question number and kind).
const QStringList kKeys = {"1", "2", "3", "4", "5"};
// These forms stand in the module only when the survey is by invitation, and there they follow the
// numbered pages.
const QStringList kInvitationKeys = {"inva", "invb", "invc", "invd"};

}  // namespace

// Writes the same survey twice, by invitation and open to everybody, into two folders. The checks
// after the loop go back to the invited folder, since only that module has the inva form.
TEST_F(WebPages, TheFormModuleLintsAndPhpReadsEveryFormLiterally) {
    MakeTextsHostile();
    for (const bool invitations : {true, false}) {
        SCOPED_TRACE(invitations ? "by invitation" : "open to everybody");
        // The hostile text goes into the two invitation texts that the inva page shows. The call
        // returns 1 when it has worked; the test stops otherwise, because the site would be
        // written with the wrong kind of invitation.
        ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(invitations, "Code " + Hostile(),
                                                          "Enter " + Hostile(), "Wrong", "Again", "Later"),
                  1);
        const QString site = Site(invitations ? "invited" : "open");
        WriteSite(site);
        // The -l option only parses the module. The run after it really loads it, which shows that
        // the keys exist and in which order.
        const ProgramRun lint = RunProgram("php", {"-l", site + "/resources/htmlforms.php"});
        EXPECT_EQ(lint.exitCode, 0) << lint.out.toStdString() << lint.err.toStdString();

        const ProgramRun keys = PhpOnForms(site, "echo implode(',', array_keys($SurveyHTMLForm));");
        EXPECT_EQ(keys.out, (invitations ? kKeys + kInvitationKeys : kKeys).join(','))
            << keys.err.toStdString();
    }
    // PHP holds each form exactly as written: nothing in an author text is read as PHP.
    const QString site = Site("invited");
    // PHP turns the array key '1' into the integer 1, so this reads the same form that show.php
    // finds with the text p=1.
    const ProgramRun first = PhpOnForms(site, "echo $SurveyHTMLForm[1];");
    const QString written = QString::fromUtf8(FileBytes(site + "/resources/htmlforms.php"));
    // Takes what stands between the opening line and the closing label of the form's nowdoc. PHP
    // does not count the line break before the closing label as part of the string, so it belongs
    // to the second separator; left out there, the body would be one character longer than what
    // PHP prints.
    const QString body = written.section("$SurveyHTMLForm[1] = <<<'EOS_1'\n", 1).section("\nEOS_1;\n", 0, 0);
    // If the opening line were not found, section would give an empty text, and an empty answer
    // from PHP would then match it. This check rules that out.
    EXPECT_FALSE(body.isEmpty());
    EXPECT_EQ(first.out, body);
    // Pieces that PHP would change in a heredoc or a double-quoted string: $x would be replaced by
    // a variable, and the \t of C:\temp by a tab. EOS is only the start of the label EOS_1, so it
    // does not end the form.
    for (const char* literal : {"$US", "C:\\temp", "phpversion()}}", "$x", "EOS"}) {
        EXPECT_TRUE(first.out.contains(literal)) << literal;
    }
    // The hostile text is escaped for HTML when the module is written, so the form already holds
    // &lt; in place of the opening bracket of a tag.
    const ProgramRun code = PhpOnForms(site, "echo $SurveyHTMLForm['inva'];");
    EXPECT_TRUE(code.out.contains("Code &lt;script&gt;")) << code.out.toStdString();
}

// Looks at the served pages three times: php.Get fetches them for their status, the validator
// reads the fetched text, and Chromium loads the same addresses to see what a respondent would see
// and what the form would send.
TEST_F(WebPages, ServedPagesShowAuthorTextsLiterallyCarryEveryFieldAndValidate) {
    MakeTextsHostile();
    const QString h = Hostile();
    WriteSite(Site());
    PhpServer php(Site());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // What each page must show as text and the elements a posted answer needs.
    const struct {
        // Key of the form in the module, given to show.php as p.
        const char* key;
        QStringList texts;
        // A name is listed once however many elements carry it: the three buttons of q3 are one
        // entry. Names ending in [] belong to questions with several answers, which PHP gathers
        // into an array only with those brackets. Pages without a form to send have an empty list.
        QStringList fields;  // element names, in page order
    } pages[] = {
        {"1",
         {"Welcome " + h, "Name " + h, "Comments " + h, "Red " + h, "Blue " + h, "M " + h, "Note " + h},
         {"q1", "q2", "q3", "q3_extra", "q4", "avanzar", "frompage"}},
        {"2",
         {"Country " + h, "Chile " + h, "Pets " + h, "Dog " + h, "Sports " + h, "Polo " + h, "Tools " + h,
          "Saw " + h, "Grid " + h, "Row A " + h, "Good " + h, "Email " + h},
         {"q5", "q6[]", "q7[]", "q7_extra", "q8[]", "q9", "q10", "q11", "q12", "avanzar", "frompage"}},
        {"3",
         {"Birthday " + h, "Rank " + h, "First " + h, "Bad " + h},
         {"q13", "q14", "q15", "avanzar", "frompage"}},
        {"4", {"Thank you for completing the survey."}, {}},
        {"5", {"The survey is closed."}, {}},
        {"inva", {"Enter " + h, "Code " + h}, {"ic", "icsend"}},
        {"invb", {"Enter " + h, "Wrong " + h, "Code " + h}, {"ic", "icsend"}},
        {"invc", {"Again " + h}, {}},
        {"invd", {"Later " + h}, {}},
    };
    // The page template's text options frame every page.
    const QStringList framing = {"Header " + h, "Skip " + h, "Footer " + h};
    const QString shots = ScreenshotFolder();
    // Maps a file name to the page's text, as the validator wants it. The addresses are asked
    // without c, so show.php answers in UTF-8 and fromUtf8 is the right way to read them.
    QMap<QString, QString> served;
    QJsonArray checks;
    // The loop fills served and checks side by side. The order of checks is the order of pages,
    // which the comparison of the browser's results relies on further down.
    for (const auto& page : pages) {
        const HttpReply reply = php.Get(QString("/show.php?p=%1").arg(page.key));
        ASSERT_EQ(reply.status, 200) << page.key;
        served.insert(QString("page-%1.html").arg(page.key), QString::fromUtf8(reply.body));
        // An empty shot means no picture, since an empty text counts as false in the script. Only
        // page 1 is photographed.
        checks.append(
            QJsonObject{{"url", php.Url(QString("/show.php?p=%1").arg(page.key))},
                        {"texts", QJsonArray::fromStringList(page.texts + framing)},
                        {"shot", QString(page.key) == "1" ? shots + "/served-hostile-texts.png" : ""}});
    }
    // Looked at once the pages above have been fetched, so a PHP warning on one of them fails the
    // test even when its status was 200.
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    QString failure;
    // A final page's form holds nothing to send, so it has no submit button.
    const QStringList problems = HtmlValidator::Check(served, &failure, {"wcag/h32"});
    // failure tells that the validator itself could not do its work. It must be looked at first:
    // an empty list of problems means something only after a real check.
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // Visits the addresses in one tab and returns what it finds instead of judging there. Runs of
    // white space become one space on both sides before a text is looked for, because line breaks
    // in the HTML are not part of what is shown. textContent also gives text that is not visible
    // at the time, such as a skip link. The Set drops repeated names but keeps the order in which
    // they first appear.
    const BrowserRun run = ChromiumBrowser::Run("const checks = " + Json(checks) + R"(;
await page.setViewportSize({ width: 760, height: 480 });
let dialogs = 0;
page.on('dialog', async (d) => { dialogs++; await d.dismiss(); });
const results = [];
for (const check of checks) {
  await page.goto(check.url);
  if (check.shot) await page.screenshot({ path: check.shot });
  results.push(await page.evaluate((texts) => {
    const form = document.forms[0];
    const shown = document.body.textContent.replace(/\s+/g, ' ');
    return {
      missing: texts.filter((t) => !shown.includes(t.replace(/\s+/g, ' '))),
      fields: form ? [...new Set([...form.elements].filter((e) => e.name).map((e) => e.name))] : [],
      button: form && form.elements.avanzar ? form.elements.avanzar.value : '',
      language: document.documentElement.lang,
      description: document.querySelector('meta[name=description]').content,
      other: form && form.elements.q3_extra ? form.elements.q3_extra.getAttribute('aria-label') : '',
      scripts: document.scripts.length,
    };
  }, check.texts));
}
return { dialogs, results };
)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    // A dialog would mean that a piece of an author's text had run as script. The listener
    // dismisses it, so the script goes on and can report the number.
    EXPECT_EQ(run.value["dialogs"].toInt(), 0);
    // The browser's results carry no key, so they are matched by position: results[0] belongs to
    // page 1 and results[5] to inva.
    for (size_t i = 0; i < std::size(pages); ++i) {
        const QJsonValue result = run.value["results"][qsizetype(i)];
        SCOPED_TRACE(pages[i].key);
        EXPECT_TRUE(result["missing"].toArray().isEmpty()) << Json(result["missing"]).toStdString();
        EXPECT_EQ(result["fields"].toVariant().toStringList(), pages[i].fields);
        // The two are the script elements that show.php puts in, the check script and the
        // calendar's. A script tag from an author text that became an element would raise the
        // number.
        EXPECT_EQ(result["scripts"].toInt(), 2);
        // An attribute is read back already unescaped, so equality with the raw text shows that
        // the quotes and brackets in it were escaped and did not end the attribute early.
        EXPECT_EQ(result["language"].toString(), "Language " + h);
        EXPECT_EQ(result["description"].toString(), "Header " + h);
        // last may not be called on an empty list, so emptiness is tested first. Of the rest,
        // frompage ends the question pages only; inva and invb end in icsend and have no avanzar
        // button to read.
        if (!pages[i].fields.isEmpty() && pages[i].fields.last() == "frompage") {
            EXPECT_EQ(result["button"].toString(), "Note " + h);
        }
    }
    // The field for the other answer has no text of its own beside it, so its label is the text of
    // the choice it belongs to, here Blue on page 1.
    EXPECT_EQ(run.value["results"][0]["other"].toString(), "Blue " + h);
}

// The check script and the calendar find a question as a property of the form, q1 to q15 counted
// through the whole survey. This test pins down what kind of object they get there, and then lets
// the real check script judge some answers.
TEST_F(WebPages, TheScriptsReachEveryQuestionByItsNumber) {
    WriteSite(Site());
    PhpServer php(Site());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // What document.zuzidarivedud.q<n> is on each page: a radio group, the check boxes' group, a
    // list, a popup menu or a field, with its number of choices; and the check script's verdict on
    // the required questions before and after they are answered.
    const BrowserRun run = ChromiumBrowser::Run(
        "const urls = " +
        Json(QJsonArray{php.Url("/show.php?p=1"), php.Url("/show.php?p=2"), php.Url("/show.php?p=3")}) +
        R"(;
const found = {};
for (const url of urls) {
  await page.goto(url);
  Object.assign(found, await page.evaluate(() => {
    const form = document.zuzidarivedud;
    const seen = {};
    for (let n = 1; n <= 15; n++) {
      const e = form['q' + n];
      if (!e) continue;
      if (e instanceof RadioNodeList) seen[n] = 'radio ' + e.length;
      else if (e.tagName === 'FIELDSET') seen[n] = 'boxes ' + e.querySelectorAll('input[type=checkbox]').length;
      else if (e.tagName === 'SELECT') seen[n] = (e.multiple ? 'list ' : 'popup ') + e.options.length;
      else seen[n] = e.tagName.toLowerCase() + (e.type ? ' ' + e.type : '');
      if (form['q' + n + '_extra']) seen[n] += ' + other';
    }
    return seen;
  }));
}
page.on('dialog', (d) => d.dismiss());
const verdicts = [];
await page.goto(urls[0]);
await page.fill('input[name=q1]', 'Ana');
await page.check('input[name=q3] >> nth=2');
verdicts.push(await page.evaluate(() => check_form(1)));
await page.fill('input[name=q3_extra]', 'Sky blue');
verdicts.push(await page.evaluate(() => check_form(1)));
await page.goto(urls[1]);
verdicts.push(await page.evaluate(() => check_form(2)));
await page.check('input[name="q6[]"] >> nth=1');
await page.check('input[name="q7[]"] >> nth=0');
await page.selectOption('select[name="q8[]"]', { index: 0 });
await page.fill('input[name=q12]', 'ana@example.org');
verdicts.push(await page.evaluate(() => check_form(2)));
found.verdicts = verdicts;
return found;
)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    // In order: page 1 with the other choice of q3 ticked but its text empty, the same page with
    // that text filled, page 2 without an answer, and page 2 with q6, q7, q8 and q12 answered. The
    // second and fourth pass with q2, q4 and q9 to q11 left alone, so those are not required.
    EXPECT_EQ(run.value["verdicts"].toVariant().toList(), (QVariantList{false, true, false, true}));
    QJsonObject seen = run.value.toObject();
    // The verdicts travel in the same object as the questions and are taken out, so that the
    // comparison below covers exactly the numbered entries. A question too many fails it as much
    // as one too few.
    seen.remove("verdicts");
    const QJsonObject expected{
        {"1", "input text"},  {"2", "textarea textarea"}, {"3", "radio 3 + other"}, {"4", "radio 3"},
        {"5", "popup 3"},     {"6", "boxes 2"},           {"7", "boxes 2 + other"}, {"8", "list 2"},
        {"9", "radio 2"},     {"10", "radio 2"},          {"11", "radio 2"},        {"12", "input text"},
        {"13", "input text"}, {"14", "radio 2"},          {"15", "radio 2"}};
    EXPECT_EQ(seen, expected) << Json(run.value).toStdString();
}

// Writes one site for each encoding and reads page 1 of each in two ways. Text decoded by
// TextEncoding and text decoded by Chromium must both hold the author's words, so an error in the
// bytes cannot hide behind a decoder with the same error.
TEST_F(WebPages, EveryOutputEncodingShowsTheTextsAndValidates) {
    MakeTextsHostile();
    const QString h = Hostile();
    // 0: references for everything outside ASCII; 1 to 35: the encoding catalogue.
    QJsonArray pages;
    // Collects the pages for one call of the validator at the end, since it takes many pages at a
    // time.
    QMap<QString, QString> decoded;
    for (int endid = 0; endid <= 35; ++endid) {
        UseEncoding(endid);
        // A folder for each number, all under sites, lets a single PHP server serve them all: site
        // 7 answers under /7/show.php.
        const QString site = Site("sites/" + QString::number(endid));
        WriteSite(site);
        const TextEncoding encoding = HTMLEngine(&db).OutputEncoding();
        // Appended from 0 without a gap, so the position in the array is the number of the
        // encoding. The second loop relies on that when it reads pages[endid].
        pages.append(QJsonObject{{"endid", endid}, {"charset", encoding.Name()}});
    }
    PhpServer php(Site("sites"));
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    for (int endid = 0; endid <= 35; ++endid) {
        // The survey has one encoding setting, and the first loop left it at 35. It must be set
        // again here, because OutputEncoding reads it and would otherwise decode each reply as
        // encoding 35.
        UseEncoding(endid);
        // The charset goes along as c, so the Content-Type header that show.php sends agrees with
        // the bytes of the site.
        const QString url =
            QString("/%1/show.php?p=1&c=%2").arg(endid).arg(pages[endid].toObject()["charset"].toString());
        const HttpReply reply = php.Get(url);
        ASSERT_EQ(reply.status, 200);
        const QString text = HTMLEngine(&db).OutputEncoding().Decode(reply.body);
        decoded.insert(QString("page-%1.html").arg(endid), text);
        // toObject gives a copy, so the two new entries reach the array only through the
        // assignment at the end of the loop.
        QJsonObject page = pages[endid].toObject();
        page.insert("url", php.Url(url));
        page.insert("html", text);
        pages[endid] = page;
    }
    QString failure;
    const QStringList problems = HtmlValidator::Check(decoded, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // Each page as decoded here, and as Chromium decodes the served bytes itself.
    const BrowserRun run = ChromiumBrowser::Run(
        "const pages = " + Json(pages) +
            ";\nconst texts = " + Json(QJsonArray{"Welcome " + h, "Name " + h, "Red " + h}) + R"(;
const shown = async () => page.evaluate((texts) => {
  const body = document.body.textContent.replace(/\s+/g, ' ');
  return texts.filter((t) => !body.includes(t.replace(/\s+/g, ' ')));
}, texts);
const results = [];
for (const p of pages) {
  await page.setContent(p.html);
  const result = { endid: p.endid, decodedMissing: await shown() };
  let readable = true;
  try { new TextDecoder(p.charset); } catch (e) { readable = false; }
  if (readable) {
    await page.goto(p.url);
    result.browserMissing = await shown();
    result.charset = await page.evaluate(() => document.characterSet);
  }
  results.push(result);
}
return results;
)",
        180000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    QStringList browserRead;
    for (const QJsonValue& result : run.value.toArray()) {
        SCOPED_TRACE(result["endid"].toInt());
        EXPECT_TRUE(result["decodedMissing"].toArray().isEmpty())
            << Json(result["decodedMissing"]).toStdString();
        // The entry is missing when the browser could not read the encoding, and an absent value
        // would look like an empty list. The entry is therefore asked for by name before it is
        // judged.
        if (result.toObject().contains("browserMissing")) {
            browserRead << result["charset"].toString();
            EXPECT_TRUE(result["browserMissing"].toArray().isEmpty())
                << Json(result["browserMissing"]).toStdString();
        }
    }
    // The browser reads every page itself: what it cannot read goes out as UTF-8.
    EXPECT_EQ(browserRead.size(), 36) << browserRead.join(' ').toStdString();
}

// Opens seven previews: four pages in the survey's own template, then three of them again in the
// default template. A preview has no PHP behind it, so both the answer markers and the template's
// placeholders must be gone from the file itself.
TEST_F(WebPages, PreviewsOpenWithNoMarkerLeft) {
    // One question of each kind beside its text, for the pictures.
    Sql(QString("UPDATE preddatos SET orientacion = 2 WHERE preid = %1").arg(questions["Country"]));
    const QString shots = ScreenshotFolder();
    QJsonArray previews;
    // The pairs join the fixture's page number with the name used for the copy, the pictures and
    // the key in the browser's results.
    for (const auto& [pagid, name] : {std::pair{welcome, "welcome"}, std::pair{choices, "choices"},
                                      std::pair{dates, "dates"}, std::pair{thanks, "thanks"}}) {
        const OutcomeWith<CrearScript::Escritura> result = CrearScript(&db).CrearPreview_HTML(pagid);
        ASSERT_FALSE(result.value.escritos.isEmpty()) << result.value.problemas.join("\n").toStdString();
        // The preview goes to the same file each time, so it is copied away before the next page
        // overwrites it. QFile::copy refuses to replace an existing file, which is why each copy
        // has its own name.
        const QString copy = ProgramTemp() + QString("/preview-%1.html").arg(name);
        ASSERT_TRUE(QFile::copy(CrearScript::PreviewFile(), copy));
        previews.append(QJsonObject{{"name", name}, {"url", "file://" + copy}});
    }
    // The same pages in the program's default template package.
    TemplatePackageServices::Install();
    // The survey's template is removed before the default one is inserted. Both steps report 1
    // when they have worked; going on after a failure would photograph the wrong template under
    // the default names.
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    for (const auto& [pagid, name] :
         {std::pair{welcome, "default-welcome"}, std::pair{choices, "default-choices"},
          std::pair{dates, "default-dates"}}) {
        const OutcomeWith<CrearScript::Escritura> result = CrearScript(&db).CrearPreview_HTML(pagid);
        // Stricter than the loop above, which asks only that something was written: with the
        // default template no problem at all may be reported.
        ASSERT_TRUE(result.value.problemas.isEmpty()) << result.value.problemas.join("\n").toStdString();
        const QString copy = ProgramTemp() + QString("/preview-%1.html").arg(name);
        ASSERT_TRUE(QFile::copy(CrearScript::PreviewFile(), copy));
        previews.append(QJsonObject{{"name", name}, {"url", "file://" + copy}});
    }
    // Counts leftover markers and placeholders in the page as the browser holds it. The pictures
    // of single questions take their kind from the class names that remain once the general ones
    // are dropped; fullPage lets the clip reach below the window. Numbers start again at 1 in a
    // preview, so on the dates page the ranking's rows are q2 and q3, while the whole survey has
    // them as q14 and q15. The wait is for the calendar's frame to be both visible and placed.
    const BrowserRun run =
        ChromiumBrowser::Run("const previews = " + Json(previews) + ";\nconst shots = " + Json(shots) + R"(;
await page.setViewportSize({ width: 760, height: 600 });
const results = {};
const errors = [];
let current = '';
page.on('pageerror', (e) => errors.push(current + ': ' + e.message));
for (const p of previews) {
  current = p.name;
  await page.goto(p.url);
  const html = await page.content();
  results[p.name] = { markers: (html.match(/#(value|checked|selected):/g) || []).length,
                      placeholders: (html.match(/%%/g) || []).length, title: await page.title() };
  await page.screenshot({ path: shots + '/preview-' + p.name + '.png', fullPage: true });
  const questions = page.locator('.ovs-item, .ovs-matrix');
  const count = await questions.count();
  for (let i = 0; i < count && !p.name.startsWith('default-'); i++) {
    const q = questions.nth(i);
    const kind = await q.evaluate((e) => [...e.classList].filter((c) => c !== 'ovs-item' && c !== 'ovs-top'
                                                                      && c !== 'ovs-column').join('-'));
    const box = await q.boundingBox();
    await page.screenshot({ path: shots + '/question-' + p.name + '-' + (i + 1) + '-' + kind + '.png', fullPage: true,
                            clip: { x: box.x - 8, y: box.y - 8, width: box.width + 16, height: box.height + 16 } });
  }
  results[p.name].questions = count;
  if (p.name.endsWith('dates')) {
    // A rank given in the second row of the ranking leaves the first row, through the check script.
    const firstRow = page.locator('input[name="q2"]').first();
    await firstRow.check();
    await page.locator('input[name="q3"]').first().check();
    results[p.name].rankTaken = !(await firstRow.isChecked());
    // The date question's button opens the calendar of the page beside the field.
    await page.click('.ovs-calendar-button');
    const frame = page.locator('iframe[name="gToday:normal:agenda.js"]');
    await page.waitForFunction(() => {
      const f = document.getElementsByName('gToday:normal:agenda.js')[0];
      return f.style.visibility === 'visible' && parseInt(f.style.top, 10) > 0;
    });
    await page.waitForTimeout(300);
    await page.screenshot({ path: shots + '/preview-' + p.name + '-calendar.png' });
  }
}
results.errors = errors;
return results;
)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    // Compared as a whole, so a page that is missing or an entry too many fails as well. rankTaken
    // appears only for the two dates pages, and errors must be an empty list, which means that no
    // page raised a script error.
    const QJsonObject expected{
        {"welcome", QJsonObject{{"markers", 0}, {"placeholders", 0}, {"title", "Welcome"}, {"questions", 4}}},
        {"choices",
         QJsonObject{{"markers", 0}, {"placeholders", 0}, {"title", "Your choices"}, {"questions", 6}}},
        {"dates",
         QJsonObject{
             {"markers", 0}, {"placeholders", 0}, {"title", "Dates"}, {"questions", 2}, {"rankTaken", true}}},
        {"thanks",
         QJsonObject{{"markers", 0}, {"placeholders", 0}, {"title", "Thank You"}, {"questions", 0}}},
        {"default-welcome",
         QJsonObject{{"markers", 0}, {"placeholders", 0}, {"title", "Welcome"}, {"questions", 4}}},
        {"default-choices",
         QJsonObject{{"markers", 0}, {"placeholders", 0}, {"title", "Your choices"}, {"questions", 6}}},
        {"default-dates",
         QJsonObject{
             {"markers", 0}, {"placeholders", 0}, {"title", "Dates"}, {"questions", 2}, {"rankTaken", true}}},
        {"errors", QJsonArray()}};
    EXPECT_EQ(run.value.toObject(), expected) << Json(run.value).toStdString();
}

// Follows a survey file through ovstool as an author would use it: refused runs, a good one, the
// written files checked and installed, a page answered, and at last a folder that belongs to
// another survey. The steps build on each other, as each leaves the files or the settings that the
// next one needs.
TEST_F(WebPages, OvstoolWritesAWholeWebSurveyThatServesItsPages) {
    ASSERT_TRUE(QDir().mkpath(folder.file("data")));
    // The SQLite file for the answers lies in a folder beside the site, whose path ends up in the
    // written class file. The last part of the test compares that path.
    const QString server = folder.file("data/answers.sqlite");
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionSQLiteOriginal(server), 1);
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    MakeTextsHostile();
    // Open to everybody, so survey.php answers with the first page at once and not with the form
    // for a code.
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(false, "", "", "", "", ""), 1);
    // The survey check wants every question a rule asks about required: the first page's
    // rules go, the pages follow each other.
    ASSERT_EQ(Reglas(&db).BorrarTodas(welcome), 1);
    // ovstool is a program of its own and sees only what is in the file. The survey is therefore
    // saved and closed before the first run; a failure inside Save ends the test here.
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();

    // A script file name the settings refuse stops the run and names it; nothing is locked.
    const QString site = Site();
    {
        // Changes the settings directly in the saved file, in a block of its own so that this
        // connection is gone before the successful run.
        Database raw;
        ASSERT_TRUE(raw.Connect(path));
        // A survey that fails the survey check is written by neither generator: its files would
        // carry no structure fingerprint.
        ASSERT_TRUE(raw.Execute("UPDATE encdatributo SET valor = '' WHERE descripcion = 'nombrearchivo'"));
        // Both commands must refuse in the same words. Only the start differs: generate names the
        // survey file, while generate-php names the file and the folder.
        for (const char* command : {"generate", "generate-php"}) {
            const ProgramRun failed = RunProgram(OvstoolPath(), {command, path, site});
            EXPECT_EQ(failed.exitCode, 1) << command;
            const QString what =
                QString(command) + " " + path + (QString(command) == "generate" ? "" : " " + site);
            EXPECT_EQ(failed.err, "ovstool: " + what +
                                      ": the survey does not pass the survey check: Script File: Error: "
                                      "Please fill the survey's script name.\n")
                << failed.err.toStdString();
            EXPECT_TRUE(failed.out.isEmpty()) << failed.out.toStdString();
            // The check comes before any writing, so not even the folder is made.
            EXPECT_FALSE(QDir(site).exists()) << command;
        }
        ASSERT_TRUE(
            raw.Execute("UPDATE encdatributo SET valor = 'x/../s.php' WHERE descripcion = 'nombrearchivo'"));
        // (The server is the test's own: named, as the author names theirs to ovstool.)
        const ProgramRun refused = RunProgram(OvstoolPath(), {"generate", "--database", server, path, site});
        // This name passes the survey check because it is not empty, and is refused later when it
        // is to become a file name. The message names the setting's value, and again no folder
        // appears.
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.startsWith("ovstool: generate " + path +
                                           ": The script file name \"x/../s.php\" cannot be used."))
            << refused.err.toStdString();
        EXPECT_FALSE(QDir(site).exists());
        // Puts back a usable name. It is also the name of the survey script that the rest of the
        // test looks for and asks for.
        ASSERT_TRUE(
            raw.Execute("UPDATE encdatributo SET valor = 'survey.php' WHERE descripcion = 'nombrearchivo'"));
    }

    const ProgramRun run = RunProgram(OvstoolPath(), {"generate", path, site});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The list names files from the site's own folder and from resources, as the report gives one
    // line for each file with its full path. The line break in the text looked for keeps a longer
    // name from matching.
    for (const char* file :
         {"survey.php", "install.php", "resources/ZuzidarIvedud.class.php", "resources/SurveyValidations.js",
          "resources/htmlforms.php", "resources/htmltemplate.html", "resources/index.html",
          "resources/plugins.js", "resources/calbtn.png"}) {
        EXPECT_TRUE(run.out.contains("written: " + site + "/" + file + "\n")) << file;
    }
    {
        // A finished run leaves the survey file locked. It is looked at over a fresh read-only
        // connection, so what is read is what ovstool stored.
        Database reopened;
        ASSERT_TRUE(reopened.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_TRUE(clsVersiones().ObtenerBasedeDatosLocked(&reopened));
    }
    for (const QString& file :
         QDir(site).entryList({"*.php"}) + QDir(site + "/resources").entryList({"*.php"})) {
        // entryList gives bare names, and the two folders' lists are joined, so the folder of each
        // file has to be found again: the site first, resources otherwise.
        const QString at = QFile::exists(site + "/" + file) ? site + "/" + file : site + "/resources/" + file;
        EXPECT_EQ(RunProgram("php", {"-l", at}).exitCode, 0) << file.toStdString();
    }
    for (const QString& file : QDir(site + "/resources").entryList({"*.js"})) {
        // Node only parses with --check. The scripts need a browser's document to run, so this
        // finds syntax errors without one.
        const ProgramRun check = RunProgram("node", {"--check", site + "/resources/" + file});
        EXPECT_EQ(check.exitCode, 0) << file.toStdString() << check.err.toStdString();
    }
    // Runs in the site folder, as a file that lies there would expect for relative paths, and
    // before the server starts, so that survey.php is first asked for after the installation.
    const CommandResult install = Peers::RunCommand("php", {"install.php"}, {.workingFolder = site});
    ASSERT_TRUE(install.ok()) << install.output.toStdString();

    // The survey script serves the first page's form with the author's texts as they were written,
    // and takes the answers posted with the forms' field names.
    PhpServer php(site);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString h = Hostile();
    // Every text of the default template's page too (header, skip link, footer, language): as text,
    // in a page that validates and opens no dialog.
    const BrowserRun first = ChromiumBrowser::Run(
        "let dialogs = 0;\npage.on('dialog', async (d) => { dialogs++; await d.dismiss(); });\n"
        "await page.goto(" +
        Json(php.Url("/survey.php")) + ");\nconst texts = " +
        Json(QJsonArray{"Welcome " + h, "Name " + h, "Red " + h, "Header " + h, "Skip " + h, "Footer " + h}) +
        R"(;
const seen = await page.evaluate((texts) => {
  const shown = document.body.textContent.replace(/\s+/g, ' ');
  return { missing: texts.filter((t) => !shown.includes(t.replace(/\s+/g, ' '))),
           language: document.documentElement.lang,
           fields: [...new Set([...document.zuzidarivedud.elements].filter((e) => e.name).map((e) => e.name))] };
}, texts);
seen.dialogs = dialogs;
return seen;
)");
    ASSERT_TRUE(first.ok) << first.log.toStdString();
    EXPECT_TRUE(first.value["missing"].toArray().isEmpty()) << Json(first.value["missing"]).toStdString();
    EXPECT_EQ(first.value["language"].toString(), "Language " + h);
    EXPECT_EQ(first.value["dialogs"].toInt(), 0);
    {
        QString failure;
        const QStringList problems =
            HtmlValidator::Check({{"survey.html", QString::fromUtf8(php.Get("/survey.php").body)}}, &failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
    EXPECT_EQ(first.value["fields"].toVariant().toStringList(),
              (QStringList{"q1", "q2", "q3", "q3_extra", "q4", "avanzar", "frompage"}));
    // Sends what the browser would send from page 1: the page it comes from, the button, and the
    // answers to q1 and q3. The value of a radio button is the number of the stored answer, not
    // its text, so it is looked up with Answer. q2 and q4 are left out, as they are not required.
    const HttpReply second = php.Post("/survey.php", {{"frompage", "1"},
                                                      {"avanzar", "Next"},
                                                      {"q1", "Ana"},
                                                      {"q3", QString::number(Answer("Colour/Red"))}});
    EXPECT_EQ(second.status, 200);
    // The hidden field names the page being shown. A value of 2 means that the answers were
    // accepted; a refused post would have brought page 1 back.
    EXPECT_TRUE(second.body.contains("<input type=\"hidden\" name=\"frompage\" value=\"2\">"))
        << second.body.left(400).toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // The survey stored on another file since: the folder's web survey is another survey's, and
    // only --over-other-survey writes over it.
    const QString other = folder.file("data/other.sqlite");
    {
        Database raw;
        ASSERT_TRUE(raw.Connect(path));
        // Only the path of the answers' file changes, while the access key stays. The folder's
        // files then answer to this survey's key but store their answers elsewhere, which is the
        // case the next run has to notice.
        ASSERT_TRUE(
            raw.Execute("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = 'sqlitedb'", {other}));
    }
    // Taken before the refused run, so that the comparison after it can show that the file was not
    // touched, whatever the message says.
    const QByteArray classFile = FileBytes(site + "/resources/ZuzidarIvedud.class.php");
    const ProgramRun kept = RunProgram(OvstoolPath(), {"generate", "--database", other, path, site});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err,
              "ovstool: generate " + path + ": Nothing was written. The folder " + site +
                  " holds a web survey whose files answer to this survey's access key and store the "
                  "answers in the SQLite file " +
                  server + "; this survey stores them in the SQLite file " + other +
                  ". If that is another survey (the one this file was copied from, say), writing "
                  "this survey's web survey there replaces its files: uploaded, the address that "
                  "serves them would serve this survey instead, and that survey could no longer "
                  "download its results or send its invitations. Give this survey's own folder, or a "
                  "new one, unless you mean to replace those files: then name --over-other-survey.\n");
    EXPECT_FALSE(kept.out.contains("written: ")) << kept.out.toStdString();
    EXPECT_EQ(FileBytes(site + "/resources/ZuzidarIvedud.class.php"), classFile);
    // The same command with the option added. The class file now holds the new path, which shows
    // that the files were really replaced and not just accepted.
    const ProgramRun replaced =
        RunProgram(OvstoolPath(), {"generate", "--over-other-survey", "--database", other, path, site});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_TRUE(FileBytes(site + "/resources/ZuzidarIvedud.class.php").contains(other.toUtf8()));
}

// Measures the default template at two widths and takes the pictures of it. Layout faults such as
// a page wider than the window, small targets or boxes that stick out are returned as data, so a
// failure names the element and its size.
TEST_F(WebPages, TheDefaultTemplateShowsEveryQuestionTypeOnPhonesAndComputers) {
    // The survey in the program's default template, with texts a survey would have and a scale
    // of five values in the matrix.
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(
                  true, "Invitation code", "Please enter the code of your invitation e-mail.",
                  "This code is not valid. Please check it and try again.",
                  "You have answered this survey already.", "Saved."),
              1);
    Sql(QString("UPDATE preddatos SET orientacion = 2 WHERE preid = %1").arg(questions["Country"]));
    const QList<std::pair<const char*, const char*>> texts = {
        {"Name", "Your name"},
        {"Comments", "Anything else you would like to tell us?"},
        {"Colour", "Which colour would you choose for the new reading room?"},
        {"Size", "How large should it be?"},
        {"Country", "Country"},
        {"Pets", "Which animals do you keep at home?"},
        {"Sports", "Which sports do you play?"},
        {"Tools", "Which tools would you borrow?"},
        {"Row A", "Opening hours"},
        {"Row B", "Helpfulness of the staff"},
        {"Row C", "Quiet places to work"},
        {"Email", "Your e-mail address"},
        {"Birthday", "When did you first visit us?"},
        {"First", "Books"},
        {"Second", "Films"},
    };
    // Only the shown text changes. The maps and Answer still go by the fixture's short names, so
    // questions["Row A"] finds the row that now reads Opening hours.
    for (const auto& [name, text] : texts) {
        SetText("preddatos", "pregunta", "preid", questions[name], text);
    }
    SetText("predmatriznombre", "titulo", "matid", grid, "How satisfied are you with the following?");
    SetText("predmatriznombre", "titulo", "matid", rank, "Rank what you borrow most");
    for (const char* row : {"Row A", "Row B", "Row C"}) {
        // The row's two answers become the low end of the scale, and three new ones are added
        // after them: Poor, Fair, Good, Very good, Excellent. The old Good is renamed before a new
        // Good is inserted, so the row never has two answers with that text.
        SetText("resddatos", "etiqueta", "resid", Answer(QString(row) + "/Good"), "Poor");
        SetText("resddatos", "etiqueta", "resid", Answer(QString(row) + "/Bad"), "Fair");
        for (const char* label : {"Good", "Very good", "Excellent"}) {
            ASSERT_GT(Respuestas(&db).Insertar(questions[row], label), 0);
        }
    }
    for (const char* row : {"First", "Second"}) {
        SetText("resddatos", "etiqueta", "resid", Answer(QString(row) + "/Good"), "Most");
        SetText("resddatos", "etiqueta", "resid", Answer(QString(row) + "/Bad"), "Least");
    }
    WriteSite(Site());
    PhpServer php(Site());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    // Each page with the names of its questions' pictures, in page order (none for a question
    // whose kind an earlier one shows), and the presses of Tab from the skip link to the element
    // whose focus is looked at (the first field, or on page 1 the choices of Colour).
    const QJsonArray pages = {
        QJsonObject{{"key", "1"},
                    {"shots", QJsonArray{"text", "text-area", "radio-column-other", "radio-row"}},
                    {"tabs", 4}},
        QJsonObject{{"key", "2"},
                    {"shots", QJsonArray{"popup-beside", "checkbox-column", "checkbox-row-other", "list",
                                         "matrix", ""}}},
        QJsonObject{{"key", "3"}, {"shots", QJsonArray{"date", "ranking"}}},
        QJsonObject{{"key", "invb"}, {"shots", QJsonArray{}}},
    };
    QMap<QString, QString> served;
    for (const QJsonValue& p : pages) {
        const QString key = p["key"].toString();
        served.insert("page-" + key + ".html", QString::fromUtf8(php.Get("/show.php?p=" + key).body));
    }
    QString failure;
    // No rule is set aside here, unlike in the test of the served pages, because each of these
    // four pages has a form with a button to send it.
    const QStringList problems = HtmlValidator::Check(served, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // Loads each page anew at each width, which gives eight results and puts the keyboard back at
    // the start of the page. A control inside a label is measured by the label, because a click
    // anywhere on it counts. The half pixel allowed at the card's right edge takes up rounding in
    // the browser's layout. Focus is moved with real key presses, since an outline may be drawn
    // for the keyboard only.
    const BrowserRun run = ChromiumBrowser::Run("const pages = " + Json(pages) +
                                                    ";\nconst base = " + Json(php.Url("/show.php?p=")) +
                                                    ";\nconst shots = " + Json(ScreenshotFolder()) + R"(;
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
const results = [];
for (const width of [1280, 375]) {
  await page.setViewportSize({ width, height: 800 });
  for (const p of pages) {
    await page.goto(base + p.key);
    // What a finger or a mouse must hit: a choice's whole card, a matrix's button, every other
    // field and button itself.
    const found = await page.evaluate(() => {
      const root = document.documentElement;
      const small = [];
      for (const e of document.querySelectorAll('form input:not([type=hidden]), form select, form textarea, form button')) {
        const target = e.closest('label') || e;
        const box = target.getBoundingClientRect();
        if (box.height < 44 || box.width < 44) small.push((e.name || e.className) + ' ' + Math.round(box.width) + 'x' + Math.round(box.height));
      }
      const card = document.querySelector('.ovs-card').getBoundingClientRect();
      const outside = [...document.querySelectorAll('.ovs-item, .ovs-matrix-box')]
        .filter((e) => e.getBoundingClientRect().right > card.right + 0.5).map((e) => e.className);
      return { sideways: root.scrollWidth > root.clientWidth, small, outside };
    });
    const questions = page.locator('.ovs-item, .ovs-matrix-box');
    for (let i = 0; i < p.shots.length; i++) {
      if (!p.shots[i]) continue;
      const box = await questions.nth(i).boundingBox();
      await page.screenshot({ path: `${shots}/webgen-question-${p.shots[i]}-${width}.png`, fullPage: true,
                              clip: { x: box.x - 12, y: box.y - 12, width: box.width + 24, height: box.height + 24 } });
    }
    await page.screenshot({ path: `${shots}/webgen-default-page-${p.key}-${width}.png`, fullPage: true });
    // The keyboard's place is plain to see on a choice and on a field.
    for (let i = 0; i < (p.tabs || 2); i++) await page.keyboard.press('Tab');
    found.focus = await page.evaluate(() => {
      const e = document.activeElement;
      const shown = e.closest('label') || e;
      return e.name + ' ' + getComputedStyle(shown).outlineStyle;
    });
    results.push(Object.assign({ page: p.key, width }, found));
  }
}
return { results, errors };
)",
                                                120000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    // Compared as JSON text, so a failure prints the messages themselves.
    EXPECT_EQ(Json(run.value["errors"]), "[]");
    for (const QJsonValue& result : run.value["results"].toArray()) {
        SCOPED_TRACE(QString("page %1 at %2")
                         .arg(result["page"].toString())
                         .arg(result["width"].toInt())
                         .toStdString());
        EXPECT_FALSE(result["sideways"].toBool());
        EXPECT_EQ(Json(result["small"]), "[]");
        EXPECT_EQ(Json(result["outside"]), "[]");
        // The first field of each page, except on page 1, where the presses lead on to the choices
        // of q3. On that page the outline is read from the label around the button, on the others
        // from the field unless a label encloses it.
        const QString focused =
            QMap<QString, QString>{{"1", "q3"}, {"2", "q5"}, {"3", "q13"}, {"invb", "ic"}}.value(
                result["page"].toString());
        // Name and outline style in one text, so q3 solid fails both when the focus landed
        // elsewhere and when it cannot be seen.
        EXPECT_EQ(result["focus"].toString(), focused + " solid");
    }
}
