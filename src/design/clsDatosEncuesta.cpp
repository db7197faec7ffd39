/*
 * Takes a colour text apart at its first two commas and stores the pieces, or their complements,
 * as whole numbers. Both methods overwrite the same three components, so a caller must use them
 * before the next text is taken apart.
 */
#include "design/clsDatosEncuesta.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/sql/RecordSet.h"

namespace {

// The numbers before the first comma, between it and the next one, and after that; a piece that
// starts with no number reads 0.
std::array<double, 3> Piezas(const QString& text) {
    const qsizetype a = text.indexOf(QLatin1Char(','));
    // Without a comma the whole text is red: "200" gives 200, 0, 0. Commas after the second stay
    // in the blue piece.
    const qsizetype b = a < 0 ? -1 : text.indexOf(QLatin1Char(','), a + 1);
    const QString red = a < 0 ? text : text.left(a);
    const QString green = a < 0 ? QString() : (b < 0 ? text.mid(a + 1) : text.mid(a + 1, b - a - 1));
    const QString blue = b < 0 ? QString() : text.mid(b + 1);
    return {LeadingNumber(red.trimmed()), LeadingNumber(green.trimmed()), LeadingNumber(blue.trimmed())};
}

int Entero(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Clamped before the cast, because converting a double outside the range of int is undefined;
    // 12.9 gives 12 and -3.7 gives -3.
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

void clsDatosEncuesta::DescomponerColor(const QString& text) {
    const auto piezas = Piezas(text);
    Red = Entero(piezas[0]);
    Green = Entero(piezas[1]);
    Blue = Entero(piezas[2]);
}

void clsDatosEncuesta::DescomponerColorContrario(const QString& text) {
    const auto piezas = Piezas(text);
    // The subtraction comes before the truncation: 0.5 gives 254.5 and then 254. A missing piece
    // counts 0 and gives 255, and 300 gives -45.
    Red = Entero(255.0 - piezas[0]);
    Green = Entero(255.0 - piezas[1]);
    Blue = Entero(255.0 - piezas[2]);
}
