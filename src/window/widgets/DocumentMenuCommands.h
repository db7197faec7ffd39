// DocumentMenuCommands: the survey window's menu commands beyond its own file and section
// commands (which winPrincipal::AddMenuHandlers binds itself), bound by item name for one window.
// The table's rows stand by the menus they serve (DocumentMenuCommandsTabla.h): the window's own
// here, each section's in its topic file.
// Each command passes its work to the core that does it: the document session (the lock, the
// purge), the survey check and the web generator (Create Script, Browser Preview), the invitee
// store and export, the configuration text, the survey settings. A
// command whose window or section comes with a later version ends in
// SurveyWindowServices::ComandoNoDisponible, which says so, so that no item of the window's
// menus is silently dead. A failure raised by the work is shown in a stop box of the window.
#pragma once

#include <QString>
#include <QStringList>

class winPrincipal;

class DocumentMenuCommands {
  public:
    // Binds the commands to the window's items, by name, for that window alone: each runs through
    // winPrincipal::EjecutarItem, which asks the section that answers for the item.
    static void AddMenuHandlers(winPrincipal& window);
    // The item names it binds: the window's own, then the Design and Invitations rows, each in
    // menu order.
    static QStringList ItemNames();
    // Whether the table holds a command for the item.
    static bool Tiene(const QString& item);
    // Runs the item's command of the table (nothing for an item it does not hold); a failure
    // raised by the work is shown in a stop box of the window.
    static void Ejecutar(winPrincipal& window, const QString& item);

    // Before a window that invites: the survey is by invitation, unsaved changes are saved when the
    // user agrees, the e-mail and the script's address are set; false once one of them has told
    // the user why not.
    static bool PuedeInvitar(winPrincipal& window);
    // Before the reminder window: the survey is by invitation and someone has not answered.
    static bool PuedeRecordar(winPrincipal& window);

    static QString kNoEsInvitacion();
    static QString kExportarInvitadosTitulo();
    // "%1" stands for the survey file's name, "%1" of kScriptCreado for the folder.
    static QString kNecesitaGuardarAntesDeScript();
    static QString kScriptCreado();
    static QString kPreguntaDepurar();
};
