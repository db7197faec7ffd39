#include "window/DocumentSession.h"

#include <QFileInfo>
#include <algorithm>

#include "analysis/GetFileJob.h"
#include "common/platform/Job.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/UserMessage.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/clsVersiones.h"
#include "section/SectionTexts.h"
#include "window/DocumentWindowRules.h"

namespace {

using ModMensajes::kCautionIcon;
using ModMensajes::kNoteIcon;
using ModMensajes::kStopIcon;
using ModMensajes::kYes;
using ModMensajes::kYesNo;

}  // namespace

DocumentSession::DocumentSession(QObject* window, MessageBoxService& boxes)
    : QObject(window), document_(window), boxes_(boxes) {
    connect(&document_, &SurveyDocument::ModifiedChanged, this, [this](bool modified) {
        emit ModifiedChanged(modified);
        emit TitleChanged(Titulo());
    });
    // The views read the survey as its file holds it again, as after a failed commit.
    connect(&document_, &SurveyDocument::UnsavedWorkLost, this, [this] {
        ReadLock();
        emit TitleChanged(Titulo());
        emit DocumentReloaded();
    });
}

DocumentSession::~DocumentSession() {
    // The window stops its jobs through Cerrar before it goes; while its children are being
    // deleted they cannot be searched any more. Nobody hears of this last change.
    blockSignals(true);
    document_.Close();
}

int DocumentSession::Tell(const QString& text, int flags, const QString& title) {
    int set = 0;
    MessageBoxRequest request = ModMensajes::BuildRequest(text, flags, title, &set);
    request.parent = parent();
    return ModMensajes::ResultCode(set, boxes_.Show(request));
}

bool DocumentSession::OpenDocument(SurveyDocument& document, const QString& path) {
    const bool opened = document.Open(path);
    for (const UserMessage& message : document.OpenMessages()) {
        Tell(message.text, message.flags, message.title);
    }
    return opened;
}

bool DocumentSession::Open(const QString& path) {
    if (!OpenDocument(document_, path)) {
        return false;
    }
    ReadLock();
    emit TitleChanged(Titulo());
    return true;
}

void DocumentSession::ReadLock() {
    locked_ = clsVersiones().ObtenerBasedeDatosLocked(&document_.Connection());
}

Database* DocumentSession::DBLite() {
    return IsOpen() ? &document_.Connection() : nullptr;
}

QString DocumentSession::NombreEncuesta() const {
    return QFileInfo(ArchivoSurvey()).fileName();
}

QString DocumentSession::Titulo() const {
    return DocumentWindowRules::Titulo(NombreEncuesta(), IsOpen() && document_.IsReadOnly(), locked_,
                                       NecesitaGuardar());
}

void DocumentSession::NecesarioGuardar() {
    if (ArchivoEscribible()) {
        document_.SetModified(true);
    }
}

void DocumentSession::SetBaseDatosLocked(bool locked) {
    if (locked_ != locked) {
        locked_ = locked;
        emit TitleChanged(Titulo());
        emit LockChanged(locked_);
    }
}

bool DocumentSession::AlternarBloqueo() {
    if (!IsOpen() || !PuedeEscribir()) {
        return false;
    }
    clsVersiones().ActualizarBaseDatosLocked(DBLite(), !locked_);
    // What the document now holds is the lock (a document without the row stays unlocked).
    SetBaseDatosLocked(clsVersiones().ObtenerBasedeDatosLocked(DBLite()));
    DocumentChange::Announce(DBLite(), DocumentChange::Changed, DocumentChange::Element::Settings);
    return true;
}

bool DocumentSession::Compactar() {
    if (!IsOpen() || NecesitaGuardar() || !PuedeEscribir()) {
        return false;
    }
    StopDownloads();
    StoreFingerprint();
    const Outcome result = document_.Compact();
    if (!result.Written()) {
        Tell(result.Text(), kStopIcon, NombreEncuesta());
    }
    return result.Written();
}

bool DocumentSession::Guardar() {
    if (!IsOpen()) {
        return false;
    }
    if (!PuedeEscribir()) {
        return false;
    }
    StopDownloads();
    StoreFingerprint();
    const Outcome result = document_.Save();
    if (result.Written()) {
        // Saved, with a word of what the disk reported on the way.
        if (!result.messages.isEmpty()) {
            Tell(result.Text(), kCautionIcon, NombreEncuesta());
        }
        return true;
    }
    // A failure the user can do nothing about but try again gets the window's own words.
    const bool perdidos = result.code == SurveyDocument::kCambiosPerdidos;
    const bool told = perdidos || result.code == SurveyDocument::kSinEspacio ||
                      result.code == SurveyDocument::kOtroProgramaLee || !ArchivoEscribible();
    Tell(told ? result.Text() : kErrorQueryGuardarCambios(), kStopIcon, NombreEncuesta());
    if (perdidos) {
        // The connection holds the survey as last saved now; the lock may have been one of the
        // changes.
        ReadLock();
        emit TitleChanged(Titulo());
        emit DocumentReloaded();
    }
    return false;
}

Outcome DocumentSession::GuardarEnCorrida() {
    if (!ArchivoEscribible() || DownloadRunning()) {
        return {};
    }
    if (UserMessages told = StoreFingerprintSilently(); !told.isEmpty()) {
        Outcome failed;
        failed.state = Outcome::State::Failed;
        failed.messages = std::move(told);
        return failed;
    }
    Outcome result = document_.Save();
    if (!result.Written() && result.code == SurveyDocument::kCambiosPerdidos) {
        ReadLock();
        emit TitleChanged(Titulo());
        emit DocumentReloaded();
    }
    return result;
}

bool DocumentSession::MensajeGuardarPorObligacion(const QString& question) {
    if (!NecesitaGuardar()) {
        return true;
    }
    MessageBoxRequest request = ModMensajes::BuildRequest(question, kYesNo + kCautionIcon, NombreEncuesta());
    request.parent = parent();
    request.action.caption = kSi();
    request.cancel.caption = kNo();
    if (ModMensajes::ResultCode(kYesNo, boxes_.Show(request)) != kYes) {
        return false;
    }
    return Guardar();
}

bool DocumentSession::PreguntarCerrar() {
    // A download stopped now has marked the document if it brought anything, so the question
    // comes for it too.
    StopDownloads();
    if (!NecesitaGuardar()) {
        return true;
    }
    MessageBoxRequest request;
    request.text = kDeseaGuardarCambios() + QStringLiteral(" \"") + NombreEncuesta() + QStringLiteral("\"?");
    request.title = kProductName();
    request.parent = parent();
    request.icon = MessageBoxRequest::Icon::Question;
    request.action = {kBotonSave(), true, true};
    request.alternate = {kBotonNoGuardar(), true, false};
    request.cancel = {kBotonCancelar(), true, false};
    switch (boxes_.Show(request)) {
        case MessageBoxOutcome::Action:
            // A failed save keeps the window open: its message has told what happened.
            return Guardar();
        case MessageBoxOutcome::Alternate:
            document_.Revert();
            return true;
        case MessageBoxOutcome::Other:
            break;
    }
    return false;
}

bool DocumentSession::PuedeEscribir() {
    if (ArchivoEscribible()) {
        return true;
    }
    Tell(SurveyDocument::kErrorArchivoSoloLectura(), kStopIcon, kProductName());
    return false;
}

void DocumentSession::MensajeErrorLocked() {
    Tell(Secciones::kErrorBaseDatosLocked(), kNoteIcon, NombreEncuesta());
}

bool DocumentSession::CambiarACopia(const QString& copy) {
    SurveyDocument opened(parent());
    if (copy.isEmpty() || !OpenDocument(opened, copy)) {
        Tell(kErrorGuardandoComo(), kStopIcon, NombreEncuesta());
        return false;
    }
    opened.Close();
    // The copy holds the unsaved changes; this file keeps its last saved state.
    StopJobs();
    document_.Close();
    if (!OpenDocument(document_, copy)) {
        // The copy passed its checks a moment ago; whatever took it since has shown its message.
        emit TitleChanged(Titulo());
        emit DocumentReloaded();
        return false;
    }
    ReadLock();
    StoreFingerprint();
    emit TitleChanged(Titulo());
    emit DocumentReloaded();
    return true;
}

void DocumentSession::Cerrar() {
    if (IsOpen()) {
        StopJobs();
        document_.Close();
    }
}

void DocumentSession::StopDownloads() {
    if (parent() == nullptr) {
        return;
    }
    for (GetFileJob* download : parent()->findChildren<GetFileJob*>()) {
        download->Stop();
    }
}

void DocumentSession::StopJobs() {
    if (parent() != nullptr) {
        Job::StopJobsOf(parent());
    }
}

void DocumentSession::StoreFingerprint() {
    for (const UserMessage& message : StoreFingerprintSilently()) {
        Tell(message.text, message.flags, message.title);
    }
}

UserMessages DocumentSession::StoreFingerprintSilently() {
    // A survey without pages has no structure to fingerprint (and the fingerprint would refuse
    // with an error box at every save).
    QList<int> pages;
    if (Paginas(&document_.Connection()).ObtenerPaginasID(pages) <= 0) {
        return {};
    }
    clsVersiones fingerprint;
    fingerprint.GenerarClaveMD5(&document_.Connection());
    return fingerprint.Messages();
}

bool DocumentSession::DownloadRunning() const {
    if (parent() == nullptr) {
        return false;
    }
    const QList<GetFileJob*> downloads = parent()->findChildren<GetFileJob*>();
    return std::any_of(downloads.begin(), downloads.end(),
                       [](const GetFileJob* download) { return download->IsRunning(); });
}

QString DocumentSession::kBotonCancelar() {
    return LocalText("winPrincipal.kBotonCancelar", "&Cancel");
}
QString DocumentSession::kBotonNoGuardar() {
    return LocalText("winPrincipal.kBotonNoGuardar", "&Don't Save");
}
QString DocumentSession::kBotonSave() {
    return LocalText("winPrincipal.kBotonSave", "&Save");
}
QString DocumentSession::kDeseaGuardarCambios() {
    return LocalText("winPrincipal.kDeseaGuardarCambios", "Save changes in");
}
QString DocumentSession::kNo() {
    return LocalText("winPrincipal.kNo", "No");
}
QString DocumentSession::kSi() {
    return LocalText("winPrincipal.kSi", "Yes");
}
QString DocumentSession::kErrorQueryGuardarCambios() {
    return LocalText("winPrincipal.kErrorQueryGuardarCambios",
                     "Error: The survey could not be saved. Please try again");
}
QString DocumentSession::kErrorGuardandoComo() {
    return LocalText("winPrincipal.kErrorGuardandoComo", "Error in saving as");
}
QString DocumentSession::kProductName() {
    return Platform::ProductName();
}
