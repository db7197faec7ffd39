// The survey window's menus offscreen: on a real survey file, in each section and state (a locked
// survey, results and invitees added, a table missing from the document, a file opened read-only),
// the shared menu bar shows what the enabling rules decide for the window's state, through the same
// refresh the menus get before they open.
#include <gtest/gtest.h>
#include <QAction>

#include "WindowFixture.h"
#include "window/MenuEnablingRules.h"

using namespace DocumentWindowRules;

namespace {

// The items that share Ctrl-1, Ctrl-2 and Ctrl-3.
const std::pair<MenuItem, MenuItem> kSharedShortcuts[] = {
    {MenuItem::AgregarPreguntaAbierta, MenuItem::VistasPreguntas},
    {MenuItem::AgregarPreguntaSimple, MenuItem::VistasDetalles},
    {MenuItem::AgregarPreguntaMultiple, MenuItem::PreguntaCruzadaVer},
};

class WindowMenusTest : public SurveyWindowTest {
  protected:
    // The menus after a refresh, compared with the rules for the window's state now (an item that
    // nothing carries out in the window is off); the shared shortcuts never reach two items.
    void ExpectMenusFollowTheRules(winPrincipal* window, const char* when) {
        app->MenuBar().RefreshEnabledStates();
        const MenuStates states = window->EstadosItems();
        for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
            // Qt never enables a hidden item (a preliminary build's items in a release).
            const QAction* item = app->MenuBar().Item(it.key());
            EXPECT_EQ(item->isEnabled(), it.value() && item->isVisible()) << when << ": " << it.key();
        }
        for (auto it = states.checked.cbegin(); it != states.checked.cend(); ++it) {
            EXPECT_EQ(app->MenuBar().Item(it.key())->isChecked(), it.value()) << when << ": " << it.key();
        }
        EXPECT_FALSE(app->MenuBar().Item(MenuItem::InvitarBaseDatos)->isVisible()) << when;
        if (states.exportText) {
            EXPECT_EQ(app->MenuBar().Item(MenuItem::ArchivoExportarItem)->text(), *states.exportText) << when;
        }
        for (const auto& [design, analysis] : kSharedShortcuts) {
            EXPECT_FALSE(Enabled(design) && Enabled(analysis)) << when << ": " << design;
        }
        const QStringList boxes = BoxTexts();
        EXPECT_TRUE(boxes.isEmpty()) << when << ": " << boxes.join(" / ").toStdString();
    }

    bool Enabled(MenuItem item) { return app->MenuBar().Item(item)->isEnabled(); }
    bool Run(winPrincipal* window, const char* sql) { return window->DBLite()->Execute(sql); }
};

TEST_F(WindowMenusTest, TheMenusFollowTheSectionAndTheSurveysStateIncludingAMissingTable) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);

    // Design, the first page (not final) shown; the survey has two pages.
    ExpectMenusFollowTheRules(window, "design");
    EXPECT_EQ(window->EstadoMenus().selectedPageId, 1);
    EXPECT_EQ(window->EstadoMenus().pages, 2);
    for (const MenuItem item : {MenuItem::AgregarPreguntaAbierta, MenuItem::ArchivoImportarPregunta,
                                MenuItem::DisenoEncuestaReglas, MenuItem::DisenoEncuestaBloquearEncuesta,
                                MenuItem::ArchivoImprimir, MenuItem::EditBorrarElemento}) {
        EXPECT_TRUE(Enabled(item)) << item;
    }
    for (const MenuItem item :
         {MenuItem::VistasPreguntas, MenuItem::ArchivoExportarItem, MenuItem::InvitacionConfigurarConexion,
          MenuItem::ArchivoGuardar, MenuItem::ArchivoGuardarDiagrama}) {
        EXPECT_FALSE(Enabled(item)) << item;
    }
    EXPECT_EQ(app->MenuBar().Item(MenuItem::ArchivoExportarItem)->text(), "Export Question...");

    window->SetBaseDatosLocked(true);
    window->VerificarMenusActivos();
    ExpectMenusFollowTheRules(window, "design, locked");
    EXPECT_FALSE(Enabled(MenuItem::AgregarPreguntaAbierta));
    EXPECT_FALSE(Enabled(MenuItem::DisenoEncuestaAgregarPagina));
    EXPECT_TRUE(Checked(MenuItem::DisenoEncuestaBloquearEncuesta));
    window->SetBaseDatosLocked(false);

    // Analysis, before any result: the views are offered, the design kinds that share their keys
    // are not; nothing to export.
    window->CambiarVista(kAnalisis);
    ExpectMenusFollowTheRules(window, "analysis, no results");
    EXPECT_TRUE(Enabled(MenuItem::VistasPreguntas));
    EXPECT_FALSE(Enabled(MenuItem::AgregarPreguntaAbierta));
    EXPECT_FALSE(Enabled(MenuItem::ExportarEncuestaCSV));
    EXPECT_FALSE(Enabled(MenuItem::BaseDatosDescartarUsuarios));
    EXPECT_TRUE(Checked(MenuItem::VistaAnalisis));
    EXPECT_TRUE(Checked(MenuItem::VistasPreguntas));

    ASSERT_TRUE(Run(window, "INSERT INTO ovusers (susid) VALUES (1)"));
    ASSERT_TRUE(Run(window, "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (1, 1, 1, 1)"));
    ExpectMenusFollowTheRules(window, "analysis, results");
    EXPECT_TRUE(Enabled(MenuItem::ExportarEncuestaCSV));
    EXPECT_TRUE(Enabled(MenuItem::BaseDatosDescartarUsuarios));

    // A table gone from the document: the pass goes on, and what the count guards is withheld.
    ASSERT_TRUE(Run(window, "DROP TABLE ovusers"));
    ExpectMenusFollowTheRules(window, "analysis, ovusers missing");
    EXPECT_FALSE(window->EstadoMenus().respondents.has_value());
    EXPECT_FALSE(Enabled(MenuItem::ExportarEncuestaCSV));
    EXPECT_FALSE(Enabled(MenuItem::BaseDatosDescartarUsuarios));
    EXPECT_TRUE(Enabled(MenuItem::VistasDetalles));

    // Invitations, with and without invitees, and without their table; the survey is not by
    // invitation and says so.
    window->CambiarVista(kInvitaciones);
    BoxTexts();
    ExpectMenusFollowTheRules(window, "invitations, nobody");
    EXPECT_FALSE(Enabled(MenuItem::InvitacionExportar));
    EXPECT_FALSE(Enabled(MenuItem::ArchivoImprimir));
    EXPECT_FALSE(Enabled(MenuItem::VistaValidaciones));
    EXPECT_FALSE(Enabled(MenuItem::VistasPreguntas));
    EXPECT_FALSE(Enabled(MenuItem::AgregarPreguntaAbierta));
    EXPECT_TRUE(Enabled(MenuItem::InvitacionConfigurarCorreo));
    ASSERT_TRUE(Run(window, "INSERT INTO ovinvitations (sinid, email) VALUES (1, 'ana@example.org')"));
    ExpectMenusFollowTheRules(window, "invitations, one invitee");
    EXPECT_TRUE(Enabled(MenuItem::InvitacionExportar));
    EXPECT_TRUE(Enabled(MenuItem::InvitacionBorrar));
    ASSERT_TRUE(Run(window, "DROP TABLE ovinvitations"));
    ExpectMenusFollowTheRules(window, "invitations, ovinvitations missing");
    EXPECT_FALSE(Enabled(MenuItem::InvitacionExportar));

    // Back in Design the analysis items are off again, the views' marks stay as they were.
    window->CambiarVista(kDiseno);
    ExpectMenusFollowTheRules(window, "design again");
    EXPECT_FALSE(Enabled(MenuItem::VistasPreguntas));
    EXPECT_FALSE(Enabled(MenuItem::FiltrosNuevo));
    EXPECT_TRUE(Enabled(MenuItem::VistaValidaciones));
    EXPECT_TRUE(Checked(MenuItem::VistasPreguntas));
}

// What a read-only survey cannot take is refused when chosen: its menus offer what a writable
// survey's offer.
TEST_F(WindowMenusTest, ASurveyOpenedReadOnlyOffersWhatAWritableOneOffers) {
    Start();
    winPrincipal* window = Open(MakeReadOnlySurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    BoxTexts();
    ExpectMenusFollowTheRules(window, "read-only");
    EXPECT_TRUE(Enabled(MenuItem::DisenoEncuestaBloquearEncuesta));
    EXPECT_TRUE(Enabled(MenuItem::AgregarPreguntaAbierta));
    EXPECT_TRUE(Enabled(MenuItem::DisenoEncuestaParametrosEncuesta));
}

}  // namespace
