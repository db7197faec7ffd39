// DWToolBarSupportMenu: the pop-up menu the toolbar builds from a list of rows (see
// controls/SupportMenuRows.h) for its display modes and a button's own menu. Every row carries the
// menu's tag; the chosen row, with what it stands for, goes to the acceptor, once. The menu of the
// items that do not fit is one too, filled by the bar itself.
#pragma once

#include <QList>
#include <QMenu>

#include "controls/SupportMenuRows.h"

class MenuActionAcceptor;

class DWToolBarSupportMenu : public QMenu {
    Q_OBJECT

  public:
    explicit DWToolBarSupportMenu(MenuActionAcceptor* target, QWidget* parent = nullptr);

    // Rebuilds the menu from the rows, pops it up (at the mouse when x or y is -1, else at that
    // point of the screen) and reports the chosen row; returns when the menu has closed.
    void Open(const QList<SupportMenuRow>& rows, const QString& tag, int x, int y);
    void DeleteAllRows();

  private:
    MenuActionAcceptor* target_;
};
