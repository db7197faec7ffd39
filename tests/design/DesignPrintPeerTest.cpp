// The Design section prints a range of the survey's pages: pdfinfo counts the sheets of the PDF,
// which must be the sheets each printed page needs at the printable size.
#include <gtest/gtest.h>
#include <QAction>

#include "DesignSurvey.h"
#include "WindowFixture.h"
#include "app/widgets/App.h"
#include "design/PagePicture.h"
#include "design/PageRenderer.h"
#include "preferences/PreferencesHolder.h"

namespace {

TEST_F(SurveyWindowTest, PrintingPagesTwoToThreeGivesTheSheetsTheyNeed) {
    const QString path = folder.file("Print.ovs");
    DesignSurvey ids;
    {
        PageSurvey survey(path);
        ids = BuildDesignSurvey(survey);
        // The third page runs over more than one sheet.
        for (int i = 0; i < 14; ++i) {
            const int preid =
                survey.AddQuestion(ids.rank, QStringLiteral("Extra question %1?").arg(i + 1), 3);
            survey.AddAnswers(preid, {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
        }
        ASSERT_TRUE(survey.document.Save().Written());
        survey.document.Close();
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    services->pdf = folder.file("Pages.pdf");
    services->fromPage = 2;
    services->toPage = 3;
    Item(MenuItem::ArchivoImprimir)->trigger();
    ASSERT_EQ(services->printDialogs, 1);

    // The print arithmetic: each page laid out for the printable width less 10, cut into sheets.
    QPrinter* printer = app->MyPrinterSetup();
    ASSERT_NE(printer, nullptr);
    const QSize sheet(printer->width(), printer->height());
    qsizetype expected = 0;
    for (const int pagid : {ids.grid, ids.rank}) {
        QList<int> blocks;
        QList<int> heights;
        const PageRenderSettings settings =
            PagePicture::ConfigurarDibujo(window->DBLite(), *ModFuncionesOV::PreferenciasVigentes(), pagid, 0,
                                          sheet.width() - 10, sheet.height());
        const auto page = PageRenderer::Installed().Dibujo(window->DBLite(), settings, blocks, heights);
        ASSERT_TRUE(page);
        expected += PagePicture::PiezasImpresion(page->Size(), sheet).size();
    }
    EXPECT_GE(expected, 3) << "the third page takes more than one sheet";

    const ProgramRun info = RunProgram("pdfinfo", {services->pdf});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString pages = info.out.section("Pages:", 1).section('\n', 0, 0).trimmed();
    EXPECT_EQ(pages.toInt(), expected) << info.out.toStdString();
}

}  // namespace
