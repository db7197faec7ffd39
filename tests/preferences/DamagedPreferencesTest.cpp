/*
 * Feeds hand-made preferences XML to clsPreferencias and checks what its query methods report
 * afterwards: fallbacks for missing or odd content, numbers brought into range, values saved from
 * broken files, and refusal of oversized input or paths that are no files. Small readers turn the
 * queries with output parameters into return values, so that tables of cases can pair a text with
 * an expected result. Most tests walk such a table, loading each text into a new object, so no
 * case depends on the one before. The load source tells well-formed XML with poor content (File)
 * from input the parser could not finish or refused (DamagedFile).
 */
#include <sys/stat.h>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/Exceptions.h"
#include "common/text/ColorHelpers.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesXml.h"

#include "PreferencesFixture.h"

namespace {

// The sections go in as raw text without escaping, which lets a case add empty, unknown or wrongly
// ordered elements. The root and the declaration around them stay well formed.
QByteArray Prefs(const QByteArray& sections) {
    return "<?xml version=\"1.0\"?><preferencias>" + sections + "</preferencias>";
}

// An empty string is also what a key without a value gives: the flowchart case with two values
// expects it for the height it leaves out.
QString WindowValue(const clsPreferencias& p, const char* window, const char* key) {
    Diccionario values;
    p.ConsultarValoresVentanas(window, values);
    return values.value(key).toString();
}

QString ChartValue(const clsPreferencias& p, const char* key) {
    Diccionario values;
    p.ConsultarPreferenciasGraficas(values);
    return values.value(key).toString();
}

// The query's second result is dropped here; the tests read the default font through
// ConsultarFuentePredefinida instead.
QStringList Families(const clsPreferencias& p) {
    QStringList families;
    QString family;
    p.ConsultarFuentesFamilias(families, family);
    return families;
}

QString Size(const clsPreferencias& p) {
    QString size;
    p.ConsultarFuenteTamano(size);
    return size;
}

// A fresh QColor is invalid and equals neither black nor white, so a query that left it untouched
// would fail the comparisons below.
QColor Page(const clsPreferencias& p) {
    QColor colour;
    p.ConsultarColoresPagina(colour);
    return colour;
}

// The mode starts at -9, which no case expects, so a query that fills nothing in is noticed. ids
// and flags run in parallel: flags[i] is the hidden state of the button ids[i].
struct Bar {
    int modo = -9;
    bool oculto = false;
    QList<int> ids;
    QList<bool> flags;
};

Bar Section(const clsPreferencias& p, const char* name) {
    Bar bar;
    p.ConsultarValoresToolbarSecundario(name, bar.modo, bar.oculto, bar.ids, bar.flags);
    return bar;
}

Bar Main(const clsPreferencias& p) {
    Bar bar;
    QString name;
    p.ConsultarValoresToolbarPrincipal(name, bar.modo, bar.oculto, bar.ids, bar.flags);
    return bar;
}

// The comparison is element by element, so both the order and the repeated -1 entries count. A
// change to the default design layout has to be made here too.
const QList<int> kDefaultDesign{1, -1, 2, 3, 4, 5, 9, 10, -1, 6, -1, 7, 8};

// What every default-taking load shows: the lists, the bars and the switches at their defaults.
void ExpectDefaults(const clsPreferencias& p) {
    // EXPECT rather than ASSERT lets one run report every default that is off, under the case name
    // the caller has put in its trace. Callers use this both for input that cannot be parsed and
    // for sound XML that holds nothing usable.
    EXPECT_EQ(Families(p).size(), 5);
    QList<QColor> palette;
    p.ConsultarColoresDefectoGrafico(palette);
    EXPECT_EQ(palette.size(), 18);
    EXPECT_EQ(ChartValue(p, "tipo"), "1");
    EXPECT_EQ(p.ConsultarEspaciosDecimales(), 2);
    EXPECT_EQ(WindowValue(p, "winprincipal", "statusbar"), "True");
    // The window and assistant switches are kept as the texts "True" and "False", whereas the tips
    // switch below is a real bool.
    EXPECT_EQ(p.ConsultarInicioAsistente("winwizardfecha"), QVariant("True"));
    EXPECT_EQ(Main(p).ids.size(), 13);
    EXPECT_EQ(Section(p, "diseno").ids, kDefaultDesign);
    EXPECT_TRUE(p.ConsultarValorMostrarTips());
    EXPECT_EQ(p.ConsultarValorMostrarListaDetalle(), "susid");
    EXPECT_EQ(p.ConsultarCarpetaGuardarScript(), "");
}

// source keeps two kinds of bad input apart: text that breaks the parser is a DamagedFile, while
// well-formed XML with missing or foreign content still counts as File, even if every default ends
// up being used.
struct DamagedCase {
    const char* name;
    QByteArray content;
    clsPreferencias::LoadSource source;
    std::function<void(const clsPreferencias&)> check;
};

}  // namespace

TEST_F(PreferencesTest, DamagedFilesLoadWithTheirFallbacks) {
    using Source = clsPreferencias::LoadSource;
    // The sound text comes from the program's own writer, so the truncated case cuts a realistic
    // file after two fifths of its bytes. The file stays on disk as valid.xml and serves again
    // below as a path that is a file and not a folder.
    const QByteArray valid = [&] {
        auto p = LoadAtStart();
        const QString path = temp_.file("valid.xml");
        p->WriteFile(path);
        return ReadAll(path);
    }();
    const QString existing = temp_.file("scripts");
    QDir().mkpath(existing);
    const QString fileNotFolder = temp_.file("valid.xml");

    // The garbage case passes its length, 14, because the text begins with a zero byte and would
    // otherwise end there as an empty string, repeating the next case.
    const DamagedCase cases[] = {
        {"garbage", QByteArray("\x00\x01\xff garbage <<", 14), Source::DamagedFile, ExpectDefaults},
        {"empty file", "", Source::DamagedFile, ExpectDefaults},
        {"truncated", valid.left(valid.size() * 2 / 5), Source::DamagedFile, ExpectDefaults},
        {"another document", "<html><body><p>hello</p></body></html>", Source::File, ExpectDefaults},
        {"empty sections",
         Prefs("<tips/><analizer/><fuentes><familias/><predefinida>X</predefinida></fuentes>"), Source::File,
         ExpectDefaults},
        {"window with four values",
         Prefs("<winprincipal><tope>60</tope><izquierda>8</izquierda><alto>610</alto><ancho>720</ancho>"
               "</winprincipal>"),
         Source::File,
         [](const clsPreferencias& p) {
             // With only four of the six values given, those present are taken and the two missing
             // ones, statusbar and maximizado, keep their defaults.
             EXPECT_EQ(WindowValue(p, "winprincipal", "alto"), "610");
             EXPECT_EQ(WindowValue(p, "winprincipal", "statusbar"), "True");
             EXPECT_EQ(WindowValue(p, "winprincipal", "maximizado"), "True");
         }},
        {"window with maximised first",
         Prefs("<winprincipal><maximizado>False</maximizado><tope>60</tope><izquierda>8</izquierda>"
               "<alto>610</alto><ancho>720</ancho><statusbar>False</statusbar></winprincipal>"),
         Source::File,
         [](const clsPreferencias& p) {
             EXPECT_EQ(WindowValue(p, "winprincipal", "maximizado"), "False");
             // Values are matched by position: the second child here is tope with 60, so izquierda
             // becomes 60 although its own element says 8. The writer's element order is therefore
             // part of the format.
             EXPECT_EQ(WindowValue(p, "winprincipal", "izquierda"), "60") << "positions shift";
         }},
        {"flowchart window with two values",
         Prefs("<windiagrama><tope>5</tope><izquierda>-7</izquierda></windiagrama>"), Source::File,
         [](const clsPreferencias& p) {
             EXPECT_EQ(WindowValue(p, "windiagrama", "izquierda"), "-7");
             EXPECT_EQ(WindowValue(p, "windiagrama", "alto"), "");
         }},
        {"no open-question editor section",
         Prefs("<wizardfecha><mostrarinicio>False</mostrarinicio></wizardfecha>"), Source::File,
         [](const clsPreferencias& p) {
             // Each assistant falls back on its own: the False given for wizardfecha arrives under
             // winwizardfecha, and the two assistants without a section stay at True.
             EXPECT_EQ(p.ConsultarInicioAsistente("winwizardtexto"), QVariant("True"));
             EXPECT_EQ(p.ConsultarInicioAsistente("winwizardfecha"), QVariant("False"));
             EXPECT_EQ(p.ConsultarInicioAsistente("winwizardevaluacion"), QVariant("True"));
         }},
        {"chart with four values",
         Prefs("<grafico><color>1,2,3</color><tipo>3</tipo><fondoinicio>9,9,9</fondoinicio>"
               "<fondofin>8,8,8</fondofin></grafico>"),
         Source::File,
         [](const clsPreferencias& p) {
             // Colour and type are taken from the file, but the 9,9,9 and 8,8,8 that follow do not
             // reach colorinicio and colorfin, which stay at their white default.
             EXPECT_EQ(ChartValue(p, "color"), "1,2,3");
             EXPECT_EQ(p.ConsultarTipoGraficoPreferencia(), 3);
             EXPECT_EQ(ChartValue(p, "colorinicio"), "255,255,255");
             EXPECT_EQ(ChartValue(p, "colorfin"), "255,255,255");
             EXPECT_EQ(ChartValue(p, "colormarco"), "195,195,195");
         }},
        {"chart with an empty first value",
         Prefs("<grafico><color/><tipo>3</tipo><fondoinicio>9,9,9</fondoinicio><fondofin>8,8,8</fondofin>"
               "<colormarco>7,7,7</colormarco></grafico>"),
         Source::File,
         [](const clsPreferencias& p) {
             // An empty first value costs the whole section: type 3 and frame 7,7,7 are dropped as
             // well, and the defaults 1 and 195,195,195 stand.
             EXPECT_EQ(ChartValue(p, "color"), "121,188,255");
             EXPECT_EQ(ChartValue(p, "tipo"), "1");
             EXPECT_EQ(ChartValue(p, "colormarco"), "195,195,195");
         }},
        {"one font family",
         Prefs("<fuentes><familias><familia0>Georgia</familia0></familias><predefinida>Georgia</predefinida>"
               "<tamano>+2</tamano></fuentes>"),
         Source::File,
         [](const clsPreferencias& p) {
             // A list from the file replaces the five default families instead of being added to
             // them.
             EXPECT_EQ(Families(p), QStringList{"Georgia"});
             EXPECT_EQ(p.ConsultarFuentePredefinida(), "Georgia");
             EXPECT_EQ(Size(p), "+2");
         }},
        {"families without default and size",
         Prefs("<fuentes><familias><familia0>A</familia0><familia1>B</familia1>"
               "</familias></fuentes>"),
         Source::File,
         [](const clsPreferencias& p) {
             EXPECT_EQ(Families(p), (QStringList{"A", "B"}));
             // Default font and size fall back separately from the list, so the default font need
             // not be one of the families: here the list is A and B.
             EXPECT_EQ(p.ConsultarFuentePredefinida(), "Arial, Helvetica, sans-serif");
             EXPECT_EQ(Size(p), "+0");
         }},
        {"empty page colour",
         Prefs("<colores><pagina/><pregunta>1,1,1</pregunta><respuesta>2,2,2</respuesta></colores>"),
         Source::File,
         [](const clsPreferencias& p) {
             QColor answer;
             p.ConsultarColoresRespuesta(answer);
             // The empty page colour also stops the colours after it: the answer stays black
             // although the file gives 2,2,2.
             EXPECT_EQ(answer, QColor(Qt::black));
         }},
        {"white page from 1.0.5",
         Prefs("<colores><pagina>255,255,255</pagina><pregunta>1,1,1</pregunta><respuesta>2,2,2</respuesta>"
               "</colores><version><automatico>True</automatico><version>1.0.5</version></version>"),
         Source::File, [](const clsPreferencias& p) { EXPECT_EQ(Page(p), QColor(Qt::black)); }},
        {"white page from 1.1.0",
         Prefs("<colores><pagina>255,255,255</pagina><pregunta>1,1,1</pregunta><respuesta>2,2,2</respuesta>"
               "</colores><version><automatico>True</automatico><version>1.1.0</version></version>"),
         Source::File,
         [](const clsPreferencias& p) {
             // The file's version decides what a white page means. The same 255,255,255 is read as
             // black from a 1.0.5 file, in the case above, and stays white from 1.1.0.
             EXPECT_EQ(Page(p), QColor(Qt::white));
             Diccionario version;
             p.ConsultarVersionPrograma(version);
             EXPECT_EQ(version.value("actualizarversion"), "True");
         }},
        {"version without its number",
         Prefs("<colores><pagina>255,255,255</pagina><pregunta>1,1,1</pregunta><respuesta>2,2,2</respuesta>"
               "</colores><version><automatico>True</automatico></version>"),
         Source::File,
         [](const clsPreferencias& p) {
             EXPECT_EQ(Page(p), QColor(Qt::white)) << "a missing number is the running version";
         }},
        {"analyser with the skipped flag only", Prefs("<analizer><skipped>False</skipped></analizer>"),
         Source::File,
         [](const clsPreferencias& p) {
             EXPECT_EQ(p.ConsultarMostrarSkipped(), QVariant("False"));
             EXPECT_EQ(p.ConsultarEspaciosDecimales(), 2);
         }},
        {"two detail columns",
         Prefs("<vistadetalle><idususario>False</idususario><direccionip>False</direccionip>"
               "</vistadetalle>"),
         Source::File,
         [](const clsPreferencias& p) {
             Diccionario details;
             p.ConsultarValoresVistaDetalles(details);
             // The file's element is spelled idususario and the key idusuario; the value has to
             // arrive under the key all the same. Columns the file leaves out, such as extra, stay
             // shown.
             EXPECT_EQ(details.value("idusuario"), false);
             EXPECT_EQ(details.value("direccionip"), false);
             EXPECT_EQ(details.value("extra"), true);
             EXPECT_EQ(p.ConsultarValorMostrarListaDetalle(), "susid");
         }},
        {"empty tip flag and an edited value",
         Prefs("<tips><mostrartips/></tips><script><crearautomatico>"
               "<!-- edited -->True</crearautomatico></script>"),
         Source::File,
         [](const clsPreferencias& p) {
             // An empty flag is not a missing one: it reads as False, while a file without the
             // element gives True. The comment inside the other value is skipped and its text,
             // True, still counts.
             EXPECT_FALSE(p.ConsultarValorMostrarTips());
             EXPECT_TRUE(p.ConsultarValorCrearScriptAutomatico());
         }},
        {"script folder NIL", Prefs("<carpetaguardarscript>NIL</carpetaguardarscript>"), Source::File,
         [](const clsPreferencias& p) { EXPECT_EQ(p.ConsultarCarpetaGuardarScript(), ""); }},
        // "/no/such/folder"
        {"vanished script folder",
         Prefs("<carpetaguardarscript>2F6E6F2F737563682F666F6C646572</carpetaguardarscript>"), Source::File,
         [](const clsPreferencias& p) { EXPECT_EQ(p.ConsultarCarpetaGuardarScript(), ""); }},
        {"script folder that is not hexadecimal", Prefs("<carpetaguardarscript>2F7Z</carpetaguardarscript>"),
         Source::File, [](const clsPreferencias& p) { EXPECT_EQ(p.ConsultarCarpetaGuardarScript(), ""); }},
        // "valid.xml": relative, and a file besides
        {"relative script folder", Prefs("<carpetaguardarscript>76616C69642E786D6C</carpetaguardarscript>"),
         Source::File, [](const clsPreferencias& p) { EXPECT_EQ(p.ConsultarCarpetaGuardarScript(), ""); }},
        {"no toolbars, design bar of layout version 2",
         Prefs("<toolbars><toolbarsecundario nombre=\"diseno\" modo=\"4\" oculto=\"True\" version=\"2\">"
               "<boton oculto=\"False\">5</boton></toolbarsecundario></toolbars>"),
         Source::File,
         [](const clsPreferencias& p) {
             // A bar of an older layout version is dropped as a whole: mode 4, the hidden state
             // and the single button 5 give way to mode 2, shown, and the default buttons. The
             // next case expects the same for a bar without a version, nine buttons instead of the
             // one in the file.
             const Bar design = Section(p, "diseno");
             EXPECT_EQ(design.ids, kDefaultDesign);
             EXPECT_EQ(design.modo, 2);
             EXPECT_FALSE(design.oculto);
             EXPECT_EQ(Main(p).ids.size(), 13);
         }},
        {"bar without a layout version",
         Prefs("<toolbars><toolbarsecundario nombre=\"analisis\" modo=\"4\" oculto=\"False\">"
               "<boton oculto=\"False\">5</boton></toolbarsecundario></toolbars>"),
         Source::File, [](const clsPreferencias& p) { EXPECT_EQ(Section(p, "analisis").ids.size(), 9); }},
        {"hand-edited design bar of the current version",
         Prefs("<toolbars><toolbarprincipal nombre=\"principal\" modo=\"1\" version=\"1\"/>"
               "<toolbarsecundario nombre=\"diseno\" modo=\"4\" oculto=\"True\" version=\"3\">"
               "<boton>7</boton><boton oculto=\"False\">7</boton><boton oculto=\"False\"/>"
               "<item oculto=\"False\">x9</item><boton "
               "oculto=\"False\">-3</boton></toolbarsecundario></toolbars>"),
         Source::File,
         [](const clsPreferencias& p) {
             const Bar design = Section(p, "diseno");
             EXPECT_EQ(design.modo, 4);
             EXPECT_TRUE(design.oculto);
             // With the current version the contents are taken nearly as they stand: duplicates
             // and negative ids stay, and the five children give four buttons, with a single 0
             // from the empty boton and the x9 item together.
             EXPECT_EQ(design.ids, (QList<int>{7, 7, 0, -3}));
             // A button without the oculto attribute counts as hidden, the opposite of a bar
             // without it, which is shown.
             EXPECT_EQ(design.flags, (QList<bool>{true, false, false, false}));
             const Bar main = Main(p);
             EXPECT_FALSE(main.oculto) << "no hidden attribute: shown";
             EXPECT_EQ(main.modo, 1);
             // A current bar without buttons stays empty; the thirteen default ones come back only
             // when the bar is missing or its layout is rejected.
             EXPECT_TRUE(main.ids.isEmpty());
         }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<clsPreferencias> p = LoadFrom(c.content);
        EXPECT_EQ(p->LastLoadSource(), c.source);
        c.check(*p);
        EXPECT_EQ(ReadAll(temp_.file("given.xml")), c.content) << "loading never rewrites the file";
    }
    // A folder that exists is taken; a file in its place is not.
    const struct {
        QString path;
        QString expected;
    } folders[] = {{existing, existing}, {fileNotFolder, QString()}};
    for (const auto& f : folders) {
        // The folder is stored as the hexadecimal digits of its UTF-8 path, so "/no" would be
        // 2F6E6F. toHex writes lower-case letters, which the reader has to accept.
        const auto p =
            LoadFrom(Prefs("<carpetaguardarscript>" + f.path.toUtf8().toHex() + "</carpetaguardarscript>"));
        EXPECT_EQ(p->ConsultarCarpetaGuardarScript(), f.expected) << f.path.toStdString();
    }
}

namespace {

// A file of the user's own choices, as the program writes it.
QByteArray UsersOwnFile(const QString& path) {
    // The choices differ from the defaults, for example 4 decimal places against 2, tips off
    // against on and "email" against "susid", so a later load shows whether a value came from the
    // file or from the fallback.
    clsPreferencias p;
    p.LoadFile(QString());
    // The last number is the height: 700 is what the damaged-file test expects to read back under
    // alto.
    p.AsignarValoresVentana("winprincipal", 10, 60, 800, 700, false);
    p.AsignarEspaciosDecimales(4);
    p.AsignarValorMostrarTips(false);
    p.AsignarValorVistaDetalleIDUsuario(false);
    p.AsignarValorVistaDetalleEmail(false);
    p.AsignarValorMostrarListaDetalle("email");
    p.WriteFile(path);
    QFile file(path);
    // ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // result is empty, and the caller's search for its tags then stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

// Every number the file holds comes into the range its window offers: a file written by hand
// with 2147483647 decimal places would otherwise start the program with a number format of two
// thousand million zeros. A text that is no number leaves the value as it was before the file.
TEST_F(PreferencesTest, EveryNumberReadFromTheFileStaysInTheRangeItsWindowOffers) {
    // These builders put the tested texts into an otherwise sound section, so a surprising result
    // can only come from those texts. The leading QByteArray is needed because C++ cannot add two
    // character pointers.
    const auto analyser = [](const char* places) {
        return Prefs(QByteArray("<analizer><skipped>True</skipped><espaciosdecimales>") + places +
                     "</espaciosdecimales></analizer>");
    };
    const auto chart = [](const char* type) {
        return Prefs(QByteArray("<grafico><color>1,2,3</color><tipo>") + type + "</tipo></grafico>");
    };
    const auto size = [](const char* value) {
        return Prefs(QByteArray("<fuentes><familias><familia0>Arial</familia0></familias><predefinida>Arial"
                                "</predefinida><tamano>") +
                     value + "</tamano></fuentes>");
    };
    const auto main = [](const char* top, const char* left, const char* height, const char* width) {
        return Prefs(QByteArray("<winprincipal><tope>") + top + "</tope><izquierda>" + left +
                     "</izquierda><alto>" + height + "</alto><ancho>" + width +
                     "</ancho><statusbar>True</statusbar><maximizado>False</maximizado></winprincipal>");
    };
    const auto flowchart = [](const char* top, const char* left, const char* height, const char* width) {
        return Prefs(QByteArray("<windiagrama><tope>") + top + "</tope><izquierda>" + left +
                     "</izquierda><alto>" + height + "</alto><ancho>" + width + "</ancho></windiagrama>");
    };
    // The file's bar has one button and the default bar thirteen, so the button count tells
    // whether the layout was accepted. The version has to be the current one, or the bar might be
    // dropped for that reason instead of its mode.
    const auto mainBar = [](const char* mode) {
        return Prefs(QByteArray("<toolbars><toolbarprincipal nombre=\"principal\" modo=\"") + mode +
                     "\" oculto=\"False\" version=\"1\"><boton oculto=\"False\">1</boton></toolbarprincipal>"
                     "</toolbars>");
    };
    // Places end up between 0 and 5: 1e300 gives 5 although no integer holds it, -4 gives 0, and
    // 4.9 loses its fraction and gives 4. "many" is no number and leaves the default 2.
    const auto decimals = [](const clsPreferencias& p) {
        return QString::number(p.ConsultarEspaciosDecimales());
    };
    const auto chartType = [](const clsPreferencias& p) { return ChartValue(p, "tipo"); };
    // The same colour text goes into three places of the chart section, so one case covers all
    // three. colorfin is only there to complete the section and is not read back.
    const auto coloured = [](const char* colour, const char* page) {
        return Prefs(QByteArray("<grafico><color>") + colour + "</color><tipo>1</tipo><colorinicio>" +
                     colour + "</colorinicio><colorfin>1,1,1</colorfin><colormarco>" + colour +
                     "</colormarco></grafico><colores><pagina>" + page +
                     "</pagina><pregunta>1,1,1</pregunta><respuesta>2,2,2</respuesta></colores>");
    };
    // What goes back into the file: the chart's texts as they stand, the page colour as written.
    const auto colourTexts = [](const clsPreferencias& p) {
        QColor page;
        p.ConsultarColoresPagina(page);
        return QStringList{ChartValue(p, "color"), ChartValue(p, "colorinicio"), ChartValue(p, "colormarco"),
                           ModFuncionesGenerales::ColorToString(page)}
            .join(';');
    };
    // Sizes run from -2 to +7 and come back with their sign, so "4" reads as "+4" and "-99" as
    // "-2".
    const auto fontSize = [](const clsPreferencias& p) { return Size(p); };
    // The survey window has lower limits of its own: top 50, left 4, height 600 and width 700,
    // with 16384 as the upper limit for all four. The values -50, -2147483648, 1 and 0 therefore
    // give "50,4,600,700". Texts that are no numbers leave the four empty, hence ",,,".
    const auto mainWindow = [](const clsPreferencias& p) {
        return QStringList{WindowValue(p, "winprincipal", "tope"),
                           WindowValue(p, "winprincipal", "izquierda"),
                           WindowValue(p, "winprincipal", "alto"), WindowValue(p, "winprincipal", "ancho")}
            .join(',');
    };
    // Unlike the survey window, this one may lie at negative positions, down to -16384, so -7 is
    // kept. A width of -3 becomes 0.
    const auto flowchartWindow = [](const clsPreferencias& p) {
        return QStringList{WindowValue(p, "windiagrama", "tope"), WindowValue(p, "windiagrama", "izquierda"),
                           WindowValue(p, "windiagrama", "alto"), WindowValue(p, "windiagrama", "ancho")}
            .join(',');
    };
    // Mode and button count are read together because a bad mode is not limited but rejects the
    // bar: "3:1" is the file's layout, "0:13" the default one.
    const auto mainBarMode = [](const clsPreferencias& p) {
        const Bar bar = Main(p);
        return QStringLiteral("%1:%2").arg(bar.modo).arg(bar.ids.size());
    };
    // Every reader returns text, so numbers, colours and whole window positions fit into one
    // table.
    struct Case {
        const char* name;
        QByteArray file;
        std::function<QString(const clsPreferencias&)> read;
        QString expected;
    };
    const Case cases[] = {
        {"decimal places in range", analyser("3"), decimals, "3"},
        {"decimal places far too many", analyser("2147483647"), decimals, "5"},
        {"decimal places beyond any integer", analyser("1e300"), decimals, "5"},
        {"decimal places below none", analyser("-4"), decimals, "0"},
        {"decimal places as a fraction", analyser("4.9"), decimals, "4"},
        {"decimal places that are no number", analyser("many"), decimals, "2"},
        {"chart type in range", chart("2"), chartType, "2"},
        {"chart type past the last", chart("2147483647"), chartType, "3"},
        {"chart type below the first", chart("-9"), chartType, "0"},
        {"chart type that is no number", chart("pie"), chartType, "1"},
        {"colours in range", coloured("10,20,30", "4,5,6"), colourTexts, "10,20,30;10,20,30;10,20,30;4,5,6"},
        {"colours that are no colours", coloured("999,-1,abc", "-5,300,abc"), colourTexts,
         "255,0,0;255,0,0;255,0,0;0,255,0"},
        {"colours of one number", coloured("77", "x"), colourTexts, "0,0,77;0,0,77;0,0,77;0,0,0"},
        {"font size in range", size("+3"), fontSize, "+3"},
        {"font size written without its sign", size("4"), fontSize, "+4"},
        {"font size far too large", size("+2147483647"), fontSize, "+7"},
        {"font size far too small", size("-99"), fontSize, "-2"},
        {"font size that is no number", size("huge"), fontSize, "+0"},
        {"survey window in range", main("60", "8", "610", "720"), mainWindow, "60,8,610,720"},
        {"survey window far too large and far away", main("2147483647", "99999999", "2147483647", "1e12"),
         mainWindow, "16384,16384,16384,16384"},
        {"survey window too small and off the desktop", main("-50", "-2147483648", "1", "0"), mainWindow,
         "50,4,600,700"},
        {"survey window values that are no numbers", main("top", "", "tall", "wide"), mainWindow, ",,,"},
        {"flowchart window in range", flowchart("5", "-7", "300", "400"), flowchartWindow, "5,-7,300,400"},
        {"flowchart window far away", flowchart("2147483647", "-2147483647", "99999999", "-3"),
         flowchartWindow, "16384,-16384,16384,0"},
        {"main toolbar mode in range", mainBar("3"), mainBarMode, "3:1"},
        // No toolbar has such a mode: the layout is not one the program wrote, the defaults stand.
        {"main toolbar mode past the last", mainBar("2147483647"), mainBarMode, "0:13"},
        {"main toolbar mode below the first", mainBar("-1"), mainBarMode, "0:13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = LoadFrom(c.file);
        EXPECT_EQ(c.read(*p), c.expected);
    }

    // One colour per swatch of the Chart page.
    QByteArray colours;
    // Forty swatches are offered and eighteen expected. Swatch i has the colour i,i,i, so a last
    // colour of 17,17,17 shows that the first eighteen were kept and the surplus at the end
    // dropped.
    for (int i = 0; i < 40; ++i) {
        colours += QStringLiteral("<color%1>%1,%1,%1</color%1>").arg(i).toLatin1();
    }
    const auto p = LoadFrom(Prefs("<coloresdefectografico>" + colours + "</coloresdefectografico>"));
    QList<QColor> palette;
    p->ConsultarColoresDefectoGrafico(palette);
    // This has to stop the test on a mismatch, since last() must not be called on an empty list.
    ASSERT_EQ(palette.size(), 18);
    EXPECT_EQ(palette.last(), QColor(17, 17, 17));

    // What the Analysis section makes of the places: a format of at most five decimals.
    const auto many = LoadFrom(analyser("2147483647"));
    EXPECT_EQ(AppState::FormatoParaDecimales(many->ConsultarEspaciosDecimales()), "#.00000");
}

TEST_F(PreferencesTest, ADamagedFileKeepsEveryValueBeforeTheDamageAndIsKeptBesideTheNewOne) {
    const QString path = temp_.file("prefs.xml");
    const QByteArray own = UsersOwnFile(path);
    // The cases cut the text at these two tags. indexOf gives -1 for a missing tag, and the two
    // assertions catch that before any case is built from a wrong offset.
    const qsizetype details = own.indexOf("<vistadetalle");
    const qsizetype lastDetail = own.indexOf("<listadetalle");
    ASSERT_GT(details, 0);
    ASSERT_GT(lastDetail, details);
    // The opening tag <listadetalle> takes 14 characters, so offset 14 is the start of its value
    // and 16 lies two characters into it. The byte ff never occurs in UTF-8, and c3 has to be
    // followed by a continuation byte, which "(" is not. The value counts as read only in the last
    // case, where the text ends after its closing tag.
    const struct {
        const char* name;
        QByteArray content;
        bool lastDetailKept;
    } cases[] = {
        {"one bad byte", own.left(details) + "\xff" + own.mid(details), false},
        {"a bad sequence inside a value", own.left(lastDetail + 14) + "\xc3(" + own.mid(lastDetail + 14),
         false},
        {"cut before the last value", own.left(lastDetail), false},
        {"cut inside the last value", own.left(lastDetail + 16), false},
        {"cut after the last value", own.left(own.indexOf("</vistadetalle")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(path, c.content);
        clsPreferencias p;
        p.LoadFile(path);
        EXPECT_EQ(p.LastLoadSource(), clsPreferencias::LoadSource::DamagedFile);
        EXPECT_EQ(WindowValue(p, "winprincipal", "alto"), "700");
        EXPECT_EQ(WindowValue(p, "winprincipal", "maximizado"), "False");
        EXPECT_EQ(p.ConsultarEspaciosDecimales(), 4);
        EXPECT_FALSE(p.ConsultarValorMostrarTips());
        Diccionario shown;
        p.ConsultarValoresVistaDetalles(shown);
        // Only the case with the bad byte ahead of the section loses the detail columns. It is
        // picked out by its name, so renaming it in the table means changing this line as well.
        const bool detailsRead = QByteArray(c.name) != "one bad byte";
        // The user had hidden both columns and the default shows them, so the expected value is
        // the reverse of whether the section was read.
        EXPECT_EQ(shown.value("idusuario"), !detailsRead);
        EXPECT_EQ(shown.value("email"), !detailsRead);
        EXPECT_EQ(p.ConsultarValorMostrarListaDetalle(), c.lastDetailKept ? "email" : "susid");

        // All cases share one path. Without this removal, the copy kept by the case before could
        // be mistaken for the one this save has to make.
        QFile::remove(clsPreferencias::DamagedCopyPath(path));
        ASSERT_EQ(p.WriteFile(path), 1);
        EXPECT_EQ(ReadAll(clsPreferencias::DamagedCopyPath(path)), c.content);
        // The saved file has to be sound again and still carry the 4 places rescued from the
        // damaged one, not the default 2.
        clsPreferencias again;
        again.LoadFile(path);
        EXPECT_EQ(again.LastLoadSource(), clsPreferencias::LoadSource::File);
        EXPECT_EQ(again.ConsultarEspaciosDecimales(), 4);
    }
}

// "At once" is shown by how far the parser got, not by the clock: a file too large is refused
// before any of it is parsed, one too deep or with too many elements where it passes the limit.
TEST_F(PreferencesTest, FilesFarLargerOrDeeperThanTheFormatAreRefusedAtOnce) {
    // Each bound follows from its text. At three characters per <a>, 64 characters are about 21
    // levels. An <e/> takes four characters, and the 50 spare elements leave 200 characters for
    // the 35 of the declaration and root tag. The three megabytes of spaces are refused by size
    // alone, with 0 characters parsed.
    const struct {
        const char* name;
        QByteArray content;
        // The most characters the parser may take before it refuses the file.
        qint64 mostParsed;
    } cases[] = {
        {"a hundred thousand levels", QByteArray("<a>").repeated(100000), 64},
        {"a deep branch in a sound file",
         Prefs("<tips><mostrartips>False</mostrartips></tips><x>" + QByteArray("<y>").repeated(20) + "v" +
               QByteArray("</y>").repeated(20) + "</x>"),
         200},
        {"many elements", Prefs(QByteArray("<e/>").repeated(400000)),
         4 * (PreferencesXml::kMaxElements + 50)},
        {"a large file", Prefs("<tips><mostrartips>False</mostrartips></tips>" + QByteArray(3 << 20, ' ')),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        qint64 parsed = -1;
        EXPECT_EQ(PreferencesXml::ReadDocument(c.content, document, &parsed),
                  PreferencesXml::ReadOutcome::Refused);
        EXPECT_LE(parsed, c.mostParsed);
        // The small file with the deep branch is left out, because its innermost element lies too
        // far into its short text for the tenfold margin.
        if (c.content.size() > 100000) {
            EXPECT_LT(parsed * 10, c.content.size()) << "most of the file is never parsed";
        }
        const auto p = LoadFrom(c.content);
        EXPECT_EQ(p->LastLoadSource(), clsPreferencias::LoadSource::DamagedFile);
        // A refused file gives up everything, unlike a damaged one, which keeps the values before
        // the damage: tips stay on although two of these texts switch them off ahead of the
        // excess.
        ExpectDefaults(*p);
    }
}

TEST_F(PreferencesTest, SomethingOtherThanAFileAtThePlaceIsNeitherReadNorReplaced) {
    const QString fifo = temp_.file("fifo.xml");
    // The C call needs the path in the file system's encoding, which encodeName supplies. Mode
    // 0600 lets only the owner read and write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = temp_.file("folder.xml");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder}) {
        SCOPED_TRACE(path.toStdString());
        clsPreferencias p;
        EXPECT_EQ(p.LoadFile(path), 1);  // a FIFO without a writer would block here
        EXPECT_EQ(p.LastLoadSource(), clsPreferencias::LoadSource::DamagedFile);
        ExpectDefaults(p);
        // Saving has to fail with an exception rather than put a regular file in this place, and
        // no damaged copy may appear beside it either.
        EXPECT_THROW(p.WriteFile(path), RuntimeException);
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFile::exists(clsPreferencias::DamagedCopyPath(path)));
    }
    // isFile is also false for a path that is gone, so the FIFO's survival needs a check of its
    // own.
    EXPECT_TRUE(QFileInfo(fifo).exists());
}
