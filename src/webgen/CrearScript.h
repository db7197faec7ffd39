// CrearScript: writes the web survey folder of the open survey document into a folder the user
// chose, and the preview page of one page into the program's private temporary folder. The
// writer makes the HTML itself (HTMLEngine), takes the other files' texts from WebSurveyParts and
// publishes the files the survey's HTML template names (its pictures and style sheet).
// The folder is walked once and held (FilePlacer::Target); every file is written whole into the
// run's staging folder beside it, relative to the private folder held there, and put in place
// from there; a file that cannot be made or written is reported by name, leaving the previous file
// of that name as it was. Only a complete web survey locks the survey's structure.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "common/platform/Outcome.h"
#include "common/platform/StorageFault.h"
#include "webgen/WebSurveyParts.h"
#include "webgen/cEncuesta.h"
#include "webgen/cPaginas.h"

class LeftoverSweep;
namespace FilePlacer {
class Target;
}
namespace FolderWay {
class Held;
}

class Database;
class QDir;

class CrearScript {
  public:
    // What a run wrote and what it could not. The run's outcome is written when every file was
    // (Completo); its messages are what else the user must hear (the window shows them first).
    struct Escritura {
        QStringList escritos;        // the files written, in order
        QStringList problemas;       // one line per file not written, naming it and why
        bool bloqueada = false;      // the survey's structure was locked (a complete web survey)
        bool claveNueva = false;     // the survey's access key was made by this run: save it
        bool claveCambiada = false;  // the new key replaced one the document held: upload it all
        // The survey's id (SurveyIdentity), which the class file names, was made by this run: save it.
        bool documentoNuevo = false;
        // The folder holds another survey's web survey and the run was not told to replace it:
        // nothing was written (the words are the problem's).
        bool otraEncuesta = false;
        bool discoLleno = false;  // a write met a full or failing disk; nothing more was tried
        bool Completo() const { return problemas.isEmpty(); }
    };

    // Which access key the files name. A document may come from somebody else with a key its
    // sender chose, so a run makes a new key unless the author says that this is the survey
    // already published and collecting answers; even then it keeps the stored key only when the
    // document holds its respondents or invitees (SurveyAccessKey::MayKeep).
    enum class Clave { Nueva, LaPublicada };

    // Whether the files may replace another survey's web survey in the folder (one that another
    // document wrote, or whose files answer to another key or store on another database,
    // WebSurveyFolder::OtherSurvey): only on the author's word, given to the question that says
    // what is there.
    enum class Carpeta { SinOtraEncuesta, SobreOtraEncuesta };

    // The parts default to the program's generators.
    explicit CrearScript(Database* db, std::unique_ptr<WebSurveyParts> parts = {});

    // Writes the web survey into the folder (created when missing) and, when every file was written, locks
    // the survey in its open transaction. The files are written into a private folder beside it (inside it
    // only where its parent cannot take one) and moved into place at the run's end: a new folder in one
    // rename, so that a killed run shows no folder or the whole of it; into a folder that is there, the
    // survey script and install.php there go first and come back last, after every other file, so that a
    // run killed meanwhile leaves no survey to serve. Nothing of the program's stays in the folder where the
    // parent took the private folder (what a killed run left goes when the next run begins). After a full or
    // failing disk no further file is tried and none goes into place. The folder is judged (and the private
    // folder made) before anything of the document changes; then the access key comes, in the open
    // transaction (claveNueva when new). `guardarClave` keeps a new key on disk before any file naming it is
    // placed; when it fails, the document gets its earlier key back and nothing is placed. Without it the
    // files written name the new key, so the caller saves the document even when a file is missing. The
    // folder is remembered in the preferences as the last script folder. A script file name that
    // IsScriptFileName refuses, and a folder that holds another survey's web survey unless `carpetaAjena`
    // says to replace it, stop the run before anything is written.
    OutcomeWith<Escritura> CrearScript_PHP(const QString& carpeta, Clave clave = Clave::Nueva,
                                           const std::function<bool()>& guardarClave = {},
                                           Carpeta carpetaAjena = Carpeta::SinOtraEncuesta);
    // Writes the preview page of the page, with the check script for a page that calls it and the
    // calendar files for a date page, into the private temporary folder (PreviewFile); a preview
    // that cannot be made (no template) or written leaves the earlier one.
    OutcomeWith<Escritura> CrearPreview_HTML(int pagid);
    // The date picker's files into the folder, "calbtn.png" first; none of the others when the
    // button picture cannot be written.
    void ExportaArchivosCalendario(const QString& carpeta, OutcomeWith<Escritura>& resultado);

    static QString PreviewFile();

    // What the author is told where the survey could not be saved after its web survey was put in
    // place: the folder (%1) answers to the key the survey file holds, and is to be uploaded.
    static QString kEscritaSinGuardar();

    static QString kErrorNoSePuedeCrearArchivoTemporalNoEsEscribibleDirectorio();
    static QString kmsgErrorCouldNotCreateScript();
    static QString kSelectFolderPromptText();
    static QString kSelectFolderTitle();

  private:
    // Writes one file (path: its place; in a run, below the run's folder, written into the staging
    // folder), its bytes made by `make`; nothing when `make` raises or has none, which is reported
    // with `whyMissing` (its %1 the file). `shown` names the file in the report.
    bool Write(const QString& path, const QString& shown,
               const std::function<std::optional<QByteArray>()>& make, const QString& whyMissing,
               OutcomeWith<Escritura>& resultado);
    // The files the survey's template names (its pictures, its style sheet) into the folder.
    void PublishTemplateFiles(const QString& carpeta, OutcomeWith<Escritura>& resultado);

    // The two runs; their public callers set the outcome's state from what was written.
    OutcomeWith<Escritura> EscribirScript_PHP(const QString& carpeta, Clave clave,
                                              const std::function<bool()>& guardarClave,
                                              Carpeta carpetaAjena);
    OutcomeWith<Escritura> EscribirPreview_HTML(int pagid);
    // The steps of EscribirScript_PHP. Where the files go: the folder (held, or its parent held where
    // the run makes it) and the private folder of the run's staging folder they are written to
    // first, the web survey's folder and its resources folder standing there.
    struct Destino {
        QString carpeta;
        QByteArray nombre;  // the folder's name in its parent
        bool carpetaNueva = false;
        std::shared_ptr<FilePlacer::Target> target;  // the folder, or its parent for a new one
        std::shared_ptr<LeftoverSweep> dentro;       // what a killed run left inside goes first
        LeftoverSweep* sweep = nullptr;
        std::shared_ptr<FolderWay::Held> privada;
        std::shared_ptr<FolderWay::Held> web;
        std::shared_ptr<FolderWay::Held> resources;
    };
    // True, the reason in the problems, when the script's name or the answer server refuses the run.
    bool Rechazada(const QString& script, OutcomeWith<Escritura>& resultado);
    // True, the words in the problems, when the folder holds another survey's web survey and the
    // author did not say to replace it.
    bool DeOtraEncuesta(const QString& carpeta, Carpeta carpetaAjena, OutcomeWith<Escritura>& resultado);
    // Judges the way to the folder and holds it, and makes the private folder; false, the words in
    // the problems, when the folder takes nothing or the disk takes no private folder. Before
    // anything of the document changes.
    bool PrepararCarpeta(const QString& carpeta, Destino& destino, OutcomeWith<Escritura>& resultado);
    // Puts what was written in the private folder into place, keeping the new key on disk first;
    // false when the key could not be kept and nothing was placed.
    bool ColocarEscritos(const QString& claveAnterior, const std::function<bool()>& guardarClave,
                         Destino& destino, OutcomeWith<Escritura>& resultado);
    // The folder that the run made goes into place whole; into one that is there, the files one by
    // one, the survey script last. Escritos then name the places.
    static void Colocar(Destino& destino, OutcomeWith<Escritura>& resultado);
    static void ColocarEnCarpeta(Destino& destino, OutcomeWith<Escritura>& resultado);
    // Writes the file at path (below the run's folder) into its staging folder: the empty text, or
    // why not with *fallo telling a full or failing disk.
    static QString Stage(Destino& destino, const QString& path, const QByteArray& bytes,
                         StorageFault::Tipo* fallo);
    // Locks the survey once its whole web survey was written.
    void BloquearEncuesta(OutcomeWith<Escritura>& resultado);
    // The files of the web survey into folder (resources its resources folder), script the
    // survey script's name.
    void EscribirArchivos(const QDir& folder, const QString& resources, const QString& script,
                          OutcomeWith<Escritura>& resultado);
    // The key step of a run, in the open transaction, with the survey's id for a document that has
    // none yet; false when the run must stop (the reason is in the problems).
    bool PrepararClave(Clave clave, OutcomeWith<Escritura>& resultado);
    // Keeps a new key (or a new id) on disk through guardarClave before a file naming it is
    // placed; when that fails the earlier key comes back, the reason is in the problems and the
    // run must stop.
    bool GuardarClave(const QString& anterior, const std::function<bool()>& guardarClave,
                      OutcomeWith<Escritura>& resultado);
    // Gives the document its earlier key back (unsaved): no file names the new one.
    void DevolverClave(const QString& anterior, OutcomeWith<Escritura>& resultado);

    Database* DBSQLite;
    cEncuesta Encuesta;
    cPaginas Paginas;
    std::unique_ptr<WebSurveyParts> Parts;
    // Where Write stages the files of the run under way; none for the preview.
    Destino* destino_ = nullptr;
};
