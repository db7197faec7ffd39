/*
 * Runs what two kinds of question group share, with the kind given to the constructor deciding the
 * words, the step names and the type number written. Construction goes in halves: the base
 * constructor adds steps 1 and 2, the editor adds step 3, then AgregarPasoValidacionGrupo adds the
 * Validation step. Later, step checks and Finish call the editor's Draft, which builds on
 * DraftDeGrupo, so both work from the controls as they are at that moment.
 */
#include "design/widgets/winWizardGrupo.h"

#include <QCheckBox>

#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/ConstantsListbox.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AnswerListController.h"
#include "section/SectionTexts.h"

namespace {

// The words of the matrix editor and of the ranking editor, side by side.
winWizardGrupo::Textos TextosDeTipo(QuestionTypes::Tipo tipo) {
    namespace E = EvaluacionTextos;
    namespace C = ClasificacionTextos;
    const bool matriz = tipo == QuestionTypes::Tipo::FilaMatriz;
    // Takes the functions, not their results, so only the words of the chosen kind are looked up.
    const auto texto = [matriz](QString (*deMatriz)(), QString (*deClasificacion)()) {
        return matriz ? deMatriz() : deClasificacion();
    };
    // The values fill Textos by position and all are QString, so an entry out of the struct's
    // order would still compile and put the wrong words on a control or in a message.
    return {texto(E::kchkMostrarInicio, C::kchkMostrarInicio),
            texto(E::kstNombre, C::kstNombre),
            texto(E::khtNombrePregunta, C::khtNombrePregunta),
            texto(E::kstTitulo, C::kstTitulo),
            texto(E::klbPreguntas, C::klbPreguntas),
            texto(E::kDeseaBorrarDato, C::kDeseaBorrarDato),
            texto(E::kstValidacion, C::kstValidacion),
            texto(E::kstTipoValidacion, C::kstTipoValidacion),
            texto(E::kstMensajeValidacion, C::kstMensajeValidacion),
            texto(E::kcbCampoRequerido, C::kcbCampoRequerido),
            texto(E::kErrorLlenarTodosCamposEvaluacion, C::kErrorLlenarTodosCamposClasificacion),
            texto(E::kErrorAccionDragConPaginaFinal, C::kErrorAccionDragConPaginaFinal),
            texto(E::kErrorAlternativaRespuesta, C::kErrorAlternativaRespuesta),
            texto(E::kErrorExisteNombreRepetidoEvaluacion, C::kErrorExisteNombreRepetidoClasificacion),
            texto(E::kErrorGuardarEvaluacion, C::kErrorGuardarClasificacion)};
}

}  // namespace

winWizardGrupo::winWizardGrupo(QuestionTypes::Tipo tipo, const char* objeto, SectionHost& target,
                               const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                               bool conCruzada, bool conFiltro)
    : WizardFrame(target, elemento, conRegla, conCruzada, conFiltro, 339),
      tipo_(tipo),
      textos_(TextosDeTipo(tipo)) {
    setObjectName(QLatin1String(objeto));
    chkMostrarInicio()->setText(textos_.kchkMostrarInicio);
    AgregarPasoNombre({textos_.kstNombre, textos_.khtNombrePregunta, textos_.kstTitulo},
                      {70, 105, 8, QRect(20, 40, 311, 185)});
    lbPregunta_ = CrearLista(AgregarPaso(), "lbPregunta");
    AnswerListController::Contexto contexto = ContextoLista(textos_.klbPreguntas, textos_.kDeseaBorrarDato);
    // Member rows carry no points; in the matrix editor those belong to the scale of step 3.
    contexto.columnaPuntos = false;
    filas_ = new AnswerListController(lbPregunta_, contexto);
}

ConstantsListbox* winWizardGrupo::CrearLista(QWidget* page, const char* name) {
    auto* lista = new ConstantsListbox(page);
    lista->setObjectName(QLatin1String(name));
    lista->setGeometry(20, 8, 311, 209);
    return lista;
}

void winWizardGrupo::AgregarPasoValidacionGrupo() {
    using Paso = PasosPregunta::PasoValidacion;
    AgregarPasoValidacion({textos_.kstValidacion, textos_.kstTipoValidacion, textos_.kstMensajeValidacion},
                          {75, 75, 105, 200, {8, 40, 72}}, {Paso::AlVincular::SigueMarca, false});
    connect(chkRequerido(), &QCheckBox::toggled, this, &winWizardGrupo::chkRequerido_Action);
    Validacion().PonerTipos(
        PasoComun::TiposValidacion(DBLite(), QuestionTypes::Numero(tipo_), {{0, textos_.kcbCampoRequerido}}),
        false);
    Validacion().ElegirPrimerTipo();
}

void winWizardGrupo::FijarRequerido() {
    requeridoFijo_ = true;
    chkRequerido()->setEnabled(false);
}

void winWizardGrupo::chkRequerido_Action() {
    // A fixed box is disabled again after any toggle, the ranking editor's own setChecked
    // included. The call below still runs, so the Validation step learns of the new state.
    if (requeridoFijo_) {
        chkRequerido()->setEnabled(false);
    }
    Validacion().RequeridoCambiado(Vinculada());
}

AnswerListController* winWizardGrupo::ListaDelPaso(int paso) const {
    return paso == 2 ? filas_ : nullptr;
}

QStringList winWizardGrupo::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(QuestionTypes::Numero(tipo_));
}

QWidget* winWizardGrupo::ControlDeCampo(DesignField campo, int& paso) {
    // paso is written here only for the two list fields; respuestas_ is null until the editor has
    // called RespuestasEn.
    if (campo == DesignField::RowQuestion) {
        paso = 2;
        return lbPregunta_;
    }
    if (campo == DesignField::Answer) {
        paso = 3;
        return respuestas_;
    }
    return WizardFrame::ControlDeCampo(campo, paso);
}

GrupoDraft winWizardGrupo::DraftDeGrupo() const {
    GrupoDraft draft;
    NombreEstilo().Leer(draft.nombre, draft.titulo, draft.estilo);
    for (const AnswerListChecks::FilaRespuesta& fila : filas_->Filas()) {
        draft.filas.append(fila.texto);
    }
    Validacion().Leer(draft);
    return draft;
}

Outcome winWizardGrupo::ComprobarEntrada(int paso) {
    const GrupoDraft draft = Draft();
    // The draft's own rules come first, so the user is not asked about repeated entries for a step
    // that is refused anyway.
    if (Outcome vacio = ComprobarPasoGrupo(draft, paso, textos_.kErrorLlenarTodosCampos);
        vacio.state == Outcome::State::Refused) {
        return vacio;
    }
    // The entries of the list just left: none blank, repeated ones confirmed by the user.
    AnswerListController* lista = ListaDelPaso(paso - 1);
    // paso is the step being entered: going to step 3 checks the member rows of step 2, while
    // going to step 2 finds no list for step 1.
    if (lista != nullptr && !lista->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return {};
}

void winWizardGrupo::Finalizar() {
    PeticionGuardarGrupo peticion;
    LlenarPeticion(peticion);
    peticion.tipid = QuestionTypes::Numero(tipo_);
    // With no question selected 0 is passed, so a stored group's id goes in only when one is being
    // edited.
    peticion.matid = Seleccionado() ? Editado().matid : 0;
    peticion.preidActual = Editado().preid;
    peticion.bloqueada = BaseDatosLocked();
    peticion.mensajeBloqueo = Secciones::kErrorBaseDatosLocked();
    peticion.errorPaginaFinal = textos_.kErrorAccionDragConPaginaFinal;
    peticion.errorSinRespuestas = textos_.kErrorAlternativaRespuesta;
    peticion.errorNombreRepetido = textos_.kErrorExisteNombreRepetido;
    peticion.errorGuardar = textos_.kErrorGuardar;
    const OutcomeWith<GrupoEscrito> resultado = GuardarGrupo(Draft(), peticion);
    // Shown before the test so that a failed write is told; the window then stays open with its
    // input.
    ModMensajes::ShowOutcome(resultado, this);
    if (!resultado.Written()) {
        return;
    }
    // The ids come from the result of the write, since a new group has none before it.
    Escrito(resultado.value.pagid, resultado.value.preid, resultado.value.matid);
    accept();
}
