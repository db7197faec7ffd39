// PreguntaGrupoDraft: what the group editors (the matrix editor widgets/winWizardEvaluacion, and the
// ranking editor after it) hold of a question group: its name and styled title, the texts of its
// member questions (one per grid row), the one scale of answers with points that every member
// shares, and the required-value check. Here are the entry checks of the editor's steps and its
// Finish, which writes the group row, the members, their answers and validations and the member
// links. Every check comes first (the question about losing downloaded results last of all); then
// everything is written in one savepoint, every status checked: a refusal or a failure leaves the
// document as it was and is told. A group used by a condition, a cross-tabulation or a filter, or
// one of a locked survey, keeps its members: only texts, points and the message may change.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/platform/UserMessage.h"
#include "design/PasoComun.h"
#include "document/QuestionTypes.h"

class Database;

// One answer of the shared scale: its label and its points as typed (digits, or empty for 0).
struct EntradaEscala {
    QString etiqueta;
    QString puntos;
};

struct GrupoDraft {
    QString nombre;
    QString titulo;
    // The style string of the title.
    QString estilo;
    // The member questions' texts, in grid order.
    QStringList filas;
    QList<EntradaEscala> escala;
    bool requerido = false;
    QString mensajeValidacion;
    // The chosen validation kind's code (0 value required); -1 when none is chosen.
    int validacion = -1;
    // The kind popup is enabled (the group is required and not linked).
    bool validacionActiva = false;
};

// The points of a scale entry: the leading digits of what was typed, an empty cell 0.
int PuntosDeEntrada(const QString& puntos);

// The scale of a ranking group of that many items: the ranks "1" to the count, each with the points
// that the position holds (the points of positions beyond the count are dropped, new positions
// get 0; the points list is resized to the count).
QList<EntradaEscala> EscalaDeRangos(qsizetype items, QList<int>& puntaje);

// The stop box (mensajeVacio) that refuses entering a step (2 Questions, 3 Values, 4 Validation)
// because a field or a list is empty (Refused); no message when the step may be entered. The entries
// themselves (blank or repeated) are checked by the window with the user
// (ModFuncionesOV::VerificarTextoListaRepetido).
Outcome ComprobarPasoGrupo(const GrupoDraft& draft, int paso, const QString& mensajeVacio);

// The group as stored, for an editor opened on it (the inverse of GuardarGrupo): texts, members,
// and the required flag, the validation and the scale read from its first member.
struct GrupoGuardado {
    int matid = 0;
    QList<int> preids;
    // The display order of the first member.
    int ordenMinimo = 0;
    GrupoDraft draft;
};
GrupoGuardado LeerGrupo(Database* db, int matid);

struct PeticionGuardarGrupo : PeticionGuardarElemento {
    // 9 matrix, 10 ranking.
    int tipid = QuestionTypes::Numero(QuestionTypes::Tipo::FilaMatriz);
    // The group edited (editing only) and the current question (it decides which member is shown
    // after saving); a new group goes last on the request's page.
    int matid = 0;
    int preidActual = 0;
    // The survey is locked: its groups keep their members. The message says so.
    bool bloqueada = false;
    QString mensajeBloqueo;
    // The editor's own refusals.
    QString errorPaginaFinal;
    QString errorSinRespuestas;
    QString errorNombreRepetido;
    QString errorGuardar;
};

// The group written and the member to show.
struct GrupoEscrito {
    int matid = 0;
    int preid = 0;
    int pagid = 0;
};

// The editor's Finish. A failed statement raises with nothing written.
OutcomeWith<GrupoEscrito> GuardarGrupo(const GrupoDraft& draft, const PeticionGuardarGrupo& peticion);

// The texts of the matrix editor.
namespace EvaluacionTextos {
QString khtAgregarPregunta();
QString khtAgregarRespuesta();
QString khtNombrePregunta();
QString khtTextoPregunta();
QString khtTituloPregunta();
QString kBorrarPregunta();
QString kcbCampoRequerido();
QString kchkMostrarInicio();
QString klbPreguntas();
QString klbRespuestas();
QString kpbAtras();
QString kpbFinalizar();
QString kpbSiguiente();
QString kstAgregarPreguntasEvaluacion();
QString kstEditarPreguntasEvaluacion();
QString kstNombre();
QString kstPregunta();
QString kstPreguntasEvaluacion();
QString kstRespuestas();
QString kstTitulo();
QString kstValidacion();
QString kstMensajeValidacion();
QString kstTipoValidacion();
QString kDeseaBorrarDato();
QString kDeseasAnadirlo();
QString kErrorAccionDragConPaginaFinal();
QString kErrorAlternativaRespuesta();
QString kYaExisteUnaPreguntaLlamada();
QString kErrorExisteNombreRepetidoEvaluacion();
QString kErrorLlenarTodosCamposEvaluacion();
QString kYaExisteUnaRespuestaLlamadaEvaluacion();
QString klbValor();
QString kErrorGuardarEvaluacion();
}  // namespace EvaluacionTextos

// The texts of the ranking editor.
namespace ClasificacionTextos {
QString kchkMostrarInicio();
QString kstPreguntasClasificacion();
QString kstAgregarPreguntasClasificacion();
QString kstEditarPreguntasClasificacion();
QString kstNombre();
QString khtNombrePregunta();
QString kstTitulo();
QString klbPreguntas();
QString klbRespuestas();
QString klbValor();
QString kstValidacion();
QString kstTipoValidacion();
QString kstMensajeValidacion();
QString kcbCampoRequerido();
QString kDeseaBorrarDato();
QString kErrorLlenarTodosCamposClasificacion();
QString kErrorAccionDragConPaginaFinal();
QString kErrorAlternativaRespuesta();
QString kErrorExisteNombreRepetidoClasificacion();
QString kErrorGuardarClasificacion();
}  // namespace ClasificacionTextos
