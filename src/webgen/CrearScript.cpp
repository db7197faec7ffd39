#include "webgen/CrearScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/DocumentChange.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/platform/Exceptions.h"
#include "common/platform/FilePlacer.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/platform/StorageFault.h"
#include "common/text/FolderFileNames.h"
#include "common/text/InputChecks.h"
#include "common/text/NamedTextPieces.h"
#include "common/text/WebText.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"
#include "document/clsVersiones.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "webgen/HTMLEngine.h"
#include "webgen/PHPEngine.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/WebSurveyFolder.h"

namespace {

using Bytes = std::optional<QByteArray>;

Bytes Utf8(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    return text->toUtf8();
}

// A page in the web survey's encoding: every character the encoding cannot hold as a reference.
QByteArray Encoded(const QString& text, const TextEncoding& encoding) {
    if (encoding.IsUtf8()) {
        return text.toUtf8();
    }
    return encoding.Encode(gRutinasGlobales::ConvertirBinarioIso(text, encoding));
}

QString kParteNoDisponible() {
    return LocalText("CrearScript.kParteNoDisponible",
                     "The file \"%1\" was not written: this version of the program cannot make it yet.");
}

QString kArchivoNoEscrito() {
    return LocalText("CrearScript.kArchivoNoEscrito", "The file \"%1\" could not be written: %2");
}

QString kArchivoNoGenerado() {
    return LocalText("CrearScript.kArchivoNoGenerado", "The file \"%1\" could not be made: %2");
}

QString kCarpetaNoCreada() {
    return LocalText("CrearScript.kCarpetaNoCreada", "The folder \"%1\" could not be created.");
}

QString kCarpetaRechazada() {
    return LocalText("CrearScript.kCarpetaRechazada", "Nothing was written: %1.");
}

QString kNombreScriptNoValido() {
    return LocalText("CrearScript.kNombreScriptNoValido", "The script file name \"%1\" cannot be used. %2");
}

QString kServidorSinConfirmar() {
    return LocalText("CrearScript.kServidorSinConfirmar",
                     "Nothing was written. The web survey would store every answer on %1: these database "
                     "settings have not been entered or confirmed on this computer. Check them in Design > "
                     "Database Settings, or confirm them when Create Script asks.");
}

QString kCarpetaDeOtraEncuesta() {
    return LocalText("CrearScript.kCarpetaDeOtraEncuesta",
                     "Nothing was written. %1\n\nCreate Script writes over those files only when you say "
                     "so.");
}

QString kPlantillaNoDisponible() {
    return LocalText("CrearScript.kPlantillaNoDisponible",
                     "The file \"%1\" was not written: the survey's HTML template could not be loaded.");
}

QString kBotonCalendario() {
    return LocalText("CrearScript.kBotonCalendario", "the calendar button's picture is missing.");
}

QString kArchivoNoLeido() {
    return LocalText("CrearScript.kArchivoNoLeido", "the template has no such file, or it cannot be read.");
}

QString kArchivoIlegible() {
    return LocalText("CrearScript.kArchivoIlegible", "the disk failed while the file \"%1\" was read (%2).");
}

QString kArchivoDeOtraClase() {
    return LocalText("CrearScript.kArchivoDeOtraClase",
                     "the template's file \"%1\" is neither a picture nor a style sheet.");
}

// Whether a template's file may go onto the web server: a picture Qt reads, or a style sheet (a
// ".css" name and text). A survey made elsewhere can point a file option at any file of the
// author's disk, and the folder is uploaded as it stands.
bool PublishableTemplateFile(const QString& name, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (buffer.open(QIODevice::ReadOnly) && !QImageReader::imageFormat(&buffer).isEmpty()) {
        QImageReader reader(&buffer);
        if (reader.canRead() && reader.size().isValid()) {
            return true;
        }
    }
    if (!name.endsWith(QLatin1String(".css"), Qt::CaseInsensitive) || bytes.contains('\0')) {
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    return !utf8.hasError();
}

QString kArchivoPropio() {
    return LocalText("CrearScript.kArchivoPropio", "the template's file would replace a file of the survey.");
}

QString kClaveNoGuardada() {
    return LocalText("CrearScript.kClaveNoGuardada",
                     "The survey's access key could not be stored, so no file was written: %1");
}

QString kNadaEscrito() {
    return LocalText("CrearScript.kNadaEscrito", "No file was written: %1");
}

QString kDocumentoNoGuardado() {
    return LocalText("CrearScript.kDocumentoNoGuardado", "the survey could not be saved.");
}

QString kBloqueoFallido() {
    return LocalText("CrearScript.kBloqueoFallido", "The survey could not be locked: %1");
}

QString kCarpetaDeLaEncuesta() {
    return LocalText("CrearScript.kCarpetaDeLaEncuesta", "the web survey's folder");
}

QString kColocacionCortada() {
    return LocalText("CrearScript.kColocacionCortada",
                     "The web survey in \"%1\" is not complete: \"%2\" could not be put in place (%3). Its "
                     "survey script and install.php stay out of the folder until Create Script writes it "
                     "whole again.");
}

// Writes the whole file `name` new into the folder open at folder, synced: the empty text, or why
// not with *fallo telling a full or failing disk (as the folder at `sitio` shows it).
QString WriteNew(int folder, const QByteArray& name, const QByteArray& bytes, const QString& sitio,
                 StorageFault::Tipo* fallo) {
    errno = 0;
    const int fd = ::openat(folder, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    bool written = fd >= 0;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        written = wrote > 0;
        done += wrote > 0 ? wrote : 0;
    }
    written = written && ::fsync(fd) == 0;
    const int code = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
    }
    if (written) {
        return {};
    }
    ::unlinkat(folder, name.constData(), 0);
    *fallo = StorageFault::DeEscritura(code != 0 ? code : EIO, sitio);
    return QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO));
}

}  // namespace

QString CrearScript::Stage(Destino& destino, const QString& path, const QByteArray& bytes,
                           StorageFault::Tipo* fallo) {
    const QString relative = QDir(destino.carpeta).relativeFilePath(path);
    const QString folder = QFileInfo(relative).path();
    const std::shared_ptr<FolderWay::Held>& into = folder == QLatin1String(".") ? destino.web
                                                   : folder == gFoldersFilesNames::kFolderName_Resources()
                                                       ? destino.resources
                                                       : nullptr;
    if (!into) {
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    return WriteNew(into->Fd(), QFile::encodeName(QFileInfo(relative).fileName()), bytes,
                    destino.privada->Path(), fallo);
}

CrearScript::CrearScript(Database* db, std::unique_ptr<WebSurveyParts> parts)
    : DBSQLite(db),
      Encuesta(db),
      Paginas(db),
      Parts(parts ? std::move(parts) : std::make_unique<WebSurveyParts>(db)) {}

QString CrearScript::PreviewFile() {
    return QDir(Platform::Paths().TempFolder()).filePath(gFoldersFilesNames::kFileName_TempHTML());
}

bool CrearScript::Write(const QString& path, const QString& shown, const std::function<Bytes()>& make,
                        const QString& whyMissing, OutcomeWith<Escritura>& resultado) {
    // After a full disk or a failed disk no other file is tried: the one line says it all.
    if (resultado.value.discoLleno) {
        return false;
    }
    Bytes bytes;
    try {
        bytes = make();
    } catch (const RuntimeException& failure) {
        resultado.value.problemas << kArchivoNoGenerado().arg(shown, failure.Reason());
        return false;
    }
    if (!bytes) {
        resultado.value.problemas << whyMissing.arg(shown);
        return false;
    }
    // A link at the place is replaced, never written through.
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString failure =
        destino_ != nullptr ? Stage(*destino_, path, *bytes, &fallo) : WriteWholeExport(path, *bytes, &fallo);
    if (fallo != StorageFault::Tipo::Ninguno) {
        resultado.value.problemas << StorageFault::TextoArchivo(fallo, shown);
        resultado.value.discoLleno = true;
        return false;
    }
    if (!failure.isEmpty()) {
        resultado.value.problemas << kArchivoNoEscrito().arg(shown, failure);
        return false;
    }
    resultado.value.escritos << path;
    return true;
}

namespace {

OutcomeWith<CrearScript::Escritura> Terminado(OutcomeWith<CrearScript::Escritura> resultado) {
    resultado.state = resultado.value.Completo() ? Outcome::State::Done : Outcome::State::Failed;
    return resultado;
}

}  // namespace

OutcomeWith<CrearScript::Escritura> CrearScript::CrearScript_PHP(const QString& carpeta, Clave clave,
                                                                 const std::function<bool()>& guardarClave,
                                                                 Carpeta carpetaAjena) {
    OutcomeWith<Escritura> resultado = EscribirScript_PHP(carpeta, clave, guardarClave, carpetaAjena);
    // An id that no placed file names goes again: the document stays as it was, and the next run
    // keeps the id it makes on disk before any file names it.
    const QString claseColocada = QDir(QDir(QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()))
                                           .filePath(gFoldersFilesNames::kFolderName_Resources()))
                                      .filePath(PHPEngine::kClassFileName());
    if (resultado.value.documentoNuevo && !resultado.value.escritos.contains(claseColocada)) {
        try {
            SurveyIdentity::Forget(DBSQLite);
            resultado.value.documentoNuevo = false;
        } catch (const RuntimeException&) {
            // The document keeps the unsaved id, which no file names.
        }
    }
    return Terminado(std::move(resultado));
}

OutcomeWith<CrearScript::Escritura> CrearScript::CrearPreview_HTML(int pagid) {
    return Terminado(EscribirPreview_HTML(pagid));
}

bool CrearScript::PrepararClave(Clave clave, OutcomeWith<Escritura>& resultado) {
    const QString anterior = SurveyAccessKey::Stored(DBSQLite);
    try {
        SurveyAccessKey::ForPublication(DBSQLite, clave == Clave::LaPublicada, &resultado.value.claveNueva);
        // The files name the document that wrote them: one of an earlier version gets its id now.
        SurveyIdentity::Ensure(DBSQLite, &resultado.value.documentoNuevo);
    } catch (const RuntimeException& failure) {
        resultado.value.problemas << StorageFault::TextoO(failure, kClaveNoGuardada().arg(failure.Reason()));
        return false;
    }
    resultado.value.claveCambiada = resultado.value.claveNueva && !anterior.isEmpty();
    return true;
}

bool CrearScript::GuardarClave(const QString& anterior, const std::function<bool()>& guardarClave,
                               OutcomeWith<Escritura>& resultado) {
    if ((!resultado.value.claveNueva && !resultado.value.documentoNuevo) || !guardarClave || guardarClave()) {
        return true;
    }
    // Files naming a key the document lost at its next close would cut the survey off, and files
    // naming an id it lost would pass for another document's.
    const bool clave = resultado.value.claveNueva;
    if (clave) {
        DevolverClave(anterior, resultado);
    }
    resultado.value.problemas << (clave ? kClaveNoGuardada() : kNadaEscrito()).arg(kDocumentoNoGuardado());
    return false;
}

void CrearScript::DevolverClave(const QString& anterior, OutcomeWith<Escritura>& resultado) {
    resultado.value.claveNueva = false;
    resultado.value.claveCambiada = false;
    try {
        SurveyAccessKey::PutBack(DBSQLite, anterior);
    } catch (const RuntimeException&) {
        // The document keeps the unsaved key, which no file names; the next run makes another.
    }
}

// Every file of the web survey: the scripts and the forms module into the folder and its
// resources folder, then the template's files and those of the date picker and the progress bar
// where the survey has them; each written file, and each that could not be, in resultado.
void CrearScript::EscribirArchivos(const QDir& folder, const QString& resources, const QString& script,
                                   OutcomeWith<Escritura>& resultado) {
    const QString folderName = gFoldersFilesNames::kFolderName_Resources();
    const auto inResources = [&](const QString& name) {
        return std::make_pair(QDir(resources).filePath(name), folderName + QLatin1Char('/') + name);
    };
    const auto write = [&](const std::pair<QString, QString>& file, const std::function<Bytes()>& make,
                           const QString& whyMissing = kParteNoDisponible()) {
        return Write(file.first, file.second, make, whyMissing, resultado);
    };
    const auto inFolder = [&](const QString& name) { return std::make_pair(folder.filePath(name), name); };

    HTMLEngine html(DBSQLite);
    write(inResources(QStringLiteral("index.html")),
          [] { return ModFuncionesOV::FilterMasterComment(QStringLiteral("blank_html")).toUtf8(); });
    write(inFolder(script), [this] { return Utf8(Parts->SurveyScript()); });
    write(inResources(PHPEngine::kClassFileName()), [this] { return Utf8(Parts->ClassFile()); });
    write(inFolder(gFoldersFilesNames::kFileName_InstallPHP()),
          [this] { return Utf8(Parts->InstallScript()); });
    // The check script is due only when some page calls it: a required answer or a ranking.
    if (Paginas.AnyPage(&cPaginas::NeedsCheckScript)) {
        write(inResources(gFoldersFilesNames::kFileName_SurveyValidationsJS()),
              [this] { return Utf8(Parts->CheckScript()); });
    }
    write(inResources(gFoldersFilesNames::kFileName_HTMLFormsPHP()), [&html, this] {
        // The forms module is a PHP file as well: it takes the line ends the survey chose for them.
        QString module = html.CrearHTMLModulo();
        if (Encuesta.FinDeLinea().compare(QLatin1String("WINDOWS"), Qt::CaseInsensitive) == 0) {
            module.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        }
        return Encoded(module, html.OutputEncoding());
    });
    write(
        inResources(gFoldersFilesNames::kFileName_HTMLTemplateHTML()),
        [&]() -> Bytes {
            const QString page = Encuesta.PlantillaHTML();
            return page.isEmpty() ? Bytes() : Encoded(page, html.OutputEncoding());
        },
        kPlantillaNoDisponible());
    PublishTemplateFiles(resources, resultado);
    if (Paginas.AnyPage(&cPaginas::TieneFecha)) {
        ExportaArchivosCalendario(resources, resultado);
    }
    if (Encuesta.BarraProgreso()) {
        write(inResources(QStringLiteral("empty.gif")),
              [] { return ModFuncionesOV::PieceBytes("emptygif"); });
        write(inResources(QStringLiteral("gray.gif")), [] { return ModFuncionesOV::PieceBytes("graygif"); });
    }
}

bool CrearScript::Rechazada(const QString& script, OutcomeWith<Escritura>& resultado) {
    if (!ModFuncionesGenerales::IsScriptFileName(script)) {
        resultado.value.problemas << kNombreScriptNoValido().arg(script,
                                                                 Encuestas::kmsgNombreArchivoNoValido());
        return true;
    }
    // The script holds the database login and sends every answer there: only to a server the
    // author agreed to.
    if (!AgreedDestinations::IsAgreed(DBSQLite, AgreedDestinations::Destination::AnswerServer)) {
        resultado.value.problemas << kServidorSinConfirmar().arg(AgreedDestinations::ServerShown(DBSQLite));
        return true;
    }
    return false;
}

bool CrearScript::DeOtraEncuesta(const QString& carpeta, Carpeta carpetaAjena,
                                 OutcomeWith<Escritura>& resultado) {
    if (carpetaAjena == Carpeta::SobreOtraEncuesta) {
        return false;
    }
    const QString there = WebSurveyFolder::OtherSurvey(DBSQLite, carpeta, WebSurveyFolder::Advice::None);
    if (there.isEmpty()) {
        return false;
    }
    resultado.value.problemas << kCarpetaDeOtraEncuesta().arg(there);
    resultado.value.otraEncuesta = true;
    return true;
}

namespace {

std::shared_ptr<FolderWay::Held> HeldIn(int in, const QByteArray& name, const QString& path) {
    FolderWay::Held held = FolderWay::HeldAt(in, name, path);
    return held ? std::make_shared<FolderWay::Held>(std::move(held)) : nullptr;
}

// A new folder `name` in the folder held, held.
std::shared_ptr<FolderWay::Held> MadeIn(const FolderWay::Held& in, const QByteArray& name) {
    if (::mkdirat(in.Fd(), name.constData(), 0700) != 0) {
        return {};
    }
    return HeldIn(in.Fd(), name, QDir(in.Path()).filePath(QFile::decodeName(name)));
}

}  // namespace

bool CrearScript::PrepararCarpeta(const QString& carpeta, Destino& destino,
                                  OutcomeWith<Escritura>& resultado) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath()));
    destino.carpeta = info.absoluteFilePath();
    destino.nombre = QFile::encodeName(info.fileName());
    const auto rechazada = [&](const QString& why) {
        resultado.value.problemas << kCarpetaRechazada().arg(why);
        return false;
    };
    // A disk that takes no folder, or no private folder, takes none of the files either: the run
    // stops before anything is written.
    const auto sinLugar = [&](int code, const QString& sitio) {
        const StorageFault::Tipo fallo = StorageFault::DeEscritura(code, sitio);
        if (fallo != StorageFault::Tipo::Ninguno) {
            resultado.value.problemas << StorageFault::TextoArchivo(fallo, info.fileName());
            resultado.value.discoLleno = true;
        } else {
            resultado.value.problemas << kCarpetaNoCreada().arg(QDir::toNativeSeparators(destino.carpeta)) +
                                             QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(code));
        }
        return false;
    };
    // Whoever may change the folder, or any folder on the way to it, may change the survey the
    // author uploads from it: the way to the folder's parent is walked once and judged (the
    // folders it lacks made and judged as they are made), the folder looked at from there.
    const std::shared_ptr<FilePlacer::Target> padre = FilePlacer::Target::Open(info.absolutePath(), true);
    if (!padre->Refusal().isEmpty()) {
        padre->TakeBackMade();
        return rechazada(padre->Refusal());
    }
    if (!padre->IsHeld()) {
        return sinLugar(padre->Code(), info.absolutePath());
    }
    const OwnFile::Kind there = OwnFile::At(padre->Folder().Fd(), destino.nombre);
    destino.carpetaNueva = there == OwnFile::Kind::Nothing;
    // The author's link to a folder is the way to that folder; anything else at the name is
    // judged as the folder of the way it stands at.
    destino.target = destino.carpetaNueva           ? padre
                     : there == OwnFile::Kind::Link ? FilePlacer::Target::Open(destino.carpeta)
                                                    : padre->Into(info.fileName());
    if (!destino.target->Refusal().isEmpty()) {
        padre->TakeBackMade();
        return rechazada(destino.target->Refusal());
    }
    if (!destino.target->IsHeld()) {
        padre->TakeBackMade();
        return sinLugar(destino.target->Code(), info.absolutePath());
    }
    // The files are written aside, in a private folder beside the folder: the folder is uploaded
    // as it stands, and a killed run must leave nothing of the program's in it (the class file
    // with the database login least of all). Only where the folder's parent takes no staging
    // folder of this user's does it stand inside the folder; a folder the run makes waits whole
    // in its parent.
    if (!destino.carpetaNueva) {
        // What a killed run left inside the folder goes first, whichever place this run takes.
        destino.dentro = LeftoverSweep::Hold(destino.target->Folder());
    }
    errno = 0;
    destino.sweep = destino.target->Staging(!destino.carpetaNueva);
    const QByteArray privada = destino.sweep != nullptr ? destino.sweep->MakeFolder() : QByteArray();
    if (!privada.isEmpty()) {
        destino.privada = HeldIn(destino.sweep->Staging(), privada,
                                 QDir(destino.sweep->StagingFolder()).filePath(QFile::decodeName(privada)));
    }
    if (destino.privada) {
        destino.web = MadeIn(*destino.privada, destino.nombre);
    }
    if (destino.web) {
        destino.resources =
            MadeIn(*destino.web, QFile::encodeName(gFoldersFilesNames::kFolderName_Resources()));
    }
    if (!destino.resources) {
        const int code = errno;
        padre->TakeBackMade();
        return sinLugar(code, destino.carpetaNueva ? info.absolutePath() : destino.carpeta);
    }
    return true;
}

bool CrearScript::ColocarEscritos(const QString& claveAnterior, const std::function<bool()>& guardarClave,
                                  Destino& destino, OutcomeWith<Escritura>& resultado) {
    // Part of a survey beside the files of an earlier one would be a survey of neither: after
    // a full or failing disk nothing goes into place.
    if (resultado.value.discoLleno) {
        resultado.value.escritos.clear();
    }
    const QDir folder(destino.carpeta);
    const QStringList nombranLaClave = {folder.filePath(gFoldersFilesNames::kFileName_InstallPHP()),
                                        QDir(folder.filePath(gFoldersFilesNames::kFolderName_Resources()))
                                            .filePath(PHPEngine::kClassFileName())};
    const bool nombrada = std::any_of(nombranLaClave.begin(), nombranLaClave.end(), [&](const QString& file) {
        return resultado.value.escritos.contains(file);
    });
    if (!nombrada) {
        if (resultado.value.claveNueva) {
            DevolverClave(claveAnterior, resultado);
        }
    } else if (!GuardarClave(claveAnterior, guardarClave, resultado)) {
        resultado.value.escritos.clear();
        return false;
    }
    Colocar(destino, resultado);
    return true;
}

void CrearScript::BloquearEncuesta(OutcomeWith<Escritura>& resultado) {
    try {
        clsVersiones().ActualizarBaseDatosLocked(DBSQLite, true);
        resultado.value.bloqueada = true;
        DocumentChange::Announce(DBSQLite, DocumentChange::Changed, DocumentChange::Element::Settings);
    } catch (const RuntimeException& failure) {
        resultado.value.problemas << StorageFault::TextoO(failure, kBloqueoFallido().arg(failure.Reason()));
    }
}

OutcomeWith<CrearScript::Escritura> CrearScript::EscribirScript_PHP(const QString& carpeta, Clave clave,
                                                                    const std::function<bool()>& guardarClave,
                                                                    Carpeta carpetaAjena) {
    OutcomeWith<Escritura> resultado;
    const QString script = Encuesta.NombreArchivo();
    // The folder's web survey is judged by the key the survey holds before this run, and the way
    // to the folder before anything of the document changes: a refused run leaves it as it was.
    Destino destino;
    if (Rechazada(script, resultado) || DeOtraEncuesta(carpeta, carpetaAjena, resultado) ||
        !PrepararCarpeta(carpeta, destino, resultado)) {
        return resultado;
    }
    const QString claveAnterior = SurveyAccessKey::Stored(DBSQLite);
    if (!PrepararClave(clave, resultado)) {
        return resultado;
    }
    if (const auto preferencias = ModFuncionesOV::MyclsPreferencias()) {
        preferencias->AsignarCarpetaGuardarScript(carpeta);
    }
    destino_ = &destino;
    EscribirArchivos(QDir(destino.carpeta),
                     QDir(destino.carpeta).filePath(gFoldersFilesNames::kFolderName_Resources()), script,
                     resultado);
    destino_ = nullptr;

    // What the run wrote goes into place at its end, the files it could not write named; a run
    // killed before shows nothing in the folder. A new key is kept on disk just before the first
    // file naming it is placed; a run that has no such file to place (a full disk, a folder that
    // takes nothing) gives the survey its earlier key back, unsaved, as the survey on the server
    // still answers to that one.
    const bool colocados = ColocarEscritos(claveAnterior, guardarClave, destino, resultado);
    // The folders the walk made on the way to a folder that went nowhere go again.
    if (destino.carpetaNueva && resultado.value.escritos.isEmpty()) {
        destino.sweep = nullptr;
        destino.target->TakeBackMade();
    }
    if (!colocados) {
        return resultado;
    }
    if (resultado.value.Completo()) {
        BloquearEncuesta(resultado);
    }
    return resultado;
}

void CrearScript::Colocar(Destino& destino, OutcomeWith<Escritura>& resultado) {
    if (resultado.value.escritos.isEmpty()) {
        return;
    }
    if (!destino.carpetaNueva) {
        ColocarEnCarpeta(destino, resultado);
        return;
    }
    // The folder the run made goes in whole, in one rename: a run killed before shows no folder.
    const FilePlacer::Result puesta =
        FilePlacer::Place(destino.privada->Fd(), destino.nombre, destino.target->Folder(), destino.nombre);
    if (!puesta.placed) {
        resultado.value.problemas << kArchivoNoEscrito().arg(kCarpetaDeLaEncuesta(), puesta.why);
        resultado.value.escritos.clear();
    }
}

void CrearScript::ColocarEnCarpeta(Destino& destino, OutcomeWith<Escritura>& resultado) {
    const QDir carpeta(destino.carpeta);
    const QString resourcesName = gFoldersFilesNames::kFolderName_Resources();
    // The folder's own resources folder, judged from it; a folder the survey lacks goes in whole.
    FolderWay::Walk resources = destino.target->Below(resourcesName);
    if (!resources.refusal.isEmpty()) {
        for (const QString& escrito : std::as_const(resultado.value.escritos)) {
            if (const QString relative = carpeta.relativeFilePath(escrito);
                QFileInfo(relative).path() == resourcesName) {
                resultado.value.problemas << kArchivoNoEscrito().arg(relative, resources.refusal);
            }
        }
        resultado.value.escritos.clear();
        return;
    }
    struct Colocacion {
        QString place;
        const FolderWay::Held* desde;
        const FolderWay::Held* en;
        QByteArray name;
    };
    // The files of the resources folder first, those of the folder after them, the survey script
    // the very last: the folder serves a survey again only once everything it uses is there.
    std::vector<Colocacion> colocaciones;
    std::vector<Colocacion> entradas;
    bool resourcesEntera = false;
    for (const QString& escrito : std::as_const(resultado.value.escritos)) {
        const QString relative = carpeta.relativeFilePath(escrito);
        const bool enResources = QFileInfo(relative).path() == resourcesName;
        const QByteArray name = QFile::encodeName(QFileInfo(relative).fileName());
        if (enResources && !resources.folder) {
            resourcesEntera = true;
            continue;
        }
        Colocacion colocacion{escrito, enResources ? destino.resources.get() : destino.web.get(),
                              enResources ? &resources.folder : &destino.target->Folder(), name};
        (enResources ? colocaciones : entradas).push_back(colocacion);
    }
    std::stable_sort(entradas.begin(), entradas.end(), [&](const Colocacion& a, const Colocacion& b) {
        return a.name != QFile::encodeName(gFoldersFilesNames::kFileName_InstallPHP()) &&
               b.name == QFile::encodeName(gFoldersFilesNames::kFileName_InstallPHP());
    });
    std::reverse(entradas.begin(), entradas.end());
    // Every place judged before anything moves: a refused one leaves the folder as it was.
    QStringList rechazos;
    for (const std::vector<Colocacion>* lista : {&colocaciones, &entradas}) {
        for (const Colocacion& colocacion : *lista) {
            if (const QString why = FilePlacer::EntryRefusal(*colocacion.en, colocacion.name);
                !why.isEmpty()) {
                rechazos << kArchivoNoEscrito().arg(carpeta.relativeFilePath(colocacion.place), why);
            }
        }
    }
    if (!rechazos.isEmpty()) {
        resultado.value.problemas << rechazos;
        resultado.value.escritos.clear();
        return;
    }
    // The folder's survey script and install.php go out first, so that no survey is served from
    // the folder while its files are half replaced.
    for (const Colocacion& entrada : entradas) {
        ::unlinkat(entrada.en->Fd(), entrada.name.constData(), 0);
    }
    QStringList placed;
    const auto cortada = [&](const QString& place, const QString& why) {
        resultado.value.problemas << kColocacionCortada().arg(QDir::toNativeSeparators(destino.carpeta),
                                                              carpeta.relativeFilePath(place), why);
        resultado.value.escritos = placed;
    };
    if (resourcesEntera) {
        const QByteArray name = QFile::encodeName(resourcesName);
        const FilePlacer::Result puesta =
            FilePlacer::Place(destino.web->Fd(), name, destino.target->Folder(), name);
        if (!puesta.placed) {
            return cortada(carpeta.filePath(resourcesName), puesta.why);
        }
        for (const QString& escrito : std::as_const(resultado.value.escritos)) {
            if (QFileInfo(carpeta.relativeFilePath(escrito)).path() == resourcesName) {
                placed << escrito;
            }
        }
    }
    entradas.insert(entradas.begin(), colocaciones.begin(), colocaciones.end());
    for (const Colocacion& colocacion : entradas) {
        const FilePlacer::Result puesta =
            FilePlacer::Place(colocacion.desde->Fd(), colocacion.name, *colocacion.en, colocacion.name);
        if (!puesta.placed) {
            return cortada(colocacion.place, puesta.why);
        }
        placed << colocacion.place;
    }
    resultado.value.escritos = placed;
}

void CrearScript::ExportaArchivosCalendario(const QString& carpeta, OutcomeWith<Escritura>& resultado) {
    const QDir folder(carpeta);
    const QString prefix = folder.dirName() + QLatin1Char('/');
    const std::optional<QList<JavaScriptEngine::CalendarFile>> files = Parts->CalendarFiles();
    if (!files) {
        resultado.value.problemas << kParteNoDisponible().arg(prefix +
                                                              gFoldersFilesNames::kFileName_CalendarJS());
        return;
    }
    if (files->isEmpty()) {
        resultado.value.problemas << kArchivoNoEscrito().arg(prefix + QStringLiteral("calbtn.png"),
                                                             kBotonCalendario());
        return;
    }
    // The button picture comes first; without it no other file of the picker is written.
    for (const JavaScriptEngine::CalendarFile& file : *files) {
        if (!Write(
                folder.filePath(file.name), prefix + file.name, [&] { return file.bytes; },
                kParteNoDisponible(), resultado) &&
            &file == &files->first()) {
            return;
        }
    }
}

OutcomeWith<CrearScript::Escritura> CrearScript::EscribirPreview_HTML(int pagid) {
    OutcomeWith<Escritura> resultado;
    HTMLEngine html(DBSQLite);
    const QString file = PreviewFile();
    const QString shown = QFileInfo(file).fileName();
    const auto page = [&]() -> Bytes {
        const QString text = html.CrearHTMLPreview(pagid);
        return text.isEmpty() ? Bytes() : text.toUtf8();
    };
    if (!Write(file, shown, page, kPlantillaNoDisponible(), resultado)) {
        resultado.value.problemas.prepend(kErrorNoSePuedeCrearArchivoTemporalNoEsEscribibleDirectorio());
        return resultado;
    }
    const QString resources = QFileInfo(file).dir().filePath(gFoldersFilesNames::kFolderName_Resources());
    if (!QFileInfo(resources).isDir() && !FilePlacer::MakeFolder(resources)) {
        resultado.value.problemas << kCarpetaNoCreada().arg(gFoldersFilesNames::kFolderName_Resources());
        return resultado;
    }
    if (Paginas.NeedsCheckScript(pagid)) {
        const QString name = gFoldersFilesNames::kFileName_SurveyValidationsJS();
        Write(
            QDir(resources).filePath(name),
            gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') + name,
            [this] { return Utf8(Parts->CheckScript()); }, kParteNoDisponible(), resultado);
    }
    PublishTemplateFiles(resources, resultado);
    if (html.TieneFecha(pagid)) {
        ExportaArchivosCalendario(resources, resultado);
    }
    return resultado;
}

void CrearScript::PublishTemplateFiles(const QString& carpeta, OutcomeWith<Escritura>& resultado) {
    const std::unique_ptr<SurveyTemplateValues> package =
        SurveyTemplateValues::Open(DBSQLite, &resultado.messages);
    if (!package) {
        return;
    }
    const QDir folder(carpeta);
    // The files written so far, told apart without regard to letter case.
    QSet<QString> written;
    for (const QString& path : resultado.value.escritos) {
        written.insert(path.toCaseFolded());
    }
    for (const SurveyTemplateValues::Parameter& parameter : package->Parameters()) {
        if (parameter.kind != QLatin1String("fileselect")) {
            continue;
        }
        // The page template names the file by its own name in the resources folder. An option
        // that names no file asks for none; any other file that is not published is named, or
        // the page would lose its style sheet or picture without a word.
        const QString name = package->FileSelectName(parameter.name);
        if (name.isEmpty()) {
            continue;
        }
        const QString shown = folder.dirName() + QLatin1Char('/') + name;
        // The folder goes onto the web server: a package's file must neither run there nor stand
        // in place of the survey's own (a server may not tell letter cases apart).
        if (const QString refusal = SurveyTemplateValues::FileNameRefusal(name); !refusal.isEmpty()) {
            resultado.value.problemas << kArchivoNoEscrito().arg(shown, refusal);
            continue;
        }
        const QFileInfo source(package->FileSelectPath(parameter.name));
        if (!source.isFile()) {
            resultado.value.problemas << kArchivoNoEscrito().arg(shown, kArchivoNoLeido());
            continue;
        }
        const QString target = folder.filePath(name);
        if (written.contains(target.toCaseFolded())) {
            resultado.value.problemas << kArchivoNoEscrito().arg(shown, kArchivoPropio());
            continue;
        }
        if (Write(
                target, shown,
                [&]() -> Bytes {
                    QFile file(source.filePath());
                    if (!file.open(QIODevice::ReadOnly)) {
                        throw RuntimeException(file.errorString());
                    }
                    // A read the disk breaks off is the disk's failure, not a file of another kind.
                    errno = 0;
                    QByteArray bytes = file.readAll();
                    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
                        const int code = errno != 0 ? errno : EIO;
                        throw RuntimeException(
                            kArchivoIlegible().arg(QDir::toNativeSeparators(source.filePath()),
                                                   QString::fromLocal8Bit(std::strerror(code))));
                    }
                    if (!PublishableTemplateFile(name, bytes)) {
                        throw RuntimeException(
                            kArchivoDeOtraClase().arg(QDir::toNativeSeparators(source.filePath())));
                    }
                    return bytes;
                },
                kParteNoDisponible(), resultado)) {
            written.insert(target.toCaseFolded());
        }
    }
}

QString CrearScript::kEscritaSinGuardar() {
    return LocalText("CrearScript.kEscritaSinGuardar",
                     "The whole web survey was written into \"%1\", and its files answer to the access key "
                     "the survey file holds: upload the folder as it stands, and save the survey again.");
}

QString CrearScript::kErrorNoSePuedeCrearArchivoTemporalNoEsEscribibleDirectorio() {
    return LocalText("CrearScript.kErrorNoSePuedeCrearArchivoTemporalNoEsEscribibleDirectorio",
                     "Error: The preview file could not be created.");
}

QString CrearScript::kmsgErrorCouldNotCreateScript() {
    return LocalText("CrearScript.kmsgErrorCouldNotCreateScript",
                     "Error: The script could not be saved. Check the folder permissions.");
}

QString CrearScript::kSelectFolderPromptText() {
    return LocalText("CrearScript.kSelectFolderPromptText", "Select folder to save the script.");
}

QString CrearScript::kSelectFolderTitle() {
    return LocalText("CrearScript.kSelectFolderTitle", "Select Folder.");
}
