/*
 * Turns a finished picture into a cache entry by freezing it first and then measuring the frozen
 * pixels; the null check comes before any field is written.
 */
#include "design/DibujarPaginaStructure.h"

#include <climits>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "design/RecordedPicture.h"

void DibujarPaginaStructure::Crear(const std::shared_ptr<RecordedPicture>& picture, qreal ratio) {
    if (!picture) {
        throw NilObjectException(QStringLiteral("Fatal Error: MyP Is Nil @ DibujarPaginaStructure.Crear"));
    }
    const QDateTime now = Platform::SystemClock().Now();
    picture->Freeze(ratio);
    const QImage& pixels = picture->FrozenImage();
    // Widened to 64 bits before multiplying, so a very large picture cannot overflow.
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 32 / 8;
    MyP = picture;
    Fecha = now;
    PesoKb = static_cast<int>(std::min<qint64>(bytes / 1024, INT_MAX));
    Ratio = pixels.isNull() ? ratio : pixels.devicePixelRatio();
}
