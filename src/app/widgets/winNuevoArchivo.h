// winNuevoArchivo: the New File dialog with which the user starts a further survey while survey
// windows are open: an empty survey, or a copy of a template survey chosen by category (the
// popup and the list, greyed until that choice is made). It creates nothing itself: OK and a
// double click on a template hand the choice to ModAccionesArchivo::NuevoArchivo. OK closes the
// dialog once the user went through with the save dialog; a double click leaves it open.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class winNuevoArchivo final : public QDialog {
  public:
    explicit winNuevoArchivo(QWidget* parent = nullptr);

    QRadioButton* rbNuevoTemplates() const { return rbNuevoTemplates_; }
    QRadioButton* rbNuevoVacio() const { return rbNuevoVacio_; }
    QComboBox* pmTemplates() const { return pmTemplates_; }
    QListWidget* lbArchivos() const { return lbArchivos_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }

    // Refill the category popup and, through it, the template list from the template folder.
    void BuscarTemplates();
    void BuscarArchivosTemplates(const QString& category);

    void pbAceptar_Action();
    void lbArchivos_DoubleClick();

    static QString kNuevoArchivo();
    static QString krbNuevoDesdeTemplate();
    static QString krbNuevaEncuestaVacia();
    static QString kErrorSeleccionarTemplate();

  private:
    void CreateControls();
    // Both switches scan the folders again and drop the chosen template.
    void HabilitarTemplates();
    void DeshabilitarTemplates();
    // The template file of the chosen category and row; empty when none is chosen or it has gone.
    QString ChosenTemplate() const;
    bool TemplateChosen() const;

    QRadioButton* rbNuevoTemplates_ = nullptr;
    QRadioButton* rbNuevoVacio_ = nullptr;
    QComboBox* pmTemplates_ = nullptr;
    QListWidget* lbArchivos_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
};
