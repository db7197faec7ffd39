// clsEstructura: the survey document as a file. Opens an existing survey with its version checks,
// creates a new one (empty, with the whole structure-1041 schema, catalogue rows and default
// contents, or as a copy of a template survey) and copies an open survey for Save As. It works on
// one connection, DBLite: the one it was given, or the one it made itself on the file it opened or
// created, which it owns and closes when it goes.
#pragma once

#include <QString>
#include <memory>

class Database;
class QObject;

// What Save As needs of the document window whose survey it copies.
class SaveAsWindow {
  public:
    virtual ~SaveAsWindow() = default;
    // The window's connection, inside its open transaction (unsaved changes included).
    virtual Database* DBLite() = 0;
    // Remembers the file chosen in the last Save As.
    virtual void SetFldGuardarComo(const QString& path) = 0;
    // Saves the document: commits its transaction and begins the next.
    virtual void Guardar() = 0;
};

class clsEstructura {
  public:
    explicit clsEstructura(Database* db = nullptr);
    ~clsEstructura();
    clsEstructura(const clsEstructura&) = delete;
    clsEstructura& operator=(const clsEstructura&) = delete;

    // True when the survey file may be opened: it is a sound survey database (SQLite's quick
    // check passes), no newer program wrote it, and its structure is the current one and
    // complete (an older one is upgraded in place). A file that may not be written is opened
    // read-only. Nothing is written unless every check passed. Shows its own messages.
    bool AbrirArchivo(const QString& file);
    // The same on the caller's connection, which stays connected when the result is True.
    bool OpenOn(Database& db, const QString& file);
    // Asks for a file in the save dialog and copies the window's survey into it, leaving out the
    // results and/or the invitees. True when a new file was written.
    bool CopiarArchivo(const QString& source, SaveAsWindow* window, bool withoutResults,
                       bool withoutInvitees);
    // Creates a new survey at target: empty when templateFile is empty, else a copy of that
    // template survey brought to the current structure. True when the new document is ready.
    bool NuevoArchivo(const QString& target, const QString& templateFile = {});

    // The connection the object works on (owned when the object made it).
    Database* DBLite() const { return DBLite_; }
    // The window that the messages of this object belong to (none by default).
    void SetMessageParent(QObject* parent) { messageParent_ = parent; }

    // The name that Save As proposes for a survey shown under displayName ("Poll.ovs" gives
    // "PollBackup.ovs").
    static QString ProposedSaveAsName(const QString& displayName);
    // The file-dialog filter of survey documents.
    static QString SurveyFileFilter();

    static QString kNombreArchivoGuardarComo();
    static QString kErrorBD();
    static QString kErrorArchivoYaAbierto();
    static QString kErrorIntentoAbrirVersionArchivoFutura();
    static QString kErrorArchivoYaEstaSiendoUsado();
    static QString kErrorGuardandoArchivoNoExiste();
    static QString kErrorGuardandoArchivo();
    static QString kErrorGuardandoArchivoCopiandoBD();
    static QString kErrorArchivoCorrupto();
    static QString kErrorDestinoSoloLectura();
    static QString kErrorNombreDemasiadoLargo();
    static QString kCorreoFromDefecto();
    static QString kCorreoSubjectDefecto();
    static QString kCorreoBodyDefecto();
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

    bool NuevoArchivoVacio(const QString& target);
    bool NuevoArchivoDesdePlantilla(const QString& target, const QString& templateFile);
    // The version checks that every survey passes before a window shows it.
    bool CheckVersions();
    // Makes (and owns) a new connection, which becomes DBLite.
    Database& NewConnection();
    void DropConnection();
    void Insert(const QString& sql, const QString& code, const QList<QVariant>& params = {});
    void ShowError(const QString& text) const;

    Database* DBLite_ = nullptr;
    std::unique_ptr<Database> owned_;
    QObject* messageParent_ = nullptr;
};
