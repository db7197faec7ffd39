// DocumentMenuCommands: the survey window's own menu commands beyond its file commands (which
// winPrincipal::AddMenuHandlers binds itself): Find, the survey's lock, the configuration text and
// the purge, bound by item for one window. Each section carries out its own items (its
// command table, reached through SectionContainer::EjecutarComando); this binds them to the menu
// bar for the window too. A failure raised by the work is shown in a stop box of the window.
#pragma once

#include <QList>
#include <QString>

#include "common/menu/MenuItem.h"

class DocumentCommandHost;

class DocumentMenuCommands {
  public:
    // Binds the commands to the window's items for that window alone, and with them
    // every item that a section answers for (DocumentWindowRules::SectionOfItem), whose command
    // the section carries out: each runs through the window's EjecutarItem, which asks the
    // section that answers for the item.
    static void AddMenuHandlers(DocumentCommandHost& window);
    // The items it binds: the window's own, in menu order.
    static QList<MenuItem> Items();
    // Whether the table holds a command for the item.
    static bool Tiene(MenuItem item);
    // Runs the item's command of the table (nothing for an item it does not hold); a failure
    // raised by the work is shown in a stop box of the window.
    static void Ejecutar(DocumentCommandHost& window, MenuItem item);

    static QString kPreguntaDepurar();
};
