// SurveyDocument: what a document window needs of its survey file. It opens the file with the open
// command's checks and the upgrade of an older structure (clsEstructura), then owns the one
// connection and keeps it inside one open transaction: every change is written at once inside
// it, Save stamps the program version and commits, Revert and Close discard what was not saved.
// Save first makes sure that the file system can take the commit: a commit that runs out of room
// fails half-way, and SQLite then rolls the whole transaction back with the user's work. A commit
// that fails all the same is told as the file then holds it, read back from the count every save
// writes into it (Database::SetCountsCommits).
// It holds the modified mark (with a change signal) and whether the file is read-only; a
// read-only document refuses to save with the program's read-only message and keeps no
// transaction open (its reads would hold off the commits of whoever writes the file).
// While a document is open for writing it holds the survey's file lock (SurveyFileLock): a survey
// that another copy of the program holds so opens read-only, with a message that says why, and is
// never written by two copies at once. It keeps the journal's name beside the survey its own from
// the open to the close (JournalFiles): what another user put there goes before the open, or the
// survey opens read-only saying what stands there and whose it is.
// It says what changed: core operations announce their writes through it (DocumentChange.h), and
// it marks itself modified and tells its views by the change signals; a Batch gathers the
// announcements of one command so that each view hears of them once, at the command's end.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "common/platform/Outcome.h"
#include "common/platform/SurveyFileLock.h"
#include "common/sql/Database.h"
#include "common/sql/JournalFiles.h"
#include "document/DocumentChange.h"

class SurveyDocument : public QObject, public DocumentChange::Listener {
    Q_OBJECT

  public:
    explicit SurveyDocument(QObject* parent = nullptr);
    // Closes without saving.
    ~SurveyDocument() override;

    // Opens the survey file after its checks. True when the document is open; an open document
    // is closed first. What the checks had to tell the user is in OpenMessages(), for the window
    // to show (a message may come with an opened document).
    bool Open(const QString& path);
    const UserMessages& OpenMessages() const { return openMessages_; }
    bool IsOpen() const { return db_.IsConnected(); }
    const QString& FilePath() const { return path_; }
    // The document's connection, always inside its open transaction while a writable document is
    // open.
    Database& Connection() { return db_; }

    bool IsReadOnly() const { return readOnly_; }
    // Opened read-only because another copy of the program holds the survey open (or because no
    // lock could be had, OpenMessages() says which).
    bool IsHeldElsewhere() const { return heldElsewhere_; }
    // Why an open document can only be read, as the line of a window shown on it says; empty for
    // a writable document.
    QString ReadOnlyReason() const;
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    // The code of a save that failed.
    // The failed commit took the unsaved changes with it (an I/O error).
    static constexpr int kCambiosPerdidos = 1;
    // The disk has no room for the commit, which was not tried: nothing was lost.
    static constexpr int kSinEspacio = 2;
    // Another program reads the file and holds off the commit: the changes stay in the document.
    static constexpr int kOtroProgramaLee = 3;
    // Stamps the program version and commits; the next transaction begins at once. Written when
    // saved; otherwise the message says why (one stop box). On failure the modified mark stays.
    Outcome Save();
    // Database > Purge: saves the document as Save does, then compacts the file outside any
    // transaction and begins the next one. A failed commit marks the document modified (what the
    // transaction holds is not in the file) and says why. saved is true only when the file was
    // saved and compacted.
    Outcome Compact();
    // Discards every unsaved change; the document reads as its file again.
    void Revert();
    // Discards every unsaved change and closes the file.
    void Close();

    // What opening does to a document's settings (also for a bare connection): puts every
    // yes/no, date and kind setting that is not in a form the program writes into the form its
    // parse reads (SurveySettings), inside the open transaction: a flag becomes "True" or "False",
    // a date with blanks around it loses them, a date that is none and a kind that names none
    // become NULL; and a kind stored twice keeps its first row alone, the one every reader reads.
    // The number of values rewritten or rows removed; nothing is written for a document in order.
    // (An address needs none: its one parse cuts the blanks, and nothing else is read two ways.)
    static int NormalizeSettings(Database* db);

    // The document that holds this connection; null for a bare connection.
    static SurveyDocument* Of(const Database* db);

    // What a core operation wrote (see DocumentChange.h): marks the document modified unless it
    // is read-only, then emits, at once or, inside a Batch, when the outermost Batch ends.
    void Announce(const DocumentChange::Change& cambio) override;
    void Announce(const DocumentChange::Change& cambio, bool resultados) override;
    void AnnounceResults() override;
    void AnnounceFilters() override;
    // Announcements wait for the end of a Batch: the views hear of them when it ends. A view that
    // reads the document now is already current for them.
    bool CambiosEnEspera() const {
        return lotes_ > 0 && (!pendientes_.isEmpty() || resultadosPendientes_ || filtrosPendientes_);
    }

    // One command's changes: what is announced while a Batch lives is emitted when the outermost
    // Batch of the document ends, each distinct change once and in the order first announced. A
    // Batch on a bare connection (or on none) does nothing.
    class Batch {
      public:
        explicit Batch(SurveyDocument* document);
        explicit Batch(Database* db) : Batch(SurveyDocument::Of(db)) {}
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        QPointer<SurveyDocument> document_;
    };

    // A window that writes while it stays open (Find and Replace, the conditions and their
    // editors) is a command of its own for each of its operations: while it lives, the Lotes of
    // the command that opened it are set aside, so that what each operation announces is told
    // when that operation ends, not when the window closes. What the command had announced before
    // is told when the window opens.
    class OpenWindowScope {
      public:
        explicit OpenWindowScope(SurveyDocument* document);
        explicit OpenWindowScope(Database* db) : OpenWindowScope(SurveyDocument::Of(db)) {}
        ~OpenWindowScope();
        OpenWindowScope(const OpenWindowScope&) = delete;
        OpenWindowScope& operator=(const OpenWindowScope&) = delete;

      private:
        QPointer<SurveyDocument> document_;
        int lotes_ = 0;
    };

    static QString kErrorArchivoSoloLectura();
    static QString kErrorGuardando();
    static QString kErrorCambiosPerdidos();
    // %1 the database's words for the failure.
    static QString kAvisoGuardadoConFallo();
    static QString kErrorGuardadoIncierto();
    static QString kErrorOtroProgramaLee();
    static QString kErrorSinEspacio();
    static QString kErrorCompactar();
    static QString kAvisoAbiertoEnOtraCopia();
    // %1 the program's name.
    static QString kSoloLecturaOtraCopia();
    static QString kSoloLecturaArchivo();
    static QString kSoloLecturaDiario();
    static QString kAvisoSinLugar();
    // %1 the program's name, %2 why no lock could be had (SurveyFileLock::Why).
    static QString kAvisoSinBloqueo();
    // %1 the program's name, %2 who besides the author may change the survey's folder
    // (FilePlacer::FolderRefusal).
    static QString kAvisoCarpetaAjena();
    // %1 the program's name, %2 the journal's file name, %3 what stands there and whose
    // (JournalFiles::Obstacle::Described), %4 the user it belongs to.
    static QString kAvisoDiarioAjeno();
    // The same for something there that holds what would be written back into the survey; and
    // for the survey that does not read whole without it.
    static QString kAvisoDiarioPendienteAjeno();
    static QString kErrorDiarioPendienteAjeno();
    // The same for a file of the user's own with another name besides, in a folder where others
    // make names (JournalFiles::Obstacle::secondName); %5 what the program knows of the kernel's
    // rule on second names (kReglaOtroNombre).
    static QString kAvisoDiarioOtroNombre();
    static QString kErrorDiarioOtroNombre();
    // That anyone may give someone else's file a second name on this computer; or, where the
    // setting is not the user's to read (JournalFiles::Obstacle::rulesUnknown), that the program
    // cannot tell whether they may.
    static QString kReglaOtroNombre(bool unknown);

  signals:
    void ModifiedChanged(bool modified);
    void ElementAdded(DocumentChange::Element elemento, int id);
    void ElementChanged(DocumentChange::Element elemento, int id);
    void ElementRemoved(DocumentChange::Element elemento, int id);
    void ElementMoved(DocumentChange::Element elemento, int id);
    void ResultsChanged();
    void FiltersChanged();
    // After the signals of one announcement, or of one Batch's announcements: once per command, for
    // the views that follow any change (the modified mark, the menus). sinGuardar: not all of it
    // was committed yet (a Save inside the Batch took it to the file).
    void Changed(bool sinGuardar);
    // A full disk or an I/O error in the middle of a statement made SQLite roll back every
    // unsaved change: the document reads as its file again and is unmodified. Emitted once the
    // command that met the failure has returned.
    void UnsavedWorkLost();

  private:
    void Emitir();
    void AfterTransactionLost();
    // What an open that can only read tells, and why.
    UserMessages ReadOnlyMessages(const QString& path, bool noLock, bool noRoom,
                                  const JournalFiles::Obstacle& journal) const;
    // What a save whose commit failed tells, as the file then holds it.
    Outcome SaveFailed(const CommitResult& commit) const;
    // Lets go of everything an open that failed had taken.
    void FailOpen(const QString& path);
    // After the connection closed: the journal made for the survey at path, and the lock.
    void LetGoOfFiles(const QString& path);
    // The forms other programs wrote, taken once inside the first transaction.
    void NormalizeOnOpen();

    Database db_;
    SurveyFileLock lock_;
    QString path_;
    UserMessages openMessages_;
    bool readOnly_ = false;
    bool heldElsewhere_ = false;
    // Read-only because something that does not count stands at the journal's name.
    bool journalBlocked_ = false;
    bool modified_ = false;
    int lotes_ = 0;
    QList<DocumentChange::Change> pendientes_;
    bool resultadosPendientes_ = false;
    bool filtrosPendientes_ = false;
    // Something announced since the last commit: the emission marks the document modified.
    bool sinGuardar_ = false;
};
