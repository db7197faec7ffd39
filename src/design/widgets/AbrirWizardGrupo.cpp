// ModFuncionesOV, the launchers of the group editors.
#include "design/widgets/AbrirWizardGrupo.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/text/StyleStrings.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "design/AnswerListChecks.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "window/widgets/winPrincipal.h"

namespace ModFuncionesOV {

namespace {

// What the group editors share of their filling: the group data reloaded, the name and title,
// the rows with the hit row, and the required value.
struct GrupoLlenado {
    QList<AnswerListChecks::FilaRespuesta> filas;
    int filaElegida = 0;
    int ordenMinimo = 0;
};

GrupoLlenado LlenarGrupo(winPrincipal& window, WizardFrame& editor, QLineEdit* efNombre, ccStyle* estilo,
                         const QString& control, int extra) {
    DatosSeleccion& datos = window.Datos();
    clsDatosMatriz& grupo = datos.MyclsDatosMatriz;
    grupo.BorrarDatos();
    grupo.LlenarDatos(datos.MyclsDatosPregunta.Matid);
    efNombre->setText(grupo.Nombre);
    editor.NombreAntiguoEditando = grupo.Nombre;
    estilo->ef()->setPlainText(grupo.TituloSinNumero);
    ModFuncionesGenerales::StyleEditField(estilo->ef(), grupo.Estilo);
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

void LlenarRequerido(winPrincipal& window, QCheckBox* chkRequerido, QLineEdit* efMensajeValidacion) {
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    chkRequerido->setChecked(pregunta.Obligatorio);
    if (pregunta.Obligatorio) {
        efMensajeValidacion->setText(pregunta.MensajeValidacion);
    }
}

}  // namespace

void AbrirWizardEvaluacion(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                           const QString& paso, const QString& control, const QString& texto, int extra) {
    winWizardEvaluacion editor(window, true, conRegla, conCruzada, conFiltro);
    const GrupoLlenado llenado =
        LlenarGrupo(window, editor, editor.efNombre(), editor.MyccStyle(), control, extra);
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
    editor.Filas()->Llenar(llenado.filas);
    editor.OrdenMinimo = llenado.ordenMinimo;
    LlenarRequerido(window, editor.chkRequerido(), editor.efMensajeValidacion());
    if (control == QLatin1String("lbPregunta") && !llenado.filas.isEmpty()) {
        editor.lbPregunta()->SetListIndex(llenado.filaElegida);
    } else if (control == QLatin1String("lbRespuesta") && !escala.isEmpty()) {
        editor.lbRespuesta()->SetListIndex(respuestaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardClasificacion(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                              const QString& paso, const QString& control, const QString& texto, int extra) {
    winWizardClasificacion editor(window, true, conRegla, conCruzada, conFiltro);
    const GrupoLlenado llenado =
        LlenarGrupo(window, editor, editor.efNombre(), editor.MyccStyle(), control, extra);
    for (const int puntos : window.Datos().MyclsDatosRespuesta.ValorPuntos) {
        editor.ArregloPuntaje.append(puntos);
    }
    editor.Filas()->Llenar(llenado.filas);
    editor.OrdenMinimo = llenado.ordenMinimo;
    LlenarRequerido(window, editor.chkRequerido(), editor.efMensajeValidacion());
    if (control == QLatin1String("lbPregunta") && !llenado.filas.isEmpty()) {
        editor.lbPregunta()->SetListIndex(llenado.filaElegida);
    }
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
