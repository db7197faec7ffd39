// Benchmark of the details reports: every respondent's answers to a survey of 20 questions (single
// and multiple choices, typed texts and a matrix group) as HTML and as PDF, in one file and in a
// file per respondent, written by ovstool beside one sqlite3 process writing each respondent's
// header and (question, answer) rows into a file of its own. The PDF reports also beside a small
// C program on libcairo that the benchmark builds (CairoDetailsReference.c: the same texts in the
// same fonts, embedded as subsets, and the same pictures beside the questions, in one document or
// one per respondent). HTML at 10,000 and
// 100,000 respondents, PDF at 2,000 and 10,000 (100,000 in tests of their own, run where the
// scratch folder has room for them); three rounds side by side; prints the times, the ratios
// (minimum, median, maximum), how the ratio grows from the smaller survey to the larger and the
// peak memory; asserts no time.
//
// With ORVENDA_BENCH_OVSTOOL_BASELINE naming another build's ovstool, that one writes the same
// reports of the smaller survey once beside them (its figures printed as "before"), and both
// outputs are compared: HTML byte for byte, PDF as a reader sees it (the text pdftotext reads, the
// pages, the outline and the document information, and the pages rendered by pdftoppm).
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "common/pictures/modImagenes.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/CairoReferenceProgram.h"
#include "export/DetallesPdf.h"
#include "support/BenchFigures.h"

namespace {

constexpr int kRounds = 3;
// The question types of the survey: single and multiple choices, typed texts, group rows.
const QList<int> kTipids = {3, 6, 1, 9};

struct Kind {
    const char* name;
    const char* command;  // ovstool's export kind
    bool folder;          // a file per respondent
};

// One run of a program: its time in ms and its peak memory in KiB (-1 when it failed).
struct Timed {
    double ms = -1;
    double kb = -1;
};

Timed RunTimed(const QString& program, const QStringList& arguments) {
    // Qt's PDF writer numbers the font subsets in the order of a hash, seeded anew in every
    // process: a fixed seed lets two runs' documents be compared byte for byte.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    const MeasuredRun run = RunMeasured(program, arguments, environment.toStringList());
    return {run.ms, run.kb};
}

// The files under the folder (or the file itself), by their path inside it.
QMap<QString, QByteArray> Contents(const QString& path) {
    QMap<QString, QByteArray> contents;
    if (!QFileInfo(path).isDir()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            contents.insert(QString(), file.readAll());
        }
        return contents;
    }
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile one(file);
        if (one.open(QIODevice::ReadOnly)) {
            contents.insert(QDir(path).relativeFilePath(file), one.readAll());
        }
    }
    return contents;
}

// What a reader gets of a PDF: its text, its outline and its document information (the date left
// out), its pages.
QByteArray Readable(const QString& pdf) {
    QByteArray text = RunProgram(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                          .outBytes;
    const ProgramRun outline = RunProgram(
        QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    // The page an entry opens, not the object that page happens to be.
    for (const QString& line : outline.out.split('\n')) {
        if (line.contains(QStringLiteral("\"title\"")) || line.contains(QStringLiteral("destpageposfrom1"))) {
            text += line.trimmed().toUtf8() + '\n';
        }
    }
    for (const QString& line : RunProgram(QStringLiteral("pdfinfo"), {pdf}).out.split('\n')) {
        if (!line.startsWith(QStringLiteral("CreationDate")) && !line.startsWith(QStringLiteral("ModDate")) &&
            !line.startsWith(QStringLiteral("File size")) &&
            !line.startsWith(QStringLiteral("PDF version")) &&
            !line.startsWith(QStringLiteral("Optimized"))) {
            text += line.toUtf8() + '\n';
        }
    }
    return text;
}

// The share of the pixels of two renderings of the same pages that differ by more than a quarter
// of the grey scale: antialiasing moves a few edge pixels, a moved or missing glyph many.
double PixelsThatDiffer(const QString& before, const QString& after, const QString& scratch) {
    const auto render = [&](const QString& pdf, const QString& name) {
        const QString root = QDir(scratch).filePath(name);
        RunProgram(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), QStringLiteral("-l"),
                    QStringLiteral("3"), pdf, root});
        QList<QImage> pages;
        for (const QString& file :
             QDir(scratch).entryList({name + QStringLiteral("*.pgm")}, QDir::Files, QDir::Name)) {
            pages << QImage(QDir(scratch).filePath(file));
            QFile::remove(QDir(scratch).filePath(file));
        }
        return pages;
    };
    const QList<QImage> a = render(before, QStringLiteral("before"));
    const QList<QImage> b = render(after, QStringLiteral("after"));
    if (a.isEmpty() || a.size() != b.size()) {
        return 1;
    }
    qint64 differing = 0;
    qint64 all = 0;
    for (qsizetype p = 0; p < a.size(); ++p) {
        if (a[p].size() != b[p].size()) {
            return 1;
        }
        for (int y = 0; y < a[p].height(); ++y) {
            for (int x = 0; x < a[p].width(); ++x) {
                differing += std::abs(qGray(a[p].pixel(x, y)) - qGray(b[p].pixel(x, y))) > 64 ? 1 : 0;
            }
        }
        all += static_cast<qint64>(a[p].width()) * a[p].height();
    }
    return static_cast<double>(differing) / static_cast<double>(all);
}

// The program's pictures as the reference program reads them: a question type's beside a
// question, TIPID.png, and a group row's, row.png.
QString ReferencePictures(const QString& folder, const QList<int>& tipids) {
    if (modImagenes::pEsqRadio.isNull()) {
        modImagenes::CrearEsquema();
    }
    const QString pictures = QDir(folder).filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (const int tipid : tipids) {
        EXPECT_TRUE(
            DetallesPdf::IconoTipo(tipid).save(QDir(pictures).filePath(QString::number(tipid) + ".png")));
    }
    EXPECT_TRUE(modImagenes::pEsqRadio.save(QDir(pictures).filePath(QStringLiteral("row.png"))));
    return pictures;
}

class DetailsReportBench : public OnSurvey {
  protected:
    // 20 questions on one page: 12 single choices and 3 multiple choices of five options, 3 open
    // texts and a matrix group of two rows; every respondent answers all of them. The respondents
    // after `from` up to `respondents` are added.
    void Build(int from, int respondents) {
        if (from > 0) {
            ASSERT_TRUE(document.Open(path));
            Answers(from, respondents);
            return;
        }
        QString sql;
        for (int q = 1; q <= 20; ++q) {
            const int tipid = kTipids.at(q <= 12 ? 0 : q <= 15 ? 1 : q <= 18 ? 2 : 3);
            sql += QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) "
                       "VALUES (%1, 1, 'Q%1', 'Question %1 of the details', %2, 0, %1);")
                       .arg(q)
                       .arg(tipid);
            for (int k = 0; tipid != 1 && k < 5; ++k) {
                sql += QStringLiteral("INSERT INTO resddatos VALUES (%1, %2, 1, 'Option %3 of %2', %3);")
                           .arg(q * 10 + k)
                           .arg(q)
                           .arg(k);
            }
        }
        sql += QStringLiteral(
            "INSERT INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES (1, 'G1', 'Group 1', '');"
            "INSERT INTO predmatriz (preid, matid) VALUES (19, 1);"
            "INSERT INTO predmatriz (preid, matid) VALUES (20, 1);");
        Sql(sql);
        Answers(0, respondents);
    }

    void Answers(int from, int respondents) {
        Sql(QStringLiteral(
                "WITH RECURSIVE r(n) AS (SELECT %1 + 1 UNION ALL SELECT n + 1 FROM r WHERE n < %2) "
                "INSERT INTO ovusers SELECT n, '10.0.0.1', 'h', 'c', '2024-05-01 08:30:00' FROM r")
                .arg(from)
                .arg(respondents));
        const QString newer = QStringLiteral(" AND u.susid > %1").arg(from);
        Sql("INSERT INTO ovanswers SELECT (u.susid - 1) * 40 + p.preid, u.susid, p.preid, "
            "CASE WHEN p.tipid = 1 THEN 0 ELSE p.preid * 10 + (u.susid * 7 + p.preid) % 5 END "
            "FROM ovusers u, preddatos p WHERE 1" +
            newer);
        Sql("INSERT INTO ovanswers SELECT (u.susid - 1) * 40 + 20 + p.preid, u.susid, p.preid, "
            "p.preid * 10 + (u.susid * 7 + p.preid + 2) % 5 FROM ovusers u, preddatos p WHERE p.tipid = 6" +
            newer);
        Sql("INSERT INTO ovextras SELECT a.sreid, a.sreid, 'typed <answer> ' || (a.susid % 97) || ' of ' || "
            "a.susid FROM ovanswers a JOIN preddatos p ON p.preid = a.preid WHERE p.tipid = 1 AND a.susid "
            "> " +
            QString::number(from));
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
        // ovstool opens it as the program's window does, writable and in its own transaction.
        document.Close();
    }

    // The reference of every kind: one sqlite3 process writing each respondent's header and
    // (question, answer) rows into a file of its own.
    QString ReferenceScript(int respondents, const QString& out) {
        const QString header = QStringLiteral(
            "SELECT 'User ID: ' || susid, 'IP: ' || ipaddress, 'Date: ' || answerdate FROM ovusers");
        const QString rows = QStringLiteral(
            "SELECT q.pregunta, coalesce(r.etiqueta, e.extraanswer, '[Skipped]') FROM ovanswers a JOIN "
            "preddatos q "
            "ON q.preid = a.preid LEFT JOIN resddatos r ON r.resid = a.resid LEFT JOIN ovextras e ON e.sreid "
            "= "
            "a.sreid");
        QString script;
        for (int susid = 1; susid <= respondents; ++susid) {
            script += QStringLiteral(
                          ".output %1/%2.txt\n%3 WHERE susid = %2;\n%4 WHERE a.susid = %2 ORDER BY "
                          "q.orden, a.resid;\n")
                          .arg(out)
                          .arg(susid)
                          .arg(header, rows);
        }
        const QString file = folder_.filePath(QStringLiteral("reference.sql"));
        QFile writer(file);
        EXPECT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        writer.write(script.toUtf8());
        return file;
    }

    void Measure(const Kind& kind, const QList<int>& sizes) {
        const QString baseline = qEnvironmentVariable("ORVENDA_BENCH_OVSTOOL_BASELINE");
        const bool pdf = QByteArray(kind.command).startsWith("pdf");
        const QString cairo =
            pdf ? CairoReferenceProgram(QStringLiteral("CairoDetailsReference")) : QString();
        const QString pictures = pdf ? ReferencePictures(folder_.path(), kTipids) : QString();
        QList<double> ratios;
        int built = 0;
        for (const int respondents : sizes) {
            Build(built, respondents);
            built = respondents;
            const QString script =
                ReferenceScript(respondents, folder_.filePath(QStringLiteral("reference")));
            // Each run writes into a folder of its own, under the same names.
            const auto target = [&](const QString& run) {
                const QString folder = folder_.filePath(run);
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
                const QString out = QDir(folder).filePath(QStringLiteral("Details"));
                if (kind.folder) {
                    QDir().mkpath(out);
                }
                return out;
            };
            const QString outName = QStringLiteral("program");
            BenchFigures programMs, referenceMs, ratio, peakMb, cairoMs, cairoRatio, cairoMb;
            for (int round = 0; round < kRounds; ++round) {
                QDir(folder_.filePath(QStringLiteral("reference"))).removeRecursively();
                QDir().mkpath(folder_.filePath(QStringLiteral("reference")));
                const Timed reference =
                    RunTimed(QStringLiteral("sqlite3"), {path, QStringLiteral(".read ") + script});
                Timed library;
                if (pdf) {
                    library = RunTimed(
                        cairo, {path, target(QStringLiteral("cairo")),
                                kind.folder ? QStringLiteral("each") : QStringLiteral("one"), pictures});
                    ASSERT_GT(library.ms, 0);
                }
                const Timed program = RunTimed(
                    OvstoolPath(),
                    {QStringLiteral("export"), QString::fromLatin1(kind.command), path, target(outName)});
                ASSERT_GT(reference.ms, 0);
                ASSERT_GT(program.ms, 0);
                referenceMs.Add(reference.ms);
                programMs.Add(program.ms);
                ratio.Add(program.ms / reference.ms);
                peakMb.Add(program.kb / 1024.0);
                if (pdf) {
                    cairoMs.Add(library.ms);
                    cairoRatio.Add(program.ms / library.ms);
                    cairoMb.Add(library.kb / 1024.0);
                }
            }
            ratios << ratio.Median();
            std::printf(
                "%s, %d respondents: %s ms; sqlite3 writing the same rows: %s ms; ratio %s; peak memory "
                "%s MiB\n",
                kind.name, respondents, qPrintable(programMs.Text(0)), qPrintable(referenceMs.Text(0)),
                qPrintable(ratio.Text(2)), qPrintable(peakMb.Text(1)));
            if (pdf) {
                std::printf(
                    "  the cairo program writing the same texts: %s ms; ratio %s; its peak memory %s MiB\n",
                    qPrintable(cairoMs.Text(0)), qPrintable(cairoRatio.Text(2)), qPrintable(cairoMb.Text(1)));
            }
            if (!baseline.isEmpty() && respondents == sizes.first()) {
                const QString beforeName = QStringLiteral("before");
                const Timed before = RunTimed(
                    baseline,
                    {QStringLiteral("export"), QString::fromLatin1(kind.command), path, target(beforeName)});
                std::printf("  before (%s): %.0f ms, ratio %.2f, peak memory %.1f MiB\n",
                            qPrintable(baseline), before.ms, before.ms / referenceMs.Median(),
                            before.kb / 1024.0);
                if (pdf) {
                    std::printf("  before beside the cairo program: ratio %.2f\n",
                                before.ms / cairoMs.Median());
                }
                const QMap<QString, QByteArray> ours = Contents(folder_.filePath(outName));
                const QMap<QString, QByteArray> theirs = Contents(folder_.filePath(beforeName));
                ASSERT_EQ(ours.size(), theirs.size());
                ASSERT_EQ(ours.firstKey(), theirs.firstKey());
                ASSERT_EQ(ours.lastKey(), theirs.lastKey());
                double worst = 0;
                int compared = 0;
                for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
                    ASSERT_TRUE(theirs.contains(it.key())) << it.key().toStdString();
                    if (!pdf) {
                        // Compared as a whole; neither file is printed.
                        ASSERT_TRUE(it.value() == theirs.value(it.key())) << it.key().toStdString();
                        continue;
                    }
                    // A PDF as a reader sees it, for the first files of a folder.
                    if (++compared > 20) {
                        break;
                    }
                    const QString a = QDir(folder_.filePath(outName)).filePath(it.key());
                    const QString b = QDir(folder_.filePath(beforeName)).filePath(it.key());
                    ASSERT_EQ(Readable(a), Readable(b)) << it.key().toStdString();
                    worst = std::max(worst, PixelsThatDiffer(b, a, folder_.path()));
                }
                if (pdf) {
                    std::printf(
                        "  the first %d files read as before's (text, pages, outline, information); "
                        "at most %.3f %% of a page's pixels differ\n",
                        std::min<int>(compared, 20), 100 * worst);
                    EXPECT_LT(worst, 0.01);
                } else {
                    std::printf("  the %lld files are the same byte for byte as before's\n",
                                static_cast<long long>(ours.size()));
                }
            }
        }
        if (ratios.size() == 2) {
            std::printf("%s: the ratio grows %.2f times from %d to %d respondents\n", kind.name,
                        ratios.at(1) / ratios.at(0), sizes.at(0), sizes.at(1));
        }
    }

    // The reports and the reference's files go to memory where the system offers it, so that the
    // disk, which the machine shares, decides neither side's figures.
    static QString Scratch() {
        return QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                   ? QStringLiteral("/dev/shm/bench_export_details-XXXXXX")
                   : QDir::temp().filePath(QStringLiteral("bench_export_details-XXXXXX"));
    }
    QTemporaryDir folder_{Scratch()};
};

TEST_F(DetailsReportBench, HtmlOneFile) {
    Measure({"HTML details, one file", "html-details", false}, {10000, 100000});
}

TEST_F(DetailsReportBench, HtmlFilePerRespondent) {
    Measure({"HTML details, a file per respondent", "html-details-pages", true}, {10000, 100000});
}

TEST_F(DetailsReportBench, PdfOneFile) {
    Measure({"PDF details, one file", "pdf-details", false}, {2000, 10000});
}

TEST_F(DetailsReportBench, PdfFilePerRespondent) {
    Measure({"PDF details, a file per respondent", "pdf-details", true}, {2000, 10000});
}

// 100,000 respondents where the scratch folder has room for three sets of documents (a file per
// respondent takes some 2 GB a set) and the machine the memory for the survey and its reports.
bool RoomForAHundredThousand(const QString& folder) {
    const QStorageInfo storage(folder);
    return storage.bytesAvailable() > 12LL * 1024 * 1024 * 1024 &&
           sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) > 8LL * 1024 * 1024 * 1024;
}

TEST_F(DetailsReportBench, PdfOneFileOfAHundredThousand) {
    if (!RoomForAHundredThousand(folder_.path())) {
        GTEST_SKIP() << "no room for 100,000 respondents' documents here";
    }
    Measure({"PDF details, one file", "pdf-details", false}, {100000});
}

TEST_F(DetailsReportBench, PdfFilePerRespondentOfAHundredThousand) {
    if (!RoomForAHundredThousand(folder_.path())) {
        GTEST_SKIP() << "no room for 100,000 respondents' documents here";
    }
    Measure({"PDF details, a file per respondent", "pdf-details", true}, {100000});
}

}  // namespace
