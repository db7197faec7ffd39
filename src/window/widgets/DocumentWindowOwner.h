// DocumentWindowOwner: what a survey window asks of the application that holds it, the other way
// round from DocumentWindow. App implements it and installs itself while it lives, so the window
// needs nothing of the application's own code.
#pragma once

#include <QString>
#include <memory>

class DocumentWindow;
class PortapapelesDiseno;
class QPrinter;
class QWidget;

class DocumentWindowOwner {
  public:
    virtual ~DocumentWindowOwner() = default;

    // The owner installed, or null without one (tests and tools that show a window alone): the
    // window then leaves out what only the application does.
    static DocumentWindowOwner* Instance();
    // Replaces the owner in use; null removes it.
    static void Install(DocumentWindowOwner* owner);

    // The window accepted to close.
    virtual void VentanaDocumentoCerrada(DocumentWindow* window) = 0;
    // The window's file changed (Save As): the Windows menu names it anew.
    virtual void RefrescarMenuVentanas() = 0;
    // The strip's button: the section toolbars of every window shown or hidden.
    virtual void AccionBarraHerramientaSecundaria() = 0;
    // The main toolbar's New, Open and Help buttons.
    virtual void NuevoArchivo() = 0;
    virtual void AbrirArchivo() = 0;
    virtual void MenuAyuda() = 0;
    // After the named toolbar was customised and stored in the window, the others reload it.
    virtual void ModificarToolbar(const QString& barName, DocumentWindow* window, int mode) = 0;
    // The program-wide page setup of the print commands; null until one was made.
    virtual QPrinter* MyPrinterSetup() const = 0;
    virtual void SetMyPrinterSetup(std::unique_ptr<QPrinter> printer) = 0;
    // The tip of the day in front of the window.
    virtual void MostrarTips(QWidget* parent) = 0;
    // The design outline's clipboard, shared by every survey window for the whole run.
    virtual PortapapelesDiseno& Portapapeles() const = 0;
};
