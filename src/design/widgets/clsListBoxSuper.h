// clsListBoxSuper: a sortable list that remembers, per folder row's tag, whether the folder is open
// (ExpandedStateRecord), so that a list filled again opens the same folders. The owner records
// expand and collapse from its handlers and gives each new folder the state GetExpandDiccionario
// answers; the record lives as long as the list and is never stored. Its folders show the arrow
// that opens and closes them with the mouse; what a double click does is the owner's to say.
#pragma once

#include "controls/widgets/SortableListbox.h"
#include "design/ExpandedStateRecord.h"

class clsListBoxSuper : public SortableListbox {
  public:
    explicit clsListBoxSuper(QWidget* parent = nullptr) : SortableListbox(parent) {
        setRootIsDecorated(true);
    }

    virtual void SetExpandDiccionario(const QString& tag, bool expanded) {
        record_.SetExpandDiccionario(tag, expanded);
    }
    // A tag never seen counts as open, and is remembered so.
    virtual bool GetExpandDiccionario(const QString& tag) { return record_.GetExpandDiccionario(tag); }
    virtual void SetExpandirTodos(bool expanded) { record_.SetExpandirTodos(expanded); }

    ExpandedStateRecord& Record() { return record_; }

  private:
    ExpandedStateRecord record_;
};
