// InvitationRun: what the invitation run (InvitacionJob) and the reminder run
// (RecordatorioJob) share: a job that sends the survey script "start" and "configure", then one
// command per person, strictly one after another, each refused person reported and the run
// going on with the next; what happened to each person reaches a listener, and the run ends with
// a summary. It is a job on the GUI thread (see Job): the requests go out asynchronously and each
// reply drives the next slice.
//
// For an Invitations window:
//
//   auto* run = new InvitacionJob(db, InvitationSettings::FromDocument(db), invitees, window);
//   run->SetListener(&section);              // one InviteeReported call per person, in order
//   connect(run, &Job::Progress, ...);       // (handled, total, "Inviting... 4/10")
//   connect(run, &Job::Finished, ...);       // then: show result.message, run->Summary(); save
//   run->Start();                            // refused (kOtraCorridaEnCurso) while another runs
//   run->Cancel();                           // the person under way is dropped; the rest not sent
//
// The run writes to the document only what the survey script accepted (an invitation run stores
// each accepted invitee at once, inside the document's open transaction; a reminder run, that the
// reminder went). The script has mailed that person by then: an owner that gives the run a keeper
// has each of them saved in the file at once (the keeper commits the document), so that a run
// stopped part-way, the program killed included, loses none of them; saving the rest afterwards
// is the owner's. A person the script holds as invited whom the document lacks (a run before
// ended between the script's work and its answer, or the document's list was deleted) is asked
// for with "confirm" and kept with the code the script gave them. The script stores an invitee
// before it mails them: whoever was invited without an answer that says so (the web server died,
// the reply was lost) may never have had the mail, and the document keeps that of them
// (InvitacionesParametros, "Invitations whose e-mail may not have gone") until an invitation or a
// reminder is answered for them.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "common/net/HttpExchange.h"
#include "common/platform/Job.h"
#include "invitations/InvitationSettings.h"
#include "invitations/Invitee.h"
#include "invitations/MetodosGlobalesInvitacion.h"

class RuntimeException;

class Database;

// What happened to one person of a run.
struct InviteeReport {
    enum class Kind {
        Invited,              // stored by the script, mailed, stored in the document with its code
        Reminded,             // the reminder was mailed
        AlreadyInvited,       // invited before and not answered yet: offered for a reminder
        AlreadyAnswered,      // invited before and answered: nothing to do
        Refused,              // the script refused (its message)
        InvalidAddress,       // not sent: the e-mail address is empty or not valid
        ForbiddenCharacters,  // not sent: "|", CR or LF in the texts
        LostConnection,       // no answer, or none that was the script's: not stored
        NotStored,            // accepted by the script, but the document could not store it
        InvalidCode,          // accepted without a usable invitation code (none of the script's form,
                              // or another invitee's): not stored
        Recovered,            // invited before (by a run whose answer never came back, or before the
                              // document's list was deleted): the script holds them, and now the
                              // document does too, with their code
        AlreadyReminded,      // reminded earlier in the round still open: not sent again
    };
    int index = 0;  // position in the list handed to the run
    Invitee invitee;
    Kind kind = Kind::Refused;
    int status = 0;   // the script's status when it answered
    QString message;  // for the person's row: empty when invited or reminded
    QString code;     // the invitation code when invited
    // Stored by the script, but no answer of the script ever said that it mailed the invitation.
    bool mailUnsure = false;
};

class InvitationRunListener {
  public:
    virtual ~InvitationRunListener() = default;
    // Called once per person, in list order, as soon as the person has been handled.
    virtual void InviteeReported(const InviteeReport& report) = 0;
};

// The outcome of a run for its owner.
struct InvitationSummary {
    int total = 0;                 // people handed to the run
    QList<InviteeReport> reports;  // one per person handled, in list order

    int Count(InviteeReport::Kind kind) const;
    int NotSent() const { return total - static_cast<int>(reports.size()); }
    // Every person was invited (the script said that their mail went) or reminded.
    bool AllSent() const;
    // Every person is now held by the document as the survey script holds them: invited or kept
    // (in this run or an earlier one), or reminded in the round.
    bool EveryoneKept() const;
    // The people stored by the script whose invitation e-mail may not have gone.
    int MailUnsure() const;
    // The people to offer a reminder (already invited, not answered yet, or whose invitation
    // e-mail may not have gone).
    QList<InviteeReport> ToRemind() const;
    // The words for what became of a person, as the summary counts them.
    static QString Label(InviteeReport::Kind kind);
    // One line for the user: how many people and what became of them, such as
    // "3 people: 2 invited, 1 not sent (invalid e-mail address)."
    QString Text() const;
};

// The end of a run for the document: the people it recorded (invited, recovered) are written
// already, each as the script accepted them; the document's views hear of them now. Done when the
// run recorded anyone (the document then wants saving), Nothing when it recorded no one.
Outcome TerminarInvitacion(Database* db, const InvitationSummary& summary);

class InvitationRun : public Job {
    Q_OBJECT

  public:
    // Result statuses besides those of the script's replies to start and configure (their codes,
    // the protocol's own for a command the script did not answer, MetodosGlobalesInvitacion::
    // kNoEsElScript, kLoginFallido and kPeticionRechazada (settings the request's checks refuse
    // too), 0 for a lost connection).
    static constexpr int kCompletado = 1;            // every person was handled
    static constexpr int kOtraCorridaEnCurso = -20;  // refused: another run is under way
    static constexpr int kNoSeGuardo = -21;          // the document could not store (or keep) an invitee
    static constexpr int kSinConfirmar = -22;        // the author has not agreed to the address for the
                                                     // survey's key: nothing was sent

    ~InvitationRun() override;

    // True while some run of the program has started and not finished.
    static bool RunInProgress();

    // The listener is the caller's and must outlive the run (or be reset to nullptr).
    void SetListener(InvitationRunListener* listener) { listener_ = listener; }
    // Called after each person the run stored in the document, before the next is sent: makes
    // what the document holds last (commits it). Returns Done, Nothing when there was nothing to
    // keep, or the refusal or failure saying why it could not: that ends the run with kNoSeGuardo
    // and that reason, nobody more sent. Done with messages (a save that landed although the disk
    // reported a failure) goes on; the run's outcome, however it ends, carries those messages
    // after its own. It runs inside a slice of the job: it shows nothing to the user.
    using Keeper = std::function<Outcome()>;
    void SetKeeper(Keeper keeper) { keeper_ = std::move(keeper); }
    const QList<Invitee>& Invitees() const { return invitees_; }
    const InvitationSummary& Summary() const { return summary_; }
    // What the run's saves that landed although the disk reported a failure told, once each; the
    // run's outcome carries them after its own words.
    const UserMessages& SaveCautions() const { return cautions_; }

    static QString kOtraCorridaEnCursoMensaje();
    static QString kInvitacionesRealizadasConExito();
    // %1 the invitation address that the author has not agreed to.
    static QString kErrorDireccionSinConfirmar();
    // The script at the address %1 refused the survey's own key: another survey's address; %2 the
    // survey's own address, where it is known (AgreedDestinations::OwnBeside).
    static QString kErrorDireccionDeOtraEncuesta();
    static QString kErrorDireccionDeOtraEncuestaPropia();
    // A person the script accepted whom the document did not keep: %1 the definitions of its table
    // that refused the row; or no such definition to name.
    static QString kErrorNoGuardadoPor();
    static QString kErrorNoGuardado();

  protected:
    InvitationRun(Database* db, InvitationSettings settings, QList<Invitee> invitees, QObject* parent);

    // The command sent for each person (invite or remind).
    virtual MetodosGlobalesInvitacion::Comando PersonCommand() const = 0;
    // The progress text before the person at position (0-based) is handled.
    virtual QString ProgressText(int position, int total) const = 0;
    // The person was accepted by the script (mailUnsure: without an answer that says the
    // invitation was mailed): record it; the report's kind.
    virtual InviteeReport::Kind Accepted(const Invitee& invitee, const QString& code, bool mailUnsure) = 0;
    // True when Accepted writes to the document: a read-only document then refuses the run
    // before anything is sent.
    virtual bool StoresInDocument() const { return false; }
    // The document's table that Accepted writes the person into.
    virtual QString KeptTable() const { return QStringLiteral("ovinvitations"); }
    // Why the document did not keep the person, in the program's words.
    QString NotKeptText(const RuntimeException& failure) const;
    // Before anything is sent: what the run must know of earlier runs.
    virtual void Prepare() {}
    // A person an earlier run has already handled, reported so and not sent; none: sent.
    virtual std::optional<InviteeReport::Kind> HandledEarlier(const Invitee&) const { return {}; }
    // After the whole list has been handled (not after a stop): what the run records of that;
    // true when it wrote to the document.
    virtual bool ListHandled(const InvitationSummary&) { return false; }

    Step RunSlice() override;
    void Abandon() override;
    Outcome CancelledResult() const override;

    Database* db_;

  private:
    enum class Phase { Begin, AwaitStart, AwaitConfigure, NextPerson, AwaitPerson, AwaitConfirm };

    Step Post(MetodosGlobalesInvitacion::Comando comando, Phase next, const Invitee& invitee = {});
    Step NextPerson();
    Step PersonReplied();
    Step ConfirmReplied();
    Step AcceptPerson(OutcomeWith<RespuestaComando> outcome, bool recovered = false, bool mailUnsure = false);
    // An invite refused as already invited: which of the two the person is, by the document.
    Step AlreadyInvited(const OutcomeWith<RespuestaComando>& outcome);
    // No answer of the script for the person. An invite the script may have stored (mayHoldThem)
    // is kept in the document as one whose e-mail may not have gone.
    Step Unanswered(const OutcomeWith<RespuestaComando>& outcome, bool mayHoldThem);
    Step Completed();
    Step Report(InviteeReport::Kind kind, const OutcomeWith<RespuestaComando>& outcome,
                bool mailUnsure = false);
    // Whether the document keeps the person as one whose invitation e-mail may not have gone.
    bool MailUnsureOf(const Invitee& invitee) const;
    // After a person stored in the document: the keeper's turn. Done or Nothing when the person is
    // kept (or there is nothing to keep), else the failure saying why not. A save that landed
    // although the disk reported a failure is kept, its words noted for the run's end.
    Outcome Keep();
    // The outcome with the words of every save of the run that landed although the disk reported
    // a failure, after its own.
    Outcome WithCautions(Outcome outcome) const;
    // Finishes the run with its status and message, and those words after them.
    void End(int status, const QString& message);
    void ReleaseClaim();
    // Why nothing may be sent to the run's address (the author has not agreed to it), or empty.
    QString DestinationRefusal() const;
    // What a start the script refused tells: the cause the document knows, else that the address
    // is another survey's; a start that failed otherwise, the outcome's words.
    QString StartRefusal(const OutcomeWith<RespuestaComando>& outcome) const;

    MetodosGlobalesInvitacion protocol_;
    QList<Invitee> invitees_;
    HttpExchange exchange_;
    HttpExchange::Response reply_;
    OutcomeWith<RespuestaComando> personOutcome_;  // the invite that a confirm follows up
    // The confirm asks after a person whom the script holds as invited and the document lacks.
    bool confirmingKnown_ = false;
    InvitationRunListener* listener_ = nullptr;
    Keeper keeper_;
    // What the keeper's saves that landed although the disk reported a failure told, once each.
    UserMessages cautions_;
    InvitationSummary summary_;
    Phase phase_ = Phase::Begin;
    int position_ = 0;
};
