// DWToolBarSupportMenu: the pop-up menu the toolbar builds from a row string (see
// controls/SupportMenuRows.h) for its display modes, its items that do not fit and a button's own
// menu. Every row carries the menu's tag; the chosen row goes to the acceptor, once.
#pragma once

#include <QMenu>

class MenuActionAcceptor;

class DWToolBarSupportMenu : public QMenu {
    Q_OBJECT

  public:
    explicit DWToolBarSupportMenu(MenuActionAcceptor* target, QWidget* parent = nullptr);

    // Rebuilds the menu from the rows, pops it up (at the mouse when x or y is -1, else at that
    // point of the screen) and reports the chosen row; returns when the menu has closed.
    void OpenFromString(const QString& rows, const QString& tag, int x, int y);
    // A row "-" is a separator; a text starting with "+" is checked and shown without it.
    void AddRow(const QString& text, bool enabled, bool checked);
    void AddSeparator();
    void DeleteAllRows();

  private:
    MenuActionAcceptor* target_;
    QString tag_;
};
