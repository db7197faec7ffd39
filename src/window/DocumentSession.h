// DocumentSession: the survey document of one survey window and the window's decisions about it,
// kept apart from the widgets so that they are tested without a window. It owns the document
// (one connection inside one open transaction), knows whether the survey is locked, composes the
// title, and carries out Save (structure fingerprint, version stamp, checked commit), the save
// question before a command, the close prompt (Save, Don't Save, Cancel), the switch to the copy
// that Save As made, and closing. It speaks to the user through the message box service that the
// window gives it (each box with the window as parent), never in the middle of a transaction step. The jobs
// the window owns (its QObject descendants) are stopped before a connection goes, its results downloads
// before the document is committed.
#pragma once

#include <QObject>
#include <QString>

#include "common/platform/PlatformServices.h"
#include "document/SurveyDocument.h"

class DocumentSession : public QObject {
    Q_OBJECT

  public:
    // window: the survey window, which owns the session, its message boxes and its jobs; boxes
    // shows them (it must outlive the session).
    DocumentSession(QObject* window, MessageBoxService& boxes);
    // Closes the document without saving (the window has stopped its jobs with Cerrar before).
    ~DocumentSession() override;

    // Opens the survey file with the opening checks (their messages shown) and reads the lock.
    bool Open(const QString& path);
    bool IsOpen() const { return document_.IsOpen(); }
    // The document itself, whose change signals the window's views follow.
    SurveyDocument& Document() { return document_; }

    // The document's connection, inside its open transaction when the document is writable; null
    // while no document is open.
    Database* DBLite();
    // The survey file's absolute path.
    const QString& ArchivoSurvey() const { return document_.FilePath(); }
    // The survey file's name, the base of the title and the title of the window's message boxes.
    QString NombreEncuesta() const;
    bool NecesitaGuardar() const { return document_.IsModified(); }
    bool ArchivoEscribible() const { return IsOpen() && !document_.IsReadOnly(); }
    QString MotivoSoloLectura() const { return document_.ReadOnlyReason(); }
    bool BaseDatosLocked() const { return locked_; }
    QString Titulo() const;

    // Marks the document changed; every command that wrote to the survey calls it. A read-only
    // document cannot have changed and stays unmarked.
    void NecesarioGuardar();
    // The lock command stored the survey's lock flag: the title follows.
    void SetBaseDatosLocked(bool locked);
    // Design > Lock Survey: stores the inverted lock in the document's open transaction and only
    // then takes the stored value as the survey's lock and marks the document modified. False,
    // after the read-only message, for a read-only document; a failing write raises
    // DBStructureException and changes nothing.
    bool AlternarBloqueo();
    // Database > Purge, for a saved document: SurveyDocument::Compact, then goes on inside a new
    // transaction. False, after its message, when the file could not be saved or compacted.
    bool Compactar();

    // Save. True when the document was committed; otherwise the user was told why (with the
    // unsaved changes lost when the failed commit took them), and the modified mark stays.
    bool Guardar();
    // For a job whose writes must last at once (each invitation the survey script accepted has
    // been mailed): Save without a word to the user, as a job's slice may show nothing. Done
    // when the document was committed; Nothing when there is nothing to keep (no document, or a
    // read-only one), and when a results download is under way: its merged slices reach the file
    // together at its end, and the job's writes with them at the next commit. Else the refusal or
    // failure saying why not; the modified mark stays (and a commit that lost the changes has the
    // views read the document again).
    Outcome GuardarEnCorrida();
    // Before a command that needs the survey saved: true at once for a saved document; otherwise
    // asks the question (Yes, No) and answers whether the document was saved.
    bool MensajeGuardarPorObligacion(const QString& question);
    // The close request: true when the window may close. With unsaved changes it asks Save,
    // Don't Save or Cancel; Save closes only when the document was saved, Don't Save discards
    // the changes.
    bool PreguntarCerrar();
    // Commands that would write call this first: false, after the read-only message, for a
    // document opened read-only.
    bool PuedeEscribir();
    // The locked-survey message.
    void MensajeErrorLocked();

    // Save As made the copy: opens it with its checks and only then discards this document's
    // unsaved changes, closes it and goes on with the copy. False, after the message, when the
    // copy cannot be opened: the session keeps its file and its unsaved changes.
    bool CambiarACopia(const QString& copy);
    // Stops the window's jobs and closes the document without saving.
    void Cerrar();
    // Stops the window's results downloads under way. A download imports into the open
    // transaction in slices; stopped, it leaves the document with all of its import or none of
    // it, so that a commit or a copy never takes half an import. Save, Save As and the close prompt
    // call it.
    void StopDownloads();

    static QString kBotonCancelar();
    static QString kBotonNoGuardar();
    static QString kBotonSave();
    static QString kDeseaGuardarCambios();
    static QString kNo();
    static QString kSi();
    static QString kErrorQueryGuardarCambios();
    static QString kErrorGuardandoComo();
    static QString kProductName();

  signals:
    void TitleChanged(const QString& title);
    // The survey's lock as the session holds it changed (the commands it allows follow).
    void LockChanged(bool locked);
    void ModifiedChanged(bool modified);
    // The document's content is not what the views show any more: Save As moved to the copy, or
    // a failed commit lost the unsaved changes. Views read the document again.
    void DocumentReloaded();

  private:
    // The box of the window: its result code.
    int Tell(const QString& text, int flags, const QString& title);
    // Opens with the opening checks, their messages told.
    bool OpenDocument(SurveyDocument& document, const QString& path);
    void StopJobs();
    void ReadLock();
    // The structure fingerprint, written inside the open transaction so that it is committed
    // with the rest; what it had to tell the user is told, or with the Silent form handed back.
    void StoreFingerprint();
    UserMessages StoreFingerprintSilently();
    bool DownloadRunning() const;

    SurveyDocument document_;
    MessageBoxService& boxes_;
    bool locked_ = false;
};
