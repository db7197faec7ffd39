// winWizardFecha: the date-question editor, a step wizard on WizardFrame for questions of type 11:
// step 1 the name and the styled text, step 2 the date format and the answer's position, step 3
// the required flag, the validation kind (a valid date, or a date range whose bounds can each be
// left out) and the message. It adds a question to the window's current page, or changes the
// selected question (editing, filled by the launcher). Its checks and its Finish are
// PreguntaFechaDraft's; a linked question keeps its format and validation as stored, and the
// controls they come from are disabled.
#pragma once

#include "design/PreguntaFechaDraft.h"
#include "design/widgets/WizardFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ccStyle;
class clsSuperStaticText;

class winWizardFecha final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardFecha(winPrincipal& target, bool editando, bool conRegla, bool conCruzada, bool conFiltro);

    QStringList NombresPasos() const override;
    QWidget* ControlDeNombre(const QString& nombre, int& paso) override;

    // What the controls hold now.
    PreguntaFechaDraft Draft() const;
    // Selects the format a stored attribute names, by the rows' ids; the first row for an
    // attribute that names none.
    void SeleccionarFormato(const QString& atributo);

    QLineEdit* efNombre() const { return efNombre_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    QComboBox* pmFormato() const { return pmFormato_; }
    QRadioButton* rbOrientacionArriba() const { return rbOrientacionArriba_; }
    QRadioButton* rbOrientacionLado() const { return rbOrientacionLado_; }
    QCheckBox* chkRequerido() const { return chkRequerido_; }
    QComboBox* pmValidaciones() const { return pmValidaciones_; }
    QLineEdit* efMensajeValidacion() const { return efMensajeValidacion_; }
    QDateEdit* dcValor1() const { return dcValor1_; }
    QDateEdit* dcValor2() const { return dcValor2_; }
    QCheckBox* cbUsarValor1() const { return cbUsarValor1_; }
    QCheckBox* cbUsarValor2() const { return cbUsarValor2_; }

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
    QDateEdit* CrearFecha(QWidget* page, int y, const char* name);
    void LlenarFormatoFecha();
    void InicializarValidaciones();
    void chkRequerido_Action();
    void pmValidaciones_Change();
    void cbUsarValor1_Action();
    void cbUsarValor2_Action();
    QList<QWidget*> ControlesRango() const;

    QList<FormatoFecha> formatos_;
    QLineEdit* efNombre_ = nullptr;
    ccStyle* MyccStyle_ = nullptr;
    QComboBox* pmFormato_ = nullptr;
    QGroupBox* GroupBox1_ = nullptr;
    QRadioButton* rbOrientacionArriba_ = nullptr;
    QRadioButton* rbOrientacionLado_ = nullptr;
    QCheckBox* chkRequerido_ = nullptr;
    clsSuperStaticText* stTipoValidacion_ = nullptr;
    QComboBox* pmValidaciones_ = nullptr;
    clsSuperStaticText* stMensajeValidacion_ = nullptr;
    QLineEdit* efMensajeValidacion_ = nullptr;
    clsSuperStaticText* stValores_ = nullptr;
    QDateEdit* dcValor1_ = nullptr;
    QCheckBox* cbUsarValor1_ = nullptr;
    QLabel* stValorA_ = nullptr;
    QDateEdit* dcValor2_ = nullptr;
    QCheckBox* cbUsarValor2_ = nullptr;
};
