// clsDatosEncuesta: the survey-wide display values of one survey window: the file's name, the page,
// question, answer and required-mark colours as colour texts, the drawing font, and the
// components of the last colour text taken apart.
#pragma once

#include <QString>

class clsDatosEncuesta {
  public:
    QString ColorPagina;
    QString ColorPregunta;
    QString ColorRequerido;
    QString ColorRespuesta;
    QString Fuente;
    QString NombreEncuesta;
    int TamanoFuente = 0;
    int Blue = 0;
    int Green = 0;
    int Red = 0;

    // Red, Green and Blue from "r,g,b"; the components are not held to 0..255.
    void DescomponerColor(const QString& text);
    // The complementary colour: 255 minus each component.
    void DescomponerColorContrario(const QString& text);
};
