// winWizardEvaluacion: the matrix editor, a step wizard on WizardFrame for a group of matrix
// questions (type 9): step 1 the group's name and styled title, step 2 the grid's rows (one member
// question each), step 3 the answer scale that every row shares, with points when the survey
// scores its answers, step 4 the required value and its message. It adds a group to the window's
// current page, or changes the group of the selected question (editing, filled by the launcher).
// Its checks and its Finish are PreguntaGrupoDraft's; the two lists are run by
// AnswerListController, which refuses any change of their entries in a locked survey or while a
// condition, a cross-tabulation or a filter uses the group.
#pragma once

#include "design/PreguntaGrupoDraft.h"
#include "design/widgets/WizardFrame.h"

class AnswerListController;
class ConstantsListbox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class ccStyle;
class clsSuperStaticText;

class winWizardEvaluacion final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardEvaluacion(winPrincipal& target, bool editando, bool conRegla, bool conCruzada, bool conFiltro);

    QStringList NombresPasos() const override;
    QWidget* ControlDeNombre(const QString& nombre, int& paso) override;

    // What the controls hold now.
    GrupoDraft Draft() const;

    // The display order of the group's first row when editing began (set by the launcher).
    int OrdenMinimo = 0;

    QLineEdit* efNombre() const { return efNombre_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    ConstantsListbox* lbPregunta() const { return lbPregunta_; }
    ConstantsListbox* lbRespuesta() const { return lbRespuesta_; }
    AnswerListController* Filas() const { return filas_; }
    AnswerListController* Escala() const { return escala_; }
    QCheckBox* chkRequerido() const { return chkRequerido_; }
    QComboBox* pmValidaciones() const { return pmValidaciones_; }
    QLineEdit* efMensajeValidacion() const { return efMensajeValidacion_; }
    bool PorPuntos() const;

    // After a group editor's Finish: the page drawn again, the group's outline row selected and the
    // member at the editor's place made the current question, the window marked modified.
    static void MostrarGrupoEscrito(winPrincipal& target, const ResultadoGuardarGrupo& resultado);

  protected:
    QString ClaveInicio() const override;
    QString TituloIntroduccion() const override;
    QString ComprobarEntrada(int paso) override;
    void PasoMostrado(int paso) override;
    void Finalizar() override;

  private:
    void CrearPaso1(QWidget* page);
    void CrearPaso2(QWidget* page);
    void CrearPaso3(QWidget* page);
    void CrearPaso4(QWidget* page);
    void InicializarValidaciones();
    void chkRequerido_Action();
    ConstantsListbox* CrearLista(QWidget* page, const char* name);

    QLineEdit* efNombre_ = nullptr;
    ccStyle* MyccStyle_ = nullptr;
    ConstantsListbox* lbPregunta_ = nullptr;
    ConstantsListbox* lbRespuesta_ = nullptr;
    AnswerListController* filas_ = nullptr;
    AnswerListController* escala_ = nullptr;
    QCheckBox* chkRequerido_ = nullptr;
    clsSuperStaticText* StaticText8_ = nullptr;
    clsSuperStaticText* stTipoValidacion_ = nullptr;
    QComboBox* pmValidaciones_ = nullptr;
    clsSuperStaticText* stMensajeValidacion_ = nullptr;
    QLineEdit* efMensajeValidacion_ = nullptr;
};
