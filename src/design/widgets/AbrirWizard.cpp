// ModFuncionesOV, the editor dispatcher and its launchers.
#include "design/widgets/AbrirWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>

#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/PreguntaFechaDraft.h"
#include "design/SeleccionSimpleDraft.h"
#include "design/WizardDispatch.h"
#include "design/widgets/AbrirWizardGrupo.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardFecha.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "design/widgets/winWizardTexto.h"
#include "section/SectionHost.h"

namespace ModFuncionesOV {

namespace {

// Selects the text in a single-line or multi-line field; any other kind of control, for which both
// casts give null, is left as it is.
void Seleccionar(QWidget* control, const QString& texto) {
    if (auto* linea = qobject_cast<QLineEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(linea, texto);
    } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
        ModFuncionesGenerales::SelectTextWithin(area, texto);
    }
}

// The launchers' filling of the shared first step: the question's name, text and style.
void MostrarNombre(WizardFrame& editor, const BorradorPregunta& draft) {
    // Takes the part common to all question drafts, so the choice, text and date launchers can
    // pass their own draft types.
    editor.NombreEstilo().Mostrar(draft.registro.nombre, draft.registro.pregunta, draft.registro.estilo);
}

// The choice editor, in either mode, filled from the selected question's draft; then moved to the
// step of the caption or the control.
void LlenarSeleccion(winWizardSeleccion& editor, const AperturaEditor& apertura, int paso, int formato,
                     int orientacion, DesignField control, const QString& texto, int extra) {
    editor.AlEscribir(apertura.mostrarEscrito);
    QList<int> resids;
    // The question id comes from the element the editor was built with. resids receives the answer
    // ids, needed below to turn an id into a row.
    const SeleccionSimpleDraft draft =
        LeerSeleccion(apertura.window.DBLite(), editor.Editado().preid, &resids);
    MostrarNombre(editor, draft);
    editor.pmFormat()->setCurrentIndex(formato);
    // A negative orientation means the element has none: the first entry is shown, and the list
    // and its caption are disabled.
    if (orientacion < 0) {
        editor.pmOrientation()->setCurrentIndex(0);
        editor.pmOrientation()->setEnabled(false);
        editor.stOrientation()->setEnabled(false);
    } else {
        editor.pmOrientation()->setCurrentIndex(orientacion);
    }
    // For an answer, extra is the answer's id. With ids 11, 12 and 15, an extra of 15 gives row 2;
    // an unknown id gives -1 from indexOf, which max raises to row 0.
    const int filaElegida =
        control == DesignField::Answer ? std::max(0, static_cast<int>(resids.indexOf(extra))) : 0;
    editor.Respuestas().Llenar(draft.respuestas);
    editor.Validacion().Mostrar(draft.registro.obligatorio, draft.registro.mensajeValidacion);
    editor.cbExtraText()->setChecked(draft.textoExtra);
    // Without an extra text the two size fields keep what the editor put there.
    if (draft.textoExtra) {
        editor.efFila()->setText(draft.lineas);
        editor.efColumna()->setText(draft.caracteres);
    }
    editor.Posicion().Mostrar(draft.registro.orientacion);
    // The extra text is offered only for format 0 with orientation 0, so an element without
    // orientation hides it too. Hiding does not undo the check mark or the sizes loaded above.
    const bool textoVisible = formato == 0 && orientacion == 0;
    editor.gbExtraText()->setVisible(textoVisible);
    editor.cbExtraText()->setVisible(textoVisible);
    // Has to follow the filling of the answers, whose rows it selects from, and precede
    // LanzarEditor, which runs the editor until it closes.
    if (control == DesignField::Answer) {
        editor.lbRespuesta()->SetListIndex(filaElegida);
    }
    LanzarEditor(editor, paso, control, texto);
}

}  // namespace

// Differs from AbrirWizardMultiple only in the editor class; the filling is shared. The editor is
// a local object, so it is gone when the call returns.
void AbrirWizardSimple(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                       bool conCruzada, bool conFiltro, int paso, int formato, int orientacion,
                       DesignField control, const QString& texto, int extra) {
    winWizardSeleccionSimple editor(apertura.window, elemento, conRegla, conCruzada, conFiltro);
    LlenarSeleccion(editor, apertura, paso, formato, orientacion, control, texto, extra);
}

void AbrirWizardMultiple(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                         bool conCruzada, bool conFiltro, int paso, int formato, int orientacion,
                         DesignField control, const QString& texto, int extra) {
    winWizardSeleccionMultiple editor(apertura.window, elemento, conRegla, conCruzada, conFiltro);
    LlenarSeleccion(editor, apertura, paso, formato, orientacion, control, texto, extra);
}

// The last stage for a filled editor: go to the step asked for, then to the step of the control if
// there is one, and run. Everything that must show on opening has to be set before this call.
void LanzarEditor(WizardFrame& editor, int paso, DesignField control, const QString& texto) {
    if (paso > 0) {
        // Steps count from 1. In an editor of four steps, 2 becomes the current step, while 9
        // leaves CualFase alone, though AvanzaWizard still runs; 0 or less skips both.
        if (paso <= editor.NombresPasos().size()) {
            editor.CualFase = paso;
        }
        editor.AvanzaWizard();
    }
    // Starts at 0 so that a control reported without a step causes no move.
    int pasoControl = 0;
    QWidget* destino = editor.ControlDeCampo(control, pasoControl);
    // The control's step wins over the one asked for: with paso 1 and a control on step 3, the
    // editor ends on step 3.
    if (destino != nullptr && pasoControl > 0) {
        editor.CualFase = pasoControl;
        editor.AvanzaWizard();
    }
    // Comes after the move, when the step that holds the control is already the current one.
    if (destino != nullptr) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

// The page editor needs no draft and no step: it is handed only the page id and the editing mark,
// and runs itself instead of going through LanzarEditor.
void AbrirWizardPagina(const AperturaEditor& apertura, DesignField control, const QString& texto) {
    ElementoEditado pagina;
    pagina.editando = true;
    pagina.pagid = apertura.pagid;
    winWizardPagina editor(apertura.window, pagina);
    editor.AlEscribir(apertura.mostrarEscrito);
    if (QWidget* destino = editor.ControlDeCampo(control)) {
        Seleccionar(destino, texto);
    }
    editor.exec();
}

// Follows the same path as the choice editor, without format, orientation or answers. The line and
// character sizes belong to the question itself here, so they are filled in every case.
void AbrirWizardTexto(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                      bool conCruzada, bool conFiltro, int paso, DesignField control, const QString& texto) {
    winWizardTexto editor(apertura.window, elemento, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const PreguntaAbiertaDraft draft = LeerPreguntaAbierta(apertura.window.DBLite(), elemento.preid);
    MostrarNombre(editor, draft);
    editor.efFila()->setText(draft.lineas);
    editor.efColumna()->setText(draft.caracteres);
    editor.Validacion().Mostrar(draft.registro.obligatorio, draft.registro.mensajeValidacion);
    editor.Posicion().Mostrar(draft.registro.orientacion);
    LanzarEditor(editor, paso, control, texto);
}

void AbrirWizardFecha(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                      bool conCruzada, bool conFiltro, int paso, DesignField control, const QString& texto) {
    winWizardFecha editor(apertura.window, elemento, conRegla, conCruzada, conFiltro);
    editor.AlEscribir(apertura.mostrarEscrito);
    const PreguntaFechaDraft draft = LeerPreguntaFecha(apertura.window.DBLite(), elemento.preid);
    MostrarNombre(editor, draft);
    // The date format comes from the stored draft, whereas the choice editors receive theirs from
    // the dispatcher.
    editor.SeleccionarFormato(draft.formato);
    editor.Validacion().Mostrar(draft.registro.obligatorio, draft.registro.mensajeValidacion);
    editor.Posicion().Mostrar(draft.registro.orientacion);
    LanzarEditor(editor, paso, control, texto);
}

// The way in for every element: sorts out pages, reads the question and its links, tells the user
// about the links, then opens the editor for the type. The calls are modal, so it returns once the
// editor has closed.
void AbrirWizard(int preid, int paso, const AperturaEditor& apertura, DesignField control,
                 const QString& texto, int extra) {
    // With no rows in the outline nothing opens, not even the page editor.
    if (apertura.filasEsquema == 0) {
        return;
    }
    SectionHost& window = apertura.window;
    // Question id 0 stands for the page itself, whose id is in apertura; paso and extra have no
    // use there.
    if (preid == 0) {
        AbrirWizardPagina(apertura, control, texto);
        return;
    }
    // The editor is handed the question as the document holds it.
    const ElementoEditado elemento = EditarPregunta(window.DBLite(), preid);
    const EditorElegido elegido = EditorDeElemento(preid, elemento.tipid);
    using Editor = EditorElegido::Editor;
    // The three link flags go unchanged to the editor's constructor as conRegla, conCruzada and
    // conFiltro. They are read even for a read-only document, where only the message is left out.
    const Vinculos v = VinculosDePregunta(window.DBLite(), preid, elemento.tipid, elemento.matid);
    // A document that can only be read lets nothing change: the editor opens read-only at once,
    // without saying that only the texts may change.
    if (window.MotivoSoloLectura().isEmpty()) {
        // The message gets the survey's file name without its folder.
        ModMensajes::MsgBox2(AvisosVinculos(v, QFileInfo(window.ArchivoSurvey()).fileName()),
                             &window.Ventana());
    }
    // A type no editor knows (the reader's text area, a number of a damaged file) opens nothing,
    // once its links were told.
    switch (elegido.editor) {
        // Text and date questions have no answer rows to point at, so extra is not passed on to
        // them.
        case Editor::Texto:
            AbrirWizardTexto(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, control, texto);
            break;
        case Editor::Fecha:
            AbrirWizardFecha(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, control, texto);
            break;
        // Single and multiple choice also need the format and orientation that EditorDeElemento
        // worked out from the type.
        case Editor::Simple:
            AbrirWizardSimple(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, elegido.formato,
                              elegido.orientacion, control, texto, extra);
            break;
        case Editor::Multiple:
            AbrirWizardMultiple(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, elegido.formato,
                                elegido.orientacion, control, texto, extra);
            break;
        case Editor::Evaluacion:
            AbrirWizardEvaluacion(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, control, texto,
                                  extra);
            break;
        case Editor::Clasificacion:
            AbrirWizardClasificacion(apertura, elemento, v.regla, v.cruzada, v.filtro, paso, control, texto,
                                     extra);
            break;
        case Editor::Ninguno:
        // Pages were dealt with above through question id 0, so this value opens nothing here.
        case Editor::Pagina:
            break;
    }
}

}  // namespace ModFuncionesOV
