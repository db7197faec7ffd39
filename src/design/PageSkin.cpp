/*
 * Fetches a widget piece from the source; an unset source counts as a missing picture, so callers
 * never receive a null image.
 */
#include "design/PageSkin.h"

#include "common/platform/Exceptions.h"

QImage PageSkin::Piece(const QString& name, const char* drawer) const {
    QImage piece = source_ ? source_(name) : QImage();
    if (piece.isNull()) {
        throw NilObjectException(QStringLiteral("Fatal Error: %1 Is Nil @ DibujarPagina.%2")
                                     .arg(name, QString::fromLatin1(drawer)));
    }
    return piece;
}
