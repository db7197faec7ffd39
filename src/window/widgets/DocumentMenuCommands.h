// DocumentMenuCommands: the survey window's menu commands beyond its own file and section
// commands (which winPrincipal::AddMenuHandlers binds itself), bound by item name for one window.
// Each command passes its work to the core that does it: the document session (the lock), the
// results store, the invitee store and export, the configuration text, the survey settings. A
// command whose window or section comes with a later version ends in
// SurveyWindowServices::ComandoNoDisponible, which says so, so that no item of the window's
// menus is silently dead. A failure raised by the work is shown in a stop box of the window.
#pragma once

#include <QString>
#include <QStringList>

class winPrincipal;

class DocumentMenuCommands {
  public:
    // Binds the commands to the window's items, by name, for that window alone.
    static void AddMenuHandlers(winPrincipal& window);
    // The item names it binds, in menu order.
    static QStringList ItemNames();

    static QString kNoEsInvitacion();
    static QString kErrorConfigurarBaseDatos();
    static QString kExportarInvitadosTitulo();
};
