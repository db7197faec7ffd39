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

class QDateEdit;
class QLabel;

class winWizardFecha final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardFecha(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                   bool conCruzada, bool conFiltro);

    QStringList NombresPasos() const override;

    // What the controls hold now.
    PreguntaFechaDraft Draft() const;
    // Selects the format of that id, by the rows' ids; the first row for an id no row has.
    void SeleccionarFormato(int id);

    const PasosPregunta::PosicionRespuesta& Posicion() const { return posicion_; }
    QComboBox* pmFormato() const { return pmFormato_; }
    QRadioButton* rbOrientacionArriba() const { return posicion_.rbOrientacionArriba; }
    QRadioButton* rbOrientacionLado() const { return posicion_.rbOrientacionLado; }
    QDateEdit* dcValor1() const { return dcValor1_; }
    QDateEdit* dcValor2() const { return dcValor2_; }
    QCheckBox* cbUsarValor1() const { return cbUsarValor1_; }
    QCheckBox* cbUsarValor2() const { return cbUsarValor2_; }

  protected:
    Outcome ComprobarEntrada(int paso) override;
    void Finalizar() override;

  private:
    void CrearPaso2(QWidget* page);
    void CrearPaso3();
    QDateEdit* CrearFecha(QWidget* page, int y, const char* name);
    void LlenarFormatoFecha();
    void InicializarValidaciones();
    void pmValidaciones_Change();
    void cbUsarValor1_Action();
    void cbUsarValor2_Action();
    QList<QWidget*> ControlesRango() const;

    QList<FormatoFecha> formatos_;
    QComboBox* pmFormato_ = nullptr;
    PasosPregunta::PosicionRespuesta posicion_;
    clsSuperStaticText* stValores_ = nullptr;
    QDateEdit* dcValor1_ = nullptr;
    QCheckBox* cbUsarValor1_ = nullptr;
    QLabel* stValorA_ = nullptr;
    QDateEdit* dcValor2_ = nullptr;
    QCheckBox* cbUsarValor2_ = nullptr;
};
