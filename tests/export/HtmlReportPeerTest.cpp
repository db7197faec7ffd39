// The HTML reports as ovstool writes them, checked by html-validate (standard and accessibility
// rules) and opened in headless Chromium from disk: every picture loads, every link leads to a
// written file, a respondent's "<script>" shows as text and never runs. Then a table of hostile
// texts in every text of the document (page names, question texts and names, labels, matrix and
// ranking titles and names, group names, the heading, typed answers), styled, in every report
// kind: no script runs (a hook records any) and every text shows as typed.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "HtmlReportFixture.h"
#include "document/Respuestas.h"
#include "export/InformeHtml.h"
#include "export/clsExportar.h"
#include "support/peers/ChromiumBrowser.h"
#include "support/peers/HtmlValidator.h"

namespace {

class HtmlReportPeerTest : public OnHtmlResults {};

TEST_F(HtmlReportPeerTest, ReportsAreValidAndShowHostileAnswersAsText) {
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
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

// A text that tries to be markup, and the marks that say where it went.
struct Hostil {
    const char* name;
    const char* text;
};
const Hostil kHostiles[] = {
    {"img", "<img src=x onerror=hook('img')>"},
    {"script", "<script>hook('script')</script>"},
    {"svg", "\"'><svg onload=hook('svg')>"},
    {"entity", "&amp; &lt;b&gt; &#60;i&#62;"},
    {"frame", "</td></tr></table><iframe srcdoc=\"<script>parent.hook('frame')</script>\"></iframe>"},
};

// Where a text of the document goes, and which reports show it.
enum Informe { kResultados = 1, kPaginas = 2, kLista = 4, kDetalles = 8, kDetallesPaginas = 16 };
constexpr int kTodosResultados = kResultados | kPaginas | kLista;
constexpr int kTodos = kTodosResultados | kDetalles | kDetallesPaginas;
struct Lugar {
    const char* name;
    const char* sql;  // %1 is the text
    int informes;
};
const Lugar kLugares[] = {
    {"page", "UPDATE pagddatos SET nombre = %1 WHERE pagid = 1", kTodosResultados},
    {"question", "UPDATE preddatos SET pregunta = %1, estilo = 'B=0;6:I=3;30:U=1;2' WHERE preid = 10",
     kTodos},
    {"name", "UPDATE preddatos SET nombre = %1 WHERE preid = 10", kTodosResultados},
    {"open question", "UPDATE preddatos SET pregunta = %1 WHERE preid = 30", kTodos},
    {"label", "UPDATE resddatos SET etiqueta = %1 WHERE resid = 101", kTodos},
    {"row", "UPDATE preddatos SET pregunta = %1 WHERE preid = 50", kTodos},
    {"matrix title", "UPDATE predmatriznombre SET titulo = %1, estilo = 'B=2;9' WHERE matid = 1", kTodos},
    {"matrix name", "UPDATE predmatriznombre SET nombre = %1 WHERE matid = 1", kResultados | kPaginas},
    {"ranking title", "UPDATE predmatriznombre SET titulo = %1 WHERE matid = 2", kTodos},
    {"ranking name", "UPDATE predmatriznombre SET nombre = %1 WHERE matid = 2", kResultados | kPaginas},
    {"ranking label", "UPDATE resddatos SET etiqueta = %1 WHERE resid = 601", kTodos},
    {"group", "UPDATE gruddatos SET agruparcomo = %1", kTodosResultados},
    {"typed", "UPDATE ovextras SET extraanswer = %1 WHERE sraid = 1", kTodos},
};

TEST_F(HtmlReportPeerTest, HostileTextsOfTheDocumentShowAsTextAndNeverRun) {
    // A ranking of two rows answered by respondent 1, and a group of Q20's typed answer.
    AddQuestion(60, 2, 10);
    AddQuestion(61, 2, 10);
    Sql("INSERT INTO predmatriznombre (matid, nombre, titulo) VALUES (2, 'Order', 'Order these')");
    Sql("INSERT INTO predmatriz (preid, matid) VALUES (60, 2), (61, 2)");
    Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (601, 60, 2, 'First', 1), "
        "(602, 60, 2, 'Second', 2), (611, 61, 2, 'First', 1), (612, 61, 2, 'Second', 2)");
    Sql("INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (90, 1, 60, 601), (91, 1, 61, 612)");
    ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
    Respuestas respuestas(&db);
    respuestas.InsertarGrupoExistente({8}, respuestas.CrearGrupo("group"));
    const QList<int> susids = clsExportar::Respondentes(&db, 0);

    // Every hostile text in every place, a report folder per text; the texts a report must show.
    QMap<QString, QStringList> expected;  // report file or folder -> the texts it shows
    QStringList urls;
    for (const Hostil& hostil : kHostiles) {
        const QString base = folder.file(QString::fromLatin1(hostil.name));
        ASSERT_TRUE(QDir().mkpath(base));
        const QString heading = QString::fromUtf8(hostil.text) + QStringLiteral(" [heading]");
        for (const Lugar& lugar : kLugares) {
            const QString text = QString::fromUtf8(hostil.text) + QStringLiteral(" [%1]").arg(lugar.name);
            Sql(QString::fromLatin1(lugar.sql).arg("'" + QString(text).replace("'", "''") + "'"));
        }
        using ExportKinds::Tipo;
        const std::pair<Tipo, QString> kinds[] = {{Tipo::HtmlResultados, "Results.html"},
                                                  {Tipo::HtmlResultadosVarios, "Pages.html"},
                                                  {Tipo::HtmlDetalle, "Details.html"},
                                                  {Tipo::HtmlDetalleVarios, "Respondents"}};
        for (const auto& [tipo, name] : kinds) {
            OpcionesExportar opciones;
            opciones.myFile = QDir(base).filePath(name);
            opciones.encabezado = heading;
            opciones.arregloSusID = susids;
            clsExportar job(&db, tipo, opciones);
            const Outcome result = Job::RunToEnd(job);
            ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
        }
        InformeHtml lista(&db, {0, QDir(base).filePath("List.html"), "png", heading, 2, {}});
        lista.EmpezarLista();
        while (lista.SiguientePagina()) {
        }
        ASSERT_EQ(lista.Escribir(), QString());
        const std::pair<Informe, QString> reports[] = {{kResultados, "Results"},
                                                       {kPaginas, "Pages"},
                                                       {kLista, "List"},
                                                       {kDetalles, "Details"},
                                                       {kDetallesPaginas, "Respondents"}};
        for (const auto& [informe, prefix] : reports) {
            QStringList texts = {heading};
            for (const Lugar& lugar : kLugares) {
                if ((lugar.informes & informe) != 0) {
                    texts << QString::fromUtf8(hostil.text) + QStringLiteral(" [%1]").arg(lugar.name);
                }
            }
            expected.insert(QString::fromLatin1(hostil.name) + "/" + prefix, texts);
        }
        for (QDirIterator it(base, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            urls << QUrl::fromLocalFile(it.next()).toString();
        }
    }
    const BrowserRun run = ChromiumBrowser::Run(
        "const urls = " +
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(urls)).toJson(QJsonDocument::Compact)) +
        R"(;
await context.addInitScript(() => {
  window.hook = (what) => { (window.top.__ran = window.top.__ran || []).push(what); };
});
const results = [];
for (const url of urls) {
  await page.goto(url, { waitUntil: 'load' });
  results.push(await page.evaluate(() => ({
    url: location.href,
    ran: window.__ran || [],
    scripts: document.scripts.length,
    planted: document.querySelectorAll('svg, iframe, img[src="x"], b, i').length,
    text: document.body.innerText,
  })));
}
return results;)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonArray results = run.value.toArray();
    ASSERT_EQ(results.size(), urls.size());
    QMap<QString, QString> shown;  // report -> the text of all its pages
    for (const QJsonValue& value : results) {
        const QJsonObject page = value.toObject();
        const QString url = page["url"].toString();
        EXPECT_EQ(page["ran"].toArray().size(), 0) << url.toStdString();
        EXPECT_EQ(page["scripts"].toInt(), 0) << url.toStdString();
        EXPECT_EQ(page["planted"].toInt(), 0) << url.toStdString();
        const QString relative = QDir(folder.path()).relativeFilePath(QUrl(url).toLocalFile());
        const QString report = relative.section('/', 0, 0) + "/" +
                               relative.section('/', 1, 1).section('.', 0, 0).section('_', 0, 0);
        shown[report] += page["text"].toString() + "\n";
    }
    ASSERT_EQ(shown.size(), expected.size()) << shown.keys().join(' ').toStdString();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        for (const QString& text : it.value()) {
            EXPECT_TRUE(shown.value(it.key()).contains(text))
                << it.key().toStdString() << ": " << text.toStdString();
        }
    }
}

}  // namespace
