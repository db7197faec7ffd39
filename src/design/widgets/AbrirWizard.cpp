// ModFuncionesOV, the editor dispatcher and its launchers.
#include "design/widgets/AbrirWizard.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizardGrupo.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winWizardPagina.h"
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

}  // namespace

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
    if (elegido.editor != EditorElegido::Editor::Texto &&
        elegido.editor != EditorElegido::Editor::Evaluacion &&
        elegido.editor != EditorElegido::Editor::Clasificacion) {
        // The editors of the other question types come with their own launchers; until then
        // the step says it is not part of this version, before any warning about its links.
        SurveyWindowServices::Current().ComandoNoDisponible(window, paso);
        return;
    }
    const Vinculos vinculos = VinculosDePregunta(window.DBLite(), preid, pregunta.TipID, pregunta.Matid);
    ModMensajes::MsgBox2(AvisosVinculos(vinculos, QFileInfo(window.ArchivoSurvey()).fileName()), &window);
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
