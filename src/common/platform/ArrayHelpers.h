// ModFuncionesGenerales, arrays and masked pictures: value copies between lists, the descending
// sort of chart values, and the joining of a side-by-side picture and mask into one picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace ModFuncionesGenerales {

// The target keeps its identity and receives copies of the source's elements.
template <typename T>
void LlenarUnArrayConOtro(const QList<T>& source, QList<T>& target) {
    target.clear();
    target.reserve(source.size());
    for (const T& element : source) {
        target.append(element);
    }
}

void LlenarUnArrayConOtro2D(const QList<QList<double>>& source, QList<QList<double>>& target);
void SortDesc(QList<double>& values);

// Left half: the picture; right half: its mask (black opaque, white transparent, greys partly).
// Gives a picture with alpha = 255 - mask grey, or a null picture for a null one.
QImage UnificarImagenMascara(const QImage& sideBySide);

}  // namespace ModFuncionesGenerales
