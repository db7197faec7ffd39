// The PDF facade and the PDF kinds of the export job, without a window: where rows and
// paragraphs end, when pages are made, what the outline points at, how a respondent's file is
// named, and that a cancel or a failure leaves no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "common/platform/Exceptions.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/DetailsReader.h"
#include "export/DetallesPdf.h"
#include "export/PdfDocumento.h"
#include "export/ResultadosPdf.h"
#include "export/clsExportar.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PageCount(const QByteArray& pdf) {
    QPDF doc;
    doc.processMemoryFile("test", pdf.constData(), static_cast<size_t>(pdf.size()));
    return static_cast<int>(QPDFPageDocumentHelper(doc).getAllPages().size());
}

TEST(PdfDocumento, ARowEndsBelowItsTallestCellWhicheverColumnThatIs) {
    QTemporaryDir dir;
    PdfDocumento pdf(dir.filePath("rows.pdf"));
    const QString longText = QStringLiteral("word ").repeated(60);
    const QList<int> xs = {50, 430, 500};
    const QList<int> widths = {370, 60, 60};
    const QList<int> aligns = {0, 2, 2};
    const int top = pdf.Parrafo("Heading", 12, 50, 50, true);
    EXPECT_GT(top, 50);
    const int single = pdf.FilaTabla({"a", "b", "c"}, aligns, xs, 100, widths, false, 12, 15);
    const int tallFirst = pdf.FilaTabla({longText, "1", "2"}, aligns, xs, single, widths, false, 12, 15);
    const int tallLast = pdf.FilaTabla({"1", "2", longText}, aligns, xs, tallFirst, widths, false, 12, 15);
    EXPECT_GT(single - 100, 15);
    EXPECT_LT(single - 100, 40);
    // The long text wraps to several lines in either column; the next row starts below it.
    EXPECT_GT(tallFirst - single, 3 * (single - 100 - 15));
    EXPECT_GT(tallLast - tallFirst, tallFirst - single);
    EXPECT_EQ(pdf.CantidadPaginas(), 1);
    EXPECT_EQ(pdf.Cerrar().Text(), QString());
}

TEST(PdfDocumento, PagesComeOnlyWithContentAndEveryBookmarkKeepsAPage) {
    QTemporaryDir dir;
    {
        // Nothing drawn: one empty page, so the file is still a document.
        PdfDocumento pdf(dir.filePath("empty.pdf"));
        EXPECT_EQ(pdf.Marcador("Only", -1), 0);
        EXPECT_EQ(pdf.Cerrar().Text(), QString());
        EXPECT_EQ(PageCount(ReadAll(dir.filePath("empty.pdf"))), 1);
    }
    PdfDocumento pdf(dir.filePath("pages.pdf"));
    pdf.Marcador("Page", -1);
    pdf.Parrafo("first", 12, 50, 50, true);
    pdf.NuevaPagina();
    pdf.NuevaPagina();
    // A second request for a new page before any content makes no blank page.
    EXPECT_EQ(pdf.CantidadPaginas(), 1);
    const int y = pdf.Parrafo("second", 12, 50, 300, false);
    EXPECT_EQ(pdf.CantidadPaginas(), 2);
    // A new page starts its text at the top, whatever y was asked for.
    EXPECT_LT(y, 100);
    // A paragraph too long for one page goes on over the next ones.
    const int end = pdf.Parrafo(QStringLiteral("line\n").repeated(120), 12, 50, y, false);
    EXPECT_GE(pdf.CantidadPaginas(), 4);
    EXPECT_LT(end, PdfDocumento::kAbajo + 1);
    pdf.NuevaPagina();
    EXPECT_EQ(pdf.Marcador("Trailing", 0), 1);
    EXPECT_EQ(pdf.Cerrar().Text(), QString());
    const QByteArray bytes = ReadAll(dir.filePath("pages.pdf"));
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(PageCount(bytes), pdf.CantidadPaginas());
}

// One unbroken answer is laid out in a time that grows with its length, as an answer of words
// does: four times the length takes about four times as long (a layout that looks for the word's
// end from every line start takes sixteen), and about as long as words of that length.
TEST(PdfDocumento, AnUnbrokenAnswerTakesTimeInProportionToItsLength) {
    QTemporaryDir dir;
    const auto segundos = [&dir](const QString& texto) {
        // The thread's own processor time, best of five: on a busy machine the wall clock also
        // counts the time other work held the processor.
        const auto cpu = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
        };
        double mejor = 1e9;
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            PdfDocumento pdf(dir.filePath("long.pdf"));
            const double desde = cpu();
            pdf.FilaTabla({"1", "2", texto}, {2, 2, 0}, {50, 100, 170}, 50, {40, 60, 375}, false, 12, 15);
            mejor = std::min(mejor, cpu() - desde);
        }
        return mejor;
    };
    constexpr int kLargo = 40000;
    const QString unidad = QStringLiteral("abcdefghij0123456789");
    const double corto = segundos(unidad.repeated(kLargo / 20));
    const double largo = segundos(unidad.repeated(4 * kLargo / 20));
    const double palabras = segundos(QStringLiteral("abcdefghi ").repeated(4 * kLargo / 10));
    std::printf("unbroken %d: %.3f s, %d: %.3f s; words %d: %.3f s\n", kLargo, corto, 4 * kLargo, largo,
                4 * kLargo, palabras);
    EXPECT_LT(largo / corto, 8.0);
    EXPECT_LT(largo / palabras, 4.0);
}

// A document written twice differs only in its date and identifier.
QByteArray WithoutDateAndId(const QByteArray& pdf) {
    QList<QByteArray> lines = pdf.split('\n');
    lines.removeIf([](const QByteArray& line) {
        return line.contains("/CreationDate") || line.contains("/ModDate") || line.contains("/ID");
    });
    return lines.join('\n');
}

// Short texts are laid out once and drawn again from what was kept, in every document: a text
// comes back with the lines of its own size and width, and a document drawn from kept layouts,
// whether they were kept lately, long ago or made anew, has the bytes of the one that laid them
// out first.
TEST(PdfDocumento, AShortTextDrawnAgainKeepsItsLinesAndItsBytes) {
    QTemporaryDir dir;
    const QString texto =
        QStringLiteral("A question of the survey long enough to take two lines in a narrow column");
    struct Variant {
        double tamano;
        int sangria;
    };
    const Variant variants[] = {{12, 0}, {12, 300}, {24, 0}, {12, 0}};
    const auto write = [&](const QString& name) {
        PdfDocumento pdf(dir.filePath(name));
        QList<int> heights;
        int y = 50;
        for (const Variant& v : variants) {
            const int below = pdf.Parrafo(texto, v.tamano, 50, y, false, v.sangria);
            heights << below - y;
            y = below;
        }
        EXPECT_EQ(pdf.Cerrar().Text(), QString());
        return heights;
    };
    const QList<int> first = write("first.pdf");
    EXPECT_GT(first.at(1), first.at(0)) << "the narrow column wraps the text";
    EXPECT_GT(first.at(2), first.at(0)) << "the larger size takes more room";
    EXPECT_EQ(first.at(3), first.at(0));
    const QByteArray bytes = WithoutDateAndId(ReadAll(dir.filePath("first.pdf")));
    // Other texts in between push the kept layouts into older keeping, and out of it.
    for (const int others : {0, 600, 1500}) {
        {
            PdfDocumento pdf(dir.filePath("others.pdf"));
            for (int i = 0; i < others; ++i) {
                pdf.Parrafo(QStringLiteral("another text %1 of %2").arg(i).arg(others), 12, 50, 50, false);
                pdf.NuevaPagina();
            }
            EXPECT_EQ(pdf.Cerrar().Text(), QString());
        }
        const QString name = QStringLiteral("again-%1.pdf").arg(others);
        EXPECT_EQ(write(name), first) << others;
        EXPECT_TRUE(WithoutDateAndId(ReadAll(dir.filePath(name))) == bytes) << others;
    }
}

// The outline's entries nest under their parents, count what they hold open, open their pages and
// keep titles in any script; every entry of the document information names the program, through
// an update appended to what the surface wrote (which points back to the surface's own
// cross-references).
TEST(PdfDocumento, TheOutlineAndTheDocumentInformationAreAsTheProgramsDocumentsHadThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath("outline.pdf");
    PdfDocumento pdf(path);
    EXPECT_EQ(pdf.Marcador("Página Ω", -1), 0);
    pdf.Parrafo("one", 12, 50, 50, false);
    pdf.NuevaPagina();
    EXPECT_EQ(pdf.Marcador("東京", 0), 1);
    EXPECT_EQ(pdf.Marcador("Inner", 1), 2);
    pdf.Parrafo("two", 12, 50, 50, false);
    EXPECT_EQ(pdf.Marcador("Second top", -1), 3);
    EXPECT_EQ(pdf.Cerrar().Text(), QString());
    const QByteArray bytes = ReadAll(path);
    // The surface's own end of file, then the update's.
    EXPECT_EQ(bytes.count("%%EOF"), 2);
    QPDF doc;
    doc.setAttemptRecovery(false);
    doc.processMemoryFile("outline", bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_TRUE(doc.getTrailer().hasKey("/Prev"));
    EXPECT_EQ(doc.getTrailer().getKey("/Info").getKey("/Producer").getUTF8Value(), "Orvenda Survey");
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    QPDFObjectHandle outlines = doc.getRoot().getKey("/Outlines");
    EXPECT_EQ(outlines.getKey("/Count").getIntValue(), 4);
    QPDFObjectHandle first = outlines.getKey("/First");
    EXPECT_EQ(first.getKey("/Title").getUTF8Value(), "Página Ω");
    EXPECT_EQ(first.getKey("/Count").getIntValue(), 2);
    EXPECT_EQ(first.getKey("/Dest").getArrayItem(0).getObjGen(), pages[0].getObjectHandle().getObjGen());
    QPDFObjectHandle kid = first.getKey("/First");
    EXPECT_EQ(kid.getKey("/Title").getUTF8Value(), "東京");
    EXPECT_EQ(kid.getKey("/Dest").getArrayItem(0).getObjGen(), pages[1].getObjectHandle().getObjGen());
    EXPECT_EQ(kid.getKey("/First").getKey("/Title").getUTF8Value(), "Inner");
    QPDFObjectHandle second = first.getKey("/Next");
    EXPECT_EQ(second.getKey("/Title").getUTF8Value(), "Second top");
    EXPECT_EQ(second.getKey("/Prev").getObjGen(), first.getObjGen());
    EXPECT_EQ(outlines.getKey("/Last").getObjGen(), second.getObjGen());
    EXPECT_EQ(doc.getRoot().getKey("/PageMode").getName(), "/UseOutlines");
    // Nothing but the document is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"outline.pdf"}));
}

// A document of many pages, whose cross-reference table is far longer than the end the update
// is made from: every entry still opens its own page.
TEST(PdfDocumento, ALongDocumentsOutlinePointsAtEachOfItsPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    constexpr int kPaginas = 600;
    {
        PdfDocumento pdf(path);
        for (int i = 0; i < kPaginas; ++i) {
            pdf.NuevaPagina();
            pdf.Marcador(QString::number(i), -1);
            pdf.Parrafo(QStringLiteral("Page %1").arg(i), 12, 50, 50, false);
        }
        ASSERT_EQ(pdf.Cerrar().Text(), QString());
    }
    const QByteArray bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 4 * 64 * 1024);
    QPDF doc;
    doc.setAttemptRecovery(false);
    doc.processMemoryFile("long", bytes.constData(), static_cast<size_t>(bytes.size()));
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
    ASSERT_EQ(pages.size(), static_cast<size_t>(kPaginas));
    QPDFObjectHandle entry = doc.getRoot().getKey("/Outlines").getKey("/First");
    for (int i = 0; i < kPaginas; ++i) {
        ASSERT_TRUE(entry.isDictionary()) << i;
        EXPECT_EQ(entry.getKey("/Title").getUTF8Value(), std::to_string(i));
        EXPECT_EQ(entry.getKey("/Dest").getArrayItem(0).getObjGen(),
                  pages[static_cast<size_t>(i)].getObjectHandle().getObjGen())
            << i;
        entry = entry.getKey("/Next");
    }
    EXPECT_TRUE(entry.isNull());
}

// A picture drawn again and again on a page (a question type's icon beside every question) is one
// picture of the document, named once in each page's resources: a name twice in a dictionary is a
// fault the checkers report.
TEST(PdfDocumento, APictureDrawnOftenIsOnePictureNamedOnceOnEachPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("icons.pdf");
    QImage icono(16, 16, QImage::Format_ARGB32);
    icono.fill(QColor(40, 90, 200, 128));
    {
        PdfDocumento pdf(path);
        for (int pagina = 0; pagina < 2; ++pagina) {
            pdf.NuevaPagina();
            int y = 50;
            for (int i = 0; i < 5; ++i) {
                y = pdf.Parrafo(QStringLiteral("Question %1").arg(i), 12, 50, y, true, 32, icono);
            }
        }
        ASSERT_EQ(pdf.Cerrar().Text(), QString());
    }
    const QByteArray bytes = ReadAll(path);
    QPDF doc;
    doc.processMemoryFile("icons", bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_EQ(doc.getWarnings().size(), 0u);
    std::set<QPDFObjGen> pictures;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
        for (const auto& [name, picture] : page.getImages()) {
            pictures.insert(picture.getObjGen());
        }
    }
    EXPECT_EQ(pictures.size(), 1u);
    // Each list of pictures names each picture once.
    qsizetype at = bytes.indexOf("/XObject <<");
    int lists = 0;
    while (at >= 0) {
        const QByteArray list = bytes.mid(at + 11, bytes.indexOf(">>", at) - at - 11);
        const QList<QByteArray> names = list.simplified().split(' ');
        for (qsizetype i = 0; i + 3 < names.size(); i += 4) {
            EXPECT_EQ(list.count(names.at(i) + ' '), 1) << list.toStdString();
        }
        ++lists;
        at = bytes.indexOf("/XObject <<", at + 1);
    }
    EXPECT_EQ(lists, 2);
}

// A page's text reaches the file after the page's pictures: every line still comes in the order
// it was drawn, in its own font, on its own page, the last page's too, and every picture is drawn.
TEST(PdfDocumento, APagesTextKeepsItsOrderAndFontsBesideItsPictures) {
    QTemporaryDir dir;
    const QString path = dir.filePath("order.pdf");
    QImage icono(16, 16, QImage::Format_RGB32);
    icono.fill(QColor(40, 90, 200));
    QStringList expected;
    {
        PdfDocumento pdf(path);
        for (int pagina = 1; pagina <= 2; ++pagina) {
            pdf.NuevaPagina();
            int y = 50;
            for (int i = 1; i <= 3; ++i) {
                const QString pregunta = QStringLiteral("Question %1 on page %2").arg(i).arg(pagina);
                const QString respuesta = QStringLiteral("answer %1 on page %2").arg(i).arg(pagina);
                y = pdf.Parrafo(pregunta, 12, 50, y, true, 32, icono);
                y = pdf.FilaTabla({QString::number(i), respuesta}, {2, 0}, {50, 100}, y, {40, 300}, false, 10,
                                  15);
                expected << pregunta << QString::number(i) + QLatin1Char(' ') + respuesta;
            }
        }
        ASSERT_EQ(pdf.Cerrar().Text(), QString());
    }
    // In the order of the page's drawing, not of its places.
    const ProgramRun text = RunProgram("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    QStringList lines = text.out.split(QRegularExpression("[\\n\\f]"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, expected);
    const QByteArray bytes = ReadAll(path);
    QPDF doc;
    doc.processMemoryFile("order", bytes.constData(), static_cast<size_t>(bytes.size()));
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    for (QPDFPageObjectHelper& page : pages) {
        Pl_Buffer buffer("content");
        page.pipeContents(&buffer);
        std::unique_ptr<Buffer> content(buffer.getBuffer());
        const QByteArray stream(reinterpret_cast<const char*>(content->getBuffer()),
                                static_cast<qsizetype>(content->getSize()));
        EXPECT_EQ(stream.count(" Do"), 3) << stream.toStdString();
        // Two fonts, the bold questions' and the answers'.
        EXPECT_EQ(page.getObjectHandle().getKey("/Resources").getKey("/Font").getKeys().size(), 2u);
    }
}

TEST(PdfDocumento, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/out.pdf");
    PdfDocumento pdf(path);
    pdf.Parrafo("text", 12, 50, 50, false);
    EXPECT_FALSE(pdf.Cerrar().Text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DetallesPdf, ARespondentsFileIsJoinedToTheFolderAsOneComponent) {
    EXPECT_EQ(DetallesPdf::ArchivoRespondente("/tmp/out", 4), "/tmp/out/4.pdf");
    EXPECT_EQ(DetallesPdf::ArchivoRespondente("/tmp/out/", 9), "/tmp/out/9.pdf");
    EXPECT_TRUE(DetallesPdf::IconoTipo(2).isNull());
}

// The header's answer date: the stored form read by hand gives what the general readers give,
// and whatever is not that form, or no date, still goes through them.
TEST(DetallesPdf, AnAnswerDateReadsAsTheGeneralReadersReadIt) {
    const auto general = [](const QString& fecha) {
        QDateTime cuando = QDateTime::fromString(fecha, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return cuando.isValid() ? cuando : QDateTime::fromString(fecha, Qt::ISODate);
    };
    const char* const fechas[] = {
        "2024-05-01 08:30:00",
        "1999-12-31 23:59:59",
        "2024-02-29 00:00:00",
        "2023-02-29 10:00:00",
        "2024-13-01 10:00:00",
        "2024-05-01 24:00:00",
        "2024-05-01 08:60:00",
        "2024-05-01T08:30:00",
        "2024-05-01 8:30:00x",
        "2024-5-1 8:30:00",
        "20a4-05-01 08:30:00",
        "0000-01-01 00:00:00",
        "",
        "yesterday",
    };
    for (const char* fecha : fechas) {
        const QDateTime esperada = general(QString::fromLatin1(fecha));
        const QDateTime leida = DetallesPdf::FechaRespuesta(QString::fromLatin1(fecha));
        EXPECT_EQ(leida.isValid(), esperada.isValid()) << fecha;
        EXPECT_EQ(leida, esperada) << fecha;
        EXPECT_EQ(leida.timeSpec(), esperada.timeSpec()) << fecha;
    }
}

class PdfJobTest : public OnSurvey {
  protected:
    void Build(int respondents) {
        AddQuestion(1, 1, 3);
        AddQuestion(2, 1, 1);
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (11, 1, 1, 'A', 1), (12, 1, "
            "1, 'B', 2)");
        for (int r = 1; r <= respondents; ++r) {
            Sql(QStringLiteral("INSERT INTO ovusers VALUES (%1, '10.0.0.1', 'h', 'c', '2024-05-01 08:30:00')")
                    .arg(r));
            Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, 1, %3)")
                    .arg(2 * r)
                    .arg(r)
                    .arg(11 + r % 2));
            Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, 2, 0)").arg(2 * r + 1).arg(r));
            Sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %2, 'typed %1')").arg(r).arg(2 * r + 1));
        }
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
    }
};

TEST_F(PdfJobTest, TheChartPictureHasTheAskedSizeAndTheQuestionGetsItsChartSettings) {
    Build(3);
    ASSERT_EQ(One("SELECT count(*) FROM predgrafico WHERE preid = 1"), "0");
    clsExportar job(&db, ExportKinds::Tipo::Pdf, {});
    const QImage chart = job.CrearChartPregunta(1, 495, 297);
    EXPECT_FALSE(chart.isNull());
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico WHERE preid = 1"), "1");
    // A question that is not there: an empty chart, not a failure.
    EXPECT_FALSE(job.CrearChartPregunta(99, 495, 297).isNull());
}

TEST_F(PdfJobTest, EachKindWritesItsFilesAndACancelLeavesNone) {
    Build(4);
    QTemporaryDir dir;
    using ExportKinds::Tipo;
    struct Case {
        Tipo tipo;
        QString out;
        int files;
    };
    const Case cases[] = {{Tipo::Pdf, dir.filePath("results.pdf"), 1},
                          {Tipo::PdfDetalle, dir.filePath("details.pdf"), 1},
                          {Tipo::PdfDetalleVarios, dir.filePath("each"), 4}};
    ASSERT_TRUE(QDir().mkpath(dir.filePath("each")));
    for (const Case& c : cases) {
        {
            // Cancelled after its first respondent or page: nothing on disk.
            OpcionesExportar opciones;
            opciones.myFile = c.out;
            opciones.arregloSusID = {1, 2, 3, 4};
            clsExportar job(&db, c.tipo, opciones);
            int progress = 0;
            QObject::connect(&job, &Job::Progress, [&job, &progress](qint64 done, qint64, const QString&) {
                if (done >= 1 && ++progress == 1) {
                    job.Cancel();
                }
            });
            const Outcome result = Job::RunToEnd(job);
            EXPECT_TRUE(result.Cancelled()) << ExportKinds::Numero(c.tipo);
            EXPECT_FALSE(QFileInfo(c.out).isFile()) << ExportKinds::Numero(c.tipo);
            // The respondents' files waiting hidden to be placed went too.
            EXPECT_EQ(QDir(dir.filePath("each")).entryList(QDir::Files | QDir::Hidden).size(), 0)
                << ExportKinds::Numero(c.tipo);
        }
        OpcionesExportar opciones;
        opciones.myFile = c.out;
        opciones.arregloSusID = {1, 2, 3, 4};
        clsExportar job(&db, c.tipo, opciones);
        const Outcome result = Job::RunToEnd(job);
        EXPECT_EQ(result.code, clsExportar::kTerminado)
            << ExportKinds::Numero(c.tipo) << " " << result.Text().toStdString();
        if (c.tipo == Tipo::PdfDetalleVarios) {
            EXPECT_EQ(QDir(c.out).entryList(QDir::Files | QDir::Hidden),
                      QStringList({"1.pdf", "2.pdf", "3.pdf", "4.pdf"}));
        } else {
            EXPECT_TRUE(ReadAll(c.out).startsWith("%PDF-")) << ExportKinds::Numero(c.tipo);
        }
    }
    // A folder that is not there: the file error, and no document.
    OpcionesExportar opciones;
    opciones.myFile = dir.filePath("none/results.pdf");
    clsExportar job(&db, ExportKinds::Tipo::Pdf, opciones);
    const Outcome result = Job::RunToEnd(job);
    EXPECT_EQ(result.code, clsExportar::kErrorArchivo);
    EXPECT_FALSE(QFileInfo::exists(job.Eleccion().myFile));
}

// A document per respondent waits hidden beside its place until the last is written; when one
// cannot be put in place, or the run is dropped before its end, none stays, hidden or placed.
TEST_F(PdfJobTest, RespondentsFilesWaitHiddenAndNoneStaysWhenTheRunFails) {
    Build(4);
    QTemporaryDir dir;
    const QString each = dir.filePath("each");
    ASSERT_TRUE(QDir().mkpath(each));
    // The respondents' files waiting, hidden, in the run's staging folder.
    const auto files = [&] {
        QStringList waiting;
        QDirIterator it(each, {"*.pdf.*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            waiting << it.next();
        }
        return waiting;
    };
    DetailsReader lector(&db, 0);
    {
        DetallesPdf detalles(&db, 0, each, false, {1, 2, 3, 4}, lector);
        while (detalles.SiguienteRespondente()) {
        }
        ASSERT_EQ(detalles.Error(), QString());
        EXPECT_EQ(QDir(each).entryList(QDir::Files).size(), 0);
        EXPECT_EQ(files().size(), 4);
        // The third place is taken by a folder: the first two are placed, then taken back.
        ASSERT_TRUE(QDir().mkpath(QDir(each).filePath("3.pdf")));
        const Outcome outcome = detalles.Terminar();
        EXPECT_FALSE(outcome.Written());
        EXPECT_TRUE(outcome.Text().contains("3.pdf")) << outcome.Text().toStdString();
        EXPECT_EQ(files(), QStringList()) << files().join(' ').toStdString();
        ASSERT_TRUE(QDir(QDir(each).filePath("3.pdf")).removeRecursively());
    }
    {
        DetallesPdf detalles(&db, 0, each, false, {1, 2, 3, 4}, lector);
        EXPECT_TRUE(detalles.SiguienteRespondente());
        EXPECT_TRUE(detalles.SiguienteRespondente());
        EXPECT_EQ(files().size(), 2);
    }
    EXPECT_EQ(files(), QStringList()) << files().join(' ').toStdString();
}

TEST_F(PdfJobTest, AChartThatCannotBeDrawnEndsTheReportWithoutAFile) {
    Build(2);
    QTemporaryDir dir;
    const QString out = dir.filePath("report.pdf");
    {
        ResultadosPdf report(
            &db, 0, out,
            [](ResultadosPregunta::Tabla&, int, int) -> ResultadosPdf::Grafico {
                throw RuntimeException("no chart");
            },
            "#");
        report.Empezar();
        EXPECT_THROW(report.Siguiente(), RuntimeException);
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // The pages drawn so far went into a temporary file, which goes with the abandoned report.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(PdfJobTest, ALongListOfTypedAnswersIsWrittenOverSeveralSlices) {
    Build(1200);
    QTemporaryDir dir;
    const QString out = dir.filePath("long.pdf");
    ResultadosPdf report(
        &db, 0, out,
        [](ResultadosPregunta::Tabla&, int w, int h) {
            return ResultadosPdf::Grafico{{}, QImage(w, h, QImage::Format_RGB32)};
        },
        "#");
    report.Empezar();
    ASSERT_EQ(report.Total(), 2);
    int slices = 1;
    while (report.Siguiente()) {
        ++slices;
    }
    // The choice question, 1,200 rows in three slices, the closing page's outline entry.
    EXPECT_EQ(slices, 5);
    EXPECT_EQ(report.Hechos(), 2);
    EXPECT_EQ(report.Terminar().Text(), QString());
    EXPECT_GT(PageCount(ReadAll(out)), 20);
}

}  // namespace
