// OpcionesExportar: the one record of an export's choices. The export window fills it, the export
// job is given it whole by value and hands it on to the writer of its kind, so that a new choice is
// a field here, the control that sets it and the writer that reads it.
#pragma once

#include <QList>
#include <QString>

#include "common/text/TextEncoding.h"

// What the heading of the delimited text names a question's column by.
enum class CampoPregunta {
    Ninguno,        // nothing: the questions' heading cells stay blank
    Nombre,         // the question's name
    TextoPregunta,  // the question's text without its number
};

struct OpcionesExportar {
    int filtroActual = 0;  // 0: every respondent
    // The delimited text's field separator, its qualifier (empty for none) and its heading.
    QString separadorCampo;
    QString separadorTexto;
    CampoPregunta campoPregunta = CampoPregunta::Ninguno;
    // The respondents of a details export, by id.
    QList<int> arregloSusID;
    QString myFile;
    TextEncoding myEncoding;
    QString nombreEncoding;  // the encoding's name as the window lists it, for messages
    QString extencionImagen = QStringLiteral("png");
    QString encabezado;
    // The percentages' number pattern ("#", "#.00"); empty: the application's.
    QString formatoDecimales;
    // Respondents per slice of the delimited text.
    int tanda = 500;
};
