// The delimited-text export without a window: the exact bytes of the comma and TAB formats of a
// survey with results (expected rows written by hand), texts that would split a row or start a
// formula, filters, the text rules, the answer text of the details exports, and what a cancel, an
// unwritable folder and an encoding that cannot hold the text leave on disk.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/platform/SafeFileWriter.h"
#include "common/text/MacEncodingTables.h"
#include "document/Filtros.h"
#include "document/ResultsFixture.h"
#include "export/EncodingsExportar.h"
#include "export/TextoDelimitado.h"
#include "export/clsExportar.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DelimitedTextExportTest : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) SELECT 2, 'P2', '', '', 2, 0 "
            "WHERE NOT EXISTS (SELECT 1 FROM pagddatos WHERE pagid = 2)");
        // Q20 has its extra box, into which respondent 5 typed beside Tea.
        Sql("UPDATE preddatos SET atributo = '1;20' WHERE preid = 20");
        ImportFixture();
        out = folder.file(QStringLiteral("out.csv"));
    }
    // Runs a kind-1 export to its end.
    Outcome Export(const QString& sc, const QString& q, int filid = 0,
                   CampoPregunta campo = CampoPregunta::Nombre, TextEncoding encoding = TextEncoding::Utf8(),
                   const QString& file = {}) {
        OpcionesExportar opciones;
        opciones.filtroActual = filid;
        opciones.separadorCampo = sc;
        opciones.separadorTexto = q;
        opciones.campoPregunta = campo;
        opciones.myFile = file.isEmpty() ? out : file;
        opciones.myEncoding = encoding;
        opciones.nombreEncoding = QStringLiteral("Western (ISO-8859-1)");
        opciones.tanda = 2;  // several slices even in a small fixture
        clsExportar job(&db, ExportKinds::Tipo::Texto, opciones);
        return Job::RunToEnd(job);
    }
    QString out;
};

TEST_F(DelimitedTextExportTest, CommaFormatHoldsTheHeadingAndOneQuotedRowPerRespondent) {
    const Outcome result = Export(",", "\"");
    ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
    // Respondent 6 has no answer rows and is no row; respondent 3 skipped Q20 and Q40 and left
    // Q30 empty; respondent 5 typed "with milk" beside Tea.
    EXPECT_EQ(
        ReadAll(out),
        QByteArray(
            "\"User ID\",\"IP\",\"Date\",\"Q10\",\"Q20\",\"Q30\",\"Q40\"\r\n"
            "\"1\",\"10.0.0.1\",\"2024-03-01 09:00:00\",\"Red\",\"Tea;Coffee\",\"Hello\",\"03/05/24\"\r\n"
            "\"2\",\"10.0.0.2\",\"2024-03-01 23:59:59\",\"Green\",\"Water\",\"O'Neil\",\"05/01/08\"\r\n"
            "\"3\",\"10.0.0.3\",\"2024-03-02 00:00:00\",\"Red\",\"\",\"\",\"\"\r\n"
            "\"4\",\"10.0.0.4\",\"2024-03-05 12:00:00\",\"Blue\",\"Tea\",\"Hello\",\"03/05/24\"\r\n"
            "\"5\",\"10.0.0.5\",\"2024-03-01 10:00:00\",\"Red\",\"Tea;Coffee : with "
            "milk\",\"a|b|\",\"\"\r\n"));
}

TEST_F(DelimitedTextExportTest, TabFormatUnderAFilterHasNoQualifierAndOnlyTheFiltersRespondents) {
    const int red =
        Filtros(&db).Insertar(QStringLiteral("Red"), {3}, {QStringLiteral("=")}, {QStringLiteral("101")});
    ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(red), 0);
    Sql("UPDATE preddatos SET pregunta = 'Your \"colour\"' || char(13, 10) || 'please' WHERE preid = 10");
    const Outcome result = Export("\t", "", red, CampoPregunta::TextoPregunta);
    ASSERT_EQ(result.code, clsExportar::kTerminado) << result.Text().toStdString();
    // The TAB format has no quoting: its quotes are written once.
    EXPECT_EQ(ReadAll(out),
              QByteArray("User ID\tIP\tDate\tYour \"colour\"\vplease\tQuestion 20\tQuestion 30\t"
                         "Question 40\r\n"
                         "1\t10.0.0.1\t2024-03-01 09:00:00\tRed\tTea;Coffee\tHello\t03/05/24\r\n"
                         "3\t10.0.0.3\t2024-03-02 00:00:00\tRed\t\t\t\r\n"
                         "5\t10.0.0.5\t2024-03-01 10:00:00\tRed\tTea;Coffee : with milk\ta|b|\t\r\n"));
}

// The heading names a question's column by the field chosen; a record that chose none (the job's
// default) leaves those cells blank and still writes every column.
TEST_F(DelimitedTextExportTest, TheHeadingNamesTheQuestionsByTheChosenField) {
    const struct {
        CampoPregunta campo;
        const char* heading;
    } cases[] = {
        {CampoPregunta::Nombre, "\"User ID\",\"IP\",\"Date\",\"Q10\",\"Q20\",\"Q30\",\"Q40\"\r\n"},
        {CampoPregunta::TextoPregunta,
         "\"User ID\",\"IP\",\"Date\",\"Question 10\",\"Question 20\",\"Question 30\",\"Question 40\"\r\n"},
        {CampoPregunta::Ninguno, "\"User ID\",\"IP\",\"Date\",\"\",\"\",\"\",\"\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        ASSERT_EQ(Export(",", "\"", 0, c.campo).code, clsExportar::kTerminado);
        const QByteArray text = ReadAll(out);
        EXPECT_EQ(text.left(text.indexOf('\n') + 1), QByteArray(c.heading));
        EXPECT_EQ(text.count('\n'), 6);
    }
}

// Texts a respondent typed or the server sent that would split a row, shift its columns or start
// a formula: each stays in its own cell, in both formats, and a spreadsheet shows it as text; the
// labels the author wrote start no formula either, and the numbers of a numeric question stay as
// they are.
TEST_F(DelimitedTextExportTest, TypedTextsNeitherSplitNorShiftARowNorStartAFormula) {
    Sql("UPDATE ovextras SET extraanswer = '=1+1' || char(9) || 'x' || char(13) || 'y' WHERE sraid = 1");
    Sql("UPDATE ovusers SET ipaddress = '1.1.1.1\",\"=1+1' WHERE susid = 2");
    Sql("UPDATE ovusers SET ipaddress = '@10.0.0.4' WHERE susid = 4");
    Sql("UPDATE resddatos SET etiqueta = '-Red \"dark\"' WHERE resid = 101");
    const QByteArray rows[][2] = {
        {"\"1\",\"10.0.0.1\",\"2024-03-01 09:00:00\",\"'-Red \"\"dark\"\"\",\"Tea;Coffee\",\"'=1+1\tx\vy\","
         "\"03/05/24\"\r\n",
         "1\t10.0.0.1\t2024-03-01 09:00:00\t'-Red \"dark\"\tTea;Coffee\t'=1+1 x\vy\t03/05/24\r\n"},
        {"\"2\",\"1.1.1.1\"\",\"\"=1+1\",\"2024-03-01 "
         "23:59:59\",\"Green\",\"Water\",\"O'Neil\",\"05/01/08\"\r\n",
         "2\t1.1.1.1\",\"=1+1\t2024-03-01 23:59:59\tGreen\tWater\tO'Neil\t05/01/08\r\n"},
        {"\"4\",\"'@10.0.0.4\",\"2024-03-05 12:00:00\",\"Blue\",\"Tea\",\"Hello\",\"03/05/24\"\r\n",
         "4\t'@10.0.0.4\t2024-03-05 12:00:00\tBlue\tTea\tHello\t03/05/24\r\n"},
    };
    ASSERT_EQ(Export(",", "\"").code, clsExportar::kTerminado);
    const QByteArray csv = ReadAll(out);
    ASSERT_EQ(Export("\t", "").code, clsExportar::kTerminado);
    const QByteArray txt = ReadAll(out);
    for (const auto& row : rows) {
        EXPECT_TRUE(csv.contains(row[0])) << row[0].constData() << "\n" << csv.constData();
        EXPECT_TRUE(txt.contains(row[1])) << row[1].constData() << "\n" << txt.constData();
    }
    // Six lines each (the heading and five respondents), seven cells on every TAB line.
    EXPECT_EQ(csv.count("\r\n"), 6);
    EXPECT_EQ(csv.count('\n'), 6);
    EXPECT_EQ(txt.count('\n'), 6);
    for (const QByteArray& line : txt.split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_EQ(line.count('\t'), 6) << line.constData();
        }
    }

    // A question that asks for a number keeps its plain numbers; anything else typed is guarded.
    Sql("INSERT INTO predvalidacionatributo (valid, preid, valor1, valor2) VALUES (2, 30, '-10', '10')");
    Sql("UPDATE ovextras SET extraanswer = '-5' WHERE sraid = 1");
    ASSERT_EQ(Export("\t", "").code, clsExportar::kTerminado);
    EXPECT_TRUE(ReadAll(out).contains("\tTea;Coffee\t-5\t03/05/24\r\n")) << ReadAll(out).constData();
    Sql("UPDATE ovextras SET extraanswer = '-5+cmd' WHERE sraid = 1");
    ASSERT_EQ(Export("\t", "").code, clsExportar::kTerminado);
    EXPECT_TRUE(ReadAll(out).contains("\tTea;Coffee\t'-5+cmd\t03/05/24\r\n")) << ReadAll(out).constData();
}

TEST_F(DelimitedTextExportTest, AFilterWithoutAnswersTableGivesTheHeadingAlone) {
    const Outcome result = Export(",", "\"", 99);
    ASSERT_EQ(result.code, clsExportar::kTerminado);
    EXPECT_EQ(ReadAll(out), QByteArray("\"User ID\",\"IP\",\"Date\",\"Q10\",\"Q20\",\"Q30\",\"Q40\"\r\n"));
}

TEST(DelimitedTextRules, AnswerValues) {
    const struct {
        QStringList labels;
        const char* besideOption;
        const char* typed;
        const char* value;
    } cases[] = {
        {{"Red", "Blue"}, "", "", "Red;Blue"},
        {{"Other"}, "Green", "Green", "Other : Green"},
        {{"A", "B"}, "x", "x", "A;B : x"},
        // Only the leading and trailing line breaks go; quotes are the field writer's.
        {{}, "", "\r\n  say \"hi\"  \n", "  say \"hi\"  "},
        {{}, "", "", ""},
        {{"Say \"no\""}, "", "", "Say \"no\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextoDelimitado::ValorRespuesta(c.labels, QString::fromUtf8(c.besideOption),
                                                  QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.value))
            << c.value;
    }
    EXPECT_EQ(TextoDelimitado::FechaSQL("2024-03-01 09:00:00"), "2024-03-01 09:00:00");
    EXPECT_EQ(TextoDelimitado::FechaSQL("2024-03-01"), "2024-03-01 00:00:00");
    EXPECT_EQ(TextoDelimitado::FechaSQL("2024-03-01T09:05:07"), "2024-03-01 09:05:07");
    EXPECT_EQ(TextoDelimitado::FechaSQL("2024-02-30 09:00:00"), "2024-02-30 09:00:00");  // kept as stored
    EXPECT_EQ(TextoDelimitado::FechaSQL("soon"), "soon");
    EXPECT_EQ(TextoDelimitado::FechaSQL(""), "");
}

TEST_F(DelimitedTextExportTest, AnswerTextOfTheDetailsExports) {
    clsExportar job(&db, ExportKinds::Tipo::PdfDetalle, {});
    const QString br = QStringLiteral("<br>");
    EXPECT_EQ(job.ArmarRespuesta(10, 1, br), "Red");
    EXPECT_EQ(job.ArmarRespuesta(20, 1, br), "Tea<br>Coffee");
    EXPECT_EQ(job.ArmarRespuesta(20, 5, br), "Tea<br>Coffee : with milk");
    EXPECT_EQ(job.ArmarRespuesta(20, 5, "\n"), "Tea\nCoffee : with milk");
    EXPECT_EQ(job.ArmarRespuesta(30, 2, br), "O'Neil");
    EXPECT_EQ(job.ArmarRespuesta(20, 3, br), "[Skipped]");
    EXPECT_EQ(job.ArmarRespuesta(30, 3, br), "[Skipped]");
    // A respondent the filter leaves out has no answers under it.
    const int red =
        Filtros(&db).Insertar(QStringLiteral("Red"), {3}, {QStringLiteral("=")}, {QStringLiteral("101")});
    ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(red), 0);
    OpcionesExportar opciones;
    opciones.filtroActual = red;
    clsExportar filtrado(&db, ExportKinds::Tipo::PdfDetalle, opciones);
    EXPECT_EQ(filtrado.ArmarRespuesta(10, 2, br), "[Skipped]");
    EXPECT_EQ(filtrado.ArmarRespuesta(10, 1, br), "Red");
}

TEST_F(DelimitedTextExportTest, ACancelLeavesTheEarlierFileAsItWas) {
    ASSERT_TRUE(WriteWholeFile(out, "earlier").isEmpty());
    const QByteArray before = QCryptographicHash::hash(ReadAll(out), QCryptographicHash::Sha256);
    OpcionesExportar opciones;
    opciones.separadorCampo = ",";
    opciones.separadorTexto = "\"";
    opciones.campoPregunta = CampoPregunta::Nombre;
    opciones.myFile = out;
    opciones.tanda = 1;
    clsExportar job(&db, ExportKinds::Tipo::Texto, opciones);
    // Cancelled half-way: after the third of five respondents.
    QObject::connect(&job, &Job::Progress, [&job](qint64 done, qint64 total, const QString&) {
        if (total > 0 && done * 2 >= total) {
            job.Cancel();
        }
    });
    const Outcome result = Job::RunToEnd(job);
    EXPECT_TRUE(result.Cancelled());
    EXPECT_EQ(QCryptographicHash::hash(ReadAll(out), QCryptographicHash::Sha256), before);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.csv", "*.tmp", ".*"}, QDir::Files | QDir::Hidden),
              QStringList({"out.csv"}));
}

// A link at the chosen name is replaced by the export, as the reports replace theirs; the file it
// pointed to keeps what it held.
TEST_F(DelimitedTextExportTest, ALinkAtTheChosenNameIsReplacedNotWrittenThrough) {
    const QString other = folder.file(QStringLiteral("other.csv"));
    ASSERT_TRUE(WriteWholeFile(other, "someone else's").isEmpty());
    ASSERT_TRUE(QFile::link(other, out));
    ASSERT_EQ(Export(",", "\"").code, clsExportar::kTerminado);
    EXPECT_FALSE(QFileInfo(out).isSymLink());
    EXPECT_TRUE(ReadAll(out).startsWith("\"")) << ReadAll(out).toStdString();
    EXPECT_EQ(ReadAll(other), "someone else's");
}

TEST_F(DelimitedTextExportTest, AnUnwritableFolderGivesTheMessageAndNoFile) {
    QString locked = folder.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() == 0) {
        // Permissions do not stop the superuser: a folder that takes no new file for anybody.
        locked = QStringLiteral("/proc");
    }
    const Outcome result =
        Export(",", "\"", 0, CampoPregunta::Nombre, TextEncoding::Utf8(), locked + "/out.csv");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result.code, clsExportar::kErrorArchivo);
    EXPECT_TRUE(result.Text().startsWith("Error wex06")) << result.Text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(locked + "/out.csv"));
    EXPECT_TRUE(QDir(folder.file("locked")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DelimitedTextExportTest, AnEncodingThatLosesCharactersIsToldBeforeAnythingIsWritten) {
    Sql("UPDATE ovextras SET extraanswer = 'Ωmega' WHERE sraid = 1");
    // Written a slice at a time: the lost character is found in the first respondent's slice or
    // in a later one, and either answer gives the whole text.
    for (const int tanda : {500, 1}) {
        for (const bool utf8 : {true, false}) {
            SCOPED_TRACE(
                QStringLiteral("slice %1, %2").arg(tanda).arg(utf8 ? "UTF-8" : "substitutes").toStdString());
            QFile::remove(out);
            OpcionesExportar opciones;
            opciones.separadorCampo = ",";
            opciones.separadorTexto = "\"";
            opciones.campoPregunta = CampoPregunta::Nombre;
            opciones.myFile = out;
            opciones.myEncoding = EncodingsExportar::BuscarEncodingExportacion(2);
            opciones.nombreEncoding = QStringLiteral("Western (ISO-8859-1)");
            opciones.tanda = tanda;
            clsExportar job(&db, ExportKinds::Tipo::Texto, opciones);
            const Outcome result = Job::RunToEnd(job);
            ASSERT_EQ(result.code, clsExportar::kPierdeCaracteres);
            EXPECT_TRUE(result.Text().contains("Western (ISO-8859-1)"));
            EXPECT_FALSE(QFileInfo::exists(out));
            // The user's answer: UTF-8, or the chosen encoding with its substitutes.
            EXPECT_TRUE(job.EscribirCon(utf8 ? TextEncoding::Utf8() : opciones.myEncoding).Text().isEmpty());
            const QByteArray text = ReadAll(out);
            EXPECT_EQ(text.count("\r\n"), 6);
            EXPECT_EQ(text.contains(QStringLiteral("\"Ωmega\"").toUtf8()), utf8);
            EXPECT_EQ(text.contains("\"?mega\""), !utf8);
            EXPECT_TRUE(
                QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter("out.csv.").isEmpty());
        }
    }
}

TEST(ExportEncodings, CatalogueIdsAndNames) {
    EXPECT_TRUE(EncodingsExportar::BuscarEncodingExportacion(1).IsUtf8());
    EXPECT_EQ(EncodingsExportar::BuscarEncodingExportacion(2).Encode(QStringLiteral("é")),
              QByteArray("\xE9"));
    EXPECT_EQ(EncodingsExportar::BuscarEncodingExportacion(29),
              TextEncoding::FromTable(MacEncodingTables::kThai));
    EXPECT_EQ(EncodingsExportar::BuscarEncodingExportacion(15),
              TextEncoding::FromTable(MacEncodingTables::kArabic));
    for (int endid = 1; endid <= 35; ++endid) {
        EXPECT_TRUE(EncodingsExportar::BuscarEncodingExportacion(endid).IsValid()) << endid;
    }
    EXPECT_EQ(EncodingsExportar::EncodingPorNombre("MacThai"), 29);
    EXPECT_EQ(EncodingsExportar::EncodingPorNombre("western (iso-8859-1)"), 2);
    EXPECT_EQ(EncodingsExportar::EncodingPorNombre("UTF-8"), 1);
    EXPECT_EQ(EncodingsExportar::EncodingPorNombre("Klingon"), 0);
}

TEST(ExportKinds, EachNumberNamesItsKindAndItsFamiliesAndNoOtherNumberIsAKind) {
    // Only a kind builds an export job: a number without a writer (0, 9) is refused where it is
    // read, and no job is left to say so.
    using ExportKinds::Tipo;
    const struct {
        int numero;
        std::optional<Tipo> tipo;
        bool detalle, html, pdf, varios;
    } casos[] = {
        {0, std::nullopt, false, false, false, false},
        {1, Tipo::Texto, false, false, false, false},
        {2, Tipo::Pdf, false, false, true, false},
        {3, Tipo::HtmlResultados, false, true, false, false},
        {4, Tipo::HtmlResultadosVarios, false, true, false, true},
        {5, Tipo::PdfDetalle, true, false, true, false},
        {6, Tipo::PdfDetalleVarios, true, false, true, true},
        {7, Tipo::HtmlDetalle, true, true, false, false},
        {8, Tipo::HtmlDetalleVarios, true, true, false, true},
        {9, std::nullopt, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_EQ(ExportKinds::DeNumero(c.numero), c.tipo);
        if (!c.tipo) {
            continue;
        }
        EXPECT_EQ(ExportKinds::Numero(*c.tipo), c.numero);
        EXPECT_EQ(ExportKinds::EsDetalle(*c.tipo), c.detalle);
        EXPECT_EQ(ExportKinds::EsHtml(*c.tipo), c.html);
        EXPECT_EQ(ExportKinds::EsPdf(*c.tipo), c.pdf);
        EXPECT_EQ(ExportKinds::VariosArchivos(*c.tipo), c.varios);
    }
}

}  // namespace
