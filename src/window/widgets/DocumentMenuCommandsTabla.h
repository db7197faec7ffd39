// DocumentMenuCommands, its table: a row binds a menu item to its command for one window. The
// rows stand by the menus they serve, so that each part moves with its section: the window's own
// (DocumentMenuCommands.cpp); the Design, Analysis and Invitations sections carry out their
// commands themselves. The helpers are the ones the rows share.
#pragma once

#include <QString>
#include <functional>
#include <vector>
#include "common/menu/MenuItem.h"

class DocumentCommandHost;

namespace DocumentMenuCommandsTabla {

using Command = std::function<void(DocumentCommandHost&)>;

struct Binding {
    MenuItem item;
    Command command;
};

std::vector<Binding> FilasDeVentana();
// (DocumentMenuCommands.cpp); the Design, Analysis and Invitations sections carry out their
// commands themselves. The helpers are the ones the rows share.

// The survey's name, the title of the window's boxes.
QString Nombre(DocumentCommandHost& window);
// A stop box of the window.
void Error(DocumentCommandHost& window, const QString& text);
// A caution box of the window asking Yes or No: true for Yes.
bool Preguntar(DocumentCommandHost& window, const QString& question);
// The section shows what the document now holds, when it is in front.
void Refrescar(DocumentCommandHost& window, int section);

}  // namespace DocumentMenuCommandsTabla
