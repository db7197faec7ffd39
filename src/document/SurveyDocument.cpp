#include "document/SurveyDocument.h"

#include "common/Exceptions.h"
#include "common/PlatformServices.h"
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

SurveyDocument::SurveyDocument(QObject* parent) : QObject(parent) {}

SurveyDocument::~SurveyDocument() {
    Close();
}

bool SurveyDocument::Open(const QString& path) {
    Close();
    clsEstructura opener;
    opener.SetMessageParent(parent());
    if (!opener.OpenOn(db_, path)) {
        db_.Close();
        return false;
    }
    path_ = path;
    readOnly_ = db_.IsReadOnly();
    if (!db_.SetKeepTransactionOpen(true)) {
        db_.Close();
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

SurveyDocument::SaveResult SurveyDocument::Save() {
    SaveResult result;
    if (!IsOpen()) {
        return result;
    }
    if (readOnly_) {
        result.message = kErrorArchivoSoloLectura();
        return result;
    }
    try {
        clsVersiones().GuardarVersionPrograma(&db_, false);
    } catch (const RuntimeException& failure) {
        result.message = kErrorGuardando().arg(failure.Message());
        return result;
    }
    const CommitResult commit = db_.Commit();
    if (!commit) {
        result.changesLost = commit.workLost;
        result.message =
            (commit.workLost ? kErrorCambiosPerdidos() : kErrorGuardando()).arg(db_.ErrorMessage());
        return result;
    }
    result.saved = true;
    SetModified(false);
    return result;
}

void SurveyDocument::Revert() {
    if (IsOpen()) {
        db_.Rollback();
    }
    SetModified(false);
}

void SurveyDocument::Close() {
    if (IsOpen()) {
        db_.Rollback();
        db_.Close();
    }
    path_.clear();
    readOnly_ = false;
    SetModified(false);
}
