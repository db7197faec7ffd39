/*
 * Loads the stored values and chart settings of one question into fields for display. The target
 * supplies both the connection and the resizing state; a load asked for during a resize only
 * writes its debug lines. Any other load overwrites the fields, even when no data was read.
 */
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
    // Without a target the object counts as not resizing, and the load goes on with a null
    // connection.
    const bool resizing = target_ != nullptr && target_->IsResizing();
    // noquote keeps the debug stream from putting the strings in quotation marks.
    qCDebug(lcDatos).noquote() << QStringLiteral("load data called, with id: ") + QString::number(preid);
    qCDebug(lcDatos).noquote() << (resizing ? QStringLiteral("isResizing is true")
                                            : QStringLiteral("isResizing is false"));
    // Leaving here, before the query, keeps the fields of the question loaded earlier while the
    // window is being resized.
    if (resizing) {
        return;
    }
    if (preguntas.Succeeded()) {
        preguntas.ObtenerDatos(preid, datos);
    }
    // Taken from the argument, not from the data, so PreID holds the id asked for even when no
    // such question was read; a caller cannot tell from it that the load found something.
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
    // Reads the inherited chart settings from the same map, so they belong to the same question as
    // the fields above.
    ReadChartSettings(datos);
}

void clsDatosPregunta::BorrarDatos() {
    for (QString* text : {&Nombre, &Pregunta, &PreguntaSinNumero, &Estilo, &Atributo}) {
        text->clear();
    }
    for (int* number : {&PreID, &TipID, &Orden, &AutoNumero}) {
        *number = 0;
    }
    Obligatorio = false;
    // An explicit black, because a default QColor would be an invalid colour.
    ColorGrafico = QColor(0, 0, 0);
    ClearChartSettings();
}
