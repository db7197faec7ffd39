// ModFuncionesOV, the launchers of the group editors.
#include "design/widgets/AbrirWizardGrupo.h"

#include <algorithm>

#include "controls/widgets/ConstantsListbox.h"
#include "design/AnswerListChecks.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PreguntaGrupoDraft.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "section/SectionHost.h"

namespace ModFuncionesOV {

namespace {

// What the group editors share of their filling: the group's draft read from the document (the
// name and title, the rows with the hit row, the scale of the first row, the required value).
struct GrupoLlenado {
    GrupoGuardado guardado;
    int filaElegida = 0;
};

GrupoLlenado LlenarGrupo(SectionHost& window, winWizardGrupo& editor, const ElementoEditado& elemento,
                         DesignField control, int extra) {
    GrupoLlenado llenado;
    llenado.guardado = LeerGrupo(window.DBLite(), elemento.matid);
    const GrupoDraft& draft = llenado.guardado.draft;
    editor.NombreEstilo().Mostrar(draft.nombre, draft.titulo, draft.estilo);
    editor.NombreAntiguoEditando = draft.nombre;
    if (control == DesignField::RowQuestion) {
        llenado.filaElegida = std::max(0, static_cast<int>(llenado.guardado.preids.indexOf(extra)));
    }
    return llenado;
}

// The rows, the display order and the required value, after the editor's own filling.
void LlenarFilas(winWizardGrupo& editor, const GrupoLlenado& llenado, DesignField control) {
    const GrupoDraft& draft = llenado.guardado.draft;
    QList<AnswerListChecks::FilaRespuesta> filas;
    for (const QString& fila : draft.filas) {
        filas.append({fila, {}});
    }
    editor.Filas()->Llenar(filas);
    editor.OrdenMinimo = llenado.guardado.ordenMinimo;
    editor.Validacion().Mostrar(draft.requerido, draft.mensajeValidacion);
    if (control == DesignField::RowQuestion && !filas.isEmpty()) {
        editor.lbPregunta()->SetListIndex(llenado.filaElegida);
    }
}

}  // namespace

void AbrirWizardEvaluacion(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                           bool conCruzada, bool conFiltro, int paso, DesignField control,
                           const QString& texto, int extra) {
    SectionHost& window = apertura.window;
    winWizardEvaluacion editor(window, elemento, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const GrupoLlenado llenado = LlenarGrupo(window, editor, elemento, control, extra);
    const GrupoGuardado& grupo = llenado.guardado;
    // A hit on an answer names it as the search counts the grid's answers: the first row's answer
    // id, offset by the answers of every row but the last.
    QList<int> resids;
    if (!grupo.preids.isEmpty()) {
        Respuestas(window.DBLite()).ObtenerRespuestasIDs(grupo.preids.first(), resids);
    }
    const qsizetype desplazamiento =
        grupo.preids.isEmpty() ? 0 : grupo.draft.escala.size() * (grupo.preids.size() - 1);
    QList<AnswerListChecks::FilaRespuesta> escala;
    int respuestaElegida = 0;
    for (qsizetype i = 0; i < grupo.draft.escala.size(); ++i) {
        escala.append({grupo.draft.escala.at(i).etiqueta, grupo.draft.escala.at(i).puntos});
        if (control == DesignField::Answer && resids.value(i) + desplazamiento == extra) {
            respuestaElegida = static_cast<int>(i);
        }
    }
    editor.Escala()->Llenar(escala);
    LlenarFilas(editor, llenado, control);
    if (control == DesignField::Answer && !escala.isEmpty()) {
        editor.lbRespuesta()->SetListIndex(respuestaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardClasificacion(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                              bool conCruzada, bool conFiltro, int paso, DesignField control,
                              const QString& texto, int extra) {
    SectionHost& window = apertura.window;
    winWizardClasificacion editor(window, elemento, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const GrupoLlenado llenado = LlenarGrupo(window, editor, elemento, control, extra);
    // The ranks keep the points the group stores.
    for (const EntradaEscala& rango : llenado.guardado.draft.escala) {
        editor.ArregloPuntaje.append(PuntosDeEntrada(rango.puntos));
    }
    LlenarFilas(editor, llenado, control);
    // The Validation step follows the Values step, which builds the ranks.
    if (paso == 4 || control == DesignField::ValidationMessage) {
        editor.CualFase = 3;
        editor.AvanzaWizard();
    }
    LanzarEditor(editor, paso, control, texto);
}

}  // namespace ModFuncionesOV
