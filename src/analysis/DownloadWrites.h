// DownloadWrites: what a results download writes into the survey document beside its run
// (GetFileJob), from before the run starts until it has ended. When the local results are to be
// replaced (the discard window's "OK/Update Database"), they are deleted before the run inside a
// savepoint that stays open while the run goes on: only a run that brought the server's results
// in keeps the deletion, any other end (a failure, Cancel, the window closed) puts the old
// results back, and so does dropping it unfinished. The download's settings, where the author
// changed them, are written in a savepoint of their own around that one: a run that neither
// reached the survey script nor wrote anything takes them back too, so that a download that
// imported nothing leaves the document as it was. Whoever runs the download holds it for as long
// as the run goes on; the window only shows what it hands back.
#pragma once

#include <memory>

#include <QString>

#include "common/platform/Outcome.h"

class Database;
class Savepoint;

class DownloadWrites {
  public:
    explicit DownloadWrites(Database* db);
    ~DownloadWrites();
    DownloadWrites(const DownloadWrites&) = delete;
    DownloadWrites& operator=(const DownloadWrites&) = delete;

    // Before the run, and before DeleteOldResults: the download's settings written inside their
    // savepoint (AnalysisWrites::EscribirConexionHTTP). Failed, with the database's words and
    // nothing written, when the document refuses: the run must not start.
    Outcome StoreSettings(const QString& url, const QString& usuario, const QString& clave, int endid);
    // Before the run: every respondent's answers deleted inside the savepoint. Failed, with the
    // database's words and nothing deleted, when the document refuses: the run must not start.
    Outcome DeleteOldResults();
    // After the run: complete when it brought the server's results in, written when it wrote any,
    // answered when the survey script answered it as a script does (the results up to date, or
    // none yet). The deletion is kept or undone; the settings are kept, and announced, when the
    // run was answered or wrote anything, else undone; the views hear of the results when the run
    // wrote any or the old ones went. Failed when the deletion could not be kept (the old results
    // stay).
    Outcome Finish(bool complete, bool written, bool answered);

  private:
    Database* db_;
    // The settings and the deletion of the old results, open until Finish.
    std::unique_ptr<Savepoint> settings_;
    std::unique_ptr<Savepoint> deletion_;
};
