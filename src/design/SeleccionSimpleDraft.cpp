#include "design/SeleccionSimpleDraft.h"

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

using namespace SeleccionSimpleTextos;
using AnswerListChecks::FilaRespuesta;

namespace {

constexpr int kRadioVertical = 3;
constexpr int kRadioHorizontal = 4;
constexpr int kPopup = 5;

// A size field read as a number: its leading digits, an empty text 0.
int Numero(const QString& texto) {
    qsizetype fin = 0;
    const QString limpio = texto.trimmed();
    while (fin < limpio.size() && fin < 9 && limpio.at(fin).isDigit()) {
        ++fin;
    }
    return limpio.left(fin).toInt();
}

ResultadoGuardarPregunta Rechazo(const QString& texto, const QString& titulo) {
    ResultadoGuardarPregunta resultado;
    resultado.mensajes.append({texto, titulo, ModMensajes::kStopIcon});
    return resultado;
}

// The checks of Finish that need no question to the user, in their order; empty when all pass.
QString RechazoPrevio(const SeleccionSimpleDraft& draft, const PeticionGuardarPregunta& peticion,
                      const TextosGuardarSeleccion& textos, QString& titulo) {
    if (!peticion.editando && peticion.paginaFinal) {
        return textos.paginaFinal;
    }
    if (!peticion.escribible) {
        titulo = peticion.tituloPrograma;
        return SurveyDocument::kErrorArchivoSoloLectura();
    }
    if (draft.respuestas.isEmpty()) {
        return textos.sinRespuestas;
    }
    Preguntas preguntas(peticion.db);
    if (peticion.editando) {
        if (!draft.nombre.isEmpty() &&
            draft.nombre.compare(peticion.nombreAntiguo, Qt::CaseInsensitive) != 0 &&
            preguntas.ExistenNombresIguales(draft.nombre, peticion.preid) < 0) {
            return ModFuncionesOV::kErrorExisteNombreRepetidoPregunta();
        }
    } else if (preguntas.ExistenNombresIguales(draft.nombre) < 1) {
        return textos.nombreRepetido;
    }
    return {};
}

// The question's row; its id, or 0 when the table refused it.
int EscribirPregunta(const SeleccionSimpleDraft& draft, const PeticionGuardarPregunta& peticion) {
    Preguntas preguntas(peticion.db);
    const int orientacion = draft.abajo ? 1 : 2;
    if (peticion.editando) {
        const int resultado = preguntas.Actualizar(
            peticion.preid, peticion.pagid, draft.nombre, draft.pregunta, draft.estilo, draft.TipoPregunta(),
            draft.Atributo(), draft.requerido, orientacion, draft.mensajeValidacion);
        return resultado >= 1 ? peticion.preid : 0;
    }
    const int preid = preguntas.Insertar(
        peticion.pagid, draft.nombre, draft.pregunta, draft.estilo, draft.TipoPregunta(), draft.Atributo(),
        draft.requerido, orientacion, draft.mensajeValidacion, peticion.tipoGrafico, peticion.colorGrafico);
    return preid >= 1 ? preid : 0;
}

// The answers in list order. With as many rows as stored answers each keeps its id and takes the
// row's text and points; otherwise the old ones go and the rows are written anew. False when the
// table refused a row.
bool EscribirRespuestas(Database* db, int preid, const QList<int>& anteriores,
                        const QList<FilaRespuesta>& filas) {
    Respuestas respuestas(db);
    if (anteriores.size() == filas.size()) {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const int resid = anteriores.at(i);
            if (respuestas.Actualizar(resid, filas.at(i).texto) < 1 ||
                respuestas.ActualizarValorPuntos(resid, AnswerListChecks::ValorPuntos(filas.at(i).puntos)) <
                    1) {
                return false;
            }
        }
        return true;
    }
    for (const int resid : anteriores) {
        if (respuestas.Borrar(resid) < 1) {
            return false;
        }
    }
    for (const FilaRespuesta& fila : filas) {
        const int resid = respuestas.Insertar(preid, fila.texto);
        if (resid < 1 ||
            respuestas.ActualizarValorPuntos(resid, AnswerListChecks::ValorPuntos(fila.puntos)) < 1) {
            return false;
        }
    }
    return true;
}

// The validation rows as the draft says, unless a condition, a cross-tabulation or a filter
// relies on the question. False when a row could not be removed or written.
bool EscribirValidacion(Database* db, const SeleccionSimpleDraft& draft,
                        const PeticionGuardarPregunta& peticion, int preid) {
    if (peticion.vinculos.Alguno()) {
        return true;
    }
    Preguntas preguntas(db);
    if (preguntas.BorrarValidacion(preid) < 1) {
        return false;
    }
    if (draft.validacion >= 0 && draft.validacionActiva) {
        return preguntas.InsertarValidacion(preid, draft.validacion, draft.valor1, draft.valor2) >= 1;
    }
    return true;
}

}  // namespace

int SeleccionSimpleDraft::TipoPregunta() const {
    // Check boxes and the list follow radio buttons and the popup menu by three.
    const int desplazamiento = multiple ? 3 : 0;
    if (formato != 1) {
        return kPopup + desplazamiento;
    }
    return (orientacion == 2 ? kRadioHorizontal : kRadioVertical) + desplazamiento;
}

QString SeleccionSimpleDraft::Atributo() const {
    return textoExtra ? lineas + QLatin1Char(';') + caracteres : QStringLiteral("0");
}

void FormatoDeTipo(int tipid, int& formato, int& orientacion) {
    const int tipo = tipid > kPopup ? tipid - 3 : tipid;
    formato = tipo == kPopup ? 1 : 0;
    orientacion = tipo == kPopup ? -1 : (tipo == kRadioHorizontal ? 1 : 0);
}

QString ComprobarPasoSimple(const SeleccionSimpleDraft& draft, int paso) {
    if (paso == 2 && (draft.nombre.isEmpty() || draft.pregunta.isEmpty())) {
        return kErrorLlenarTodosCamposSeleccionSimple();
    }
    if (paso == 4 && draft.respuestas.isEmpty()) {
        return kErrorLlenarTodosCamposSeleccionSimple();
    }
    return {};
}

QString ComprobarTamanoExtra(const SeleccionSimpleDraft& draft) {
    if (Numero(draft.lineas) < 1 || Numero(draft.caracteres) < 2) {
        return kErrorMinimoTexto();
    }
    return {};
}

QList<TipoValidacion> TiposValidacionSimple(Database* db, int tipid) {
    QList<int> codigos;
    Preguntas(db).ObtenerTiposValidacion(tipid, codigos);
    QList<TipoValidacion> tipos;
    for (const int codigo : codigos) {
        if (codigo == 0) {
            tipos.append({0, kcbCampoRequerido()});
        }
    }
    return tipos;
}

ResultadoGuardarPregunta GuardarPreguntaSimple(const SeleccionSimpleDraft& draft,
                                               const PeticionGuardarPregunta& peticion) {
    return GuardarPreguntaSeleccion(draft, peticion,
                                    {kErrorAccionDragConPaginaFinal(), kErrorAlternativaRespuesta(),
                                     kErrorExisteNombreRepetidoSeleccionSimple(), kErrorGuardarPregunta()});
}

ResultadoGuardarPregunta GuardarPreguntaSeleccion(const SeleccionSimpleDraft& draft,
                                                  const PeticionGuardarPregunta& peticion,
                                                  const TextosGuardarSeleccion& textos) {
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, textos, titulo); !rechazo.isEmpty()) {
        return Rechazo(rechazo, titulo);
    }
    // The stored answers as they are now, in id order (the order the list was filled in).
    QList<int> anteriores;
    if (peticion.editando) {
        Respuestas(peticion.db).ObtenerRespuestasIDs(peticion.preid, anteriores);
    }
    const bool mismasRespuestas = peticion.editando && anteriores.size() == draft.respuestas.size();
    // Asked last, once nothing else can refuse: a No writes nothing.
    const bool conResultados = !mismasRespuestas && ModFuncionesOV::HayResultados(peticion.db);
    if (conResultados && peticion.confirmarResultados && !peticion.confirmarResultados()) {
        return {};
    }
    Savepoint savepoint(peticion.db);
    if (conResultados) {
        Resultados(peticion.db).Borrar();
    }
    const int preid = EscribirPregunta(draft, peticion);
    // A question whose answers or validation went half-written would not be what the editor
    // showed: all of it goes back, and the user is told.
    if (preid < 1 || !EscribirRespuestas(peticion.db, preid, anteriores, draft.respuestas) ||
        !EscribirValidacion(peticion.db, draft, peticion, preid)) {
        savepoint.Undo();
        return Rechazo(textos.fallo, peticion.titulo);
    }
    ModAccionesEsquema::ReorganizarIndicesPreguntas(peticion.db, peticion.pagid);
    savepoint.Release();
    return {preid, {}};
}

namespace SeleccionSimpleTextos {

#define ORVENDA_TEXTO(nombre, ingles)                                  \
    QString nombre() {                                                 \
        return LocalText("winWizardSeleccionSimple." #nombre, ingles); \
    }

ORVENDA_TEXTO(khtFormatoPregunta, "Select the question format")
ORVENDA_TEXTO(khtNombrePregunta, "Write the question name")
ORVENDA_TEXTO(khtOrientacionPregunta, "Select the answers' orientation")
ORVENDA_TEXTO(kcbCampoRequerido, "Value Required")
ORVENDA_TEXTO(kcbTextoAdicional, "Add an additional text box")
ORVENDA_TEXTO(kchkMostrarInicio, "Show this step next time")
ORVENDA_TEXTO(kColumnas, "Vertical")
ORVENDA_TEXTO(kFilas, "Horizontal")
ORVENDA_TEXTO(klbRespuestas, "Answers")
ORVENDA_TEXTO(kpbAtras, "< Back")
ORVENDA_TEXTO(kpbFinalizar, "Finish")
ORVENDA_TEXTO(kpbSiguiente, "Next >")
ORVENDA_TEXTO(kPopupMenu, "Popup Menu")
ORVENDA_TEXTO(kRadioButtons, "Radio Buttons")
ORVENDA_TEXTO(kstAgregarPreguntaSeleccionSimple, "Add Simple Choice Question")
ORVENDA_TEXTO(kstEditarPreguntaSeleccionSimple, "Edit Simple Choice Question")
ORVENDA_TEXTO(kstFormato, "Format:")
ORVENDA_TEXTO(kstNombre, "Name:")
ORVENDA_TEXTO(kstOrientacion, "Orientation:")
ORVENDA_TEXTO(kstPregunta, "Question")
ORVENDA_TEXTO(kstPreguntasSeleccionSimple, "Simple Choice Question")
ORVENDA_TEXTO(kstValidacion, "Validation:")
ORVENDA_TEXTO(kgbOrientacionPregunta, "Answers Display")
ORVENDA_TEXTO(krbOrientacionArriba, "Below the question")
ORVENDA_TEXTO(krbOrientacionLado, "Next to the question")
ORVENDA_TEXTO(kstMensajeValidacion, "Message:")
ORVENDA_TEXTO(kstTipoValidacion, "Type:")
ORVENDA_TEXTO(kDeseaBorrarDato, "Are you sure you want to delete this item?")
ORVENDA_TEXTO(kErrorAccionDragConPaginaFinal, "Error: A final page should not have questions.")
ORVENDA_TEXTO(kErrorAlternativaRespuesta, "Error: There is no answer available.")
ORVENDA_TEXTO(kErrorExisteNombreRepetidoSeleccionSimple, "Error: This question name already exists.")
ORVENDA_TEXTO(kErrorLlenarTodosCamposSeleccionSimple,
              "Error: You must assign all the values before clicking Next.")
ORVENDA_TEXTO(klbValor, "Points")
ORVENDA_TEXTO(kstLineas, "Lines:")
ORVENDA_TEXTO(kstCaracteres, "Characters per line:")
ORVENDA_TEXTO(kErrorMinimoTexto, "Error: Values are incorrect! Minimum lines: 1. Minimum characters: 2")
ORVENDA_TEXTO(kErrorGuardarPregunta, "Error: Unable to save the question. Nothing was changed.")

#undef ORVENDA_TEXTO

}  // namespace SeleccionSimpleTextos
