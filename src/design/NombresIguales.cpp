#include "design/NombresIguales.h"

#include "document/Paginas.h"
#include "document/Preguntas.h"

namespace ElementosDiseno {

namespace {

bool Libre(Database* db, const QString& nombre, ClaseNombre clase) {
    return clase == ClaseNombre::Pagina ? Paginas(db).ExistenNombresIguales(nombre) > 0
                                        : Preguntas(db).ExistenNombresIguales(nombre) > 0;
}

QString Sufijo(qint64 n) {
    return QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
}

}  // namespace

QString NombresIguales(Database* db, const QString& nombre, ClaseNombre clase) {
    // The survey's names are finite, so a free candidate comes; each candidate is one query.
    QString candidato = nombre;
    for (qint64 n = 0; !Libre(db, candidato, clase); ++n) {
        candidato.remove(Sufijo(n));
        candidato += Sufijo(n + 1);
    }
    return candidato;
}

}  // namespace ElementosDiseno
