// ExpandedStateRecord: the expanded-state memory of an outline list (clsListBoxSuper): per row tag
// whether its folder is open. A tag never seen counts as open and is remembered so from then on;
// the record lives as long as its list and is never stored.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class ExpandedStateRecord {
  public:
    void SetExpandDiccionario(const QString& tag, bool expanded);
    bool GetExpandDiccionario(const QString& tag);
    // Every remembered tag takes the state; tags not yet seen still open the first time.
    void SetExpandirTodos(bool expanded);
    int Count() const { return static_cast<int>(entries_.size()); }

  private:
    // In the order first seen.
    QList<QPair<QString, bool>> entries_;
};
