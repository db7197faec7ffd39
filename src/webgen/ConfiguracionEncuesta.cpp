/*
 * Walks the survey page by page and each page question by question, asking the two readers for the
 * id at a position and then for that id's text, and appends PHP assignments to one string.
 */
#include "webgen/ConfiguracionEncuesta.h"

#include "common/text/WebText.h"
#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"

namespace ConfiguracionEncuesta {

QString Texto(Database* db) {
    cPaginas paginas(db);
    cPreguntas preguntas(db);
    QString texto;
    const auto linea = [&texto](const QString& line) { texto += line + QLatin1Char('\n'); };
    const int totalPaginas = paginas.Total();
    for (int i = 1; i <= totalPaginas; ++i) {
        const int pagid = paginas.PagId(i);
        const QString pagina = QStringLiteral("$survey[%1]").arg(i);
        linea(QStringLiteral("%1['id'] = %2;").arg(pagina).arg(pagid));
        // Both values go in through one arg call: chained calls would take a "%1" typed in the
        // text for a placeholder.
        linea(QStringLiteral("%1['texto'] = '%2';")
                  .arg(pagina, gRutinasGlobales::EscapePhpSingleQuoted(paginas.Mensaje(pagid))));
        const int totalPreguntas = preguntas.Total(pagid);
        for (int j = 1; j <= totalPreguntas; ++j) {
            const int preid = preguntas.PreId(pagid, j);
            // Question 3 of page 2 becomes $survey[2]['preguntas'][3].
            const QString pregunta = QStringLiteral("%1['preguntas'][%2]").arg(pagina).arg(j);
            linea(QStringLiteral("%1['id'] = %2;").arg(pregunta).arg(preid));
            linea(QStringLiteral("%1['pregunta'] = '%2';")
                      .arg(pregunta, gRutinasGlobales::EscapePhpSingleQuoted(preguntas.Pregunta(preid))));
        }
    }
    return texto;
}

}  // namespace ConfiguracionEncuesta
