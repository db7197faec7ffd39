/*
 * Sets preferences through their setters and checks what the matching readers give back, mostly
 * without a file in between. Tests on the PreferencesTest fixture take an object with default
 * values from LoadAtStart, or one from LoadFrom when the value has to come out of XML. Many
 * readers fill variables passed by reference, so several tests put odd values there first and can
 * tell a filled variable from one left alone. The last two tests cover the holder that shares one
 * preferences object through ModFuncionesOV, and they set it back to null when done.
 */
#include <QDir>

#include "PreferencesFixture.h"
#include "common/platform/Exceptions.h"
#include "preferences/PreferencesHolder.h"

namespace {

// Gives the exception's text so that a test can compare it in one line. A call that raises nothing
// gives a marker text that matches no expected message, and an exception of another type passes
// through and fails the test.
QString ZuzidarMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const ZuzidarIvedudException& e) {
        return e.Message();
    }
    return QStringLiteral("(nothing raised)");
}

}  // namespace

TEST_F(PreferencesTest, WindowGeometryKeepsTheMainWindowOnScreen) {
    const struct {
        const char* window;
        // These go into the setter, and the text fields below are what the reader must return. In
        // the first row 500 by 400 at left 0, top 20 comes back as 700 by 600 at left 4, top 50,
        // while the maximised second row keeps its 1440 by 878 at 0, 22.
        int left, top, width, height;
        bool maximised;
        const char *tope, *izquierda, *alto, *ancho, *maximizado;
    } cases[] = {
        {"winprincipal", 0, 20, 500, 400, false, "50", "4", "600", "700", "False"},
        {"winprincipal", 0, 22, 1440, 878, true, "22", "0", "878", "1440", "True"},
        {"winprincipal", 4, 50, 700, 600, false, "50", "4", "600", "700", "False"},
        {"WinPrincipal", 10, 60, 800, 700, false, "60", "10", "700", "800", "False"},
        {"winDiagrama", -30, 5, 100, 80, false, "5", "-30", "80", "100", nullptr},
    };
    for (const auto& c : cases) {
        auto p = LoadAtStart();
        p->AsignarValoresVentana(c.window, c.left, c.top, c.width, c.height, c.maximised);
        Diccionario values;
        // The setter gets the name as the row spells it and the reader gets it in lower case, so
        // "WinPrincipal" has to reach the same values as "winprincipal".
        p->ConsultarValoresVentanas(QString::fromLatin1(c.window).toLower(), values);
        SCOPED_TRACE(c.window);
        EXPECT_EQ(values["tope"], c.tope);
        EXPECT_EQ(values["izquierda"], c.izquierda);
        EXPECT_EQ(values["alto"], c.alto);
        EXPECT_EQ(values["ancho"], c.ancho);
        if (c.maximizado != nullptr) {
            EXPECT_EQ(values["maximizado"], c.maximizado);
        } else {
            EXPECT_EQ(values.size(), 4) << "the flowchart window has four values";
            Diccionario main;
            p->ConsultarValoresVentanas("winprincipal", main);
            EXPECT_EQ(main["maximizado"], "True") << "the flowchart leaves the main window alone";
        }
    }

    auto p = LoadAtStart();
    EXPECT_EQ(ZuzidarMessage([&] { p->AsignarValoresVentana("winTips", 1, 1, 1, 1, false); }), "Error PREF1");
    Diccionario untouched{{"tope", "keep"}};
    EXPECT_EQ(ZuzidarMessage([&] { p->ConsultarValoresVentanas("winTips", untouched); }),
              "Consultar un valor de ventana que no existe");
    // The failed read must leave the caller's dictionary as it was, so the name has to be refused
    // before anything is stored in it.
    EXPECT_EQ(untouched, (Diccionario{{"tope", "keep"}}));
}

TEST_F(PreferencesTest, ColourTextsComposeAsTheirComponents) {
    // Text without a comma gives its number to blue alone, so "12" is 0,0,12; "10,20" gives
    // 10,0,10; a fourth number is ignored; and a word gives black.
    const struct {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"121,188,255", 121, 188, 255}, {"", 0, 0, 0},        {"12", 0, 0, 12},
        {"10,20", 10, 0, 10},           {"1,2,3,4", 1, 2, 3}, {"blue", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto p =
            LoadFrom("<preferencias><colores><pagina>9,9,9</pagina><pregunta>" + QByteArray(c.text) +
                     "</pregunta><respuesta>" + QByteArray(c.text) + "</respuesta></colores></preferencias>");
        QColor question, answer;
        p->ConsultarColoresPregunta(question);
        p->ConsultarColoresRespuesta(answer);
        EXPECT_EQ(question, QColor(c.r, c.g, c.b)) << c.text;
        EXPECT_EQ(answer, QColor(c.r, c.g, c.b)) << c.text;
    }

    auto p = LoadAtStart();
    p->AsignarColores(QColor(Qt::red), QColor(Qt::black), QColor(Qt::white));
    ASSERT_EQ(p->CrearXML(), 1);
    const QDomDocument written = Parse(ReadAll(PreferencesFile()));
    EXPECT_EQ(TextOf(written, "pagina"), "255,0,0");
    EXPECT_EQ(TextOf(written, "pregunta"), "0,0,0");
    EXPECT_EQ(TextOf(written, "respuesta"), "255,255,255");
}

TEST_F(PreferencesTest, ChartFontAndPaletteValues) {
    auto p = LoadAtStart();
    // The chart type is stored as text and read as a number: the leading digits count, so "2
    // (line)" is 2, and text without any, such as "pie" or an empty one, is 0.
    const struct {
        const char* tipo;
        int kind;
    } kinds[] = {{"", 0}, {"3", 3}, {"2 (line)", 2}, {"pie", 0}};
    for (const auto& k : kinds) {
        p->AsignarPreferenciasGraficas("5,6,7", k.tipo, "1,1,1", "2,2,2", "3,3,3");
        EXPECT_EQ(p->ConsultarTipoGraficoPreferencia(), k.kind) << k.tipo;
    }
    EXPECT_EQ(p->ConsultarColorGraficoPreferencia(), "5,6,7");

    // Three greens wait in the output list, so a reader that appended would return four colours
    // instead of one.
    QList<QColor> palette{QColor(Qt::green), QColor(Qt::green), QColor(Qt::green)};
    QList<QColor> given{QColor(1, 2, 3)};
    p->AsignarColoresDefectoGrafico(given);
    // Added after the setter ran, so the stored palette must not follow later changes to the
    // caller's list.
    given.append(QColor(Qt::red));
    p->ConsultarColoresDefectoGrafico(palette);
    EXPECT_EQ(palette, QList<QColor>{QColor(1, 2, 3)});

    QStringList families{"old", "older"};
    QString family = "old";
    p->AsignarFuentesFamilias({"A, sans-serif"}, "A, sans-serif");
    p->AsignarTamano("-1");
    p->ConsultarFuentesFamilias(families, family);
    EXPECT_EQ(families, QStringList{"A, sans-serif"});
    EXPECT_EQ(family, "A, sans-serif");
    EXPECT_EQ(p->ConsultarFuentePredefinida(), "A, sans-serif");
}

// Six editors are tried against all six names, which shows that a setter call changes the flag of
// its own editor and no other. Reading in upper case shows that letter case does not matter.
TEST_F(PreferencesTest, EditorIntroductionFlagsByEditorName) {
    const char* editors[] = {"winWizardTexto",      "winWizardSeleccionSimple", "winWizardSeleccionMultiple",
                             "winWizardEvaluacion", "winWizardClasificacion",   "winWizardFecha"};
    for (const char* editor : editors) {
        auto p = LoadAtStart();
        p->AsignarInicioAsistente(editor, false);
        for (const char* other : editors) {
            const QVariant expected(QString::fromLatin1(qstrcmp(other, editor) == 0 ? "False" : "True"));
            EXPECT_EQ(p->ConsultarInicioAsistente(QString::fromLatin1(other).toUpper()), expected)
                << editor << " / " << other;
        }
        // The flag is the text "False", which QVariant::toBool() turns into false, so callers may
        // use it as a bool directly.
        EXPECT_FALSE(p->ConsultarInicioAsistente(editor).toBool());
    }
    auto p = LoadAtStart();
    EXPECT_EQ(ZuzidarMessage([&] { p->AsignarInicioAsistente("winWizardPagina", true); }), "Error PREF3");
    EXPECT_EQ(ZuzidarMessage([&] { p->ConsultarInicioAsistente(""); }), "Error PREF4");
}

TEST_F(PreferencesTest, SwitchesDetailsAndCounts) {
    auto p = LoadAtStart();
    p->AsignarValorVistaDetallePuntos(false);
    // The reader adds its seven keys to the dictionary it is given, and the "other" entry already
    // there has to survive.
    Diccionario details{{"other", 7}};
    p->ConsultarValoresVistaDetalles(details);
    EXPECT_EQ(details, (Diccionario{{"other", 7},
                                    {"idusuario", true},
                                    {"direccionip", true},
                                    {"fecha", true},
                                    {"puntos", false},
                                    {"nombre", true},
                                    {"email", true},
                                    {"extra", true}}));
    // The seven setters, in the order of the details list rows.
    using Setter = void (clsPreferencias::*)(bool);
    const std::pair<Setter, const char*> setters[] = {
        {&clsPreferencias::AsignarValorVistaDetalleIDUsuario, "idusuario"},
        {&clsPreferencias::AsignarValorVistaDetalleDireccionIP, "direccionip"},
        {&clsPreferencias::AsignarValorVistaDetalleFecha, "fecha"},
        {&clsPreferencias::AsignarValorVistaDetallePuntos, "puntos"},
        {&clsPreferencias::AsignarValorVistaDetalleNombre, "nombre"},
        {&clsPreferencias::AsignarValorVistaDetalleEmail, "email"},
        {&clsPreferencias::AsignarValorVistaDetalleExtra, "extra"},
    };
    // The calls pile up on one object, so by the last row all seven details are off; a row looks
    // at its own key.
    for (const auto& [setter, key] : setters) {
        ((*p).*setter)(false);
        Diccionario after;
        p->ConsultarValoresVistaDetalles(after);
        EXPECT_EQ(after[key], false) << key;
    }

    // The accessors pass the number through without a range check, so even -1 comes back as given.
    for (const int places : {3, 0, -1}) {
        p->AsignarEspaciosDecimales(places);
        EXPECT_EQ(p->ConsultarEspaciosDecimales(), places);
    }
    p->AsignarMostrarSkipped(false);
    EXPECT_EQ(p->ConsultarMostrarSkipped(), QVariant("False"));
    p->AsignarValorMostrarTips(false);
    EXPECT_FALSE(p->ConsultarValorMostrarTips());
    p->AsignarValorCrearScriptAutomatico(true);
    EXPECT_TRUE(p->ConsultarValorCrearScriptAutomatico());
    p->AsignarValorMostrarValidacionDibujarPagina(false);
    EXPECT_FALSE(p->ConsultarValorMostrarValidacionDibujarPagina());
    // Setting this one to true has no effect: the reader still answers false.
    p->AsignarValorMostrarConexionAnalyzerDeprecated(true);
    EXPECT_FALSE(p->ConsultarValorMostrarConexionAnalyzerDeprecated());
    p->AsignarValoresVistaVentana("False");
    Diccionario window;
    p->ConsultarValoresVentanas("winprincipal", window);
    EXPECT_EQ(window["statusbar"], "False");
    p->AsignarVersionPrograma("2.0.9", true);
    Diccionario version;
    p->ConsultarVersionPrograma(version);
    EXPECT_EQ(version, (Diccionario{{"actualizarversion", "True"}, {"versionprograma", "2.0.9"}}));

    const QString folder = temp_.file("generated");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(p->ConsultarCarpetaGuardarScript(), "");
    p->AsignarCarpetaGuardarScript(folder + "/");
    EXPECT_EQ(p->ConsultarCarpetaGuardarScript(), folder);
    p->AsignarCarpetaGuardarScript("");
    EXPECT_EQ(p->ConsultarCarpetaGuardarScript(), "");
}

TEST_F(PreferencesTest, ToolbarLayoutsThroughTheirAccessors) {
    auto p = LoadAtStart();
    p->AsignarValoresToolbarPrincipal("principal", 4, true, {2, -1, 11, -2}, {false, false, true, false});
    QString name;
    int mode = -9;
    bool hidden = false;
    QList<int> ids{99, 98};
    QList<bool> flags{true};
    p->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(name, "principal");
    EXPECT_EQ(mode, 4);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(ids, (QList<int>{2, -1, 11, -2}));
    EXPECT_EQ(flags, (QList<bool>{false, false, true, false}));

    // Three items with one flag: the missing flags are filled with false, giving {true, false,
    // false}, so that ids and flags match in length.
    p->AsignarValoresToolbarPrincipal("principal", 0, false, {1, 2, 3}, {true});
    p->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(flags, (QList<bool>{true, false, false})) << "an item without a flag is shown";
    EXPECT_FALSE(p->ConsultarOcultoToolbarPrincipal());
    p->AsignarOcultoToolbarPrincipal(true);
    p->AsignarModoToolbarPrincipal(1);
    EXPECT_TRUE(p->ConsultarOcultoToolbarPrincipal());
    p->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(mode, 1);

    p->AsignarModoToolbarSecundario(3);
    for (const char* bar : {"diseno", "analisis", "invitacion"}) {
        EXPECT_EQ(p->ConsultarModoToolbarSecundario(bar), 3) << bar;
    }
    // Hides the analysis bar, and its mode 4 becomes the mode of the other section bars too.
    p->AsignarValoresToolbarSecundario("analisis", 4, true, {}, {});
    // Both start with the opposite of the expected answers. The main bar was hidden above; the
    // section answer stays true while another section bar is still shown.
    bool mainShown = true, sectionShown = false;
    p->ConsultarToolbarsVisibles(mainShown, sectionShown);
    EXPECT_FALSE(mainShown);
    EXPECT_TRUE(sectionShown) << "only the analysis bar was hidden";
    EXPECT_EQ(p->ConsultarModoToolbarSecundario("diseno"), 4) << "the mode is shared";
    p->ConsultarValoresToolbarSecundario("analisis", mode, hidden, ids, flags);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(flags.isEmpty());
    p->AsignarOcultoToolbarSecundario(true);
    p->ConsultarToolbarsVisibles(mainShown, sectionShown);
    EXPECT_FALSE(sectionShown);
    EXPECT_TRUE(p->ConsultarOcultoToolbarSecundario());

    // A name other than the three section bars touches nothing but the shared mode.
    p->AsignarValoresToolbarSecundario("principal", 0, false, {5}, {false});
    // Reading a mode under a name that is no section bar gives -1, although the call above has set
    // the shared mode to 0.
    EXPECT_EQ(p->ConsultarModoToolbarSecundario("principal"), -1);
    EXPECT_EQ(p->ConsultarModoToolbarSecundario("diseno"), 0);
    // Marker values, which show that the reader leaves its outputs untouched for a name it does
    // not know.
    mode = 42;
    hidden = true;
    ids = {42};
    flags = {true};
    p->ConsultarValoresToolbarSecundario("principal", mode, hidden, ids, flags);
    EXPECT_EQ(mode, 42);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(ids, QList<int>{42});
    EXPECT_EQ(flags, QList<bool>{true});
    // The main bar keeps the ids set earlier; the 5 passed to the section setter under the name
    // "principal" must not reach it.
    p->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
}

TEST(PreferencesHolder, HoldsTheOneObjectUntilReplaced) {
    PlatformScope scope;
    EXPECT_EQ(ModFuncionesOV::MyclsPreferencias(), nullptr);
    auto preferences = std::make_shared<clsPreferencias>();
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    EXPECT_EQ(ModFuncionesOV::MyclsPreferencias(), preferences);
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    EXPECT_EQ(ModFuncionesOV::MyclsPreferencias(), nullptr);
}

TEST(PreferencesHolder, ReadersGetTheDefaultsBeforeStartUpAndTheProgramsObjectAfter) {
    // Cleared first so that the result does not depend on which tests ran before.
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    auto defaults = ModFuncionesOV::PreferenciasVigentes();
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->ConsultarColorGraficoPreferencia().isEmpty());
    QList<QColor> colours;
    defaults->ConsultarColoresDefectoGrafico(colours);
    EXPECT_FALSE(colours.isEmpty());
    auto own = std::make_shared<clsPreferencias>();
    own->LoadFile(QString());
    ModFuncionesOV::SetMyclsPreferencias(own);
    EXPECT_EQ(ModFuncionesOV::PreferenciasVigentes(), own);
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    // The defaults object is kept and handed out again, not built anew, once the program's own
    // object is gone.
    EXPECT_EQ(ModFuncionesOV::PreferenciasVigentes(), defaults);
}
