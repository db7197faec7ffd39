#include "analysis/DownloadWrites.h"

#include "common/sql/DocumentWrite.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentChange.h"
#include "document/Resultados.h"

DownloadWrites::DownloadWrites(Database* db) : db_(db) {}

// Unfinished, the savepoint goes with it and puts the old results back.
DownloadWrites::~DownloadWrites() = default;

Outcome DownloadWrites::DeleteOldResults() {
    try {
        auto deletion = std::make_unique<Savepoint>(db_);
        Resultados(db_).Borrar();
        deletion_ = std::move(deletion);
    } catch (const RuntimeException& failure) {
        // The savepoint has undone what the deletion began.
        return FalloDeEscritura(failure);
    }
    return Done();
}

Outcome DownloadWrites::Finish(bool complete, bool written) {
    const bool deleted = deletion_ != nullptr;
    if (deletion_ != nullptr) {
        const std::unique_ptr<Savepoint> deletion = std::move(deletion_);
        try {
            if (complete) {
                deletion->Release();
            } else {
                deletion->Undo();
            }
        } catch (const RuntimeException& failure) {
            // The savepoint undoes the deletion as it goes: the old results stay.
            return FalloDeEscritura(failure);
        }
    }
    if (written || (deleted && complete)) {
        DocumentChange::AnnounceResults(db_);
    }
    return Done();
}
