// Export and print of the Analysis views in a real survey window, offscreen: the comma-separated
// text of a question, its open answers and a cross-tabulation read back by Python's csv module,
// from answers and group names holding quotes, commas, line breaks and non-Latin text; the print
// dialog's page range and copies over a list of pictures counted by pdfinfo and told apart by
// pdftoppm; the views printed to PDF as drawing (pdftotext reads their texts, pdfimages finds their
// chart alone, whole and sharp); a cancelled print dialog printing nothing; and the details
// print window printing the selected respondent or every one listed, each on sheets of their own;
// and what Print and Export write for each view against the committed outputs of golden/views.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "AnalysisViewFixture.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "common/platform/FilePlacer.h"
#include "design/PagePicture.h"
#include "design/widgets/clsImpresion.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/OtherUsers.h"
#include "document/PreguntasCruzadas.h"
#include "document/Respuestas.h"
#include "export/widgets/ImpresionVista.h"
#include "export/widgets/winImprimir.h"
#include "section/ModFuncionesOVVistas.h"
#include "support/FolderCases.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;

constexpr int kRowQ10 = 1;
constexpr int kRowQ20 = 2;
constexpr int kRowQ30 = 3;
constexpr int kRowQ40 = 4;

using Comando = ccSeccionAnalyzer::ComandoContextual;

class ViewExportWindowTest : public AnalysisViewTest {
  protected:
    // The results store's survey (single choice 10, multiple choice 20 with an extra text box on
    // Water, open text 30, date 40) with its six respondents; labels, typed answers and a group of
    // typed answers that hold quotes, commas, line breaks and Cyrillic; one cross-tabulation.
    QString Survey() {
        SurveyFilling survey(MakeSurvey(QStringLiteral("Views.ovs")));
        Database& db = survey.db();
        const QString page = survey.Pages().value(0);
        survey.Run(
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                "atributo) VALUES (10, %1, 'Q10', 'Which colour?', 3, 0, 1, '0'), (20, %1, 'Q20/\"drinks\"', "
                "'What do you drink?', 5, 0, 2, '1'), (30, %1, 'Q30', 'Anything else?', 1, 0, 3, ''), "
                "(40, %1, 'Q40', 'When?', 11, 0, 4, '2')")
                .arg(page));
        survey.Run(QStringLiteral(
                       "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (101, 10, %1, "
                       "'Red', 0), (102, 10, %1, 'Green', 0), (103, 10, %1, 'Blue', 0), (201, 20, %1, "
                       "'Tea, \"black\"', 0), (202, 20, %1, 'Кофе', 0), (203, 20, %1, 'Water', 0)")
                       .arg(page));
        survey.ImportReplies();
        survey.Run(
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (20, 2, 'tea \"please\"'), (21, 7, "
            "'sparkling,' || char(13, 10) || 'with ice'), (22, 14, 'чай')");
        survey.Run(
            "UPDATE ovextras SET extraanswer = 'Hello, \"world\"' || char(13, 10) || 'second line' WHERE "
            "sraid "
            "= 1");
        survey.Run("UPDATE ovextras SET extraanswer = 'Привет' WHERE sraid = 3");
        Respuestas respuestas(&db);
        const int gruid = respuestas.CrearGrupo(QStringLiteral("Tea, \"hot\"\nor cold"));
        EXPECT_GT(gruid, 0);
        respuestas.InsertarGrupoExistente({20, 22}, gruid);
        EXPECT_GT(PreguntasCruzadas(&db).Insertar(QStringLiteral("Colour by drink"), 10, 20), 0);
        return survey.Saved();
    }
    // A matrix group "Rating, \"2026\"" (rows Taste 60 and Price 61, each Good or Bad); six
    // respondents: Taste Good 1-4, Bad 5-6; Price Good 1-2, Bad 3-5.
    QString MatrixSurvey() {
        SurveyFilling survey(MakeSurvey(QStringLiteral("Matrix.ovs")));
        Database& db = survey.db();
        const QString page = survey.Pages().value(0);
        survey.Run(QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                       "atributo) VALUES (60, %1, 'M1', 'Taste, \"overall\"', 9, 0, 1, '0'), (61, %1, "
                       "'M2', 'Цена', 9, 0, 2, '0')")
                       .arg(page));
        survey.Run(
            "INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES (7, 'Rating, \"2026\"', "
            "'Rate us', '')");
        survey.Run("INSERT INTO predmatriz(preid, matid) VALUES (60, 7), (61, 7)");
        survey.Run(QStringLiteral(
                       "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (601, 60, %1, "
                       "'Good', 0), (602, 60, %1, 'Bad', 0), (611, 61, %1, 'Good', 0), (612, 61, %1, "
                       "'Bad', 0)")
                       .arg(page));
        survey.AnswerMatrix();
        Respuestas(&db).LlenarResumenRespuesta();
        return survey.Saved();
    }
    // The matrix survey's results, its group shown; none when the window or the page did not come.
    ccSeccionAnalyzer* OpenMatrix() {
        ccSeccionAnalyzer* section = OpenResults(MatrixSurvey());
        if (section == nullptr) {
            return nullptr;
        }
        clsListBoxIndice& outline = section->lbEsquema();
        for (int row = 0; row < outline.ListCount(); ++row) {
            if (outline.Tag(row).contains("matriz")) {
                outline.SetListIndex(row);
            }
        }
        return section->ppChart().currentIndex() == ccSeccionAnalyzer::kPaginaMatriz ? section : nullptr;
    }
    // File > Export Item into the file; the rows Python's csv module reads from it.
    QList<QStringList> Export(const QString& name) {
        const QString file = folder.file(name);
        dialogs->answers.push_back(file);
        Item(MenuItem::ArchivoExportarItem)->trigger();
        const ProgramRun python =
            RunProgram("python3", {"-c",
                                   "import csv, json, sys\n"
                                   "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                   "    print(json.dumps(list(csv.reader(f))))",
                                   file});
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
    // The lines pdftotext reads from the file.
    static QStringList PdfText(const QString& pdf) {
        const ProgramRun text = RunProgram("pdftotext", {"-layout", pdf, "-"});
        EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
        return text.out.split('\n');
    }
    struct PdfImage {
        int page = 0;
        int width = 0;
        int height = 0;
        QString encoding;
        int ppi = 0;
    };
    // The pictures of the file as pdfimages lists them.
    static QList<PdfImage> PdfImages(const QString& pdf) {
        const ProgramRun list = RunProgram("pdfimages", {"-list", pdf});
        EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
        QList<PdfImage> images;
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        for (const QString& line : list.out.split('\n').mid(2)) {
            const QStringList cells = line.simplified().split(' ');
            if (cells.size() < 14 || cells.at(2) != "image") {
                continue;
            }
            images << PdfImage{cells.at(0).toInt(), cells.at(3).toInt(), cells.at(4).toInt(), cells.at(8),
                               cells.at(12).toInt()};
        }
        return images;
    }
    static int Pages(const QString& pdf) {
        const ProgramRun info = RunProgram("pdfinfo", {pdf});
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        return info.out.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
    }
    // The sheets as pdftoppm renders them at that resolution.
    QList<QImage> Sheets(const QString& pdf, int dpi) {
        const QString prefix = folder.file(QFileInfo(pdf).completeBaseName() + "-sheet");
        const ProgramRun render = RunProgram("pdftoppm", {"-r", QString::number(dpi), "-png", pdf, prefix});
        EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
        QList<QImage> sheets;
        for (int page = 1; page <= Pages(pdf); ++page) {
            QImage sheet;
            for (const QString& digits :
                 {QStringLiteral("%1"), QStringLiteral("%1").arg(page, 2, 10, QChar('0'))}) {
                if (sheet.load(prefix + '-' + digits.arg(page) + ".png")) {
                    break;
                }
            }
            sheets << sheet;
        }
        return sheets;
    }
    // The colour at the middle of the top left of each sheet, as pdftoppm renders them.
    QList<QColor> SheetColours(const QString& pdf) {
        QList<QColor> colours;
        for (const QImage& sheet : Sheets(pdf, 10)) {
            // Rendering shades a colour slightly: each channel read as on or off.
            const QColor c = sheet.isNull() ? QColor() : sheet.pixelColor(2, 2);
            colours << (sheet.isNull() ? QColor()
                                       : QColor(c.red() > 127 ? 255 : 0, c.green() > 127 ? 255 : 0,
                                                c.blue() > 127 ? 255 : 0));
        }
        return colours;
    }
    static QImage Solid(const QSize& size, QColor colour) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }
    static QList<QStringList> Cells(const QTreeWidget& table) {
        QList<QStringList> rows;
        QStringList headings;
        for (int column = 0; column < table.columnCount(); ++column) {
            headings << table.headerItem()->text(column);
        }
        rows << headings;
        for (int row = 0; row < table.topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column) {
                cells << table.topLevelItem(row)->text(column);
            }
            rows << cells;
        }
        return rows;
    }

    // ---- What Print and Export write, against the committed outputs ----
    // golden/views holds what they wrote for each view as the program stood before they drew from
    // the results the views hand over instead of the views' controls. ORVENDA_RECORD_VIEW_GOLDENS=1
    // writes them anew (look at them before committing them); ORVENDA_VIEW_OUTPUTS=<folder> keeps
    // every output there too, with the printed pictures as pdfimages extracts them, so that two
    // builds' outputs can be compared byte for byte.
    static QString GoldenFile(const QString& name) {
        return SourceDir() + "/tests/export/golden/views/" + name;
    }
    static bool Recording() { return qEnvironmentVariableIsSet("ORVENDA_RECORD_VIEW_GOLDENS"); }
    static QString KeptFile(const QString& name) {
        const QString kept = qEnvironmentVariable("ORVENDA_VIEW_OUTPUTS");
        return kept.isEmpty() || !QDir().mkpath(kept) ? QString() : kept + '/' + name;
    }
    static void Keep(const QString& name, const QByteArray& bytes) {
        if (const QString kept = KeptFile(name); !kept.isEmpty()) {
            QFile file(kept);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
                << kept.toStdString();
        }
    }
    static QByteArray Png(const QImage& picture) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }
    static void SameText(const QString& name, const QByteArray& text) {
        Keep(name, text);
        if (Recording()) {
            QFile file(GoldenFile(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
                << name.toStdString();
            return;
        }
        EXPECT_EQ(FileBytes(GoldenFile(name)).toStdString(), text.toStdString()) << name.toStdString();
    }
    // The same picture but a few pixels of text edges (another FreeType draws them otherwise).
    static void SamePicture(const QString& name, const QImage& picture) {
        Keep(name, Png(picture));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        if (Recording()) {
            ASSERT_TRUE(picture.save(GoldenFile(name), "PNG")) << name.toStdString();
            return;
        }
        const QImage expected(GoldenFile(name));
        ASSERT_EQ(picture.size(), expected.size()) << name.toStdString();
        EXPECT_LE(DifferingPixels(picture.convertToFormat(QImage::Format_RGB32),
                                  expected.convertToFormat(QImage::Format_RGB32)),
                  picture.width() * picture.height() / 200)
            << name.toStdString();
    }
    // File > Export Item: the comma-separated text, byte for byte.
    void ExportOutput(const QString& name) {
        const QString file = folder.file(name + ".csv");
        dialogs->answers.push_back(file);
        Item(MenuItem::ArchivoExportarItem)->trigger();
        SameText(name + ".csv", FileBytes(file));
    }
    // A chart's export from the context menu: the picture written, or the message shown instead.
    void ChartOutput(ccSeccionAnalyzer& section, Comando command, const QString& name) {
        const QString file = folder.file(name + ".png");
        dialogs->answers.push_back(file);
        const std::size_t boxes = scope.boxes().shown.size();
        section.AccionesContextualMenuEsquema(command);
        if (scope.boxes().shown.size() > boxes) {
            dialogs->answers.clear();
            SameText(name + ".txt", scope.boxes().shown.back().text.toUtf8());
            return;
        }
        Keep(name + "-written.png", FileBytes(file));
        SamePicture(name + ".png", QImage(file));
    }
    // File > Print into a PDF: its texts as pdftotext reads them, its pictures' sizes, encodings and
    // resolutions as pdfimages lists them, and its sheets as pdftoppm renders them.
    void PrintOutput(const QString& name) {
        services->pdf = folder.file(name + ".pdf");
        Item(MenuItem::ArchivoImprimir)->trigger();
        SameText(name + ".txt", PdfText(services->pdf).join('\n').toUtf8());
        QStringList pictures;
        for (const PdfImage& image : PdfImages(services->pdf)) {
            pictures << QStringLiteral("page %1: %2 x %3 %4 %5 ppi")
                            .arg(image.page)
                            .arg(image.width)
                            .arg(image.height)
                            .arg(image.encoding)
                            .arg(image.ppi);
        }
        SameText(name + "-pictures.txt", pictures.join('\n').toUtf8());
        const QList<QImage> sheets = Sheets(services->pdf, 30);
        for (qsizetype sheet = 0; sheet < sheets.size(); ++sheet) {
            SamePicture(QStringLiteral("%1-sheet-%2.png").arg(name).arg(sheet + 1), sheets.at(sheet));
        }
        if (const QString kept = KeptFile(name + "-picture"); !kept.isEmpty()) {
            EXPECT_EQ(RunProgram("pdfimages", {"-png", services->pdf, kept}).exitCode, 0);
        }
    }
    // A state of the views, and what of it is written.
    struct State {
        QString name;
        std::function<void()> show;
        QList<Comando> charts;  // each chart's export, named after the state and the command
    };
    void Outputs(ccSeccionAnalyzer& section, const QList<State>& states) {
        for (const State& state : states) {
            SCOPED_TRACE(state.name.toStdString());
            state.show();
            ExportOutput(state.name);
            for (const Comando chart : state.charts) {
                ChartOutput(section, chart,
                            state.name + (chart == Comando::ExportarChart ? "-chart" : "-matrix-chart"));
            }
            PrintOutput(state.name);
        }
    }
};

TEST_F(ViewExportWindowTest, EachViewsTextReadsBackCellByCell) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);

    // The answer table: answers, then the group, then the typed answers in no group; the
    // skipped row is not written. The proposed name keeps no separator or quote.
    section->lbEsquema().SetListIndex(kRowQ20);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    EXPECT_EQ(Export("question.csv"), QList<QStringList>({{"Answers", "Percentage", "Quantity"},
                                                          {"Tea, \"black\"", "60.0%", "3"},
                                                          {"Кофе", "40.0%", "2"},
                                                          {"Water", "20.0%", "1"},
                                                          {"[G]Tea, \"hot\"\nor cold", "10.0%", "2"},
                                                          {"[A]sparkling,\r\nwith ice", "5.0%", "1"},
                                                          {"[A]with milk", "5.0%", "1"}}));
    ASSERT_FALSE(dialogs->asked.isEmpty());
    EXPECT_TRUE(dialogs->asked.last().contains(" | Q20drinks.csv | ")) << dialogs->asked.last().toStdString();

    // The open answers of the page on show, their line breaks whole again.
    section->lbEsquema().SetListIndex(kRowQ30);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaAbiertas);
    EXPECT_EQ(Export("open.csv"), QList<QStringList>({{"#", "User ID", "Answers"},
                                                      {"1", "1", "Hello, \"world\"\r\nsecond line"},
                                                      {"2", "2", "Привет"},
                                                      {"3", "4", "Hello"},
                                                      {"4", "5", "a|b|"}}));

    // The cross-tabulation as its table shows it, without the grand total's row.
    section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaCruzada);
    {
        const QSignalBlocker quiet(&section->lbEsquema());
        section->lbEsquema().clearSelection();
    }
    ASSERT_EQ(section->lbEsquema().ListIndex(), -1);
    QList<QStringList> shown = Cells(section->paginaCruzada().lbCruzadas());
    ASSERT_GE(shown.size(), 3);
    shown.removeLast();
    EXPECT_EQ(Export("cross.csv"), shown);
    EXPECT_TRUE(dialogs->asked.last().contains(" | Colour by drink.csv | "))
        << dialogs->asked.last().toStdString();
    EXPECT_EQ(section->lbEsquema().ListIndex(), 0) << "the cross-tabulation on show is selected again";

    // A cancelled save dialog writes nothing.
    const qsizetype asked = dialogs->asked.size();
    Item(MenuItem::ArchivoExportarItem)->trigger();
    EXPECT_EQ(dialogs->asked.size(), asked + 1);
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar()) << "exporting writes nothing into the survey";
}

TEST_F(ViewExportWindowTest, TheMatrixExportsItsTableOrItsRowQuestion) {
    ccSeccionAnalyzer* section = OpenMatrix();
    ASSERT_NE(section, nullptr);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::VerCantidadMatriz);
    EXPECT_EQ(
        Export("matrix.csv"),
        QList<QStringList>({{"", "Good", "Bad"}, {"Taste, \"overall\"", "4", "2"}, {"Цена", "2", "3"}}));
    EXPECT_TRUE(dialogs->asked.last().contains(" | Rating, 2026.csv | "))
        << dialogs->asked.last().toStdString();

    // After the row question's table built its menu, the row question's answers.
    section->paginaMatriz().lbDatosMatriz().setCurrentItem(
        section->paginaMatriz().lbDatosMatriz().topLevelItem(0));
    section->AbrirCmLbDatosPreguntaMatriz = true;
    const QList<QStringList> question = Export("row.csv");
    ASSERT_FALSE(question.isEmpty());
    EXPECT_EQ(question.first(), QStringList({"Answers", "Percentage", "Quantity"}));
    EXPECT_EQ(question.size(), 3);

    // The matrix prints: its chart, its table and the row question's chart and answers, the
    // tables as texts, each chart one picture.
    services->pdf = folder.file("matrix.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    EXPECT_GE(Pages(services->pdf), 1);
    const QString text = PdfText(services->pdf).join('\n');
    for (const char* expected : {"Taste, \"overall\"", "Цена", "Good", "Bad", "Answers"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    const QList<PdfImage> charts = PdfImages(services->pdf);
    EXPECT_EQ(charts.size(), 2) << "the matrix chart and the row question's";
    for (const PdfImage& chart : charts) {
        EXPECT_NE(chart.encoding, "jpeg");
        EXPECT_GE(chart.ppi, 250);
    }
}

TEST_F(ViewExportWindowTest, TheListPrintsTheChosenPicturesEachCopyCollated) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    const QSize sheet(printer.width(), printer.height());
    const QList<QImage> pictures = {Solid(sheet, Qt::red), Solid(sheet, Qt::green), Solid(sheet, Qt::blue),
                                    Solid(sheet, Qt::yellow), Solid(sheet, Qt::cyan)};

    // Pages 2 to 3 of five pictures: the second and the third.
    services->pdf = folder.file("range.pdf");
    services->fromPage = 2;
    services->toPage = 3;
    EXPECT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
    EXPECT_EQ(SheetColours(services->pdf), QList<QColor>({Qt::green, Qt::blue}));

    // A page range beyond the pictures prints nothing.
    services->pdf = folder.file("beyond.pdf");
    services->fromPage = 6;
    services->toPage = 7;
    EXPECT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
    EXPECT_FALSE(QFile::exists(services->pdf));

    // Two copies of a picture two sheets high: all its sheets, then all of them again.
    QImage tall = Solid(QSize(sheet.width(), sheet.height() * 2), Qt::red);
    for (int y = sheet.height(); y < tall.height(); ++y) {
        for (int x = 0; x < tall.width(); ++x) {
            tall.setPixelColor(x, y, Qt::blue);
        }
    }
    services->pdf = folder.file("copies.pdf");
    services->fromPage = 0;
    services->toPage = 0;
    printer.setCopyCount(2);
    EXPECT_EQ(clsImpresion().Imprimir({tall}, printer), 1);
    EXPECT_EQ(SheetColours(services->pdf), QList<QColor>({Qt::red, Qt::blue, Qt::red, Qt::blue}));
    printer.setCopyCount(1);

    // 1.5 sheets wide and 2.2 high: three rows of two sheets.
    services->pdf = folder.file("large.pdf");
    EXPECT_EQ(clsImpresion().Imprimir(
                  {Solid(QSize(sheet.width() * 3 / 2, sheet.height() * 22 / 10), Qt::red)}, printer),
              1);
    EXPECT_EQ(Pages(services->pdf), 6);

    // A cancelled print dialog prints nothing.
    services->acceptPrint = false;
    services->pdf = folder.file("cancelled.pdf");
    EXPECT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
    EXPECT_FALSE(QFile::exists(services->pdf));
}

// Printing into a file prints into a staged file that goes into place as an export does: the file
// gets what the umask gives; a link at the chosen name, made before the print or just before the
// file goes into place, is replaced and what it points to stays as it was; a pipe at the name, or
// a folder of another user's that would hold it, takes nothing and is named. The printer keeps
// the chosen name for the next print, and nothing of the program's own is left.
TEST_F(ViewExportWindowTest, PrintingIntoAFileIsPlacedAsAnExportIs) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    const QList<QImage> pictures = {Solid(QSize(printer.width(), printer.height()), Qt::red)};
    const auto mode = [](const QString& path) {
        struct stat found {};
        return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode : mode_t(0);
    };
    const QString kept = folder.file("kept elsewhere.pdf");
    const auto keep = [&] {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("the author's own");
    };
    const auto nothingOfTheProgram = [&] {
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::AllEntries).filter(".orvenda"),
                  QStringList());
    };
    for (const mode_t mask : {mode_t(077), mode_t(002), mode_t(022)}) {
        SCOPED_TRACE(QString::number(mask, 8).toStdString());
        const UmaskScope scope(mask);
        services->pdf = folder.file(QStringLiteral("printed%1.pdf").arg(mask, 3, 8, QChar('0')));
        ASSERT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
        EXPECT_EQ(Pages(services->pdf), 1);
        EXPECT_EQ(mode(services->pdf) & 07777, 0666 & ~mask);
        EXPECT_EQ(printer.outputFileName(), services->pdf);
        nothingOfTheProgram();
    }

    services->pdf = folder.file("linked.pdf");
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a link made just before the file goes into place" : "a link at the name");
        keep();
        QFile::remove(services->pdf);
        if (late) {
            FilePlacer::beforePlacing = [](const QString& place) {
                ASSERT_TRUE(QFile::link(QFileInfo(place).dir().filePath("kept elsewhere.pdf"), place));
            };
        } else {
            ASSERT_TRUE(QFile::link(kept, services->pdf));
        }
        ASSERT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
        FilePlacer::beforePlacing = nullptr;
        EXPECT_FALSE(QFileInfo(services->pdf).isSymLink());
        EXPECT_EQ(Pages(services->pdf), 1);
        EXPECT_EQ(FileBytes(kept), "the author's own");
        nothingOfTheProgram();
    }

    const QString pipe = folder.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    services->pdf = pipe;
    ASSERT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
    EXPECT_TRUE(
        BoxTexts().contains("Nothing was printed into \"pipe.pdf\": there is something other than a file "
                            "at that place. Print again into another file."))
        << BoxTexts().join(" / ").toStdString();
    EXPECT_EQ(printer.outputFileName(), pipe);
    nothingOfTheProgram();

    if (OtherUserProcess::Unavailable().isEmpty()) {
        const QString theirs = folder.file("theirs");
        ASSERT_TRUE(QDir().mkdir(theirs));
        ASSERT_EQ(
            ::chown(QFile::encodeName(theirs).constData(), OtherUserProcess::Uid(), static_cast<gid_t>(-1)),
            0);
        ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
        services->pdf = theirs + "/printed.pdf";
        ASSERT_EQ(clsImpresion().Imprimir(pictures, printer), 1);
        EXPECT_TRUE(
            BoxTexts().contains("Nothing was printed into \"printed.pdf\": the folder \"" + theirs +
                                "\" is another user's (\"nobody\"), who may replace whatever is put into it. "
                                "Print again into another file."))
            << BoxTexts().join(" / ").toStdString();
        EXPECT_EQ(QDir(theirs).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// Printing into a file judges the way to it as every writer does, printed by an author who is not
// root: where the folder chosen, or the one above it, is one every user or others may write
// without the sticky bit, another user's, or one an access list lets another user write, nothing
// is printed and the folder is named; one with the sticky bit, or one the author's group may
// write, takes the printed file.
TEST_F(ViewExportWindowTest, PrintingIntoAFileJudgesTheWholeWayToIt) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    if (RunProgram("setfacl", {"--version"}).exitCode != 0) {
        GTEST_SKIP() << "setfacl is not installed (package acl)";
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    const QList<QImage> pictures = {Solid(QSize(printer.width(), printer.height()), Qt::red)};
    const uid_t author = SpareUid();
    const gid_t authorGroup = SpareGid();
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    int round = 0;
    for (const FolderCases::Case& way : FolderCases::All()) {
        for (const bool above : {false, true}) {
            SCOPED_TRACE(QStringLiteral("the %1 %2")
                             .arg(above ? "folder above the one chosen" : "folder chosen", way.what)
                             .toStdString());
            const QString judged = QStringLiteral("way%1").arg(++round);
            const uid_t owner = way.nobodys ? OtherUserProcess::Uid() : above ? 0 : author;
            const QString made = MadeFor(folder.file(judged), owner, authorGroup, way.mode);
            if (way.acl != nullptr) {
                ASSERT_EQ(RunProgram("setfacl", {"-m", way.acl, made}).exitCode, 0);
            }
            const QString into = above ? MadeFor(made + "/named", author, authorGroup, 0755) : made;
            services->pdf = into + "/printed.pdf";
            const AsUserRun run = RunAsUser(author, authorGroup, [&] {
                const int printed = clsImpresion().Imprimir(pictures, printer);
                return QByteArray::number(printed) + "|" + BoxTexts().join(" / ").toUtf8();
            });
            ASSERT_TRUE(run.ran);
            if (way.refusal.isEmpty()) {
                EXPECT_EQ(run.answer, "1|");
                EXPECT_EQ(Pages(services->pdf), 1);
            } else {
                EXPECT_EQ(run.answer,
                          QStringLiteral("1|Nothing was printed into \"printed.pdf\": %1. Print again into "
                                         "another file.")
                              .arg(way.refusal.arg(folder.file(judged)))
                              .toUtf8());
                EXPECT_EQ(QDir(into).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList());
            }
        }
    }
}

// A view's page range chooses among its sheets; its copies are collated.
TEST_F(ViewExportWindowTest, AViewsPageRangeChoosesItsSheets) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    const QSize sheet(printer.width(), printer.height());
    ImprimirVista::Vista vista;
    int top = 0;
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        ImprimirVista::Bloque band = ImprimirVista::Dibujo(Solid(sheet - QSize(0, 10), colour), false);
        band.area.moveTop(top);
        top += sheet.height();
        vista.bloques << band;
    }
    services->pdf = folder.file("range.pdf");
    services->fromPage = 2;
    services->toPage = 3;
    EXPECT_EQ(ImpresionVista::Imprimir(vista, printer), 1);
    EXPECT_EQ(SheetColours(services->pdf), QList<QColor>({Qt::green, Qt::blue}));

    services->pdf = folder.file("copies.pdf");
    services->fromPage = 0;
    services->toPage = 0;
    printer.setCopyCount(2);
    EXPECT_EQ(ImpresionVista::Imprimir(vista, printer), 1);
    EXPECT_EQ(SheetColours(services->pdf),
              QList<QColor>({Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green, Qt::blue}));
    printer.setCopyCount(1);

    services->pdf = folder.file("beyond.pdf");
    services->fromPage = 4;
    services->toPage = 5;
    EXPECT_EQ(ImpresionVista::Imprimir(vista, printer), 1);
    EXPECT_FALSE(QFile::exists(services->pdf));
}

// A view goes on paper as drawing: its texts as texts that pdftotext reads, its chart one
// lossless picture at a printer's resolution, kept whole on one sheet with its legend (scaled to
// the sheet's width where it is wider), no picture of a whole sheet.
TEST_F(ViewExportWindowTest, AViewPrintsAsDrawingWithItsChartWholeOnOneSheet) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    // A window so large that the question's chart, a pie with its legend, is wider than a sheet.
    WindowOf(*section).resize(1800, 1400);
    section->lbEsquema().SetListIndex(kRowQ20);
    ASSERT_TRUE(
        WindowOf(*section).DBLite()->Execute("UPDATE predgrafico SET tipo = 'torta' WHERE preid = 20"));
    QTest::qWait(1);
    section->ColocarResultados();
    const QImage chart = section->paginaPregunta().cvChart().Picture();
    ASSERT_FALSE(chart.isNull());

    services->pdf = folder.file("question.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    ASSERT_EQ(services->printDialogs, 1);
    QPrinter* printer = app->MyPrinterSetup();
    ASSERT_NE(printer, nullptr);
    const QSize sheet(printer->width(), printer->height());
    ASSERT_GT(chart.deviceIndependentSize().width() * 0.8, sheet.width());
    // The chart scaled to the sheet's width, the heading and six rows below it: one sheet.
    EXPECT_EQ(Pages(services->pdf), 1);
    const QStringList text = PdfText(services->pdf);
    for (const char* expected : {"Answers", "Tea, \"black\"", "Кофе", "Water", "60.0", "10.0", "with milk"}) {
        EXPECT_TRUE(text.join('\n').contains(QString::fromUtf8(expected))) << expected;
    }
    const QList<PdfImage> images = PdfImages(services->pdf);
    ASSERT_EQ(images.size(), 1) << "the chart alone is a picture";
    const PdfImage& pie = images.first();
    EXPECT_EQ(pie.page, 1);
    EXPECT_NE(pie.encoding, "jpeg");
    EXPECT_GE(pie.ppi, 250);
    EXPECT_LE(pie.ppi, 450) << "drawn for the size it is printed at";
    // Drawn as wide as the sheet, at the chart's proportions.
    EXPECT_NEAR(pie.width * 72.0 / pie.ppi, sheet.width(), 2);
    EXPECT_NEAR(double(pie.width) / pie.height, double(chart.width()) / chart.height(), 0.02);

    // The open answers and the cross-tabulation print their texts; a cancelled dialog prints
    // nothing.
    section->lbEsquema().SetListIndex(kRowQ30);
    services->pdf = folder.file("open.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    EXPECT_GE(Pages(services->pdf), 1);
    EXPECT_TRUE(PdfText(services->pdf).join('\n').contains("Привет"));
    EXPECT_TRUE(PdfImages(services->pdf).isEmpty());
    section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    services->pdf = folder.file("cross.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    EXPECT_GE(Pages(services->pdf), 1);
    const QString cross = PdfText(services->pdf).join('\n');
    EXPECT_TRUE(cross.contains("Rows:") && cross.contains("Columns:") && cross.contains("Кофе"))
        << cross.toStdString();
    EXPECT_TRUE(PdfImages(services->pdf).isEmpty());
    services->acceptPrint = false;
    services->pdf = folder.file("cancelled.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    EXPECT_EQ(services->printDialogs, 4);
    EXPECT_FALSE(QFile::exists(services->pdf));
}

// A question whose stored chart kind names no chart shows no chart, never the one shown before
// it, and prints and exports none; on paper its answer table stands as wide as its chart would
// have been, every label and figure whole on its row.
TEST_F(ViewExportWindowTest, AQuestionWithoutAChartPrintsAndExportsNoOtherQuestionsChart) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(
        WindowOf(*section).DBLite()->Execute("UPDATE predgrafico SET tipo = 'spiral' WHERE preid = 10"));
    section->lbEsquema().SetListIndex(kRowQ20);
    ASSERT_FALSE(section->paginaPregunta().cvChart().Picture().isNull());
    section->lbEsquema().SetListIndex(kRowQ10);
    ASSERT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaPregunta);
    EXPECT_TRUE(section->paginaPregunta().cvChart().Picture().isNull())
        << "no chart, and none of the question before";

    const std::size_t boxes = scope.boxes().shown.size();
    section->AccionesContextualMenuEsquema(Comando::ExportarChart);
    ASSERT_EQ(scope.boxes().shown.size(), boxes + 1);
    EXPECT_EQ(scope.boxes().shown.back().text, "Error: No image available to export.");

    services->pdf = folder.file("colour.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    const QStringList lines = PdfText(services->pdf);
    const QString text = lines.join('\n');
    EXPECT_FALSE(text.contains("Water")) << text.toStdString();
    EXPECT_TRUE(PdfImages(services->pdf).isEmpty()) << "no chart, and none of the question before";
    // Each row as the table on screen lists it: its label, its percentage and its count on one line.
    const QList<QStringList> shown = Cells(section->paginaPregunta().lbDatos());
    ASSERT_EQ(shown.size(), 4);
    QStringList printed;
    for (const QString& line : lines) {
        printed << line.simplified();
    }
    EXPECT_TRUE(printed.contains("Answers % #")) << text.toStdString();
    for (const QStringList& row : shown.mid(1)) {
        const QString figures = row.mid(0, 3).join(' ');
        EXPECT_TRUE(printed.contains(figures)) << figures.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(Export("colour.csv").value(1).value(0), "Red");
}

TEST_F(ViewExportWindowTest, TheDetailsPrintWindowPrintsOneRespondentPerSheetRun) {
    ccSeccionAnalyzer* section = OpenResults(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    section->MenuVista(ccSeccionAnalyzer::kVistaDetalles);
    QTRY_VERIFY_WITH_TIMEOUT(section->Detalles().Encabezados()->ArrayPreguntas.size() == 4, kEventLimitMs);
    clsListBoxIndice& list = section->lbEsquema();
    ASSERT_GE(list.ListCount(), 3);
    const auto sheets = [&](int row) {
        const QPrinter* printer = app->MyPrinterSetup();
        const QSize sheet(printer->width(), printer->height());
        const QImage picture = ModFuncionesOV::DibujarDetalleUsuario(list.CellTag(row, 0).toInt(), window);
        return PagePicture::PiezasImpresion(picture.size(), sheet).size();
    };
    const auto print = [&](const QString& pdf, const std::function<void(winImprimir&)>& drive) {
        services->pdf = folder.file(pdf);
        ModalWatch<winImprimir> watch(drive);
        Item(MenuItem::ArchivoImprimir)->trigger();
        // The survey window is in front again, as when the modal window closes on a desktop.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    };

    // No respondent selected: only "All details", every respondent in the list's order.
    {
        // Unselected behind the section's back, which keeps its shown row selected otherwise.
        const QSignalBlocker quiet(&list);
        list.clearSelection();
    }
    ASSERT_EQ(list.ListIndex(), -1);
    bool offered = true;
    print("all.pdf", [&](winImprimir& dialog) {
        offered = dialog.rbSeleccionado().isEnabled();
        EXPECT_TRUE(dialog.rbTodos().isChecked());
        dialog.pbImprimir().click();
    });
    EXPECT_FALSE(offered);
    qsizetype all = 0;
    for (int row = 0; row < list.ListCount(); ++row) {
        all += sheets(row);
    }
    EXPECT_EQ(Pages(folder.file("all.pdf")), all);

    // The selected respondent alone.
    list.SetListIndex(1);
    print("one.pdf", [](winImprimir& dialog) {
        EXPECT_TRUE(dialog.rbSeleccionado().isEnabled());
        EXPECT_TRUE(dialog.rbSeleccionado().isChecked());
        dialog.pbImprimir().click();
    });
    EXPECT_EQ(Pages(folder.file("one.pdf")), sheets(1));

    // A cancelled print dialog keeps the window open, and prints nothing.
    services->acceptPrint = false;
    bool open = false;
    print("none.pdf", [&](winImprimir& dialog) {
        dialog.pbImprimir().click();
        open = dialog.isVisible();
        dialog.pbCancelar().click();
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(QFile::exists(folder.file("none.pdf")));

    // The details operation: the page range selects respondents by their place in the list.
    services->acceptPrint = true;
    services->pdf = folder.file("range.pdf");
    services->fromPage = 2;
    services->toPage = 3;
    EXPECT_EQ(section->ImprimirDetalles(*app->MyPrinterSetup()), 1);
    // It draws with a new drawer's header lines, whatever the preferences switch on.
    const auto plain = [&](int row) {
        const QPrinter* printer = app->MyPrinterSetup();
        const std::unique_ptr<ModFuncionesOV::DibujoDetalle> drawer = window.NuevoDibujoDetalle();
        drawer->SetUsuarioID(list.CellTag(row, 0).toInt());
        return PagePicture::PiezasImpresion(drawer->Detalle().size(),
                                            QSize(printer->width(), printer->height()))
            .size();
    };
    EXPECT_EQ(Pages(services->pdf), plain(1) + plain(2));
}

// Print and Export of every view write what they wrote before, also when the view shows another
// question than before or was never shown.
TEST_F(ViewExportWindowTest, EachViewWritesItsCommittedOutputs) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(Survey());
    ASSERT_NE(section, nullptr);
    ChartOutput(*section, Comando::ExportarChart, "unshown-chart");
    ChartOutput(*section, Comando::ExportarChartMatriz, "unshown-matrix-chart");
    clsListBoxIndice& outline = section->lbEsquema();
    Outputs(*section,
            {
                {"question", [&] { outline.SetListIndex(kRowQ20); }, {Comando::ExportarChart}},
                {"other-question", [&] { outline.SetListIndex(kRowQ10); }, {Comando::ExportarChart}},
                {"open", [&] { outline.SetListIndex(kRowQ30); }, {}},
                {"other-open", [&] { outline.SetListIndex(kRowQ40); }, {}},
                {"cross", [&] { section->MenuVista(ccSeccionAnalyzer::kVistaCruzadas); }, {}},
            });
}

// The matrix: its table, the chart of the group and of its row question, and the row question's
// answers, with another row question selected, the table sorted by the user and in percentages.
TEST_F(ViewExportWindowTest, EachMatrixViewWritesItsCommittedOutputs) {
    ccSeccionAnalyzer* section = OpenMatrix();
    ASSERT_NE(section, nullptr);
    QTreeWidget& table = section->paginaMatriz().lbDatosMatriz();
    const QList<Comando> charts = {Comando::ExportarChartMatriz, Comando::ExportarChart};
    // The row question's chart on show, kept beside the outputs.
    const auto keepRow = [&](const QString& name) {
        Keep(name + "-row-canvas.png", Png(section->paginaMatriz().cvChartPreguntaMatriz().Picture()));
    };
    Outputs(*section, {
                          {"matrix", [&] { keepRow("matrix"); }, charts},
                          {"matrix-row",
                           [&] {
                               table.setCurrentItem(table.topLevelItem(1));
                               section->AbrirCmLbDatosPreguntaMatriz = true;
                               keepRow("matrix-row");
                           },
                           charts},
                          {"matrix-sorted",
                           [&] {
                               section->AbrirCmLbDatosPreguntaMatriz = false;
                               table.sortByColumn(1, Qt::AscendingOrder);
                               keepRow("matrix-sorted");
                           },
                           charts},
                          {"matrix-percent",
                           [&] {
                               section->AccionesContextualMenuEsquema(Comando::VerPorcentajeMatriz);
                               keepRow("matrix-percent");
                           },
                           charts},
                      });
}

}  // namespace
