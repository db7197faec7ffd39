// ModFuncionesOV, the launchers of the group editors.
#include "design/widgets/AbrirWizardGrupo.h"

#include <algorithm>

#include "controls/widgets/ConstantsListbox.h"
#include "design/AnswerListChecks.h"
#include "design/DatosSeleccion.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PreguntaGrupoDraft.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "section/SectionHost.h"

namespace ModFuncionesOV {

namespace {

// What the group editors share of their filling: the group's draft read from the document (the
// name and title, the rows with the hit row, the required value), with the display data of the
// group reloaded for the scale's search hits.
struct GrupoLlenado {
    GrupoGuardado guardado;
    int filaElegida = 0;
};

GrupoLlenado LlenarGrupo(SectionHost& window, winWizardGrupo& editor, DesignField control, int extra) {
    DatosSeleccion& datos = window.Datos();
    clsDatosMatriz& grupo = datos.MyclsDatosMatriz;
    grupo.BorrarDatos();
    grupo.LlenarDatos(datos.MyclsDatosPregunta.Matid);
    GrupoLlenado llenado;
    llenado.guardado = LeerGrupo(window.DBLite(), datos.MyclsDatosPregunta.Matid);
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

void AbrirWizardEvaluacion(const AperturaEditor& apertura, bool conRegla, bool conCruzada, bool conFiltro,
                           int paso, DesignField control, const QString& texto, int extra) {
    SectionHost& window = apertura.window;
    winWizardEvaluacion editor(window, true, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const GrupoLlenado llenado = LlenarGrupo(window, editor, control, extra);
    const DatosSeleccion& datos = window.Datos();
    const clsDatosMatriz& grupo = datos.MyclsDatosMatriz;
    const clsDatosRespuesta& respuestas = datos.MyclsDatosRespuesta;
    // A hit on an answer names it as the search counts the grid's answers. The group data list the
    // options only once answers were summed up; every row carries the same scale as the current one.
    const qsizetype opciones =
        grupo.ArrayEtiqueta.isEmpty() ? respuestas.Etiqueta.size() : grupo.ArrayEtiqueta.size();
    const qsizetype desplazamiento =
        grupo.ArrayPreID.isEmpty() ? 0 : opciones * (grupo.ArrayPreID.size() - 1);
    QList<AnswerListChecks::FilaRespuesta> escala;
    int respuestaElegida = 0;
    for (qsizetype i = 0; i < respuestas.Etiqueta.size(); ++i) {
        escala.append({respuestas.Etiqueta.at(i), QString::number(respuestas.ValorPuntos.value(i))});
        if (control == DesignField::Answer && respuestas.Resid.value(i) + desplazamiento == extra) {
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

void AbrirWizardClasificacion(const AperturaEditor& apertura, bool conRegla, bool conCruzada, bool conFiltro,
                              int paso, DesignField control, const QString& texto, int extra) {
    SectionHost& window = apertura.window;
    winWizardClasificacion editor(window, true, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const GrupoLlenado llenado = LlenarGrupo(window, editor, control, extra);
    for (const int puntos : window.Datos().MyclsDatosRespuesta.ValorPuntos) {
        editor.ArregloPuntaje.append(puntos);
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
