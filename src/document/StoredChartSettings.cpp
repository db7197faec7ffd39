/*
 * Fills a chart settings record either from a stored row or with fixed starting values.
 * ReadChartRow goes through the file-local readers, one column per setting, and passes each colour
 * text through StoredChartColor, which keeps an empty text away from the colour parser. Both ways
 * assign every field, so nothing from an earlier use of the object remains.
 */
#include "document/StoredChartSettings.h"

#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"

namespace {

QString Text(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).StringValue();
}

int Integer(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).IntegerValue();
}

// Compares with 1 instead of testing for non-zero, so a stored 2 or -1 reads as off.
bool Flag(const RecordSet& row, const char* column) {
    return Integer(row, column) == 1;
}

}  // namespace

QColor StoredChartColor(const QString& text) {
    return text.isEmpty() ? QColor(0, 0, 0) : ModFuncionesGenerales::DescomponerColor(text);
}

void StoredChartSettings::ReadChartRow(const RecordSet& row, const char* ordenColumn) {
    TipoGrafico = Text(row, "tipo");
    ColorGrafico = StoredChartColor(Text(row, "colorgrafico"));
    // The one column whose name the caller chooses; the other names are fixed here.
    OrdenValores = Text(row, ordenColumn);
    FormatoValores = Text(row, "formatovalores");
    MostrarBorde = Flag(row, "mostrarborde");
    Mostrar3D = Flag(row, "mostrar3d");
    MostrarEtiqueta = Flag(row, "mostraretiqueta");
    AreaEtiqueta = Integer(row, "areaetiqueta");
    MostrarValores = Flag(row, "mostrarvalores");
    MostrarEjeX = Flag(row, "mostrarejex");
    CantidadEjeX = Integer(row, "cantidadejex");
    ColorEjeX = StoredChartColor(Text(row, "colorejex"));
    MostrarEjeY = Flag(row, "mostrarejey");
    CantidadEjeY = Integer(row, "cantidadejey");
    ColorEjeY = StoredChartColor(Text(row, "colorejey"));
    TipoConexion = Text(row, "tipoconexion");
    TamanoConexion = Integer(row, "tamanoconexion");
    ColorEtiqueta = StoredChartColor(Text(row, "coloretiqueta"));
    ColorValores = StoredChartColor(Text(row, "colorvalores"));
}

// Border, 3D, label and values start switched on and both axes off, though the axes already carry
// a count of 5 and black for when they are switched on.
void StoredChartSettings::SetDefaults(const QString& tipo, const QColor& color) {
    TipoGrafico = tipo;
    ColorGrafico = color;
    OrdenValores = QStringLiteral("original");
    FormatoValores = QStringLiteral("porcentaje");
    MostrarBorde = true;
    Mostrar3D = true;
    MostrarEtiqueta = true;
    AreaEtiqueta = 25;
    MostrarValores = true;
    MostrarEjeX = false;
    CantidadEjeX = 5;
    ColorEjeX = QColor(0, 0, 0);
    MostrarEjeY = false;
    CantidadEjeY = 5;
    ColorEjeY = QColor(0, 0, 0);
    TipoConexion = QStringLiteral("cuadrado");
    TamanoConexion = 10;
    ColorEtiqueta = QColor(0, 0, 0);
    ColorValores = QColor(0, 0, 0);
}
