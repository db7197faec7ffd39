#include "document/SurveyDocument.h"

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <QFileInfo>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/QueryHelpers.h"
#include "document/SurveyFiles.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"

QString SurveyDocument::kErrorArchivoSoloLectura() {
    return LocalText("App.kErrorArchivoSoloLectura",
                     "Error: This file is read only, this operation is not permitted.");
}

QString SurveyDocument::kErrorGuardando() {
    return LocalText("SurveyDocument.kErrorGuardando", "Error: The survey could not be saved: %1");
}

QString SurveyDocument::kErrorCambiosPerdidos() {
    return LocalText("SurveyDocument.kErrorCambiosPerdidos",
                     "Error: The survey could not be saved (%1). The unsaved changes were lost; the file "
                     "holds the survey as it was last saved.");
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

SurveyDocument::SurveyDocument(QObject* parent) : QObject(parent) {}

SurveyDocument::~SurveyDocument() {
    Close();
}

bool SurveyDocument::Open(const QString& path) {
    Close();
    // The lock before anything is written, the upgrade of an older structure included. Where no
    // lock can be had (a file system without locks) the document opens as it always did.
    const bool heldElsewhere =
        SurveyFiles::IsWritableDocument(path) && lock_.Take(path) == SurveyFileLock::Outcome::HeldElsewhere;
    clsEstructura opener;
    const bool opened = opener.OpenOn(db_, path, heldElsewhere);
    openMessages_ = opener.Messages();
    if (!opened) {
        db_.Close();
        lock_.Release();
        return false;
    }
    if (heldElsewhere) {
        openMessages_.append({kAvisoAbiertoEnOtraCopia().arg(Platform::ProductName()),
                              QFileInfo(path).fileName(), ModMensajes::kCautionIcon});
    }
    path_ = path;
    readOnly_ = db_.IsReadOnly();
    heldElsewhere_ = heldElsewhere;
    if (!readOnly_ && !db_.SetKeepTransactionOpen(true)) {
        db_.Close();
        lock_.Release();
        path_.clear();
        return false;
    }
    return true;
}

void SurveyDocument::SetModified(bool modified) {
    if (modified_ == modified) {
        return;
    }
    modified_ = modified;
    emit ModifiedChanged(modified_);
}

namespace {

Outcome NoGuardado(Outcome::Estado estado, const QString& texto, int codigo = 0) {
    Outcome result;
    result.estado = estado;
    result.mensajes.append({texto, {}, ModMensajes::kStopIcon});
    result.codigo = codigo;
    return result;
}

}  // namespace

Outcome SurveyDocument::Save() {
    Outcome result;
    if (!IsOpen()) {
        return result;
    }
    if (readOnly_) {
        return NoGuardado(Outcome::Estado::Rechazado, kErrorArchivoSoloLectura());
    }
    try {
        clsVersiones().GuardarVersionPrograma(&db_, false);
        if (!HasRoomToCommit(db_, path_)) {
            return NoGuardado(Outcome::Estado::Rechazado, kErrorSinEspacio(), kSinEspacio);
        }
    } catch (const RuntimeException& failure) {
        return NoGuardado(Outcome::Estado::Fallo, kErrorGuardando().arg(failure.Message()));
    }
    const CommitResult commit = db_.Commit();
    if (!commit) {
        return NoGuardado(
            Outcome::Estado::Fallo,
            (commit.workLost ? kErrorCambiosPerdidos() : kErrorGuardando()).arg(db_.ErrorMessage()),
            commit.workLost ? kCambiosPerdidos : 0);
    }
    result.estado = Outcome::Estado::Hecho;
    SetModified(false);
    return result;
}

Outcome SurveyDocument::Compact() {
    Outcome result = Save();
    if (!result.Escrito()) {
        // What the transaction holds did not reach the file: the document says so, unless the
        // failed commit took it along.
        if (IsOpen() && !readOnly_ && result.codigo != kCambiosPerdidos) {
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
            NoGuardado(Outcome::Estado::Fallo, kErrorCompactar().arg(compacted ? db_.ErrorMessage() : error));
    }
    return result;
}

void SurveyDocument::Revert() {
    if (IsOpen() && db_.InTransaction()) {
        db_.Rollback();
    }
    SetModified(false);
}

void SurveyDocument::Close() {
    if (IsOpen()) {
        if (db_.InTransaction()) {
            db_.Rollback();
        }
        db_.Close();
    }
    lock_.Release();
    path_.clear();
    readOnly_ = false;
    heldElsewhere_ = false;
    SetModified(false);
}
