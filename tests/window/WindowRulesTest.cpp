// The survey window's decisions without a window: the title, section switches, the status line,
// the common mode of the section bars, the command a toolbar caption names, the stored placement,
// the Save As question, and the page picture's arithmetic (scroll bars, text-box size, render
// settings, print pieces).
#include <gtest/gtest.h>

#include <functional>

#include "common/menu/MenuBarLayout.h"
#include "controls/ModuloFuncionesToolbar.h"
#include "controls/ToolbarButtonSet.h"
#include "design/PagePicture.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/QuestionAttribute.h"
#include "preferences/clsPreferencias.h"
#include "support/MenuItemPrinting.h"
#include "window/DocumentWindowRules.h"

using namespace DocumentWindowRules;

namespace {

// Read-only comes first, then locked, then the star for a change. The star is appended whatever
// the name holds, so "Plan *.ovs" becomes "Plan *.ovs *" when modified and stays as it is
// otherwise.
TEST(WindowRules, TheTitleCarriesTheMarksInOrderAndNeverTouchesTheName) {
    const struct {
        const char* name;
        bool readOnly, locked, modified;
        const char* title;
    } cases[] = {
        {"Survey.ovs", false, false, false, "Survey.ovs"},
        {"Survey.ovs", false, false, true, "Survey.ovs *"},
        {"Survey.ovs", false, true, false, "Survey.ovs (Locked)"},
        {"Survey.ovs", false, true, true, "Survey.ovs (Locked) *"},
        {"Survey.ovs", true, false, false, "Survey.ovs (Read-Only)"},
        {"Survey.ovs", true, true, false, "Survey.ovs (Read-Only) (Locked)"},
        // A name with " *" in it keeps it, and a change still shows.
        {"Plan *.ovs", false, false, true, "Plan *.ovs *"},
        {"Plan *.ovs", false, false, false, "Plan *.ovs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Titulo(c.name, c.readOnly, c.locked, c.modified), QString(c.title)) << c.title;
    }
}

// Asking for the section already shown does nothing unless the switch is forced, which allows a
// section to be shown again.
TEST(WindowRules, SectionsSwitchOnlyToAnotherSectionUnlessForced) {
    EXPECT_FALSE(CambiaVista(kAnalisis, kAnalisis, false));
    EXPECT_TRUE(CambiaVista(kDiseno, kDiseno, true));
    EXPECT_TRUE(CambiaVista(kDiseno, kInvitaciones, false));
    EXPECT_EQ(BarraDeSeccion(kAnalisis), "analisis");
    EXPECT_EQ(SectionOfBar("invitacion"), kInvitaciones);
    // The main bar belongs to no section, and -1 says so; the tests below rely on that value to
    // tell it from the section bars.
    EXPECT_EQ(SectionOfBar("principal"), -1);
}

// A given text wins over everything else. Without one the section's name is shown, and the
// filter's name follows it in Analysis alone: "Analysis: Women", but plain "Invitations" with the
// same arguments. A number that is no section gives an empty line.
TEST(WindowRules, TheStatusLineShowsAGivenTextOrTheSectionsOwn) {
    EXPECT_EQ(TextoEstado("Save As", kAnalisis, 3, "Women"), "Save As");
    EXPECT_EQ(TextoEstado("", kDiseno), "Design");
    EXPECT_EQ(TextoEstado("", kAnalisis), "Analysis");
    EXPECT_EQ(TextoEstado("", kAnalisis, 3, "Women"), "Analysis: Women");
    EXPECT_EQ(TextoEstado("", kInvitaciones, 3, "Women"), "Invitations");
    EXPECT_EQ(TextoEstado("", 7), "");
}

// Every entry of every bar shares an item of the menu bar, and a section bar's items are answered
// by that bar's section: a button can never run another section's command, nor one the menus lack.
TEST(WindowRules, EveryBarEntrySharesAnItemOfItsOwnSection) {
    QList<MenuItem> layoutItems;
    // The lambda calls itself for nested items, which it can do only through a named std::function
    // captured by reference. It must therefore not outlive this test body.
    const std::function<void(const std::vector<MenuItemLayout>&)> walk = [&](const auto& items) {
        for (const MenuItemLayout& item : items) {
            // A layout row may carry no menu item; it is left out of the list, but the rows below
            // it are still visited.
            if (item.item) {
                layoutItems << *item.item;
            }
            walk(item.items);
        }
    };
    for (const MenuLayout& menu : MenuBarLayout()) {
        walk(menu.items);
    }
    for (const char* bar : {"principal", "diseno", "analisis", "invitacion"}) {
        const ToolbarButtonSet* set = ModuloFuncionesToolbar::SetOf(bar);
        ASSERT_NE(set, nullptr) << bar;
        for (const ToolbarButtonDefinition& entry : set->entries) {
            const std::optional<MenuItem> item = ItemDeEntrada(bar, entry.id);
            // This ends the test on an entry without an item, because the lines below read the
            // optional's value.
            ASSERT_TRUE(item.has_value()) << bar << " " << entry.id;
            EXPECT_TRUE(layoutItems.contains(*item)) << bar << " " << entry.id << " " << *item;
            // The main bar is exempt, since its buttons serve several owners: Save belongs to no
            // section, while its Design button names a view.
            if (SectionOfBar(bar) != -1) {
                EXPECT_EQ(SectionOfItem(*item), SectionOfBar(bar)) << bar << " " << *item;
            }
        }
        // An id that no entry has must give no item, rather than some neighbouring or default
        // command.
        EXPECT_FALSE(ItemDeEntrada(bar, 99).has_value());
    }
    // Three kinds of owner occur: -1 for commands of no section, a fixed section, and
    // kSeccionMostrada for commands such as Export Item and Delete Element, which go to whichever
    // section is on the screen.
    const struct {
        MenuItem item;
        int section;
    } owners[] = {
        {MenuItem::ArchivoGuardar, -1},
        {MenuItem::ArchivoImprimir, -1},
        {MenuItem::VistaDiagrama, kDiseno},
        {MenuItem::ArchivoImportarPregunta, kDiseno},
        {MenuItem::DisenoEncuestaBloquearEncuesta, kDiseno},
        {MenuItem::ExportarEncuestaPDF, kAnalisis},
        {MenuItem::PreguntaCruzadaAgregar, kAnalisis},
        {MenuItem::MenuSeleccionarFiltro, kAnalisis},
        {MenuItem::InvitarBaseDatos, kInvitaciones},
        {MenuItem::ArchivoExportarItem, kSeccionMostrada},
        {MenuItem::EditBorrarElemento, kSeccionMostrada},
        {MenuItem::VistaEstadisticas, kAnalisis},
        {MenuItem::HelpForoSoporte, -1},
    };
    for (const auto& owner : owners) {
        EXPECT_EQ(SectionOfItem(owner.item), owner.section) << owner.item;
    }
}

// The result names the bars that must take over the mode. It is empty when the changed bar is not
// that of the shown section, and the main bar neither passes its mode on nor receives one.
TEST(WindowRules, OnlyTheShownSectionsBarPassesItsModeToTheOtherTwo) {
    EXPECT_EQ(BarrasModoComun("diseno", kDiseno), (QStringList{"analisis", "invitacion"}));
    EXPECT_EQ(BarrasModoComun("analisis", kAnalisis), (QStringList{"diseno", "invitacion"}));
    EXPECT_EQ(BarrasModoComun("invitacion", kInvitaciones), (QStringList{"diseno", "analisis"}));
    EXPECT_TRUE(BarrasModoComun("analisis", kDiseno).isEmpty());
    EXPECT_TRUE(BarrasModoComun("principal", kDiseno).isEmpty());
}

// A clicked item is known by its entry id and the chosen row by what it carries, never by texts.
TEST(WindowRules, AnEntryAndTheValueOfItsChosenRowNameTheItemItRuns) {
    // No choice at all must differ from a chosen row whose value is 0, so the choice is an
    // optional around the QVariant: on entry 4 of the analysis bar, 0 runs Show All and none runs
    // nothing.
    const std::optional<QVariant> none;
    // The last column is the value passed along with the command. It is an invalid QVariant except
    // for a filter's row, where the id 12 has to reach the command so that it knows which filter
    // to apply.
    const struct {
        const char* bar;
        int id;
        std::optional<QVariant> choice;
        std::optional<MenuItem> item;
        QVariant row;
    } cases[] = {
        {"principal", 4, none, MenuItem::ArchivoGuardarComo, {}},
        {"principal", 6, none, MenuItem::VistaDiseno, {}},
        {"principal", 0, none, std::nullopt, {}},
        {"principal", -1, none, std::nullopt, {}},
        // Entry 2 is the open question on the design bar, the file command on the main bar.
        {"diseno", 2, none, MenuItem::AgregarPreguntaAbierta, {}},
        {"principal", 2, none, MenuItem::ArchivoAbrir, {}},
        {"diseno", 10, none, MenuItem::AgregarPreguntaFecha, {}},
        // A button with a menu runs the row chosen, and nothing without one or with a row it
        // does not hold.
        {"invitacion", 3, none, std::nullopt, {}},
        {"invitacion", 3, QVariant(4), MenuItem::InvitarManual, {}},
        {"invitacion", 3, QVariant(6), MenuItem::InvitarArchivoTexto, {}},
        {"invitacion", 3, QVariant(7), std::nullopt, {}},
        {"invitacion", 7, none, MenuItem::InvitacionRecordatorio, {}},
        {"analisis", 1, none, MenuItem::BaseDatosActualizar, {}},
        // Select Filter: Show All carries 0, a filter's row the filter's id.
        {"analisis", 4, QVariant(0), MenuItem::FiltrosMostrarTodo, {}},
        {"analisis", 4, QVariant(12), MenuItem::MenuSeleccionarFiltro, QVariant(12)},
        {"analisis", 4, none, std::nullopt, {}},
        {"analisis", 4, QVariant(QStringLiteral("Adults")), std::nullopt, {}},
        {"analisis", 6, none, MenuItem::VistasDetalles, {}},
        {"analisis", 9, none, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // The cases have no names, so each failure is labelled with bar, id and choice, such as
        // "analisis 4 12", with "-" for no choice.
        const QString trace =
            QStringLiteral("%1 %2 %3").arg(c.bar).arg(c.id).arg(c.choice ? c.choice->toString() : "-");
        const ToolbarCommand command = ComandoDeBarra(c.bar, c.id, c.choice);
        // The id comes back even when it names no command, as for 0, -1 and 9, so the caller can
        // still tell which entry was clicked.
        EXPECT_EQ(command.id, c.id) << trace.toStdString();
        EXPECT_EQ(command.item, c.item) << trace.toStdString();
        EXPECT_EQ(command.row, c.row) << trace.toStdString();
    }
}

TEST(WindowRules, TheStoredPlacementIsMaximisedOrEachStoredCoordinate) {
    // A maximised window takes no stored coordinates: the width of 900 is present in the map and
    // still left unset.
    Placement zoomed = PosicionVentana({{"maximizado", "True"}, {"ancho", "900"}});
    EXPECT_TRUE(zoomed.maximized);
    EXPECT_FALSE(zoomed.width.has_value());

    // Each coordinate stands alone. The empty width is left unset instead of becoming 0, while the
    // other three are read as numbers.
    Placement placed = PosicionVentana(
        {{"maximizado", "False"}, {"izquierda", "40"}, {"tope", "30"}, {"ancho", ""}, {"alto", "700"}});
    EXPECT_FALSE(placed.maximized);
    EXPECT_EQ(placed.left, 40);
    EXPECT_EQ(placed.top, 30);
    EXPECT_FALSE(placed.width.has_value());
    EXPECT_EQ(placed.height, 700);
    // With nothing stored, a coordinate is unset too, so the caller can tell a missing value from
    // a stored 0.
    EXPECT_FALSE(PosicionVentana({}).left.has_value());
}

// The same survey is asked about in three states, each built on the one before: nothing collected,
// one invitee, and one invitee in a survey by invitation.
TEST(WindowRules, SaveAsAsksOnlyWhenThereIsSomethingToLeaveOut) {
    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file("Poll.ovs");
    MakeSurvey(path);
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database* db = &document.Connection();
    SaveAsQuestion question = PreguntaGuardarComo(db);
    EXPECT_FALSE(question.ask);

    // The invitee is enough to raise the question, but the choice about invitees is not offered
    // yet, because the survey's invitation attribute is not on.
    ASSERT_EQ(InvitacionesParametros(db).InsertarInvitado("Ann", "ann@example.org", "", "c0de"), 1);
    question = PreguntaGuardarComo(db);
    EXPECT_TRUE(question.ask);
    EXPECT_FALSE(question.inviteesChoice) << "not a survey by invitation";

    // Switching the attribute on through the same connection shows at once; no save is needed,
    // since the question is worked out from the open document.
    ASSERT_TRUE(db->Execute("UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'"));
    EXPECT_TRUE(PreguntaGuardarComo(db).inviteesChoice);
}

// The maximum is the part of the picture beyond the canvas: 900 - 400 = 500 down and 424 - 400 =
// 24 across. A bar is on only when that is above 0. The vertical steps match a third and a
// thirtieth of the picture's height, so 900 gives 300 and 30, and 400 gives 133 and 13.
TEST(PagePicture, ScrollBarsFollowThePictureAndTheCanvas) {
    const struct {
        QSize picture, canvas;
        int vMax, vPage, vLine;
        bool vOn;
        int hMax, hPage, hLine;
        bool hOn;
    } cases[] = {
        {{400, 300}, {400, 400}, 0, 100, 10, false, 0, 0, 0, false},
        // Steps of 0 fall back to the canvas's height.
        {{400, 20}, {400, 400}, 0, 400, 400, false, 0, 0, 0, false},
        {{424, 900}, {400, 400}, 500, 300, 30, true, 24, 2, 1, true},
        {{409, 400}, {400, 400}, 0, 133, 13, false, 9, 0, 0, true},
    };
    for (const auto& c : cases) {
        // The horizontal steps have no fallback to the canvas: a picture 409 wide overhangs by 9,
        // and both steps are 0 although the bar is on.
        const ScrollBarSettings bars = PagePicture::BarrasDesplazamiento(c.picture, c.canvas);
        EXPECT_EQ(bars.verticalMaximum, c.vMax);
        EXPECT_EQ(bars.verticalPageStep, c.vPage);
        EXPECT_EQ(bars.verticalLineStep, c.vLine);
        EXPECT_EQ(bars.verticalEnabled, c.vOn);
        EXPECT_EQ(bars.horizontalMaximum, c.hMax);
        EXPECT_EQ(bars.horizontalPageStep, c.hPage);
        EXPECT_EQ(bars.horizontalLineStep, c.hLine);
        EXPECT_EQ(bars.horizontalEnabled, c.hOn);
    }
}

// The value reads as lines, a semicolon, then characters, and a third part is ignored. Without a
// semicolon, as in "40", both are 0. A missing line count voids the character count as well, so
// ";40" gives 0 and 0, while "12;" keeps its 12 lines.
TEST(PagePicture, TheTextBoxSizeReadsLinesAndCharacters) {
    const struct {
        const char* atributo;
        int lines, characters;
    } cases[] = {{"5;40", 5, 40}, {"12;60", 12, 60}, {"12;", 12, 0}, {"3;40;7", 3, 40},
                 {"40", 0, 0},    {"", 0, 0},        {";40", 0, 0}};
    for (const auto& c : cases) {
        const QuestionAttribute attribute = QuestionAttribute::Parse(QString::fromLatin1(c.atributo));
        EXPECT_EQ(attribute.PictureLines(), c.lines) << c.atributo;
        EXPECT_EQ(attribute.PictureCharacters(), c.characters) << c.atributo;
    }
}

TEST(PagePicture, RenderSettingsComeFromThePreferencesAndTheSurvey) {
    // The stored size is an offset from 12: "+2" gives 14, "-1" gives 11, and an empty text leaves
    // 12.
    EXPECT_EQ(PagePicture::TamanoFuente("+2"), 14);
    EXPECT_EQ(PagePicture::TamanoFuente("-1"), 11);
    EXPECT_EQ(PagePicture::TamanoFuente("+0"), 12);
    EXPECT_EQ(PagePicture::TamanoFuente(""), 12);
    // Drawing needs one family, so the first name of the comma-separated list is taken and the
    // alternatives are dropped.
    EXPECT_EQ(PagePicture::PrimeraFamilia("Arial, Helvetica, sans-serif"), "Arial");

    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file("Poll.ovs");
    MakeSurvey(path);
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    clsPreferencias preferences;
    preferences.LoadFile(QString());
    // The three colours are for page, question and answer, in that order. Each has different
    // components, so a swap of two colours or of two channels would show in the "r,g,b" texts
    // below.
    preferences.AsignarColores(QColor(0, 128, 255), QColor(1, 2, 3), QColor(4, 5, 6));
    preferences.AsignarTamano("+2");
    preferences.AsignarFuentesFamilias({"Georgia, serif"}, "Georgia, serif");
    // Question numbering is stored in the survey, not in the preferences, so it is set through the
    // document's connection.
    ASSERT_TRUE(document.Connection().Execute(
        "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'preguntasenumeradas'"));
    // Brings both sources together: colours, size and family come from the preferences and the
    // numbering from the survey, while the page, the question and the width are passed through
    // unchanged.
    PageRenderSettings settings =
        PagePicture::ConfigurarDibujo(&document.Connection(), preferences, 3, 7, 500, 400);
    EXPECT_EQ(settings.colorPagina, "0,128,255");
    EXPECT_EQ(settings.colorPregunta, "1,2,3");
    EXPECT_EQ(settings.colorRespuesta, "4,5,6");
    EXPECT_EQ(settings.colorRequerido, "255,0,0");
    EXPECT_EQ(settings.fontSize, 14);
    EXPECT_EQ(settings.family, "Georgia");
    EXPECT_TRUE(settings.verAutoNumero);
    EXPECT_EQ(settings.pageId, 3);
    EXPECT_EQ(settings.questionId, 7);
    EXPECT_EQ(settings.width, 500);

    // Without a database the preferences are not used either, although the same object still holds
    // the colours and "+2": colours fall back to black, the size to 12, the family to Courier New,
    // and numbering is off.
    settings = PagePicture::ConfigurarDibujo(nullptr, preferences, 3, 0, 500, 400);
    EXPECT_EQ(settings.colorPagina, "0,0,0");
    EXPECT_EQ(settings.fontSize, 12);
    EXPECT_EQ(settings.family, "Courier New");
    EXPECT_FALSE(settings.verAutoNumero);
}

// Counts of columns and rows are rounded up: 150 over 100 gives 2 and 440 over 200 gives 3, so six
// pieces, left to right and then down. Each piece is a full sheet, even where the picture ends
// earlier: the last row starts at 400 and holds only 40 rows of pixels.
TEST(PagePicture, APictureLargerThanTheSheetIsCutIntoSheetsWithoutGapOrOverlap) {
    const QSize sheet(100, 200);
    const QList<QRect> six = PagePicture::PiezasImpresion(QSize(150, 440), sheet);
    EXPECT_EQ(six, (QList<QRect>{{0, 0, 100, 200},
                                 {100, 0, 100, 200},
                                 {0, 200, 100, 200},
                                 {100, 200, 100, 200},
                                 {0, 400, 100, 200},
                                 {100, 400, 100, 200}}));
    // The limits of the rounding: an exact fit must not add an empty sheet, a single pixel more
    // needs a second one, and a picture without width gives no sheets at all.
    EXPECT_EQ(PagePicture::PiezasImpresion(sheet, sheet).size(), 1);
    EXPECT_EQ(PagePicture::PiezasImpresion(QSize(101, 200), sheet).size(), 2);
    EXPECT_TRUE(PagePicture::PiezasImpresion(QSize(0, 200), sheet).isEmpty());
}

}  // namespace
