// winWizardSeleccionSimple: the single-choice editor, a step wizard on WizardFrame for questions of
// type 3 (radio buttons in a column), 4 (radio buttons in a row) and 5 (popup menu): step 1 the
// name and the styled text, step 2 the format, orientation and answer position, step 3 the answers
// with their points (an AnswerListController over lbRespuesta) and the extra text box, step 4 the
// required flag and its message. It adds a question to the window's current page, or changes the
// selected question (editing, filled by the launcher). Its checks and its Finish are
// SeleccionSimpleDraft's; a linked question keeps its type, answer position, required flag, extra
// text box and the number and order of its answers, and the controls for them are disabled.
#pragma once

#include "design/SeleccionSimpleDraft.h"
#include "design/widgets/WizardFrame.h"

class AnswerListController;
class ConstantsListbox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class ccStyle;
class clsSuperStaticText;

class winWizardSeleccionSimple final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardSeleccionSimple(winPrincipal& target, bool editando, bool conRegla, bool conCruzada,
                             bool conFiltro);

    QStringList NombresPasos() const override;
    QWidget* ControlDeNombre(const QString& nombre, int& paso) override;

    // What the controls hold now.
    SeleccionSimpleDraft Draft() const;

    QLineEdit* efNombre() const { return efNombre_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    QComboBox* pmFormat() const { return pmFormat_; }
    QComboBox* pmOrientation() const { return pmOrientation_; }
    clsSuperStaticText* stOrientation() const { return stOrientation_; }
    QRadioButton* rbOrientacionArriba() const { return rbOrientacionArriba_; }
    QRadioButton* rbOrientacionLado() const { return rbOrientacionLado_; }
    ConstantsListbox* lbRespuesta() const { return lbRespuesta_; }
    AnswerListController& Respuestas() const { return *respuestas_; }
    QGroupBox* gbExtraText() const { return gbExtraText_; }
    QCheckBox* cbExtraText() const { return cbExtraText_; }
    QLineEdit* efFila() const { return efFila_; }
    QLineEdit* efColumna() const { return efColumna_; }
    QCheckBox* chkRequerido() const { return chkRequerido_; }
    QComboBox* pmValidaciones() const { return pmValidaciones_; }
    QLineEdit* efMensajeValidacion() const { return efMensajeValidacion_; }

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
    void CargaPopups();
    void InicializarValidaciones(int tipid);
    void MostrarTextoExtra(bool visible);
    void pmFormat_Change();
    void pmOrientation_Change();
    void chkRequerido_Action();
    void cbExtraText_Action();

    QLineEdit* efNombre_ = nullptr;
    ccStyle* MyccStyle_ = nullptr;
    clsSuperStaticText* StaticText4_ = nullptr;
    QComboBox* pmFormat_ = nullptr;
    clsSuperStaticText* stOrientation_ = nullptr;
    QComboBox* pmOrientation_ = nullptr;
    QGroupBox* GroupBox1_ = nullptr;
    QRadioButton* rbOrientacionArriba_ = nullptr;
    QRadioButton* rbOrientacionLado_ = nullptr;
    ConstantsListbox* lbRespuesta_ = nullptr;
    AnswerListController* respuestas_ = nullptr;
    QGroupBox* gbExtraText_ = nullptr;
    clsSuperStaticText* stFila_ = nullptr;
    QLineEdit* efFila_ = nullptr;
    clsSuperStaticText* stColumna_ = nullptr;
    QLineEdit* efColumna_ = nullptr;
    QCheckBox* cbExtraText_ = nullptr;
    clsSuperStaticText* StaticText8_ = nullptr;
    QCheckBox* chkRequerido_ = nullptr;
    clsSuperStaticText* stTipoValidacion_ = nullptr;
    QComboBox* pmValidaciones_ = nullptr;
    clsSuperStaticText* stMensajeValidacion_ = nullptr;
    QLineEdit* efMensajeValidacion_ = nullptr;
};
