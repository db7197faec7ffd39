#include "invitations/RecordatorioJob.h"

#include "common/platform/PlatformServices.h"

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

InviteeReport::Kind RecordatorioJob::Accepted(const Invitee&, const QString&) {
    return InviteeReport::Kind::Reminded;
}
