/*
 * Creates, opens and copies survey documents, gathering what went wrong in messages_ instead of
 * showing it. DBLite_ is the connection the methods work on: it may be the caller's, or the one
 * NewConnection makes and owned_ keeps. Opening goes from a probe through refusal of foreign SQL,
 * a soundness check and the version checks to a repair of stored counts, in that order. New files
 * and copies are built under a temporary name by a StagedSurveyFile; BuildStagedFile runs the
 * build step, closes the connection and only then puts the file at its target. A new empty survey
 * is filled by ArmarEstructuraVacia, which has CrearTablas lay down tables, indices and catalogue
 * rows before it adds the default settings and pages.
 */
#include "document/clsEstructura.h"

#include <QDir>
#include <QFileInfo>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/SurveyFileLock.h"
#include "common/sql/Database.h"
#include "common/sql/JournalFiles.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/DocumentServices.h"
#include "document/EncodingCatalogue.h"
#include "document/Respuestas.h"
#include "document/StagedSurveyFile.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDefinitions.h"
#include "document/SurveyFiles.h"
#include "document/SurveyIdentity.h"
#include "document/SurveyIndices.h"
#include "document/SurveySchema.h"
#include "document/clsGuardarComo.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;

namespace {

using ModMensajes::kStopIcon;

// Save As's words for what stands at the chosen name: its own sentence after the refusal's.
QString SaveAsRefused(const QString& why) {
    // The reason comes as a phrase and is made a sentence: "the name is taken" becomes "The name
    // is taken." on a line of its own below the headline.
    return clsEstructura::kErrorGuardandoArchivo() + QLatin1Char('\n') + why.left(1).toUpper() + why.mid(1) +
           QLatin1Char('.');
}

// A fixed INSERT and the call-site code handed on with it. Both are read as Latin-1, so translated
// text belongs in bound values, not here.
struct Statement {
    const char* sql;
    const char* code;
};

// Catalogue rows written before the invitation settings.
constexpr Statement kCataloguesFirst[] = {
    // The server kinds, numbered 1 to 8 in this order (ServerKinds::Numero; 7 is the download's HTTP).
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'MySQL 3.23.x - 4.0.x ')", "c10q135"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'MySQL 4.1.x - 5.x')", "c10q136"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'PostgreSQL')", "c10q137"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'MS-Access DSN')", "c10q138"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'MS-Access DSN-Less')", "c10q139"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'MS-SQL DSN')", "c10q140"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'HTTP')", "c10q141"},
    {"INSERT INTO bddctipos (tdbid, tipo) VALUES (NULL, 'SQLite')", "c10q141-1"},

    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('databasetype')", "c10q165"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql323host')", "c10q166"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql323user')", "c10q167"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql323pass')", "c10q168"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql323port')", "c10q169"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql323db')", "c10q170"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql41xhost')", "c10q171"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql41xuser')", "c10q172"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql41xpass')", "c10q173"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql41xport')", "c10q174"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mysql41xdb')", "c10q175"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('postgrehost')", "c10q176"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('postgreuser')", "c10q177"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('postgrepass')", "c10q178"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('postgreport')", "c10q179"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('postgredb')", "c10q180"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('accessdsn')", "c10q181"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('accessdsnpass')", "c10q182"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('accesspath')", "c10q183"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('accesspathpass')", "c10q184"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('mssqldsn')", "c10q185"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('sqlitedb')", "c10q185-1"},
    {"INSERT INTO bdddconexionoriginal (atributo) VALUES ('prefix')", "c10q186"},

    {"INSERT INTO vercphp (phpid, version) VALUES (NULL, '410')", "c10q187"},

    // The question types under the numbers of QuestionTypes::Tipo, the text area (2) left out.
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (1, 'TEXTO SIMPLE')", "c10q188"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (3, 'RADIO COLUMNA')", "c10q189"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (4, 'RADIO FILA')", "c10q190"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (5, 'POPUP MENU')", "c10q191"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (6, 'CHECK BOX COLUMNA')", "c10q192"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (7, 'CHECK BOX FILA')", "c10q193"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (8, 'LISTA')", "c10q194"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (9, 'EVALUACION')", "c10q195"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (10, 'CLASIFICACION')", "c10q195-1"},
    {"INSERT INTO prectipos (tipid, tipopregunta) VALUES (11, 'FECHA')", "c10q195-2"},

    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (1, 'rangocaracteres')", "c10q196"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (2, 'rangonumerico')", "c10q197"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (3, 'rangocheckboxes')", "c10q198"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (4, 'emailvalido')", "c10q199"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (5, 'formatofecha')", "c10q199-2"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (6, 'rangofecha')", "c10q199-3"},
    {"INSERT INTO valctipos (valid, tipovalidacion) VALUES (0, 'valorrequerido')", "c10q199-1"},

    // The validation kinds each question type offers: (valctipos' valid, QuestionTypes number).
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (1, 1)", "c10q200"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (2, 1)", "c10q201"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (3, 6)", "c10q202"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (3, 7)", "c10q203"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (3, 8)", "c10q204"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (4, 1)", "c10q205"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 1)", "c10q205-1"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 3)", "c10q205-2"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 4)", "c10q205-3"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 5)", "c10q205-4"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 6)", "c10q205-5"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 7)", "c10q205-6"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 8)", "c10q205-7"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 9)", "c10q205-8"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (0, 10)", "c10q205-9"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (5, 11)", "c10q205-11"},
    {"INSERT INTO valctipospregunta (valid, tipid) VALUES (6, 11)", "c10q205-12"},
};

// The first encoding row gets the code c10q206 and the next ones count up from there.
constexpr int kFirstEncodingCode = 206;

// Catalogue rows written after the invitation settings.
constexpr Statement kCataloguesLast[] = {
    // The filter condition kinds, numbered 1 to 8 in this order as FilterKinds::Tipo names them.
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'registros')", "c10q260"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'fecha')", "c10q261"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'respuesta')", "c10q262"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'usuario')", "c10q263"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'puntos')", "c10q264"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'abierta')", "c10q284"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'abiertafecha')", "c10q285"},
    {"INSERT INTO filctipos (fitid, tipofiltro) VALUES (NULL, 'invitationdata')", "c10q286"},

    {"INSERT INTO detccampos (detid, descripcion) VALUES (-1, 'susid')", "c10q267"},
    {"INSERT INTO detccampos (detid, descripcion) VALUES (-2, 'direccion IP')", "c10q268"},
    {"INSERT INTO detccampos (detid, descripcion) VALUES (-3, 'nombre')", "c10q269"},
    {"INSERT INTO detccampos (detid, descripcion) VALUES (-4, 'email')", "c10q270"},
    {"INSERT INTO detccampos (detid, descripcion) VALUES (-5, 'puntos')", "c10q271"},
    {"INSERT INTO detccampos (detid, descripcion) VALUES (-6, 'extradata')", "c10q273"},

    {"INSERT INTO detdcolumnas (detid, ordenado) VALUES (-1, 'asc')", "c10q272"},

    {"INSERT INTO forcfecha VALUES (1, 'mmddyyyy')", "c10q276"},
    {"INSERT INTO forcfecha VALUES (2, 'mmddyy')", "c10q277"},
    {"INSERT INTO forcfecha VALUES (3, 'ddmmyyyy')", "c10q278"},
    {"INSERT INTO forcfecha VALUES (4, 'ddmmyy')", "c10q279"},
    {"INSERT INTO forcfecha VALUES (5, 'yyyymmdd')", "c10q280"},
    {"INSERT INTO forcfecha VALUES (6, 'yymmdd')", "c10q281"},
    {"INSERT INTO forcfecha VALUES (7, 'yyyyddmm')", "c10q282"},
    {"INSERT INTO forcfecha VALUES (8, 'yyddmm')", "c10q283"},
};

}  // namespace

// ---- Named texts ---------------------------------------------------------------------------

QString clsEstructura::kNombreArchivoGuardarComo() {
    // Added to the survey's own name when a name for a copy is proposed.
    return LocalText("clsEstructura.kNombreArchivoGuardarComo", "Backup");
}
// %1 is the journal's file name, filled in by DiarioPendiente.
QString clsEstructura::kErrorDiarioPendiente() {
    return LocalText(
        "clsEstructura.kErrorDiarioPendiente",
        "Error: This survey cannot be opened now: a save of it was cut short (the program or the "
        "computer stopped in the middle of it), and its journal \"%1\" beside it holds what puts "
        "the survey back as it was last saved. Putting it back needs the survey file and its "
        "folder to be writable: make them writable and open the survey again. Nothing was "
        "changed.");
}

// %1 is the journal's name and %2 its owner; %2 stands several times and each place is filled.
QString clsEstructura::kErrorDiarioPendienteAjeno() {
    return LocalText(
        "clsEstructura.kErrorDiarioPendienteAjeno",
        "Error: This survey cannot be opened now: a save of it by the user %2 was cut short, and "
        "its journal \"%1\", which belongs to %2, holds what puts the survey back as it was last "
        "saved. Only someone who may write that journal can put the survey back: once the user "
        "%2 or an administrator has opened the survey, it opens here again. Nothing was "
        "changed.");
}

// Ends in a comma because the callers append the reason to it.
QString clsEstructura::kErrorBD() {
    return LocalText("clsEstructura.kErrorBD", "Error: The database could not be created,");
}
// %1 is the file name and %2 the failure. It comes with a caution icon, since the save itself went
// through.
QString clsEstructura::kAvisoNombreSinConfirmar() {
    return LocalText("clsEstructura.kAvisoNombreSinConfirmar",
                     "\"%1\" was saved, but the disk reported a failure (%2) as its folder was being "
                     "written: the file may be gone after the computer stops unexpectedly. Check the disk, "
                     "and save the survey again.");
}

// Told when the probe finds the file locked on opening. The busy target of a new file or a copy
// has a text of its own, kErrorArchivoYaEstaSiendoUsado, so the two can be translated apart.
QString clsEstructura::kErrorArchivoYaAbierto() {
    return LocalText("clsEstructura.kErrorArchivoYaAbierto", "Error: The file is already open.");
}
QString clsEstructura::kErrorIntentoAbrirVersionArchivoFutura() {
    return LocalText(
        "clsEstructura.kErrorIntentoAbrirVersionArchivoFutura",
        "Error: You are trying to open a file created with a more recent version of Orvenda Survey.");
}
QString clsEstructura::kErrorArchivoYaEstaSiendoUsado() {
    return LocalText("clsEstructura.kErrorArchivoYaEstaSiendoUsado", "Error: The file is already open.");
}
// CopiarArchivo also uses this text when no target is given or no document is open.
QString clsEstructura::kErrorGuardandoArchivoNoExiste() {
    return LocalText("clsEstructura.kErrorGuardandoArchivoNoExiste",
                     "Error: The  origin file does not exist.");
}
QString clsEstructura::kErrorGuardandoArchivo() {
    return LocalText("clsEstructura.kErrorGuardandoArchivo", "Error: Unable to save this survey.");
}
// Told when the copy fails and no disk fault explains it; it follows the copier's own messages.
QString clsEstructura::kErrorGuardandoArchivoCopiandoBD() {
    return LocalText("clsEstructura.kErrorGuardandoArchivoCopiandoBD",
                     "Error: The data could not be copied.");
}
// Taken from clsVersiones, so that a damaged file is told in the same words whichever class finds
// it.
QString clsEstructura::kErrorArchivoCorrupto() {
    return clsVersiones::kErrorArchivoCorrupto();
}
// %1 is the program's name and %2 the list of what was found; ObjetosAjenos fills both.
QString clsEstructura::kErrorObjetosAjenos() {
    return LocalText("clsEstructura.kErrorObjetosAjenos",
                     "Error: This file was not opened. It holds SQL of its own that %1 never writes "
                     "into a survey: %2. Such SQL can change what the survey publishes and what it "
                     "downloads, so the file is refused; none of it ran and nothing in the file was "
                     "changed. Ask whoever gave you the file for a copy without it.");
}
// The 8 characters are those of "-journal", which SQLite adds to the database's name for its
// rollback journal.
QString clsEstructura::kErrorNombreDemasiadoLargo() {
    return LocalText("clsEstructura.kErrorNombreDemasiadoLargo",
                     "Error: The file name is too long: the database needs room beside it for a journal "
                     "file whose name is 8 characters longer. Choose a shorter name.");
}
QString clsEstructura::kErrorDestinoSoloLectura() {
    return LocalText("clsEstructura.kErrorDestinoSoloLectura",
                     "Error: The chosen file is read only and cannot be replaced.");
}
QString clsEstructura::kCorreoFromDefecto() {
    return LocalText("clsEstructura.kCorreoFromDefecto", "surveys@example.com");
}
QString clsEstructura::kCorreoSubjectDefecto() {
    return LocalText("clsEstructura.kCorreoSubjectDefecto", "Survey Invitation");
}
// The mark <<ic>> stays in the stored text as it is; %1 is the one place filled in here.
QString clsEstructura::kCorreoBodyDefecto() {
    // The marker is put in, not written in: a translation has it in the words the run looks for.
    // A translation without the place for it is kept as given.
    return LocalText("clsEstructura.kCorreoBodyDefecto",
                     "You are invited to take this survey  \"%1\".   Write this code: <<ic>> to answer the "
                     "survey.")
        .replace(QStringLiteral("%1"), kMarcadorURL());
}
// Ends up in the stored body of each new document. A changed translation therefore reaches new
// surveys, while existing ones keep the words they were made with.
QString clsEstructura::kMarcadorURL() {
    return LocalText("clsEstructura.kMarcadorURL", "Your URL HERE");
}
// This and the page texts below are stored in pagddatos when a survey is made, in the language of
// that moment; a later change of language leaves them as they are.
QString clsEstructura::kPaginaBienvenida() {
    return LocalText("clsEstructura.kPaginaBienvenida", "Welcome");
}
QString clsEstructura::kBienvenidos() {
    return LocalText("clsEstructura.kBienvenidos", "Welcome");
}
QString clsEstructura::kBienvenidosEncuesta() {
    return LocalText("clsEstructura.kBienvenidosEncuesta", "Welcome to the survey");
}
QString clsEstructura::kPaginaGracias() {
    return LocalText("clsEstructura.kPaginaGracias", "Thank You");
}
QString clsEstructura::kGracias() {
    return LocalText("clsEstructura.kGracias", "Thank You");
}
QString clsEstructura::kGraciasEncuesta() {
    return LocalText("clsEstructura.kGraciasEncuesta", "Thank you for completing the survey.");
}
// This and the three texts after it are starting values for encdatributo, read back through
// SurveySettings, so changing one here does not touch existing documents.
QString clsEstructura::kInvitacionErrorLoginDefecto() {
    return LocalText("clsEstructura.kInvitacionErrorLoginDefecto",
                     "You wrote an invalid invitation code, please try again.");
}
QString clsEstructura::kInvitacionYaContestoDefecto() {
    return LocalText("clsEstructura.kInvitacionYaContestoDefecto", "You already took this survey.");
}
QString clsEstructura::kInvitacionMensajeCampoDefecto() {
    return LocalText("clsEstructura.kInvitacionMensajeCampoDefecto", "Invitation code:");
}
QString clsEstructura::kInvitacionMensajeAntesDefecto() {
    return LocalText("clsEstructura.kInvitacionMensajeAntesDefecto",
                     "Welcome, this survey is by invitation only.");
}

// ---- Object ----------------------------------------------------------------------------------

clsEstructura::clsEstructura(Database* db) : DBLite_(db) {}

// Defined here, where Database is a complete type, as destroying the connection held by owned_
// requires.
clsEstructura::~clsEstructura() = default;

// Queues the text with the stop icon and shows nothing. Notices that are no errors are appended to
// messages_ directly with their own icon.
void clsEstructura::Tell(const QString& text) {
    messages_.append({text, Platform::ProductName(), kStopIcon});
}

// Replaces the connection made by an earlier call, which is destroyed: a reference or pointer to
// it must not be used afterwards. DBLite_ moves to the new one, so Insert and CheckVersions work
// on it at once.
Database& clsEstructura::NewConnection() {
    owned_ = std::make_unique<Database>();
    DBLite_ = owned_.get();
    return *owned_;
}

// Closes just the connection this object made. One handed to the constructor or to OpenOn belongs
// to the caller and stays open.
void clsEstructura::DropConnection() {
    if (owned_) {
        owned_->Close();
    }
}

// Runs on whatever DBLite_ points to at the time, so the caller must have set the connection
// first. Values that come from preferences or translations are passed in params and bound, not
// written into the SQL.
void clsEstructura::Insert(const QString& sql, const QString& code, const QList<QVariant>& params) {
    SQLExecutePro(DBLite_, sql, code, 0, params);
}

// Removes ".ovs" wherever it stands and in any letter case, then adds the word and a single
// extension at the end: "Clients.OVS" becomes "Clients", then "ClientsBackup", which goes through
// ConvertirNombreArchivo before ".ovs" is added.
QString clsEstructura::ProposedSaveAsName(const QString& displayName) {
    QString name = displayName;
    name.remove(QStringLiteral(".ovs"), Qt::CaseInsensitive);
    name += kNombreArchivoGuardarComo();
    return ModFuncionesGenerales::ConvertirNombreArchivo(name) + QStringLiteral(".ovs");
}

// Puts the proposed name in the folder of the source. Whether a file of that name exists is not
// looked at here.
QString clsEstructura::ProposedSaveAsPath(const QString& source) {
    const QFileInfo sourceInfo(source);
    return sourceInfo.absoluteDir().filePath(ProposedSaveAsName(sourceInfo.fileName()));
}

// ---- Schema ----------------------------------------------------------------------------------

void clsEstructura::CrearTablas() {
    // Read once, so that the three verdcontrol rows below carry the same date even when the work
    // runs past midnight.
    const QString today = Platform::SystemClock().Now().date().toString(QStringLiteral("yyyy-MM-dd"));
    // Everything in the connected database goes first, since CREATE TABLE fails on a name that is
    // taken. So this belongs on a new or disposable file, within the caller's transaction.
    BorrarTablas();
    BorrarIndices();
    for (const SurveyTableStatement& table : SurveySchema::Tables()) {
        SQLExecutePro(DBLite_, QString::fromLatin1(table.sql), QString::fromLatin1(table.code));
    }
    // Needs the tables above. The default rows come after the indices and so have to satisfy any
    // unique one among them.
    CrearIndices();
    InsertarDatosDefecto();
    // Its status is not looked at: a document without template rows is still complete.
    DocumentServices::TemplateInstaller().InsertarTemplateHTMLDefecto(DBLite_);

    const AppInfo& app = Platform::Application();
    // The structure number is the program's own constant, so it can be put straight into the SQL;
    // the date is bound.
    Insert(QStringLiteral(
               "INSERT INTO verdcontrol (verid, descripcion, valor, fecha) Values (1, 'estructura', %1, ?)")
               .arg(clsVersiones::kCurrentStructure),
           QStringLiteral("c10q241"), {today});
    // Stored as text with dots: major 4, minor 2 and bug 1 give "4.2.1".
    Insert(
        QStringLiteral(
            "INSERT INTO verdcontrol (verid, descripcion, valor, fecha) Values (2, 'versionprograma', ?, ?)"),
        QStringLiteral("c10q242"),
        {QStringLiteral("%1.%2.%3").arg(app.MajorVersion()).arg(app.MinorVersion()).arg(app.BugVersion()),
         today});
    Insert(QStringLiteral(
               "INSERT INTO verdcontrol (verid, descripcion, valor, fecha) VALUES(3, 'locked', 'False', ?)"),
           QStringLiteral("c10q244"), {today});
}

// Drops what the catalogue lists instead of a fixed set, so tables outside the schema go as well.
// The names are quoted because such a table may have a name that is no plain identifier.
void clsEstructura::BorrarTablas() {
    for (const QString& name :
         QueryHelpers::CatalogueNames(DBLite_, QStringLiteral("table"), QStringLiteral("c10q54"))) {
        SQLExecutePro(DBLite_, QStringLiteral("DROP TABLE ") + QueryHelpers::QuotedIdentifier(name),
                      QStringLiteral("c10q55"));
    }
}

// SQLite drops a table's indices together with the table, so after BorrarTablas there is little
// left to do; IF EXISTS lets the loop pass over a name that has gone meanwhile.
void clsEstructura::BorrarIndices() {
    for (const QString& name :
         QueryHelpers::CatalogueNames(DBLite_, QStringLiteral("index"), QStringLiteral("c10q52"))) {
        SQLExecutePro(DBLite_, QStringLiteral("DROP INDEX IF EXISTS ") + QueryHelpers::QuotedIdentifier(name),
                      QStringLiteral("c10q53"));
    }
}

// Creates the indices every survey has, each under the call-site code meant for building a schema.
// The tables must exist already.
void clsEstructura::CrearIndices() {
    for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
        SQLExecutePro(DBLite_, QString::fromLatin1(index.sql), QString::fromLatin1(index.schemaCode));
    }
}

// Expects empty tables. Many rows leave their id NULL and are numbered as they are inserted, so
// the order of the rows is part of the data: a row put in the middle would shift the numbers after
// it, which the program and stored settings refer to.
void clsEstructura::InsertarDatosDefecto() {
    for (const Statement& row : kCataloguesFirst) {
        Insert(QString::fromLatin1(row.sql), QString::fromLatin1(row.code));
    }
    int code = kFirstEncodingCode;
    for (const char* name : EncodingCatalogue::Names()) {
        // The order of EncodingCatalogue::Names() decides the endid numbers. The codes count along
        // with it: the first name has c10q206, the third c10q208.
        Insert(QStringLiteral("INSERT INTO endctipos (endid, nombre, value) VALUES (NULL, ?, '')"),
               QStringLiteral("c10q%1").arg(code++), {QString::fromLatin1(name)});
    }

    const QString invitation =
        QStringLiteral("INSERT INTO invdparametros (inpid, descripcion, valor) VALUES (NULL, ?, ?)");
    Insert(invitation, QStringLiteral("c10q246"), {QStringLiteral("url"), QString("")});
    Insert(invitation, QStringLiteral("c10q246-1"), {QStringLiteral("urluser"), QString("")});
    Insert(invitation, QStringLiteral("c10q246-2"), {QStringLiteral("urlpass"), QString("")});
    // The three e-mail rows start with translated words, so they are bound as values and cannot
    // stand in the fixed statement lists.
    Insert(invitation, QStringLiteral("c10q247"), {QStringLiteral("emailfrom"), kCorreoFromDefecto()});
    Insert(invitation, QStringLiteral("c10q248"), {QStringLiteral("emailsubject"), kCorreoSubjectDefecto()});
    Insert(invitation, QStringLiteral("c10q249"), {QStringLiteral("emailbody"), kCorreoBodyDefecto()});
    const char* emptyKeys[] = {"tipobdid", "host", "user",  "pass",  "database",
                               "port",     "name", "email", "extra", "table"};
    // The ten keys take the codes c10q250 to c10q259, right up to the c10q260 that opens
    // kCataloguesLast. An eleventh key would share that code, and error reports could no longer
    // tell the two apart.
    code = 250;
    for (const char* key : emptyKeys) {
        Insert(invitation, QStringLiteral("c10q%1").arg(code++), {QString::fromLatin1(key), QString("")});
    }

    // Kept apart from the first list so that the rows go in by the sequence of their codes, after
    // the invitation settings.
    for (const Statement& row : kCataloguesLast) {
        Insert(QString::fromLatin1(row.sql), QString::fromLatin1(row.code));
    }
}

// ---- Default contents ------------------------------------------------------------------------

void clsEstructura::ArmarEstructuraVacia() {
    // The preferences are all read before CrearTablas drops anything, so a failure in reading them
    // leaves the database as it was.
    const NewSurveyPreferences& preferences = DocumentServices::Preferences();
    QStringList families;
    QString family;
    QString size;
    QColor pageColor;
    QColor questionColor;
    QColor answerColor;
    preferences.ConsultarFuentesFamilias(families, family);
    preferences.ConsultarFuenteTamano(size);
    preferences.ConsultarColoresPagina(pageColor);
    preferences.ConsultarColoresPregunta(questionColor);
    preferences.ConsultarColoresRespuesta(answerColor);

    // Must come before the inserts below: it empties the database and makes the tables they write
    // to.
    CrearTablas();

    using ModFuncionesGenerales::ColorToString;
    // The value is a QString, unlike the rest, because it may be translated or computed from the
    // preferences at run time.
    struct Setting {
        const char* key;
        QString value;
        const char* code;
    };
    const QString look =
        QStringLiteral("INSERT INTO htmdatributos (atrid, descripcion, valor) VALUES (NULL, ?, ?)");
    // Pages, questions and answers start with the same font and size and differ in colour alone.
    // The phpversion "1" is a phpid, that of the row '410' which the catalogue has put in vercphp.
    const Setting lookRows[] = {
        {"htmlplantilla", QString(""), "c10q21"},
        {"paginacss", QString(""), "c10q22"},
        {"preguntacss", QString(""), "c10q23"},
        {"respuestacss", QString(""), "c10q24"},
        {"phpversion", QStringLiteral("1"), "c10q25"},
        {"phpendofline", QStringLiteral("UNIX"), "c10q26"},
        {"paginafuente", family, "c10q27"},
        {"paginacolor", ColorToString(pageColor), "c10q28"},
        {"paginatamano", size, "c10q29"},
        {"preguntafuente", family, "c10q30"},
        {"preguntacolor", ColorToString(questionColor), "c10q31"},
        {"preguntatamano", size, "c10q32"},
        {"respuestafuente", family, "c10q33"},
        {"respuestacolor", ColorToString(answerColor), "c10q34"},
        {"respuestatamano", size, "c10q35"},
        {"encabezadoevaluacioncolor", QStringLiteral("196,220,235"), "c10q36"},
        {"fondoevaluacioncolor1", QStringLiteral("221,221,221"), "c10q37"},
        {"fondoevaluacioncolor2", QStringLiteral("255,255,255"), "c10q38"},
    };
    // The keys and values are bound, so a font name with a quote in it cannot break the statement.
    for (const Setting& row : lookRows) {
        Insert(look, QString::fromLatin1(row.code), {QString::fromLatin1(row.key), row.value});
    }

    // Four flags have always been written in lower case; readers compare without regard to case.
    const QString survey =
        QStringLiteral("INSERT INTO encdatributo (encid, descripcion, valor) VALUES (NULL, ?, ?)");
    // The keys must match the ones SurveySettings asks for letter by letter. The date rows start
    // without a value, which reads as no limit. The endid "2" points at the second encoding the
    // catalogue has just inserted.
    const Setting surveyRows[] = {
        {"nombrearchivo", QStringLiteral("survey.php"), "c10q39"},
        {"botonsiguiente", QStringLiteral("Continue"), "c10q40"},
        {"filtroip", QStringLiteral("false"), "c10q41"},
        {"filtrocookie", QStringLiteral("false"), "c10q42"},
        {"fechadesde", QString(""), "c10q43"},
        {"fechahasta", QString(""), "c10q44"},
        {"filtroerrorfecha", QString(""), "c10q45"},
        {"filtroerrorcookieip", QString(""), "c10q46"},
        {"progreso", QStringLiteral("false"), "c10q47"},
        {"filtrofecha", QStringLiteral("false"), "c10q48"},
        {"valorrequerido", QStringLiteral("Required Value"), "c10q49"},
        {"invitacion", QStringLiteral("False"), "c10q49-1"},
        {"cuestionario", QStringLiteral("False"), "c10q49-2"},
        {"filtroerrorlogininvitacion", kInvitacionErrorLoginDefecto(), "c10q49-3"},
        {"filtroerrorcontestoinvitacion", kInvitacionYaContestoDefecto(), "c10q49-4"},
        {"filtromensajeantescampo", kInvitacionMensajeCampoDefecto(), "c10q49-5"},
        {"filtromensajeparainvitar", kInvitacionMensajeAntesDefecto(), "c10q49-6"},
        {"fechaultimaactualizacion", QString(""), "c10q49-7"},
        {"preguntasenumeradas", QStringLiteral("False"), "c10q49-9"},
        {"continuarencuesta", QStringLiteral("False"), "c10q49-10"},
        {"usarencoding", QStringLiteral("False"), "c10q50"},
        {"endid", QStringLiteral("2"), "c10q51"},
    };
    for (const Setting& row : surveyRows) {
        Insert(survey, QString::fromLatin1(row.code), {QString::fromLatin1(row.key), row.value});
    }

    // The first page has order 1 and fin 0; the closing page below has order 2 and fin 1. Their
    // ids are given outright, so pagddatos must hold no pages yet.
    Insert(
        QStringLiteral(
            "INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (1, ?, ?, ?, 1, 0)"),
        QStringLiteral("c10q51-1"), {kPaginaBienvenida(), kBienvenidos(), kBienvenidosEncuesta()});
    Insert(
        QStringLiteral(
            "INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (2, ?, ?, ?, 2, 1)"),
        QStringLiteral("c10q51-2"), {kPaginaGracias(), kGracias(), kGraciasEncuesta()});
}

// ---- Opening ---------------------------------------------------------------------------------

bool clsEstructura::CheckVersions() {
    // Collects its own messages; they reach messages_ at the end of this method. The two early
    // returns happen before the structure is compared and tell their reason themselves.
    clsVersiones versions;
    // Reads only: nothing is written until every check has passed.
    bool passed = false;
    switch (versions.CheckProgramVersion(DBLite_)) {
        case clsVersiones::ProgramVersionCheck::NotASurvey:
            // A database without the version table is no survey: its checks would only fail in SQL.
            Tell(kErrorArchivoCorrupto());
            return false;
        case clsVersiones::ProgramVersionCheck::NewerProgram:
            Tell(kErrorIntentoAbrirVersionArchivoFutura());
            return false;
        case clsVersiones::ProgramVersionCheck::Unstamped:
            // A document without a program stamp goes to the structure check too, together with
            // the word whether this connection may write to it.
            passed = versions.CompararVersionEstructura(DBLite_, !DBLite_->IsReadOnly());
            break;
        case clsVersiones::ProgramVersionCheck::Accepted:
            passed = versions.CompararVersionEstructura(DBLite_);
            break;
    }
    // Taken over whether the check passed or not, so notices that come with a successful check
    // also reach the caller.
    messages_.append(versions.Messages());
    return passed;
}

// Opens the file on a connection of this object's own. An empty name ends before NewConnection, so
// a connection held from before survives it, and no message is left.
bool clsEstructura::AbrirArchivo(const QString& file) {
    messages_.clear();
    if (file.isEmpty()) {
        return false;
    }
    return OpenOn(NewConnection(), file);
}

// Gives the empty text when no journal waits. Otherwise a save was interrupted and SQLite must
// roll it back before the file can be read; the answer depends on whether the journal is another
// user's, and then names the owner.
QString clsEstructura::DiarioPendiente(const QString& file) {
    if (!JournalFiles::HasHotJournal(file)) {
        return {};
    }
    const JournalFiles::Obstacle journal = JournalFiles::InTheWay(file);
    return journal ? kErrorDiarioPendienteAjeno().arg(journal.name, journal.owner)
                   : kErrorDiarioPendiente().arg(QFileInfo(JournalFiles::JournalOf(file)).fileName());
}

// Chooses the words for a failed probe, from the most specific cause to the general one. It reads
// the error state of the connection, so it must be called before db.Close().
QString clsEstructura::FailedOpening(const Database& db, const QString& file) {
    // A journal SQLite is to play back still stands: SQLite could not put the survey back, and
    // that, not the file, is why it does not open.
    if (const QString waiting = DiarioPendiente(file); !waiting.isEmpty()) {
        return waiting;
    }
    // A file that is no database is told as damaged; for anything else SQLite's own message
    // follows the general text.
    return SurveyFiles::IsNoDatabase(db) ? kErrorArchivoCorrupto() : kErrorBD() + db.ErrorMessage();
}

// Opens the file on the given connection and leaves it open only on success; each failed step
// closes it. refusedFile_ tells the caller that the file itself was turned down: it is set for a
// failed probe, foreign SQL and an unsound file, but not for a busy file or a failed version
// check.
bool clsEstructura::OpenOn(Database& db, const QString& file, bool readOnly) {
    messages_.clear();
    refusedFile_ = false;
    // Set before any check, because CheckVersions works on DBLite_. It keeps pointing at this
    // connection after a failure, when the connection is closed.
    DBLite_ = &db;
    if (file.isEmpty()) {
        return false;
    }
    // A file that may not be written is read as it is: an upgrade is refused up front, and every
    // writer refuses before its SQL.
    const Database::OpenMode mode = !readOnly && SurveyFiles::IsWritableDocument(file)
                                        ? Database::OpenMode::ReadWrite
                                        : Database::OpenMode::ReadOnly;
    // One probe on the one connection, so a file that another program holds locked costs one busy
    // wait.
    switch (SurveyFiles::ConnectAndProbe(db, file, mode)) {
        // Another program holds the file, which says nothing against its contents, so refusedFile_
        // stays false and a later attempt may succeed.
        case SurveyFiles::ProbeResult::Busy:
            Tell(kErrorArchivoYaAbierto());
            db.Close();
            return false;
        case SurveyFiles::ProbeResult::Failed:
            // Told before the close, while the connection still has the error that explains the
            // failure.
            Tell(FailedOpening(db, file));
            refusedFile_ = true;
            db.Close();
            return false;
        case SurveyFiles::ProbeResult::Ok:
            break;
    }
    // Comes before the soundness check and the version checks, as the former may run expressions
    // stored in the file and the latter may write an upgrade.
    if (!RefuseForeignObjects(db)) {
        refusedFile_ = true;
        db.Close();
        return false;
    }
    if (!clsVersiones::IsSoundSurveyFile(&db)) {
        Tell(kErrorArchivoCorrupto());
        refusedFile_ = true;
        db.Close();
        return false;
    }
    // The reason is in messages_ already. This is the last step that can refuse the file.
    if (!CheckVersions()) {
        db.Close();
        return false;
    }
    // Writes to the document, so it waits until every check has passed.
    MendCounts(db);
    return true;
}

// An aid, not a condition of opening: a failure is dropped without a message and the survey opens
// all the same.
void clsEstructura::MendCounts(Database& db) {
    if (db.IsReadOnly()) {
        return;
    }
    // Undone as one when it fails (a full disk): the readers count what the figures do not
    // tell, and the next opening tries again.
    try {
        Respuestas(&db).MendFigures();
    } catch (const RuntimeException&) {
    }
}

// Returns true when the file may go on being opened, and false when it is refused, with the reason
// told. The caller closes the connection.
bool clsEstructura::RefuseForeignObjects(Database& db) {
    // The connection runs none of them; the file is refused whole, before any check or upgrade
    // writes, rather than changed: nothing of the survey needs them, so whoever made the file put
    // them there, and what else they changed the program cannot tell.
    QString refusal;
    try {
        refusal = ForeignSchemaRefusal(db);
    } catch (const RuntimeException&) {
        // A schema that cannot even be read gives no ground to judge it on, so the file is refused
        // as damaged instead of let through.
        Tell(kErrorArchivoCorrupto());
        return false;
    }
    if (refusal.isEmpty()) {
        return true;
    }
    Tell(refusal);
    return false;
}

// Gives the reason to refuse the file, or the empty text. Foreign triggers, views and virtual
// tables are looked for first; when there are some, the table definitions are not examined, so the
// user is told one kind of finding at a time.
QString clsEstructura::ForeignSchemaRefusal(Database& db) {
    if (const QStringList found = SurveySchema::ForeignObjects(&db); !found.isEmpty()) {
        return ObjetosAjenos(found);
    }
    // Before SQLite's checks, which run every CHECK of a table on each of its rows.
    if (const QStringList found = clsVersiones::ForeignDefinitions(&db); !found.isEmpty()) {
        return SurveyDefinitions::Refusal(found);
    }
    return {};
}

// Both values go in with a single arg call, because the listed names come from the file: one that
// contains "%2" is then shown as it is and not taken for a place to fill.
QString clsEstructura::ObjetosAjenos(const QStringList& found) {
    return kErrorObjetosAjenos().arg(Platform::ProductName(), SurveySchema::Listed(found));
}

// Judges a file by its path on a separate read-only connection, which closes when the method ends.
// The empty text means either that nothing was found or that the file could not be read, so it
// does not show that the file will open.
QString clsEstructura::ObjetosAjenosDe(const QString& file) {
    Database db;
    if (SurveyFiles::ConnectAndProbe(db, file, Database::OpenMode::ReadOnly) !=
        SurveyFiles::ProbeResult::Ok) {
        return {};
    }
    try {
        return ForeignSchemaRefusal(db);
    } catch (const RuntimeException&) {
        return {};
    }
}

// ---- Creating --------------------------------------------------------------------------------

bool clsEstructura::NuevoArchivo(const QString& target, const QString& templateFile) {
    // Judges the target and then hands over to one of two builders. The checks run while nothing
    // has been written, so a refusal leaves an existing file at the target untouched.
    messages_.clear();
    if (target.isEmpty()) {
        return false;
    }
    // The way judged before anything is looked at there: the lock's probe makes its file beside
    // the target.
    StagedSurveyFile staged(target);
    // The reason is the staging object's own and is appended to the general text.
    if (const QString why = staged.Refusal(); !why.isEmpty()) {
        Tell(kErrorBD() + why);
        return false;
    }
    // Two different holders are asked about: a window of this program, and somebody else's lock on
    // the file.
    if (SurveyFiles::IsOpenInWindow(target) || SurveyFileLock::IsHeldElsewhere(target)) {
        Tell(kErrorArchivoYaEstaSiendoUsado());
        return false;
    }
    if (SurveyFiles::IsReadOnlyTarget(target)) {
        Tell(kErrorDestinoSoloLectura());
        return false;
    }
    // Checked now because SQLite would fail later, at its first write, when it cannot create the
    // journal beside the file.
    if (!SurveyFiles::JournalNameFits(target)) {
        Tell(kErrorNombreDemasiadoLargo());
        return false;
    }
    return templateFile.isEmpty() ? NuevoArchivoVacio(staged)
                                  : NuevoArchivoDesdePlantilla(staged, templateFile);
}

// The last stage shared by new files and copies: it runs the build, closes the connection, puts
// the finished file at its target and, if asked, connects to it there. False from the build means
// that the build has told the reason; an exception passes through. In both cases Commit is not
// reached and the target keeps what it had.
bool clsEstructura::BuildStagedFile(StagedSurveyFile& staged, Database& db,
                                    const std::function<bool()>& build, const QString& commitFailure,
                                    bool reconnect) {
    bool built = false;
    try {
        built = build();
    } catch (...) {
        // The connection is closed before the exception goes on, so that no open handle is left on
        // the temporary file.
        db.Close();
        throw;
    }
    // Must happen before Commit: the connection is open on the temporary name, and a file that is
    // still held open cannot be renamed on every platform.
    db.Close();
    if (!built) {
        return false;
    }
    if (!staged.Commit()) {
        // A null commitFailure means a new survey, told with the staging error itself. Save As
        // passes its own sentence, which replaces that detail.
        QString told = commitFailure.isNull() ? kErrorBD() + staged.ErrorMessage() : commitFailure;
        // Another user's entry put at the name meanwhile is named, with whose it is.
        if (!commitFailure.isNull() && staged.Refused()) {
            told = SaveAsRefused(staged.ErrorMessage());
        }
        Tell(told);
        return false;
    }
    // The file is in place; a folder the disk did not confirm may lose its name in a crash.
    if (!staged.UnsyncedRename().isEmpty()) {
        // A notice and no failure: the method goes on and may still return true, so callers have
        // to look at the messages after a success too.
        messages_.append({kAvisoNombreSinConfirmar().arg(QFileInfo(staged.TargetPath()).fileName(),
                                                         staged.UnsyncedRename()),
                          Platform::ProductName(), ModMensajes::kCautionIcon});
    }
    // The connection is now on the final name. If this fails the method returns false although the
    // finished file is already at the target.
    if (reconnect && !db.Connect(staged.TargetPath(), Database::OpenMode::ReadWrite)) {
        Tell(kErrorBD() + db.ErrorMessage());
        return false;
    }
    return true;
}

namespace {

// Why a new survey file could not be made: a full disk in its words, else the reason given.
QString NotMade(const QString& target, StorageFault::Tipo fallo, const QString& reason) {
    // Shows the file name without its folder in a disk fault; any other reason follows the general
    // text.
    return fallo != StorageFault::Tipo::Ninguno
               ? StorageFault::TextoArchivo(fallo, QFileInfo(target).fileName())
               : clsEstructura::kErrorBD() + reason;
}

}  // namespace

// Builds an empty survey in the temporary file. The connection is this object's own, so after a
// success DBLite_ is open on the new document.
bool clsEstructura::NuevoArchivoVacio(StagedSurveyFile& staged) {
    const QString& target = staged.TargetPath();
    if (!staged.Create()) {
        Tell(NotMade(target, staged.Fallo(), staged.ErrorMessage()));
        return false;
    }
    Database& db = NewConnection();
    if (!db.Connect(staged.TempPath(), Database::OpenMode::Create)) {
        // The connection's error code is translated first, so that a full disk is told as such and
        // not as a database message.
        Tell(NotMade(target, StorageFault::DeSqlite(db.ErrorCode()), db.ErrorMessage()));
        return false;
    }
    return BuildStagedFile(
        staged, db,
        [&] {
            // The new file's one transaction; nothing of a half-built file reaches the target.
            Savepoint build(&db);
            // The identity comes second because the tables must exist before it can be stored.
            ArmarEstructuraVacia();
            SurveyIdentity::Renew(&db);
            try {
                // Releasing the outermost savepoint is SQLite's commit, so a disk that fills up
                // may show itself only here. Exceptions from the steps above are not caught and
                // leave through BuildStagedFile.
                build.Release();
            } catch (const DBStructureException& failure) {
                Tell(kErrorBD() + failure.DatabaseMessage());
                return false;
            }
            return true;
        },
        QString(), true);
}

// Copies the template to the temporary file and opens the copy on a connection of this object's
// own. From there on the template is not touched, whatever the checks and an upgrade do.
bool clsEstructura::NuevoArchivoDesdePlantilla(StagedSurveyFile& staged, const QString& templateFile) {
    const QString& target = staged.TargetPath();
    if (!staged.CreateCopyOf(templateFile)) {
        Tell(NotMade(target, staged.Fallo(), staged.ErrorMessage()));
        return false;
    }
    Database& db = NewConnection();
    if (SurveyFiles::ConnectAndProbe(db, staged.TempPath(), Database::OpenMode::ReadWrite) !=
        SurveyFiles::ProbeResult::Ok) {
        db.Close();
        return false;
    }
    return BuildStagedFile(
        staged, db,
        [&] {
            // An older template is brought up to date in the copy, never in the template itself.
            if (!RefuseForeignObjects(db)) {
                // The reason is already told. BuildStagedFile closes the connection and leaves the
                // target alone; the same goes for the two refusals below.
                return false;
            }
            // Follows the order of OpenOn: a template gets the same checks as a survey that is
            // opened.
            if (!clsVersiones::IsSoundSurveyFile(&db)) {
                Tell(kErrorArchivoCorrupto());
                return false;
            }
            // Works on DBLite_, which NewConnection has set to the copy. An upgrade may run here,
            // so the lines that change keys and ids come after it and find the current tables.
            if (!CheckVersions()) {
                return false;
            }
            // A survey made from a template is a survey of its own: it gets its own access key
            // when it is first published, never the template's, and an id of its own now.
            SurveyAccessKey::Forget(&db);
            SurveyIdentity::Renew(&db);
            return true;
        },
        QString(), true);
}

// ---- Save As ---------------------------------------------------------------------------------

clsEstructura::SaveAsResult clsEstructura::CopiarArchivo(const QString& source, const QString& chosen,
                                                         bool withoutResults, bool withoutInvitees) {
    messages_.clear();
    // Needs an open document as well as both names, because the rows are read through DBLite_ and
    // not from the file at source.
    if (source.isEmpty() || chosen.isEmpty() || DBLite_ == nullptr) {
        Tell(kErrorGuardandoArchivoNoExiste());
        return SaveAsResult::Refused;
    }
    // Not an error: nothing has been written or told, and the caller decides what saving onto the
    // document itself means. It comes before the target checks, which would find the open document
    // in use.
    if (SurveyFiles::SamePath(chosen, source)) {
        return SaveAsResult::OntoSource;
    }
    // The way judged before anything is looked at there: the lock's probe makes its file beside
    // the target.
    StagedSurveyFile staged(chosen);
    if (const QString why = staged.Refusal(); !why.isEmpty()) {
        Tell(SaveAsRefused(why));
        return SaveAsResult::Refused;
    }
    // Another open survey must not be replaced under its window or under another program's lock.
    if (SurveyFiles::IsOpenInWindow(chosen) || SurveyFileLock::IsHeldElsewhere(chosen)) {
        Tell(kErrorArchivoYaEstaSiendoUsado());
        return SaveAsResult::Refused;
    }
    if (SurveyFiles::IsReadOnlyTarget(chosen)) {
        Tell(kErrorDestinoSoloLectura());
        return SaveAsResult::Refused;
    }
    if (!SurveyFiles::JournalNameFits(chosen)) {
        Tell(kErrorNombreDemasiadoLargo());
        return SaveAsResult::Refused;
    }

    // A connection of this method alone, so DBLite_ stays on the document being saved. It is
    // declared after staged and therefore destroyed, and so closed, before it.
    Database target;
    // When Create fails, Connect is not tried. That is why the fault is taken from staged first
    // and from the connection's error code only when staged has none.
    if (!staged.Create() || !target.Connect(staged.TempPath(), Database::OpenMode::Create)) {
        const StorageFault::Tipo fallo = staged.Fallo() != StorageFault::Tipo::Ninguno
                                             ? staged.Fallo()
                                             : StorageFault::DeSqlite(target.ErrorCode());
        Tell(fallo != StorageFault::Tipo::Ninguno
                 ? StorageFault::TextoArchivo(fallo, QFileInfo(chosen).fileName())
                 : kErrorGuardandoArchivo());
        return SaveAsResult::Refused;
    }
    // A full or failing disk under the copy is told in words; the document stays as it was.
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    // The build step cannot return a reason besides true or false, so it leaves a disk fault in
    // fallo, captured by reference, and the message is made after this call.
    const bool copied = BuildStagedFile(
        staged, target,
        [&] {
            // Lives inside the build step, so its messages must be taken over before the step
            // returns.
            clsGuardarComo copier;
            try {
                // Whatever it keeps, the copy is a document of its own from the first write on,
                // saved from this one: the web survey this one wrote is not the copy's to take,
                // and a copy cut off half-way holds no document's id but its own.
                if (copier.GuardarComo(
                        DBLite_, &target, withoutResults, withoutInvitees,
                        [&](Database* copy) { SurveyIdentity::MarkCopy(copy, DBLite_, source); })) {
                    return true;
                }
            } catch (const DBStructureException& failure) {
                // A disk fault is turned into a false result with its kind kept in fallo; any
                // other database error is thrown on unchanged.
                fallo = StorageFault::De(failure);
                if (fallo == StorageFault::Tipo::Ninguno) {
                    throw;
                }
                return false;
            }
            // Reached when the copier gave up without throwing. The error code is read here, while
            // the connection is still open, as BuildStagedFile closes it after this step.
            fallo = StorageFault::DeSqlite(target.ErrorCode());
            if (fallo == StorageFault::Tipo::Ninguno) {
                // The copier's details come first and the general sentence after them. With a disk
                // fault neither is added, since the fault's own text below says it all.
                messages_.append(copier.Messages());
                Tell(kErrorGuardandoArchivoCopiandoBD());
            }
            return false;
        },
        kErrorGuardandoArchivo(), false);
    // Told once, for both ways a fault can be noticed above. A failed Commit leaves fallo at
    // Ninguno, so its message is not doubled here.
    if (fallo != StorageFault::Tipo::Ninguno) {
        Tell(StorageFault::TextoArchivo(fallo, QFileInfo(chosen).fileName()));
    }
    return copied ? SaveAsResult::Copied : SaveAsResult::Refused;
}
