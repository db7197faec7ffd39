// winInicio: the start window, the first window the user sees and the one that comes back when no
// survey is open. It shows the splash picture and the version and offers three ways into a
// survey: a new survey from a template survey (category popup and template list, enabled only
// for that choice), a new empty survey, or an existing survey file; OK hands the choice to
// ModAccionesArchivo, Exit quits the program. Each start window asks, once, whether a newer
// version exists. It carries the shared menu bar.
#pragma once

#include <QMainWindow>
#include <QString>

class MenuBarSistema;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class winInicio final : public QMainWindow {
  public:
    // menuBar: the menus the window shows (none in tests that need none); updateAddress: where
    // the version check asks (empty: no check).
    explicit winInicio(MenuBarSistema* menuBar, const QString& updateAddress = DefaultUpdateAddress());

    QLabel* cvInicio() const { return cvInicio_; }
    QLabel* stVersion() const { return stVersion_; }
    QRadioButton* rbNuevoTemplates() const { return rbNuevoTemplates_; }
    QRadioButton* rbNuevoVacio() const { return rbNuevoVacio_; }
    QRadioButton* rbAbrirArchivo() const { return rbAbrirArchivo_; }
    QComboBox* pmTemplates() const { return pmTemplates_; }
    QListWidget* lbArchivos() const { return lbArchivos_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    // Refill the category popup and, through it, the template list from the template folder.
    void BuscarTemplates();
    void BuscarArchivosTemplates(const QString& category);

    void pbAceptar_Action();
    void pbCancelar_Action();
    void lbArchivos_DoubleClick();
    // File > New while no survey is open: a new survey as the window's choices make it: from the
    // chosen template when a template is chosen, else empty.
    void NuevaEncuesta();

    static QString DefaultUpdateAddress();
    static QString krbNuevoDesdeTemplate();
    static QString krbNuevaEncuestaVacia();
    static QString krbAbrirEncuesta();
    static QString kVersionZuzidarIvedud();
    static QString kErrorSeleccionarTemplate();
    static QString kpbSalir();
    static QString kpbAceptar();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    // The three ways to begin, the template list and the list of files, in a grid.
    QGridLayout* CreateChoices(QWidget* content);
    void ConnectControls();
    void SetTemplatesEnabled(bool enabled);
    // The template file of the chosen category and list row; empty when none is chosen or the
    // file has gone.
    QString ChosenTemplate() const;
    bool TemplateChosen() const;

    QLabel* cvInicio_ = nullptr;
    QLabel* stVersion_ = nullptr;
    QRadioButton* rbNuevoTemplates_ = nullptr;
    QRadioButton* rbNuevoVacio_ = nullptr;
    QRadioButton* rbAbrirArchivo_ = nullptr;
    QComboBox* pmTemplates_ = nullptr;
    QListWidget* lbArchivos_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
