// clsEstructura: the survey document as a file. Opens an existing survey with its version checks,
// creates a new one (empty, with the whole structure-1041 schema, catalogue rows and default
// contents, or as a copy of a template survey) and copies an open survey for Save As. It works on
// one connection, DBLite: the one it was given, or the one it made itself on the file it opened or
// created, which it owns and closes when it goes. It shows nothing: what the user must hear is
// kept in Messages() for the window to show.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "common/platform/UserMessage.h"

class Database;
class StagedSurveyFile;

class clsEstructura {
  public:
    // What Save As did with the chosen file.
    enum class SaveAsResult {
        Copied,      // the chosen file holds the copy
        OntoSource,  // the chosen file is the survey's own: nothing copied, the window saves instead
        Refused,     // nothing written (Messages() says why)
    };

    explicit clsEstructura(Database* db = nullptr);
    ~clsEstructura();
    clsEstructura(const clsEstructura&) = delete;
    clsEstructura& operator=(const clsEstructura&) = delete;

    // True when the survey file may be opened: it is a sound survey database (SQLite's quick
    // check passes), no newer program wrote it, and its structure is the current one and
    // complete (an older one is upgraded in place). A file that may not be written is opened
    // read-only. Nothing is written unless every check passed. What the user must hear is in
    // Messages() (a message may come with True, such as a structure without a number).
    bool AbrirArchivo(const QString& file);
    // The same on the caller's connection, which stays connected when the result is True;
    // readOnly opens a writable file for reading only all the same.
    bool OpenOn(Database& db, const QString& file, bool readOnly = false);
    // Copies the survey open on DBLite (unsaved changes included) into the file chosen in the
    // window's save dialog, leaving out the results and/or the invitees; an existing file there
    // is replaced only by a complete copy. source is the survey's own file.
    SaveAsResult CopiarArchivo(const QString& source, const QString& chosen, bool withoutResults,
                               bool withoutInvitees);
    // Creates a new survey at target: empty when templateFile is empty, else a copy of that
    // template survey brought to the current structure. True when the new document is ready.
    bool NuevoArchivo(const QString& target, const QString& templateFile = {});

    // The connection the object works on (owned when the object made it).
    Database* DBLite() const { return DBLite_; }
    // What the last call of this object had to tell the user, in order; the window shows them.
    const UserMessages& Messages() const { return messages_; }
    // Whether the last open refused the file itself (no survey database, damaged, or holding SQL
    // of its own) before any version was read.
    bool RefusedTheFile() const { return refusedFile_; }

    // The name that Save As proposes for a survey shown under displayName ("Poll.ovs" gives
    // "PollBackup.ovs").
    static QString ProposedSaveAsName(const QString& displayName);
    // The file that Save As proposes for the survey file source: that name beside it (the
    // program's own folder is not the user's to write).
    static QString ProposedSaveAsPath(const QString& source);

    static QString kNombreArchivoGuardarComo();
    static QString kErrorBD();
    // A survey put in place whose folder the disk did not confirm: %1 the file, %2 the reason.
    static QString kAvisoNombreSinConfirmar();
    static QString kErrorArchivoYaAbierto();
    static QString kErrorIntentoAbrirVersionArchivoFutura();
    static QString kErrorArchivoYaEstaSiendoUsado();
    static QString kErrorGuardandoArchivoNoExiste();
    static QString kErrorGuardandoArchivo();
    static QString kErrorGuardandoArchivoCopiandoBD();
    static QString kErrorArchivoCorrupto();
    // A save cut short waits in the journal beside the survey, to be put back when it may be: %1
    // the journal's file name; ...Ajeno: %2 the user whose journal it is, which this user may
    // not write.
    static QString kErrorDiarioPendiente();
    static QString kErrorDiarioPendienteAjeno();
    // %1 the program's name, %2 what was found (SurveySchema::ForeignObjects).
    static QString kErrorObjetosAjenos();
    // The message that names the objects found, and else the definitions that the program does
    // not make, or the empty text when the file holds neither (or cannot be read: the opener's
    // own checks tell that).
    static QString ObjetosAjenosDe(const QString& file);
    static QString kErrorDestinoSoloLectura();
    static QString kErrorNombreDemasiadoLargo();
    static QString kCorreoFromDefecto();
    static QString kCorreoSubjectDefecto();
    static QString kCorreoBodyDefecto();
    // The words of the default body where the survey's address belongs, which the invitation
    // runs look for.
    static QString kMarcadorURL();
    static QString kPaginaBienvenida();
    static QString kBienvenidos();
    static QString kBienvenidosEncuesta();
    static QString kPaginaGracias();
    static QString kGracias();
    static QString kGraciasEncuesta();
    static QString kInvitacionErrorLoginDefecto();
    static QString kInvitacionYaContestoDefecto();
    static QString kInvitacionMensajeCampoDefecto();
    static QString kInvitacionMensajeAntesDefecto();

  private:
    friend struct clsEstructuraTestAccess;

    void ArmarEstructuraVacia();
    void InsertarDatosDefecto();
    void CrearTablas();
    void BorrarTablas();
    void BorrarIndices();
    void CrearIndices();

    bool NuevoArchivoVacio(StagedSurveyFile& staged);
    bool NuevoArchivoDesdePlantilla(StagedSurveyFile& staged, const QString& templateFile);
    // The version checks that every survey passes before a window shows it.
    bool CheckVersions();
    // False, with the message that names them, when the schema holds triggers, views or virtual
    // tables, or definitions that the program does not make (SurveyDefinitions).
    bool RefuseForeignObjects(Database& db);
    // The message that refuses them, the empty text for a schema of the program's own; raises
    // when the catalogue cannot be read.
    static QString ForeignSchemaRefusal(Database& db);
    // A writable document written by an earlier version gets the figures beside its counts
    // (Respuestas::MendFigures); a failure leaves it as it was.
    static void MendCounts(Database& db);
    static QString ObjetosAjenos(const QStringList& found);
    // The ending that every new survey file shares: build fills the staged file through the
    // connection db (false after its message); the connection then closes, the staged file takes
    // the target's place whole (commitFailure told when it cannot), and with reconnect db opens
    // the new file at its place. A failure raised by build closes db and goes on.
    bool BuildStagedFile(StagedSurveyFile& staged, Database& db, const std::function<bool()>& build,
                         const QString& commitFailure, bool reconnect);
    // Makes (and owns) a new connection, which becomes DBLite.
    Database& NewConnection();
    void DropConnection();
    void Insert(const QString& sql, const QString& code, const QList<QVariant>& params = {});
    // Keeps a stop message titled with the program's name.
    void Tell(const QString& text);
    // What an opening that failed on its first read tells.
    static QString FailedOpening(const Database& db, const QString& file);
    // The words for the survey file when a journal that SQLite is to play back still stands
    // beside it (after a first read failed, SQLite could not); empty when none stands there.
    static QString DiarioPendiente(const QString& file);

    Database* DBLite_ = nullptr;
    std::unique_ptr<Database> owned_;
    UserMessages messages_;
    bool refusedFile_ = false;
};
