#include "design/clsDatosPregunta.h"

#include <QLoggingCategory>

#include "design/DatosLectura.h"
#include "document/Preguntas.h"

using namespace DatosLectura;

namespace {

// The debug log of the display data: off unless asked for (QT_LOGGING_RULES="orvenda.datos.debug=true").
Q_LOGGING_CATEGORY(lcDatos, "orvenda.datos", QtInfoMsg)

}  // namespace

void clsDatosPregunta::LlenarDatos(int preid) {
    Diccionario datos;
    Preguntas preguntas(target_ != nullptr ? target_->DBLite() : nullptr);
    const bool resizing = target_ != nullptr && target_->IsResizing();
    qCDebug(lcDatos).noquote() << QStringLiteral("load data called, with id: ") + QString::number(preid);
    qCDebug(lcDatos).noquote() << (resizing ? QStringLiteral("isResizing is true")
                                            : QStringLiteral("isResizing is false"));
    if (resizing) {
        return;
    }
    if (preguntas.Succeeded()) {
        preguntas.ObtenerDatos(preid, datos);
    }
    PreID = preid;
    Nombre = Texto(datos, QStringLiteral("nombre"));
    Pregunta = Texto(datos, QStringLiteral("pregunta"));
    PreguntaSinNumero = Texto(datos, QStringLiteral("preguntasinnumero"));
    Estilo = Texto(datos, QStringLiteral("estilo"));
    TipID = Entero(datos, QStringLiteral("tipopregunta"));
    Atributo = Texto(datos, QStringLiteral("atributo"));
    Obligatorio = Logico(datos, QStringLiteral("obligatorio"));
    Orientacion = Entero(datos, QStringLiteral("orientacion"));
    Orden = Entero(datos, QStringLiteral("orden"));
    AutoNumero = Entero(datos, QStringLiteral("autonumero"));
    MensajeValidacion = Texto(datos, QStringLiteral("mensajevalidacion"));
    Matid = Entero(datos, QStringLiteral("matrizid"));
    ColorGrafico = Color(datos, QStringLiteral("colorgrafico"));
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

void clsDatosPregunta::BorrarDatos() {
    for (QString* text : {&Nombre, &Pregunta, &PreguntaSinNumero, &Estilo, &Atributo, &TipoGrafico,
                          &FormatoValores, &OrdenValores, &TipoConexion}) {
        text->clear();
    }
    for (int* number : {&PreID, &TipID, &Orden, &AreaEtiqueta, &CantidadEjeX, &CantidadEjeY, &TamanoConexion,
                        &AutoNumero}) {
        *number = 0;
    }
    for (bool* flag : {&Obligatorio, &MostrarBorde, &Mostrar3D, &MostrarEtiqueta, &MostrarValores,
                       &MostrarEjeX, &MostrarEjeY}) {
        *flag = false;
    }
    ColorGrafico = ColorEjeX = ColorEjeY = QColor(0, 0, 0);
}
