// ModFuncionesGenerales, colours and settings values: the colour text "r,g,b" that the document
// and the preferences store, the swatch painter, and the lookup of key/value settings.
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

class QPainter;

// Settings read from key/value rows or from the preferences.
using Diccionario = QHash<QString, QVariant>;

namespace ModFuncionesGenerales {

QColor DescomponerColor(const QString& text);
QString ColorToString(const QColor& color);
// Fills a w by h swatch with the colour and outlines it in black, one pixel wide.
void ColorearRecuadro(QPainter& painter, int width, int height, const QColor& color);
// The key's value as text, or an invalid value (reads as "", false and 0) when the key is missing.
QVariant ValorDiccionario(const Diccionario& dictionary, const QString& key);
QString kSeleccionarColor();

}  // namespace ModFuncionesGenerales
