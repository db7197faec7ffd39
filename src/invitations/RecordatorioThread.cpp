/*
 * Gives an InvitationRun the wording of a reminder run and reports a person whose sending was
 * accepted as Reminded; the base class receives the database, settings and people.
 */
#include "invitations/RecordatorioThread.h"

#include "common/platform/PlatformServices.h"

RecordatorioThread::RecordatorioThread(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                                       QObject* parent)
    : InvitationRun(db, std::move(settings), std::move(invitees), parent) {}

QString RecordatorioThread::kEnviando() {
    return LocalText("RecordatorioThread.kEnviando", "Sending...");
}
QString RecordatorioThread::kDe() {
    return LocalText("RecordatorioThread.kDe", "of");
}
QString RecordatorioThread::kEnviado() {
    return LocalText("RecordatorioThread.kEnviado", "Sent");
}

// The first and last texts have one blank before the number, those between have two: 0 and 5 of 5
// take one, 2 of 5 takes two.
QString RecordatorioThread::ProgressText(int position, int total) const {
    const QString gap = position == 0 || position == total ? QStringLiteral(" ") : QStringLiteral("  ");
    return kEnviando() + gap + QString::number(position) + QLatin1Char(' ') + kDe() + QLatin1Char(' ') +
           QString::number(total);
}

InviteeReport::Kind RecordatorioThread::Accepted(const Invitee&, const QString&) {
    return InviteeReport::Kind::Reminded;
}
