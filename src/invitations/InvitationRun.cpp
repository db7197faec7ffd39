#include "invitations/InvitationRun.h"

#include <sqlite3.h>

#include <QUrl>
#include <algorithm>

#include "common/net/RequestChecks.h"
#include "common/net/ScriptStatusLines.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentChange.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDefinitions.h"
#include "document/SurveyDocument.h"
#include "document/SurveySchema.h"

namespace {

// The one run the program lets go at a time.
const InvitationRun* gRunning = nullptr;

QString KindLabel(InviteeReport::Kind kind) {
    using K = InviteeReport::Kind;
    switch (kind) {
        case K::Invited:
            return LocalText("InvitationSummary.kInvitados", "Invited");
        case K::Reminded:
            return LocalText("InvitationSummary.kRecordados", "Reminded");
        case K::AlreadyInvited:
            return LocalText("InvitationSummary.kYaInvitados", "Already invited, not answered yet");
        case K::AlreadyAnswered:
            return LocalText("InvitationSummary.kYaContestaron", "Already invited and answered");
        case K::Refused:
            return LocalText("InvitationSummary.kRechazados", "Refused by the survey script");
        case K::InvalidAddress:
            return LocalText("InvitationSummary.kEmailNoValido", "Invalid e-mail address");
        case K::ForbiddenCharacters:
            return LocalText("InvitationSummary.kCaracteresNoPermitidos", "Texts with \"|\" or line breaks");
        case K::LostConnection:
            return LocalText("InvitationSummary.kSinRespuesta", "No answer from the survey script");
        case K::InvalidCode:
            return LocalText("InvitationSummary.kCodigoNoValido", "No usable invitation code");
        case K::Recovered:
            return LocalText("InvitationSummary.kRecuperados",
                             "Already invited on the server, now kept in the document");
        case K::AlreadyReminded:
            return LocalText("InvitationSummary.kYaRecordados", "Reminded earlier in this round");
        case K::NotStored:
            break;
    }
    return LocalText("InvitationSummary.kNoGuardados", "Not stored in the document");
}

}  // namespace

// ---- InvitationSummary -----------------------------------------------------------------------

int InvitationSummary::Count(InviteeReport::Kind kind) const {
    int count = 0;
    for (const InviteeReport& report : reports) {
        count += report.kind == kind ? 1 : 0;
    }
    return count;
}

Outcome TerminarInvitacion(Database* db, const InvitationSummary& summary) {
    if (summary.Count(InviteeReport::Kind::Invited) + summary.Count(InviteeReport::Kind::Recovered) < 1) {
        return {};
    }
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Invitee);
    return Done();
}

bool InvitationSummary::AllSent() const {
    return Count(InviteeReport::Kind::Invited) + Count(InviteeReport::Kind::Reminded) == total &&
           MailUnsure() == 0;
}

bool InvitationSummary::EveryoneKept() const {
    using K = InviteeReport::Kind;
    int kept = 0;
    for (const K kind :
         {K::Invited, K::Recovered, K::AlreadyInvited, K::AlreadyAnswered, K::Reminded, K::AlreadyReminded}) {
        kept += Count(kind);
    }
    return kept == total;
}

int InvitationSummary::MailUnsure() const {
    return static_cast<int>(
        std::count_if(reports.cbegin(), reports.cend(), [](const InviteeReport& r) { return r.mailUnsure; }));
}

QList<InviteeReport> InvitationSummary::ToRemind() const {
    QList<InviteeReport> people;
    for (const InviteeReport& report : reports) {
        if (report.kind == InviteeReport::Kind::AlreadyInvited || report.mailUnsure) {
            people << report;
        }
    }
    return people;
}

QString InvitationSummary::Label(InviteeReport::Kind kind) {
    return KindLabel(kind);
}

QString InvitationSummary::Text() const {
    using K = InviteeReport::Kind;
    QStringList parts = {LocalText("InvitationSummary.kPersonas", "Invitees") + QStringLiteral(": ") +
                         QString::number(total)};
    for (const K kind : {K::Invited, K::Recovered, K::Reminded, K::AlreadyReminded, K::AlreadyInvited,
                         K::AlreadyAnswered, K::Refused, K::InvalidAddress, K::ForbiddenCharacters,
                         K::LostConnection, K::InvalidCode, K::NotStored}) {
        if (const int count = Count(kind); count > 0) {
            parts << KindLabel(kind) + QStringLiteral(": ") + QString::number(count);
        }
    }
    if (NotSent() > 0) {
        parts << LocalText("InvitationSummary.kNoEnviados", "Not sent") + QStringLiteral(": ") +
                     QString::number(NotSent());
    }
    if (const int unsure = MailUnsure(); unsure > 0) {
        parts << LocalText("InvitationSummary.kCorreoIncierto",
                           "May not have received the invitation e-mail (send them a reminder)") +
                     QStringLiteral(": ") + QString::number(unsure);
    }
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}

// ---- InvitationRun ---------------------------------------------------------------------------

InvitationRun::InvitationRun(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                             QObject* parent)
    : Job(parent), db_(db), protocol_(std::move(settings)), invitees_(std::move(invitees)) {
    summary_.total = static_cast<int>(invitees_.size());
    // Connected first, so that the owner may start the next run from its own Finished handler.
    connect(this, &Job::Finished, this, &InvitationRun::ReleaseClaim);
}

InvitationRun::~InvitationRun() {
    ReleaseClaim();
}

bool InvitationRun::RunInProgress() {
    return gRunning != nullptr;
}

QString InvitationRun::kOtraCorridaEnCursoMensaje() {
    return LocalText("InvitationRun.kOtraCorridaEnCurso",
                     "Error: Another invitation or reminder run is under way. Wait until it has ended.");
}

// Keyed under the invitation job's earlier name: translations are looked up by it.
QString InvitationRun::kInvitacionesRealizadasConExito() {
    return LocalText("InvitarThread.kInvitacionesRealizadasConExito", "Process completed successfully");
}

void InvitationRun::ReleaseClaim() {
    if (gRunning == this) {
        gRunning = nullptr;
    }
}

Job::Step InvitationRun::RunSlice() {
    using C = MetodosGlobalesInvitacion::Comando;
    switch (phase_) {
        case Phase::Begin: {
            if (RunInProgress()) {
                Finish(kOtraCorridaEnCurso, kOtraCorridaEnCursoMensaje());
                return Step::Wait;
            }
            // The script would store and mail people whom the document could not keep.
            if (StoresInDocument() && db_ != nullptr && db_->IsReadOnly()) {
                Finish(kNoSeGuardo, SurveyDocument::kErrorArchivoSoloLectura());
                return Step::Wait;
            }
            gRunning = this;
            try {
                Prepare();
            } catch (const RuntimeException& failure) {
                Finish(kNoSeGuardo, StorageFault::TextoParaUsuario(failure));
                return Step::Wait;
            }
            if (const QString refusal = protocol_.Settings().RequestRefusal(); !refusal.isEmpty()) {
                Finish(MetodosGlobalesInvitacion::kPeticionRechazada, refusal);
                return Step::Wait;
            }
            if (const QString refusal = DestinationRefusal(); !refusal.isEmpty()) {
                Finish(kSinConfirmar, refusal);
                return Step::Wait;
            }
            return Post(C::Start, Phase::AwaitStart);
        }
        case Phase::AwaitStart:
        case Phase::AwaitConfigure: {
            const bool start = phase_ == Phase::AwaitStart;
            const OutcomeWith<RespuestaComando> outcome =
                protocol_.Leer(start ? C::Start : C::Configure, reply_);
            if (!outcome.Written()) {
                Finish(outcome.code, start ? StartRefusal(outcome) : outcome.Text());
                return Step::Wait;
            }
            if (start) {
                // The script took the survey's key: its address is this survey's.
                if (db_ != nullptr) {
                    AgreedDestinations::Served(db_, AgreedDestinations::Destination::Invitations,
                                               protocol_.Settings().URLInvitation.trimmed());
                }
                return Post(C::Configure, Phase::AwaitConfigure);
            }
            phase_ = Phase::NextPerson;
            return Step::Again;
        }
        case Phase::NextPerson:
            return NextPerson();
        case Phase::AwaitPerson:
            return PersonReplied();
        case Phase::AwaitConfirm:
            return ConfirmReplied();
    }
    return Step::Wait;
}

// ---- Where the run may send ------------------------------------------------------------------

// Every command carries the survey's key and every invitee's name, address and extra data go
// with them: only to an address the author agreed to.
QString InvitationRun::DestinationRefusal() const {
    const QString url = protocol_.Settings().URLInvitation.trimmed();
    using AgreedDestinations::Destination;
    if (db_ != nullptr && AgreedDestinations::IsAgreed(db_, Destination::Invitations, url)) {
        return {};
    }
    return kErrorDireccionSinConfirmar().arg(
        RequestChecks::AsRequested(RequestChecks::CheckAddress(url).url));
}

// A start that the script itself refused (its own status line) refused the key: the document may
// know why; otherwise the script there is another survey's.
QString InvitationRun::StartRefusal(const OutcomeWith<RespuestaComando>& outcome) const {
    int status = 0;
    const QString line = MetodosGlobalesInvitacion::Linea(
        MetodosGlobalesInvitacion::NormalizarLineas(QString::fromUtf8(reply_.body)), 0);
    if (db_ == nullptr || !reply_.Succeeded() || !ModFuncionesOV::LeerStatusInvitation(line, &status) ||
        status == 0) {
        return outcome.Text();
    }
    using AgreedDestinations::Destination;
    const QString address =
        RequestChecks::AsRequested(RequestChecks::CheckAddress(protocol_.Settings().URLInvitation).url);
    if (const QString cause = SurveyAccessKey::RefusalWords(db_, Destination::Invitations, address);
        !cause.isEmpty()) {
        return cause;
    }
    if (const QString own = AgreedDestinations::OwnBesideRequested(db_, Destination::Invitations);
        !own.isEmpty()) {
        return kErrorDireccionDeOtraEncuestaPropia().arg(address, own);
    }
    return kErrorDireccionDeOtraEncuesta().arg(address);
}

QString InvitationRun::kErrorDireccionDeOtraEncuesta() {
    return LocalText("InvitationRun.kErrorDireccionDeOtraEncuesta",
                     "Error: Nobody was invited or reminded. The address %1 belongs to another survey: the "
                     "survey script there answers to another survey's access key. Enter the address this "
                     "survey was published at in Invitations > Connection Setting.");
}

QString InvitationRun::kErrorDireccionDeOtraEncuestaPropia() {
    return LocalText("InvitationRun.kErrorDireccionDeOtraEncuestaPropia",
                     "Error: Nobody was invited or reminded. The address %1 belongs to another survey: the "
                     "survey script there answers to another survey's access key. This survey's own address "
                     "is %2: enter it in Invitations > Connection Setting.");
}

QString InvitationRun::kErrorDireccionSinConfirmar() {
    return LocalText("InvitationRun.kErrorDireccionSinConfirmar",
                     "Error: Nobody was invited or reminded. The invitation address %1 has not been entered "
                     "or confirmed on this computer for the survey's access key, which the run sends there "
                     "with the name, e-mail address and extra data of every person. Confirm it when the run "
                     "asks, or enter your own survey's address in Invitations > Connection Setting.");
}

Job::Step InvitationRun::Post(MetodosGlobalesInvitacion::Comando comando, Phase next,
                              const Invitee& invitee) {
    // Cancelled: this slice is the last, and starts nothing new.
    if (CancelRequested()) {
        return Step::Again;
    }
    phase_ = next;
    exchange_.Send(protocol_.Peticion(comando, invitee), [this](const HttpExchange::Response& reply) {
        reply_ = reply;
        Resume();
    });
    return Step::Wait;
}

Job::Step InvitationRun::NextPerson() {
    const int total = summary_.total;
    ReportProgress(position_, total, ProgressText(position_, total));
    if (position_ >= total) {
        return Completed();
    }
    const Invitee& person = invitees_.at(position_);
    if (const std::optional<InviteeReport::Kind> earlier = HandledEarlier(person)) {
        OutcomeWith<RespuestaComando> outcome;
        outcome.messages = {{KindLabel(*earlier), {}, 0}};
        return Report(*earlier, outcome);
    }
    const bool inviting = PersonCommand() == MetodosGlobalesInvitacion::Comando::Invite;
    if (const auto refusal = InviteeChecks::Check(person, inviting);
        refusal != InviteeChecks::Refusal::None) {
        OutcomeWith<RespuestaComando> outcome;
        outcome.state = Outcome::State::Refused;
        outcome.messages = {{InviteeChecks::Message(refusal), {}, 0}};
        return Report(refusal == InviteeChecks::Refusal::InvalidAddress
                          ? InviteeReport::Kind::InvalidAddress
                          : InviteeReport::Kind::ForbiddenCharacters,
                      outcome);
    }
    return Post(PersonCommand(), Phase::AwaitPerson, person);
}

Job::Step InvitationRun::PersonReplied() {
    using Kind = RespuestaComando::Kind;
    const Invitee& person = invitees_.at(position_);
    OutcomeWith<RespuestaComando> outcome = protocol_.Leer(PersonCommand(), reply_);
    switch (outcome.value.kind) {
        case Kind::Accepted:
            break;
        case Kind::Refused:
            if (!outcome.value.alreadyInvited) {
                return Report(InviteeReport::Kind::Refused, outcome);
            }
            // The script holds and has mailed someone the document lacks: an earlier run that
            // ended before its answer came (killed, or its server gone). Ask for the code, as
            // for an answer lost on the way, so that the author can see and remind that person.
            if (PersonCommand() == MetodosGlobalesInvitacion::Comando::Invite && !CancelRequested() &&
                !InvitacionesParametros(db_).TieneInvitado(person.email)) {
                personOutcome_ = outcome;
                confirmingKnown_ = true;
                return Post(MetodosGlobalesInvitacion::Comando::Confirm, Phase::AwaitConfirm, person);
            }
            return AlreadyInvited(outcome);
        case Kind::NoAnswer:
        case Kind::NotTheScript:
            // A request that reached no server (its connection refused: the server gone after
            // someone earlier in the run) stored nobody: nothing to ask, and no doubt to keep.
            if (reply_.unreached) {
                return Report(InviteeReport::Kind::LostConnection, outcome);
            }
            // The script may have stored and mailed the invitee before the reply was lost: ask,
            // unless the run was cancelled (it asks nothing more), which leaves the person among
            // those without an answer rather than among those never sent.
            if (PersonCommand() == MetodosGlobalesInvitacion::Comando::Invite && !CancelRequested()) {
                personOutcome_ = outcome;
                confirmingKnown_ = false;
                return Post(MetodosGlobalesInvitacion::Comando::Confirm, Phase::AwaitConfirm, person);
            }
            return Unanswered(outcome, true);
        case Kind::LoginMissing:
        case Kind::LoginRejected:
            return Report(InviteeReport::Kind::LostConnection, outcome);
        case Kind::InvalidCode:
            return Report(InviteeReport::Kind::InvalidCode, outcome);
    }
    return AcceptPerson(outcome);
}

Job::Step InvitationRun::ConfirmReplied() {
    const OutcomeWith<RespuestaComando> confirmed =
        protocol_.Leer(MetodosGlobalesInvitacion::Comando::Confirm, reply_);
    if (confirmed.value.kind == RespuestaComando::Kind::InvalidCode) {
        return Report(InviteeReport::Kind::InvalidCode, confirmed);
    }
    if (!confirmed.Written()) {
        if (confirmingKnown_) {
            // Held by the script as it said, the document cannot keep them without their code;
            // told now that it holds nobody of that address, the script would remind nobody either.
            return confirmed.value.kind == RespuestaComando::Kind::Refused
                       ? Report(InviteeReport::Kind::Refused, confirmed)
                       : Unanswered(confirmed, false);
        }
        // Told that the script did not store them, nothing was mailed; without any answer, the
        // invite's own stands.
        return Unanswered(personOutcome_, confirmed.value.kind != RespuestaComando::Kind::Refused);
    }
    // Found after an invite whose answer was lost: stored, but whether it was mailed, nothing says.
    const Invitee& person = invitees_.at(position_);
    return AcceptPerson(confirmed, confirmingKnown_, !confirmingKnown_ || MailUnsureOf(person));
}

Job::Step InvitationRun::Unanswered(const OutcomeWith<RespuestaComando>& outcome, bool mayHoldThem) {
    if (!mayHoldThem || PersonCommand() != MetodosGlobalesInvitacion::Comando::Invite) {
        return Report(InviteeReport::Kind::LostConnection, outcome);
    }
    Outcome kept;
    try {
        // Should the script have stored them, whoever later finds them in the document (a
        // download, the next run) learns that their mail may never have gone.
        InvitacionesParametros(db_).AnotarCorreoIncierto(invitees_.at(position_).email);
        kept = Keep();
    } catch (const RuntimeException& failure) {
        kept.state = Outcome::State::Failed;
        kept.messages = {{failure.Message(), {}, 0}};
    }
    const Step next = Report(InviteeReport::Kind::LostConnection, outcome);
    if (kept.state == Outcome::State::Failed || kept.state == Outcome::State::Refused) {
        End(kNoSeGuardo, kept.Text());
        return Step::Wait;
    }
    return next;
}

bool InvitationRun::MailUnsureOf(const Invitee& invitee) const {
    return InvitacionesParametros(db_).CorreoIncierto(invitee.email);
}

Job::Step InvitationRun::AlreadyInvited(const OutcomeWith<RespuestaComando>& outcome) {
    const Invitee& person = invitees_.at(position_);
    if (InvitacionesParametros(db_).ObtenerInvitadoContestoONo(person.email)) {
        return Report(InviteeReport::Kind::AlreadyAnswered, outcome);
    }
    return Report(InviteeReport::Kind::AlreadyInvited, outcome, MailUnsureOf(person));
}

Job::Step InvitationRun::Completed() {
    bool wrote = false;
    try {
        wrote = ListHandled(summary_);
    } catch (const RuntimeException& failure) {
        End(kNoSeGuardo, StorageFault::TextoParaUsuario(failure));
        return Step::Wait;
    }
    if (const Outcome kept = wrote ? Keep() : Outcome{};
        kept.state == Outcome::State::Failed || kept.state == Outcome::State::Refused) {
        End(kNoSeGuardo, kept.Text());
        return Step::Wait;
    }
    End(kCompletado, summary_.AllSent() ? kInvitacionesRealizadasConExito() : summary_.Text());
    return Step::Wait;
}

Job::Step InvitationRun::AcceptPerson(OutcomeWith<RespuestaComando> outcome, bool recovered,
                                      bool mailUnsure) {
    try {
        // Two invitees with one code could each open the other's survey.
        if (PersonCommand() == MetodosGlobalesInvitacion::Comando::Invite &&
            InvitacionesParametros(db_).CodigoDeOtroInvitado(outcome.value.code,
                                                             invitees_.at(position_).email)) {
            outcome.state = Outcome::State::Failed;
            outcome.value.kind = RespuestaComando::Kind::InvalidCode;
            outcome.messages = {{MetodosGlobalesInvitacion::kErrorCodigoRepetido(), {}, 0}};
            return Report(InviteeReport::Kind::InvalidCode, outcome);
        }
        InviteeReport::Kind kind = Accepted(invitees_.at(position_), outcome.value.code, mailUnsure);
        if (recovered && kind == InviteeReport::Kind::Invited) {
            kind = InviteeReport::Kind::Recovered;
            // The person's row is a sent one: the script's refusal is no message of theirs.
            outcome.messages.clear();
        }
        // Kept before anyone hears of it: a person reported invited (or reminded) is in the file.
        const Outcome kept = Keep();
        const Step next = Report(kind, outcome, mailUnsure);
        if (kept.state == Outcome::State::Failed || kept.state == Outcome::State::Refused) {
            // The invitee stays in the document's transaction; mailing more people whom the file
            // may not keep would only add to what could be lost.
            End(kNoSeGuardo, kept.Text());
            return Step::Wait;
        }
        return next;
    } catch (const RuntimeException& failure) {
        // The script keeps the invitee; the document cannot: say so, and go no further.
        const QString why = NotKeptText(failure);
        outcome.messages = {{why, {}, 0}};
        Report(InviteeReport::Kind::NotStored, outcome);
        End(kNoSeGuardo, why);
        return Step::Wait;
    }
}

QString InvitationRun::kErrorNoGuardadoPor() {
    return LocalText("InvitationRun.kErrorNoGuardadoPor",
                     "Error: The survey document did not keep this person: %1 left the row out.");
}

QString InvitationRun::kErrorNoGuardado() {
    return LocalText("InvitationRun.kErrorNoGuardado",
                     "Error: The survey document could not keep this person.");
}

QString InvitationRun::NotKeptText(const RuntimeException& failure) const {
    // A full disk or an I/O error in the program's words; a row that the document's table refused
    // by the definition that refused it; never SQLite's own text.
    if (const QString fault = StorageFault::TextoSiEsFallo(failure); !fault.isEmpty()) {
        return fault;
    }
    // The program's own keys never refuse a person (a new row id, a reminder that replaces the
    // one before): only definitions of someone else's are named.
    const auto* refused = dynamic_cast<const DBStructureException*>(&failure);
    if (refused != nullptr && (refused->SqliteCode() & 0xff) == SQLITE_CONSTRAINT) {
        try {
            bool ownKeysOnly = true;
            const QStringList named = SurveyDefinitions::RowRefusals(db_, KeptTable(), &ownKeysOnly, false);
            if (!named.isEmpty() && !ownKeysOnly) {
                return kErrorNoGuardadoPor().arg(SurveySchema::Listed(named));
            }
        } catch (const RuntimeException&) {
            // The definitions that cannot be read are not named.
        }
    }
    return kErrorNoGuardado();
}

Outcome InvitationRun::Keep() {
    if (!keeper_ || !StoresInDocument()) {
        return {};
    }
    try {
        Outcome kept = keeper_();
        // Saved, with a word of what the disk reported on the way: told at the run's end, once.
        if (kept.Written()) {
            for (const UserMessage& message : std::as_const(kept.messages)) {
                if (std::none_of(cautions_.cbegin(), cautions_.cend(),
                                 [&](const UserMessage& told) { return told.text == message.text; })) {
                    cautions_.append(message);
                }
            }
        }
        return kept;
    } catch (const RuntimeException& failure) {
        Outcome lost;
        lost.state = Outcome::State::Failed;
        lost.messages = {{NotKeptText(failure), {}, 0}};
        return lost;
    }
}

Job::Step InvitationRun::Report(InviteeReport::Kind kind, const OutcomeWith<RespuestaComando>& outcome,
                                bool mailUnsure) {
    InviteeReport report;
    report.mailUnsure = mailUnsure;
    report.index = position_;
    report.invitee = invitees_.at(position_);
    report.kind = kind;
    report.status = outcome.code;
    report.message = outcome.Text();
    report.code = outcome.value.code;
    summary_.reports << report;
    ++position_;
    phase_ = Phase::NextPerson;
    if (listener_ != nullptr) {
        listener_->InviteeReported(report);
    }
    return Step::Again;
}

void InvitationRun::Abandon() {
    exchange_.Abort();
}

Outcome InvitationRun::CancelledResult() const {
    return WithCautions(Final(kCancelled, summary_.Text()));
}

Outcome InvitationRun::WithCautions(Outcome outcome) const {
    outcome.messages.append(cautions_);
    return outcome;
}

void InvitationRun::End(int status, const QString& message) {
    Finish(WithCautions(Final(status, message)));
}
