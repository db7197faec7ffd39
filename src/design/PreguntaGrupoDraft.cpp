/*
 * Loads, checks and saves a group of questions that share one title and one answer scale, each row
 * label being a member question with its own copy of the answers. GuardarGrupo measures the stored
 * group, runs the refusals, asks about results and only then writes, inside one savepoint. A new
 * group is inserted whole; an edit that keeps the row and answer counts updates the members in
 * place, and one that changes them deletes the members and makes them again under the same group
 * id. The row writes go through EscrituraGrupo, which reports failure upward and leaves the
 * undoing to GuardarGrupo. Two sets of texts close the file, one for each window.
 */
#include "design/PreguntaGrupoDraft.h"

#include <algorithm>
#include <limits>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "document/DocumentChange.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"

namespace {

// Members of a group store no size of their own, and their answers stand below them.
const QString kAtributoMiembro = QuestionAttribute::WriteNone();
constexpr int kOrientacionMiembro = 1;

// Fixes the result type for the refusals of GuardarGrupo. The stop icon is the default; only a
// refusal caused by a link to the group asks for the caution icon.
OutcomeWith<GrupoEscrito> Rechazo(const QString& texto, const QString& titulo,
                                  int flags = ModMensajes::kStopIcon) {
    return PasoComun::Rechazo<OutcomeWith<GrupoEscrito>>(texto, titulo, flags);
}

// What the group holds now, read before anything can refuse.
struct Existente {
    // Member ids in grid order; respuestas runs parallel to this list, one count per id.
    QList<int> preids;
    // Answers per member, in grid order.
    QList<int> respuestas;
    // Stays 0 when no member was read, and GuardarGrupo then keeps the page of the request.
    int pagid = 0;
    // Order of the first member, which marks where a rebuilt group has to stand.
    int ordenMinimo = 0;
};

Existente LeerExistente(Preguntas& preguntas, Respuestas& respuestas, int matid) {
    Existente existente;
    // A new or memberless group gives an empty Existente. The list is cleared because the failed
    // read was given it to fill.
    if (matid < 1 || preguntas.ObtenerPreguntaIDMatriz(matid, existente.preids) < 1) {
        existente.preids.clear();
        return existente;
    }
    for (const int preid : std::as_const(existente.preids)) {
        QList<int> ids;
        respuestas.ObtenerRespuestasIDs(preid, ids);
        // The count comes from the list itself, so a member without answers adds a 0 and the two
        // lists stay aligned.
        existente.respuestas.append(static_cast<int>(ids.size()));
    }
    if (!existente.preids.isEmpty()) {
        // The first member speaks for the group: its page and its order are taken as the group's
        // place. The check above keeps first() off an empty list.
        existente.pagid = preguntas.ObtenerPagID(existente.preids.first());
        existente.ordenMinimo = preguntas.ObtenerOrden(existente.preids.first());
    }
    return existente;
}

// A member or an answer more or less; renaming and reordering keep the structure.
bool CambiaEstructura(const GrupoDraft& draft, const Existente& existente) {
    // Only counts are compared, not labels. With 3 members of 5 answers stored, a draft of 3 rows
    // and 5 entries is a text edit even if all labels differ; a fourth row makes it a change of
    // structure.
    if (draft.filas.size() != existente.preids.size()) {
        return true;
    }
    // Each member is checked, so a stored group in which one member has 4 answers and the others 5
    // is rebuilt. A false result is what lets EscribirTextos pair rows and answers by position.
    return std::any_of(existente.respuestas.cbegin(), existente.respuestas.cend(),
                       [&draft](int cuenta) { return cuenta != draft.escala.size(); });
}

// The refusal of a change of members in a group that others rely on; empty when allowed.
QString RechazoDeEstructura(const PeticionGuardarGrupo& peticion) {
    // The first reason that applies is the only one told: a lock, with the message from the
    // request, comes before a rule, a cross-tabulation and a filter.
    if (peticion.bloqueada) {
        return peticion.mensajeBloqueo;
    }
    if (peticion.vinculos.regla) {
        return ModFuncionesOV::kWarModificarElementoConRegla();
    }
    if (peticion.vinculos.cruzada) {
        return ModFuncionesOV::kWarModificarElementoConCruzada();
    }
    if (peticion.vinculos.filtro) {
        return ModFuncionesOV::kWarModificarElementoConFiltro();
    }
    return {};
}

// The member-level writes of one save. It keeps references to the draft and the request, so both
// must outlive it. It opens no savepoint: when a method returns 0 or false, some rows may already
// be written, and the caller has to undo them.
class EscrituraGrupo {
  public:
    EscrituraGrupo(const GrupoDraft& draft, const PeticionGuardarGrupo& peticion)
        : draft_(draft), peticion_(peticion), preguntas_(peticion.db), respuestas_(peticion.db) {}

    // A new member with its answers and validation; 0 when a write was refused.
    int InsertarMiembro(int pagid, const QString& texto) {
        // The record goes in with id 0, since the member has none until Insertar returns it; the
        // answers and the validation below need that id.
        const int preid =
            preguntas_.Insertar(Miembro(0, pagid, texto), peticion_.tipoGrafico, peticion_.colorGrafico);
        if (preid < 1) {
            return 0;
        }
        for (const EntradaEscala& entrada : draft_.escala) {
            const int resid = respuestas_.Insertar(preid, entrada.etiqueta);
            // The points are a second write on the answer just inserted. If either write is
            // refused the whole member counts as failed, even though its row exists by now.
            if (resid < 1 || respuestas_.ActualizarValorPuntos(resid, PuntosDeEntrada(entrada.puntos)) < 1) {
                return 0;
            }
        }
        // A new member has no validation row yet, so nothing is to be replaced.
        return EscribirValidacion(preid, false) ? preid : 0;
    }

    // The member's texts, its answers' labels and points by position, and its validation.
    bool ActualizarMiembro(int preid, int pagid, const QString& texto) {
        if (preguntas_.Actualizar(Miembro(preid, pagid, texto)) < 1) {
            return false;
        }
        QList<int> ids;
        // Answers are matched to the scale by position, so the counts must agree. With 5 stored
        // answers and 4 entries, the loop below would read past the scale.
        if (respuestas_.ObtenerRespuestasIDs(preid, ids) < 0 || ids.size() != draft_.escala.size()) {
            return false;
        }
        for (qsizetype j = 0; j < ids.size(); ++j) {
            const EntradaEscala& entrada = draft_.escala.at(j);
            if (respuestas_.Actualizar(ids.at(j), entrada.etiqueta) < 1 ||
                respuestas_.ActualizarValorPuntos(ids.at(j), PuntosDeEntrada(entrada.puntos)) < 1) {
                return false;
            }
        }
        // Unlike a new member, a stored one may already have a validation row, which is to be
        // replaced.
        return EscribirValidacion(preid, true);
    }

    // A member's row: its row label as its name and text, no style of its own (the group's title
    // carries it), the group's required flag and message.
    QuestionRecord Miembro(int preid, int pagid, const QString& texto) const {
        QuestionRecord miembro;
        miembro.preid = preid;
        miembro.pagid = pagid;
        // The label is stored twice; LeerGrupo rebuilds the rows from the question text through
        // ObtenerPregunta.
        miembro.nombre = texto;
        miembro.pregunta = texto;
        // The type comes from the request, so the same code saves more than one kind of group.
        miembro.tipid = peticion_.tipid;
        miembro.atributo = QuestionAttribute::Parse(kAtributoMiembro);
        miembro.obligatorio = draft_.requerido;
        miembro.orientacion = kOrientacionMiembro;
        miembro.mensajeValidacion = draft_.mensajeValidacion;
        return miembro;
    }

    // The required row, unless a condition, a cross-tabulation or a filter relies on the stored one.
    bool EscribirValidacion(int preid, bool reemplazar) {
        // A group supplies just the validation and whether it is active; the last two fields stay
        // empty.
        return PasoComun::EscribirValidacion(preguntas_, preid, peticion_.vinculos,
                                             {draft_.validacion, draft_.validacionActiva, {}, {}},
                                             reemplazar);
    }

    // The members stand together where the group stood (its first member's order), the page's other
    // questions around them, numbered from 1 without gaps.
    bool PonerEnSuLugar(int pagid, const QList<int>& miembros, int ordenMinimo) {
        QList<int> pagina;
        if (preguntas_.ObtenerPreguntaID(pagid, pagina) < 1) {
            return false;
        }
        QList<int> otras;
        // How many of the page's other questions go before the group.
        qsizetype antes = 0;
        for (const int preid : std::as_const(pagina)) {
            // The new members are recognised by id and left out, so the order they were given on
            // insertion plays no part.
            if (miembros.contains(preid)) {
                continue;
            }
            otras.append(preid);
            // Example: A has order 1, the old group began at 2 and B has order 4. A is below 2, so
            // antes becomes 1; B is not. With three new members the result is A, N1, N2, N3, B,
            // numbered 1 to 5.
            if (preguntas_.ObtenerOrden(preid) < ordenMinimo) {
                antes = otras.size();
            }
        }
        QList<int> orden = otras.mid(0, antes);
        orden.append(miembros);
        orden.append(otras.mid(antes));
        for (qsizetype i = 0; i < orden.size(); ++i) {
            // Every question on the page is numbered again, including those that did not move,
            // which closes any gap left by deleted members.
            if (preguntas_.FijarOrden(orden.at(i), pagid, static_cast<int>(i) + 1) < 1) {
                return false;
            }
        }
        return true;
    }

    // Lets the free functions below write the group's own row and its links through the same
    // object as the members.
    Preguntas& preguntas() { return preguntas_; }

  private:
    const GrupoDraft& draft_;
    const PeticionGuardarGrupo& peticion_;
    Preguntas preguntas_;
    Respuestas respuestas_;
};

// A new group last on the current page; its id, 0 when a write was refused.
int EscribirNuevo(EscrituraGrupo& escritura, const GrupoDraft& draft, const PeticionGuardarGrupo& peticion,
                  QList<int>& miembros) {
    // The group row comes first, then the members, then the links between them, because the links
    // need the ids of both.
    const int matid = escritura.preguntas().InsertarMatriz(draft.nombre, draft.titulo, draft.estilo);
    if (matid < 1) {
        return 0;
    }
    for (const QString& fila : draft.filas) {
        const int preid = escritura.InsertarMiembro(peticion.pagid, fila);
        if (preid < 1) {
            return 0;
        }
        miembros.append(preid);
    }
    // Until this call the members are plain questions on the page; it ties them to the group in
    // row order.
    if (escritura.preguntas().InsertarPreguntaMatriz(matid, miembros, peticion.tipoGrafico) < 1) {
        return 0;
    }
    return matid;
}

// The texts and points of every member, which stay as they are.
bool EscribirTextos(EscrituraGrupo& escritura, const GrupoDraft& draft, const Existente& existente,
                    QList<int>& miembros) {
    // Relies on CambiaEstructura having returned false: filas then has exactly as many entries as
    // preids, so at(i) stays in range. Each member keeps its id and page, and only its content
    // changes.
    for (qsizetype i = 0; i < existente.preids.size(); ++i) {
        if (!escritura.ActualizarMiembro(existente.preids.at(i), existente.pagid, draft.filas.at(i))) {
            return false;
        }
    }
    // The ids are reported back so that GuardarGrupo can choose the member to show.
    miembros = existente.preids;
    return true;
}

// The members made again, in the group's place.
bool Reconstruir(EscrituraGrupo& escritura, const GrupoDraft& draft, const PeticionGuardarGrupo& peticion,
                 const Existente& existente, int pagid, QList<int>& miembros) {
    // The old members go before the new ones are made, so their ids are gone afterwards. Whatever
    // depends on an old id, such as the current position, has to be read earlier.
    for (const int preid : existente.preids) {
        if (escritura.preguntas().BorrarPreguntaMatriz(preid) < 1) {
            return false;
        }
    }
    for (const QString& fila : draft.filas) {
        const int preid = escritura.InsertarMiembro(pagid, fila);
        if (preid < 1) {
            return false;
        }
        miembros.append(preid);
    }
    // The links are made again under the existing group id, so the group keeps its identity
    // although its members are new.
    if (escritura.preguntas().InsertarPreguntaMatriz(peticion.matid, miembros, peticion.tipoGrafico) < 1) {
        return false;
    }
    // A group that had lost its members goes last on the page.
    const int ordenMinimo =
        existente.preids.isEmpty() ? std::numeric_limits<int>::max() : existente.ordenMinimo;
    // With the largest int as the limit, the other questions of the page count as standing before
    // the group, which puts it at the end.
    return escritura.PonerEnSuLugar(pagid, miembros, ordenMinimo);
}

// Where the current question stands in its own group: the member at that place is shown after
// saving.
qsizetype PosicionActual(Preguntas& preguntas, int preidActual) {
    if (preidActual < 1) {
        return 0;
    }
    // The group is looked up from the current question, so it is not necessarily the one being
    // saved.
    const int matid = preguntas.ObtenerMatrizID(preidActual);
    QList<int> miembros;
    if (matid < 1 || preguntas.ObtenerPreguntaIDMatriz(matid, miembros) < 1) {
        return 0;
    }
    // indexOf gives -1 when the question is not listed; that becomes 0, the first member.
    return std::max<qsizetype>(0, miembros.indexOf(preidActual));
}

}  // namespace

// Reads the leading digits and ignores the rest: " 12abc" gives 12, "3.5" gives 3, and "-5", "abc"
// or an empty text give 0. The result is never negative.
int PuntosDeEntrada(const QString& puntos) {
    const QString limpio = puntos.trimmed();
    qsizetype fin = 0;
    // Nine digits at most, because 999999999 still fits a 32-bit int while a tenth digit could
    // overflow and make toInt return 0. So "12345678901" gives 123456789.
    while (fin < limpio.size() && fin < 9 && limpio.at(fin) >= QLatin1Char('0') &&
           limpio.at(fin) <= QLatin1Char('9')) {
        ++fin;
    }
    return limpio.left(fin).toInt();
}

QList<EntradaEscala> EscalaDeRangos(qsizetype items, QList<int>& puntaje) {
    // The caller's list is resized in place: new ranks start at 0 points, surplus ones are
    // dropped, and a negative count empties it. With 3 items and points {5}, the list becomes {5,
    // 0, 0} and the scale pairs "1" with 5, "2" with 0 and "3" with 0.
    puntaje.resize(std::max<qsizetype>(0, items));
    QList<EntradaEscala> escala;
    for (qsizetype i = 0; i < puntaje.size(); ++i) {
        escala.append({QString::number(i + 1), QString::number(puntaje.at(i))});
    }
    return escala;
}

Outcome ComprobarPasoGrupo(const GrupoDraft& draft, int paso, const QString& mensajeVacio) {
    // Each step checks only its own input: 2 the name and title, 3 the rows, 4 the scale. Other
    // steps pass. A text of blanks is not empty here, so it passes too.
    const bool vacio = (paso == 2 && (draft.nombre.isEmpty() || draft.titulo.isEmpty())) ||
                       (paso == 3 && draft.filas.isEmpty()) || (paso == 4 && draft.escala.isEmpty());
    return vacio ? PasoComun::Rechazo<Outcome>(mensajeVacio, QString()) : Outcome{};
}

GrupoGuardado LeerGrupo(Database* db, int matid) {
    GrupoGuardado guardado;
    Preguntas preguntas(db);
    Respuestas respuestas(db);
    guardado.matid = matid;
    // The name is read apart from the title and style, so it is filled even when the data below
    // cannot be read.
    guardado.draft.nombre = preguntas.ObtenerNombreMatriz(matid, false);
    DatosGrupo datos;
    QList<int> miembros;
    if (preguntas.ObtenerDatosMatriz(matid, datos, miembros) > 0) {
        guardado.draft.titulo = datos.TituloSinNumero;
        guardado.draft.estilo = datos.Estilo;
    }
    // A group without members is returned with its name, title and style only; the code below
    // needs a first member.
    if (preguntas.ObtenerPreguntaIDMatriz(matid, guardado.preids) < 1) {
        guardado.preids.clear();
        return guardado;
    }
    for (const int preid : std::as_const(guardado.preids)) {
        guardado.draft.filas.append(preguntas.ObtenerPregunta(preid, false));
    }
    // EscrituraGrupo gives all members the same required flag, message, validation and scale, so
    // reading the first one is enough to fill the draft.
    const int primera = guardado.preids.first();
    guardado.ordenMinimo = preguntas.ObtenerOrden(primera);
    preguntas.ObtenerRequerido(primera, guardado.draft.requerido);
    const BorradorPregunta pregunta = LeerPreguntaGuardada(db, primera);
    guardado.draft.mensajeValidacion = pregunta.registro.mensajeValidacion;
    guardado.draft.validacion = pregunta.validacion;
    QList<int> ids;
    respuestas.ObtenerRespuestasIDs(primera, ids);
    for (const int resid : std::as_const(ids)) {
        // Points travel as text in the draft and are turned back into a number by PuntosDeEntrada
        // when saving.
        guardado.draft.escala.append(
            {respuestas.ObtenerEtiqueta(resid), QString::number(respuestas.ObtenerValor(resid))});
    }
    return guardado;
}

OutcomeWith<GrupoEscrito> GuardarGrupo(const GrupoDraft& draft, const PeticionGuardarGrupo& peticion) {
    Preguntas preguntas(peticion.db);
    Respuestas respuestas(peticion.db);
    // Read before any write, because both the choice between updating and rebuilding and the
    // group's place depend on the stored state.
    const Existente existente =
        peticion.editando ? LeerExistente(preguntas, respuestas, peticion.matid) : Existente();
    // Must also come before the writes: a rebuild deletes the current question, and its position
    // could no longer be found.
    const qsizetype posicion = PosicionActual(preguntas, peticion.preidActual);
    QString titulo = peticion.titulo;
    if (const QString rechazo = PasoComun::RechazoPaginaOArchivo(peticion, peticion.errorPaginaFinal, titulo);
        !rechazo.isEmpty()) {
        return Rechazo(rechazo, titulo);
    }
    if (draft.escala.isEmpty()) {
        return Rechazo(peticion.errorSinRespuestas, peticion.titulo);
    }
    // Beyond refusing an empty grid, this guarantees at least one member at the end, which the
    // choice of the question to show relies on.
    if (draft.filas.isEmpty()) {
        return Rechazo(peticion.errorGuardar, peticion.titulo);
    }
    // The name belongs to the group, so 0 stands where a single question gives its id, and the
    // group id follows.
    if (const QString rechazo = PasoComun::RechazoNombre(preguntas, draft.nombre, peticion,
                                                         peticion.errorNombreRepetido, 0, peticion.matid);
        !rechazo.isEmpty()) {
        return Rechazo(rechazo, peticion.titulo);
    }
    // A new group counts as a change of structure, but the refusals about links apply to edits
    // alone.
    const bool cambia = !peticion.editando || CambiaEstructura(draft, existente);
    if (peticion.editando && cambia) {
        if (const QString rechazo = RechazoDeEstructura(peticion); !rechazo.isEmpty()) {
            return Rechazo(rechazo, peticion.titulo,
                           peticion.bloqueada ? ModMensajes::kStopIcon : ModMensajes::kCautionIcon);
        }
    }
    // Asked after the last refusal, so nobody decides about results for a save that is then
    // refused, and before the savepoint, so none is open while the question waits.
    const PasoComun::DecisionResultados resultados = PasoComun::PreguntarResultados(peticion, cambia);
    if (resultados.cancelado) {
        // Cancelling returns a default outcome: no message, and nothing has been written yet.
        return {};
    }
    // Everything from here to Release succeeds or disappears together, the deletion of results
    // included.
    Savepoint savepoint(peticion.db);
    if (resultados.borrar) {
        Resultados(peticion.db).Borrar();
    }
    EscrituraGrupo escritura(draft, peticion);
    QList<int> miembros;
    int matid = peticion.matid;
    int pagid = peticion.pagid;
    bool escrito = false;
    if (!peticion.editando) {
        matid = EscribirNuevo(escritura, draft, peticion, miembros);
        escrito = matid > 0;
    } else {
        // An edit stays on the page where the group is stored; the requested page serves only a
        // group that has no members left.
        if (existente.pagid > 0) {
            pagid = existente.pagid;
        }
        // The group's own row goes first, and && keeps the members untouched if that is refused.
        escrito = preguntas.ActualizarMatriz(matid, draft.nombre, draft.titulo, draft.estilo) >= 1 &&
                  (cambia ? Reconstruir(escritura, draft, peticion, existente, pagid, miembros)
                          : EscribirTextos(escritura, draft, existente, miembros));
    }
    if (!escrito) {
        // Half a group would show respondents another grid than the editor did: all of it goes.
        savepoint.Undo();
        return Rechazo(peticion.errorGuardar, peticion.titulo);
    }
    // The page is renumbered while the savepoint is still open, so the new order is released
    // together with the group.
    ModAccionesEsquema::ReorganizarIndicesPreguntas(peticion.db, pagid);
    savepoint.Release();
    // Announced only after the release, so whoever reacts by reading the document finds the
    // finished group.
    DocumentChange::Announce(
        peticion.db,
        DocumentChange::Change{peticion.editando ? DocumentChange::Changed : DocumentChange::Added,
                               DocumentChange::Element::Group, matid},
        resultados.borrar);
    // The position is capped to the new size: if the fifth member was current (position 4) and 3
    // remain, index 2, the last one, is shown.
    return DoneWith(GrupoEscrito{matid, miembros.value(std::min(posicion, miembros.size() - 1)), pagid});
}

namespace EvaluacionTextos {

namespace {
// Puts the window's prefix before the key. The temporary QByteArray lives until the whole
// expression ends, so the pointer stays valid during the call to LocalText.
QString Texto(const char* clave, const char* ingles) {
    return LocalText((QByteArray("winWizardEvaluacion.") + clave).constData(), ingles);
}
}  // namespace

QString khtAgregarPregunta() {
    return Texto("khtAgregarPregunta", "Add question");
}
QString khtAgregarRespuesta() {
    return Texto("khtAgregarRespuesta", "Add answer");
}
QString khtNombrePregunta() {
    return Texto("khtNombrePregunta", "Write the question name");
}
QString khtTextoPregunta() {
    return Texto("khtTextoPregunta", "Write the question");
}
QString khtTituloPregunta() {
    return Texto("khtTituloPregunta", "Write the title for the matrix question");
}
QString kBorrarPregunta() {
    return Texto("kBorrarPregunta", "Delete");
}
QString kcbCampoRequerido() {
    return Texto("kcbCampoRequerido", "Value Required");
}
QString kchkMostrarInicio() {
    return Texto("kchkMostrarInicio", "Show this step next time");
}
QString klbPreguntas() {
    return Texto("klbPreguntas", "Questions");
}
QString klbRespuestas() {
    return Texto("klbRespuestas", "Answers");
}
QString kpbAtras() {
    return Texto("kpbAtras", "< Back");
}
QString kpbFinalizar() {
    return Texto("kpbFinalizar", "Finish");
}
QString kpbSiguiente() {
    return Texto("kpbSiguiente", "Next >");
}
QString kstAgregarPreguntasEvaluacion() {
    return Texto("kstAgregarPreguntasEvaluacion", "Add Matrix Question");
}
QString kstEditarPreguntasEvaluacion() {
    return Texto("kstEditarPreguntasEvaluacion", "Edit Matrix Question");
}
QString kstNombre() {
    return Texto("kstNombre", "Name:");
}
QString kstPregunta() {
    return Texto("kstPregunta", "Question:");
}
QString kstPreguntasEvaluacion() {
    return Texto("kstPreguntasEvaluacion", "Matrix Question");
}
QString kstRespuestas() {
    return Texto("kstRespuestas", "Answers:");
}
QString kstTitulo() {
    return Texto("kstTitulo", "Title");
}
QString kstValidacion() {
    return Texto("kstValidacion", "Validation:");
}
QString kstMensajeValidacion() {
    return Texto("kstMensajeValidacion", "Message:");
}
QString kstTipoValidacion() {
    return Texto("kstTipoValidacion", "Type:");
}
QString kDeseaBorrarDato() {
    return Texto("kDeseaBorrarDato", "Are you sure you want to delete this item?");
}
// Starts in the middle of a sentence: the caller has to put the missing item in front of it.
QString kDeseasAnadirlo() {
    return Texto("kDeseasAnadirlo", "in the list. Do you want to add it?");
}
QString kErrorAccionDragConPaginaFinal() {
    return Texto("kErrorAccionDragConPaginaFinal", "Error: A final page should not have questions.");
}
QString kErrorAlternativaRespuesta() {
    return Texto("kErrorAlternativaRespuesta", "Error: There is no answer available.");
}
// Ends where a name is expected, so the caller appends the repeated one.
// kYaExisteUnaRespuestaLlamadaEvaluacion works the same way for answers.
QString kYaExisteUnaPreguntaLlamada() {
    return Texto("kYaExisteUnaPreguntaLlamada", "Error: There is already a question named");
}
QString kErrorExisteNombreRepetidoEvaluacion() {
    return Texto("kErrorExisteNombreRepetidoEvaluacion", "Error: This question name already exists.");
}
QString kErrorLlenarTodosCamposEvaluacion() {
    return Texto("kErrorLlenarTodosCamposEvaluacion",
                 "Error: You must assign all the values before clicking Next.");
}
QString kYaExisteUnaRespuestaLlamadaEvaluacion() {
    return Texto("kYaExisteUnaRespuestaLlamadaEvaluacion", "Error: There is already an answer named");
}
QString klbValor() {
    return Texto("klbValor", "Points");
}
// Nothing was changed holds for errorGuardar in GuardarGrupo: it is returned either before the
// first write or after the savepoint is undone.
QString kErrorGuardarEvaluacion() {
    return Texto("kErrorGuardarEvaluacion",
                 "Error: Unable to save the matrix question. Nothing was changed.");
}

}  // namespace EvaluacionTextos

namespace ClasificacionTextos {

namespace {
// Same helper with another prefix. Each texts namespace has its own unnamed one, so equal names
// such as kstNombre and Texto do not clash, and the two windows can be worded separately.
QString Texto(const char* clave, const char* ingles) {
    return LocalText((QByteArray("winWizardClasificacion.") + clave).constData(), ingles);
}
}  // namespace

QString kchkMostrarInicio() {
    return Texto("kchkMostrarInicio", "Show this step next time");
}
QString kstPreguntasClasificacion() {
    return Texto("kstPreguntasClasificacion", "Ranking Question");
}
QString kstAgregarPreguntasClasificacion() {
    return Texto("kstAgregarPreguntasClasificacion", "Add Ranking Question");
}
QString kstEditarPreguntasClasificacion() {
    return Texto("kstEditarPreguntasClasificacion", "Edit Ranking Question");
}
QString kstNombre() {
    return Texto("kstNombre", "Name:");
}
QString khtNombrePregunta() {
    return Texto("khtNombrePregunta", "Write the question name");
}
QString kstTitulo() {
    return Texto("kstTitulo", "Title");
}
QString klbPreguntas() {
    return Texto("klbPreguntas", "Questions");
}
QString klbRespuestas() {
    return Texto("klbRespuestas", "Answers");
}
QString klbValor() {
    return Texto("klbValor", "Points");
}
QString kstValidacion() {
    return Texto("kstValidacion", "Validation:");
}
QString kstTipoValidacion() {
    return Texto("kstTipoValidacion", "Type:");
}
QString kstMensajeValidacion() {
    return Texto("kstMensajeValidacion", "Message:");
}
QString kcbCampoRequerido() {
    return Texto("kcbCampoRequerido", "Value Required");
}
QString kDeseaBorrarDato() {
    return Texto("kDeseaBorrarDato", "Are you sure you want to delete this item?");
}
// The save and step functions above take their messages as arguments instead of calling these,
// which is how one implementation can serve windows with different words.
QString kErrorLlenarTodosCamposClasificacion() {
    return Texto("kErrorLlenarTodosCamposClasificacion",
                 "Error: You must assign all the values before clicking Next.");
}
QString kErrorAccionDragConPaginaFinal() {
    return Texto("kErrorAccionDragConPaginaFinal", "Error: A final page should not have questions.");
}
QString kErrorAlternativaRespuesta() {
    return Texto("kErrorAlternativaRespuesta", "Error: There is no answer available.");
}
QString kErrorExisteNombreRepetidoClasificacion() {
    return Texto("kErrorExisteNombreRepetidoClasificacion", "Error: This question name already exists.");
}
QString kErrorGuardarClasificacion() {
    return Texto("kErrorGuardarClasificacion",
                 "Error: Unable to save the ranking question. Nothing was changed.");
}

}  // namespace ClasificacionTextos
