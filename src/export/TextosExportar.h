// TextosExportar: the words every results export writes beside the answers, the same in the
// delimited text, the PDF and the HTML reports (the respondent's fields, the score, the link back,
// a skipped question). A unit of its own so that the writers need not know the job that runs them.
#pragma once

#include <QString>

namespace TextosExportar {

QString kIDUsuario();
QString kIP();
QString kFecha();
QString kTotal();
QString kPuntos();
QString kNombre();
QString kEmail();
QString kDatoExtra();
QString kAtras();
QString kSkipped();

}  // namespace TextosExportar
