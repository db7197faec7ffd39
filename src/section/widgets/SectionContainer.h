// SectionContainer: one section of the survey window (Design, Analysis or Invitations): the page
// of the window's section area that shows it. The section's own container derives from it and is
// made by the factory registered for its number (SectionRegistry); the window calls the virtual
// operations at the fixed moments of its life and routes the commands of the section's menu items
// and toolbar buttons here, so that a container only overrides what it does. The section reaches
// its window only through SectionHost; the window reaches the section only through this class.
// The section's views follow the window's document themselves: the container hears its change
// signals and hands the section what each command changed (DocumentoCambiado).
// The defaults run the window's own command of an item, print nothing and do nothing else.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include "common/menu/MenuItem.h"
#include "document/DocumentChange.h"

#include "section/MenuEnablingState.h"
#include "section/SectionHost.h"

class DWToolbar;
class QPrinter;
class SurveyDocument;

// What one command changed, as the document announced it: the changes of one emission, up to its
// SurveyDocument::Changed.
struct CambiosDocumento {
    QList<DocumentChange::Change> cambios;
    bool resultados = false;
    bool filtros = false;
    // The section's view read the document after these changes already (VistaAlDia), while
    // they waited for their emission.
    bool vistaAlDia = false;

    // Whether a change is about one of these kinds of element.
    bool Toca(std::initializer_list<DocumentChange::Element> elementos) const;
};

class SectionContainer : public QWidget {
    Q_OBJECT

  public:
    SectionContainer(SectionHost& window, int section);

    SectionHost& Window() const { return window_; }
    int Section() const { return section_; }

    // The window opened its document, or Save As (or a commit that lost the unsaved changes) put
    // another content under it: read it from the window's connection. Runs once per content,
    // before the section is first shown.
    virtual void DocumentoAbierto() {}
    // The section was brought to the front (CambiarVista): bring what it shows up to date.
    virtual void Mostrarme() {}
    // While the window's size changes, and once the change is complete.
    virtual void ActualizarResizing() {}
    virtual void ActualizarResized() {}
    // The page picture must be drawn again (display preferences changed).
    virtual void RedibujarPagina() {}
    // The results on show must be shown again (the number format or the preferences changed).
    virtual void ColocarResultados() {}
    // The id of the page the section has selected (Browser Preview), 0 for none.
    virtual int PaginaSeleccionada() const { return 0; }
    // The filter under which the section counts answers (the Analysis section's filter in force);
    // 0 for none.
    virtual int FiltroActual() const { return 0; }

    // The section's toolbar was filled (at opening, or rebuilt after another window customised
    // it): set the pressed states and menu rows that the section keeps.
    virtual void BarraCargada(DWToolbar& bar);
    // The section's commands, named by their menu items (DocumentWindowRules::SectionOfItem says
    // which items are the section's). The command of a menu item and of the toolbar button that
    // shares it are one: both come here, and both are offered when the menus' rules offer the item
    // and the section carries it out.
    // Whether the section carries out the item's command; the item and its button are shown off
    // otherwise. By default: the window has a command of its own for it.
    virtual bool ComandoDisponible(MenuItem item) const;
    // Runs the item's command, chosen from the menu or from the toolbar; row: what the chosen row
    // of a toolbar button's menu carries when it names no item of its own (a filter's id, with the
    // item MenuItem::MenuSeleccionarFiltro). By default the window's own command of the item.
    virtual void EjecutarComando(MenuItem item, const QVariant& row = {});

    // Find and Replace: a double click on a hit that the section edits (SearchCaptions::SectionOf),
    // the section already shown: opens the editor or window of the hit of that kind and id, at the
    // field that shows the hit's place, with the search text selected. False when the section has no
    // editor for it.
    virtual bool AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                        const QString& text);
    // Find and Replace ran a Replace (whatever it replaced): what the section keeps beyond the
    // document follows; its views have already followed the changes the Replace announced.
    virtual void TrasReemplazar() {}
    // The builder and drawers of the respondent details that the section keeps (the Analysis
    // section's); null for a section without them.
    virtual ModFuncionesOV::VentanaDetalles* DetallesDeSeccion() { return nullptr; }

    // The status line's own text of the section (shown when no other text is).
    virtual QString TextoEstado() const;
    // File > Print while the section is shown; the printer is the program's page setup.
    virtual void Imprimir(QPrinter& printer);

    // Menu enabling, while the section is shown: what its controls hold that the menus depend on
    // (the outline's selection, the view and its rows, the invitee list).
    virtual void EstadoMenus(MenuEnablingState& /*state*/) const {}
    // A window of a section changed what the menus depend on (a flowchart opened or closed, a
    // download ended): one of the window's sections signals it for the window.
    static void AvisarEstado(SectionHost& window);

    // The section follows the window's document: once per command that changed it, after the
    // command's last announcement, DocumentoCambiado tells what changed. The window calls it once.
    void SeguirDocumento(SurveyDocument& document);

  signals:
    // What the menus depend on changed without a write (a row picked, a tab shown, a filter
    // chosen, a run ended): the window sets its menus again. A write is announced by the document.
    void EstadoCambiado();
    // The section's view read the document again (the outline rebuilt, the results counted
    // again, the invitee list read again), after a change or when shown.
    void VistaRefrescada();

  protected:
    // The document announced what one command changed: the section's view follows the changes
    // that concern it, unless it read the document already after them (VistaAlDia).
    virtual void DocumentoCambiado(const CambiosDocumento& /*cambios*/) {}
    // The section's view has just read the document: tells VistaRefrescada and, while the
    // command's changes still wait for their emission, keeps their emission from refreshing the
    // view again (their CambiosDocumento::vistaAlDia).
    void VistaAlDia();

    // Binds the section's own items to the menu bar for its window: choosing one goes through the
    // window's EjecutarItem, as every item does, and so reaches EjecutarComando.
    void EnlazarAlMenu(const QList<MenuItem>& items);

  private:
    SectionHost& window_;
    int section_;
    QPointer<SurveyDocument> document_;
    CambiosDocumento pendientes_;
    bool alDia_ = false;
};
