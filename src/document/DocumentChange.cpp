/*
 * Keeps one process-wide map from connection to listener and forwards each announcement to the
 * listener of its connection, or drops it when there is none. The map owns neither side, so an
 * entry must be taken out before either object is destroyed.
 */
#include "document/DocumentChange.h"

#include <QHash>

namespace DocumentChange {

namespace {

QHash<const Database*, Listener*>& Listeners() {
    static QHash<const Database*, Listener*> listeners;
    return listeners;
}

}  // namespace

void Listen(const Database* db, Listener* listener) {
    if (listener != nullptr) {
        // Replaces an earlier listener of the same connection, so one at most hears it.
        Listeners().insert(db, listener);
    } else {
        Listeners().remove(db);
    }
}

Listener* ListenerOf(const Database* db) {
    return db != nullptr ? Listeners().value(db, nullptr) : nullptr;
}

void Announce(Database* db, const Change& change) {
    if (Listener* listener = ListenerOf(db)) {
        listener->Announce(change);
    }
}

void Announce(Database* db, const Change& change, bool results) {
    if (Listener* listener = ListenerOf(db)) {
        listener->Announce(change, results);
    }
}

void AnnounceResults(Database* db) {
    if (Listener* listener = ListenerOf(db)) {
        listener->AnnounceResults();
    }
}

void AnnounceFilters(Database* db) {
    if (Listener* listener = ListenerOf(db)) {
        listener->AnnounceFilters();
    }
}

}  // namespace DocumentChange
