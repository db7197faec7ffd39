// The delimited-text export read back by Python's csv module: a survey of twenty questions of
// every type whose answers hold quotes, commas, line breaks and non-Latin text, written by ovstool
// in UTF-8, in ISO-8859-1 and in Mac OS Thai (one of the committed tables; Perl's Encode turns it
// back into UTF-8, iconv has no converter for it), gives exactly the expected rows and cells;
// under a filter only that filter's respondents.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "document/Filtros.h"
#include "document/StructureFixture.h"

namespace {

const QChar kVT(11);

// The texts of one run: each fits the encoding it is written in.
struct Texts {
    const char* encoding;  // ovstool's --encoding
    const char* decoder;   // how the bytes become UTF-8 again: "perl:NAME" or a Python codec
    const char* label;     // beside the options' labels
    const char* open;      // open answers
};

const Texts kRuns[] = {
    {"UTF-8", "utf-8", "Ωμέγα 東京 مرحبا", "Grüße, «Ωμέγα» 東京"},
    {"ISO-8859-1", "latin-1", "Ça coûte", "Grüße, «déjà»"},
    {"MacThai", "perl:MacThai", "ภาษาไทย", "สวัสดี, ภาษา"},
};

int Tipo(int preid) {
    static const int kTypes[] = {1, 3, 5, 9, 10, 11};
    return kTypes[(preid - 1) % 6];
}

class DelimitedTextPeerTest : public OnSurvey {
  protected:
    // Twenty questions on two pages; options q*10+1 (quotes and a comma) and q*10+2 (the run's
    // non-Latin label); three respondents: 1 answers with a CR LF in its open answers and a lone
    // line feed beside an option, 2 with lone line feeds only, 3 skips every fourth question.
    void Build(const Texts& t) {
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) SELECT 2, 'P2', '', '', 2, 0 "
            "WHERE NOT EXISTS (SELECT 1 FROM pagddatos WHERE pagid = 2)");
        for (int q = 1; q <= 20; ++q) {
            AddQuestion(q, q <= 10 ? 1 : 2, Tipo(q));
            Sql(QStringLiteral(
                    "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (%1, %2, 1, "
                    "'Opt \"A\", q%2', 1), (%3, %2, 1, '%4 %2', 2)")
                    .arg(q * 10 + 1)
                    .arg(q)
                    .arg(q * 10 + 2)
                    .arg(QString::fromUtf8(t.label)));
        }
        int sreid = 0;
        int sraid = 0;
        for (int r = 1; r <= 3; ++r) {
            Sql(QStringLiteral(
                    "INSERT INTO ovusers VALUES (%1, '10.0.0.%1', 'h', 'c', '2024-05-0%1 08:30:00')")
                    .arg(r));
            for (int q = 1; q <= 20; ++q) {
                if (r == 3 && q % 4 == 0) {
                    continue;
                }
                const auto answer = [&](int resid, const QString& extra, bool withExtra) {
                    Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, %3, %4)")
                            .arg(++sreid)
                            .arg(r)
                            .arg(q)
                            .arg(resid));
                    if (withExtra) {
                        Sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %2, '%3')")
                                .arg(++sraid)
                                .arg(sreid)
                                .arg(QString(extra).replace("'", "''")));
                    }
                };
                switch (Tipo(q)) {
                    case 1:
                        answer(0, Open(t, r), true);
                        break;
                    case 3:
                        answer(q * 10 + 1, Beside(r), r != 3);
                        break;
                    case 5:
                        answer(q * 10 + 1, {}, false);
                        answer(q * 10 + 2, {}, false);
                        break;
                    case 11:
                        answer(0, QStringLiteral("03/05/24"), true);
                        break;
                    default:
                        answer(q * 10 + 2, {}, false);
                        break;
                }
            }
        }
        document.SetModified(true);
        ASSERT_TRUE(document.Save().saved);
    }
    static QString Open(const Texts& t, int r) {
        const QString text = QString::fromUtf8(t.open);
        if (r == 1) {
            return QStringLiteral("\r\n") + text + QStringLiteral("\r\nsays \"yes\"\n");
        }
        if (r == 2) {
            return text + QStringLiteral("\nline two");
        }
        return QStringLiteral("  ") + text + QStringLiteral("  ");
    }
    static QString Beside(int r) { return r == 1 ? QStringLiteral("x\ny") : QStringLiteral("Other: \"z\""); }

    // The expected cells of respondent r, written from the answers above.
    static QStringList Expected(const Texts& t, int r) {
        QStringList cells = {QString::number(r), QStringLiteral("10.0.0.%1").arg(r),
                             QStringLiteral("2024-05-0%1 08:30:00").arg(r)};
        const QString label = QString::fromUtf8(t.label);
        for (int q = 1; q <= 20; ++q) {
            const QString a = QStringLiteral("Opt \"A\", q%1").arg(q);
            const QString b = QStringLiteral("%1 %2").arg(label).arg(q);
            QString cell;
            if (r == 3 && q % 4 == 0) {
                cells << QString();
                continue;
            }
            switch (Tipo(q)) {
                case 1: {
                    const QString open = QString::fromUtf8(t.open);
                    cell = r == 1   ? open + kVT + QStringLiteral("says \"yes\"")
                           : r == 2 ? open + kVT + QStringLiteral("line two")
                                    : QStringLiteral("  ") + open + QStringLiteral("  ");
                    break;
                }
                case 3:
                    // Respondent 1's row holds CR LF pairs, so its lone line feed stays.
                    cell = r == 1   ? a + QStringLiteral(" : x\ny")
                           : r == 2 ? a + QStringLiteral(" : Other: \"z\"")
                                    : a;
                    break;
                case 5:
                    cell = a + QLatin1Char(';') + b;
                    break;
                case 11:
                    cell = QStringLiteral("03/05/24");
                    break;
                default:
                    cell = b;
                    break;
            }
            cells << cell;
        }
        return cells;
    }

    // The rows Python's csv module reads from the file.
    QList<QStringList> PythonRows(const QString& file, const QString& decoder) {
        QByteArray bytes;
        if (decoder.startsWith("perl:")) {
            const ProgramRun perl =
                RunProgram("perl",
                           {"-MEncode", "-e",
                            "binmode STDIN; binmode STDOUT; local $/; my $d = <STDIN>; print encode('UTF-8', "
                            "decode('" +
                                decoder.mid(5) + "', $d));"},
                           ReadFile(file));
            EXPECT_EQ(perl.exitCode, 0) << perl.err.toStdString();
            bytes = perl.outBytes;
        } else {
            bytes = ReadFile(file);
        }
        const ProgramRun python =
            RunProgram("python3",
                       {"-c",
                        "import csv, io, json, sys\n"
                        "text = sys.stdin.buffer.read().decode(sys.argv[1])\n"
                        "print(json.dumps(list(csv.reader(io.StringIO(text, newline='')))))",
                        decoder.startsWith("perl:") ? QStringLiteral("utf-8") : decoder},
                       bytes);
        EXPECT_EQ(python.exitCode, 0) << python.err.toStdString();
        QList<QStringList> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(python.outBytes).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray()) {
                cells << cell.toString();
            }
            rows << cells;
        }
        return rows;
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList Heading() {
        QStringList cells = {"User ID", "IP", "Date"};
        for (int q = 1; q <= 20; ++q) {
            cells << QStringLiteral("Q%1").arg(q);
        }
        return cells;
    }
};

class DelimitedTextPeerRuns : public DelimitedTextPeerTest, public ::testing::WithParamInterface<Texts> {};

TEST_P(DelimitedTextPeerRuns, PythonReadsTheExpectedRowsAndCells) {
    const Texts t = GetParam();
    Build(t);
    const QString out = folder.file("results.csv");
    const ProgramRun run = RunProgram(OvstoolPath(), {"export", "csv", path, out, "--encoding", t.encoding});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QStringList> rows = PythonRows(out, t.decoder);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), Heading());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(rows.at(r), Expected(t, r)) << "respondent " << r;
    }
    // Every row, the last one too, ends with one CR and nothing else.
    const QByteArray bytes = ReadFile(out);
    EXPECT_TRUE(bytes.endsWith("\"\r"));
    EXPECT_EQ(bytes.count("\r\n"), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DelimitedTextPeerRuns, ::testing::ValuesIn(kRuns), [](const auto& info) {
    return std::string(info.index == 0 ? "Utf8" : info.index == 1 ? "Latin1" : "MacThai");
});

TEST_F(DelimitedTextPeerTest, UnderAFilterOnlyItsRespondentsAndTextsTheEncodingCannotHoldFail) {
    Build(kRuns[0]);
    // The respondents who chose option 42 of the row question Q4: 1 and 2 (3 skipped Q4).
    const int filid = Filtros(&db).Insertar("Row", {3}, {"="}, {"42"});
    ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(filid), 0);
    document.SetModified(true);
    ASSERT_TRUE(document.Save().saved);
    const QString out = folder.file("filtered.txt");
    const ProgramRun run =
        RunProgram(OvstoolPath(), {"export", "csv", path, out, "--filter", QString::number(filid)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QStringList> rows = PythonRows(out, "utf-8");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).first(), "1");
    EXPECT_EQ(rows.at(2).first(), "2");
    // Greek and Japanese in ISO-8859-1: refused before anything is written.
    const QString lossy = folder.file("lossy.csv");
    const ProgramRun refused =
        RunProgram(OvstoolPath(), {"export", "csv", path, lossy, "--encoding", "ISO-8859-1"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains("ISO-8859-1")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lossy));
}

}  // namespace
