// WizardFrame: the frame of every question editor, a movable modal dialog of fixed size in three
// bands: a header (the editor's 32-pixel icon and the Add/Edit heading), the page panel ppWizard
// (page 0 the introduction with its picture and "Show this step next time", then one page per
// step) and the button row Cancel, Back, Next, with Finish in Next's place on the last step.
//
// An editor derives from it: its constructor receives the document window, the element it edits or
// the page it adds to (ModFuncionesOV::ElementoEditado, from whoever opens it) and the three
// linked flags (stored before any control exists), adds its step pages with AgregarPaso, fills
// them, and ends with Abrir(), which takes the editor's pictures, headings, introduction title and
// preference name, sets the heading, orders the buttons, opens on the introduction or on step 1 as
// the editor's preference says, and shows that step. The editor answers for its step names (the
// captions of design/ModIdiomasPasosWizard.h), the entry check of each step, its Finish, and the
// controls a launcher may select a search hit in. The introduction choice is stored whenever the
// editor closes (Finish, Cancel, Escape or the close box).
//
// Every question editor has the same first and last steps, built here from the shared steps of
// design/widgets/PasosPregunta.h: the name with the styled text (AgregarPasoNombre) and the
// required flag with the validation kind and message (AgregarPasoValidacion). The frame gives
// their controls, focuses the name on step 1, names their fields for a search hit, fills the
// request every Finish starts from and hands a written question to the opener.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>

#include "design/WizardDispatch.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/PasosPregunta.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ccStyle;
class Database;
class SectionHost;
struct PeticionGuardarElemento;
struct PeticionGuardarPregunta;
template <class T>
struct OutcomeWith;

class WizardFrame : public QDialog {
    Q_OBJECT

  public:
    // The element edited, or the page added to, as its opener hands it; altura: 299 for the
    // three-step editors, 339 for the four-step ones.
    WizardFrame(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                bool conCruzada, bool conFiltro, int altura = 299);

    // The page to show: 0 the introduction, then the steps from 1. A launcher sets it and calls
    // AvanzaWizard to open the editor on a step.
    int CualFase = 0;
    // Shows step CualFase with its title and buttons once its entry check passes; a refusal shows
    // the editor's message, sets CualFase back one step and leaves the screen as it was.
    void AvanzaWizard();

    // The step names, step 1 first (their count is the editor's number of steps).
    virtual QStringList NombresPasos() const = 0;
    // The control a launcher selects a search hit in, by its field, with the step that holds it;
    // null (step 0) for a field the editor does not show. The frame knows the shared steps' fields
    // (the name, the styled text, the validation message).
    virtual QWidget* ControlDeCampo(DesignField campo, int& paso);

    SectionHost& Target() const { return target_; }
    // What the editors read of their window: the document's connection and whether the survey is
    // locked; and what they write, as their opener handed it.
    Database* DBLite() const;
    bool BaseDatosLocked() const;
    const ModFuncionesOV::ElementoEditado& Editado() const { return elemento_; }
    // What the opener does with the element a Finish wrote (its page, question and, for a group,
    // the group's id), before the editor closes: the Design section selects it in its outline and
    // draws its page. An editor opened without it only writes.
    using MostrarEscrito = std::function<void(int pagid, int preid, int matid)>;
    void AlEscribir(MostrarEscrito mostrar) { mostrarEscrito_ = std::move(mostrar); }
    bool Seleccionado() const { return seleccionado_; }
    bool ConRegla() const { return conRegla_; }
    bool ConCruzada() const { return conCruzada_; }
    bool ConFiltro() const { return conFiltro_; }
    bool Vinculada() const { return conRegla_ || conCruzada_ || conFiltro_; }
    // The element's name when editing began: the edited question's (a group's launcher gives the
    // group's).
    QString NombreAntiguoEditando;

    QStackedWidget* ppWizard() const { return ppWizard_; }
    QCheckBox* chkMostrarInicio() const { return chkMostrarInicio_; }
    QLabel* Encabezado() const { return encabezado_; }
    QPushButton* pbBack() const { return pbBack_; }
    QPushButton* pbNext() const { return pbNext_; }
    QPushButton* pbFinish() const { return pbFinish_; }
    QPushButton* pbCancel() const { return pbCancel_; }

    // The shared first and last steps.
    const PasosPregunta::PasoNombreEstilo& NombreEstilo() const { return nombre_; }
    const PasosPregunta::PasoValidacion& Validacion() const { return validacion_; }
    QLineEdit* efNombre() const { return nombre_.efNombre; }
    ccStyle* MyccStyle() const { return nombre_.MyccStyle; }
    QCheckBox* chkRequerido() const { return validacion_.chkRequerido; }
    QComboBox* pmValidaciones() const { return validacion_.pmValidaciones; }
    QLineEdit* efMensajeValidacion() const { return validacion_.efMensajeValidacion; }

    // Whatever closes the editor stores the introduction choice.
    void done(int result) override;

    // The field takes digits and the editing keys only; any other key is dropped with a beep.
    static void SoloDigitos(QLineEdit* field);

  protected:
    // A new page of the panel for the next step; its controls are placed in page coordinates
    // (311 pixels of width from 20).
    QWidget* AgregarPaso();
    // The introduction's picture: the program's own when it has one, else the one built in.
    static QImage Introduccion(const QImage& delPrograma, QImage (*incluida)());
    // What an editor opens with.
    struct Apertura {
        // The 32-pixel icon and the introduction's picture.
        QImage icono;
        QImage introduccion;
        QString encabezadoAgregar;
        QString encabezadoEditar;
        // The window title on the introduction page.
        QString tituloIntroduccion;
        // The editor's preference name, "winwizardtexto" and the like.
        QString claveInicio;
    };
    // The opening, once every control exists: the heading (editing or adding), the button order,
    // the first page from the introduction preference, then that page shown.
    void Abrir(const Apertura& apertura);
    // Step 1, the name with the styled text, on a new page.
    void AgregarPasoNombre(const PasosPregunta::PasoNombreEstilo::Textos& textos,
                           const PasosPregunta::PasoNombreEstilo::Disposicion& disposicion);
    // The validation step on a new page, which the editor may add to (a range): the page.
    QWidget* AgregarPasoValidacion(const PasosPregunta::PasoValidacion::Textos& textos,
                                   const PasosPregunta::PasoValidacion::Disposicion& disposicion,
                                   const PasosPregunta::PasoValidacion::Comportamiento& comportamiento);
    // An answer list's context in this editor: the survey's lock and its message, the editor's
    // links, the survey file's name as the messages' title, the list's header and the delete
    // question; the points column is the editor's to set.
    AnswerListController::Contexto ContextoLista(const QString& encabezadoTexto,
                                                 const QString& preguntaBorrar) const;
    // The validation step's range controls, which open with the required flag.
    void AbrirConRequerido(const QList<QWidget*>& rango) { validacion_.rango = rango; }
    // The refusal's boxes, titled with the survey file's name.
    void Rehusar(const Outcome& rechazo);
    // The request's part that every Finish fills alike: the document, editing, the current page,
    // the old name, the links, the file's state, the titles, the chart preferences and the
    // question about downloaded results (asked over this editor).
    void LlenarPeticion(PeticionGuardarElemento& peticion);
    // A question editor's Finish with its core save: the request filled, the save's messages
    // shown, and once written the Design section shows the question (cached picture dropped,
    // outline rebuilt with it selected, page drawn, window marked modified). True when written;
    // the editor then closes.
    using GuardarPregunta = std::function<OutcomeWith<int>(const PeticionGuardarPregunta&)>;
    bool EscribirPregunta(const GuardarPregunta& guardar);
    // Hands the written element to the opener.
    void Escrito(int pagid, int preid, int matid = 0) const;

    // The refusal (Refused, with its stop box) of entering the step; no refusal when it may be
    // entered.
    virtual Outcome ComprobarEntrada(int paso);
    // A stop box that refuses the step (the editor's own words).
    static Outcome RechazoDePaso(const QString& mensaje);
    // What ComprobarEntrada answers when its check refused and has told the user itself (the
    // answer list's check of empty and repeated entries): the step is refused without a box.
    static Outcome RechazoYaMostrado();
    // The step is now shown: on step 1 the focus goes to the name.
    virtual void PasoMostrado(int paso);
    // Finish pressed on the last step.
    virtual void Finalizar() = 0;

  private:
    SectionHost& target_;
    ModFuncionesOV::ElementoEditado elemento_;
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
    QString tituloIntroduccion_;
    QString claveInicio_;
    PasosPregunta::PasoNombreEstilo nombre_;
    PasosPregunta::PasoValidacion validacion_;
    // The validation step's number.
    int pasoValidacion_ = 0;
    MostrarEscrito mostrarEscrito_;
};
