// winWizardTexto: the open-question editor, a step wizard on WizardFrame for questions of type 1:
// step 1 the name and the styled text, step 2 the answer box's size and position, step 3 the
// required flag, the validation kind with its range and the message. It adds a question to the
// window's current page, or changes the selected question (editing, filled by the launcher). Its
// checks and its Finish are PreguntaAbiertaDraft's; a linked question keeps its validation as
// stored, and the controls it depends on are disabled.
#pragma once

#include "design/PreguntaAbiertaDraft.h"
#include "design/widgets/WizardFrame.h"

class QLabel;

class winWizardTexto final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardTexto(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                   bool conCruzada, bool conFiltro);

    QStringList NombresPasos() const override;

    // What the controls hold now.
    PreguntaAbiertaDraft Draft() const;

    const PasosPregunta::PosicionRespuesta& Posicion() const { return posicion_; }
    QLineEdit* efFila() const { return tamano_.efFila; }
    QLineEdit* efColumna() const { return tamano_.efColumna; }
    QRadioButton* rbOrientacionArriba() const { return posicion_.rbOrientacionArriba; }
    QRadioButton* rbOrientacionLado() const { return posicion_.rbOrientacionLado; }
    QLineEdit* efValor1() const { return efValor1_; }
    QLineEdit* efValor2() const { return efValor2_; }

  protected:
    Outcome ComprobarEntrada(int paso) override;
    void Finalizar() override;

  private:
    void CrearPaso2(QWidget* page);
    void CrearPaso3();
    void InicializarValidaciones();
    void pmValidaciones_Change();

    PasosPregunta::TamanoTexto tamano_;
    PasosPregunta::PosicionRespuesta posicion_;
    clsSuperStaticText* stValores_ = nullptr;
    QLineEdit* efValor1_ = nullptr;
    QLabel* stValorA_ = nullptr;
    QLineEdit* efValor2_ = nullptr;
};
