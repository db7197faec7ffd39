// SectionHost: what a section of the survey window (Design, Analysis, Invitations) and the windows
// it opens need of the survey window, and nothing more: the survey document's connection and its
// state (whether it may be written, the lock, the save question), the display data of the
// selection and the page pictures shared by the sections, the status line, the menus, the other
// sections, and the window as the parent of the boxes they show. The survey window implements it;
// a section knows its window only through it, and the window knows a section only as its
// SectionContainer. Design's display data, picture cache and clipboard are named here by
// declaration only. A section never marks the document modified nor sets the menus by hand: its
// writes announce themselves to the document (DocumentChange), whose signals the window follows,
// and what else the menus depend on (a row picked, a tab shown) its container signals
// (SectionContainer::EstadoCambiado).
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include "common/menu/MenuItem.h"
#include "common/platform/Outcome.h"

class DWToolbar;
class Database;
class PagePictureCache;
class PortapapelesDiseno;
// Declared only: the Design section defines the fields of its editors.
enum class DesignField;
class QObject;
class QPrinter;
class QWidget;

namespace ModFuncionesOV {
class VentanaDetalles;
}

class SectionHost {
  public:
    virtual ~SectionHost() = default;

    // ---- The survey document ----
    // The document's connection, inside its open transaction when the document is writable; null
    // while no document is open.
    virtual Database* DBLite() = 0;
    // The survey file's absolute path, and its name (the title of the window's message boxes).
    virtual QString ArchivoSurvey() const = 0;
    virtual QString NombreEncuesta() const = 0;
    virtual bool ArchivoEscribible() const = 0;
    // Commands that would write call this first: false, after the read-only message, for a
    // document opened read-only.
    virtual bool PuedeEscribir() = 0;
    // Why the document can only be read, in a line a window shows; empty when it can be written.
    virtual QString MotivoSoloLectura() const = 0;
    // The survey lock: whether it is on, the lock command's stored value, the locked-survey message.
    virtual bool BaseDatosLocked() const = 0;
    virtual void SetBaseDatosLocked(bool locked) = 0;
    virtual void MensajeErrorLocked() = 0;
    // Before work that needs the survey saved: true at once for a saved document, otherwise asks
    // the question and answers whether the document was saved.
    virtual bool MensajeGuardarPorObligacion(const QString& question) = 0;
    // Save; true when the document was committed (a failure has been told, the document stays
    // modified).
    virtual bool Guardar() = 0;
    // The survey settings window on the tab, with the text selected in the field.
    virtual void AbrirParametrosEncuesta(int tab, DesignField field, const QString& text) = 0;

    // ---- What the sections share ----
    // The answer areas' pictures drawn for this window; editors drop the entries they made stale.
    virtual PagePictureCache& DiccPictures() = 0;
    // The design outline's clipboard, shared by every survey window; null without an application.
    virtual PortapapelesDiseno* Portapapeles() = 0;
    // A survey page rendered at that size for this window (ids and heights receive the drawn
    // blocks); with useCache the answer areas come from, and go into, the window's picture cache.
    virtual QImage DibujarPagina(int pageId, int width, int height, QList<int>& ids, QList<int>& heights,
                                 int questionId = 0, bool useCache = true) = 0;
    // Prints the survey's pages on the printer, after its print dialog.
    virtual void ImprimirPaginas(QPrinter& printer) = 0;
    // The window's respondent details: its one builder and new builders and drawers.
    virtual ModFuncionesOV::VentanaDetalles& Detalles() = 0;

    // ---- The window ----
    // The shown section (Secciones::kDiseno, kAnalisis, kInvitaciones) and the switch to another.
    virtual int SeccionMostrada() const = 0;
    virtual void CambiarVista(int section, bool force = false) = 0;
    // The status line: the text, or for the empty text the shown section's own text.
    virtual void MensajeStatusBar(const QString& text) = 0;
    // Whether the item's command is offered now, and running it as the menu does (row: what the
    // chosen row of a toolbar button's menu carries when it names no item, a filter's id).
    virtual bool ItemActivo(MenuItem item) const = 0;
    virtual void EjecutarItem(MenuItem item, const QVariant& row = {}) = 0;
    // The window's own command of an item that stands in a section's menu (the lock, the purge,
    // the configuration text, ...): whether the window has one, and running it.
    virtual bool TieneComandoDeVentana(MenuItem item) const = 0;
    virtual void EjecutarComandoDeVentana(MenuItem item) = 0;
    // The window itself: the parent of the boxes and windows a section shows, and of its sections.
    virtual QObject& Ventana() = 0;

    // ---- Invitation runs ----
    // Commits what a run has written so far without the save's questions: Done, Nothing when there
    // is nothing to keep, else the refusal or failure saying why not (the modified mark stays).
    virtual Outcome GuardarEnCorrida() = 0;

    // The same window as the parent widget of the dialogs and windows a section opens.
    virtual QWidget* Window() = 0;

    // ---- The Analysis section's ----
    // The window's toolbar of a bar name ("principal", "diseno", "analisis", "invitacion"), or null:
    // the section keeps its buttons' pressed states and its filter menu in step with its view.
    virtual DWToolbar* Barra(const QString& barName) const = 0;
};
