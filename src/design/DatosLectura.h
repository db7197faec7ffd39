// Conversions of the display-data holders (clsDatosPagina and its siblings): the values a table
// class left in a dictionary read as text, whole numbers, flags and colours, each missing key
// reading as its type's empty value.
#pragma once

#include <QColor>
#include <QString>

#include "common/text/ColorHelpers.h"

namespace DatosLectura {

QString Texto(const Diccionario& datos, const QString& key);
int Entero(const Diccionario& datos, const QString& key);
bool Logico(const Diccionario& datos, const QString& key);
// A colour text "r,g,b"; a missing key is black.
QColor Color(const Diccionario& datos, const QString& key);

}  // namespace DatosLectura
