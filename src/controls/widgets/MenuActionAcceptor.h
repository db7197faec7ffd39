// MenuActionAcceptor: what receives the row chosen in a toolbar support menu: its text (without
// the check-mark "+") and the tag of the menu it came from.
#pragma once

#include <QString>

class MenuActionAcceptor {
  public:
    virtual ~MenuActionAcceptor() = default;
    virtual void MenuAction(const QString& text, const QString& tag) = 0;
};
