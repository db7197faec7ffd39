// MenuActionAcceptor: what receives the row chosen in a toolbar support menu, with what the row
// stands for, and the tag of the menu it came from.
#pragma once

#include <QString>

struct SupportMenuRow;

class MenuActionAcceptor {
  public:
    virtual ~MenuActionAcceptor() = default;
    virtual void MenuAction(const SupportMenuRow& row, const QString& tag) = 0;
};
