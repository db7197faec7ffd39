// ModFuncionesOV, the editor dispatcher and its launchers.
#include "design/widgets/AbrirWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizardGrupo.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardFecha.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "design/widgets/winWizardTexto.h"
#include "window/widgets/SurveyWindowServices.h"
#include "window/widgets/winPrincipal.h"

namespace ModFuncionesOV {

namespace {

void Seleccionar(QWidget* control, const QString& texto) {
    if (auto* linea = qobject_cast<QLineEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(linea, texto);
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(area, texto);
    }
}

// The launcher of the choice editors, one procedure for both: the editor is filled from the
// selected question and its answers, then moved to the step of the caption or the control.
template <typename Editor>
void AbrirWizardSeleccion(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                          const QString& paso, int formato, int orientacion, const QString& control,
                          const QString& texto, int extra) {
    Editor editor(window, true, conRegla, conCruzada, conFiltro);
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    const clsDatosRespuesta& respuestas = window.Datos().MyclsDatosRespuesta;
    editor.efNombre()->setText(pregunta.Nombre);
    editor.MyccStyle()->ef()->setPlainText(pregunta.PreguntaSinNumero);
    ModFuncionesGenerales::StyleEditField(editor.MyccStyle()->ef(), pregunta.Estilo);
    editor.pmFormat()->setCurrentIndex(formato);
    if (orientacion < 0) {
        editor.pmOrientation()->setCurrentIndex(0);
        editor.pmOrientation()->setEnabled(false);
        editor.stOrientation()->setEnabled(false);
    } else {
        editor.pmOrientation()->setCurrentIndex(orientacion);
    }
    QList<AnswerListChecks::FilaRespuesta> filas;
    int filaElegida = 0;
    for (qsizetype i = 0; i < respuestas.Etiqueta.size(); ++i) {
        filas.append({respuestas.Etiqueta.at(i), QString::number(respuestas.ValorPuntos.value(i))});
        if (control == QLatin1String("lbRespuesta") && respuestas.Resid.value(i) == extra) {
            filaElegida = static_cast<int>(i);
        }
    }
    editor.Respuestas().Llenar(filas);
    editor.chkRequerido()->setChecked(pregunta.Obligatorio);
    if (pregunta.Obligatorio) {
        editor.efMensajeValidacion()->setText(pregunta.MensajeValidacion);
    }
    const bool conTexto = pregunta.Atributo != QLatin1String("0");
    editor.cbExtraText()->setChecked(conTexto);
    if (conTexto) {
        editor.efFila()->setText(pregunta.Atributo.section(QLatin1Char(';'), 0, 0));
        editor.efColumna()->setText(pregunta.Atributo.section(QLatin1Char(';'), 1, 1));
    }
    const bool abajo = pregunta.Orientacion == 1;
    editor.rbOrientacionArriba()->setChecked(abajo);
    editor.rbOrientacionLado()->setChecked(!abajo);
    const bool textoVisible = formato == 0 && orientacion == 0;
    editor.gbExtraText()->setVisible(textoVisible);
    editor.cbExtraText()->setVisible(textoVisible);
    if (control == QLatin1String("lbRespuesta")) {
        editor.lbRespuesta()->SetListIndex(filaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

}  // namespace

void AbrirWizardSimple(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                       const QString& paso, int formato, int orientacion, const QString& control,
                       const QString& texto, int extra) {
    AbrirWizardSeleccion<winWizardSeleccionSimple>(window, conRegla, conCruzada, conFiltro, paso, formato,
                                                   orientacion, control, texto, extra);
}

void AbrirWizardMultiple(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                         const QString& paso, int formato, int orientacion, const QString& control,
                         const QString& texto, int extra) {
    AbrirWizardSeleccion<winWizardSeleccionMultiple>(window, conRegla, conCruzada, conFiltro, paso, formato,
                                                     orientacion, control, texto, extra);
}

void LanzarEditor(WizardFrame& editor, const QString& paso, const QString& control, const QString& texto) {
    if (!paso.isEmpty()) {
        if (const int numero = ModIdiomasPasosWizard::PasoDeEntrada(editor.NombresPasos(), paso);
            numero > 0) {
            editor.CualFase = numero;
        }
        editor.AvanzaWizard();
    }
    int pasoControl = 0;
    QWidget* destino = control.isEmpty() ? nullptr : editor.ControlDeNombre(control, pasoControl);
    if (destino != nullptr && pasoControl > 0) {
        editor.CualFase = pasoControl;
        editor.AvanzaWizard();
    }
    if (destino != nullptr) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

void AbrirWizardPagina(winPrincipal& window, const QString& control, const QString& texto) {
    winWizardPagina editor(window, true);
    if (QWidget* destino = editor.ControlDeNombre(control)) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

void AbrirWizardTexto(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                      const QString& paso, const QString& control, const QString& texto) {
    winWizardTexto editor(window, true, conRegla, conCruzada, conFiltro);
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    editor.efNombre()->setText(pregunta.Nombre);
    editor.MyccStyle()->ef()->setPlainText(pregunta.PreguntaSinNumero);
    ModFuncionesGenerales::StyleEditField(editor.MyccStyle()->ef(), pregunta.Estilo);
    int lineas = 0;
    int caracteres = 0;
    LeerTamanoTexto(pregunta.Atributo, lineas, caracteres);
    editor.efFila()->setText(QString::number(lineas));
    editor.efColumna()->setText(QString::number(caracteres));
    editor.chkRequerido()->setChecked(pregunta.Obligatorio);
    if (pregunta.Obligatorio) {
        editor.efMensajeValidacion()->setText(pregunta.MensajeValidacion);
    }
    const bool abajo = pregunta.Orientacion == 1;
    editor.rbOrientacionArriba()->setChecked(abajo);
    editor.rbOrientacionLado()->setChecked(!abajo);
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardFecha(winPrincipal& window, bool conRegla, bool conCruzada, bool conFiltro,
                      const QString& paso, const QString& control, const QString& texto) {
    winWizardFecha editor(window, true, conRegla, conCruzada, conFiltro);
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    editor.efNombre()->setText(pregunta.Nombre);
    editor.MyccStyle()->ef()->setPlainText(pregunta.PreguntaSinNumero);
    ModFuncionesGenerales::StyleEditField(editor.MyccStyle()->ef(), pregunta.Estilo);
    editor.SeleccionarFormato(pregunta.Atributo);
    editor.chkRequerido()->setChecked(pregunta.Obligatorio);
    if (pregunta.Obligatorio) {
        editor.efMensajeValidacion()->setText(pregunta.MensajeValidacion);
    }
    const bool abajo = pregunta.Orientacion == 1;
    editor.rbOrientacionArriba()->setChecked(abajo);
    editor.rbOrientacionLado()->setChecked(!abajo);
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizard(int preid, const QString& paso, winPrincipal& window, const QString& control,
                 const QString& texto, int extra) {
    auto* diseno = qobject_cast<ccDiseno*>(window.Seccion(DocumentWindowRules::kDiseno));
    if (diseno == nullptr || diseno->lbEsquema().ListCount() == 0) {
        return;
    }
    if (preid == 0) {
        AbrirWizardPagina(window, control, texto);
        return;
    }
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    const EditorElegido elegido = EditorDeElemento(preid, pregunta.TipID);
    if (elegido.editor != EditorElegido::Editor::Texto && elegido.editor != EditorElegido::Editor::Simple &&
        elegido.editor != EditorElegido::Editor::Multiple && elegido.editor != EditorElegido::Editor::Fecha &&
        elegido.editor != EditorElegido::Editor::Evaluacion &&
        elegido.editor != EditorElegido::Editor::Clasificacion) {
        // The editors of the other question types come with their own launchers; until then
        // the step says it is not part of this version, before any warning about its links.
        SurveyWindowServices::Current().ComandoNoDisponible(window, paso);
        return;
    }
    const Vinculos vinculos = VinculosDePregunta(window.DBLite(), preid, pregunta.TipID, pregunta.Matid);
    ModMensajes::MsgBox2(AvisosVinculos(vinculos, QFileInfo(window.ArchivoSurvey()).fileName()), &window);
    if (elegido.editor == EditorElegido::Editor::Fecha) {
        AbrirWizardFecha(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, control, texto);
        return;
    }
    if (elegido.editor == EditorElegido::Editor::Multiple) {
        AbrirWizardMultiple(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, elegido.formato,
                            elegido.orientacion, control, texto, extra);
        return;
    }
    if (elegido.editor == EditorElegido::Editor::Simple) {
        AbrirWizardSimple(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, elegido.formato,
                          elegido.orientacion, control, texto, extra);
        return;
    }
    if (elegido.editor == EditorElegido::Editor::Evaluacion) {
        AbrirWizardEvaluacion(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, control, texto,
                              extra);
        return;
    }
    if (elegido.editor == EditorElegido::Editor::Clasificacion) {
        AbrirWizardClasificacion(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, control,
                                 texto, extra);
        return;
    }
    AbrirWizardTexto(window, vinculos.regla, vinculos.cruzada, vinculos.filtro, paso, control, texto);
}

}  // namespace ModFuncionesOV
