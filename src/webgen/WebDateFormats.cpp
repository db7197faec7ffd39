#include "webgen/WebDateFormats.h"

#include <QStringList>

#include "common/text/NamedTextPieces.h"

namespace WebDateFormats {

namespace {

// The formats that have a piece of their own, in the order the generators compare them; and
// every format of the catalogue, in the order their placeholders are removed.
const QStringList& FormatsWithPieces() {
    static const QStringList formats{"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy", "yymmdd", "yyyymmdd"};
    return formats;
}
const QStringList& AllFormats() {
    static const QStringList formats{"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy",
                                     "yyyyddmm", "yyddmm", "yymmdd",   "yyyymmdd"};
    return formats;
}

QString FormatPiece(const QString& basePiece, const QString& format) {
    return basePiece + QLatin1Char('_') + format;
}

QString Placeholder(const QString& piece) {
    return QStringLiteral("%%") + piece + QStringLiteral("%%");
}

}  // namespace

void PutFormat(QString& text, const QString& basePiece, const QString& format) {
    if (!FormatsWithPieces().contains(format)) {
        return;
    }
    const QString piece = FormatPiece(basePiece, format);
    const qsizetype at = text.indexOf(Placeholder(piece));
    if (at >= 0) {
        text.replace(at, Placeholder(piece).size(), ModFuncionesOV::FilterMasterComment(piece));
    }
}

QString WithoutUnusedFormats(QString text, const QString& basePiece) {
    for (const QString& format : AllFormats()) {
        const QString placeholder = Placeholder(FormatPiece(basePiece, format));
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0) {
            text.remove(at, placeholder.size());
        }
    }
    return text;
}

}  // namespace WebDateFormats
