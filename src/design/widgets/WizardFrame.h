// WizardFrame: the frame of every question editor, a movable modal dialog of fixed size in three
// bands: a header (the editor's 32-pixel icon and the Add/Edit heading), the page panel ppWizard
// (page 0 the introduction with its picture and "Show this step next time", then one page per
// step) and the button row Cancel, Back, Next, with Finish in Next's place on the last step.
//
// An editor derives from it: its constructor receives the document window, editing and the three
// linked flags (stored before any control exists), adds its step pages with AgregarPaso, fills
// them, and ends with Abrir(), which sets the heading, orders the buttons, opens on the
// introduction or on step 1 as the editor's preference says, and shows that step. The editor
// answers for its step names (the captions of design/ModIdiomasPasosWizard.h), the entry check of
// each step, its Finish, and the controls a launcher may select a search hit in. The introduction
// choice is stored whenever the editor closes (Finish, Cancel, Escape or the close box).
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class winPrincipal;

class WizardFrame : public QDialog {
    Q_OBJECT

  public:
    // altura: 299 for the three-step editors, 339 for the four-step ones.
    WizardFrame(winPrincipal& target, bool editando, bool conRegla, bool conCruzada, bool conFiltro,
                int altura = 299);

    // The page to show: 0 the introduction, then the steps from 1. A launcher sets it and calls
    // AvanzaWizard to open the editor on a step.
    int CualFase = 0;
    // Shows step CualFase with its title and buttons once its entry check passes; a refusal shows
    // the editor's message, sets CualFase back one step and leaves the screen as it was.
    void AvanzaWizard();

    // The step names, step 1 first (their count is the editor's number of steps).
    virtual QStringList NombresPasos() const = 0;
    // The control a launcher selects a search hit in, by its name, with the step that holds it;
    // null for a name the editor does not know.
    virtual QWidget* ControlDeNombre(const QString& nombre, int& paso);

    winPrincipal& Target() const { return target_; }
    bool Seleccionado() const { return seleccionado_; }
    bool ConRegla() const { return conRegla_; }
    bool ConCruzada() const { return conCruzada_; }
    bool ConFiltro() const { return conFiltro_; }
    bool Vinculada() const { return conRegla_ || conCruzada_ || conFiltro_; }
    // The element's name when editing began.
    QString NombreAntiguoEditando;

    QStackedWidget* ppWizard() const { return ppWizard_; }
    QCheckBox* chkMostrarInicio() const { return chkMostrarInicio_; }
    QLabel* Encabezado() const { return encabezado_; }
    QPushButton* pbBack() const { return pbBack_; }
    QPushButton* pbNext() const { return pbNext_; }
    QPushButton* pbFinish() const { return pbFinish_; }
    QPushButton* pbCancel() const { return pbCancel_; }

    // Whatever closes the editor stores the introduction choice.
    void done(int result) override;

  protected:
    // A new page of the panel for the next step; its controls are placed in page coordinates
    // (311 pixels of width from 20).
    QWidget* AgregarPaso();
    // The opening, once every control exists: the heading (editing or adding), the button order,
    // the first page from the introduction preference, then that page shown.
    void Abrir(const QImage& icono, const QImage& introduccion, const QString& encabezadoAgregar,
               const QString& encabezadoEditar);
    // A stop box titled with the survey file's name.
    void Rehusar(const QString& mensaje);
    // The field takes digits and the editing keys only; any other key is dropped with a beep.
    static void SoloDigitos(QLineEdit* field);

    // The editor's preference name, "winwizardtexto" and the like.
    virtual QString ClaveInicio() const = 0;
    // The window title on the introduction page.
    virtual QString TituloIntroduccion() const = 0;
    // The message that refuses entering the step; empty when it may be entered.
    virtual QString ComprobarEntrada(int paso);
    // What ComprobarEntrada answers when its check refused and has told the user itself (the
    // answer list's check of empty and repeated entries): the step is refused without a box.
    static QString RechazoYaMostrado();
    // The step is now shown (the focus goes to its first field).
    virtual void PasoMostrado(int paso);
    // Finish pressed on the last step.
    virtual void Finalizar() = 0;

  private:
    winPrincipal& target_;
    bool seleccionado_;
    bool conRegla_;
    bool conCruzada_;
    bool conFiltro_;
    QStackedWidget* ppWizard_;
    QLabel* canvas1_;
    QLabel* encabezado_;
    QLabel* cvMostrarInicio_;
    QCheckBox* chkMostrarInicio_;
    QPushButton* pbBack_;
    QPushButton* pbNext_;
    QPushButton* pbFinish_;
    QPushButton* pbCancel_;
};
