// The Preferences window's working copy without a window: what it shows of the stored values, the
// font-family check of OK, the default family among the families, and the palette.
#include "PreferencesFixture.h"
#include "common/platform/ModMensajes.h"
#include "preferences/PreferencesDraft.h"

namespace {

// Stored values that the window's rows show as they stand, or as the row it offers instead.
TEST_F(PreferencesTest, TheDraftShowsStoredValuesInTheRowsTheWindowOffers) {
    const struct {
        const char* size;
        const char* type;
        int decimals;
        const char* chartColour;
        int shownType;
        const char* shownSize;
        int shownDecimals;
        QColor shownChartColour;
    } cases[] = {
        {"+3", "3", 4, "10,20,30", 3, "+3", 4, QColor(10, 20, 30)},
        {"-2", "0", 0, "255,255,255", 0, "-2", 0, QColor(255, 255, 255)},
        // A size no row shows is shown (and stored by OK) as the first row.
        {"0", "1", 5, "0,0,0", 1, "-2", 5, QColor(0, 0, 0)},
        {"+8", "2", 2, "1,2,3", 2, "-2", 2, QColor(1, 2, 3)},
        // An empty type is Bar; a type or number of decimals no row shows takes the nearest row.
        {"+0", "", 9, "", 0, "+0", 5, QColor(0, 0, 0)},
        {"+0", "7", -1, "", 3, "+0", 0, QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto p = LoadAtStart();
        p->AsignarTamano(c.size);
        p->AsignarPreferenciasGraficas(c.chartColour, c.type, "1,1,1", "2,2,2", "3,3,3");
        p->AsignarEspaciosDecimales(c.decimals);
        const PreferencesDraft draft = PreferencesDraft::Cargar(*p);
        EXPECT_EQ(draft.tamanoFuente, c.shownSize) << c.size;
        EXPECT_EQ(draft.tipoGrafico, c.shownType) << c.type;
        EXPECT_EQ(draft.decimales, c.shownDecimals) << c.decimals;
        EXPECT_EQ(draft.colorGrafico, c.shownChartColour) << c.chartColour;
        EXPECT_EQ(draft.colorFondoInicio, QColor(1, 1, 1));
        EXPECT_EQ(draft.colorFondoFin, QColor(2, 2, 2));
        EXPECT_EQ(draft.colorMarco, QColor(3, 3, 3));
    }
}

TEST_F(PreferencesTest, TheDraftReadsTheFlagsAsTheWindowShowsThem) {
    auto p = LoadAtStart();
    // The defaults: tips on, the script window shown (no automatic script), no automatic check.
    PreferencesDraft draft = PreferencesDraft::Cargar(*p);
    EXPECT_TRUE(draft.mostrarTips);
    EXPECT_TRUE(draft.mostrarCompiladorScript);
    EXPECT_FALSE(draft.actualizarVersionAutomatico);
    EXPECT_TRUE(draft.mostrarSkipped);
    EXPECT_EQ(draft.detalles, (std::array<bool, 7>{true, true, true, true, true, true, true}));

    p->AsignarValorMostrarTips(false);
    p->AsignarValorCrearScriptAutomatico(true);
    p->AsignarVersionPrograma("2.0.0", true);
    p->AsignarMostrarSkipped(false);
    p->AsignarValorVistaDetalleFecha(false);
    p->AsignarValorVistaDetalleExtra(false);
    draft = PreferencesDraft::Cargar(*p);
    EXPECT_FALSE(draft.mostrarTips);
    EXPECT_FALSE(draft.mostrarCompiladorScript);
    EXPECT_TRUE(draft.actualizarVersionAutomatico);
    EXPECT_FALSE(draft.mostrarSkipped);
    EXPECT_EQ(draft.detalles, (std::array<bool, 7>{true, true, false, true, true, true, false}));
}

// The default family shown on the HTML page, and stored by OK, is always one of the families: the
// last one equal to the chosen text, else the first. A click, an edit or a removal elsewhere never
// leaves an empty default behind.
TEST_F(PreferencesTest, TheDefaultFamilyIsOneOfTheFamilies) {
    const struct {
        QStringList families;
        const char* chosen;
        int row;
        const char* shown;
    } cases[] = {
        {{"A", "B", "C"}, "B", 1, "B"},
        {{"A", "B", "A"}, "A", 2, "A"},
        // The chosen family was edited or removed: the first takes its place.
        {{"A", "B"}, "C", 0, "A"},
        {{"A", "B"}, "", 0, "A"},
        // No family at all: the chosen text stays.
        {{}, "C", -1, "C"},
    };
    for (const auto& c : cases) {
        PreferencesDraft draft;
        draft.familias = c.families;
        draft.familiaSeleccionada = c.chosen;
        EXPECT_EQ(PreferencesDraft::FilaFamiliaPredefinida(c.families, c.chosen), c.row) << c.chosen;
        EXPECT_EQ(draft.FamiliaPredefinida(), c.shown) << c.chosen;
    }

    // A stored default that is not among the stored families opens as the first family.
    auto p = LoadAtStart();
    p->AsignarFuentesFamilias({"Georgia", "Verdana"}, "Tahoma");
    EXPECT_EQ(PreferencesDraft::Cargar(*p).familiaSeleccionada, "Georgia");
    p->AsignarFuentesFamilias({}, "Tahoma");
    EXPECT_EQ(PreferencesDraft::Cargar(*p).familiaSeleccionada, "Tahoma");
}

TEST_F(PreferencesTest, OkRefusesAFamilyThatIsEmptyOrOnlyBlanks) {
    const struct {
        QStringList families;
        bool refused;
    } cases[] = {
        {{"Arial", "  ", "Georgia"}, true},
        {{""}, true},
        {{"Arial", "\t"}, true},
        {{" Arial "}, false},
        {{"Arial, Helvetica, sans-serif", "Arial, Helvetica, sans-serif"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        PreferencesDraft draft;
        draft.familias = c.families;
        const std::optional<PreferencesRefusal> refusal = draft.Rechazo();
        ASSERT_EQ(refusal.has_value(), c.refused) << c.families.join('|').toStdString();
        if (c.refused) {
            EXPECT_EQ(refusal->text, "Error: One or more font values are empty.");
            EXPECT_EQ(refusal->flags, ModMensajes::kStopIcon);
            EXPECT_EQ(refusal->title, "Orvenda Survey");
            continue;
        }
        // Families pass as typed, blanks, duplicates and commas included.
        auto p = LoadAtStart();
        draft.Guardar(*p, "2.1.3");
        QStringList stored;
        QString chosen;
        p->ConsultarFuentesFamilias(stored, chosen);
        EXPECT_EQ(stored, c.families);
    }
}

TEST_F(PreferencesTest, ThePaletteKeepsPureWhiteOffAndRestoreGivesTheBuiltInColours) {
    auto p = LoadAtStart();
    p->AsignarColoresDefectoGrafico({QColor(255, 255, 255), QColor(1, 2, 3)});
    PreferencesDraft draft = PreferencesDraft::Cargar(*p);
    // A shorter stored palette gives every swatch a colour: the rest from the built-in one.
    const QList<QColor> builtIn = clsPreferencias::ColoresDefectoGraficoIniciales();
    ASSERT_EQ(draft.coloresDefecto.size(), 18);
    EXPECT_EQ(draft.coloresDefecto[0], QColor(255, 255, 255));
    EXPECT_EQ(draft.coloresDefecto[1], QColor(1, 2, 3));
    EXPECT_EQ(draft.coloresDefecto.mid(2), builtIn.mid(2));

    // Picked, or given back by a cancelled picker: white is never left on the palette.
    draft.ElegirColorDefecto(0, QColor(255, 255, 255));
    draft.ElegirColorDefecto(1, QColor(255, 255, 255));
    draft.ElegirColorDefecto(2, QColor(255, 255, 254));
    draft.ElegirColorDefecto(3, QColor(9, 8, 7));
    draft.ElegirColorDefecto(18, QColor(9, 8, 7));
    EXPECT_EQ(draft.coloresDefecto.mid(0, 4), (QList<QColor>{QColor(255, 255, 254), QColor(255, 255, 254),
                                                             QColor(255, 255, 254), QColor(9, 8, 7)}));
    EXPECT_EQ(draft.coloresDefecto.size(), 18);
    EXPECT_EQ(builtIn.size(), 18);
    EXPECT_EQ(builtIn[0], QColor(121, 188, 255));
    EXPECT_EQ(builtIn[17], QColor(157, 79, 0));

    draft.coloresDefecto = {QColor(1, 1, 1)};
    draft.RestaurarColoresDefecto();
    EXPECT_EQ(draft.coloresDefecto, builtIn);
}

}  // namespace
