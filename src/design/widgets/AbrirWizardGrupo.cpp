// ModFuncionesOV, the launchers of the group editors.
#include "design/widgets/AbrirWizardGrupo.h"

#include "controls/widgets/ConstantsListbox.h"
#include "design/AnswerListChecks.h"
#include "design/DatosSeleccion.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "section/SectionHost.h"

namespace ModFuncionesOV {

namespace {

// What the group editors share of their filling: the group data reloaded, the name and title,
// the rows with the hit row, and the required value.
struct GrupoLlenado {
    QList<AnswerListChecks::FilaRespuesta> filas;
    int filaElegida = 0;
    int ordenMinimo = 0;
};

GrupoLlenado LlenarGrupo(SectionHost& window, winWizardGrupo& editor, const QString& control, int extra) {
    DatosSeleccion& datos = window.Datos();
    clsDatosMatriz& grupo = datos.MyclsDatosMatriz;
    grupo.BorrarDatos();
    grupo.LlenarDatos(datos.MyclsDatosPregunta.Matid);
    editor.NombreEstilo().Mostrar(grupo.Nombre, grupo.TituloSinNumero, grupo.Estilo);
    editor.NombreAntiguoEditando = grupo.Nombre;
    GrupoLlenado llenado;
    Preguntas preguntas(window.DBLite());
    for (qsizetype i = 0; i < grupo.ArrayPreID.size(); ++i) {
        const int preid = grupo.ArrayPreID.at(i);
        if (i == 0) {
            llenado.ordenMinimo = preguntas.ObtenerOrden(preid);
        }
        llenado.filas.append({preguntas.ObtenerPregunta(preid, false), {}});
        if (preid == extra && control == QLatin1String("lbPregunta")) {
            llenado.filaElegida = static_cast<int>(i);
        }
    }
    return llenado;
}

// The rows, the display order and the required value, after the editor's own filling.
void LlenarFilas(SectionHost& window, winWizardGrupo& editor, const GrupoLlenado& llenado,
                 const QString& control) {
    editor.Filas()->Llenar(llenado.filas);
    editor.OrdenMinimo = llenado.ordenMinimo;
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    editor.Validacion().Mostrar(pregunta.Obligatorio, pregunta.MensajeValidacion);
    if (control == QLatin1String("lbPregunta") && !llenado.filas.isEmpty()) {
        editor.lbPregunta()->SetListIndex(llenado.filaElegida);
    }
}

}  // namespace

void AbrirWizardEvaluacion(const AperturaEditor& apertura, bool conRegla, bool conCruzada, bool conFiltro,
                           const QString& paso, const QString& control, const QString& texto, int extra) {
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
        if (control == QLatin1String("lbRespuesta") && respuestas.Resid.value(i) + desplazamiento == extra) {
            respuestaElegida = static_cast<int>(i);
        }
    }
    editor.Escala()->Llenar(escala);
    LlenarFilas(window, editor, llenado, control);
    if (control == QLatin1String("lbRespuesta") && !escala.isEmpty()) {
        editor.lbRespuesta()->SetListIndex(respuestaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardClasificacion(const AperturaEditor& apertura, bool conRegla, bool conCruzada, bool conFiltro,
                              const QString& paso, const QString& control, const QString& texto, int extra) {
    SectionHost& window = apertura.window;
    winWizardClasificacion editor(window, true, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const GrupoLlenado llenado = LlenarGrupo(window, editor, control, extra);
    for (const int puntos : window.Datos().MyclsDatosRespuesta.ValorPuntos) {
        editor.ArregloPuntaje.append(puntos);
    }
    LlenarFilas(window, editor, llenado, control);
    // The Validation step follows the Values step, which builds the ranks.
    const QStringList pasos = editor.NombresPasos();
    const bool validacion = !paso.isEmpty() && ModIdiomasPasosWizard::PasoDeEntrada(pasos, paso) == 4;
    if (validacion || control == QLatin1String("efMensajeValidacion")) {
        editor.CualFase = 3;
        editor.AvanzaWizard();
    }
    LanzarEditor(editor, paso, control, texto);
}

}  // namespace ModFuncionesOV
