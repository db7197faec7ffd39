/*
 * Loads one page of open answers from the database and prepares their text for a list. Cargar
 * checks the filter's tables, counts the answers, settles the offset and only then reads the rows,
 * because the offset can be judged only against the count. Marcar adds the line break marks on
 * loading, and QuitarMarcas takes them off again.
 */
#include "analysis/OpenAnswersPage.h"

#include <algorithm>

#include "analysis/ResultadosPregunta.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"

QString OpenAnswersPage::Resumen(const QString& a, const QString& de) const {
    if (filas.isEmpty()) {
        return {};
    }
    // The last number comes from the rows loaded, so a short page is right too: offset 105 with 15
    // rows of 120 reads 106 to 120.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(inicio + 1)
        .arg(a)
        .arg(inicio + filas.size())
        .arg(de)
        .arg(total);
}

OpenAnswersPage OpenAnswersPage::Cargar(Database* db, int preid, int filid, int inicio) {
    OpenAnswersPage page;
    if (db == nullptr || !ResultadosPregunta::TablasDelFiltro(db, filid)) {
        return page;
    }
    QList<int> susids;
    const int total = Resultados(db).UsuariosRespuestasAbiertas(susids, preid, filid, true);
    page.total = total > 0 ? total : 0;
    // Pages start at multiples of the page size; one past the end starts over.
    page.inicio = std::max(inicio, 0);
    // With 70 answers an offset of 70 becomes 0, while 35 stays.
    if (page.inicio >= page.total) {
        page.inicio = 0;
    }
    QList<int> sraids;
    QStringList textos;
    susids.clear();
    if (Respuestas(db).ObtenerRespuestasAbiertas(preid, sraids, textos, susids, page.inicio, kTamano, filid,
                                                 false) < 1) {
        return page;
    }
    for (qsizetype i = 0; i < textos.size(); ++i) {
        page.filas.append({page.inicio + static_cast<int>(i) + 1, susids.value(i), Marcar(textos.at(i))});
    }
    return page;
}

QString OpenAnswersPage::Marcar(const QString& texto) {
    QString marcado;
    marcado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            marcado += QStringLiteral("...");
        }
        marcado += c;
    }
    return marcado;
}

QString OpenAnswersPage::QuitarMarcas(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("...\r\n"), QStringLiteral("\r\n"));
    // Marcar puts dots before both halves of a CR LF pair, so this line and the next undo one half
    // each. Only the three dots next to the break go; dots the respondent typed before them
    // remain.
    t.replace(QStringLiteral("...\r"), QStringLiteral("\r"));
    t.replace(QStringLiteral("...\n"), QStringLiteral("\n"));
    return t;
}
