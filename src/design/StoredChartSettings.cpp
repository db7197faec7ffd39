#include "design/StoredChartSettings.h"

#include "design/DatosLectura.h"

using namespace DatosLectura;

void StoredChartSettings::ReadChartSettings(const Diccionario& datos) {
    TipoGrafico = Texto(datos, QStringLiteral("tipografico"));
    FormatoValores = Texto(datos, QStringLiteral("formatovalores"));
    OrdenValores = Texto(datos, QStringLiteral("ordenvalores"));
    MostrarBorde = Logico(datos, QStringLiteral("mostrarborde"));
    Mostrar3D = Logico(datos, QStringLiteral("mostrar3d"));
    MostrarEtiqueta = Logico(datos, QStringLiteral("mostraretiqueta"));
    ColorEtiqueta = Color(datos, QStringLiteral("coloretiqueta"));
    AreaEtiqueta = Entero(datos, QStringLiteral("areaetiqueta"));
    MostrarValores = Logico(datos, QStringLiteral("mostrarvalores"));
    ColorValores = Color(datos, QStringLiteral("colorvalores"));
    MostrarEjeX = Logico(datos, QStringLiteral("mostrarejex"));
    CantidadEjeX = Entero(datos, QStringLiteral("cantidadejex"));
    ColorEjeX = Color(datos, QStringLiteral("colorejex"));
    MostrarEjeY = Logico(datos, QStringLiteral("mostrarejey"));
    CantidadEjeY = Entero(datos, QStringLiteral("cantidadejey"));
    ColorEjeY = Color(datos, QStringLiteral("colorejey"));
    TipoConexion = Texto(datos, QStringLiteral("tipoconexion"));
    TamanoConexion = Entero(datos, QStringLiteral("tamanoConexion"));
}

void StoredChartSettings::ClearChartSettings() {
    for (QString* text : {&TipoGrafico, &FormatoValores, &OrdenValores, &TipoConexion}) {
        text->clear();
    }
    for (int* number : {&AreaEtiqueta, &CantidadEjeX, &CantidadEjeY, &TamanoConexion}) {
        *number = 0;
    }
    for (bool* flag :
         {&MostrarBorde, &Mostrar3D, &MostrarEtiqueta, &MostrarValores, &MostrarEjeX, &MostrarEjeY}) {
        *flag = false;
    }
    ColorEjeX = ColorEjeY = QColor(0, 0, 0);
}
