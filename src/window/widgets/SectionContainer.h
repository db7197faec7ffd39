// SectionContainer: one section of the survey window (Design, Analysis or Invitations): the page
// of the window's section area that shows it. The section's own container derives from it and is
// made by winPrincipal::CrearSeccion; the window calls the virtual operations at the fixed moments
// of its life and routes the section toolbar's commands here, so that a container only overrides
// what it does. The defaults do nothing, offer no toolbar command and print nothing.
#pragma once

#include <QWidget>

#include "window/DocumentWindowRules.h"
#include "window/MenuEnablingState.h"

class DWToolbar;
class QPrinter;
class winPrincipal;

class SectionContainer : public QWidget {
    Q_OBJECT

  public:
    SectionContainer(winPrincipal& window, int section);

    winPrincipal& Window() const { return window_; }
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

    // The section's toolbar was filled (at opening, or rebuilt after another window customised
    // it): set the pressed states and menu rows that the section keeps.
    virtual void BarraCargada(DWToolbar& bar);
    // Whether the section carries out the command of its toolbar's entry id; items without one are
    // shown disabled.
    virtual bool ComandoDisponible(int id) const;
    // A click on an item of the section's toolbar, with the command its caption names.
    virtual void EjecutarComando(const DocumentWindowRules::ToolbarCommand& command);

    // The status line's own text of the section (shown when no other text is).
    virtual QString TextoEstado() const;
    // File > Print while the section is shown; the printer is the program's page setup.
    virtual void Imprimir(QPrinter& printer);

    // Menu enabling, while the section is shown: what its controls hold that the menus depend on
    // (the outline's selection, the view and its rows, the invitee list).
    virtual void EstadoMenus(MenuEnablingState& /*state*/) const {}

  private:
    winPrincipal& window_;
    int section_;
};
