// DibujarPaginaStructure: one entry of a survey window's page picture cache: the answer area (or
// widget) that the page renderer drew for one question, when it was drawn, and what its pixels
// weigh. The renderer makes one whenever it draws an answer area anew (PagePictureCache).
#pragma once

#include <QDateTime>
#include <memory>

class RecordedPicture;

class DibujarPaginaStructure {
  public:
    // The answer area: frozen at the ratio it was drawn for, so that reusing it copies pixels.
    std::shared_ptr<const RecordedPicture> MyP;
    // When Crear ran (the platform clock).
    QDateTime Fecha;
    // Its pixels in whole kilobytes: device width x height x 32 bits / 8 / 1024, fractions dropped
    // at each division (a 100 x 50 picture at ratio 1 weighs 19).
    int PesoKb = 0;
    // The pixel ratio its pixels were made for, and the page's working width it was drawn for
    // (areas are as wide as the page at least).
    qreal Ratio = 1.0;
    int Ancho = 0;

    // Freezes the picture at the ratio and fills the entry from it; a null picture raises
    // NilObjectException and leaves the entry as it was.
    void Crear(const std::shared_ptr<RecordedPicture>& picture, qreal ratio);
};
