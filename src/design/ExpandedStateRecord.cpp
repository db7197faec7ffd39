/*
 * Finds a tag by walking the list and appends it when it is missing, so a tag is held once and
 * even a read can add an entry.
 */
#include "design/ExpandedStateRecord.h"

void ExpandedStateRecord::SetExpandDiccionario(const QString& tag, bool expanded) {
    for (auto& entry : entries_) {
        if (entry.first == tag) {
            entry.second = expanded;
            return;
        }
    }
    entries_.append({tag, expanded});
}

bool ExpandedStateRecord::GetExpandDiccionario(const QString& tag) {
    for (const auto& entry : entries_) {
        if (entry.first == tag) {
            return entry.second;
        }
    }
    // Storing the default lets a later SetExpandirTodos(false) close this tag too.
    entries_.append({tag, true});
    return true;
}

void ExpandedStateRecord::SetExpandirTodos(bool expanded) {
    for (auto& entry : entries_) {
        entry.second = expanded;
    }
}
