// The HTML reports without a window: the one-file results report and the one-file details on a
// survey with results, a matrix, groups and hostile open answers; the counts beside queries of the
// store; the pure rules (folder names, numbers under any locale, the frame); and what a cancel
// leaves on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "HtmlReportFixture.h"
#include "document/Filtros.h"
#include "document/Respuestas.h"
#include "export/InformeHtml.h"
#include "export/clsExportar.h"

namespace {

using ExportKinds::Tipo;

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HtmlReportTest : public OnHtmlResults {
  protected:
    Outcome Run(ExportKinds::Tipo tipo, const QString& file, int filid = 0, const QList<int>& susids = {},
                const QString& images = QStringLiteral("png")) {
        OpcionesExportar opciones;
        opciones.filtroActual = filid;
        opciones.myFile = file;
        opciones.extencionImagen = images;
        opciones.encabezado = QStringLiteral("My <em>report</em>");
        opciones.formatoDecimales = QStringLiteral("#.00");
        opciones.arregloSusID = susids;
        clsExportar job(&db, tipo, opciones);
        return Job::RunToEnd(job);
    }

    // Every picture and file a page refers to exists; every "#" link has its anchor.
    static void ExpectLinksResolve(const QString& path) {
        const QString html = ReadText(path);
        const QDir base = QFileInfo(path).absoluteDir();
        static const QRegularExpression src(QStringLiteral("src=\"([^\"]+)\""));
        int pictures = 0;
        for (auto it = src.globalMatch(html); it.hasNext();) {
            const QString ref = it.next().captured(1);
            EXPECT_TRUE(QFileInfo(base.filePath(ref)).isFile()) << ref.toStdString();
            QImageReader reader(base.filePath(ref));
            EXPECT_TRUE(reader.canRead()) << ref.toStdString();
            ++pictures;
        }
        EXPECT_GT(pictures, 0);
        static const QRegularExpression href(QStringLiteral("href=\"#([a-z0-9]+)\""));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString anchor = it.next().captured(1);
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"") + anchor + QLatin1Char('"')))
                << anchor.toStdString();
        }
    }
};

TEST_F(HtmlReportTest, ResultsReportHoldsEveryQuestionWithCountsOfTheStore) {
    // "with milk", typed beside Tea, in a group whose name tries markup.
    Respuestas respuestas(&db);
    const int grupo = respuestas.CrearGrupo("<b>Milk</b> & co");
    respuestas.InsertarGrupoExistente({8}, grupo);
    const Outcome result = Run(Tipo::HtmlResultados, out);
    ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
    const QString html = ReadText(out);
    EXPECT_TRUE(html.contains("<title>Results.html</title>"));
    // The heading is the user's text, shown as typed.
    EXPECT_TRUE(html.contains("<strong>My &lt;em&gt;report&lt;/em&gt;</strong>"));
    for (const char* anchor : {"p10", "p20", "p30", "p40", "m1", "p50", "p51"}) {
        EXPECT_EQ(html.count(QStringLiteral("<a id=\"%1\">").arg(QLatin1String(anchor))), 1) << anchor;
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"#%1\">").arg(QLatin1String(anchor)))) << anchor;
    }
    // Red was chosen by respondents 1, 3 and 5: a share of the respondents, as the results view
    // counts it.
    const double red = Scalar(db, "SELECT count(*) FROM ovanswers WHERE resid = 101").toDouble();
    const double all = Scalar(db, "SELECT count(DISTINCT susid) FROM ovanswers").toDouble();
    EXPECT_EQ(red, 3);
    EXPECT_TRUE(html.contains("<td>Red</td>\n<td class=\"n\">" + QString::number(red * 100 / all, 'f', 2) +
                              "</td>\n<td class=\"n\">3</td>"))
        << html.toStdString();
    // Q20: respondent 3 skipped it; "with milk", typed in its text box, shows through its group
    // under the last option, the one the box belongs to.
    EXPECT_TRUE(html.contains("<td colspan=\"2\">[Skipped]</td>\n<td class=\"n\">[1]</td>"));
    const qsizetype water = html.indexOf("<td>Water</td>");
    const qsizetype group = html.indexOf("<strong><small>&lt;b&gt;Milk&lt;/b&gt; &amp; co</small></strong>");
    EXPECT_GT(water, 0);
    EXPECT_GT(group, water);
    EXPECT_LT(group, html.indexOf("[Skipped]", water));
    EXPECT_FALSE(html.contains("<small>with milk</small>"));  // shown through its group
    // The hostile answer shows as text; nothing of it is markup.
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_TRUE(
        html.contains("&lt;script&gt;document.title='pwned'&lt;/script&gt; &quot;quoted&quot; Ωμέγα 日本"));
    // The matrix: one block, its table of counts by row, the second row's "Good" from nobody.
    EXPECT_TRUE(html.contains("<td>Question 51</td>\n<td class=\"n\">0</td>\n<td class=\"n\">1</td>"));
    EXPECT_TRUE(html.contains("<td>Question 50</td>\n<td class=\"n\">2</td>\n<td class=\"n\">1</td>"));
    ExpectLinksResolve(out);
    EXPECT_TRUE(QFileInfo(File("Results_Images/mat_1.png")).isFile());
    EXPECT_TRUE(html.contains("<img src=\"Results_Images/pre_10.png\" alt=\"\"><br>"));
    EXPECT_EQ(QImage(File("Results_Images/pre_10.png")).size(), QSize(500, 450));
    EXPECT_FALSE(html.contains("pre_30."));  // open answers have no chart
    EXPECT_TRUE(QFileInfo(File("Results_Images/pEsqPagina.png")).isFile());
}

TEST_F(HtmlReportTest, FilteredReportCountsOnlyTheFiltersRespondents) {
    const int red =
        Filtros(&db).Insertar(QStringLiteral("Red"), {3}, {QStringLiteral("=")}, {QStringLiteral("101")});
    ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(red), 0);
    ASSERT_EQ(Run(Tipo::HtmlResultados, out, red).code, clsExportar::kTerminado);
    const QString html = ReadText(out);
    EXPECT_TRUE(html.contains("<td>Red</td>\n<td class=\"n\">100.00</td>\n<td class=\"n\">3</td>"));
    EXPECT_TRUE(html.contains("<td>Green</td>\n<td class=\"n\">0.00</td>\n<td class=\"n\">0</td>"));
    EXPECT_FALSE(html.contains("pwned"));  // respondent 7 chose Green
}

TEST_F(HtmlReportTest, JpegPicturesAndAnExistingFolder) {
    ASSERT_TRUE(QDir(dir).mkdir("My_Images"));
    const QString file = File("My.Results.html");
    ASSERT_EQ(Run(Tipo::HtmlResultados, file, 0, {}, "JPEG").code, clsExportar::kTerminado);
    const QString html = ReadText(file);
    EXPECT_TRUE(html.contains("src=\"My_Images/pEsqRadio.jpeg\""));
    EXPECT_FALSE(html.contains(".png"));
    EXPECT_EQ(QImageReader(File("My_Images/mat_1.jpeg")).format(), QByteArray("jpeg"));
    ExpectLinksResolve(file);
}

// A report into a folder that is not there yet: the folder is made aside with the report and its
// pictures in it, and goes into place whole.
TEST_F(HtmlReportTest, AReportIntoAFolderNotThereYetMakesItWhole) {
    const QString file = File("new/Results.html");
    ASSERT_EQ(Run(Tipo::HtmlResultados, file).code, clsExportar::kTerminado);
    EXPECT_TRUE(QFileInfo(File("new/Results_Images")).isDir());
    ExpectLinksResolve(file);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"new"}));
}

TEST_F(HtmlReportTest, DetailsReportHasALinkAndAnEscapedSectionPerRespondent) {
    const QString file = File("Details.html");
    ASSERT_EQ(Run(Tipo::HtmlDetalle, file, 0, {7, 3}).code, clsExportar::kTerminado);
    const QString html = ReadText(file);
    EXPECT_TRUE(html.contains("<a href=\"#p7\">|7</a>\n<a href=\"#p3\">|3</a>"));
    EXPECT_LT(html.indexOf("<a id=\"p7\">User ID: 7</a>"), html.indexOf("<a id=\"p3\">User ID: 3</a>"));
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_TRUE(html.contains("&lt;script&gt;"));
    EXPECT_TRUE(html.contains("[Skipped]"));
    // The matrix once, its rows nested under its title with their answers.
    const qsizetype seven = html.indexOf("<a id=\"p7\">");
    const qsizetype three = html.indexOf("<a id=\"p3\">");
    const QString section = html.mid(seven, three - seven);
    EXPECT_EQ(section.count("<strong>Rate these</strong>"), 1);
    EXPECT_TRUE(
        section.contains("<td class=\"t\"><strong>Question 50</strong></td>\n</tr>\n<tr>\n<td></td>\n"
                         "<td>Good</td>"));
    EXPECT_TRUE(
        section.contains("<td class=\"t\"><strong>Question 51</strong></td>\n</tr>\n<tr>\n<td></td>\n"
                         "<td>Bad</td>"));
    EXPECT_TRUE(QFileInfo(File("Details.html_Images/pEsqTexto.png")).isFile());
    ExpectLinksResolve(file);
}

TEST_F(HtmlReportTest, SeveralFilesReportHasAPagePerQuestionAndBlock) {
    const QString index = File("my.report.html");
    ASSERT_EQ(Run(Tipo::HtmlResultadosVarios, index).code, clsExportar::kTerminado);
    const QString html = ReadText(index);
    EXPECT_TRUE(html.contains("<title>my.report.html</title>"));
    EXPECT_TRUE(html.contains("<a href=\"my_Pages/p10.html\">Q10</a>"));
    EXPECT_TRUE(html.contains("<a href=\"my_Pages/m1.html\">Grid</a>"));
    EXPECT_FALSE(html.contains("<table class=\"r\">"));  // the blocks are on their pages
    QStringList pages = QDir(File("my_Pages")).entryList(QDir::Files);
    pages.sort();
    EXPECT_EQ(pages, QStringList({"m1.html", "p10.html", "p20.html", "p30.html", "p40.html", "p50.html",
                                  "p51.html"}));
    const QString q10 = ReadText(File("my_Pages/p10.html"));
    EXPECT_TRUE(q10.contains("<title>Q10</title>"));
    EXPECT_TRUE(q10.contains("<br><a href=\"../my.report.html\"><small><strong>Back</strong></small></a>"));
    EXPECT_FALSE(q10.contains("<hr>"));
    const QString m1 = ReadText(File("my_Pages/m1.html"));
    EXPECT_TRUE(m1.contains("<img src=\"../my_Images/mat_1.png\" alt=\"\">"));
    EXPECT_FALSE(ReadText(File("my_Pages/p30.html")).contains("<script>"));
    ExpectLinksResolve(File("my_Pages/m1.html"));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)\""));
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString ref = it.next().captured(1);
        EXPECT_TRUE(QFileInfo(QDir(dir).filePath(ref)).isFile()) << ref.toStdString();
    }
}

// Until a report is written whole, nothing of it stands where the user looks: the folders it
// makes (its pictures, its pages, the folder of a file per respondent) wait aside, hidden, and go
// into place with it. A run killed before then leaves no folder that looks like a result.
TEST_F(HtmlReportTest, TheFoldersAReportMakesWaitAsideUntilItIsWhole) {
    const auto visible = [&] {
        QStringList names;
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            names << QDir(dir).relativeFilePath(it.next());
        }
        names.sort();
        return names;
    };
    const struct {
        const char* name;
        QString file;
        std::function<void(InformeHtml&)> run;
        QStringList made;  // the folders that appear with the report
    } cases[] = {
        {"details in one file",
         File("Details.html"),
         [](InformeHtml& informe) {
             informe.EmpezarDetalle({1, 2});
             while (informe.SiguienteRespondente()) {
             }
         },
         {"Details.html_Images"}},
        {"a file per respondent, into a new folder",
         File("Pages"),
         [](InformeHtml& informe) {
             informe.EmpezarDetalle({1, 2}, true);
             while (informe.SiguienteRespondente()) {
             }
         },
         {"Pages", "Pages/Pages_Images"}},
        {"results with a file per question",
         File("my.html"),
         [](InformeHtml& informe) {
             informe.EmpezarResultados(true);
             while (informe.SiguientePagina()) {
             }
         },
         {"my_Images", "my_Pages"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = visible();
        {
            InformeHtml informe(&db, {0, c.file, "png", "", 2, {}});
            c.run(informe);
            EXPECT_EQ(visible(), before) << "nothing shows before the report is whole";
            ASSERT_EQ(informe.Escribir(), QString());
        }
        for (const QString& folder : c.made) {
            EXPECT_TRUE(QFileInfo(File(folder)).isDir()) << folder.toStdString();
        }
        EXPECT_TRUE(QDir(dir)
                        .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                        .filter(QRegularExpression("^\\."))
                        .isEmpty())
            << "no staging folder stays behind";
    }
}

TEST_F(HtmlReportTest, QuestionListReportNestsTheMatrixRows) {
    const QString index = File("List.html");
    InformeHtml informe(&db, {0, index, "png", "Heading", 2, {}});
    informe.EmpezarLista();
    while (informe.SiguientePagina()) {
    }
    ASSERT_EQ(informe.Escribir(), QString());
    const QString html = ReadText(index);
    EXPECT_TRUE(html.contains(
        "<ul>\n<li><strong>Welcome</strong>\n<ul>\n<li><a href=\"List_Pages/p10.html\">Q10</a></li>"));
    EXPECT_TRUE(
        html.contains("<li>Rate these\n<ul>\n<li><a href=\"List_Pages/p50.html\">Q50</a></li>\n"
                      "<li><a href=\"List_Pages/p51.html\">Q51</a></li>\n</ul>\n</li>\n</ul>\n</li>\n</ul>"));
    QStringList pages = QDir(File("List_Pages")).entryList(QDir::Files);
    pages.sort();
    EXPECT_EQ(pages, QStringList({"p10.html", "p20.html", "p30.html", "p40.html", "p50.html", "p51.html"}));
    EXPECT_TRUE(ReadText(File("List_Pages/p51.html")).contains("Rate these<br>Question 51"));
    EXPECT_TRUE(ReadText(File("List_Pages/p30.html")).contains("&lt;script&gt;"));
}

TEST_F(HtmlReportTest, DetailsInAFilePerRespondent) {
    const QString target = File("Details");
    ASSERT_EQ(Run(Tipo::HtmlDetalleVarios, target, 0, {17, 7}).code, clsExportar::kTerminado);
    QStringList files = QDir(target).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"17.html", "7.html"}));
    const QString seven = ReadText(target + "/7.html");
    EXPECT_TRUE(seven.contains("<title>7.html</title>"));
    EXPECT_TRUE(seven.contains("<a href=\"#p7\">|7</a>"));
    EXPECT_FALSE(seven.contains("|17"));
    EXPECT_TRUE(seven.contains("&lt;script&gt;"));
    EXPECT_TRUE(QFileInfo(target + "/Details_Images/pEsqRadio.png").isFile());
    ExpectLinksResolve(target + "/7.html");
}

// The respondents' pages wait, complete, in a private folder until the end: a page that cannot
// be placed (a folder stands at its place) ends the run with the earlier pages as they were, and
// neither the private folder nor a page of the run is left; a finished run replaces them.
TEST_F(HtmlReportTest, AFilePerRespondentIsPlacedOnlyWhenEveryPageIsWritten) {
    const QString target = File("Details");
    ASSERT_TRUE(QDir().mkpath(target + "/17.html"));
    {
        QFile earlier(target + "/7.html");
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const auto entries = [&target] {
        QStringList names = QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    };
    const QStringList before = entries();
    EXPECT_NE(Run(Tipo::HtmlDetalleVarios, target, 0, {17, 7, 3}).code, clsExportar::kTerminado);
    EXPECT_EQ(ReadText(target + "/7.html"), "earlier");
    EXPECT_EQ(entries(), before);
    ASSERT_TRUE(QDir(target + "/17.html").removeRecursively());
    ASSERT_EQ(Run(Tipo::HtmlDetalleVarios, target, 0, {17, 7, 3}).code, clsExportar::kTerminado);
    EXPECT_TRUE(ReadText(target + "/7.html").contains("<title>7.html</title>"));
    EXPECT_EQ(entries(), QStringList({"17.html", "3.html", "7.html", "Details_Images"}));
}

TEST_F(HtmlReportTest, ACancelLeavesNeitherReportNorFolder) {
    for (const Tipo tipo :
         {Tipo::HtmlResultados, Tipo::HtmlResultadosVarios, Tipo::HtmlDetalle, Tipo::HtmlDetalleVarios}) {
        OpcionesExportar opciones;
        opciones.myFile = tipo == Tipo::HtmlDetalleVarios ? File("Details") : out;
        opciones.arregloSusID = {1, 2, 3};
        clsExportar job(&db, tipo, opciones);
        QObject::connect(&job, &Job::Progress, [&job](qint64 done, qint64, const QString&) {
            if (done >= 1) {
                job.Cancel();
            }
        });
        EXPECT_TRUE(Job::RunToEnd(job).Cancelled());
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << ExportKinds::Numero(tipo);
    }
}

// The report is written as it is produced, into temporary files: a run cancelled half-way leaves
// the earlier report and its pictures as they were and nothing of its own; a finished one replaces
// them, keeping the earlier report's permissions.
TEST_F(HtmlReportTest, ACancelledRunLeavesTheEarlierReportAsItWas) {
    ASSERT_TRUE(QDir(dir).mkdir("Results_Images"));
    const QString picture = File("Results_Images/pEsqPagina.png");
    for (const QString& file : {out, picture}) {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    {
        OpcionesExportar opciones;
        opciones.myFile = out;
        clsExportar job(&db, Tipo::HtmlResultados, opciones);
        QObject::connect(&job, &Job::Progress, [&job](qint64 done, qint64, const QString&) {
            if (done >= 1) {
                job.Cancel();
            }
        });
        EXPECT_TRUE(Job::RunToEnd(job).Cancelled());
    }
    EXPECT_EQ(ReadText(out), "earlier");
    EXPECT_EQ(ReadText(picture), "earlier");
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    EXPECT_EQ(QDir(File("Results_Images")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"pEsqPagina.png"}));
    // A report that replaces an earlier one gets what the umask gives, as a new one does: the
    // earlier file's mode does not carry over.
    const UmaskScope mask(022);
    ASSERT_EQ(Run(Tipo::HtmlResultados, out).code, clsExportar::kTerminado);
    EXPECT_TRUE(ReadText(out).startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(QImageReader(picture).canRead());
    // Owner, group and others' bits (the "user" ones repeat the owner's).
    EXPECT_EQ(QFile::permissions(out) & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(QDir(dir).entryList(QDir::Hidden | QDir::Files).filter(QRegularExpression("^\\.")),
              QStringList());
}

TEST_F(HtmlReportTest, AReportThatCannotBeWrittenLeavesNoPicturesFolder) {
    // A folder where the report file should go: the pictures are written, the report is not.
    ASSERT_TRUE(QDir(dir).mkdir("Results.html"));
    const Outcome result = Run(Tipo::HtmlResultados, out);
    EXPECT_EQ(result.code, clsExportar::kErrorArchivo);
    EXPECT_TRUE(result.Text().startsWith(clsExportar::kErrorWex06()));
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Results.html"}));
}

// A folder of the report's own that is a link to another folder would take the report's files
// there, over the same-named files standing in it: it is refused, naming it, and nothing reaches
// the folder it points to. The folder chosen for a file per respondent, HTML or PDF, alike.
TEST_F(HtmlReportTest, AReportsFolderThatIsALinkIsRefused) {
    const QString elsewhere = File("elsewhere");
    ASSERT_TRUE(QDir(dir).mkdir("elsewhere"));
    const struct {
        ExportKinds::Tipo kind;
        const char* file;
        const char* folder;
    } cases[] = {
        {Tipo::HtmlResultadosVarios, "my.html", "my_Pages"},
        {Tipo::HtmlResultados, "my.html", "my_Images"},
        {Tipo::HtmlDetalle, "Details.html", "Details.html_Images"},
        {Tipo::HtmlDetalleVarios, "Pages", "Pages"},
        {Tipo::PdfDetalleVarios, "Details", "Details"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(QFile::link(elsewhere, File(c.folder)));
        const Outcome result = Run(c.kind, File(c.file), 0, {1, 2});
        EXPECT_EQ(result.code, clsExportar::kErrorArchivo);
        EXPECT_EQ(result.Text(), clsExportar::kErrorWex06() +
                                     "\nthere is a link at the place of the folder \"" + File(c.folder) +
                                     "\"");
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        if (QString(c.file) != c.folder) {
            EXPECT_FALSE(QFileInfo::exists(File(c.file)));
        }
        ASSERT_TRUE(QFile::remove(File(c.folder)));
    }
}

// A matrix row whose summary was built before an answer was added reads 0 where it has no count;
// a question with no summary rows still ends its table and goes on.
TEST_F(HtmlReportTest, ShortSummariesReadZero) {
    Sql("DELETE FROM resdresumen WHERE resid = 512");
    Sql("DELETE FROM resdresumen WHERE resid IN (201, 202, 203)");
    InformeHtml informe(&db, {0, out, "png", "", 2, {}});
    QStringList filas, columnas;
    QList<QList<double>> valores;
    bool porcentaje = true;
    const QImage chart = informe.CrearChartPreguntaMatriz(1, 500, 450, filas, columnas, valores, porcentaje);
    EXPECT_FALSE(chart.isNull());
    EXPECT_FALSE(porcentaje);
    EXPECT_EQ(columnas, QStringList({"Good", "Bad"}));
    EXPECT_EQ(valores, (QList<QList<double>>{{2, 1}, {0, 0}}));
    QStringList lineas;
    informe.CrearCuerpoPreguntaHTML(20, "Q", lineas, 500, 450, true);
    EXPECT_TRUE(lineas.contains("</table>"));
    EXPECT_EQ(lineas.last(), "<hr>");
}

TEST(HtmlReportRules, NamesNumbersAndFrame) {
    EXPECT_EQ(InformeHtml::CarpetaResultados("/x/Results.html"), "Results_Images");
    EXPECT_EQ(InformeHtml::CarpetaResultados("/x/My.Results.html"), "My_Images");
    EXPECT_EQ(InformeHtml::CarpetaResultados("/x/Results"), "Results_Images");
    EXPECT_EQ(InformeHtml::CarpetaDetalle("/x/Details.html"), "Details.html_Images");
    EXPECT_EQ(InformeHtml::CarpetaPaginas("/x/my.report.html"), "my_Pages");
    EXPECT_EQ(InformeHtml::ComponenteArchivo("../etc/passwd"), ".._etc_passwd");
    EXPECT_EQ(InformeHtml::ComponenteArchivo(".."), "_");
    EXPECT_EQ(InformeHtml::DecimalesDeFormato("#"), 0);
    EXPECT_EQ(InformeHtml::DecimalesDeFormato("#.000"), 3);
    // Numbers are rounded as numbers: the same text under a locale with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double value;
        int places;
        const char* number;
        const char* percentage;
    } cases[] = {
        {100.0 / 3, 2, "33.33", "33.33"},   {50, 2, "50", "50.00"},  {12.5, 2, "12.5", "12.50"},
        {2.0 / 3 * 100, 0, "67", "67"},     {NAN, 2, "0", "0.00"},   {INFINITY, 1, "0", "0.0"},
        {1234567, 0, "1234567", "1234567"}, {0.004, 2, "0", "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InformeHtml::Numero(c.value, c.places), c.number) << c.value;
        EXPECT_EQ(InformeHtml::Porcentaje(c.value, c.places), c.percentage) << c.value;
    }
    QLocale::setDefault(QLocale::c());
    const QStringList empty = InformeHtml::Marco("<b>T</b>", {});
    EXPECT_EQ(empty.size(), 24);
    EXPECT_EQ(empty.at(4), "<title><b>T</b></title>");
    EXPECT_EQ(InformeHtml::Escapar("<a href=\"x\">&"), "&lt;a href=&quot;x&quot;&gt;&amp;");
}

}  // namespace
