// The chart settings window's decisions without a window: the settings it opens on, the enabling
// of each chart kind and switch, the pie's switches, the changed marks of the apply choice and of
// a new chart colour, the limits OK checks in order, and the connector marker pictures.
#include <gtest/gtest.h>

#include "analysis/ChartSettingsDraft.h"
#include "document/clsDatosPregunta.h"

namespace {

using Draft = ChartSettingsDraft;

clsDatosPregunta Stored(const QString& tipo) {
    clsDatosPregunta d;
    d.TipoGrafico = tipo;
    d.ColorGrafico = QColor(10, 20, 30);
    d.MostrarBorde = true;
    d.Mostrar3D = false;
    d.MostrarEtiqueta = true;
    d.AreaEtiqueta = 25;
    d.MostrarValores = true;
    d.FormatoValores = "porcentaje";
    d.OrdenValores = "descendente";
    d.MostrarEjeX = true;
    d.CantidadEjeX = 5;
    d.MostrarEjeY = true;
    d.CantidadEjeY = 7;
    d.TipoConexion = "diamante";
    d.TamanoConexion = 10;
    return d;
}

TEST(ChartSettingsDraftTest, OpeningShowsTheStoredSettingsOnTheirRowsWithNothingChanged) {
    Draft draft = Draft::Desde(Stored("lineavertical"));
    EXPECT_EQ(draft.tipo, "lineavertical");
    EXPECT_EQ(draft.areaEtiqueta, "25");
    EXPECT_EQ(draft.cantidadEjeY, "7");
    EXPECT_EQ(draft.ordenValores, "descendente");
    EXPECT_EQ(draft.tipoConexion, "diamante");
    EXPECT_FALSE(draft.AlgunCambio());

    // Unknown or empty codes open on Bar, Quantity, Original and no marker.
    clsDatosPregunta empty;
    draft = Draft::Desde(empty);
    EXPECT_EQ(draft.tipo, "barrahorizontal");
    EXPECT_EQ(draft.formatoValores, "cantidad");
    EXPECT_EQ(draft.ordenValores, "original");
    EXPECT_EQ(draft.tipoConexion, "sinconexion");
    EXPECT_EQ(Draft::FilaDeFormato("cantidad"), 1);
    EXPECT_EQ(Draft::FilaDeFormato("percent"), 1);
    EXPECT_EQ(Draft::FilaDeFormato("porcentaje"), 0);
    EXPECT_EQ(Draft::FilaDeTipo("spiral"), Draft::kBarra);

    // A pie opens with values and axes off, yet OK right away keeps what is stored.
    draft = Draft::Desde(Stored("torta"));
    EXPECT_FALSE(draft.mostrarValores);
    EXPECT_FALSE(draft.mostrarEjeX);
    EXPECT_FALSE(draft.mostrarEjeY);
    EXPECT_FALSE(draft.AlgunCambio());
}

TEST(ChartSettingsDraftTest, EachKindEnablesItsControls) {
    using H = Draft::Habilitacion;
    struct Case {
        int fila;
        H expected;
    };
    // colorGrafico, efectos, areaEtiqueta, colorEtiqueta, mostrarValores, detallesValores, orden,
    // mostrarEjeX, ejeX, mostrarEjeY, ejeY, conexion; every switch on (the pie turns three off).
    const Case cases[] = {
        {Draft::kBarra, {true, true, true, true, true, true, true, true, true, true, true, false}},
        {Draft::kColumna, {true, true, true, true, true, true, true, true, true, true, true, false}},
        {Draft::kLinea, {true, false, true, true, true, true, true, true, true, true, true, true}},
        {Draft::kTorta, {false, true, true, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fila);
        Draft draft = Draft::Desde(Stored("barrahorizontal"));
        ASSERT_TRUE(draft.ElegirTipo(c.fila));
        EXPECT_EQ(draft.tipo, Draft::CodigosTipo().at(c.fila));
        EXPECT_TRUE(draft.Habilitar() == c.expected);
    }
    // The switches take their groups with them.
    Draft draft = Draft::Desde(Stored("barravertical"));
    draft.mostrarEtiqueta = false;
    draft.mostrarValores = false;
    draft.mostrarEjeX = false;
    const H h = draft.Habilitar();
    EXPECT_FALSE(h.areaEtiqueta);
    EXPECT_FALSE(h.colorEtiqueta);
    EXPECT_TRUE(h.mostrarValores);
    EXPECT_FALSE(h.detallesValores);
    EXPECT_TRUE(h.mostrarEjeX);
    EXPECT_FALSE(h.ejeX);
    EXPECT_TRUE(h.ejeY);
    // With a pie the labels switch still opens the label area, never the label colour.
    draft.ElegirTipo(Draft::kTorta);
    draft.mostrarEtiqueta = true;
    EXPECT_TRUE(draft.Habilitar().areaEtiqueta);
    EXPECT_FALSE(draft.Habilitar().colorEtiqueta);
}

TEST(ChartSettingsDraftTest, APieMarksOnlyTheSwitchesItTurnsOff) {
    Draft draft = Draft::Desde(Stored("barrahorizontal"));
    draft.mostrarEjeY = false;
    draft.ElegirTipo(Draft::kTorta);
    EXPECT_TRUE(draft.Cambio(Draft::TipoGrafico));
    EXPECT_TRUE(draft.Cambio(Draft::MostrarValores));
    EXPECT_TRUE(draft.Cambio(Draft::MostrarEjeX));
    EXPECT_FALSE(draft.Cambio(Draft::MostrarEjeY));
    // Back to Column: the switches stay off.
    draft.ElegirTipo(Draft::kColumna);
    EXPECT_FALSE(draft.mostrarValores);
    EXPECT_FALSE(draft.Habilitar().detallesValores);
    // A row outside the list changes nothing but the kind's mark.
    Draft other = Draft::Desde(Stored("lineavertical"));
    EXPECT_FALSE(other.ElegirTipo(4));
    EXPECT_FALSE(other.ElegirTipo(-1));
    EXPECT_EQ(other.tipo, "lineavertical");
    EXPECT_TRUE(other.Cambio(Draft::TipoGrafico));
}

TEST(ChartSettingsDraftTest, TheApplyChoiceMarksAllButTheLabelAndValueColours) {
    Draft draft = Draft::Desde(Stored("barrahorizontal"));
    draft.MarcarTodos();
    for (int ajuste = 0; ajuste < Draft::kAjustes; ++ajuste) {
        const bool colour = ajuste == Draft::ColorEtiqueta || ajuste == Draft::ColorValores;
        EXPECT_EQ(draft.Cambio(Draft::Ajuste(ajuste)), !colour) << ajuste;
    }
    draft.Marcar(Draft::ColorValores);
    draft.LimpiarCambios();
    EXPECT_TRUE(draft.Cambio(Draft::ColorValores)) << "only its swatch sets it, nothing clears it";
    EXPECT_FALSE(draft.Cambio(Draft::TipoGrafico));
}

TEST(ChartSettingsDraftTest, ANewChartColourKeepsTheMarkerTheUserPicked) {
    Draft draft = Draft::Desde(Stored("lineavertical"));
    draft.tipoConexion = "equis";
    draft.ElegirColorGrafico(QColor(255, 0, 0));
    EXPECT_EQ(draft.tipoConexion, "equis");
    EXPECT_EQ(draft.colorGrafico, QColor(255, 0, 0));
    EXPECT_TRUE(draft.Cambio(Draft::ColorGrafico));
    EXPECT_TRUE(draft.Cambio(Draft::TipoConexion));
    // With no row selected the rebuilt list selects the stored marker.
    draft.tipoConexion.clear();
    draft.ElegirColorGrafico(QColor(0, 0, 255));
    EXPECT_EQ(draft.tipoConexion, "diamante");
}

TEST(ChartSettingsDraftTest, OkChecksTheLimitsInOrder) {
    struct Case {
        const char* area;
        const char* x;
        const char* y;
        const char* size;
        QString message;
    };
    const Case cases[] = {
        {"75", "50", "50", "20", {}},
        {"", "0", "", "", {}},
        {"76", "51", "51", "21", "Error: Labels area value must be between 0 and 75"},
        {"75", "51", "51", "21", "Error: The Lines value on X axis must be between 0 and 50."},
        {"75", "50", "99", "21", "Error: The Lines value on Y axis must be between 0 and 50."},
        {"75", "50", "50", "21", "Error: Connector size value must be between 0 and 20."},
    };
    for (const Case& c : cases) {
        Draft draft;
        draft.areaEtiqueta = c.area;
        draft.cantidadEjeX = c.x;
        draft.cantidadEjeY = c.y;
        draft.tamanoConexion = c.size;
        EXPECT_EQ(draft.Comprobar(), c.message) << c.area << " " << c.x << " " << c.y << " " << c.size;
    }
    EXPECT_EQ(Draft::LeerNumero("07"), 7);
    EXPECT_EQ(Draft::LeerNumero("4x"), 4);
    EXPECT_EQ(Draft::LeerNumero(""), 0);
    EXPECT_EQ(Draft::LeerNumero("99999999999999"), 1000000);
    EXPECT_EQ(Draft::CampoNumeroAlSalir(" "), "0");
    EXPECT_EQ(Draft::CampoNumeroAlSalir("99"), "99");
}

TEST(ChartSettingsDraftTest, TheMarkerPicturesAreDrawnInTheChartColour) {
    const QColor red(255, 0, 0);
    EXPECT_TRUE(Draft::DibujoConexion(0, red).isNull());
    EXPECT_TRUE(Draft::DibujoConexion(7, red).isNull());
    const auto count = [&red](const QImage& picture) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                n += picture.pixelColor(x, y) == red ? 1 : 0;
            }
        }
        return n;
    };
    // The square covers the picture; the cross is two bars three pixels wide; each has its own shape.
    const QImage square = Draft::DibujoConexion(1, red);
    EXPECT_EQ(square.size(), QSize(10, 10));
    EXPECT_EQ(count(square), 100);
    const QImage cross = Draft::DibujoConexion(5, red);
    EXPECT_EQ(count(cross), 3 * 10 * 2 - 9);
    EXPECT_EQ(cross.pixelColor(5, 0), red);
    EXPECT_NE(cross.pixelColor(0, 0), red);
    QList<QImage> pictures;
    for (int fila = 1; fila < 7; ++fila) {
        const QImage picture = Draft::DibujoConexion(fila, red);
        EXPECT_GT(count(picture), 10) << fila;
        EXPECT_FALSE(pictures.contains(picture)) << fila;
        pictures << picture;
    }
    // The triangle's apex is at the top middle, its base on the bottom edge.
    const QImage triangle = Draft::DibujoConexion(4, red);
    EXPECT_NE(triangle.pixelColor(0, 0), red);
    EXPECT_EQ(triangle.pixelColor(5, 0), red);
    EXPECT_EQ(triangle.pixelColor(0, 9), red);
    EXPECT_EQ(triangle.pixelColor(9, 9), red);
}

}  // namespace
