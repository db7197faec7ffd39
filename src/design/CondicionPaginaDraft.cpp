/*
 * Reads and writes a page's condition through Paginas, Preguntas and Reglas, and returns lists and
 * outcomes for the window to show. The menus supply page ids for the choices held in an Eleccion;
 * VerificarEleccion checks those choices and Guardar writes them without checking again, so the
 * check has to come first. AceptarContinua tells whether a By Answer choice still needs its first
 * answer rule. Successful writes in Guardar and Borrar are announced through DocumentChange.
 */
#include "design/CondicionPaginaDraft.h"

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Reglas.h"

namespace CondicionPagina {

namespace {

int Entero(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toInt();
}

QList<PaginaMenu> Menu(Database* db, const QList<int>& pagids, bool sinFinales) {
    Paginas paginas(db);
    QList<PaginaMenu> menu;
    for (const int pagid : pagids) {
        // With sinFinales false the short circuit skips the final-page query and every id is kept,
        // in the order received.
        if (!sinFinales || !paginas.EsFinal(pagid)) {
            menu.append({paginas.ObtenerNombre(pagid), pagid});
        }
    }
    return menu;
}

}  // namespace

bool TienePreguntas(Database* db, int pagid) {
    Preguntas preguntas(db);
    QList<int> preids;
    preguntas.ObtenerPreguntaID(pagid, preids);
    // One question that passes EsCerrada is enough, so the loop stops there; a page without
    // questions gives false.
    for (const int preid : std::as_const(preids)) {
        const int tipo = preguntas.ObtenerTipID(preid);
        if (QuestionTypes::EsCerrada(tipo)) {
            return true;
        }
    }
    return false;
}

QList<PaginaMenu> PaginasACondicionar(Database* db, bool editando) {
    QList<int> pagids;
    if (editando) {
        Paginas(db).ObtenerPaginasID(pagids);
    } else {
        Reglas(db).ObtenerPaginasSinReglas(pagids);
    }
    return Menu(db, pagids, true);
}

QList<PaginaMenu> TodasLasPaginas(Database* db) {
    QList<int> pagids;
    Paginas(db).ObtenerPaginasID(pagids);
    return Menu(db, pagids, false);
}

int DestinoInicial(const QList<PaginaMenu>& destinos, int pagid) {
    // The bound leaves out the last row, which has no successor: with pages 5, 8, 9, page 8 gives
    // row 2 and page 9 gives -1. An empty list gives -1 as well.
    for (qsizetype row = 0; row + 1 < destinos.size(); ++row) {
        if (destinos.at(row).pagid == pagid) {
            return int(row + 1);
        }
    }
    return -1;
}

CondicionGuardada LeerCondicion(Database* db, int pagid) {
    CondicionGuardada guardada;
    Diccionario datos;
    // A status below 1 leaves the defaults: existe false and both ids 0.
    if (Reglas(db).ObtenerDatosCondicionPagina(pagid, datos) < 1) {
        return guardada;
    }
    guardada.existe = true;
    guardada.truepagid = Entero(datos, "truepagid");
    guardada.falsepagid = Entero(datos, "falsepagid");
    // The kind is derived from the target: a truepagid of 7 reads as Always skip, 0 as By Answer.
    guardada.siempre = guardada.truepagid != 0;
    return guardada;
}

bool AceptarContinua(Database* db, bool editando, bool siempreSaltar, int pagid) {
    // Always skip needs no answer rule, so OK saves at once, whatever rules the page holds.
    if (siempreSaltar) {
        return false;
    }
    if (!editando) {
        return true;
    }
    Reglas reglas(db);
    QList<int> regids;
    reglas.ObtenerReglasPagina(pagid, regids);
    // A page without rules has no first element to read, so this return must come before
    // regids.first().
    if (regids.isEmpty()) {
        return true;
    }
    // Only the first rule is looked at: a condition whose first rule tests nothing still needs one.
    Diccionario datos;
    QList<int> resids;
    reglas.ObtenerDatosReglas(regids.first(), datos, resids);
    return resids.isEmpty();
}

namespace {

Outcome Rechazo(const QString& texto) {
    return WithMessage(Outcome::State::Refused, texto, ModMensajes::kStopIcon);
}

}  // namespace

Outcome VerificarEleccion(const Eleccion& eleccion) {
    // Missing choices are tested before equal ones; otherwise two unchosen popups, both -1, would
    // be reported as the same page. Only the target of the chosen kind counts: siguiente is
    // ignored for By Answer and contrario for Always skip.
    if (!eleccion.siempreSaltar && (eleccion.pagina < 0 || eleccion.contrario < 0)) {
        return Rechazo(kErrorLlenarTodosCamposIrA());
    }
    if (eleccion.siempreSaltar && (eleccion.pagina < 0 || eleccion.siguiente < 0)) {
        return Rechazo(kErrorLlenarTodosCamposIrA());
    }
    if (!eleccion.siempreSaltar && eleccion.contrario == eleccion.pagina) {
        return Rechazo(kErrorPaginaInicialfinalNoPuedeSerLaMisma());
    }
    if (eleccion.siempreSaltar && eleccion.siguiente == eleccion.pagina) {
        return Rechazo(kErrorPaginaInicialfinalNoPuedeSerLaMisma());
    }
    return {};
}

Outcome Guardar(Database* db, const Eleccion& eleccion) {
    Reglas reglas(db);
    // Returning without Release is how a failure gives up the writes, so Release must stay after
    // the last of them.
    Savepoint savepoint(db);
    // Stays false for a new By Answer condition, which no branch below writes, so calling Guardar
    // with one returns Failed.
    bool escrito = false;
    if (eleccion.siempreSaltar) {
        int pagid = eleccion.pagina;
        // An edited condition is written to idPagina, a new one to the page chosen in pagina.
        if (eleccion.editando) {
            pagid = eleccion.idPagina;
            // The page may have lost its condition meanwhile (-601): the new one is written all the same.
            if (const int borrado = reglas.BorrarTodas(pagid); borrado < 1 && borrado != Reglas::kSinReglas) {
                return WithMessage(Outcome::State::Failed, kErrorGuardandoCondicion(),
                                   ModMensajes::kStopIcon);
            }
        }
        escrito = reglas.InsertarPorPagina(pagid, eleccion.siguiente) > 0;
    } else if (eleccion.editando) {
        escrito = reglas.ActualizarCondicionPagina(eleccion.idPagina, eleccion.contrario) >= 1;
    }
    if (!escrito) {
        return WithMessage(Outcome::State::Failed, kErrorGuardandoCondicion(), ModMensajes::kStopIcon);
    }
    savepoint.Release();
    // Announced after Release, so listeners that read the document find the finished rule.
    DocumentChange::Announce(db, eleccion.editando ? DocumentChange::Changed : DocumentChange::Added,
                             DocumentChange::Element::Rule,
                             eleccion.editando ? eleccion.idPagina : eleccion.pagina);
    return Done();
}

int Borrar(Database* db, int pagid) {
    const int borrado = Reglas(db).BorrarTodas(pagid);
    // Only a status of 1 or more is announced; a lower one goes back to the caller without a
    // notice.
    if (borrado >= 1) {
        DocumentChange::Announce(db, DocumentChange::Deleted, DocumentChange::Element::Rule, pagid);
    }
    return borrado;
}

// The texts are functions and not constants, so LocalText runs at each call and not at program
// start.
QString kReglaDinamica() {
    return LocalText("winAgregarReglaDinamica.kReglaDinamica", "Conditions");
}
QString kstSeleccionePagina() {
    return LocalText("winAgregarReglaDinamica.kstSeleccionePagina", "Select a page:");
}
QString krbSiempre() {
    return LocalText("winAgregarReglaDinamica.krbSiempre", "Always skip");
}
QString krbPorRespuesta() {
    return LocalText("winAgregarReglaDinamica.krbPorRespuesta", "By Answer");
}
QString kstSaltoIrA() {
    return LocalText("winAgregarReglaDinamica.kstSaltoIrA", "Skip to page:");
}
QString kstSaltoOtherwise() {
    return LocalText("winAgregarReglaDinamica.kstSaltoOtherwise", "Otherwise, go to:");
}
QString kpbBorrar() {
    return LocalText("winAgregarReglaDinamica.kpbBorrar", "Delete");
}
QString kpbContinuar() {
    return LocalText("winAgregarReglaDinamica.kpbContinuar", "Continue");
}
QString kErrorLlenarTodosCamposIrA() {
    return LocalText("winAgregarReglaDinamica.kErrorLlenarTodosCamposIrA",
                     "Error: All values must be assigned before going ahead.");
}
QString kErrorPaginaInicialfinalNoPuedeSerLaMisma() {
    return LocalText("winAgregarReglaDinamica.kErrorPaginaInicialfinalNoPuedeSerLaMisma",
                     "Error: The first and last page of the condition cannot be the same.");
}
QString kDeseaBorrarReglaDinamica() {
    return LocalText("winAgregarReglaDinamica.kDeseaBorrarReglaDinamica",
                     "Are you sure you want to delete this page from the Conditions window?");
}
QString kErrorGuardandoCondicion() {
    return LocalText("winAgregarReglaDinamica.kErrorGuardandoCondicion",
                     "Error: Unable to save the condition. The page keeps the condition it had.");
}

}  // namespace CondicionPagina
