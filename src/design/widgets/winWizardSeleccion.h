// winWizardSeleccion: the choice editor, a step wizard on WizardFrame in one of two modes: single
// choice for questions of type 3 (radio buttons in a column), 4 (radio buttons in a row) and 5
// (popup menu), or multiple choice for type 6 (check boxes in a column), 7 (check boxes in a row)
// and 8 (list). Step 1 the name and the styled text, step 2 the format, orientation and answer
// position, step 3 the answers with their points (an AnswerListController over lbRespuesta) and
// the extra text box, step 4 the required flag, the validation kind and its message; a multiple
// choice adds the selection range, its lowest and highest number of checked answers. It adds a
// question to the window's current page, or changes the selected question (editing, filled by the
// launcher). Its checks and its Finish are SeleccionSimpleDraft's (and SeleccionMultipleDraft's);
// a linked question keeps its type, answer position, required flag or validation, extra text box
// and the number and order of its answers, and the controls for them are disabled.
//
// The mode says the words (each mode has its own localised texts), the pictures, the question
// types and the editor's name; winWizardSeleccionSimple and winWizardSeleccionMultiple are the two
// modes' editors.
#pragma once

#include <memory>

#include "design/SeleccionMultipleDraft.h"
#include "design/widgets/WizardFrame.h"

class ConstantsListbox;
class QGroupBox;
class QLabel;

class winWizardSeleccion : public WizardFrame {
    Q_OBJECT

  public:
    enum class Modo { Simple, Multiple };

    winWizardSeleccion(Modo modo, SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                       bool conRegla, bool conCruzada, bool conFiltro);
    ~winWizardSeleccion() override;

    Modo ModoEditor() const { return modo_; }
    QStringList NombresPasos() const override;
    QWidget* ControlDeCampo(DesignField campo, int& paso) override;

    // What the controls hold now.
    SeleccionSimpleDraft Draft() const;

    const PasosPregunta::PosicionRespuesta& Posicion() const { return posicion_; }
    QComboBox* pmFormat() const { return pmFormat_; }
    QComboBox* pmOrientation() const { return pmOrientation_; }
    clsSuperStaticText* stOrientation() const { return stOrientation_; }
    QRadioButton* rbOrientacionArriba() const { return posicion_.rbOrientacionArriba; }
    QRadioButton* rbOrientacionLado() const { return posicion_.rbOrientacionLado; }
    ConstantsListbox* lbRespuesta() const { return lbRespuesta_; }
    AnswerListController& Respuestas() const { return *respuestas_; }
    QGroupBox* gbExtraText() const { return gbExtraText_; }
    QCheckBox* cbExtraText() const { return cbExtraText_; }
    QLineEdit* efFila() const { return tamano_.efFila; }
    QLineEdit* efColumna() const { return tamano_.efColumna; }
    // The selection range's bounds: a multiple choice's only (null for a single choice).
    QComboBox* pmValor1() const { return pmValor1_; }
    QComboBox* pmValor2() const { return pmValor2_; }

    // The words of a mode.
    struct Textos;

  protected:
    Outcome ComprobarEntrada(int paso) override;
    void PasoMostrado(int paso) override;
    void Finalizar() override;

  private:
    bool Multiple() const { return modo_ == Modo::Multiple; }
    // The first of the mode's three question types (column, row, popup or list): 3 or 6.
    int PrimerTipo() const;
    void CrearPaso2(QWidget* page);
    void CrearPaso3(QWidget* page);
    void CrearPaso4();
    void CargaPopups();
    void InicializarValidaciones(int tipid);
    void MostrarTextoExtra(bool visible);
    void pmFormat_Change();
    void pmOrientation_Change();
    void chkRequerido_Action();
    void cbExtraText_Action();
    void pmValidaciones_Change();
    // The bound popups for the answers now in the list, on the stored bounds when editing.
    void LlenarLimites();

    Modo modo_;
    std::unique_ptr<const Textos> textos_;
    clsSuperStaticText* StaticText4_ = nullptr;
    QComboBox* pmFormat_ = nullptr;
    clsSuperStaticText* stOrientation_ = nullptr;
    QComboBox* pmOrientation_ = nullptr;
    PasosPregunta::PosicionRespuesta posicion_;
    ConstantsListbox* lbRespuesta_ = nullptr;
    AnswerListController* respuestas_ = nullptr;
    QGroupBox* gbExtraText_ = nullptr;
    PasosPregunta::TamanoTexto tamano_;
    QCheckBox* cbExtraText_ = nullptr;
    clsSuperStaticText* stValores_ = nullptr;
    QComboBox* pmValor1_ = nullptr;
    QLabel* stValorA_ = nullptr;
    QComboBox* pmValor2_ = nullptr;
    // The edited multiple choice's stored validation: its kind (-1 none) and bounds.
    ValidacionGuardada guardada_;
};
