#include "invitations/RecordatorioJob.h"

#include "common/platform/PlatformServices.h"
#include "document/InvitacionesParametros.h"

RecordatorioJob::RecordatorioJob(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                                 QObject* parent)
    : InvitationRun(db, std::move(settings), std::move(invitees), parent) {}

// The text keys stay under the class's earlier name: translations are looked up by them.
QString RecordatorioJob::kEnviando() {
    return LocalText("RecordatorioThread.kEnviando", "Sending...");
}
QString RecordatorioJob::kDe() {
    return LocalText("RecordatorioThread.kDe", "of");
}
QString RecordatorioJob::kEnviado() {
    return LocalText("RecordatorioThread.kEnviado", "Sent");
}

QString RecordatorioJob::ProgressText(int position, int total) const {
    const QString gap = position == 0 || position == total ? QStringLiteral(" ") : QStringLiteral("  ");
    return kEnviando() + gap + QString::number(position) + QLatin1Char(' ') + kDe() + QLatin1Char(' ') +
           QString::number(total);
}

InviteeReport::Kind RecordatorioJob::Accepted(const Invitee& invitee, const QString&, bool) {
    InvitacionesParametros reminders(db_);
    reminders.AnotarRecordatorio(invitee.email);
    // The reminder carries the invitation's code: whatever became of the first mail, this one went.
    reminders.QuitarCorreoIncierto(invitee.email);
    remindedInRound_.insert(invitee.email.trimmed().toLower());
    return InviteeReport::Kind::Reminded;
}

void RecordatorioJob::Prepare() {
    const QStringList reminded = InvitacionesParametros(db_).RecordadosEnRonda();
    remindedInRound_ = QSet<QString>(reminded.cbegin(), reminded.cend());
}

std::optional<InviteeReport::Kind> RecordatorioJob::HandledEarlier(const Invitee& invitee) const {
    if (!chosen_ && remindedInRound_.contains(invitee.email.trimmed().toLower())) {
        return InviteeReport::Kind::AlreadyReminded;
    }
    return {};
}

bool RecordatorioJob::ListHandled(const InvitationSummary& summary) {
    // Someone the script never answered for may or may not have been reminded: the round waits
    // for a run that knows.
    if (summary.Count(InviteeReport::Kind::LostConnection) > 0 || summary.NotSent() > 0) {
        return false;
    }
    InvitacionesParametros(db_).CerrarRondaRecordatorios();
    return true;
}
