/*
 * Checks and stores a page's answer rules, and supplies the choices and texts for editing them.
 * Comprobar turns the form into a Comprobacion without writing; Guardar takes that result, refuses
 * if it carries an error, and otherwise does its writes inside one savepoint. The result must
 * therefore come from the same form and context that are passed to Guardar. An edited rule is
 * deleted and inserted again, keeping its position. Views are told through DocumentChange after
 * the writes have succeeded; Leer goes the other way and rebuilds the form's rows from a stored
 * rule.
 */
#include "design/ReglaRespuestaDraft.h"

#include <QStringList>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "document/DocumentChange.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"

namespace ReglaRespuesta {

namespace {

// A value that is not a number reads as 0, which the callers here treat as no id or no position.
int Entero(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toInt();
}

QString Texto(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toString();
}

// The first column of a validation row is its type, compared as text; "0" is the type that
// HacerRequerida inserts.
bool TieneValidacionRequerida(Preguntas& preguntas, int preid) {
    QList<QStringList> filas;
    preguntas.ObtenerDatosValidacion(preid, filas);
    for (const QStringList& fila : std::as_const(filas)) {
        if (!fila.isEmpty() && fila.first().trimmed() == QLatin1String("0")) {
            return true;
        }
    }
    return false;
}

// Sets the required flag, then adds the matching validation if it is missing, so calling it twice
// for one question adds no second validation. A result below 1 is the status of the step that
// failed.
int HacerRequerida(Preguntas& preguntas, int preid) {
    if (const int requerido = preguntas.ActualizarRequerido(preid, true); requerido < 1) {
        return requerido;
    }
    if (TieneValidacionRequerida(preguntas, preid)) {
        return 1;
    }
    return preguntas.InsertarValidacion(preid, 0, QString(), QString());
}

}  // namespace

QList<Opcion> PreguntasElegibles(Database* db, int pagid) {
    Preguntas preguntas(db);
    QList<int> preids;
    preguntas.ObtenerPreguntaID(pagid, preids);
    QList<Opcion> opciones;
    for (const int preid : std::as_const(preids)) {
        const int tipo = preguntas.ObtenerTipID(preid);
        if (QuestionTypes::EsCerrada(tipo)) {
            opciones.append({preguntas.ObtenerNombre(preid), preid});
        }
    }
    return opciones;
}

QList<Opcion> RespuestasDisponibles(Database* db, int preid, const QList<int>& usadas) {
    Respuestas respuestas(db);
    QList<int> resids;
    respuestas.ObtenerRespuestasIDs(preid, resids);
    for (const int usada : usadas) {
        // An id that is not among the question's answers changes nothing. With answers 4, 5, 6 and
        // 5 in use, 4 and 6 are offered.
        resids.removeOne(usada);
    }
    QList<Opcion> opciones;
    for (const int resid : std::as_const(resids)) {
        opciones.append({respuestas.ObtenerEtiqueta(resid), resid});
    }
    return opciones;
}

QList<int> RespuestasUsadas(const QList<FilaRespuesta>& filas, int fila) {
    QList<int> usadas;
    for (int i = 0; i < filas.size(); ++i) {
        // Rows without an answer hold 0, which is left out. An index of -1 equals no row, so then
        // every chosen answer is returned.
        if (i != fila && filas.at(i).resid != 0) {
            usadas << filas.at(i).resid;
        }
    }
    return usadas;
}

// The checks run from the most specific message to the general ones, and the first that fails
// decides the error. The database is read only after all of them pass.
Comprobacion Comprobar(Database* db, const Borrador& borrador, const Contexto& contexto) {
    Comprobacion comprobacion;
    comprobacion.condicion = borrador.indiceCondicion != 0 ? QStringLiteral("and") : QStringLiteral("or");
    // Empties both lists, so a refused result carries no answer ids or questions to activate.
    const auto rechazo = [&comprobacion](const QString& error) {
        comprobacion.error = error;
        comprobacion.resids.clear();
        comprobacion.noRequeridas.clear();
        return comprobacion;
    };
    for (const FilaRespuesta& fila : borrador.filas) {
        // Catches a row with a question but no answer, before the general message for empty fields
        // can apply.
        if (fila.preid >= 1 && fila.resid == 0) {
            return rechazo(kVerifiqueEnLaListaLasRespuestasCompletas());
        }
        // An empty row adds a 0 here, but its missing question makes the later loop refuse the
        // form, so no 0 reaches a result that passes.
        comprobacion.resids << fila.resid;
    }
    if (borrador.destino < 0 || borrador.nombre.isEmpty() || borrador.filas.isEmpty()) {
        return rechazo(kErrorLlenarTodoslosCampos());
    }
    // A row whose question changed after its answer was chosen keeps the old answer's id but no
    // answer text: it is refused here.
    for (const FilaRespuesta& fila : borrador.filas) {
        if (fila.pregunta.isEmpty() || fila.respuesta.isEmpty() || fila.preid < 1) {
            return rechazo(kErrorLlenarTodoslosCampos());
        }
    }
    if (borrador.destino == contexto.pagid) {
        return rechazo(kErrorPaginaInicialfinalNoPuedeSerLaMisma());
    }
    Preguntas preguntas(db);
    for (const FilaRespuesta& fila : borrador.filas) {
        // The list is searched first, so a question already in it is not read again. Rows testing
        // questions 7, 7 and 9, with only 9 required, give a list holding one 7.
        if (!comprobacion.noRequeridas.contains(fila.preid) && !preguntas.EsObligatorio(fila.preid)) {
            comprobacion.noRequeridas << fila.preid;
        }
    }
    // An otherwise page of 0 means none, so it must not count as equal to the destination.
    comprobacion.destinoEsOtherwise = contexto.otherwise != 0 && contexto.otherwise == borrador.destino;
    return comprobacion;
}

// Stops at the first failure and undoes nothing itself; earlier questions may already be changed.
// Guardar calls it inside its savepoint for that reason.
Outcome ActivarRequeridas(Database* db, const QList<int>& preids) {
    Preguntas preguntas(db);
    for (const int preid : preids) {
        const int tipo = preguntas.ObtenerTipID(preid);
        if (QuestionTypes::EsGrupo(tipo)) {
            QList<int> grupo;
            // Without a positive matrix id the group stays empty, and the question alone is made
            // required below.
            if (const int matid = preguntas.ObtenerMatrizID(preid); matid > 0) {
                preguntas.ObtenerPreguntaIDMatriz(matid, grupo);
            }
            for (const int miembro : std::as_const(grupo)) {
                if (const int hecho = HacerRequerida(preguntas, miembro); hecho < 1) {
                    return OutcomeOfStatus(hecho);
                }
            }
        }
        // Runs for group questions too. If the group list already held this one, the second pass
        // finds its validation and adds none.
        if (const int hecho = HacerRequerida(preguntas, preid); hecho < 1) {
            return OutcomeOfStatus(hecho);
        }
    }
    return OutcomeOfStatus(1);
}

OutcomeWith<int> Guardar(Database* db, const Borrador& borrador, const Contexto& contexto,
                         const Comprobacion& comprobacion, bool activar) {
    OutcomeWith<int> resultado;
    if (!comprobacion.error.isEmpty()) {
        resultado.state = Outcome::State::Refused;
        resultado.messages.append({comprobacion.error, {}, ModMensajes::kStopIcon});
        return resultado;
    }
    Savepoint savepoint(db);
    // Shared exit for every failed write. It returns before Release is reached, so the writes made
    // so far are not kept.
    const auto fallo = [&resultado] {
        resultado.value = 0;
        resultado.state = Outcome::State::Failed;
        resultado.messages.append({kErrorGuardandoRegla(), {}, ModMensajes::kStopIcon});
        return resultado;
    };
    if (activar && !ActivarRequeridas(db, comprobacion.noRequeridas).Written()) {
        return fallo();
    }
    Reglas reglas(db);
    // The page's condition row must exist before the rule, because the rule is inserted under the
    // conid read from it just below.
    if (contexto.desdePagina) {
        const int condicion = contexto.editandoCondicion
                                  ? reglas.ActualizarCondicionPagina(contexto.pagid, contexto.otherwise)
                                  : reglas.InsertarPorRespuesta(contexto.pagid, contexto.otherwise);
        if (condicion < 1) {
            return fallo();
        }
    }
    Diccionario condicion;
    if (reglas.ObtenerDatosCondicionPagina(contexto.pagid, condicion) < 1) {
        return fallo();
    }
    const int conid = Entero(condicion, "conid");
    int orden = contexto.orden;
    if (contexto.editando) {
        Diccionario guardada;
        QList<int> resids;
        if (reglas.ObtenerDatosReglas(contexto.regid, guardada, resids) < 1) {
            return fallo();
        }
        // The position is taken from the stored rule before that rule is deleted; contexto.orden
        // is not used when editing.
        orden = Entero(guardada, "orden");
        if (reglas.BorrarReglas(contexto.regid) < 1) {
            return fallo();
        }
    } else if (orden == 0) {
        // A new rule shares the last position rather than following it: with a highest position of
        // 3 it gets 3. The lower bound gives 1 on a page without rules.
        orden = qMax(reglas.ObtenerOrdenMaximo(contexto.pagid), 1);
    }
    // The id returned here is the one to use from now on, also after an edit, since the row behind
    // contexto.regid has been deleted.
    const int regid = reglas.InsertarReglaAPagina(conid, borrador.destino, orden, borrador.nombre,
                                                  comprobacion.condicion, comprobacion.resids);
    if (regid < 1) {
        return fallo();
    }
    // Released before any announcement, so no view hears of writes that could still be undone.
    savepoint.Release();
    // The questions made required and the rule reach the views together.
    const SurveyDocument::Batch lote(db);
    // Sent without an id, as the change can cover several questions and the members of their
    // groups.
    if (activar && !comprobacion.noRequeridas.isEmpty()) {
        DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Question);
    }
    // An edit is announced as a change although it was stored as a deletion and an insertion.
    DocumentChange::Announce(db, contexto.editando ? DocumentChange::Changed : DocumentChange::Added,
                             DocumentChange::Element::Rule, regid);
    return DoneWith(regid);
}

bool EsUnicaRegla(Database* db, int pagid) {
    QList<int> regids;
    Reglas(db).ObtenerReglasPagina(pagid, regids);
    // A page without rules gives false, as does one with two or more.
    return regids.size() == 1;
}

int Borrar(Database* db, int regid) {
    const int borrado = Reglas(db).BorrarReglas(regid);
    // A failed deletion is not announced; the caller learns of it from the status.
    if (borrado >= 1) {
        DocumentChange::Announce(db, DocumentChange::Deleted, DocumentChange::Element::Rule, regid);
    }
    return borrado;
}

ReglaGuardada Leer(Database* db, int regid) {
    ReglaGuardada guardada;
    Diccionario datos;
    QList<int> resids;
    if (Reglas(db).ObtenerDatosReglas(regid, datos, resids) < 1) {
        // A rule that cannot be read gives the default values: empty texts, page 0 and no rows.
        return guardada;
    }
    guardada.nombre = Texto(datos, "nombre");
    guardada.condicion = Texto(datos, "condicion");
    guardada.truepagid = Entero(datos, "truepagid");
    Respuestas respuestas(db);
    Preguntas preguntas(db);
    for (const int resid : std::as_const(resids)) {
        FilaRespuesta fila;
        // A negative status becomes 0, the value for no question chosen. Comprobar refuses such a
        // row until a question is picked.
        fila.preid = qMax(respuestas.ObtenerPreID(resid), 0);
        fila.pregunta = preguntas.ObtenerNombre(fila.preid);
        fila.resid = resid;
        fila.respuesta = respuestas.ObtenerEtiqueta(resid);
        guardada.filas << fila;
    }
    return guardada;
}

// Defines one text function whose lookup key is built from its own name: kpbBorrar asks for
// "winReglaDinamicaPorRespuesta.kpbBorrar". Renaming a function therefore changes the key its text
// is looked up by.
#define ORVENDA_RULE_TEXT(name, english)                                  \
    QString name() {                                                      \
        return LocalText("winReglaDinamicaPorRespuesta." #name, english); \
    }

ORVENDA_RULE_TEXT(kReglaPorRespuesta, "Condition by Answer")
ORVENDA_RULE_TEXT(kstNombreRegla, "Condition Name:")
ORVENDA_RULE_TEXT(klbPreguntas, "Question")
ORVENDA_RULE_TEXT(klbRespuestas, "Answers")
ORVENDA_RULE_TEXT(kgbCondiciones, "Options")
ORVENDA_RULE_TEXT(kstIrAPagina, "then go to:")
ORVENDA_RULE_TEXT(kCondicionTextoIf, "If")
ORVENDA_RULE_TEXT(kCondicionAndOrSeCumplen, "of the options are met.")
ORVENDA_RULE_TEXT(kpbBorrar, "Delete")
ORVENDA_RULE_TEXT(kpmOrWizardRegla, "Any")
ORVENDA_RULE_TEXT(kpmAndWizardRegla, "All")
ORVENDA_RULE_TEXT(kTextoNoHayRespuestaPosible, "No more answers left")
ORVENDA_RULE_TEXT(kVerifiqueEnLaListaLasRespuestasCompletas,
                  "Error: The answer list is not complete! Please check!")
ORVENDA_RULE_TEXT(kErrorLlenarTodoslosCampos, "Error: All values must be filled before going ahead.")
ORVENDA_RULE_TEXT(kUnaOMasPreguntasNoSonRequeridasDeseaPonerlas,
                  "One or more questions linked to this condition do not have the Required Value actived. "
                  "Would you like want to activate it now?")
ORVENDA_RULE_TEXT(kActivate, "Activate")
ORVENDA_RULE_TEXT(kErrorPaginaInicialfinalNoPuedeSerLaMisma,
                  "Error: The first and last page of the condition cannot be the same.")
ORVENDA_RULE_TEXT(kDeseaBorrarRegla, "Are you sure you want to delete the condition?")
ORVENDA_RULE_TEXT(kErrorBorrandoRegla, "Error: Unable to delete the condition.")
ORVENDA_RULE_TEXT(
    kErrorUnaSolaReglaNoSePuedeBorrar,
    "Error: Delete the whole page in the Conditions window, if the page has only one condition left.")
ORVENDA_RULE_TEXT(
    kWarPaginaThenYOtherwiseEsLaMisma,
    "The pages assigned on the \"Otherwise go to\" and \"Then go to\" options are both the same. "
    "Would you like to continue anyway?")
ORVENDA_RULE_TEXT(kErrorGuardandoRegla,
                  "Error: Unable to save the condition. The page's conditions were left as they were.")

#undef ORVENDA_RULE_TEXT

}  // namespace ReglaRespuesta
