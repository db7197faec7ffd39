// ModFuncionesOV, the editor dispatcher and its launchers.
#include "design/widgets/AbrirWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>

#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/DatosSeleccion.h"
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
#include "document/QuestionAttribute.h"
#include "section/SectionHost.h"

namespace ModFuncionesOV {

namespace {

void Seleccionar(QWidget* control, const QString& texto) {
    if (auto* linea = qobject_cast<QLineEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(linea, texto);
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(area, texto);
    }
}

// The launchers' filling of the shared first step: the question's name, text and style.
void MostrarNombre(WizardFrame& editor, const clsDatosPregunta& pregunta) {
    editor.NombreEstilo().Mostrar(pregunta.Nombre, pregunta.PreguntaSinNumero, pregunta.Estilo);
}

// The choice editor, in either mode, filled from the selected question and its answers; then
// moved to the chosen step or the control's.
void LlenarSeleccion(winWizardSeleccion& editor, SectionHost& window, int paso, int formato, int orientacion,
                     DesignField control, const QString& texto, int extra) {
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    const clsDatosRespuesta& respuestas = window.Datos().MyclsDatosRespuesta;
    MostrarNombre(editor, pregunta);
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
        if (control == DesignField::Answer && respuestas.Resid.value(i) == extra) {
            filaElegida = static_cast<int>(i);
        }
    }
    editor.Respuestas().Llenar(filas);
    editor.Validacion().Mostrar(pregunta.Obligatorio, pregunta.MensajeValidacion);
    const QuestionAttribute atributo = QuestionAttribute::Parse(pregunta.Atributo);
    const bool conTexto = atributo.HasExtraBox();
    editor.cbExtraText()->setChecked(conTexto);
    if (conTexto) {
        editor.efFila()->setText(atributo.LinesText());
        editor.efColumna()->setText(atributo.CharactersText());
    }
    editor.Posicion().Mostrar(pregunta.Orientacion);
    const bool textoVisible = formato == 0 && orientacion == 0;
    editor.gbExtraText()->setVisible(textoVisible);
    editor.cbExtraText()->setVisible(textoVisible);
    if (control == DesignField::Answer) {
        editor.lbRespuesta()->SetListIndex(filaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

}  // namespace

void AbrirWizardSimple(SectionHost& window, bool conRegla, bool conCruzada, bool conFiltro, int paso,
                       int formato, int orientacion, DesignField control, const QString& texto, int extra) {
    winWizardSeleccionSimple editor(window, true, conRegla, conCruzada, conFiltro);
    LlenarSeleccion(editor, window, paso, formato, orientacion, control, texto, extra);
}

void AbrirWizardMultiple(SectionHost& window, bool conRegla, bool conCruzada, bool conFiltro, int paso,
                         int formato, int orientacion, DesignField control, const QString& texto, int extra) {
    winWizardSeleccionMultiple editor(window, true, conRegla, conCruzada, conFiltro);
    LlenarSeleccion(editor, window, paso, formato, orientacion, control, texto, extra);
}

void LanzarEditor(WizardFrame& editor, int paso, DesignField control, const QString& texto) {
    if (paso > 0) {
        if (paso <= editor.NombresPasos().size()) {
            editor.CualFase = paso;
        }
        editor.AvanzaWizard();
    }
    int pasoControl = 0;
    QWidget* destino = editor.ControlDeCampo(control, pasoControl);
    if (destino != nullptr && pasoControl > 0) {
        editor.CualFase = pasoControl;
        editor.AvanzaWizard();
    }
    if (destino != nullptr) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

void AbrirWizardPagina(SectionHost& window, DesignField control, const QString& texto) {
    winWizardPagina editor(window, true);
    if (QWidget* destino = editor.ControlDeCampo(control)) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

void AbrirWizardTexto(SectionHost& window, bool conRegla, bool conCruzada, bool conFiltro, int paso,
                      DesignField control, const QString& texto) {
    winWizardTexto editor(window, true, conRegla, conCruzada, conFiltro);
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    MostrarNombre(editor, pregunta);
    const QuestionAttribute atributo = QuestionAttribute::Parse(pregunta.Atributo);
    editor.efFila()->setText(QString::number(atributo.EditorLines()));
    editor.efColumna()->setText(QString::number(atributo.EditorCharacters()));
    editor.Validacion().Mostrar(pregunta.Obligatorio, pregunta.MensajeValidacion);
    editor.Posicion().Mostrar(pregunta.Orientacion);
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardFecha(SectionHost& window, bool conRegla, bool conCruzada, bool conFiltro, int paso,
                      DesignField control, const QString& texto) {
    winWizardFecha editor(window, true, conRegla, conCruzada, conFiltro);
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    MostrarNombre(editor, pregunta);
    editor.SeleccionarFormato(pregunta.Atributo);
    editor.Validacion().Mostrar(pregunta.Obligatorio, pregunta.MensajeValidacion);
    editor.Posicion().Mostrar(pregunta.Orientacion);
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizard(int preid, int paso, SectionHost& window, DesignField control, const QString& texto,
                 int extra) {
    auto* diseno = SeccionDe<ccDiseno>(window);
    if (diseno == nullptr || diseno->lbEsquema().ListCount() == 0) {
        return;
    }
    if (preid == 0) {
        AbrirWizardPagina(window, control, texto);
        return;
    }
    const clsDatosPregunta& pregunta = window.Datos().MyclsDatosPregunta;
    const EditorElegido elegido = EditorDeElemento(preid, pregunta.TipID);
    using Editor = EditorElegido::Editor;
    const Vinculos v = VinculosDePregunta(window.DBLite(), preid, pregunta.TipID, pregunta.Matid);
    ModMensajes::MsgBox2(AvisosVinculos(v, QFileInfo(window.ArchivoSurvey()).fileName()), &window.Ventana());
    // A type no editor knows (the reader's text area, a number of a damaged file) opens nothing,
    // once its links were told.
    switch (elegido.editor) {
        case Editor::Texto:
            AbrirWizardTexto(window, v.regla, v.cruzada, v.filtro, paso, control, texto);
            break;
        case Editor::Fecha:
            AbrirWizardFecha(window, v.regla, v.cruzada, v.filtro, paso, control, texto);
            break;
        case Editor::Simple:
            AbrirWizardSimple(window, v.regla, v.cruzada, v.filtro, paso, elegido.formato,
                              elegido.orientacion, control, texto, extra);
            break;
        case Editor::Multiple:
            AbrirWizardMultiple(window, v.regla, v.cruzada, v.filtro, paso, elegido.formato,
                                elegido.orientacion, control, texto, extra);
            break;
        case Editor::Evaluacion:
            AbrirWizardEvaluacion(window, v.regla, v.cruzada, v.filtro, paso, control, texto, extra);
            break;
        case Editor::Clasificacion:
            AbrirWizardClasificacion(window, v.regla, v.cruzada, v.filtro, paso, control, texto, extra);
            break;
        case Editor::Ninguno:
        case Editor::Pagina:
            break;
    }
}

}  // namespace ModFuncionesOV
