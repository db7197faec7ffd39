/*
 * Keeps a download's writes to the document revocable through two nested savepoints, either of
 * which may be absent. StoreSettings opens the outer one and so has to come before
 * DeleteOldResults, which opens the inner; Finish ends the inner first. If the object is dropped
 * instead, its members are destroyed in reverse order, which again ends the inner one first.
 */
#include "analysis/DownloadWrites.h"

#include "analysis/AnalysisWrites.h"
#include "common/sql/DocumentWrite.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentChange.h"
#include "document/Resultados.h"

DownloadWrites::DownloadWrites(Database* db) : db_(db) {}

// Unfinished, the savepoint goes with it and puts the old results back.
DownloadWrites::~DownloadWrites() = default;

Outcome DownloadWrites::StoreSettings(const QString& url, const QString& usuario, const QString& clave,
                                      int endid) {
    try {
        auto settings = std::make_unique<Savepoint>(db_);
        AnalysisWrites::EscribirConexionHTTP(db_, url, usuario, clave, endid);
        // Handed to the member only after the write succeeded; on an exception the local savepoint
        // is destroyed and takes the write back.
        settings_ = std::move(settings);
    } catch (const RuntimeException& failure) {
        return FalloDeEscritura(failure);
    }
    return Done();
}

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

Outcome DownloadWrites::Finish(bool complete, bool written, bool answered) {
    // Noted now, because deletion_ is empty once its savepoint has been moved out below.
    const bool deleted = deletion_ != nullptr;
    // The settings' savepoint holds the deletion's: that one ends first.
    const std::unique_ptr<Savepoint> settings = std::move(settings_);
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
    if (settings != nullptr) {
        // A run answered with "up to date" keeps the settings though it wrote nothing; one that
        // got no answer, wrote nothing and did not complete gives them up.
        const bool keep = answered || written || (deleted && complete);
        try {
            if (keep) {
                settings->Release();
                // Announced after the release, so listeners read settings that have been kept.
                AnalysisWrites::AnunciarConexionHTTP(db_);
            } else {
                settings->Undo();
            }
        } catch (const RuntimeException& failure) {
            return FalloDeEscritura(failure);
        }
    }
    if (written || (deleted && complete)) {
        DocumentChange::AnnounceResults(db_);
    }
    return Done();
}
