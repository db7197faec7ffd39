#include <QDir>
#include <algorithm>
#include <functional>

#include "PreferencesFixture.h"
#include "preferences/PreferencesDraft.h"

// The written file is well-formed XML for an independent parser, with the values that need
// escaping or that a parser would otherwise drop.
TEST_F(PreferencesTest, XmllintAcceptsTheWrittenFile) {
    const QString folder = temp_.file(QString::fromUtf8("Año 日本 & <co>"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto p = LoadAtStart();
    p->AsignarFuentesFamilias({QString::fromUtf8("\"Ünïcode\" <Sans> & 'co' ]]>"), QString(QChar(1)) + "ctl"},
                              "x");
    p->AsignarTamano(" ");
    p->AsignarValoresToolbarPrincipal("a\"b<c>&\td", 0, false, {1}, {false});
    p->AsignarValorMostrarListaDetalle("a\r\nb");
    p->AsignarCarpetaGuardarScript(folder);
    ASSERT_EQ(p->CrearXML(), 1);

    const ProgramRun xmllint = RunProgram("xmllint", {"--noout", PreferencesFile()});
    EXPECT_EQ(xmllint.exitCode, 0) << xmllint.err.toStdString();
}

namespace {

// The Preferences window's OK, without a window: each edit of the working copy is written into
// the preferences, and the file that the landed writer makes of them is the file it makes of the
// same values assigned one by one; every written file is well-formed for an independent parser.
struct DraftEdit {
    const char* name;
    std::function<void(PreferencesDraft&)> edit;
    std::function<void(clsPreferencias&)> expected;
};

}  // namespace

TEST_F(PreferencesTest, OkWritesExactlyTheValuesTheWindowShows) {
    // A file with a value of its own for everything the window shows.
    const QString fixture = temp_.file("fixture.xml");
    QList<QColor> reversed = clsPreferencias::ColoresDefectoGraficoIniciales();
    std::reverse(reversed.begin(), reversed.end());
    {
        auto p = LoadAtStart();
        p->AsignarFuentesFamilias({"Georgia, serif", " Tahoma ", "Georgia, serif"}, "Georgia, serif");
        p->AsignarTamano("+3");
        p->AsignarColores(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90));
        p->AsignarPreferenciasGraficas("1,2,3", "3", "4,5,6", "7,8,9", "10,11,12");
        p->AsignarVersionPrograma("1.0.0", true);
        p->AsignarMostrarSkipped(false);
        p->AsignarEspaciosDecimales(4);
        p->AsignarColoresDefectoGrafico(reversed);
        p->AsignarValorMostrarTips(false);
        p->AsignarValorCrearScriptAutomatico(true);
        p->AsignarValorVistaDetallePuntos(false);
        p->AsignarOcultoToolbarPrincipal(true);
        ASSERT_EQ(p->WriteFile(fixture), 1);
    }
    const QStringList families = {"Georgia, serif", " Tahoma ", "Georgia, serif"};
    const DraftEdit edits[] = {
        // OK without a change stores what was shown, and the running version.
        {"nothing", [](PreferencesDraft&) {}, [](clsPreferencias&) {}},
        {"families",
         [](PreferencesDraft& d) {
             d.familias = {"Courier New, mono", "Verdana"};
             d.familiaSeleccionada = "Verdana";
         },
         [](clsPreferencias& p) {
             p.AsignarFuentesFamilias({"Courier New, mono", "Verdana"}, "Verdana");
         }},
        // The default family's rows edited away: the first family is the default, never none.
        {"default family edited away",
         [](PreferencesDraft& d) {
             d.familias[0] = "Arial";
             d.familias[2] = "Verdana";
         },
         [](clsPreferencias& p) {
             p.AsignarFuentesFamilias({"Arial", " Tahoma ", "Verdana"}, "Arial");
         }},
        {"one of two equal default rows removed", [](PreferencesDraft& d) { d.familias.removeLast(); },
         [](clsPreferencias& p) {
             p.AsignarFuentesFamilias({"Georgia, serif", " Tahoma "}, "Georgia, serif");
         }},
        {"size", [](PreferencesDraft& d) { d.tamanoFuente = "-1"; },
         [](clsPreferencias& p) { p.AsignarTamano("-1"); }},
        {"text colours", [](PreferencesDraft& d) { d.colorRespuesta = QColor(255, 255, 255); },
         [](clsPreferencias& p) {
             p.AsignarColores(QColor(10, 20, 30), QColor(40, 50, 60), QColor(255, 255, 255));
         }},
        {"chart",
         [](PreferencesDraft& d) {
             d.tipoGrafico = 0;
             d.colorMarco = QColor(255, 255, 255);
         },
         [](clsPreferencias& p) {
             p.AsignarPreferenciasGraficas("1,2,3", "0", "4,5,6", "7,8,9", "255,255,255");
         }},
        {"automatic check off", [](PreferencesDraft& d) { d.actualizarVersionAutomatico = false; },
         [](clsPreferencias& p) { p.AsignarVersionPrograma("2.1.3", false); }},
        {"skipped", [](PreferencesDraft& d) { d.mostrarSkipped = true; },
         [](clsPreferencias& p) { p.AsignarMostrarSkipped(true); }},
        {"decimals", [](PreferencesDraft& d) { d.decimales = 0; },
         [](clsPreferencias& p) { p.AsignarEspaciosDecimales(0); }},
        {"palette restored", [](PreferencesDraft& d) { d.RestaurarColoresDefecto(); },
         [](clsPreferencias& p) {
             p.AsignarColoresDefectoGrafico(clsPreferencias::ColoresDefectoGraficoIniciales());
         }},
        {"tips", [](PreferencesDraft& d) { d.mostrarTips = true; },
         [](clsPreferencias& p) { p.AsignarValorMostrarTips(true); }},
        // "Show the script compiler window" ticked: the script is not made automatically.
        {"script window", [](PreferencesDraft& d) { d.mostrarCompiladorScript = true; },
         [](clsPreferencias& p) { p.AsignarValorCrearScriptAutomatico(false); }},
        {"details",
         [](PreferencesDraft& d) {
             d.detalles[0] = false;
             d.detalles[3] = true;
             d.detalles[6] = false;
         },
         [](clsPreferencias& p) {
             p.AsignarValorVistaDetalleIDUsuario(false);
             p.AsignarValorVistaDetallePuntos(true);
             p.AsignarValorVistaDetalleExtra(false);
         }},
    };
    for (const DraftEdit& e : edits) {
        SCOPED_TRACE(e.name);
        clsPreferencias reference;
        ASSERT_EQ(reference.LoadFile(fixture), 1);
        reference.AsignarVersionPrograma("2.1.3", true);
        e.expected(reference);
        const QString expectedFile = temp_.file("expected.xml");
        ASSERT_EQ(reference.WriteFile(expectedFile), 1);

        clsPreferencias shown;
        ASSERT_EQ(shown.LoadFile(fixture), 1);
        PreferencesDraft draft = PreferencesDraft::Cargar(shown);
        EXPECT_EQ(draft.familias, families);
        e.edit(draft);
        ASSERT_FALSE(draft.Rechazo().has_value());
        draft.Guardar(shown, Platform::Application().VersionText());
        const QString written = temp_.file("written.xml");
        ASSERT_EQ(shown.WriteFile(written), 1);

        EXPECT_EQ(ReadAll(written), ReadAll(expectedFile));
        const ProgramRun xmllint = RunProgram("xmllint", {"--noout", written});
        EXPECT_EQ(xmllint.exitCode, 0) << xmllint.err.toStdString();
    }
}
