// winPrincipal: the survey window, one per open survey document. Top to bottom: the main toolbar,
// the section toolbar of the shown section, the shown section (Design, Analysis or Invitations)
// and the status line. It owns its document through a DocumentSession (one connection inside one
// open transaction; Save commits, closing without saving rolls back) and carries out what the
// document window does itself: Save, Save As, the close prompt, the title, switching sections, the
// status line, the common display mode of the section toolbars, drawing and printing survey pages,
// and its place on screen. The commands of the section toolbars and the section's own work belong
// to the section containers (SectionContainer), made in CrearSeccion by the factories the program
// registered (SectionRegistry).
//
// What the sections and their windows use of it is SectionHost (the connection, the document's
// state, the display data, the page pictures, the status line, the menus), what its own menu
// commands and the windows they open use DocumentCommandHost; the application knows it as a
// DocumentWindow. Jobs parented to the window are stopped before its connection closes or
// changes; its results downloads before the document is saved or copied.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

#include "design/PagePictureCache.h"
#include "section/MenuEnablingState.h"
#include "section/ModFuncionesOVVistas.h"
#include "window/DocumentSession.h"
#include "window/DocumentWindowRules.h"
#include "window/MenuEnablingRules.h"
#include "window/widgets/DocumentCommandHost.h"
#include "window/widgets/DocumentWindow.h"

class DWToolBarItem;
class DWToolbar;
class PortapapelesDiseno;
class QLabel;
class QPrinter;
class QScrollBar;
class QStackedWidget;
class SecondaryToolbarStrip;
class SectionContainer;

class winPrincipal final : public QMainWindow,
                           public DocumentWindow,
                           public ModFuncionesOV::VentanaDetalles,
                           public DocumentCommandHost {
    Q_OBJECT

  public:
    // The application's factory of survey windows: the window for the survey file after the
    // opening checks (and upgrade), not yet shown; null after their messages.
    static DocumentWindow* Abrir(const QString& file, bool writable);
    ~winPrincipal() override;

    // ---- DocumentWindow ----
    QWidget* Window() override { return this; }
    QString ArchivoSurvey() const override { return session_->ArchivoSurvey(); }
    void SetMainToolbarShown(bool shown) override;
    void SetSectionToolbarsShown(bool shown) override;
    void SetStatusBarShown(bool shown) override;
    void RecargarToolbar(const QString& barName) override;
    void RedibujarPagina() override;
    void RefrescarPorPreferencias() override;

    // ---- The respondent details (winPrincipalDetalles.cpp): the Analysis section's ----
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle>& MyDetalleJob() override;
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle> NuevoConstructorDetalle() override;
    std::unique_ptr<ModFuncionesOV::DibujoDetalle> NuevoDibujoDetalle() override;

    // ---- The survey file ----
    Database* DBLite() override { return session_->DBLite(); }
    QString NombreEncuesta() const override { return session_->NombreEncuesta(); }
    // Save: fingerprint, version stamp and a checked commit; a failure is told and the document
    // stays modified.
    bool Guardar() override;

    // ---- The document ----
    DocumentSession& Documento() override { return *session_; }
    bool NecesitaGuardar() const { return session_->NecesitaGuardar(); }
    bool ArchivoEscribible() const override { return session_->ArchivoEscribible(); }
    bool BaseDatosLocked() const override { return session_->BaseDatosLocked(); }
    void SetBaseDatosLocked(bool locked) override { session_->SetBaseDatosLocked(locked); }
    void NecesarioGuardar() { session_->NecesarioGuardar(); }
    bool PuedeEscribir() override { return session_->PuedeEscribir(); }
    QString MotivoSoloLectura() const override { return session_->MotivoSoloLectura(); }
    void MensajeErrorLocked() override { session_->MensajeErrorLocked(); }
    bool MensajeGuardarPorObligacion(const QString& question) override {
        return session_->MensajeGuardarPorObligacion(question);
    }
    // Save As: the options, the copy, then the window goes on with the copy; unchanged when no
    // copy was made or the copy cannot be opened.
    void GuardarComo();
    // The survey settings window on the tab, with the text selected in the field; afterwards the
    // Design section, when shown, brings itself up to date.
    void AbrirParametrosEncuesta(int tab, DesignField field, const QString& text) override;

    ModFuncionesOV::VentanaDetalles& Detalles() override { return *this; }
    QObject& Ventana() override { return *this; }

    // ---- Sections ----
    SectionContainer* Seccion(int section) const override;
    int SeccionMostrada() const override;
    // Shows the section (its page, its toolbar, the pressed button and View menu mark, its refresh,
    // the menus); nothing for the section shown unless forced.
    void CambiarVista(int section, bool force = false) override;
    // The status line: the text, or for the empty text the shown section's own text.
    void MensajeStatusBar(const QString& text) override;
    QString TextoStatusBar() const;
    // Menu enabling: the menus set from the window's state by MenuEnablingRules; an item that
    // nothing carries out stays off. The toolbars' buttons take the states of their items.
    void VerificarMenusActivos();
    // Whether the item's command is offered now, as the last enabling pass decided.
    bool ItemActivo(MenuItem item) const override;
    // Runs the command of a menu item, from the menu or from a toolbar button, through whoever
    // answers for it (DocumentWindowRules::SectionOfItem): the section, or the window's command
    // table; row: the chosen row of a toolbar button's menu that names no item (a filter's name).
    // Afterwards the menus and toolbars follow what the command changed.
    void EjecutarItem(MenuItem item, const QVariant& row = {}) override;
    // The window's command table (DocumentMenuCommands), which the sections fall back on.
    bool TieneComandoDeVentana(MenuItem item) const override;
    void EjecutarComandoDeVentana(MenuItem item) override;
    // What the menus depend on now: the window's marks, the shown section's controls and the
    // survey's content.
    MenuEnablingState EstadoMenus();
    // The menu items' states for that: the rules' answer, with every item that nothing carries
    // out in this window off.
    MenuStates EstadosItems();
    // After the named section bar changed its display mode while its section is shown: the other
    // two section bars take it; the strip follows the design bar's height.
    void CambiarModosToolbarsSecundarios(const QString& barName, int mode);
    // Presses the main toolbar's button of the shown section again (after a rebuild).
    void PisarToolbarPrincipalDesdepreferencias();

    DWToolbar* DWToolbarPrincipal() const { return bars_[0]; }
    DWToolbar* DWToolBarDiseno() const { return bars_[1]; }
    DWToolbar* dwAnalyzer() const { return bars_[2]; }
    DWToolbar* DWToolbarInvitacion() const { return bars_[3]; }
    // The toolbar of a bar name ("principal", "diseno", "analisis", "invitacion"), or null.
    DWToolbar* Barra(const QString& barName) const override;
    SecondaryToolbarStrip* cvBarraToolbarSecundario() const { return strip_; }
    QTimer* TimerParaWinTips() { return &tipsTimer_; }

    // ---- Pages ----
    // A survey page rendered at that size for this window (the preferences' look, the survey's
    // numbering) at the window's pixel ratio, or a null picture; ids and heights receive the drawn
    // blocks. With useCache the answer areas come from, and go into, the window's picture cache.
    QImage DibujarPagina(int pageId, int width, int height, QList<int>& ids, QList<int>& heights,
                         int questionId = 0, bool useCache = true) override;
    // The window's picture cache: editors and outline edits drop the entries their changes made
    // stale (CalculoPaginaStructure::BorrarPic, BorrarTodosPic).
    PagePictureCache& DiccPictures() override { return diccPictures_; }
    // The design outline's clipboard: the application's one, shared by every survey window; null
    // without an application.
    PortapapelesDiseno* Portapapeles() override;
    // Sets the two scroll bars for the picture shown in the canvas (PagePictureView's).
    static void RecalcularScrollBars(const QWidget& canvas, const QImage& picture, QScrollBar& horizontal,
                                     QScrollBar& vertical);
    // File > Print: a first page setup when the program has none, then what the shown section
    // prints.
    void Imprimir();
    // Prints the survey's pages: the print dialog at 72 dots per inch, then each page of the
    // chosen range laid out for the paper's width less 10 and drawn on the paper as drawing (its
    // texts as texts), a page taller than the paper on further sheets.
    void ImprimirPaginas(QPrinter& printer) override;

    // ---- Toolbar events ----
    void BarraAbierta(const QString& barName);
    void BarraAccion(const QString& barName, DWToolBarItem* item);
    void BarraEntrarItem(const QString& barName, DWToolBarItem* item);
    void BarraSalirItem();
    void BarraModoCambiado(const QString& barName, int mode);
    void BarraModificada(const QString& barName);
    // The tips timer's action.
    void TimerParaWinTips_Action();

    static QString kErrorMemoria();
    static QString kErrorImpresion();

    // What an invitation run has written so far, committed without the save's questions.
    Outcome GuardarEnCorrida() override { return session_->GuardarEnCorrida(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    winPrincipal();

    void CreateControls();
    SectionContainer* CrearSeccion(int section);
    void AddMenuHandlers();
    bool Open(const QString& file);
    void Event_Open();
    void Event_Resized();
    void PosicionVentana();
    // Each button of the bar takes the state of its menu item.
    void AplicarComandosDisponibles(const QString& barName);
    // Whether something carries out the item's command in this window.
    bool Respondido(MenuItem item) const;
    void ReloadSections();
    // The document announced changes: the views that follow them catch up once, when the command's
    // announcements have all been emitted (SurveyDocument::Changed).
    void TrasCambioElemento(DocumentChange::Element elemento);
    void TrasCambioDocumento(bool sinGuardar);
    void UbicarStrip();
    // Runs the command of a main toolbar item.
    void ComandoPrincipal(int id);

    DocumentSession* session_;
    std::array<DWToolbar*, 4> bars_{};
    QStackedWidget* ppToolbarSeccion_ = nullptr;
    QStackedWidget* ppSeccion_ = nullptr;
    std::array<SectionContainer*, DocumentWindowRules::kCantidadSecciones> sections_{};
    SecondaryToolbarStrip* strip_ = nullptr;
    QLabel* stStatusBar_ = nullptr;
    QTimer tipsTimer_;
    QTimer resizeEnd_;
    bool maximizado_ = false;
    // The window worked in (this one or a tool window of its own) when a modal window came over it.
    QPointer<QWidget> activaBajoModal_;
    // What the announced changes ask of the details builder.
    bool detallesPendientes_ = false;
    // The items' states of the last enabling pass.
    QMap<MenuItem, bool> itemStates_;
    // The page setup of a window running without the application object (tools and tests).
    std::unique_ptr<QPrinter> ownPrinter_;
    PagePictureCache diccPictures_;
    // The details builder slot of a window whose sections keep none: always empty.
    std::unique_ptr<ModFuncionesOV::ConstructorDetalle> sinDetalles_;
};
