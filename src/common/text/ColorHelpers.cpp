/*
 * Converts colours to and from their stored "r,g,b" text, paints a colour swatch, and looks up
 * settings by key. The functions share no state.
 */
#include "common/text/ColorHelpers.h"

#include <QPainter>

#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"

namespace ModFuncionesGenerales {

namespace {

int Component(const QString& piece) {
    const double value = LeadingNumber(piece);
    return std::clamp(static_cast<int>(value), 0, 255);
}

}  // namespace

// In "255,128,0" c1 is 4 and c2 is 8, each the index just after a comma. Red is read from "255,"
// and blue from "0".
QColor DescomponerColor(const QString& text) {
    // Positions count from 1, as in the stored format's first reader; each number stops at the
    // next comma on its own.
    const int c1 = static_cast<int>(text.indexOf(QLatin1Char(','))) + 1;
    const int red = c1 == 0 ? 0 : Component(text.left(c1));
    const int c2 = c1 == 0 ? static_cast<int>(text.indexOf(QLatin1Char(','))) + 1
                           : static_cast<int>(text.indexOf(QLatin1Char(','), c1)) + 1;
    // The second argument of mid is a length, not an end: here it gives "128,0", from which the
    // number 128 is taken.
    const int green = c2 == 0 ? 0 : Component(text.mid(c1, c2));
    const int blue = Component(text.mid(c2));
    return QColor(red, green, blue);
}

QString ColorToString(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

void ColorearRecuadro(QPainter& painter, int width, int height, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, width, height, color);
    // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel beyond the given size, so a 20 by 10 swatch needs 19 by 9 to
    // stay inside.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.restore();
}

QVariant ValorDiccionario(const Diccionario& dictionary, const QString& key) {
    // The exact key is tried first, for speed and so that it wins over a key that differs only in
    // case. Among several such keys the choice follows the hash's order, which is not fixed.
    auto it = dictionary.constFind(key);
    if (it == dictionary.constEnd()) {
        // Keys compare without regard to letter case, like every text of the program.
        for (it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
                break;
            }
        }
    }
    if (it == dictionary.constEnd()) {
        return {};
    }
    return QVariant(it.value().toString());
}

QString kSeleccionarColor() {
    return LocalText("ModFuncionesGenerales.kSeleccionarColor", "Select a Color");
}

}  // namespace ModFuncionesGenerales
