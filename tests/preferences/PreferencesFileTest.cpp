/*
 * Follows the preferences through their file: the defaults when there is none, the order and form
 * of the written XML, and what a second load gets out of it. Most tests go through LoadAtStart,
 * which reads the file of the current version if it exists, and CrearXML, which writes it;
 * WriteFile and RoundTripFile take a path of their own. LastLoadSource tells whether values came
 * from a file, a damaged one or the defaults. Later tests cover failure: the previous file stays
 * whole, a damaged one is kept beside the new one, and unloaded preferences are not written.
 */
#include <sys/resource.h>

#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <csignal>

#include "PreferencesFixture.h"
#include "common/platform/Exceptions.h"

namespace {

using Ids = QList<int>;
using Flags = QList<bool>;

// One toolbar's settings gathered from the readers' output parameters. The starting mode -9 and
// hidden state true differ from the defaults, so FirstStartTakesEveryDefault notices a reader that
// fills nothing.
struct Layout {
    QString nombre;
    int modo = -9;
    bool oculto = true;
    Ids ids;
    Flags flags;
};

Layout MainLayout(const clsPreferencias& p) {
    Layout l;
    p.ConsultarValoresToolbarPrincipal(l.nombre, l.modo, l.oculto, l.ids, l.flags);
    return l;
}

Layout SectionLayout(const clsPreferencias& p, const QString& name) {
    Layout l;
    l.nombre = name;
    p.ConsultarValoresToolbarSecundario(name, l.modo, l.oculto, l.ids, l.flags);
    return l;
}

// Element names as a nested outline: name(child child ...), value elements by name alone.
QString Outline(const QDomElement& element) {
    // Text is skipped and children are taken in document order, so an element colores holding
    // pagina and pregunta gives colores(pagina pregunta), and one holding plain text gives just
    // its name.
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        children.append(Outline(child));
    }
    return children.isEmpty() ? element.tagName() : element.tagName() + "(" + children.join(' ') + ")";
}

// Hidden and system files are listed too, so a temporary file left behind by a write would show up
// in the comparisons.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

TEST_F(PreferencesTest, FirstStartTakesEveryDefault) {
    const auto p = LoadAtStart();
    EXPECT_EQ(p->LastLoadSource(), clsPreferencias::LoadSource::Defaults);
    EXPECT_TRUE(QFileInfo(QFileInfo(PreferencesFile()).absolutePath()).isDir())
        << "the maker's folder is made";
    EXPECT_FALSE(QFileInfo::exists(PreferencesFile())) << "loading writes nothing";

    QStringList families;
    QString family, size;
    p->ConsultarFuentesFamilias(families, family);
    p->ConsultarFuenteTamano(size);
    EXPECT_EQ(families, (QStringList{"Arial, Helvetica, sans-serif", "Times New Roman, Times, serif",
                                     "Courier New, Courier, mono", "Georgia, Times New Roman, Times, serial",
                                     "Verdana, Arial, Helvetica, sans-serif"}));
    EXPECT_EQ(family, "Arial, Helvetica, sans-serif");
    EXPECT_EQ(size, "+0");

    Diccionario chart;
    p->ConsultarPreferenciasGraficas(chart);
    EXPECT_EQ(chart, (Diccionario{{"color", "121,188,255"},
                                  {"tipo", "1"},
                                  {"colorinicio", "255,255,255"},
                                  {"colorfin", "255,255,255"},
                                  {"colormarco", "195,195,195"}}));
    QList<QColor> palette;
    p->ConsultarColoresDefectoGrafico(palette);
    // The expected colours are written out here rather than taken from the class, so a change to
    // the built-in palette has to be made in both places.
    const int rgb[18][3] = {
        {121, 188, 255}, {0, 128, 255},  {0, 98, 196},  {255, 255, 136}, {232, 232, 0}, {130, 130, 0},
        {255, 170, 170}, {255, 0, 0},    {179, 0, 0},   {140, 255, 140}, {0, 244, 0},   {0, 130, 0},
        {203, 151, 255}, {174, 94, 255}, {118, 0, 236}, {251, 190, 136}, {242, 124, 9}, {157, 79, 0}};
    ASSERT_EQ(palette.size(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(palette[i], QColor(rgb[i][0], rgb[i][1], rgb[i][2])) << i;
    }
    // A default QColor is invalid and not equal to black, so the three checks fail if a reader
    // leaves its output alone.
    QColor page, question, answer;
    p->ConsultarColoresPagina(page);
    p->ConsultarColoresPregunta(question);
    p->ConsultarColoresRespuesta(answer);
    EXPECT_EQ(page, QColor(Qt::black));
    EXPECT_EQ(question, QColor(Qt::black));
    EXPECT_EQ(answer, QColor(Qt::black));

    Diccionario window;
    p->ConsultarValoresVentanas("winprincipal", window);
    // The window flags are the texts "True" and "False", in contrast to the details view further
    // down, which gives real bools.
    EXPECT_EQ(window.value("maximizado"), "True");
    EXPECT_EQ(window.value("statusbar"), "True");
    EXPECT_EQ(window.value("ancho"), "") << "window geometry has no default";
    for (const char* editor : {"winwizardtexto", "winwizardseleccionsimple", "winwizardseleccionmultiple",
                               "winwizardevaluacion", "winwizardclasificacion", "winwizardfecha"}) {
        EXPECT_EQ(p->ConsultarInicioAsistente(editor), QVariant("True")) << editor;
    }
    Diccionario version;
    p->ConsultarVersionPrograma(version);
    EXPECT_EQ(version, (Diccionario{{"actualizarversion", "False"}, {"versionprograma", "2.1.3"}}));
    EXPECT_EQ(p->ConsultarMostrarSkipped(), QVariant("True"));
    EXPECT_EQ(p->ConsultarEspaciosDecimales(), 2);
    EXPECT_TRUE(p->ConsultarValorMostrarTips());
    EXPECT_FALSE(p->ConsultarValorCrearScriptAutomatico());
    EXPECT_TRUE(p->ConsultarValorMostrarValidacionDibujarPagina());
    Diccionario details;
    p->ConsultarValoresVistaDetalles(details);
    EXPECT_EQ(details, (Diccionario{{"idusuario", true},
                                    {"direccionip", true},
                                    {"fecha", true},
                                    {"puntos", true},
                                    {"nombre", true},
                                    {"email", true},
                                    {"extra", true}}));
    EXPECT_EQ(p->ConsultarValorMostrarListaDetalle(), "susid");
    EXPECT_EQ(p->ConsultarCarpetaGuardarScript(), "");

    // The section bars share mode 2, while the main bar has mode 0. In the lists -1 is an entry
    // like the others and takes a flag of its own.
    const struct {
        Layout layout;
        const char* nombre;
        int modo;
        Ids ids;
    } bars[] = {
        {MainLayout(*p), "principal", 0, {1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}},
        {SectionLayout(*p, "diseno"), "diseno", 2, {1, -1, 2, 3, 4, 5, 9, 10, -1, 6, -1, 7, 8}},
        {SectionLayout(*p, "analisis"), "analisis", 2, {1, 2, -1, 3, 4, -1, 5, 6, 7}},
        {SectionLayout(*p, "invitacion"), "invitacion", 2, {1, 2, -1, 3, 4, 5, 6, 7}},
    };
    for (const auto& bar : bars) {
        EXPECT_EQ(bar.layout.nombre, bar.nombre);
        EXPECT_EQ(bar.layout.modo, bar.modo) << bar.nombre;
        EXPECT_FALSE(bar.layout.oculto) << bar.nombre;
        EXPECT_EQ(bar.layout.ids, bar.ids) << bar.nombre;
        EXPECT_EQ(bar.layout.flags, Flags(bar.ids.size(), false)) << bar.nombre;
    }
}

TEST_F(PreferencesTest, WrittenFileKeepsTheSectionsAndChildrenInOrder) {
    auto p = LoadAtStart();
    p->AsignarColoresDefectoGrafico({QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)});
    p->AsignarFuentesFamilias({"Georgia, serif", "Verdana"}, "Verdana");
    p->AsignarValoresToolbarPrincipal("principal", 3, true, {4, -1, 9}, {false, true, false});
    for (const char* bar : {"diseno", "analisis", "invitacion"}) {
        p->AsignarValoresToolbarSecundario(bar, 1, false, {}, {});
    }
    p->AsignarVersionPrograma("0.9.9", true);
    ASSERT_EQ(p->CrearXML(), 1);

    const QByteArray written = ReadAll(PreferencesFile());
    const QDomDocument document = Parse(written);
    // Compares the whole structure in one go, so a section that is moved, renamed or left out
    // shows as a difference between two texts.
    EXPECT_EQ(
        Outline(document.documentElement()),
        "preferencias("
        "ventana(winprincipal(tope izquierda alto ancho statusbar maximizado) "
        "windiagrama(tope izquierda alto ancho) wizardtexto(mostrarinicio) wizardsimple(mostrarinicio) "
        "wizardmultiple(mostrarinicio) wizardevaluacion(mostrarinicio) wizardclasificacion(mostrarinicio) "
        "wizardfecha(mostrarinicio)) "
        "grafico(color tipo fondoinicio fondofin colormarco) "
        "coloresdefectografico(colordefectografico0 colordefectografico1 colordefectografico2) "
        "fuentes(familias(familia0 familia1) predefinida tamano) "
        "colores(pagina pregunta respuesta) "
        "version(automatico version) "
        "analizer(skipped espaciosdecimales) "
        "toolbars(toolbarprincipal(boton boton boton) toolbarsecundario toolbarsecundario toolbarsecundario) "
        "tips(mostrartips) script(crearautomatico) dibujarpagina(mostrarvalidacion) "
        "vistadetalle(idususario direccionip fecha puntaje nombre email extra listadetalle) "
        "carpetaguardarscript)");
    EXPECT_TRUE(
        written.contains(R"(<toolbarprincipal nombre="principal" modo="3" oculto="True" version="1">)"));
    EXPECT_TRUE(written.contains(R"(<boton oculto="True">-1</boton>)"));
    EXPECT_TRUE(
        written.contains(R"(<toolbarsecundario nombre="analisis" modo="1" oculto="False" version="1")"));
    EXPECT_EQ(TextOf(document, "colordefectografico1"), "4,5,6");
    EXPECT_EQ(TextOf(document, "familia0"), "Georgia, serif");
    // Section and child are both called version, and the section comes first in document order, so
    // index 1 is the child with the number.
    EXPECT_EQ(TextOf(document, "version", 1), "2.1.3") << "the running version, whatever was assigned";
    // No script folder is set, and that is written as the text NIL rather than as an empty
    // element.
    EXPECT_EQ(TextOf(document, "carpetaguardarscript"), "NIL");
    EXPECT_EQ(TextOf(document, "windiagrama"), "") << "empty values stay in place as empty elements";

    // An emptied list is still written, as an element without children, which differs from a list
    // missing from the file.
    p->AsignarColoresDefectoGrafico({});
    p->AsignarFuentesFamilias({}, "Verdana");
    ASSERT_EQ(p->CrearXML(), 1);
    const QDomDocument emptied = Parse(ReadAll(PreferencesFile()));
    for (const char* list : {"coloresdefectografico", "familias"}) {
        const QDomElement element = emptied.elementsByTagName(list).item(0).toElement();
        EXPECT_FALSE(element.isNull()) << list;
        EXPECT_FALSE(element.hasChildNodes()) << list;
    }
}

TEST_F(PreferencesTest, WriteLoadWriteGivesTheSameBytes) {
    // The folder name mixes accents, other scripts and a symbol, so a wrong encoding on writing or
    // reading would change it.
    const QString scriptFolder = temp_.file(QString::fromUtf8("Año 日本 ✓"));
    ASSERT_TRUE(QDir().mkpath(scriptFolder));

    auto first = LoadAtStart();
    first->AsignarValoresVentana("winprincipal", 30, 70, 1024, 768, false);
    first->AsignarValoresVentana("windiagrama", -5, 0, 300, 200, false);
    first->AsignarInicioAsistente("winWizardFecha", false);
    first->AsignarPreferenciasGraficas("1,2,3", "3", "10,10,10", "20,20,20", "30,30,30");
    first->AsignarColoresDefectoGrafico({QColor(255, 0, 0), QColor(0, 0, 1)});
    // A text of blanks alone (here the default family) survives the round trip.
    first->AsignarFuentesFamilias({QString::fromUtf8("\"Ünïcode\" <Sans> & 'co'"), "Verdana"}, "  ");
    first->AsignarTamano("+5");
    first->AsignarColores(QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3));
    first->AsignarMostrarSkipped(false);
    first->AsignarEspaciosDecimales(4);
    first->AsignarValoresToolbarPrincipal("principal", 4, true, {3, -2, 1, -3}, {false, false, true, false});
    first->AsignarValoresToolbarSecundario("analisis", 1, true, {7, 6}, {true, false});
    first->AsignarValorMostrarTips(false);
    first->AsignarValorCrearScriptAutomatico(true);
    first->AsignarValorMostrarValidacionDibujarPagina(false);
    first->AsignarValorVistaDetalleEmail(false);
    // The CR LF comes back as a single LF, as XML parsers deliver line ends, and the byte
    // comparison at the end has to hold all the same.
    first->AsignarValorMostrarListaDetalle("line one\r\nline two");
    first->AsignarCarpetaGuardarScript(scriptFolder);
    ASSERT_EQ(first->CrearXML(), 1);
    const QByteArray once = ReadAll(PreferencesFile());

    const auto second = LoadAtStart();
    EXPECT_EQ(second->LastLoadSource(), clsPreferencias::LoadSource::File);
    EXPECT_EQ(second->ConsultarCarpetaGuardarScript(), QDir::cleanPath(scriptFolder));
    QString size;
    second->ConsultarFuenteTamano(size);
    EXPECT_EQ(size, "+5");
    QStringList families;
    QString family;
    second->ConsultarFuentesFamilias(families, family);
    EXPECT_EQ(family, "  ");
    // Quotes, angle brackets and an ampersand must come through writing and reading unchanged.
    // value(0) gives an empty string for an empty list, so a lost list fails the check instead of
    // ending the run.
    EXPECT_EQ(families.value(0), QString::fromUtf8("\"Ünïcode\" <Sans> & 'co'"));
    EXPECT_EQ(second->ConsultarValorMostrarListaDetalle(), "line one\nline two");
    const Layout main = MainLayout(*second);
    EXPECT_EQ(main.ids, (Ids{3, -2, 1, -3}));
    EXPECT_EQ(main.flags, (Flags{false, false, true, false}));
    EXPECT_EQ(second->ConsultarModoToolbarSecundario("invitacion"), 1);

    const QString again = temp_.file("again.xml");
    ASSERT_EQ(second->WriteFile(again), 1);
    EXPECT_EQ(ReadAll(again), once);
}

TEST_F(PreferencesTest, VersionsSharingMajorAndMinorShareTheFile) {
    auto p = LoadAtStart();
    p->AsignarEspaciosDecimales(5);
    ASSERT_EQ(p->CrearXML(), 1);
    ASSERT_TRUE(QFileInfo::exists(PreferencesFile()));

    // The file name holds the major and minor version but not the patch number, so 2.1.7 finds the
    // file written by 2.1.3.
    UseVersion(2, 1, 7);
    const auto patched = LoadAtStart();
    EXPECT_EQ(patched->LastLoadSource(), clsPreferencias::LoadSource::File);
    EXPECT_EQ(patched->ConsultarEspaciosDecimales(), 5);
    EXPECT_EQ(patched->FilePath(), PreferencesFile());

    // A new minor version looks for a name with 2_2, finds no file and starts from the defaults,
    // so the stored 5 is not carried over.
    UseVersion(2, 2, 0);
    const auto minor = LoadAtStart();
    EXPECT_EQ(minor->LastLoadSource(), clsPreferencias::LoadSource::Defaults);
    EXPECT_EQ(minor->ConsultarEspaciosDecimales(), 2);
    EXPECT_TRUE(minor->FilePath().endsWith("/Caldrane/Orvenda Survey 2_2 Preferences.xml"));
}

TEST_F(PreferencesTest, WritingReplacesTheWholeFileAndKeepsADamagedOneBesideIt) {
    const QString folder = QFileInfo(PreferencesFile()).absolutePath();
    const QString name = QFileInfo(PreferencesFile()).fileName();
    ASSERT_TRUE(QDir().mkpath(folder));
    // At 100000 bytes this is longer than the new file, so writing over it in place would leave a
    // tail of x behind, which the check for xxx would find.
    WriteAll(PreferencesFile(), QByteArray(100000, 'x'));
    auto p = LoadAtStart();
    EXPECT_EQ(p->LastLoadSource(), clsPreferencias::LoadSource::DamagedFile);
    EXPECT_EQ(ReadAll(PreferencesFile()), QByteArray(100000, 'x')) << "a damaged file is left until written";
    ASSERT_EQ(p->CrearXML(), 1);
    const QByteArray written = ReadAll(PreferencesFile());
    EXPECT_TRUE(written.startsWith("<?xml"));
    EXPECT_FALSE(written.contains("xxx"));
    EXPECT_EQ(FilesIn(folder), (QStringList{name, name + ".damaged"}));
    EXPECT_EQ(ReadAll(clsPreferencias::DamagedCopyPath(PreferencesFile())), QByteArray(100000, 'x'));

    // Written again from a sound file: nothing more is kept.
    ASSERT_EQ(LoadAtStart()->CrearXML(), 1);
    EXPECT_EQ(FilesIn(folder), (QStringList{name, name + ".damaged"}));
    // The copy still holds the x bytes: a write after a sound load must not replace them with good
    // XML.
    EXPECT_EQ(ReadAll(clsPreferencias::DamagedCopyPath(PreferencesFile())), QByteArray(100000, 'x'));
}

// A full disk, imitated by a file size limit: the write fails, says so, and the previous file
// stays whole.
TEST_F(PreferencesTest, FailedWriteLeavesThePreviousFile) {
    auto p = LoadAtStart();
    ASSERT_EQ(p->CrearXML(), 1);
    const QByteArray before = ReadAll(PreferencesFile());
    // Makes the new content differ, so the comparison at the end would notice a write that got
    // through.
    p->AsignarEspaciosDecimales(9);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit and keeps the hard one, since an unprivileged process cannot raise a
    // hard limit again. At 512 bytes the write stops partway.
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString failure;
    // Caught here so that the limit and the handler are put back before the result is checked. If
    // nothing is raised, failure stays empty and the check on its text fails.
    try {
        p->CrearXML();
    } catch (const RuntimeException& e) {
        failure = e.Message();
    }
    // The limit holds for the whole process, so left in place it would also cut short files
    // written by later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // Told as a full disk is told everywhere: what could not be written, that nothing was lost.
    EXPECT_TRUE(failure.startsWith("Error: There is not enough room on the disk to write \"" +
                                   QDir::toNativeSeparators(PreferencesFile()) + "\". Nothing was lost"))
        << failure.toStdString();
    EXPECT_EQ(ReadAll(PreferencesFile()), before);
    // The folder holds the preferences file and nothing else, so nothing half-written may stay
    // behind.
    EXPECT_EQ(FilesIn(QFileInfo(PreferencesFile()).absolutePath()),
              QStringList{QFileInfo(PreferencesFile()).fileName()});
}

TEST_F(PreferencesTest, NothingIsWrittenFromPreferencesThatWereNeverLoaded) {
    // Built without loading. Writing such an object would put a file without real values in place,
    // so CrearXML has to raise before it leaves one.
    clsPreferencias unloaded;
    EXPECT_THROW(unloaded.CrearXML(), NilObjectException);
    EXPECT_FALSE(QFileInfo::exists(PreferencesFile()));
    bool shown = false, sectionShown = false;
    EXPECT_THROW(unloaded.ConsultarToolbarsVisibles(shown, sectionShown), NilObjectException);
}

TEST_F(PreferencesTest, RoundTripOfAFileAsAtStartAndQuit) {
    const QString path = temp_.file("sub/prefs.xml");
    const struct {
        const char* name;
        QByteArray content;  // empty: no file
        // The decimal places expected in the written file: the default 2 when nothing usable was
        // read, 4 as stored, and 6 lowered to 5.
        int decimals;
    } cases[] = {
        {"missing file", {}, 2},
        {"damaged file", "<preferencias><analizer>", 2},
        {"valid file",
         "<preferencias><analizer><skipped>True</skipped><espaciosdecimales>4</espaciosdecimales>"
         "</analizer></preferencias>",
         4},
        // More places than the Chart page offers: the most it offers.
        {"too many decimal places",
         "<preferencias><analizer><skipped>True</skipped><espaciosdecimales>6</espaciosdecimales>"
         "</analizer></preferencias>",
         5},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            WriteAll(path, c.content);
        }
        // Loads the file and writes it back to the same path in one call; 1 means success, even
        // for a missing or damaged file.
        ASSERT_EQ(clsPreferencias::RoundTripFile(path), 1) << c.name;
        const QByteArray written = ReadAll(path);
        EXPECT_EQ(TextOf(Parse(written), "espaciosdecimales"), QString::number(c.decimals)) << c.name;
        EXPECT_EQ(TextOf(Parse(written), "version", 1), "2.1.3") << c.name;
        // This pass reads what the first one wrote. The same bytes show that the defaults and the
        // lowered 5 are stable once written.
        ASSERT_EQ(clsPreferencias::RoundTripFile(path), 1) << c.name;
        EXPECT_EQ(ReadAll(path), written) << c.name << ": a second pass changes nothing";
    }
}
