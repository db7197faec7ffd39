// The respondent's side of the generated survey in headless Chromium, on SQLite, MariaDB and
// PostgreSQL: a respondent answers every question type by hand on the written pages and the rows
// stored equal the answers; a questionnaire shows its score and the progress bar grows; the
// cookie, IP and date filters refuse as configured; an invitee saves the survey and finds every
// answer again in another browser; a respondent whose final page was not stored is told why; every
// text typed comes back as typed from pages of each encoding, and a page written before the forms
// posted UTF-8 is read as Chromium wrote it. PHP's log stays free of warnings and notices.
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "analysis/GetFileJob.h"
#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "export/ExportKinds.h"
#include "export/OpcionesExportar.h"
#include "export/clsExportar.h"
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

    // The results as an export of the kind writes them from the document, as text: a delimited
    // text as it stands, a PDF as pdftotext reads it, an HTML report with its references read.
    QString Exported(ExportKinds::Tipo tipo, const QString& separator) {
        OpcionesExportar opciones;
        opciones.separadorCampo = separator;
        opciones.separadorTexto = QStringLiteral("\"");
        opciones.campoPregunta = CampoPregunta::Nombre;
        opciones.arregloSusID = {1};
        opciones.myFile = folder.file(ExportKinds::EsPdf(tipo)    ? "results.pdf"
                                      : ExportKinds::EsHtml(tipo) ? "results.html"
                                                                  : "results.txt");
        opciones.myEncoding = TextEncoding::Utf8();
        clsExportar job(&db, tipo, opciones);
        const Outcome done = Job::RunToEnd(job);
        EXPECT_EQ(done.code, clsExportar::kTerminado) << done.Text().toStdString();
        if (ExportKinds::EsPdf(tipo)) {
            return RunProgram("pdftotext", {"-enc", "UTF-8", opciones.myFile, "-"}).out;
        }
        QFile file(opciones.myFile);
        QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        if (ExportKinds::EsHtml(tipo)) {
            static const QRegularExpression reference(QStringLiteral("&#([0-9]+);"));
            QString read;
            qsizetype at = 0;
            for (const QRegularExpressionMatch& found : reference.globalMatch(text)) {
                const char32_t code = found.captured(1).toUInt();
                read += text.mid(at, found.capturedStart() - at) + QString::fromUcs4(&code, 1);
                at = found.capturedEnd();
            }
            text = QString(read + text.mid(at))
                       .replace("&quot;", "\"")
                       .replace("&lt;", "<")
                       .replace("&gt;", ">")
                       .replace("&amp;", "&");
        }
        return text;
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
        sites.append(QJsonObject{{"url", servers.back()->Url("/survey.php")}, {"sample", sample}});
    }
    const BrowserRun run = Run("", "const sites = " + Json(sites) + R"(;
const seen = [];
for (const site of sites) {
  const p = await (await context.browser().newContext()).newPage();
  await p.goto(site.url);
  const shown = { charset: await p.evaluate(() => document.characterSet), title: await p.title(),
                  welcome: (await p.textContent('body')).includes('Welcome ' + site.sample) };
  await p.fill('[name=q1]', site.sample);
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
        // The results download sends the typed texts in UTF-8.
        const HttpReply downloaded =
            servers[i]->Get("/survey.php?ova=1&ovacmd=getovextras&at1=1&at2=1&hash=" + keys.at(qsizetype(i)));
        EXPECT_TRUE(QString::fromUtf8(downloaded.body).contains("|" + sample + "\n"))
            << downloaded.body.toStdString();
        EXPECT_TRUE(servers[i]->Problems().isEmpty()) << servers[i]->ErrorLog().toStdString();
    }
}

// Shift_JIS and Windows Arabic are declared by the reply's header.
TEST_F(RespondentBrowser, PageEncodingsThatTheHeaderDeclaresReadInTheBrowserAndComeBackAsTyped) {
    CheckEncodings({{5, "Shift_JIS", "日本語のテキスト"}, {16, "windows-1256", "مرحبا بالعالم"}});
}

// A page written before the forms posted UTF-8 posts the bytes of its own encoding, as Chromium's
// encoder writes them, a character the encoding lacks as a reference: the class file reads them
// as typed, every character of each single-byte encoding's table and a sample of each other
// encoding, and the page shown again (Back) holds the text as typed.
TEST_F(RespondentBrowser, AFormWrittenBeforeFormsPostedUtf8IsReadAsChromiumWroteIt) {
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    const QHash<int, const char*> samples{{5, "日本語のテキスト①ソ表～ｶﾅ"}, {6, "日本語のテキスト"},
                                          {7, "日本語のテキスト①～ｶﾅ"},     {8, "繁體中文測試 € ／"},
                                          {10, "简体中文测试 ￥ €"},        {13, "한국어 텍스트 똠"}};
    std::vector<std::unique_ptr<PhpServer>> servers;
    QJsonArray sites;
    QStringList texts;
    for (int endid = 2; endid <= 35; ++endid) {
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(endid);
        if (encoding.IsUtf8()) {
            continue;
        }
        QString text;
        if (encoding.Table() != nullptr) {
            for (int b = 0x80; b <= 0xFF; ++b) {
                const QString character = encoding.Decode(QByteArray(1, char(b)));
                if (character != QChar(QChar::ReplacementCharacter)) {
                    text += character;
                }
            }
        } else {
            text = QString::fromUtf8(samples.value(endid));
        }
        texts << text + QString::fromUtf8(" 〜😀");
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, endid), 1);
        UseKind(8);
        servers.push_back(std::make_unique<PhpServer>(Publish()));
        ASSERT_TRUE(servers.back()->Started()) << servers.back()->Failure().toStdString();
        sites.append(QJsonObject{{"url", servers.back()->Url("/survey.php")}, {"text", texts.last()}});
    }
    ASSERT_EQ(texts.size(), 24);
    const BrowserRun run = Run("", "const sites = " + Json(sites) + R"(;
const seen = [];
for (const site of sites) {
  const p = await (await context.browser().newContext()).newPage();
  watch(p);
  await p.goto(site.url);
  await p.evaluate(() => {
    document.zuzidarivedud.removeAttribute('accept-charset');
    document.querySelector('[name=_charset_]').remove();
  });
  await answerOne(p);
  await p.fill('[name=q1]', site.text);
  await send(p, 'avanzar');
  const at = await position(p);
  await send(p, 'volver');
  seen.push({ at, back: await p.inputValue('[name=q1]') });
}
return { seen, dialogs };
)");
    EXPECT_EQ(run.value["dialogs"].toArray(), QJsonArray());
    ASSERT_EQ(run.value["seen"].toArray().size(), texts.size()) << run.log.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.value["seen"][i]["at"].toInt(), 2);
        EXPECT_EQ(run.value["seen"][i]["back"].toString(), texts[i]);
        EXPECT_TRUE(servers[size_t(i)]->Problems().isEmpty()) << servers[size_t(i)]->ErrorLog().toStdString();
    }
}

// One survey of the table's.
struct TypedSite {
    int endid;
    int serverKind;
    QString survey;
    QString key;
    PeerDatabase database;
    QString sqliteFile;
    std::unique_ptr<PhpServer> php;
};

// The texts of the table, each typed into a field of its own by a respondent in Chromium on a
// survey of each page encoding (one browser for the eight): the punctuation of windows-1252, letters outside
// most encodings, 〜 and an emoji, a reference typed by hand, 40,000 letters; a text that holds
// bytes that are no text (sent in place of what was typed) is told on its page. Each text comes
// back as typed from the server's own client, on the page shown again after Save & Continue
// Later, in the program after Update Database with its encoding as it came and as the pages',
// and in the delimited text, PDF and HTML reports. SQLite keeps the pages' bytes, where a
// reference typed by hand keeps its "&" as a reference of its own, so that it is not read as the
// character the encoding lacks.
TEST_P(RespondentBrowserOnEachServer, EveryTextTypedComesBackAsTypedInPagesOfEachEncoding) {
    const int serverKind = GetParam();
    ByInvitation();
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    Sql(QStringLiteral("UPDATE pagddatos SET irurl = 0 WHERE pagid = %1").arg(thanks));
    const QString name = QString::fromUtf8("€ “ ” … ™ Œ 😀");
    const QString comments = QString::fromUtf8("Ж ש 日本 한 ∑\n名古屋〜栄");
    const QString reference = QStringLiteral("&#12316;");
    QString letters;
    while (letters.size() < 40000) {
        letters += QStringLiteral("abcdefghij");
    }
    std::vector<TypedSite> sites;
    QJsonArray shown;
    for (const int endid : {0, 2, 25, 19, 5, 10, 8, 24}) {
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, endid), 1);
        UseKind(serverKind);
        TypedSite& site = sites.emplace_back();
        site = {endid, serverKind, Publish(), SurveyAccessKey::Stored(&db), database, sqliteFile, nullptr};
        Invite(site.survey, "c0de-ANA");
        site.php = std::make_unique<PhpServer>(site.survey);
        ASSERT_TRUE(site.php->Started()) << site.php->Failure().toStdString();
        const bool shot = serverKind == 2 && endid == 5;
        shown.append(QJsonObject{{"url", site.php->Url("/survey.php")},
                                 {"typed", shot ? "respondent-shift-jis-typed.png" : ""},
                                 {"told", shot ? "respondent-shift-jis-not-text.png" : ""}});
    }
    const BrowserRun run = Run(
        "", "const sites = " + Json(shown) + ";\nconst typed = " +
                Json(QJsonObject{
                    {"name", name}, {"comments", comments}, {"reference", reference}, {"letters", letters}}) +
                R"(;
const seen = [];
for (const site of sites) {
  const p = await (await context.browser().newContext()).newPage();
  watch(p);
  // The respondent's first try sends bytes that are no text in place of what was typed.
  await p.route('**/survey.php', async (route) => {
    const body = route.request().postDataBuffer();
    const text = body ? body.toString('latin1') : '';
    await route.continue(text.includes('NOTTEXT') ? { postData: Buffer.from(text.replace('NOTTEXT', '%BF%27+x'), 'latin1') } : {});
  });
  await p.goto(site.url + '?ic=c0de-ANA');
  const result = { charset: await p.evaluate(() => document.characterSet) };
  const pageOne = async (first) => {
    await p.fill('[name=q1]', first);
    await p.fill('[name=q2]', typed.comments);
    await p.check(option('q3', 'Colour/Blue'));
    await p.fill('[name=q3_extra]', typed.reference);
    await p.check(option('q4', 'Size/M'));
  };
  await pageOne('NOTTEXT');
  await send(p, 'avanzar');
  result.told = { at: await position(p), reason: await p.textContent('#q1_reason') };
  if (site.told) await p.screenshot({ path: shots + '/' + site.told, fullPage: true });
  await pageOne(typed.name);
  if (site.typed) await p.screenshot({ path: shots + '/' + site.typed, fullPage: true });
  await send(p, 'avanzar');
  await answerTwo(p);
  await p.fill('[name=q7_extra]', typed.letters);
  await send(p, 'avanzar');
  await answerThree(p);
  await send(p, 'guardar');
  // The invitation's link in another browser, back to page 1: what the page shows again.
  const other = await (await context.browser().newContext()).newPage();
  watch(other);
  await other.goto(site.url + '?ic=c0de-ANA');
  await send(other, 'volver');
  result.letters = (await other.inputValue('[name=q7_extra]')) === typed.letters;
  await send(other, 'volver');
  result.again = [await other.inputValue('[name=q1]'), await other.inputValue('[name=q2]'),
                  await other.inputValue('[name=q3_extra]')];
  for (let i = 0; i < 3; ++i) await send(other, 'avanzar');
  result.finished = (await other.textContent('body')).includes('Thank you for completing the survey.');
  seen.push(result);
}
return { seen, dialogs };
)");
    ASSERT_EQ(run.value["seen"].toArray().size(), qsizetype(sites.size())) << run.log.toStdString();
    EXPECT_EQ(run.value["dialogs"].toArray(), QJsonArray());
    const QString told = QString::fromUtf8(
        "The answer that begins \"\uFFFD' x\" holds something that is not text (shown as \uFFFD) and cannot "
        "be "
        "saved. Please type that part of it again.");
    Sql("DELETE FROM bdddhttp");
    for (size_t i = 0; i < sites.size(); ++i) {
        TypedSite& site = sites[i];
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(site.endid);
        SCOPED_TRACE(
            QString("%1 on %2").arg(encoding.Name(), KindWord(site.serverKind).c_str()).toStdString());
        const QJsonValue seen = run.value["seen"][qsizetype(i)];
        EXPECT_EQ(seen["charset"].toString(), encoding.IsUtf8()
                                                  ? "UTF-8"
                                                  : QString(encoding.Table() ? encoding.Table()->name
                                                            : encoding.Name() == "GB2312" ? "GBK"
                                                                                          : encoding.Name()));
        EXPECT_EQ(seen["told"]["at"].toInt(), 1);
        EXPECT_EQ(seen["told"]["reason"].toString(), told);
        EXPECT_TRUE(seen["letters"].toBool());
        const bool pageBytes = site.serverKind == 8 && !encoding.IsUtf8();
        EXPECT_EQ(seen["again"].toArray(), (QJsonArray{name, comments, reference}));
        EXPECT_TRUE(seen["finished"].toBool());

        // As the server's own client reads them.
        kind = site.serverKind;
        database = site.database;
        sqliteFile = site.sqliteFile;
        QStringList bytes;
        for (const QString& text : {name, QString(comments).replace("\n", "\r\n"), reference, letters}) {
            bytes << QString::fromLatin1((pageBytes ? encoding.Encode(gRutinasGlobales::ConvertirBinarioIso(
                                                          QString(text).replace("&#", "&#x26;#"), encoding))
                                                    : text.toUtf8())
                                             .toHex());
        }
        EXPECT_EQ(StoredBytes(1).mid(0, 4), bytes);
        EXPECT_TRUE(site.php->Problems().isEmpty()) << site.php->ErrorLog().toStdString();

        // In the program, after Update Database with the window's encoding as it came, then as the
        // pages'.
        const QStringList texts{name, QString(comments).replace("\n", "\r"), reference, letters};
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, site.endid), 1);
        Sql("UPDATE verdcontrol SET valor = '" + site.key + "' WHERE descripcion = 'accesskey'");
        for (const int window : {1, site.endid}) {
            Sql("DELETE FROM ovextras; DELETE FROM ovanswers; DELETE FROM ovusers; DELETE FROM bdddhttp");
            ParametrosDataBase(&db).InsertarConexionHTTP(site.php->Url("/survey.php"), "", "", window);
            GetFileJob download(&db);
            const Outcome result = Job::RunToEnd(download);
            ASSERT_EQ(result.code, GetFileJob::kActualizado) << result.Text().toStdString();
            EXPECT_EQ(One("SELECT group_concat(extraanswer, char(31)) FROM "
                          "(SELECT extraanswer FROM ovextras ORDER BY sraid LIMIT 4)")
                          .split(QChar(31)),
                      texts);
        }
        for (const auto& [tipo, separator] : {std::pair{ExportKinds::Tipo::Texto, ","},
                                              {ExportKinds::Tipo::Texto, "\t"},
                                              {ExportKinds::Tipo::PdfDetalle, ""},
                                              {ExportKinds::Tipo::HtmlDetalle, ""}}) {
            SCOPED_TRACE(ExportKinds::Numero(tipo));
            // pdftotext reads a PDF's words without the blanks between them, and the marks of
            // right-to-left text with them; no font of this machine holds 〜, which the PDF
            // cannot show.
            const bool pdf = ExportKinds::EsPdf(tipo);
            const auto read = [pdf](QString text) {
                return pdf ? text.remove(QRegularExpression(QStringLiteral("[\\s\u200E\u200F\u202A-\u202E]")))
                           : text;
            };
            const QString exported = read(Exported(tipo, QString::fromLatin1(separator)));
            for (const QString& text : {name, QString::fromUtf8("Ж ש 日本 한 ∑"),
                                        QString::fromUtf8("名古屋〜栄"), "Blue : " + texts[2]}) {
                if (pdf && text.contains(QChar(0x301C))) {
                    continue;
                }
                EXPECT_TRUE(exported.contains(read(text))) << text.toStdString() << "\n"
                                                           << exported.left(300).toStdString();
            }
        }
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
