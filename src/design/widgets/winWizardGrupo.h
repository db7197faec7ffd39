// winWizardGrupo: what the group editors (the matrix editor winWizardEvaluacion and the ranking
// editor winWizardClasificacion) share on WizardFrame: step 1 the group's name and styled title,
// step 2 the group's member questions (lbPregunta, one per row, run by an AnswerListController
// that refuses any change of the rows in a locked survey or while a condition, a cross-tabulation
// or a filter uses the group), the Validation step with the required value and its message, the
// entry checks of the steps, and the Finish that writes the group through PreguntaGrupoDraft and
// shows it with its own outline row selected. An editor builds its own step 3 (the answers) between
// the two halves: its constructor calls AgregarPasoValidacionGrupo after it, then Abrir.
#pragma once

#include "design/PreguntaGrupoDraft.h"
#include "design/widgets/WizardFrame.h"

class AnswerListController;
class ConstantsListbox;

class winWizardGrupo : public WizardFrame {
    Q_OBJECT

  public:
    // The words the two group editors share the use of (each has its own localised texts).
    struct Textos {
        QString kchkMostrarInicio;
        QString kstNombre;
        QString khtNombrePregunta;
        QString kstTitulo;
        QString klbPreguntas;
        QString kDeseaBorrarDato;
        QString kstValidacion;
        QString kstTipoValidacion;
        QString kstMensajeValidacion;
        QString kcbCampoRequerido;
        QString kErrorLlenarTodosCampos;
        QString kErrorAccionDragConPaginaFinal;
        QString kErrorAlternativaRespuesta;
        QString kErrorExisteNombreRepetido;
        QString kErrorGuardar;
    };

    QStringList NombresPasos() const override;
    QWidget* ControlDeCampo(DesignField campo, int& paso) override;

    // What the controls hold now.
    virtual GrupoDraft Draft() const = 0;

    // The display order of the group's first row when editing began (set by the launcher).
    int OrdenMinimo = 0;

    ConstantsListbox* lbPregunta() const { return lbPregunta_; }
    AnswerListController* Filas() const { return filas_; }

  protected:
    // A matrix (FilaMatriz) or ranking (FilaClasificacion) editor, named so: its words, then steps
    // 1 and 2.
    winWizardGrupo(QuestionTypes::Tipo tipo, const char* objeto, SectionHost& target,
                   const ModFuncionesOV::ElementoEditado& elemento, bool conRegla, bool conCruzada,
                   bool conFiltro);

    // A list of the group's steps at their common place.
    static ConstantsListbox* CrearLista(QWidget* page, const char* name);
    // The answers' list of step 3, which a search hit may name ("lbRespuesta").
    void RespuestasEn(QWidget* lista) { respuestas_ = lista; }
    // The Validation step after the editor's own, with the kinds the catalogue offers for the type.
    void AgregarPasoValidacionGrupo();
    // The required flag stays set: the user cannot clear it.
    void FijarRequerido();
    // The list whose entries are checked on leaving the step; the members' on leaving step 2.
    virtual AnswerListController* ListaDelPaso(int paso) const;
    // The rows of the group as the draft takes them: the members' texts, name, title and validation.
    GrupoDraft DraftDeGrupo() const;

    Outcome ComprobarEntrada(int paso) override;
    void Finalizar() override;

  private:
    void chkRequerido_Action();

    QuestionTypes::Tipo tipo_;
    Textos textos_;
    ConstantsListbox* lbPregunta_ = nullptr;
    AnswerListController* filas_ = nullptr;
    QWidget* respuestas_ = nullptr;
    bool requeridoFijo_ = false;
};
