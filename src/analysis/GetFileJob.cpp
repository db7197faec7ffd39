#include "analysis/GetFileJob.h"

#include <QUrlQuery>
#include <algorithm>
#include <limits>
#include <vector>

#include "common/net/RequestChecks.h"
#include "common/net/ScriptStatusLines.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/QueryHelpers.h"
#include "common/text/ColorHelpers.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/Resultados.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "document/SurveySettings.h"

namespace {

// Records loaded per slice: a slice stays short enough for the window to answer in between.
constexpr int kRowsPerSlice = 2000;
// Scripts older than this send replies that the program reads differently.
const QLatin1String kOldestCurrentScript("001001002");

}  // namespace

GetFileJob::GetFileJob(Database* db, QObject* parent) : Job(parent), db_(db) {
    connect(&exchange_, &HttpExchange::Received, this, [this](qint64 bytes, qint64 total) {
        if (waiting_ && !CancelRequested()) {
            ReportProgress(bytes, std::max<qint64>(total, 0), DownloadLabel(stage_));
        }
    });
}

GetFileJob::~GetFileJob() {
    // The base's destructor can no longer reach this class's Abandon.
    if (IsRunning()) {
        Abandon();
    }
}

Job::Step GetFileJob::RunSlice() {
    if (!begun_) {
        return Begin();
    }
    if (stage_ == Stage::Import) {
        return ImportSome();
    }
    if (stage_ == Stage::InvitationCount && !CancelRequested() &&
        reply_.failure == HttpExchange::Response::Failure::None && reply_.httpStatus < 500) {
        QString version;
        const qsizetype feed = reply_.body.indexOf('\n');
        // A survey script published before the count was asked for does not know the command:
        // its list tells the count.
        if (ModFuncionesOV::VerificarStatusArchivo(
                QString::fromLatin1(feed < 0 ? reply_.body : reply_.body.left(feed)), &version) ==
            ModFuncionesOV::kStatusQueryMalo) {
            reply_ = {};
            return Request(Stage::Invitations);
        }
    }
    // A reply came, or a cancel cut the wait short: then the base ends the run.
    if (CancelRequested() || !ReplyAccepted()) {
        return Step::Again;
    }
    if (stage_ == Stage::InvitationCount) {
        return CountReplied();
    }
    return stage_ == Stage::Status ? StatusReplied() : DataReplied();
}

Job::Step GetFileJob::Begin() {
    begun_ = true;
    if (db_->IsReadOnly()) {
        Finish(kSoloLectura, SurveyDocument::kErrorArchivoSoloLectura());
        return Step::Wait;
    }
    started_ = QDateTime::currentDateTime();
    // The address the agreement gate judges below, read the one way.
    const SurveySettings settings = SurveySettings::Read(db_);
    const RequestChecks::Address checked = RequestChecks::CheckAddress(settings.resultsUrl);
    address_ = checked.url;
    user_ = settings.resultsUser;
    password_ = settings.resultsPassword;
    key_ = SurveyAccessKey::Presented(db_);
    byInvitation_ = settings.invitacion;
    localLargest_ = Resultados(db_).LargestRespondentId();
    // The stored login travels only to the web server of the address, and only as typed.
    if (!checked.Usable()) {
        Finish(kSinConexion, checked.refusal.isEmpty() ? kErrorNoEsScript() : checked.refusal);
        return Step::Wait;
    }
    if (const QString refusal = RequestChecks::LoginRefusal(user_); !refusal.isEmpty()) {
        Finish(kSinAutorizacion, refusal);
        return Step::Wait;
    }
    // Every request carries the survey's key, and the reply becomes the survey's results: only to
    // an address the author agreed to.
    if (!AgreedDestinations::IsAgreed(db_, AgreedDestinations::Destination::Results, settings.resultsUrl)) {
        Finish(kSinConfirmar, kErrorDireccionSinConfirmar().arg(RequestChecks::AsRequested(address_)));
        return Step::Wait;
    }
    return Request(Stage::Status);
}

QUrl GetFileJob::RequestUrl(Stage stage) const {
    static const char* const kCommands[] = {"ovusersmax",   "getovusers",  "getovinvitations",
                                            "getovanswers", "getovextras", "countovinvitations"};
    QUrl url = address_;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("ova"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("ovacmd"), QLatin1String(kCommands[static_cast<int>(stage)]));
    if (stage == Stage::Users || stage == Stage::Answers || stage == Stage::Extras) {
        query.addQueryItem(QStringLiteral("at1"), QString::number(sliceFirst_));
        query.addQueryItem(QStringLiteral("at2"), QString::number(sliceLast_));
    }
    if (stage == Stage::Users) {
        // At most a slice of respondents, from the first above the document's on.
        query.addQueryItem(QStringLiteral("atn"), QString::number(perSlice_));
    }
    query.addQueryItem(QStringLiteral("hash"), key_);
    url.setQuery(query);
    return url;
}

Job::Step GetFileJob::Request(Stage stage) {
    stage_ = stage;
    ReportProgress(0, 0, DownloadLabel(stage));
    HttpExchange::Request request;
    request.url = RequestUrl(stage);
    request.post = false;
    request.user = user_;
    request.password = password_;
    request.idleTimeoutMs = idleTimeoutMs_;
    request.replyWaitMs = replyWaitMs_;
    request.stallWindowMs = stallWindowMs_;
    request.stallBytes = stallBytes_;
    request.wholeAt = WholeReply(stage);
    waiting_ = true;
    exchange_.Send(request, [this](const HttpExchange::Response& reply) {
        reply_ = reply;
        waiting_ = false;
        Resume();
    });
    return Step::Wait;
}

std::function<qsizetype(const QByteArray&)> GetFileJob::WholeReply(Stage stage) const {
    // The status reply holds the status line and the last respondent's; a data reply the status
    // line and the records it counts. A failed command's reply is its status line alone; a reply
    // without a status line ends only with its transfer.
    struct Scan {
        qsizetype from = 0;
        qsizetype feeds = 0;
        qsizetype needed = -1;
    };
    auto scan = std::make_shared<Scan>();
    return [scan, status = stage == Stage::Status](const QByteArray& body) -> qsizetype {
        if (body.size() < scan->from) {
            // A body begun anew (the request sent again with the login).
            *scan = Scan{};
        }
        for (qsizetype feed = body.indexOf('\n', scan->from); feed >= 0;
             feed = body.indexOf('\n', feed + 1)) {
            scan->from = feed + 1;
            if (++scan->feeds == 1) {
                QString version;
                const int code =
                    ModFuncionesOV::VerificarStatusArchivo(QString::fromLatin1(body.left(feed)), &version);
                if (code == ModFuncionesOV::kStatusNoValido) {
                    scan->needed = std::numeric_limits<qsizetype>::max();
                    return -1;
                }
                scan->needed = code < 0 ? 1 : status ? 2 : qsizetype(code) + 1;
            }
            if (scan->feeds >= scan->needed) {
                return feed + 1;
            }
        }
        scan->from = body.size();
        return -1;
    };
}

void GetFileJob::TransferFailed() {
    using Failure = HttpExchange::Response::Failure;
    const QString seconds = QString::number(reply_.silentMs / 1000.0, 'g', 3);
    switch (reply_.failure) {
        case Failure::LoginMissing:
            End(kSinAutorizacion, kErrorFaltaUsuarioClave());
            return;
        case Failure::LoginRejected:
            End(kSinAutorizacion, kErrorIncorrectoUsuarioClave());
            return;
        case Failure::LoginUnanswerable:
            End(kSinAutorizacion, reply_.errorText);
            return;
        case Failure::TimedOut:
            if (reply_.stalled) {
                End(kRespuestaEstancada, kErrorRespuestaEstancada().arg(stallBytes_).arg(seconds));
            } else {
                End(kTiempoAgotado, kErrorSinRespuesta().arg(seconds));
            }
            return;
        case Failure::ConnectionFailed:
            // A server that answered this run before, or began this reply, is there: it stopped.
            if (replied_ || reply_.httpStatus != 0) {
                End(kServidorDetenido, kErrorServidorDetenido().arg(respondentsCame_));
            } else {
                End(kSinConexion, kErrorNoEsScript());
            }
            return;
        case Failure::Refused:
            End(kSinConexion, reply_.errorText);
            return;
        case Failure::CutShort:
            End(kRespuestaCortada,
                kErrorRespuestaCortada().arg(reply_.body.size()).arg(reply_.announcedLength));
            return;
        case Failure::None:
            return;
    }
}

bool GetFileJob::ReplyAccepted() {
    if (reply_.failure != HttpExchange::Response::Failure::None) {
        TransferFailed();
        return false;
    }
    replied_ = true;
    // A script that died on the server (PHP's fatal error page, or the web server's own) is not
    // a wrong address: telling it so sends the user after the wrong fault. The script itself
    // never answers with a server error, so such a reply is the server's failure whatever its
    // body holds, a status line included.
    const bool outOfMemory =
        reply_.body.contains("Allowed memory size of") || reply_.body.contains("Out of memory");
    const qsizetype feed = reply_.body.indexOf('\n');
    const QString line = QString::fromLatin1(feed < 0 ? reply_.body : reply_.body.left(feed));
    const ModFuncionesOV::StatusCodeCheck check =
        ModFuncionesOV::CodigoStatusValido(ModFuncionesOV::VerificarStatusArchivo(line, &scriptVersion_));
    if (reply_.httpStatus >= 500 || (!check.valid && outOfMemory)) {
        End(kFalloServidor, outOfMemory ? kErrorSinMemoria() : kErrorFalloServidor().arg(reply_.httpStatus));
        return false;
    }
    // The database's trouble heads the reply, or ends the records that came before it.
    const qsizetype end = reply_.body.endsWith('\n') ? reply_.body.size() - 1 : reply_.body.size();
    const qsizetype lastFeed = reply_.body.lastIndexOf('\n', end - 1);
    const QString last = QString::fromLatin1(reply_.body.mid(lastFeed + 1, end - lastFeed - 1));
    const auto said = [&](bool (*trouble)(const QString&)) {
        return (check.code == ModFuncionesOV::kStatusSinConexion && trouble(line)) ||
               (check.valid && lastFeed >= 0 && trouble(last));
    };
    if (said(ModFuncionesOV::ReportsServerFull)) {
        End(kServidorSinLugar, kErrorServidorSinLugar());
        return false;
    }
    if (said(ModFuncionesOV::ReportsPassingTrouble)) {
        End(kBaseNoResponde, kErrorBaseNoResponde());
        return false;
    }
    if (!check.valid) {
        // A script that refuses the key: the document may know why.
        QString cause = check.code == ModFuncionesOV::kStatusParametros
                            ? SurveyAccessKey::RefusalWords(db_, AgreedDestinations::Destination::Results,
                                                            RequestChecks::AsRequested(address_))
                            : QString();
        if (check.code == ModFuncionesOV::kStatusParametros && cause.isEmpty()) {
            cause = OtherSurveysWords();
        }
        End(check.code, cause.isEmpty() ? check.message : cause);
        return false;
    }
    return true;
}

// The script is there and refused the key the survey holds, of its own: the address is another
// survey's (the first survey's, in a copy published anew). The invitations' address, when it is
// another, is where this survey was published.
QString GetFileJob::OtherSurveysWords() const {
    const QString invitations =
        AgreedDestinations::Current(db_, AgreedDestinations::Destination::Invitations);
    if (invitations.isEmpty() ||
        invitations == AgreedDestinations::Current(db_, AgreedDestinations::Destination::Results)) {
        return kErrorDireccionDeOtraEncuesta().arg(RequestChecks::AsRequested(address_));
    }
    return kErrorDireccionDeOtraEncuestaInvitaciones().arg(RequestChecks::AsRequested(address_),
                                                           RequestChecks::Visible(invitations));
}

Job::Step GetFileJob::StatusReplied() {
    // The script took the survey's key: its address is this survey's.
    using AgreedDestinations::Destination;
    AgreedDestinations::Served(db_, Destination::Results,
                               AgreedDestinations::Current(db_, Destination::Results));
    if (scriptVersion_ < kOldestCurrentScript) {
        emit Warning(kArchivosPHP());
    }
    const QList<QByteArray> lines = reply_.body.split('\n');
    reply_ = {};
    const QByteArray second = lines.size() > 1 ? lines.at(1).trimmed() : QByteArray();
    if (second.isEmpty()) {
        // The script of a survey without respondents sends an empty line. Its invitees may still
        // differ from the document's when the document holds no respondent either.
        if (byInvitation_ && localLargest_ == 0) {
            return CompareInvitees(kNoHayData, kNoHayDataMensaje());
        }
        Finish(kNoHayData, kNoHayDataMensaje());
        return Step::Wait;
    }
    // Anything but a respondent's number is a damaged reply, not an empty survey: told as
    // "no results", the respondents on the server would go unnoticed.
    bool number = false;
    const qlonglong largest = second.toLongLong(&number);
    const bool digits =
        std::all_of(second.begin(), second.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number || !digits || largest > std::numeric_limits<int>::max()) {
        Finish(kFalloServidor, kErrorUltimoNoValido());
        return Step::Wait;
    }
    serverLargest_ = static_cast<int>(largest);
    if (serverLargest_ < localLargest_) {
        // Asking above the document's last id would bring nothing and report success, while the
        // server's own respondents, numbered anew, would never reach the document.
        Finish(kServidorAtrasado, kServidorAtrasadoMensaje().arg(serverLargest_).arg(localLargest_));
        return Step::Wait;
    }
    if (serverLargest_ == localLargest_) {
        // In step with the server: nothing new changes nothing, not even the date of the last
        // download, so that the survey is not left with unsaved changes that are none.
        if (byInvitation_) {
            return CompareInvitees(kDataAlDia, kDataAlDiaMensaje());
        }
        Finish(kDataAlDia, kDataAlDiaMensaje());
        return Step::Wait;
    }
    return NextSlice();
}

Job::Step GetFileJob::CompareInvitees(int status, const QString& message) {
    inStepStatus_ = status;
    inStepMessage_ = message;
    inviteesAlone_ = true;
    localInvitees_ = QueryHelpers::Int64Of(db_, QStringLiteral("SELECT count(*) FROM ovinvitations"),
                                           QStringLiteral("gft30"));
    return Request(Stage::InvitationCount);
}

Job::Step GetFileJob::CountReplied() {
    const QList<QByteArray> lines = reply_.body.split('\n');
    reply_ = {};
    const QByteArray second = lines.size() > 1 ? lines.at(1).trimmed() : QByteArray();
    bool number = false;
    const qint64 count = second.toLongLong(&number);
    if (!number || count < 0) {
        // No count to go by: the list itself tells.
        return Request(Stage::Invitations);
    }
    if (count == localInvitees_ || (count == 0 && localInvitees_ > 0)) {
        EndInStep(count);
        return Step::Wait;
    }
    return Request(Stage::Invitations);
}

Job::Step GetFileJob::InviteesReplied(QByteArray invitations) {
    const qsizetype feed = invitations.indexOf('\n');
    QString version;
    const int listed = ModFuncionesOV::VerificarStatusArchivo(
        QString::fromLatin1(feed < 0 ? invitations : invitations.left(feed)), &version);
    if (listed == localInvitees_ || (listed == 0 && localInvitees_ > 0)) {
        EndInStep(listed);
        return Step::Wait;
    }
    // The respondents are in step: the list comes with three replies that hold nothing.
    const QByteArray none = "OVA=" + scriptVersion_.toLatin1() + ";S=0;L=0;R=0\n";
    replies_ = {};
    replies_.users = none;
    replies_.invitations = std::move(invitations);
    replies_.answers = none;
    replies_.extras = none;
    sliceFirst_ = localLargest_ + 1;
    sliceLast_ = localLargest_;
    sliceRespondents_ = 0;
    return ImportSlice();
}

void GetFileJob::EndInStep(qint64 serverInvitees) {
    Finish(inStepStatus_, serverInvitees == 0 && localInvitees_ > 0
                              ? inStepMessage_ + QLatin1Char('\n') + ResultsImport::kAvisoInvitacionesVacias()
                              : inStepMessage_);
}

Job::Step GetFileJob::NextSlice() {
    if (localLargest_ >= serverLargest_) {
        // Every slice is in: the answer counts and the filters follow them once.
        rebuilding_ = true;
        stage_ = Stage::Import;
        import_ = std::make_unique<ResultsImport>(db_, ResultsImport::Replies{});
        import_->RebuildOnly();
        ReportProgress(0, 1, kSavingData());
        return Step::Again;
    }
    sliceFirst_ = localLargest_ + 1;
    sliceLast_ = serverLargest_;
    replies_ = {};
    return Request(Stage::Users);
}

GetFileJob::SliceChoice GetFileJob::ChooseSlice(const QByteArray& users) {
    const ResultsImport::ListedRespondents listed = ResultsImport::RespondentsListed(users);
    std::vector<int> fresh;
    fresh.reserve(listed.ids.size());
    for (const int id : listed.ids) {
        if (id >= sliceFirst_ && id <= serverLargest_) {
            fresh.push_back(id);
        }
    }
    if (fresh.empty()) {
        sliceLast_ = sliceFirst_;
        if (!listed.ids.empty() && !listed.unreadable) {
            return SliceChoice::OthersSent;
        }
        // A record that is no respondent, or a count in the status line that the records do not
        // bear out, is the import's to refuse.
        const qsizetype feed = users.indexOf('\n');
        QString version;
        const int announced = ModFuncionesOV::VerificarStatusArchivo(
            QString::fromLatin1(feed < 0 ? users : users.left(feed)), &version);
        return listed.unreadable || announced != 0 ? SliceChoice::Import : SliceChoice::NoneLeft;
    }
    std::sort(fresh.begin(), fresh.end());
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    // A script that sets no limit on the respondents it sends (one published before the limit
    // was asked for) sends every one up to the announced last: the slice takes the first of them,
    // and the next slice asks again after the last one taken.
    sliceRespondents_ = static_cast<int>(std::min<size_t>(fresh.size(), size_t(perSlice_)));
    sliceLast_ = fresh.at(size_t(sliceRespondents_) - 1);
    return SliceChoice::Import;
}

Job::Step GetFileJob::NothingNew(SliceChoice choice, qsizetype records) {
    replies_ = {};
    if (choice == SliceChoice::OthersSent) {
        // Respondents held already (the same page again) or beyond the announced last: asking
        // again would bring the same.
        End(kFalloServidor, kErrorSinRespondentesNuevos().arg(sliceFirst_).arg(serverLargest_).arg(records));
        return Step::Wait;
    }
    // The server announced respondents up to its largest and sends none from here on: taken
    // as the end, the run would say that the document holds what the server holds.
    End(kDescargaIncompleta,
        kErrorDescargaIncompleta().arg(serverLargest_).arg(localLargest_).arg(respondentsCame_));
    return Step::Wait;
}

Job::Step GetFileJob::DataReplied() {
    QByteArray body = std::move(reply_.body);
    reply_ = {};
    switch (stage_) {
        case Stage::Users:
            // Every slice brings respondents the document did not hold, or it is the last one.
            if (const SliceChoice choice = ChooseSlice(body); choice != SliceChoice::Import) {
                return NothingNew(choice, ResultsImport::RespondentsListed(body).ids.size());
            }
            replies_.users = std::move(body);
            // The invitation list is not sliced: it comes once, with the first slice.
            return Request(byInvitation_ && !invitationsAsked_ ? Stage::Invitations : Stage::Answers);
        case Stage::Invitations:
            if (inviteesAlone_) {
                return InviteesReplied(std::move(body));
            }
            invitationsAsked_ = true;
            replies_.invitations = std::move(body);
            return Request(Stage::Answers);
        case Stage::Answers:
            replies_.answers = std::move(body);
            return Request(Stage::Extras);
        default:
            replies_.extras = std::move(body);
            break;
    }
    return ImportSlice();
}

Job::Step GetFileJob::ImportSlice() {
    stage_ = Stage::Import;
    rebuilding_ = false;
    import_ = std::make_unique<ResultsImport>(db_, std::move(replies_));
    replies_ = {};
    import_->SetLargestRespondentId(sliceLast_);
    import_->SetRebuildAfterMerge(false);
    return Step::Again;
}

Job::Step GetFileJob::ImportSome() {
    if (CancelRequested()) {
        // The base ends the run: Abandon drops what was loaded, or finishes a merged import.
        return Step::Again;
    }
    if (import_->ImportSome(kRowsPerSlice)) {
        ReportProgress(import_->PhaseDone(), import_->PhaseTotal(), SavingLabel(import_->CurrentPhase()));
        return Step::Again;
    }
    if (import_->Merged()) {
        documentChanged_ = true;
    }
    if (import_->Result() != ResultsImport::Status::Finished) {
        rebuilt_ = rebuilt_ || rebuilding_;
        End(kImportacionFallida, import_->Message());
        return Step::Wait;
    }
    if (rebuilding_) {
        rebuilt_ = true;
        Completed();
        return Step::Wait;
    }
    SliceMerged();
    import_.reset();
    return NextSlice();
}

void GetFileJob::SliceMerged() {
    sliceMerged_ = true;
    rebuilt_ = false;
    localLargest_ = sliceLast_;
    respondentsCame_ += sliceRespondents_;
    if (!import_->Notice().isEmpty()) {
        notice_ = import_->Notice();
    }
}

bool GetFileJob::PassingTrouble(int status) {
    return status == kBaseNoResponde || status == kServidorDetenido || status == kTiempoAgotado ||
           status == kRespuestaEstancada || status == kRespuestaCortada;
}

void GetFileJob::End(int status, const QString& message) {
    if (!sliceMerged_) {
        Finish(status, PassingTrouble(status) || status == kServidorSinLugar
                           ? message + QLatin1Char('\n') + kAvisoNadaImportado()
                           : message);
        return;
    }
    if (!rebuilt_) {
        RebuildAtOnce();
    }
    Finish(status, message + QLatin1Char('\n') + kAvisoDescargaParcial().arg(localLargest_));
}

void GetFileJob::RebuildAtOnce() {
    rebuilt_ = true;
    documentChanged_ = true;
    // A filter that cannot be rebuilt is the failure the run reports already, or will be with the
    // next download's rebuild.
    ResultsImport rebuild(db_, ResultsImport::Replies{});
    rebuild.RebuildOnly();
    rebuild.ImportAll();
}

void GetFileJob::Completed() {
    stage_ = Stage::Done;
    Encuestas(db_).ActualizarFechaUltimaSincronizacion(&started_);
    Finish(kActualizado, FinishedMessage());
}

QString GetFileJob::FinishedMessage() const {
    return notice_.isEmpty() ? kUpdatingProcessFinished()
                             : kUpdatingProcessFinished() + QLatin1Char('\n') + notice_;
}

void GetFileJob::Abandon() {
    exchange_.Abort();
    waiting_ = false;
    if (import_ != nullptr && !import_->Abandon()) {
        // Cancelled or stopped after a merge: the rest of the import runs, so that no stale counts
        // or filters stay behind the new rows.
        while (import_->ImportSome(std::numeric_limits<int>::max())) {
        }
        documentChanged_ = true;
        if (!rebuilding_) {
            // A slice's import is dropped once the run has taken its merge in: this one has not.
            SliceMerged();
        } else {
            rebuilt_ = true;
            if (import_->Result() == ResultsImport::Status::Finished) {
                stage_ = Stage::Done;
                try {
                    Encuestas(db_).ActualizarFechaUltimaSincronizacion(&started_);
                } catch (const RuntimeException&) {
                    // The results are in; only the date of the last download stays as it was.
                }
            }
        }
    }
    if (sliceMerged_ && !rebuilt_) {
        try {
            RebuildAtOnce();
        } catch (const RuntimeException&) {
            // The merged slices stay; the next download rebuilds the counts and filters.
        }
    }
}

void GetFileJob::CancelWhileWaiting() {
    if (waiting_) {
        // Nothing is lost by not hearing the reply: the requests only read.
        exchange_.Abort();
        waiting_ = false;
        Resume();
    }
}

Outcome GetFileJob::CancelledResult() const {
    if (stage_ == Stage::Done) {
        return Final(kActualizado, FinishedMessage());
    }
    Outcome result = Final(kCancelled, sliceMerged_ ? kUserCancelled() + QLatin1Char('\n') +
                                                          kAvisoDescargaParcial().arg(localLargest_)
                                                    : kUserCancelled());
    // A cancel is the user's choice, told with the note icon, not as a failure.
    result.messages.first().flags = ModMensajes::kNoteIcon;
    return result;
}

QString GetFileJob::DownloadLabel(Stage stage) {
    switch (stage) {
        case Stage::Users:
            return kDownloadingDataUsers();
        case Stage::Invitations:
            return kDownloadingDataInvitations();
        case Stage::Answers:
            return kDownloadingDataAnswers();
        case Stage::Extras:
            return kDownloadingDataExtra();
        default:
            return kDownloadingData();
    }
}

QString GetFileJob::SavingLabel(ResultsImport::Phase phase) {
    using P = ResultsImport::Phase;
    switch (phase) {
        case P::Users:
            return kSavingDataUsers();
        case P::Invitations:
            return kSavingDataInvitations();
        case P::Answers:
            return kSavingDataAnswers();
        case P::Extras:
        case P::Filters:
            return kSavingDataExtra();
        default:
            return kSavingData();
    }
}

// The text keys stay under the class's earlier name: translations are looked up by them.
QString GetFileJob::kUserCancelled() {
    return LocalText("GetFileThread.kUserCancelled", "The user cancelled updating process");
}
QString GetFileJob::kArchivosPHP() {
    return LocalText("GetFileThread.kArchivosPHP",
                     "This survey file has a new version. Please check the user's guide for more information "
                     "on how to upgrade your survey file.");
}
QString GetFileJob::kNoHayDataMensaje() {
    return LocalText("GetFileThread.kNoHayData",
                     "The database has no results for this survey or it is empty.");
}
QString GetFileJob::kServidorAtrasadoMensaje() {
    return LocalText("GetFileThread.kServidorAtrasado",
                     "Error: The survey's database on the server holds respondents up to number %1, this "
                     "document up to number %2: it was emptied or replaced since the last download, and its "
                     "new respondents cannot be told apart from the document's. Nothing was downloaded.");
}
QString GetFileJob::kDataAlDiaMensaje() {
    return LocalText("GetFileThread.kDataAlDia", "The data is up to date.");
}
QString GetFileJob::kDownloadingData() {
    return LocalText("GetFileThread.kDownloadingData", "Downloading data...");
}
QString GetFileJob::kDownloadingDataUsers() {
    return LocalText("GetFileThread.kDownloadingDataUsers", "Downloading data from Users...");
}
QString GetFileJob::kDownloadingDataInvitations() {
    return LocalText("GetFileThread.kDownloadingDataInvitations", "Downloading data from Invitations...");
}
QString GetFileJob::kDownloadingDataAnswers() {
    return LocalText("GetFileThread.kDownloadingDataAnswers", "Downloading data from Answers...");
}
QString GetFileJob::kDownloadingDataExtra() {
    return LocalText("GetFileThread.kDownloadingDataExtra", "Downloading data from Extra Data...");
}
QString GetFileJob::kSavingData() {
    return LocalText("GetFileThread.kSavingData", "Saving data...");
}
QString GetFileJob::kSavingDataUsers() {
    return LocalText("GetFileThread.kSavingDataUsers", "Saving data from Users...");
}
QString GetFileJob::kSavingDataInvitations() {
    return LocalText("GetFileThread.kSavingDataInvitations", "Saving data from Invitations...");
}
QString GetFileJob::kSavingDataAnswers() {
    return LocalText("GetFileThread.kSavingDataAnswers", "Saving data from Answers...");
}
QString GetFileJob::kSavingDataExtra() {
    return LocalText("GetFileThread.kSavingDataExtra", "Saving data from Extra Data...");
}
QString GetFileJob::kUpdatingProcessFinished() {
    return LocalText("GetFileThread.kUpdatingProcessFinished", "Updating process finished");
}
QString GetFileJob::kErrorFaltaUsuarioClave() {
    return LocalText("GetFileHTTPSocket.kErrorFaltaUsuarioClave",
                     "Error: Authorization failed: This URL requires username and password");
}
QString GetFileJob::kErrorIncorrectoUsuarioClave() {
    return LocalText("GetFileHTTPSocket.kErrorIncorrectoUsuarioClave",
                     "Error: Authorization failed: wrong username and password");
}
QString GetFileJob::kErrorDireccionSinConfirmar() {
    return LocalText(
        "GetFileJob.kErrorDireccionSinConfirmar",
        "Error: Nothing was downloaded. The results address %1 has not been entered or confirmed on "
        "this computer for the survey's access key, which every download sends there. Confirm it in "
        "Analysis > Database > Update, or enter your own survey's address there.");
}
QString GetFileJob::kErrorDireccionDeOtraEncuesta() {
    return LocalText("GetFileJob.kErrorDireccionDeOtraEncuesta",
                     "Error: The address %1 belongs to another survey: the survey script there answers to "
                     "another survey's access key. Enter the address this survey was published at.");
}
QString GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones() {
    return LocalText("GetFileJob.kErrorDireccionDeOtraEncuestaInvitaciones",
                     "Error: The address %1 belongs to another survey: the survey script there answers to "
                     "another survey's access key. Enter the address this survey was published at; its "
                     "invitations go through %2.");
}
QString GetFileJob::kErrorNoEsScript() {
    return LocalText("GetFileHTTPSocket.kErrorNoEsScript", "Error: Invalid URL or failed connection");
}
QString GetFileJob::kErrorRespuestaCortada() {
    return LocalText("GetFileThread.kErrorRespuestaCortada",
                     "Error: The reply of the survey script was cut short (%1 of %2 bytes came); nothing was "
                     "imported. Try again.");
}
QString GetFileJob::kErrorFalloServidor() {
    return LocalText(
        "GetFileThread.kErrorFalloServidor",
        "Error: The survey's web server failed while it prepared its reply (HTTP status %1). Its "
        "error log tells why; try again later.");
}
QString GetFileJob::kErrorUltimoNoValido() {
    return LocalText(
        "GetFileThread.kErrorUltimoNoValido",
        "Error: The survey script's reply is damaged: the number of its last respondent is not a "
        "whole number from 0 to 2147483647. Nothing was downloaded; try again later, or check the "
        "survey's web server.");
}
QString GetFileJob::kErrorSinRespondentesNuevos() {
    return LocalText(
        "GetFileThread.kErrorSinRespondentesNuevos",
        "Error: Asked for the respondents from number %1 to %2, the survey script sent %3 others "
        "(respondents this document holds already, or beyond the last one it announced): its "
        "reply is damaged, and the download stopped.");
}
QString GetFileJob::kErrorSinMemoria() {
    return LocalText("GetFileThread.kErrorSinMemoria",
                     "Error: The survey's web server ran out of memory while it prepared its reply. Raise "
                     "PHP's memory_limit on the server, or try again later.");
}
QString GetFileJob::kAvisoDescargaParcial() {
    return LocalText("GetFileThread.kAvisoDescargaParcial",
                     "The respondents up to number %1 are in the document; the next download goes on from "
                     "there.");
}
QString GetFileJob::kAvisoNadaImportado() {
    return LocalText("GetFileThread.kAvisoNadaImportado",
                     "The document holds what it held before this download.");
}
QString GetFileJob::kErrorBaseNoResponde() {
    return LocalText(
        "GetFileThread.kErrorBaseNoResponde",
        "Error: The survey's database on the server did not answer: it was busy, held by another "
        "program, or stopped. Nothing more was imported. Try again later.");
}
QString GetFileJob::kErrorServidorSinLugar() {
    return LocalText(
        "GetFileThread.kErrorServidorSinLugar",
        "Error: The survey's database server has no room left: its disk is full, so it could not "
        "send the answers. Nothing more was imported. Asking again does not help until the "
        "server's administrator frees some space.");
}
QString GetFileJob::kErrorServidorDetenido() {
    return LocalText(
        "GetFileThread.kErrorServidorDetenido",
        "Error: The survey's web server stopped answering in the middle of the download, after %1 "
        "new respondents had come. Nothing more was imported. Try again later.");
}
QString GetFileJob::kErrorSinRespuesta() {
    return LocalText(
        "GetFileThread.kErrorSinRespuesta",
        "Error: The survey's web server did not answer for %1 seconds. Nothing more was imported. "
        "Try again later.");
}
QString GetFileJob::kErrorRespuestaEstancada() {
    return LocalText("GetFileThread.kErrorRespuestaEstancada",
                     "Error: The survey's web server sent its reply too slowly ever to finish (less than %1 "
                     "bytes in %2 seconds): the download stopped as stalled. Nothing more was imported. Try "
                     "again later, or check the survey's web server.");
}
QString GetFileJob::kErrorDescargaIncompleta() {
    return LocalText(
        "GetFileThread.kErrorDescargaIncompleta",
        "Error: The download fell short of what the survey script announced: respondents up to "
        "number %1, but it sent none above number %2 (%3 new respondents came in this download). "
        "Its reply is damaged; try again later, or check the survey's web server.");
}
