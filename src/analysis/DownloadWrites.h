// DownloadWrites: what a results download writes into the survey document beside its run
// (GetFileJob), from before the run starts until it has ended. When the local results are to be
// replaced (the discard window's "OK/Update Database"), they are deleted before the run inside a
// savepoint that stays open while the run goes on: only a run that brought the server's results
// in keeps the deletion, any other end (a failure, Cancel, the window closed) puts the old
// results back, and so does dropping it unfinished. Whoever runs the download holds it for as long
// as the run goes on; the window only shows what it hands back.
#pragma once

#include <memory>

#include "common/platform/Outcome.h"

class Database;
class Savepoint;

class DownloadWrites {
  public:
    explicit DownloadWrites(Database* db);
    ~DownloadWrites();
    DownloadWrites(const DownloadWrites&) = delete;
    DownloadWrites& operator=(const DownloadWrites&) = delete;

    // Before the run: every respondent's answers deleted inside the savepoint. Failed, with the
    // database's words and nothing deleted, when the document refuses: the run must not start.
    Outcome DeleteOldResults();
    // After the run: complete when it brought the server's results in, written when it wrote any.
    // The deletion is kept or undone; the views hear of the results when the run wrote any or the
    // old ones went. Failed when the deletion could not be kept (the old results stay).
    Outcome Finish(bool complete, bool written);

  private:
    Database* db_;
    // The deletion of the old results, open until Finish.
    std::unique_ptr<Savepoint> deletion_;
};
