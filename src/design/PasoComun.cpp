/*
 * Reads a stored question into an editor's draft and writes one back, with its validation, as a
 * single unit. The refusal helpers return a text, where empty means go on, so a caller can run
 * them one after another before any write. The write first settles what happens to downloaded
 * results, then opens a savepoint and stores the row, because the validation rows need the id that
 * step returns. Listeners are told only after the savepoint is released, so they never hear of a
 * question that was undone.
 */
#include "design/PasoComun.h"

#include <QStringList>

#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "document/DocumentChange.h"
#include "document/Preguntas.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

ValidacionGuardada LeerValidacion(Database* db, int preid) {
    QList<QStringList> filas;
    ValidacionGuardada guardada;
    // Four columns are required because 2 and 3 are read as the bounds. A code that is not a
    // number gives -1, yet the bounds are still copied.
    if (Preguntas(db).ObtenerDatosValidacion(preid, filas) > 0 && !filas.isEmpty() &&
        filas.first().size() >= 4) {
        bool ok = false;
        const int codigo = filas.first().at(0).toInt(&ok);
        guardada.codigo = ok ? codigo : -1;
        guardada.valor1 = filas.first().at(2);
        guardada.valor2 = filas.first().at(3);
    }
    return guardada;
}

BorradorPregunta LeerPreguntaGuardada(Database* db, int preid) {
    BorradorPregunta borrador;
    Preguntas preguntas(db);
    if (preguntas.Succeeded()) {
        // A question that is not found leaves an empty record instead of an error, so the caller
        // gets a blank draft.
        borrador.registro = preguntas.Registro(preid).value_or(QuestionRecord());
    }
    // Anything but below is next to the question, as the position step shows it.
    borrador.registro.orientacion = borrador.registro.orientacion == 1 ? 1 : 2;
    // The draft's validacionActiva stays false here. If it were saved like that,
    // EscribirValidacion would remove the stored rows of an unlinked question and insert none, so
    // the flag has to be set first.
    const ValidacionGuardada validacion = LeerValidacion(db, preid);
    borrador.validacion = validacion.codigo;
    borrador.valor1 = validacion.valor1;
    borrador.valor2 = validacion.valor2;
    return borrador;
}

namespace PasoComun {

QString RechazoPaginaOArchivo(const PeticionGuardarElemento& peticion, const QString& errorPaginaFinal,
                              QString& titulo) {
    // titulo changes only for the read-only refusal below, so it must already hold the title meant
    // for this one.
    if (!peticion.editando && peticion.paginaFinal) {
        return errorPaginaFinal;
    }
    if (!peticion.escribible) {
        titulo = peticion.tituloPrograma;
        return SurveyDocument::kErrorArchivoSoloLectura();
    }
    return {};
}

QString RechazoNombre(Preguntas& preguntas, const QString& nombre, const PeticionGuardarElemento& peticion,
                      const QString& repetidoAlAgregar, int preid, int matid) {
    if (!peticion.editando) {
        return preguntas.ExistenNombresIguales(nombre) <= 0 ? repetidoAlAgregar : QString();
    }
    // An empty name passes when editing, and so does a mere change of case: "Edad" to "EDAD" makes
    // no lookup.
    if (!nombre.isEmpty() && nombre.compare(peticion.nombreAntiguo, Qt::CaseInsensitive) != 0 &&
        preguntas.ExistenNombresIguales(nombre, preid, matid) < 0) {
        return ModFuncionesOV::kErrorExisteNombreRepetidoPregunta();
    }
    return {};
}

QList<TipoValidacion> TiposValidacion(Database* db, int tipid, const QList<TipoValidacion>& conocidos) {
    QList<int> codigos;
    Preguntas(db).ObtenerTiposValidacion(tipid, codigos);
    QList<TipoValidacion> tipos;
    // The outer loop sets the order: codes 3, 1, 7 with 1 and 3 known give 3, 1.
    for (const int codigo : std::as_const(codigos)) {
        for (const TipoValidacion& conocido : conocidos) {
            if (conocido.codigo == codigo) {
                tipos.append(conocido);
                break;
            }
        }
    }
    return tipos;
}

bool EscribirValidacion(Preguntas& preguntas, int preid, const ModFuncionesOV::Vinculos& vinculos,
                        const ValidacionElegida& validacion, bool reemplazar) {
    // True means nothing failed, not that a row was written.
    if (vinculos.Alguno()) {
        return true;
    }
    if (reemplazar && preguntas.BorrarValidacion(preid) < 1) {
        return false;
    }
    // With no kind chosen or its popup disabled, the removal above stands and the question ends
    // without validation.
    if (validacion.codigo >= 0 && validacion.activa) {
        return preguntas.InsertarValidacion(preid, validacion.codigo, validacion.valor1, validacion.valor2) >=
               1;
    }
    return true;
}

int EscribirFilaPregunta(Preguntas& preguntas, const PeticionGuardarPregunta& peticion, QuestionRecord fila) {
    fila.pagid = peticion.pagid;
    if (peticion.editando) {
        fila.preid = peticion.preid;
        const int resultado = preguntas.Actualizar(fila);
        // A successful update is turned into the question's id, so both paths return the same
        // thing: 1 for question 42 gives 42, while -2 stays -2.
        return resultado >= 1 ? peticion.preid : resultado;
    }
    return preguntas.Insertar(fila, peticion.tipoGrafico, peticion.colorGrafico);
}

OutcomeWith<int> EscribirPreguntaYValidacion(const PeticionGuardarPregunta& peticion,
                                             const QuestionRecord& fila, const ValidacionElegida& validacion,
                                             const std::function<QString(int, bool)>& rechazoDeTabla,
                                             const QString& errorValidacion) {
    // Editing passes false, so it neither asks about the results nor deletes them.
    const DecisionResultados resultados = PreguntarResultados(peticion, !peticion.editando);
    if (resultados.cancelado) {
        return {};
    }
    Savepoint savepoint(peticion.db);
    if (resultados.borrar) {
        ::Resultados(peticion.db).Borrar();
    }
    Preguntas preguntas(peticion.db);
    const int preid = EscribirFilaPregunta(preguntas, peticion, fila);
    if (preid < 1) {
        // This also brings back the results deleted above.
        savepoint.Undo();
        const QString rechazo = rechazoDeTabla(preid, peticion.editando);
        return rechazo.isEmpty() ? OutcomeWith<int>{} : Rechazo<OutcomeWith<int>>(rechazo, peticion.titulo);
    }
    // A question without its validation would check respondents' answers otherwise than the
    // editor showed: all of it goes back, and the user is told.
    if (!EscribirValidacion(preguntas, preid, peticion.vinculos, validacion)) {
        savepoint.Undo();
        return Rechazo<OutcomeWith<int>>(errorValidacion, peticion.titulo);
    }
    ModAccionesEsquema::ReorganizarIndicesPreguntas(peticion.db, peticion.pagid);
    savepoint.Release();
    AnunciarPregunta(peticion, preid, resultados.borrar);
    return DoneWith(preid);
}

void AnunciarPregunta(const PeticionGuardarElemento& peticion, int preid, bool resultadosBorrados) {
    DocumentChange::Announce(
        peticion.db,
        DocumentChange::Change{peticion.editando ? DocumentChange::Changed : DocumentChange::Added,
                               DocumentChange::Element::Question, preid},
        resultadosBorrados);
}

DecisionResultados PreguntarResultados(const PeticionGuardarElemento& peticion, bool afectaResultados) {
    DecisionResultados decision;
    // The survey is queried only when the write affects results. Without a confirmarResultados
    // callback they are deleted unasked. After a No, borrar is still true, so callers must test
    // cancelado first.
    decision.borrar = afectaResultados && ModFuncionesOV::HayResultados(peticion.db);
    decision.cancelado = decision.borrar && peticion.confirmarResultados && !peticion.confirmarResultados();
    return decision;
}

}  // namespace PasoComun
