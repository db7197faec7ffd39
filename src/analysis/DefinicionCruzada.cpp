/*
 * Supplies the cross-tabulation dialogs with pages and questions to choose from, checks a
 * definition and stores one or several. The lists build on each other: a page is offered only if
 * it is not final and PreguntasOfrecidas finds something on it. Validar only reads and is not
 * called by Guardar, so the caller has to run it first. Both stores work inside a savepoint and
 * announce the change after releasing it.
 */
#include "analysis/DefinicionCruzada.h"

#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/QuestionTypes.h"

namespace DefinicionCruzada {

namespace {

bool Tomado(const QString& nombre, const QStringList& tomados) {
    return tomados.contains(nombre, Qt::CaseInsensitive);
}

}  // namespace

bool TipoCruzable(int tipid) {
    return QuestionTypes::EsCerrada(tipid);
}

QList<Entrada> PreguntasOfrecidas(Database* db, int pagid) {
    Preguntas preguntas(db);
    QList<int> preids;
    preguntas.ObtenerPreguntaID(pagid, preids);
    QList<Entrada> ofrecidas;
    for (const int preid : preids) {
        if (TipoCruzable(preguntas.ObtenerTipID(preid))) {
            ofrecidas << Entrada{preid, preguntas.ObtenerNombre(preid)};
        }
    }
    return ofrecidas;
}

QList<Entrada> PaginasNoFinales(Database* db) {
    Paginas paginas(db);
    QList<int> pagids;
    paginas.ObtenerPaginasID(pagids);
    QList<Entrada> lista;
    for (const int pagid : pagids) {
        if (!paginas.EsFinal(pagid)) {
            lista << Entrada{pagid, paginas.ObtenerNombre(pagid)};
        }
    }
    return lista;
}

QList<Entrada> PaginasOfrecidas(Database* db) {
    QList<Entrada> ofrecidas;
    for (const Entrada& pagina : PaginasNoFinales(db)) {
        // Reads the page's questions just to see whether one exists, so the cost grows with the
        // whole survey, not with the number of pages.
        if (!PreguntasOfrecidas(db, pagina.id).isEmpty()) {
            ofrecidas << pagina;
        }
    }
    return ofrecidas;
}

// The order of the checks decides which message is shown when several fail: a taken name is
// reported before a missing question. The missing check also has to precede the equality check, or
// two unselected questions (0 and 0) would be reported as the same one.
QString Validar(Database* db, int croid, const QString& nombre, int pre1, int pre2) {
    QList<int> croids;
    QStringList nombres;
    PreguntasCruzadas(db).ObtenerTodos(croids, nombres);
    // ObtenerTodos fills two parallel lists, so one index serves both. Skipping croid's own entry
    // lets a definition be saved under its unchanged name.
    for (qsizetype i = 0; i < croids.size(); ++i) {
        if (croids.at(i) != croid && nombres.at(i).compare(nombre, Qt::CaseInsensitive) == 0) {
            return kErrorNombreExistente();
        }
    }
    if (pre1 == 0 || pre2 == 0) {
        return kSeleccionarAmbasPreguntas();
    }
    if (pre1 == pre2) {
        return kPreguntasIguales();
    }
    // Trimming serves this test alone: "Age " with a trailing blank passes and differs from "Age"
    // in the comparison above.
    if (nombre.trimmed().isEmpty()) {
        return kNombreVacio();
    }
    return {};
}

int Guardar(Database* db, int croid, const QString& nombre, int pre1, int pre2) {
    Savepoint cambio(db);
    PreguntasCruzadas cruzadas(db);
    // The old row goes first and the new one is inserted under the same savepoint. Returning
    // before Release is what brings the old row back when nothing was inserted.
    if (croid > 0) {
        cruzadas.Borrar(croid);
    }
    const int nuevo = cruzadas.Insertar(nombre, pre1, pre2);
    if (nuevo < 1) {
        // Nothing stored: the old definition stays.
        return nuevo;
    }
    cambio.Release();
    DocumentChange::Announce(db, croid > 0 ? DocumentChange::Changed : DocumentChange::Added,
                             DocumentChange::Element::CrossTab, nuevo);
    return nuevo;
}

QString NombreLibre(const QString& nombre, const QStringList& tomados) {
    QString libre = nombre;
    // The number is added to the previous attempt, not to the original name. With "Age" and
    // "Age(1)" taken, n = 1 gives "Age(1)", n = 2 gives "Age(1)(2)", which is free. A name that is
    // free from the start is returned unchanged.
    for (int n = 1; Tomado(libre, tomados); ++n) {
        libre += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    }
    return libre;
}

QList<int> GuardarGrupo(Database* db, int pre1, const QList<int>& preids) {
    Savepoint cambio(db);
    PreguntasCruzadas cruzadas(db);
    Preguntas preguntas(db);
    QList<int> croids;
    QStringList tomados;
    // The stored names are read once and the loop extends the list in memory. If "Age" is stored
    // and two chosen questions are both called "Age", they become "Age(1)" and "Age(1)(2)".
    cruzadas.ObtenerTodos(croids, tomados);
    QList<int> nuevos;
    for (const int preid : preids) {
        const QString nombre = NombreLibre(preguntas.ObtenerNombre(preid), tomados);
        const int croid = cruzadas.Insertar(nombre, pre1, preid);
        if (croid > 0) {
            // Two questions of the same name get two names.
            tomados << nombre;
            nuevos << croid;
        }
    }
    cambio.Release();
    // With no new definition there is nothing to announce.
    if (!nuevos.isEmpty()) {
        // Several at once: no single one is meant.
        DocumentChange::Announce(db, DocumentChange::Added, DocumentChange::Element::CrossTab,
                                 nuevos.size() == 1 ? nuevos.first() : 0);
    }
    return nuevos;
}

QString kNombreVacio() {
    return LocalText("winCruzar.kNombreVacio", "Error: Please enter a name.");
}

QString kPreguntasIguales() {
    return LocalText("winCruzar.kPreguntasIguales", "Error: You must select different questions.");
}

QString kSeleccionarAmbasPreguntas() {
    return LocalText("winCruzar.kSeleccionarAmbasPreguntas", "Error: You must select both questions.");
}

QString kErrorNombreExistente() {
    return LocalText("winCruzar.kErrorNombreExistente",
                     "Error: This name for a cross-tabulation question already exists");
}

}  // namespace DefinicionCruzada
