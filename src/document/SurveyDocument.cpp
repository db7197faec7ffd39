#include "document/SurveyDocument.h"

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <QFileInfo>
#include <utility>

#include "common/platform/Exceptions.h"
#include "common/platform/FilePlacer.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/ReadableFile.h"
#include "common/platform/StorageFault.h"
#include "common/sql/JournalFiles.h"
#include "common/sql/QueryHelpers.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "document/SuperiorMetodosBD.h"
#include "document/SurveyFiles.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"

QString SurveyDocument::kErrorArchivoSoloLectura() {
    return SuperiorMetodosBD::kErrorArchivoSoloLectura();
}

QString SurveyDocument::kErrorGuardando() {
    return LocalText("SurveyDocument.kErrorGuardando", "Error: The survey could not be saved: %1");
}

QString SurveyDocument::kErrorCambiosPerdidos() {
    return LocalText("SurveyDocument.kErrorCambiosPerdidos",
                     "Error: The survey could not be saved (%1). The unsaved changes were lost; the file "
                     "holds the survey as it was last saved.");
}

QString SurveyDocument::kAvisoGuardadoConFallo() {
    return LocalText("SurveyDocument.kAvisoGuardadoConFallo",
                     "The survey was saved, but the disk reported a failure (%1) as the save was being "
                     "finished: the file holds your changes, yet the disk may not keep them. Check the disk, "
                     "and keep a copy of the survey elsewhere with Save As.");
}

QString SurveyDocument::kErrorGuardadoIncierto() {
    return LocalText("SurveyDocument.kErrorGuardadoIncierto",
                     "Error: The survey could not be saved (%1), and whether the file holds these changes "
                     "could not be read back: it holds either the survey as it was last saved or the survey "
                     "with these changes. Check the disk, then close the survey and open it again to see "
                     "which, before you change it again.");
}

QString SurveyDocument::kErrorOtroProgramaLee() {
    return LocalText("SurveyDocument.kErrorOtroProgramaLee",
                     "Error: The survey could not be saved: another program is reading the survey file, and "
                     "while it reads, the file cannot be written. Your changes are kept in this window: save "
                     "again once that program has let go of the file.");
}

QString SurveyDocument::kErrorSinEspacio() {
    return LocalText("SurveyDocument.kErrorSinEspacio",
                     "Error: There is not enough room on the disk to save the survey. Nothing was lost: free "
                     "some space and save again, or save the survey elsewhere with Save As.");
}

QString SurveyDocument::kErrorCompactar() {
    return LocalText("winPrincipal.kErrorCompactar", "Error: The survey file could not be compacted. %1");
}

QString SurveyDocument::kAvisoAbiertoEnOtraCopia() {
    return LocalText("SurveyDocument.kAvisoAbiertoEnOtraCopia",
                     "This survey is open in another copy of %1, perhaps of another user. It opens read "
                     "only here: to change it, close it there and open it again.");
}

QString SurveyDocument::kSoloLecturaOtraCopia() {
    return LocalText("SurveyDocument.kSoloLecturaOtraCopia",
                     "Another copy of %1 has this survey open: here it can only be read, and nothing in "
                     "this window is stored.");
}

QString SurveyDocument::kSoloLecturaArchivo() {
    return LocalText("SurveyDocument.kSoloLecturaArchivo",
                     "This file is open read only: here the survey can only be read, and nothing in this "
                     "window is stored.");
}

QString SurveyDocument::kSoloLecturaDiario() {
    return LocalText("SurveyDocument.kSoloLecturaDiario",
                     "Something that is not this survey's journal stands at the journal's name beside it: "
                     "here the survey can only be read, and nothing in this window is stored.");
}

QString SurveyDocument::ReadOnlyReason() const {
    if (!IsOpen() || !readOnly_) {
        return {};
    }
    if (heldElsewhere_) {
        return kSoloLecturaOtraCopia().arg(Platform::ProductName());
    }
    return journalBlocked_ ? kSoloLecturaDiario() : kSoloLecturaArchivo();
}

QString SurveyDocument::kAvisoSinLugar() {
    return LocalText("SurveyDocument.kAvisoSinLugar",
                     "This survey opens read only: there is not enough room on the disk for the small files "
                     "it needs while it is changed (its lock and its journal). Nothing was changed. Free "
                     "some space and open it again to change the survey.");
}

QString SurveyDocument::kAvisoDiarioAjeno() {
    return LocalText(
        "SurveyDocument.kAvisoDiarioAjeno",
        "This survey opens read only: %1 keeps the survey's journal beside it while it is "
        "changed, as \"%2\", and at that name stands %3, which %1 can neither use as the journal "
        "nor remove. The user %4 or an administrator can remove it; after that the survey "
        "opens for changing again. Nothing was changed.");
}

QString SurveyDocument::kAvisoDiarioPendienteAjeno() {
    return LocalText(
        "SurveyDocument.kAvisoDiarioPendienteAjeno",
        "This survey opens read only: at the name of its journal, \"%2\", stands %3 that holds what "
        "would be written back into the survey, and %1 cannot take it for the survey's own journal: the "
        "user %4 may not write the survey, or others than its writers may change that file. %1 neither "
        "writes it back nor removes it, and until it goes the survey may show part of a save that was cut "
        "short. If the user %4 should write this survey, give them that right again and open it once "
        "more; otherwise the user %4 or an administrator can remove the file. Nothing was changed.");
}

QString SurveyDocument::kErrorDiarioPendienteAjeno() {
    return LocalText(
        "SurveyDocument.kErrorDiarioPendienteAjeno",
        "Error: This survey cannot be opened now: at the name of its journal, \"%2\", stands %3 that holds "
        "what would be written back into the survey, and %1 cannot take it for the survey's own journal: "
        "the user %4 may not write the survey, or others than its writers may change that file. %1 "
        "neither writes it back nor removes it, and without it the survey does not read whole: it may be "
        "in the middle of a save that was cut short. If the user %4 should write this survey, give them "
        "that right again and open it once more; otherwise the user %4 or an administrator can remove "
        "the file. Nothing was changed.");
}

QString SurveyDocument::kAvisoDiarioOtroNombre() {
    return LocalText(
        "SurveyDocument.kAvisoDiarioOtroNombre",
        "This survey opens read only: at the name of its journal, \"%2\", stands %3 that holds what "
        "would be written back into the survey and that has another name besides. Others may make names "
        "in the survey's folder, and %5, so it may be the journal of another survey, whose pages do not "
        "belong in this one: %1 neither writes it back nor removes it, and until it goes the survey may "
        "show part of a save that was cut short. If it is this survey's own journal and the other name is "
        "that of a backup made with hard links, the user %4 can remove the backup's name, or move the "
        "survey and this file together into a folder that only they may change; then open the survey "
        "once more. Nothing was changed.");
}

QString SurveyDocument::kErrorDiarioOtroNombre() {
    return LocalText(
        "SurveyDocument.kErrorDiarioOtroNombre",
        "Error: This survey cannot be opened now: at the name of its journal, \"%2\", stands %3 that "
        "holds what would be written back into the survey and that has another name besides. Others may "
        "make names in the survey's folder, and %5, so it may be the journal of another survey, whose "
        "pages do not belong in this one: %1 neither writes it back nor removes it, and without it the "
        "survey does not read whole: it may be in the middle of a save that was cut short. If it is this "
        "survey's own journal and the other name is that of a backup made with hard links, the user %4 "
        "can remove the backup's name, or move the survey and this file together into a folder that only "
        "they may change; then open the survey once more. Nothing was changed.");
}

QString SurveyDocument::kReglaOtroNombre(bool unknown) {
    return unknown ? LocalText("SurveyDocument.kReglaOtroNombreIncierta",
                               "%1 cannot tell whether on this computer any user may give someone else's "
                               "file a second name (only an administrator may read that setting)")
                         .arg(Platform::ProductName())
                   : LocalText("SurveyDocument.kReglaOtroNombre",
                               "on this computer any user may give someone else's file a second name");
}

QString SurveyDocument::kAvisoCarpetaAjena() {
    return LocalText("SurveyDocument.kAvisoCarpetaAjena",
                     "This survey is kept in a folder that others may change: %2. %1 opens it for changing "
                     "and saves your changes into this file, but whoever may change that folder may also "
                     "replace or remove the survey, and %1 makes no new file there: Save As and every "
                     "file %1 would write into that folder (exports, web surveys, exported questions) are "
                     "refused. To keep the survey safe, move it into a folder that only you may change.");
}

QString SurveyDocument::kAvisoSinBloqueo() {
    return LocalText("SurveyDocument.kAvisoSinBloqueo",
                     "This survey opens read only: %1 could not take the lock that tells other copies "
                     "that it is in use: %2. Nothing was changed.");
}

namespace {

// Room the commit needs besides the pages it adds (the journal's header is rewritten).
constexpr qint64 kCommitSlack = 64 * 1024;

// Whether the file system can take the commit. With a rollback journal the original content of
// every changed page is in the journal already when the commit starts; the commit then writes the
// changed pages into the file, which grows by the pages the transaction added.
bool HasRoomToCommit(Database& db, const QString& path) {
    const qint64 pageSize =
        QueryHelpers::Int64Of(&db, QStringLiteral("PRAGMA page_size"), QStringLiteral("sd1"));
    const qint64 pages =
        QueryHelpers::Int64Of(&db, QStringLiteral("PRAGMA page_count"), QStringLiteral("sd2"));
    const qint64 target = pages * pageSize;
    const qint64 growth = target - QFileInfo(path).size();
    if (growth <= 0) {
        return true;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<qint64>(limit.rlim_cur) < target) {
        return false;
    }
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) != 0) {
        return true;  // nothing known: the commit tells
    }
    return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) >= growth + kCommitSlack;
}

}  // namespace

SurveyDocument::SurveyDocument(QObject* parent) : QObject(parent) {
    DocumentChange::Listen(&db_, this);
    // Told after the failing command has unwound, never in the middle of its statements.
    db_.SetTransactionLostHandler([this] {
        QMetaObject::invokeMethod(this, &SurveyDocument::AfterTransactionLost, Qt::QueuedConnection);
    });
}

void SurveyDocument::AfterTransactionLost() {
    if (!IsOpen()) {
        return;
    }
    pendientes_.clear();
    resultadosPendientes_ = filtrosPendientes_ = sinGuardar_ = false;
    SetModified(false);
    emit UnsavedWorkLost();
}

SurveyDocument::~SurveyDocument() {
    DocumentChange::Listen(&db_, nullptr);
    Close();
}

SurveyDocument* SurveyDocument::Of(const Database* db) {
    // Every listener is a document.
    return dynamic_cast<SurveyDocument*>(DocumentChange::ListenerOf(db));
}

void SurveyDocument::Announce(const DocumentChange::Change& cambio) {
    sinGuardar_ = true;
    if (!pendientes_.contains(cambio)) {
        pendientes_.append(cambio);
    }
    if (lotes_ == 0) {
        Emitir();
    }
}

void SurveyDocument::Announce(const DocumentChange::Change& cambio, bool resultados) {
    const Batch batch(this);
    Announce(cambio);
    if (resultados) {
        AnnounceResults();
    }
}

void SurveyDocument::AnnounceResults() {
    sinGuardar_ = true;
    resultadosPendientes_ = true;
    if (lotes_ == 0) {
        Emitir();
    }
}

void SurveyDocument::AnnounceFilters() {
    sinGuardar_ = true;
    filtrosPendientes_ = true;
    if (lotes_ == 0) {
        Emitir();
    }
}

void SurveyDocument::Emitir() {
    if (pendientes_.isEmpty() && !resultadosPendientes_ && !filtrosPendientes_) {
        return;
    }
    // Taken first: a listener may announce again (it starts a new round).
    const QList<DocumentChange::Change> cambios = std::exchange(pendientes_, {});
    const bool resultados = std::exchange(resultadosPendientes_, false);
    const bool filtros = std::exchange(filtrosPendientes_, false);
    const bool sinGuardar = std::exchange(sinGuardar_, false);
    if (sinGuardar && !readOnly_) {
        SetModified(true);
    }
    for (const DocumentChange::Change& cambio : cambios) {
        switch (cambio.kind) {
            case DocumentChange::Added:
                emit ElementAdded(cambio.element, cambio.id);
                break;
            case DocumentChange::Changed:
                emit ElementChanged(cambio.element, cambio.id);
                break;
            case DocumentChange::Deleted:
                emit ElementRemoved(cambio.element, cambio.id);
                break;
            case DocumentChange::Moved:
                emit ElementMoved(cambio.element, cambio.id);
                break;
        }
    }
    if (resultados) {
        emit ResultsChanged();
    }
    if (filtros) {
        emit FiltersChanged();
    }
    emit Changed(sinGuardar);
}

SurveyDocument::Batch::Batch(SurveyDocument* document) : document_(document) {
    if (document_ != nullptr) {
        ++document_->lotes_;
    }
}

SurveyDocument::Batch::~Batch() {
    if (document_ != nullptr && --document_->lotes_ == 0) {
        document_->Emitir();
    }
}

SurveyDocument::OpenWindowScope::OpenWindowScope(SurveyDocument* document) : document_(document) {
    if (document_ != nullptr) {
        lotes_ = std::exchange(document_->lotes_, 0);
        document_->Emitir();
    }
}

SurveyDocument::OpenWindowScope::~OpenWindowScope() {
    if (document_ != nullptr) {
        // The window's own operations have told what they wrote; anything announced outside a
        // Batch since then was told at once.
        document_->lotes_ += lotes_;
    }
}

namespace {

// The words about what stands at the journal's name, filled in: stop words (the survey does not
// read whole without it) or a notice (it opens read only). A hot file with a second name is told
// with what the program knows of the kernel's rule.
QString JournalWords(const JournalFiles::Obstacle& journal, bool stop) {
    const QString product = Platform::ProductName();
    if (journal.hot && journal.secondName) {
        return (stop ? SurveyDocument::kErrorDiarioOtroNombre() : SurveyDocument::kAvisoDiarioOtroNombre())
            .arg(product, journal.name, journal.Described(), journal.owner,
                 SurveyDocument::kReglaOtroNombre(journal.rulesUnknown));
    }
    const QString words = stop           ? SurveyDocument::kErrorDiarioPendienteAjeno()
                          : !journal.hot ? SurveyDocument::kAvisoDiarioAjeno()
                                         : SurveyDocument::kAvisoDiarioPendienteAjeno();
    return words.arg(product, journal.name, journal.Described(), journal.owner);
}

// What stands at the journal's name of the survey at path that SQLite would play back and that
// does not count as the survey's journal (a counting one the open's own words tell).
JournalFiles::Obstacle UncountedHotJournal(const QString& path) {
    return JournalFiles::HasHotJournal(path) ? JournalFiles::Obstacle() : JournalFiles::InTheWay(path);
}

}  // namespace

bool SurveyDocument::Open(const QString& path) {
    Close();
    // Before anything opens it: a pipe would hold the open for ever.
    if (const QString notAFile = ReadableFile::NotAFile(path); !notAFile.isEmpty()) {
        openMessages_ = {{notAFile, QFileInfo(path).fileName(), ModMensajes::kStopIcon}};
        return false;
    }
    // The lock before anything is written, the upgrade of an older structure included. Where no
    // lock can be had (a file system without locks) no other copy could tell that this one
    // writes: the document is only read, and the user is told why.
    const SurveyFileLock::TakeResult lock =
        SurveyFiles::IsWritableDocument(path) ? lock_.Take(path) : SurveyFileLock::TakeResult::Held;
    const bool heldElsewhere = lock == SurveyFileLock::TakeResult::HeldElsewhere;
    const bool noLock = lock == SurveyFileLock::TakeResult::Unavailable;
    const bool noRoom = lock == SurveyFileLock::TakeResult::NoRoom;
    // The journal's name next, while the lock keeps other copies out: what another user put there
    // goes, or the survey is only read; from here on the name holds this copy's journal.
    const JournalFiles::Obstacle journal =
        lock_.IsHeld() ? JournalFiles::Prepare(path) : JournalFiles::Obstacle();
    if (journal) {
        lock_.Release();
    }
    const bool readOnly = heldElsewhere || noLock || noRoom || journal;
    db_.SetKeepsJournalFile(!readOnly);
    db_.SetCountsCommits(!readOnly);
    clsEstructura opener;
    const bool opened = opener.OpenOn(db_, path, readOnly);
    openMessages_ = opener.Messages();
    // Said also when the open fails on the versions: an older survey that could only be read is not
    // upgraded. A file refused for itself is not opened at all, read only or not.
    if (!opener.RefusedTheFile()) {
        openMessages_.append(ReadOnlyMessages(path, noLock, noRoom || journal.noRoom, journal));
    } else if (const JournalFiles::Obstacle hot = journal.hot ? journal : UncountedHotJournal(path);
               hot.hot) {
        // Without what the file at the journal's name would write back, the survey may be caught
        // in the middle of a save: that, not the survey, is why it does not read. A survey opened
        // only to be read met it too, unprepared.
        openMessages_ = {{JournalWords(hot, true), QFileInfo(path).fileName(), ModMensajes::kStopIcon}};
    }
    if (!opened) {
        FailOpen(path);
        return false;
    }
    if (heldElsewhere) {
        openMessages_.append({kAvisoAbiertoEnOtraCopia().arg(Platform::ProductName()),
                              QFileInfo(path).fileName(), ModMensajes::kCautionIcon});
    }
    path_ = path;
    readOnly_ = db_.IsReadOnly();
    heldElsewhere_ = heldElsewhere;
    journalBlocked_ = journal && !journal.noRoom;
    if (readOnly_) {
        return true;
    }
    // A survey kept in the log's journal mode takes the kept journal now that its checks passed
    // (SQLite read it in its own mode); where another connection holds it so, it stays in it.
    db_.KeepJournalFile();
    if (!db_.SetKeepTransactionOpen(true)) {
        FailOpen(path);
        path_.clear();
        return false;
    }
    NormalizeOnOpen();
    // Saved in place, the survey's own file takes the changes; whoever may change its folder may
    // replace the file meanwhile, and nothing new is put there (Save As, exports, web surveys).
    if (const QString refusal =
            FilePlacer::FolderRefusal(QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath());
        !refusal.isEmpty()) {
        openMessages_.append({kAvisoCarpetaAjena().arg(Platform::ProductName(), refusal),
                              QFileInfo(path).fileName(), ModMensajes::kCautionIcon});
    }
    return true;
}

UserMessages SurveyDocument::ReadOnlyMessages(const QString& path, bool noLock, bool noRoom,
                                              const JournalFiles::Obstacle& journal) const {
    const QString file = QFileInfo(path).fileName();
    if (noLock) {
        return {
            {kAvisoSinBloqueo().arg(Platform::ProductName(), lock_.Why()), file, ModMensajes::kCautionIcon}};
    }
    if (noRoom) {
        return {{kAvisoSinLugar(), file, ModMensajes::kCautionIcon}};
    }
    if (journal) {
        return {{JournalWords(journal, false), file, ModMensajes::kCautionIcon}};
    }
    return {};
}

void SurveyDocument::FailOpen(const QString& path) {
    db_.Close();
    LetGoOfFiles(path);
}

void SurveyDocument::LetGoOfFiles(const QString& path) {
    // The connection removes its journal as it closes; one that could not (an open that failed
    // before it could read the file) leaves it to this, while the lock still keeps other copies
    // out.
    if (lock_.IsHeld()) {
        JournalFiles::RemoveIdle(JournalFiles::JournalOf(path));
    }
    lock_.Release();
}

int SurveyDocument::NormalizeSettings(Database* db) {
    return Encuestas(db).NormalizarAjustes() + ParametrosDataBase(db).NormalizarTipo();
}

void SurveyDocument::NormalizeOnOpen() {
    // A choice setting another program wrote takes the editors' form once, inside the open
    // transaction; a document that cannot be rewritten is read by the same rule all the same.
    try {
        Preguntas(&db_).NormalizarAtributosSeleccion();
    } catch (const RuntimeException&) {
        // Questions that cannot be read are told by whatever reads them next.
    }
    // The survey's settings likewise: a kind, flag or date in another form than the program's
    // takes the form that every reader reads (SurveySettings).
    try {
        NormalizeSettings(&db_);
    } catch (const RuntimeException&) {
        // Settings that cannot be read are told by whatever reads them next.
    }
}

void SurveyDocument::SetModified(bool modified) {
    if (modified_ == modified) {
        return;
    }
    modified_ = modified;
    emit ModifiedChanged(modified_);
}

namespace {

Outcome NoGuardado(Outcome::State estado, const QString& texto, int codigo = 0) {
    Outcome result;
    result.state = estado;
    result.messages.append({texto, {}, ModMensajes::kStopIcon});
    result.code = codigo;
    return result;
}

}  // namespace

Outcome SurveyDocument::SaveFailed(const CommitResult& commit) const {
    if (commit.heldOff) {
        return NoGuardado(Outcome::State::Failed, kErrorOtroProgramaLee(), kOtroProgramaLee);
    }
    if (!commit.workLost) {
        return NoGuardado(Outcome::State::Failed, kErrorGuardando().arg(db_.ErrorMessage()));
    }
    const bool unknown = commit.inFile == CommitResult::InFile::Unknown;
    return NoGuardado(Outcome::State::Failed,
                      (unknown ? kErrorGuardadoIncierto() : kErrorCambiosPerdidos()).arg(db_.ErrorMessage()),
                      kCambiosPerdidos);
}

Outcome SurveyDocument::Save() {
    Outcome result;
    if (!IsOpen()) {
        return result;
    }
    if (readOnly_) {
        return NoGuardado(Outcome::State::Refused, kErrorArchivoSoloLectura());
    }
    try {
        clsVersiones().GuardarVersionPrograma(&db_, false);
        if (!HasRoomToCommit(db_, path_)) {
            return NoGuardado(Outcome::State::Refused, kErrorSinEspacio(), kSinEspacio);
        }
    } catch (const RuntimeException& failure) {
        return NoGuardado(Outcome::State::Failed,
                          StorageFault::TextoO(failure, kErrorGuardando().arg(failure.Reason())));
    }
    const CommitResult commit = db_.Commit();
    if (!commit && commit.inFile != CommitResult::InFile::Yes) {
        return SaveFailed(commit);
    }
    result.state = Outcome::State::Done;
    if (!commit) {
        // The failure came after the commit had reached the file, which holds the changes.
        result.messages.append(
            {kAvisoGuardadoConFallo().arg(db_.ErrorMessage()), {}, ModMensajes::kCautionIcon});
    }
    // Changes announced before the commit are in the file now: their emission, still due inside a
    // Batch, tells the views but marks nothing.
    sinGuardar_ = false;
    SetModified(false);
    return result;
}

Outcome SurveyDocument::Compact() {
    Outcome result = Save();
    if (!result.Written()) {
        // What the transaction holds did not reach the file: the document says so, unless the
        // failed commit took it along.
        if (IsOpen() && !readOnly_ && result.code != kCambiosPerdidos) {
            SetModified(true);
        }
        return result;
    }
    // The transaction that Save began holds nothing yet: it ends, and the file is compacted
    // outside any transaction.
    db_.SetKeepTransactionOpen(false);
    db_.Rollback();
    const bool compacted = db_.Execute(QStringLiteral("VACUUM"));
    const QString error = db_.ErrorMessage();
    const bool reopened = db_.SetKeepTransactionOpen(true);
    if (!compacted || !reopened) {
        result =
            NoGuardado(Outcome::State::Failed, kErrorCompactar().arg(compacted ? db_.ErrorMessage() : error));
    }
    return result;
}

void SurveyDocument::Revert() {
    if (IsOpen() && db_.InTransaction()) {
        db_.Rollback();
    }
    // What was announced of the discarded changes is no longer true.
    pendientes_.clear();
    resultadosPendientes_ = filtrosPendientes_ = sinGuardar_ = false;
    SetModified(false);
}

void SurveyDocument::Close() {
    if (IsOpen()) {
        if (db_.InTransaction()) {
            db_.Rollback();
        }
        db_.Close();
    }
    LetGoOfFiles(path_);
    path_.clear();
    readOnly_ = false;
    heldElsewhere_ = false;
    journalBlocked_ = false;
    SetModified(false);
}
