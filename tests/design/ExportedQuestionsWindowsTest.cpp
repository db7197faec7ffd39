// Exported-questions files and Browser Preview from a real survey window, offscreen: File >
// Export Question and Import Question and the context menus' entries reach the Design section's
// commands, their dialogs start in the folder last used, and a final page's stored address reaches
// the browser only when it is a web address.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "DesignSurvey.h"
#include "OutlineInvariants.h"
#include "WindowFixture.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Paginas.h"
#include "preferences/AppState.h"

namespace {

using namespace DocumentWindowRules;

class ExportedQuestionsWindowsTest : public SurveyWindowTest {
  protected:
    QString MakeDesignSurvey(const QString& name) {
        const QString path = folder.file(name);
        PageSurvey survey(path);
        ids = BuildDesignSurvey(survey);
        EXPECT_TRUE(survey.document.Save().Written());
        survey.document.Close();
        return path;
    }
    static ccDiseno& Design(winPrincipal* window) {
        return *static_cast<ccDiseno*>(window->Seccion(kDiseno));
    }
    void Select(winPrincipal* window, const QString& tag) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        const int row = list.RowOfTag(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        list.SetListIndex(row);
    }

    DesignSurvey ids;
};

TEST_F(ExportedQuestionsWindowsTest, TheMenusExportAndImportThroughTheirDialogs) {
    winPrincipal* window = Open(MakeDesignSurvey("Menus.ovs"));
    ASSERT_NE(window, nullptr);
    BoxTexts();
    // The dialogs start in the test's folder, not in the user's documents.
    AppState::Get().DialogoExportar = folder.path();
    AppState::Get().DialogoImportar = folder.path();
    const QString question = folder.file("Q2.ove");
    const QString group = folder.file("group.ove");

    // File > Export Question on a question row; the context menu's entry on a group row.
    Select(window, QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro));
    ASSERT_TRUE(window->ItemActivo(MenuItem::ArchivoExportarItem));
    dialogs->answers = {question};
    window->EjecutarItem(MenuItem::ArchivoExportarItem);
    ASSERT_TRUE(QFile::exists(question));
    Select(window, QStringLiteral("matriz%1").arg(ids.matrixId));
    dialogs->answers = {group};
    Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::ExportarPregunta);
    ASSERT_TRUE(QFile::exists(group));
    ASSERT_EQ(dialogs->asked.size(), 2);
    // The first dialog proposes the question's name; the second starts where the first ended.
    EXPECT_TRUE(dialogs->asked.at(0).contains(folder.path() + "/Q2.ove"))
        << dialogs->asked.at(0).toStdString();
    EXPECT_TRUE(dialogs->asked.at(1).contains(folder.path() + "/G3.ove"))
        << dialogs->asked.at(1).toStdString();
    EXPECT_FALSE(window->NecesitaGuardar()) << "exporting changes nothing";

    // Import Question on a question row is refused before any dialog.
    dialogs->asked.clear();
    Select(window, QStringLiteral("%1-%2").arg(ids.open).arg(ids.intro));
    Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::ImportarPregunta);
    EXPECT_EQ(BoxTexts(), QStringList{"Error: Select a page to import"});
    EXPECT_TRUE(dialogs->asked.isEmpty());

    // File > Import Question and the context menu's entry on the empty page.
    Select(window, QString::number(ids.empty));
    dialogs->answers = {question};
    window->EjecutarItem(MenuItem::ArchivoImportarPregunta);
    Select(window, QString::number(ids.empty));
    dialogs->answers = {group};
    Design(window).AccionesMenuContextuales(DesignContextMenus::Comando::ImportarPregunta);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(OutlineLayout(*window->DBLite()),
              "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty(Q2(1),G3(1)[Q4,Q5,Q6]) End()");
    EXPECT_EQ(BrokenInvariants(*window->DBLite()), QStringList());
    const QString selected = Design(window).lbEsquema().Tag(Design(window).lbEsquema().ListIndex());
    EXPECT_TRUE(selected.startsWith("matriz")) << "the imported group's row is selected";
    EXPECT_TRUE(window->NecesitaGuardar());
    ASSERT_EQ(dialogs->asked.size(), 2);
    EXPECT_TRUE(dialogs->asked.at(1).contains(folder.path())) << dialogs->asked.at(1).toStdString();

    // A locked survey imports nothing and asks for no file.
    dialogs->asked.clear();
    window->SetBaseDatosLocked(true);
    window->EjecutarItem(MenuItem::ArchivoImportarPregunta);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(dialogs->asked.isEmpty());
}

TEST_F(ExportedQuestionsWindowsTest, APreviewOpensOnlyAWebAddress) {
    winPrincipal* window = Open(MakeDesignSurvey("Preview.ovs"));
    ASSERT_NE(window, nullptr);
    for (const char* address : {"file:///etc/passwd", "  https://example.org/thanks  "}) {
        ASSERT_EQ(
            Paginas(window->DBLite())
                .Actualizar(ids.final, "End", "End", "Thanks", {}, true, QString::fromUtf8(address), true),
            ids.final);
        Select(window, QString::number(ids.final));
        window->EjecutarItem(MenuItem::DisenoEncuestaVistaPrevia);
        Design(window).MenuPreviewScript();
    }
    EXPECT_EQ(services->opened, (QStringList{"https://example.org/thanks", "https://example.org/thanks"}));
}

}  // namespace
