// The respondent's side of the generated survey in headless Chromium, on SQLite, MariaDB and
// PostgreSQL: a respondent answers every question type by hand on the written pages and the rows
// stored equal the answers; a questionnaire shows its score and the progress bar grows; the
// cookie, IP and date filters refuse as configured; an invitee saves the survey and finds every
// answer again in another browser; a respondent whose final page was not stored is told why.
// PHP's log stays free of warnings and notices.
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "document/SurveyAccessKey.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

QString Json(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The pictures of the pages: <build>/screenshots.
QString ScreenshotFolder() {
    const QString folder = QDir(Peers::CacheFolder() + "/../screenshots").absolutePath();
    QDir().mkpath(folder);
    return folder;
}

// A page encoding's case: the output encoding's index, the character set the browser must read
// and a sample text in that encoding's script.
struct EncodingCase {
    int endid;
    const char* charset;
    const char* sample;
};

class RespondentBrowser : public RespondentPeerFixture {
  protected:
    // On SQLite, or on MariaDB (2) or PostgreSQL (3), whose tables hold the typed text as UTF-8.
    void CheckEncodings(const std::vector<EncodingCase>& cases, int serverKind = 8);

    // What the pages' scripts below need: the address, the option ids, and helpers that answer
    // pages 1 to 3 as a person would (a check script's complaint is kept in `dialogs`).
    QString Script(const QString& url, const QString& body) {
        QJsonObject ids;
        for (auto a = answers.cbegin(); a != answers.cend(); ++a) {
            ids.insert(a.key(), Id(a.key()));
        }
        // The texts of the posted forms, as a person types them.
        QJsonObject texts;
        for (const Form& form : {PageOne(), PageTwo(), PageThree()}) {
            for (const auto& [name, value] : form) {
                texts.insert(name, QString(value).replace("\r\n", "\n"));
            }
        }
        return "const url = " + Json(url) + ";\nconst ids = " + Json(ids) +
               ";\nconst texts = " + Json(texts) + ";\nconst shots = " + Json(ScreenshotFolder()) + R"(;
const dialogs = [];
const watch = (p) => p.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
watch(page);
const send = async (p, button) => {
  await Promise.all([p.waitForNavigation(), p.click(`[name="${button}"]`)]);
};
const position = async (p) =>
  (await p.locator('[name=frompage]').count()) ? Number(await p.getAttribute('[name=frompage]', 'value')) : 0;
const progress = async (p) => (await p.locator('.ovs-progressbar').count())
  ? parseInt(await p.getAttribute('.ovs-progressbar img', 'alt'), 10) : -1;
const option = (name, answer) => `[name="${name}"][value="${ids[answer]}"]`;
// The answers a page's form shows (by field name, in page order) and the fields it disables.
const shown = async (p) => p.evaluate(() => {
  const values = {};
  const disabled = [];
  for (const e of document.zuzidarivedud.elements) {
    if (!e.name.startsWith('q')) continue;
    if (e.disabled) disabled.push(e.name);
    const value = e.type === 'radio' || e.type === 'checkbox' ? (e.checked ? [e.value] : [])
      : e.tagName === 'SELECT' ? [...e.selectedOptions].map((o) => o.value).filter((v) => v !== '')
      : e.value === '' ? [] : [e.value];
    if (value.length) values[e.name] = (values[e.name] || []).concat(value);
  }
  return { values, disabled };
});
const answerOne = async (p) => {
  await p.fill('[name=q1]', texts.q1);
  await p.fill('[name=q2]', texts.q2);
  await p.check(option('q3', 'Colour/Blue'));
  await p.fill('[name=q3_extra]', texts.q3_extra);
  await p.check(option('q4', 'Size/M'));
};
const answerTwo = async (p) => {
  await p.selectOption('[name=q5]', ids['Country/Peru']);
  await p.check(option('q6[]', 'Pets/Cat'));
  await p.check(option('q6[]', 'Pets/Dog'));
  await p.check(option('q7[]', 'Sports/Polo'));
  await p.fill('[name=q7_extra]', texts.q7_extra);
  await p.selectOption('[name="q8[]"]', [ids['Tools/Saw'], ids['Tools/Drill']]);
  await p.check(option('q9', 'Row A/Good'));
  await p.check(option('q10', 'Row B/Bad'));
  await p.fill('[name=q12]', texts.q12);
};
const answerThree = async (p) => {
  await p.fill('[name=q13]', texts.q13);
  await p.check(option('q14', 'First/Good'));
  await p.check(option('q15', 'Second/Bad'));
};
// Pages 1 and 2 answered and sent, page 3 answered and not yet sent.
const answerAll = async (p) => {
  await answerOne(p);
  await send(p, 'avanzar');
  await answerTwo(p);
  await send(p, 'avanzar');
  await answerThree(p);
};
// An invitee at the code's page gives the code, answers pages 1 to 3 and saves to continue later.
const saveOnPageThree = async (p, code) => {
  await p.fill('[name=ic]', code);
  await send(p, 'icsend');
  await answerAll(p);
  await send(p, 'guardar');
};
)" + body;
    }

    BrowserRun Run(const QString& url, const QString& body) {
        const BrowserRun run = ChromiumBrowser::Run(Script(url, body));
        EXPECT_TRUE(run.ok) << run.log.toStdString();
        return run;
    }
};

class RespondentBrowserOnEachServer : public RespondentBrowser, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(RespondentBrowserOnEachServer, ARespondentAnswersEveryQuestionTypeSeesTheScoreAndTheFiltersRefuse) {
    const int serverKind = GetParam();
    MakeQuiz();
    SurveySetting("filtroerrorfecha", "The survey is closed.");
    SurveySetting("filtroerrorcookieip", "You took part already.");
    SCOPED_TRACE(serverKind);
    UseKind(serverKind);
    SurveySetting("filtrocookie", "True");
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    const BrowserRun answered = Run(php.Url("/survey.php"), R"(
const seen = [];
await page.goto(url);
seen.push([await position(page), await progress(page)]);
await answerOne(page);
await send(page, 'avanzar');
seen.push([await position(page), await progress(page)]);
await answerTwo(page);
await send(page, 'avanzar');
seen.push([await position(page), await progress(page)]);
await page.screenshot({ path: shots + '/respondent-page-3.png', fullPage: true });
await answerThree(page);
await send(page, 'avanzar');
seen.push([await position(page), await progress(page)]);
await page.screenshot({ path: shots + '/respondent-final-page.png', fullPage: true });
const score = (await page.textContent('main')).replace(/\s+/g, ' ');
// The same browser in a new session keeps the server's cookie; another browser has none.
const cookies = await context.cookies();
await context.clearCookies();
await context.addCookies(cookies.filter((c) => c.name.startsWith('OVC')));
await page.goto(url);
const again = (await page.textContent('body')).replace(/\s+/g, ' ');
const other = await (await context.browser().newContext()).newPage();
await other.goto(url);
return { seen, score, again, other: await position(other), dialogs,
     httpOnly: cookies.filter((c) => c.httpOnly && c.sameSite === 'Lax').map((c) => c.name.substring(0, 3)).sort() };
)");
    EXPECT_EQ(Json(answered.value["seen"]), "[[1,20],[2,40],[3,60],[0,80]]");
    EXPECT_TRUE(answered.value["score"].toString().contains("Score 27 of 28 (96%)"))
        << answered.value["score"].toString().toStdString();
    EXPECT_TRUE(answered.value["again"].toString().contains("You took part already."));
    EXPECT_EQ(answered.value["other"].toInt(), 1);
    EXPECT_EQ(Json(answered.value["dialogs"]), "[]");
    EXPECT_EQ(Json(answered.value["httpOnly"]), "[\"OVC\",\"OVS\"]");
    EXPECT_EQ(StoredAnswers(survey, 1), Answered());

    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // Another browser from the same address, then the date window closed, which asks nothing
    // of the database (each served anew, so that PHP reads the class file written again).
    SurveySetting("filtrocookie", "False");
    const struct {
        const char* setting;
        const char* message;
    } refusals[] = {{"filtroip", "You took part already."}, {"filtrofecha", "The survey is closed."}};
    SurveySetting("fechahasta", QDateTime::currentDateTime().addDays(-2).toString("yyyy-MM-dd HH:mm:ss"));
    for (const auto& refusal : refusals) {
        if (serverKind != 8 && refusal.setting == QLatin1String("filtrofecha")) {
            continue;
        }
        SurveySetting(refusal.setting, "True");
        WritePhpFiles(survey);
        PhpServer again(survey);
        ASSERT_TRUE(again.Started()) << again.Failure().toStdString();
        const QString shown = Run(again.Url("/survey.php"), R"(
await page.goto(url);
return (await page.textContent('body')).replace(/\s+/g, ' ');
)")
                                  .value.toString();
        EXPECT_TRUE(shown.contains(refusal.message)) << shown.toStdString();
        SurveySetting(refusal.setting, "False");
        EXPECT_TRUE(again.Problems().isEmpty()) << again.ErrorLog().toStdString();
    }
}

TEST_P(RespondentBrowserOnEachServer, AnInviteeSavesTheSurveyAndFinishesItInAnotherBrowser) {
    const int serverKind = GetParam();
    ByInvitation();
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0 WHERE pagid = %1").arg(thanks));
    SCOPED_TRACE(serverKind);
    UseKind(serverKind);
    const QString survey = Publish();
    Invite(survey, "c0de-ANA");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

    const BrowserRun run = Run(php.Url("/survey.php"), R"(
await page.goto(url);
const asked = (await page.textContent('body')).includes('Your code, please');
await saveOnPageThree(page, 'c0de-ANA');
const saved = (await page.textContent('body')).includes('Saved for later');
// The invitation's link in another browser: where the invitee stopped, every answer back on its
// page, the other boxes open; sent again as it stands, the survey ends.
const other = await (await context.browser().newContext()).newPage();
watch(other);
await other.goto(url + '?ic=c0de-ANA');
const resumed = await position(other);
const pages = [await shown(other)];
await send(other, 'volver');
pages.unshift(await shown(other));
await send(other, 'volver');
pages.unshift(await shown(other));
for (const page of pages) {
  await send(other, 'avanzar');
}
const finished = (await other.textContent('body')).includes('Thank you for completing the survey.');
await page.goto(url + '?ic=c0de-ANA');
const again = (await page.textContent('body')).includes('Answered already');
return { asked, saved, resumed, pages, finished, again, dialogs };
)");
    QJsonArray pages;
    for (const Form& form : {PageOne(), PageTwo(), PageThree()}) {
        QJsonObject values;
        for (const auto& [name, value] : form) {
            if (name.startsWith('q')) {
                QJsonArray list = values[name].toArray();
                // A date comes back in the form in which it is stored, with "/".
                list.append(name == "q13" ? QString(value).replace('-', '/')
                                          : QString(value).replace("\r\n", "\n"));
                values[name] = list;
            }
        }
        pages.append(QJsonObject{{"values", values}, {"disabled", QJsonArray()}});
    }
    EXPECT_EQ(run.value.toObject(), (QJsonObject{{"asked", true},
                                                 {"saved", true},
                                                 {"resumed", 3},
                                                 {"pages", pages},
                                                 {"finished", true},
                                                 {"again", true},
                                                 {"dialogs", QJsonArray()}}))
        << Json(run.value).toStdString();
    EXPECT_EQ(StoredAnswers(survey, 1), Answered());
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// With the saved message left empty, as a new survey has it, an invitee who saves to continue
// later is told that the answers were kept and how to come back (the survey check warns of the
// empty message), and the invitation's link brings them back where they stopped.
TEST_F(RespondentBrowser, AnInviteeWhoSavesWithTheMessageLeftEmptyIsToldHowToComeBack) {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "Your code, please", "Join us", "Wrong code",
                                                      "Answered already", ""),
              1);
    ASSERT_EQ(Encuestas(&db).ActualizarContinuarEncuesta(true), 1);
    UseKind(8);
    const QString survey = Publish();
    Invite(survey, "c0de-ANA");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const BrowserRun run = Run(php.Url("/survey.php"), R"(
await page.goto(url);
await saveOnPageThree(page, 'c0de-ANA');
await page.screenshot({ path: shots + '/respondent-saved-for-later.png', fullPage: true });
const told = (await page.textContent('.ovs-invitation')).replace(/\s+/g, ' ').trim();
const other = await (await context.browser().newContext()).newPage();
await other.goto(url + '?ic=c0de-ANA');
return { told, resumed: await position(other), dialogs };
)");
    EXPECT_EQ(
        run.value.toObject(),
        (QJsonObject{{"told",
                      "Your answers so far have been saved. To continue the survey later, open the link "
                      "in your invitation e-mail again, or open this survey's address and enter your "
                      "invitation code."},
                     {"resumed", 3},
                     {"dialogs", QJsonArray()}}))
        << Json(run.value).toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A person in the browser is told why the final page was not stored: another program holds the
// survey's database file longer than the script waits (the page sent comes back with words that
// nothing was saved and to send it again, and sent again once the file is free it is stored); an
// invitation that another visit finished meanwhile (the survey's own words for that); a session
// store PHP cannot write (that the survey cannot keep the visit, at the first page). Pictures of
// each in <build>/screenshots.
TEST_F(RespondentBrowser, ARespondentIsToldWhyTheFinalPageWasNotStored) {
    Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0 WHERE pagid = %1").arg(thanks));
    UseKind(8);
    const QString survey = Publish();
    SetClassConstant(survey, "WAIT_SECONDS", "2");
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString holding = folder.file("holding");
    const QString release = folder.file("release");
    QProcess holder;
    holder.start("php", {"-r",
                         "$db = new PDO('sqlite:' . $argv[1]); $db->exec('BEGIN IMMEDIATE'); touch($argv[2]);"
                         " while (!file_exists($argv[3])) { usleep(10000); } $db->exec('ROLLBACK');",
                         sqliteFile, holding, release});
    ASSERT_TRUE(holder.waitForStarted(30000));
    for (int waited = 0; !QFileInfo::exists(holding) && waited < 3000; ++waited) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(QFileInfo::exists(holding));
    const BrowserRun busy = Run(php.Url("/survey.php"), "const release = " + Json(release) + R"(;
await page.goto(url);
await answerAll(page);
await send(page, 'avanzar');
const told = { page: await position(page), text: (await page.textContent('body')).replace(/\s+/g, ' ') };
await page.screenshot({ path: shots + '/respondent-database-busy.png', fullPage: true });
(await import('node:fs')).writeFileSync(release, '');
await new Promise((resolve) => setTimeout(resolve, 500));
await send(page, 'avanzar');
const thanked = (await page.textContent('body')).includes('Thank you for completing the survey.');
return { told, thanked, dialogs };
)");
    EXPECT_TRUE(holder.waitForFinished(30000));
    const QJsonObject told = busy.value["told"].toObject();
    EXPECT_EQ(told["page"].toInt(), 3);
    EXPECT_TRUE(
        told["text"].toString().contains("Orvenda Survey could not save your answers: the survey's database "
                                         "was busy for too long. Nothing was saved. Please send this page "
                                         "again."))
        << told["text"].toString().toStdString();
    EXPECT_TRUE(busy.value["thanked"].toBool()) << Json(busy.value).toStdString();
    EXPECT_EQ(StoredAnswers(survey, 1), Answered());
    EXPECT_EQ(Query(survey, "SELECT COUNT(*) FROM ovusers"), QStringList{"1"});
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    ByInvitation();
    UseKind(8);
    const QString invited = Publish();
    Invite(invited, "c0de-ANA");
    PhpServer invitations(invited);
    ASSERT_TRUE(invitations.Started()) << invitations.Failure().toStdString();
    const BrowserRun meanwhile = Run(invitations.Url("/survey.php?ic=c0de-ANA"), R"(
const other = await (await context.browser().newContext()).newPage();
for (const p of [page, other]) {
  await p.goto(url);
  await answerAll(p);
}
await send(other, 'avanzar');
await send(page, 'avanzar');
await page.screenshot({ path: shots + '/respondent-invitation-answered-meanwhile.png', fullPage: true });
return { late: (await page.textContent('body')).replace(/\s+/g, ' '), page: await position(page) };
)");
    EXPECT_TRUE(meanwhile.value["late"].toString().contains("Answered already"))
        << Json(meanwhile.value).toStdString();
    EXPECT_EQ(meanwhile.value["page"].toInt(), 0);
    EXPECT_EQ(Query(invited, "SELECT COUNT(*) FROM ovusers"), QStringList{"1"});
    EXPECT_TRUE(invitations.Problems().isEmpty()) << invitations.ErrorLog().toStdString();

    PhpServer storeGone(survey, {"session.save_path=" + folder.file("gone")});
    ASSERT_TRUE(storeGone.Started()) << storeGone.Failure().toStdString();
    const BrowserRun notKept = Run(storeGone.Url("/survey.php"), R"(
await page.goto(url);
await page.screenshot({ path: shots + '/respondent-visit-not-kept.png', fullPage: true });
return (await page.textContent('body')).replace(/\s+/g, ' ');
)");
    EXPECT_TRUE(
        notKept.value.toString().contains("Error: this survey cannot keep your visit on this server, and "
                                          "nothing you answered was saved. Please contact your survey "
                                          "administrator."))
        << Json(notKept.value).toStdString();
}

TEST_F(RespondentBrowser, RankingButtonsWorkWithoutARequiredQuestionInTheSurvey) {
    // The ranking's buttons call radio_ranking of the check script, which a survey without a
    // required question still loads.
    Sql("UPDATE preddatos SET obligatorio = 0");
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const BrowserRun run = Run(php.Url("/survey.php"), R"(
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
await page.goto(url);
await send(page, 'avanzar');
await send(page, 'avanzar');
const at = await position(page);
// A rank given in the second row leaves the first row; another rank leaves the other row alone.
await page.check(option('q14', 'First/Good'));
await page.check(option('q15', 'Second/Good'));
const taken = await page.isChecked(option('q14', 'First/Good'));
await page.check(option('q14', 'First/Bad'));
const kept = await page.isChecked(option('q15', 'Second/Good'));
return { at, taken, kept, errors, dialogs };
)");
    EXPECT_EQ(run.value.toObject(), (QJsonObject{{"at", 3},
                                                 {"taken", false},
                                                 {"kept", true},
                                                 {"errors", QJsonArray()},
                                                 {"dialogs", QJsonArray()}}))
        << Json(run.value).toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// Each sample is typed as the answer to Name on a survey in that output encoding: the page reads
// in the browser in the expected character set, the stored text is the sample again, and so is
// what the results download reads of its reply.
void RespondentBrowser::CheckEncodings(const std::vector<EncodingCase>& cases, int serverKind) {
    Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0 WHERE pagid = %1").arg(thanks));
    std::vector<std::unique_ptr<PhpServer>> servers;
    QStringList surveys;
    QStringList keys;
    QJsonArray sites;
    for (const auto& c : cases) {
        const QString sample = QString::fromUtf8(c.sample);
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, c.endid), 1);
        // "é" is no character of Shift_JIS: the page shows it through a reference.
        Sql(QString("UPDATE pagddatos SET titulo = '%1 é', mensaje = 'Welcome %1' WHERE pagid = %2")
                .arg(sample)
                .arg(welcome));
        UseKind(serverKind);
        surveys << Publish();
        // Each survey written gets a key of its own.
        keys << SurveyAccessKey::Stored(&db);
        servers.push_back(std::make_unique<PhpServer>(surveys.last()));
        ASSERT_TRUE(servers.back()->Started()) << servers.back()->Failure().toStdString();
        sites.append(
            QJsonObject{{"url", servers.back()->Url("/survey.php")},
                        {"sample", sample},
                        {"shot", serverKind == 2 && c.endid == 5 ? "respondent-shift-jis-typed.png" : ""}});
    }
    const BrowserRun run = Run("", "const sites = " + Json(sites) + R"(;
const seen = [];
for (const site of sites) {
  const p = await (await context.browser().newContext()).newPage();
  await p.goto(site.url);
  const shown = { charset: await p.evaluate(() => document.characterSet), title: await p.title(),
                  welcome: (await p.textContent('body')).includes('Welcome ' + site.sample) };
  await p.fill('[name=q1]', site.sample);
  if (site.shot) await p.screenshot({ path: shots + '/' + site.shot, fullPage: true });
  await p.check(option('q3', 'Colour/Red'));
  await send(p, 'avanzar');
  shown.next = await position(p);
  // The answers are stored when the survey ends.
  await answerTwo(p);
  await send(p, 'avanzar');
  await answerThree(p);
  await send(p, 'avanzar');
  seen.push(shown);
}
return seen;
)");
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString sample = QString::fromUtf8(cases[i].sample);
        SCOPED_TRACE(cases[i].endid);
        const QJsonValue shown = run.value[qsizetype(i)];
        EXPECT_EQ(shown["charset"].toString(), cases[i].charset);
        EXPECT_EQ(shown["title"].toString(), sample + QString::fromUtf8(" é"));
        EXPECT_TRUE(shown["welcome"].toBool());
        EXPECT_EQ(shown["next"].toInt(), 2);
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(cases[i].endid);
        const QString name = QString("SELECT %1 FROM %2 a JOIN %3 e ON e.sreid = a.sreid WHERE a.preid = %4")
                                 .arg(serverKind == 8 ? "hex(e.extraanswer)" : "e.extraanswer",
                                      Table("ovanswers"), Table("ovextras"))
                                 .arg(questions["Name"]);
        const QStringList stored = Query(surveys.at(qsizetype(i)), name);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(serverKind == 8 ? encoding.Decode(QByteArray::fromHex(stored[0].toLatin1())) : stored[0],
                  sample);
        // The results download reads its reply in the encoding of the same index.
        const HttpReply downloaded =
            servers[i]->Get("/survey.php?ova=1&ovacmd=getovextras&at1=1&at2=1&hash=" + keys.at(qsizetype(i)));
        EXPECT_TRUE(encoding.Decode(downloaded.body).contains("|" + sample + "\n"))
            << downloaded.body.toStdString();
        EXPECT_TRUE(servers[i]->Problems().isEmpty()) << servers[i]->ErrorLog().toStdString();
    }
}

// Shift_JIS and Windows Arabic are declared by the reply's header.
TEST_F(RespondentBrowser, PageEncodingsThatTheHeaderDeclaresReadInTheBrowserAndComeBackAsTyped) {
    CheckEncodings({{5, "Shift_JIS", "日本語のテキスト"}, {16, "windows-1256", "مرحبا بالعالم"}});
}

// On MariaDB and PostgreSQL too.
TEST_F(RespondentBrowser, PageEncodingsThatTheHeaderDeclaresComeBackAsTypedFromMariaDbAndPostgreSql) {
    for (const int serverKind : {2, 3}) {
        SCOPED_TRACE(serverKind);
        CheckEncodings({{5, "Shift_JIS", "日本語のテキスト①ソ表"}, {25, "windows-1251", "Привет, мир"}},
                       serverKind);
    }
}

// The encodings no browser reads go out as UTF-8: EUC-TW, ISO-2022-CN and ISO-2022-KR ...
TEST_F(RespondentBrowser, EastAsianEncodingsThatNoBrowserReadsGoOutAsUtf8) {
    CheckEncodings(
        {{9, "UTF-8", "繁體中文測試"}, {11, "UTF-8", "简体中文测试"}, {12, "UTF-8", "한국어 텍스트"}});
}

// ... and Mac OS Arabic, Hebrew, Greek, Thai, Turkish and Central European.
TEST_F(RespondentBrowser, MacEncodingsThatNoBrowserReadsGoOutAsUtf8) {
    CheckEncodings({{15, "UTF-8", "مرحبا بالعالم"},
                    {18, "UTF-8", "שלום עולם"},
                    {21, "UTF-8", "Καλημέρα κόσμε"},
                    {29, "UTF-8", "ภาษาไทย สวัสดี"},
                    {31, "UTF-8", "Türkçe ğüşıöç İĞŞ"},
                    {34, "UTF-8", "Zażółć gęślą jaźń"}});
}

INSTANTIATE_TEST_SUITE_P(Servers, RespondentBrowserOnEachServer, kServerKinds, ServerKindName);
