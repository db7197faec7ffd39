/*
 * Resets the answer lists and appends answers to them, one entry to each of six lists per call, so
 * those lists stay index-aligned.
 */
#include "analysis/clsDatosRespuesta.h"

void clsDatosRespuesta::BorrarDatos() {
    *this = clsDatosRespuesta();
}

void clsDatosRespuesta::LlenarDatos(int resid, const QString& caption, const QColor& color,
                                    const QString& label, double percentage, int count) {
    Resid.append(resid);
    ArrayCaption.append(caption);
    ArrayColor.append(color);
    ArrayTag.append(label);
    ArrayPorcentaje.append(percentage);
    ArrayCantidad.append(static_cast<double>(count));
}
