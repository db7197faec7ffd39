// Savepoint: makes the statements of one operation a unit. Made inside the document's kept
// transaction it is nested in it: unless Release() is reached, leaving the scope (a refused
// statement, a refusal after writing began) undoes the operation's statements and nothing else of
// the user's unsaved work. Made outside any transaction it is the transaction: Release() commits.
#pragma once

#include <QString>

class Database;

class Savepoint {
  public:
    // SAVEPOINT; a refusal raises DBStructureException ("sp1"), no connection NilObjectException.
    explicit Savepoint(Database* db);
    // Undoes everything since the savepoint unless it was released; never raises.
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the operation's work (the outermost savepoint commits it). A refusal raises
    // DBStructureException ("sp2") and leaves the savepoint to undo the work when it goes.
    void Release();
    // Undoes everything since the savepoint now. False when the database could not undo it: the
    // journal beside the file then holds what restores the file when it is next opened.
    bool Undo();
    // True when the savepoint began the transaction itself.
    bool IsOutermost() const { return outermost_; }

  private:
    Database* db_;
    QString name_;
    bool outermost_ = false;
    bool open_ = true;
};
