// The PDF exports checked by the PDF tools: a survey with every question type, open answers in
// Greek and Chinese and one holding backslash commands, a matrix of two rows and an empty survey
// page, written by ovstool as the results report (whole and under a filter) and as the details of
// fifty respondents in one file and in fifty files, its percentages with the decimal places of the
// user's preferences file. qpdf checks the structure and reads the
// outline, pdfinfo the document information, pdfimages the charts, pdffonts the embedding,
// pdftotext the texts and pdftoppm the pages' looks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdlib>
#include <functional>
#include <vector>

#include "document/Filtros.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/ResultsFixture.h"
#include "document/StructureFixture.h"
#include "export/ExportKinds.h"
#include "export/GraficoExportar.h"
#include "export/ResultadosPdf.h"
#include "export/clsExportar.h"
#include "preferences/clsPreferencias.h"
#include "support/SmallDisk.h"

namespace {

const char* const kGreek = "Ωμέγα αλφάβητο";
const char* const kChinese = "東京的天气";
const char* const kCommands = "\\FC[255]\\b{bold} 50%";

class PdfExportPeerTest : public OnSurvey {
  protected:
    // Page 1: Q1 open, Q2 radio with a text box, Q3 check boxes; page 2: the matrix rows Q4 and Q5 and the
    // date Q6; the closing page: nothing. Respondent r answers everything; respondents 1 to 3 type the texts
    // above.
    void Build(int respondents) {
        // The new survey's closing page (2) comes last and stays without questions.
        Sql("UPDATE pagddatos SET orden = 3 WHERE pagid = 2");
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (3, 'Second page', "
            "'', '', 2, 0)");
        const int types[] = {1, 3, 6, 9, 9, 11};
        for (int q = 1; q <= 6; ++q) {
            AddQuestion(q, q <= 3 ? 1 : 3, types[q - 1]);
            if (types[q - 1] != 1 && types[q - 1] != 11) {
                Sql(QStringLiteral("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES "
                                   "(%1, %2, 1, 'Yes %2', 1), (%3, %2, 1, 'No %2', 2)")
                        .arg(q * 10 + 1)
                        .arg(q)
                        .arg(q * 10 + 2));
            }
        }
        // Q2 has a text box beside its options: its typed answers and their groups show in the report.
        Sql("UPDATE preddatos SET atributo = '1' WHERE preid = 2");
        Sql("INSERT INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES (1, 'Grid', 'Grid title', "
            "'')");
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (4, 1), (5, 1)");
        int sreid = 0;
        int sraid = 0;
        const QString texts[] = {QString::fromUtf8(kGreek), QString::fromUtf8(kChinese),
                                 QString::fromUtf8(kCommands)};
        for (int r = 1; r <= respondents; ++r) {
            Sql(QStringLiteral(
                    "INSERT INTO ovusers VALUES (%1, '10.0.0.%1', 'h', 'c', '2024-05-01 08:30:00')")
                    .arg(r));
            const auto answer = [&](int q, int resid, const QString& extra) {
                Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, %3, %4)")
                        .arg(++sreid)
                        .arg(r)
                        .arg(q)
                        .arg(resid));
                if (!extra.isEmpty()) {
                    Sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %2, '%3')")
                            .arg(++sraid)
                            .arg(sreid)
                            .arg(QString(extra).replace("'", "''")));
                }
            };
            answer(1, 0, r <= 3 ? texts[r - 1] : QStringLiteral("answer %1").arg(r));
            answer(2, 21 + r % 2,
                   r == 1   ? QStringLiteral("other text")
                   : r <= 3 ? QStringLiteral("grouped %1").arg(r)
                            : QString());
            answer(3, 31, {});
            answer(3, 32, {});
            answer(4, 41, {});
            answer(5, 52, {});
            answer(6, 0, QStringLiteral("2024-05-0%1").arg(r % 9 + 1));
        }
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
    }

    ProgramRun Tool(const QString& program, const QStringList& args) {
        ProgramRun run = RunProgram(program, args);
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.err.toStdString();
        return run;
    }

    // The checks every exported file passes; the outline as JSON.
    QJsonArray CheckFile(const QString& file, int pages) {
        Tool("qpdf", {"--check", file});
        const ProgramRun info = Tool("pdfinfo", {file});
        for (const char* field : {"Title", "Author", "Subject", "Keywords", "Creator", "Producer"}) {
            EXPECT_TRUE(
                info.out.contains(QRegularExpression(QStringLiteral("(?m)^%1: +Orvenda Survey$").arg(field))))
                << field << "\n"
                << info.out.toStdString();
        }
        if (pages > 0) {
            EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +%1$").arg(pages))))
                << info.out.toStdString();
        }
        const ProgramRun fonts = Tool("pdffonts", {file});
        const QStringList lines = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(lines.isEmpty());
        for (const QString& line : lines) {
            // name, type, encoding, emb, sub, uni, object id: every font embedded.
            const QStringList cells = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            EXPECT_GE(cells.size(), 5) << line.toStdString();
            EXPECT_EQ(cells.value(cells.size() - 5), "yes") << line.toStdString();
        }
        const ProgramRun json = Tool("qpdf", {"--json", "--json-key=outlines", file});
        return QJsonDocument::fromJson(json.outBytes).object().value("outlines").toArray();
    }

    QString Text(const QString& file) { return Tool("pdftotext", {"-enc", "UTF-8", file, "-"}).out; }

    int Images(const QString& file) {
        const ProgramRun run = Tool("pdfimages", {"-list", file});
        return static_cast<int>(run.out.split('\n', Qt::SkipEmptyParts).size()) - 2;
    }

    static QStringList Titles(const QJsonArray& items) {
        QStringList titles;
        for (const QJsonValue& item : items) {
            titles << item.toObject().value("title").toString();
        }
        return titles;
    }
};

TEST_F(PdfExportPeerTest, ResultsReportHasTheOutlineChartsFontsAndTextsAsTyped) {
    Build(3);
    // The other answers of respondents 2 and 3 to Q2 (extras 5 and 8) in one group.
    Respuestas respuestas(&db);
    const int gruid = respuestas.CrearGrupo("Grouped others");
    respuestas.InsertarGrupoExistente({5, 8}, gruid);
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
    const QString out = folder.file("results.pdf");
    const ProgramRun run = RunProgram(OvstoolPath(), {"export", "pdf", path, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Six questions, each on a page of its own; the empty survey page adds none.
    const QJsonArray outline = CheckFile(out, 6);
    ASSERT_EQ(Titles(outline), QStringList({"Welcome", "Second page", "Thank You"}));
    const QJsonObject first = outline.at(0).toObject();
    EXPECT_EQ(Titles(first.value("kids").toArray()), QStringList({"Question 1", "Question 2", "Question 3"}));
    EXPECT_EQ(first.value("destpageposfrom1").toInt(), 1);
    const QJsonObject second = outline.at(1).toObject();
    const QJsonArray kids = second.value("kids").toArray();
    ASSERT_EQ(Titles(kids), QStringList({"Grid", "Question 6"}));
    EXPECT_EQ(Titles(kids.at(0).toObject().value("kids").toArray()),
              QStringList({"Question 4", "Question 5"}));
    EXPECT_EQ(second.value("destpageposfrom1").toInt(), 4);
    EXPECT_EQ(kids.at(1).toObject().value("destpageposfrom1").toInt(), 6);
    // One chart per choice question and matrix row, each drawn as shapes and glyphs: no picture
    // anywhere, so that they stay sharp at any zoom.
    EXPECT_EQ(Images(out), 0);
    const QByteArray content = Tool("qpdf", {"--qdf", "--object-streams=disable", out, "-"}).outBytes;
    // Rectangles and paths filled, and the charts' words as glyphs standing for no text.
    EXPECT_GE(content.count(" re f"), 4);
    EXPECT_GE(content.count(" m "), 4);
    EXPECT_GE(content.count("/ActualText <feff> >> BDC"), 4);
    const QString text = Text(out);
    EXPECT_TRUE(text.contains(QString::fromUtf8(kGreek))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(kChinese))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(kCommands))) << text.toStdString();
    // The group's row stands for its members; the ungrouped other answer has its own row.
    EXPECT_TRUE(text.contains("Grouped others"));
    EXPECT_FALSE(text.contains("grouped 2"));
    EXPECT_TRUE(text.contains("other text"));
    // The option rows: two "Yes 2" answers of three, 66.67 rounded by the format "#".
    EXPECT_TRUE(text.contains("Yes 3")) << text.toStdString();
    // Nothing but the report is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(".png").size(), 0);
}

// The page blurred: each pixel the average of the 3 x 3 around it (grey levels), so that an edge
// anti-aliased over two pixels and one drawn hard on a pixel come out alike.
std::vector<int> Blurred(const QImage& page) {
    const int w = page.width();
    const int h = page.height();
    std::vector<int> grey(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            grey[static_cast<size_t>(y) * w + x] = qRed(row[x]) * 3 + qGreen(row[x]) * 5 + qBlue(row[x]) * 2;
        }
    }
    std::vector<int> blurred(grey.size(), 0);
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    sum += grey[static_cast<size_t>(y + dy) * w + x + dx];
                }
            }
            blurred[static_cast<size_t>(y) * w + x] = sum / 90;
        }
    }
    return blurred;
}

// Pixels of one page that differ by more than anti-aliasing does: those whose blurred grey level
// neither page comes close to within one pixel of their place. The pixels near the page's
// column skip are left out.
int RealDifferences(const QImage& wholeBefore, const QImage& wholeAfter, int skip) {
    if (wholeBefore.size() != wholeAfter.size()) {
        return wholeBefore.width() * wholeBefore.height();
    }
    // Only the part where the pages differ at all is looked at closely.
    QRect differing;
    for (int y = 0; y < wholeBefore.height(); ++y) {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(wholeBefore.constScanLine(y));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(wholeAfter.constScanLine(y));
        for (int x = 0; x < wholeBefore.width(); ++x) {
            if (rowA[x] != rowB[x]) {
                differing |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing.isEmpty()) {
        return 0;
    }
    const QRect part = differing.adjusted(-3, -3, 3, 3);
    skip -= part.x();
    const QImage before = wholeBefore.copy(part);
    const QImage after = wholeAfter.copy(part);
    const int w = before.width();
    const int h = before.height();
    const std::vector<int> a = Blurred(before);
    const std::vector<int> b = Blurred(after);
    const auto matched = [&](const std::vector<int>& from, const std::vector<int>& in, int x, int y) {
        const int level = from[static_cast<size_t>(y) * w + x];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (std::abs(level - in[static_cast<size_t>(y + dy) * w + x + dx]) <= 48) {
                    return true;
                }
            }
        }
        return false;
    };
    int differences = 0;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const size_t at = static_cast<size_t>(y) * w + x;
            if (a[at] == b[at] || std::abs(x - skip) <= 2) {
                continue;
            }
            if (!matched(a, b, x, y) || !matched(b, a, x, y)) {
                ++differences;
            }
        }
    }
    return differences;
}

// The charts drawn as shapes and glyphs read and look as they did as pictures: the same text
// (the chart's own words are part of the drawing, not of the page's text) and every page, rendered
// at 150 dots an inch, the same but for anti-aliasing; one chart of each kind.
TEST_F(PdfExportPeerTest, ChartsAsDrawingsReadAndLookAsTheirPicturesDid) {
    Build(3);
    // The questions' chart settings are made as they are first read.
    for (const int preid : {2, 3, 4, 5}) {
        clsDatosPregunta datos;
        ASSERT_EQ(Preguntas(&db).ObtenerDatos(preid, datos), 1);
    }
    Sql("UPDATE predgrafico SET tipo = 'torta', mostrar3d = 1 WHERE preid = 2");
    Sql("UPDATE predgrafico SET tipo = 'barravertical', mostrarborde = 1 WHERE preid = 3");
    Sql("UPDATE predgrafico SET tipo = 'lineavertical', tipoconexion = 2 WHERE preid = 4");
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
    const QString formato = GraficoExportar::FormatoDecimales(QString());
    const auto write = [&](const QString& file, const ResultadosPdf::Chart& chart) {
        ResultadosPdf report(&db, 0, file, chart, formato);
        report.Empezar();
        while (report.Siguiente()) {
        }
        ASSERT_EQ(report.Terminar().Text(), QString());
    };
    const QString pictures = folder.file("pictures.pdf");
    const QString drawings = folder.file("drawings.pdf");
    write(pictures, [&](ResultadosPregunta::Tabla& tabla, int w, int h) {
        return ResultadosPdf::Grafico{
            {}, GraficoExportar::DeTabla(tabla, w, h, formato, ResultadosPdf::kPixelesPorPunto)};
    });
    write(drawings, [&](ResultadosPregunta::Tabla& tabla, int w, int h) {
        return ResultadosPdf::Grafico{GraficoExportar::DibujoDeTabla(tabla, w, h, formato), {}};
    });
    ASSERT_EQ(Images(pictures), 4);
    EXPECT_EQ(Images(drawings), 0);
    EXPECT_EQ(Text(drawings), Text(pictures));
    Tool("pdftoppm", {"-r", "150", "-png", pictures, folder.file("before")});
    Tool("pdftoppm", {"-r", "150", "-png", drawings, folder.file("after")});
    const QStringList pages = QDir(folder.path()).entryList({"before-*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 6);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QImage before = QImage(folder.file(page)).convertToFormat(QImage::Format_RGB32);
        const QImage after = QImage(folder.file(QString(page).replace("before", "after")))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(before.isNull());
        // The picture's last column of pixels lay only partly inside the chart and was left black
        // (a fault of the picture the drawing does not have): the page's pixels there are not
        // compared.
        EXPECT_EQ(RealDifferences(before, after, static_cast<int>((50 + 495) * 150 / 72.0)), 0);
    }
}

// The report's percentages have the decimal places of the user's preferences file, as in the
// program: Q2's "Yes 2" was chosen by two of three respondents.
TEST_F(PdfExportPeerTest, PercentagesHaveThePreferredDecimalPlaces) {
    Build(3);
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.file("config").toLocal8Bit());
    const struct {
        int decimals;
        const char* shown;
        const char* notShown;
    } cases[] = {{0, "67", "66.7"}, {3, "66.667", "66.67%"}, {1, "66.7", "66.67"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        clsPreferencias preferences;
        preferences.LoadFile(QString());
        preferences.AsignarEspaciosDecimales(c.decimals);
        const QString file = preferences.FilePath();
        ASSERT_TRUE(file.startsWith(folder.file("config") + "/")) << file.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_EQ(preferences.WriteFile(file), 1);
        const QString out = folder.file(QStringLiteral("decimals%1.pdf").arg(c.decimals));
        const ProgramRun run = RunProgram(OvstoolPath(), {"export", "pdf", path, out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = Text(out);
        EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.notShown)) << text.toStdString();
    }
    qputenv("XDG_CONFIG_HOME", before);
}

// Every question's entry opens the page its output starts on, also when its typed answers fill
// several pages (Q1 and Q6 of 150 respondents run over three pages each).
TEST_F(PdfExportPeerTest, EveryQuestionsEntryOpensItsFirstPage) {
    Build(150);
    const QString out = folder.file("long.pdf");
    const ProgramRun run = RunProgram(OvstoolPath(), {"export", "pdf", path, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<std::pair<QString, int>> entries;
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
        for (const QJsonValue& item : items) {
            const QJsonObject entry = item.toObject();
            entries.append({entry.value("title").toString(), entry.value("destpageposfrom1").toInt()});
            walk(entry.value("kids").toArray());
        }
    };
    walk(CheckFile(out, 0));
    QMap<QString, int> first;
    for (const auto& [title, page] : entries) {
        first.insert(title, page);
    }
    for (int q = 1; q <= 6; ++q) {
        const QString title = QStringLiteral("Question %1").arg(q);
        ASSERT_TRUE(first.contains(title)) << q;
        const int page = first.value(title);
        const QString text = Tool("pdftotext", {"-enc", "UTF-8", "-f", QString::number(page), "-l",
                                                QString::number(page), out, "-"})
                                 .out.trimmed();
        EXPECT_TRUE(text.startsWith(title)) << title.toStdString() << " at page " << page << ":\n"
                                            << text.left(200).toStdString();
    }
    // The long lists span pages: the next question starts well after the first one.
    EXPECT_GE(first.value("Question 2") - first.value("Question 1"), 3);
    // A group's entry opens its first row's page, a survey page's entry its first question's.
    EXPECT_EQ(first.value("Grid"), first.value("Question 4"));
    EXPECT_EQ(first.value("Welcome"), first.value("Question 1"));
    EXPECT_EQ(first.value("Second page"), first.value("Question 4"));
}

// A typed answer longer than many lines, unbroken or in words, comes back from the PDF whole:
// every character once, in order, only the line breaks between them added.
TEST_F(PdfExportPeerTest, LongTypedAnswersComeBackWhole) {
    Build(3);
    QString unbroken;
    for (int i = 0; unbroken.size() < 60000; ++i) {
        unbroken += QString::number(i) + QChar(u'\u00e9') + QChar(0x6771);
    }
    const QString words = QStringLiteral("word%1 ").repeated(1).arg(0).repeated(6000).trimmed();
    Sql("UPDATE ovextras SET extraanswer = '" + unbroken + "' WHERE sraid = 1");
    Sql("UPDATE ovextras SET extraanswer = '" + words + "' WHERE sraid = 3");
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
    const QString out = folder.file("long.pdf");
    const ProgramRun run = RunProgram(OvstoolPath(), {"export", "pdf", path, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    CheckFile(out, 0);
    QString text = Text(out);
    text.remove(QRegularExpression("\\s"));
    EXPECT_EQ(text.count(unbroken), 1);
    EXPECT_EQ(text.count(QString(words).remove(' ')), 1);
}

TEST_F(PdfExportPeerTest, UnderAFilterOnlyItsRespondentsAreCounted) {
    Build(3);
    // Respondents who chose "Yes 2" (resid 21): 2 only, since r % 2 gives 22 for 1 and 3.
    const int filid = Filtros(&db).Insertar("Yes", {Filtros::kRespuesta}, {"="}, {"21"});
    ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(filid), 0);
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
    const QString out = folder.file("filtered.pdf");
    const ProgramRun run =
        RunProgram(OvstoolPath(), {"export", "pdf", path, out, "--filter", QString::number(filid)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    CheckFile(out, 6);
    const QString text = Text(out);
    EXPECT_TRUE(text.contains(QString::fromUtf8(kChinese)));
    EXPECT_FALSE(text.contains(QString::fromUtf8(kGreek)));
}

TEST_F(PdfExportPeerTest, DetailsOfFiftyRespondentsInOneFileAndInFiftyFiles) {
    Build(50);
    const QString one = folder.file("details.pdf");
    const ProgramRun run = RunProgram(OvstoolPath(), {"export", "pdf-details", path, one});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray outline = CheckFile(one, 0);
    ASSERT_EQ(outline.size(), 50);
    for (int r = 1; r <= 50; ++r) {
        EXPECT_EQ(outline.at(r - 1).toObject().value("title").toString(), QString::number(r));
    }
    // Every respondent starts a page of its own, in order.
    int last = 0;
    for (const QJsonValue& item : outline) {
        const int page = item.toObject().value("destpageposfrom1").toInt();
        EXPECT_GT(page, last);
        last = page;
    }
    const QString text = Text(one);
    EXPECT_TRUE(text.contains(QString::fromUtf8(kGreek)));
    EXPECT_TRUE(text.contains(QString::fromUtf8(kChinese)));
    EXPECT_TRUE(text.contains(QString::fromUtf8(kCommands)));
    EXPECT_TRUE(text.contains("Grid title")) << text.toStdString();
    // The header block as the preferences' defaults ask for it.
    EXPECT_TRUE(text.contains("User ID: 50")) << text.toStdString();
    EXPECT_TRUE(text.contains("IP: 10.0.0.50"));

    const QString many = folder.file("each");
    ASSERT_TRUE(QDir().mkpath(many));
    const ProgramRun each = RunProgram(OvstoolPath(), {"export", "pdf-details", path, many});
    ASSERT_EQ(each.exitCode, 0) << each.err.toStdString();
    const QStringList files = QDir(many).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 50) << files.join(' ').toStdString();
    for (const int r : {1, 2, 50}) {
        const QJsonArray single = CheckFile(QDir(many).filePath(QStringLiteral("%1.pdf").arg(r)), 0);
        ASSERT_EQ(single.size(), 1);
        EXPECT_EQ(single.at(0).toObject().value("title").toString(), QString::number(r));
    }
    EXPECT_TRUE(Text(QDir(many).filePath("2.pdf")).contains(QString::fromUtf8(kChinese)));
}

// A disk that fills up part way through a document (20 to 500 kilobytes were free): the user is
// told the disk is full, the file that was there stays as it was, and nothing of the new one is
// left, hidden or not.
TEST_F(PdfExportPeerTest, ADiskThatFillsPartWayIsToldAsFullAndKeepsTheOldFile) {
    Build(300);
    SmallDisk disk(folder.file("disk"), QStringLiteral("8m"));
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QString d = disk.Path();
    struct Case {
        const char* what;
        QString command;
        QString target;  // inside the disk; a folder for a file per respondent
        QString old;     // the file that was there, inside the target's folder
    };
    const Case cases[] = {
        {"PDF report", "pdf", "results.pdf", "results.pdf"},
        {"PDF details, one file", "pdf-details", "details.pdf", "details.pdf"},
        {"PDF details into a folder", "pdf-details", "each", "each/notes.txt"},
    };
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    // What the whole document takes, written where there is room.
    const auto sizeOf = [&](const Case& c) {
        const QString roomy = folder.file(QStringLiteral("roomy-") + c.target);
        QDir(roomy).removeRecursively();
        if (c.target == "each") {
            EXPECT_TRUE(QDir().mkpath(roomy));
        }
        EXPECT_EQ(RunProgram(OvstoolPath(), {"export", c.command, path, roomy}).exitCode, 0);
        qint64 size = QFileInfo(roomy).size();
        for (const QFileInfo& file : QDir(roomy).entryInfoList(QDir::Files)) {
            size += file.size();
        }
        return size;
    };
    for (const int freeKb : {20, 100, 500}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(freeKb) + " KB free");
            // Typed answers that fill pages, until the document is larger than the room left.
            for (int grown = 0; sizeOf(c) < freeKb * 1024 + 32 * 1024; ++grown) {
                ASSERT_LT(grown, 8) << "a document that fits";
                Sql("UPDATE ovextras SET extraanswer = extraanswer || ' ' || hex(randomblob(100))");
                document.SetModified(true);
                ASSERT_TRUE(document.Save().Written());
            }
            for (const QString& name : QDir(d).entryList(everything)) {
                QFileInfo(d + "/" + name).isDir() ? (void)QDir(d + "/" + name).removeRecursively()
                                                  : (void)QFile::remove(d + "/" + name);
            }
            const QString old = d + "/" + c.old;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(old).absolutePath()));
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the file that was there\n");
            file.close();
            ASSERT_NO_FATAL_FAILURE(disk.Fill());
            QFile filler(disk.File("filler"));
            ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - freeKb * 1024)));
            const QStringList before = QDir(d).entryList(everything);

            const ProgramRun run = RunProgram(OvstoolPath(), {"export", c.command, path, d + "/" + c.target});
            EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains("not enough room on the disk")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("Free some space")) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains("no pages")) << run.err.toStdString();
            EXPECT_EQ(FileBytes(old), "the file that was there\n");
            EXPECT_EQ(QDir(d).entryList(everything), before);
            EXPECT_EQ(QDir(QFileInfo(old).absolutePath())
                          .entryList(everything)
                          .filter(QRegularExpression("^(?!filler$)")),
                      QStringList({QFileInfo(old).fileName()}));
        }
    }
}

// A disk out of free files with bytes to spare refuses the report's first new file: told as a
// full disk is, in the same words, and nothing of the new report is left.
TEST_F(PdfExportPeerTest, ADiskOutOfFreeFilesIsToldAsAFullDiskIs) {
    Build(3);
    SmallDisk disk(folder.file("disk"), QStringLiteral("8m"), 64);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    ASSERT_TRUE(QDir().mkpath(disk.File("each")));
    ASSERT_NO_FATAL_FAILURE(disk.UseUpInodes());
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    const QStringList before = QDir(disk.Path()).entryList(everything);
    for (const auto& [command, target] :
         {std::pair{"pdf", "results.pdf"}, std::pair{"pdf-details", "details.pdf"},
          std::pair{"pdf-details", "each"}}) {
        SCOPED_TRACE(std::string(command) + " " + target);
        const ProgramRun run = RunProgram(OvstoolPath(), {"export", command, path, disk.File(target)});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains("Error: There is not enough room on the disk")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("wex06")) << run.err.toStdString();
        EXPECT_EQ(QDir(disk.Path()).entryList(everything), before);
        EXPECT_TRUE(QDir(disk.File("each")).entryList(everything).isEmpty());
    }
}

class PdfReportOnResultsTest : public OnResults {};

// After another writer of the file changed the answers and rebuilt the counts, leaving the figures
// beside them as they were, the report gives the shares and skipped counts the answers give, read
// as the file stands and once the document is opened for writing.
TEST_F(PdfReportOnResultsTest, FiguresFollowTheAnswersAnotherWriterChanged) {
    ImportFixture();
    ChangeAsAnotherWriter();
    // The report's option and skipped rows as "label|percentage|count", from its text laid out.
    const auto report = [&](Database& on, const QString& name) {
        OpcionesExportar opciones;
        opciones.myFile = folder.file(name);
        opciones.formatoDecimales = QStringLiteral("#.00");
        clsExportar job(&on, ExportKinds::Tipo::Pdf, opciones);
        EXPECT_EQ(Job::RunToEnd(job).code, clsExportar::kTerminado);
        const ProgramRun run = RunProgram("pdftotext", {"-layout", "-enc", "UTF-8", opciones.myFile, "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QRegularExpression percentage(QStringLiteral("^\\d+\\.\\d\\d$"));
        QStringList rows;
        for (const QString& line : run.out.split('\n')) {
            const QStringList cells = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
            if (cells.size() == 3 && percentage.match(cells[1]).hasMatch()) {
                rows << cells.join('|');
            } else if (cells.size() == 2 && cells[0] == QStringLiteral("[Skipped]")) {
                rows << cells[0] + "||" + cells[1];
            }
        }
        return rows;
    };
    QStringList byHand;
    {
        Database read;
        ASSERT_TRUE(read.Connect(path, Database::OpenMode::ReadOnly));
        byHand = FiguresByHand(read, 10) + FiguresByHand(read, 20);
        EXPECT_EQ(report(read, "read.pdf"), byHand);
    }
    EXPECT_EQ(byHand, (QStringList{"Red|33.33|1", "Green|33.33|1", "Blue|33.33|1", "Tea|0.00|0",
                                   "Coffee|0.00|0", "Water|33.33|1", "[Skipped]||[2]"}));
    ASSERT_TRUE(document.Open(path));
    ASSERT_FALSE(document.IsReadOnly());
    EXPECT_EQ(report(db, "opened.pdf"), byHand);
}

}  // namespace
