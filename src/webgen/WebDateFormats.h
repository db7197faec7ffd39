// WebDateFormats: the date functions of the generated checks, in the check script and in the class
// file alike. Each is assembled from a base piece that holds one placeholder per format of the
// date-format catalogue ("%%", the base piece's name, "_", the format's code, "%%"); a format that
// the survey's checks use puts its own piece there, when it has one, and the placeholders that no
// format took are removed at the end.
#pragma once

#include <QString>

namespace WebDateFormats {

// Puts the format's own piece (the base piece's name, "_" and the format's code) at the format's
// placeholder in the text, unless the format has no piece of its own or an earlier question of
// the format has put it there already. Raises like FilterMasterComment for a missing piece.
void PutFormat(QString& text, const QString& basePiece, const QString& format);

// The text without the placeholders that no format took.
QString WithoutUnusedFormats(QString text, const QString& basePiece);

}  // namespace WebDateFormats
