// winWizardTexto: the open-question editor, a step wizard on WizardFrame for questions of type 1:
// step 1 the name and the styled text, step 2 the answer box's size and position, step 3 the
// required flag, the validation kind with its range and the message. It adds a question to the
// window's current page, or changes the selected question (editing, filled by the launcher). Its
// checks and its Finish are PreguntaAbiertaDraft's; a linked question keeps its validation as
// stored, and the controls it depends on are disabled.
#pragma once

#include "design/PreguntaAbiertaDraft.h"
#include "design/widgets/WizardFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ccStyle;
class clsSuperStaticText;

class winWizardTexto final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardTexto(winPrincipal& target, bool editando, bool conRegla, bool conCruzada, bool conFiltro);

    QStringList NombresPasos() const override;
    QWidget* ControlDeNombre(const QString& nombre, int& paso) override;

    // What the controls hold now.
    PreguntaAbiertaDraft Draft() const;

    QLineEdit* efNombre() const { return efNombre_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    QLineEdit* efFila() const { return efFila_; }
    QLineEdit* efColumna() const { return efColumna_; }
    QRadioButton* rbOrientacionArriba() const { return rbOrientacionArriba_; }
    QRadioButton* rbOrientacionLado() const { return rbOrientacionLado_; }
    QCheckBox* chkRequerido() const { return chkRequerido_; }
    QComboBox* pmValidaciones() const { return pmValidaciones_; }
    QLineEdit* efMensajeValidacion() const { return efMensajeValidacion_; }
    QLineEdit* efValor1() const { return efValor1_; }
    QLineEdit* efValor2() const { return efValor2_; }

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
    void InicializarValidaciones();
    void chkRequerido_Action();
    void pmValidaciones_Change();

    QLineEdit* efNombre_ = nullptr;
    ccStyle* MyccStyle_ = nullptr;
    QLineEdit* efFila_ = nullptr;
    QLineEdit* efColumna_ = nullptr;
    QGroupBox* GroupBox1_ = nullptr;
    QRadioButton* rbOrientacionArriba_ = nullptr;
    QRadioButton* rbOrientacionLado_ = nullptr;
    QCheckBox* chkRequerido_ = nullptr;
    clsSuperStaticText* stTipoValidacion_ = nullptr;
    QComboBox* pmValidaciones_ = nullptr;
    clsSuperStaticText* stMensajeValidacion_ = nullptr;
    QLineEdit* efMensajeValidacion_ = nullptr;
    clsSuperStaticText* stValores_ = nullptr;
    QLineEdit* efValor1_ = nullptr;
    QLabel* stValorA_ = nullptr;
    QLineEdit* efValor2_ = nullptr;
};
