/*
 * Supplies what an inviting run adds to InvitationRun: its progress text and the storing of each
 * accepted person, with a note when their e-mail is in doubt.
 */
#include "invitations/InvitacionJob.h"

#include "common/platform/PlatformServices.h"
#include "document/InvitacionesParametros.h"

InvitacionJob::InvitacionJob(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                             QObject* parent)
    : InvitationRun(db, std::move(settings), std::move(invitees), parent) {}

// The text keys stay under the class's earlier name: translations are looked up by them.
QString InvitacionJob::kInvitando() {
    return LocalText("InvitarThread.kInvitando", "Inviting...");
}

QString InvitacionJob::ProgressText(int position, int total) const {
    // The position counts from 0. After the last person the run reports position = total, and qMin
    // keeps that at "10/10" instead of "11/10".
    return kInvitando() + QStringLiteral(" %1/%2").arg(qMin(position + 1, total)).arg(total);
}

InviteeReport::Kind InvitacionJob::Accepted(const Invitee& invitee, const QString& code, bool mailUnsure) {
    InvitacionesParametros invitations(db_);
    invitations.InsertarInvitado(invitee.name, invitee.email, invitee.extraData, code);
    if (mailUnsure) {
        invitations.AnotarCorreoIncierto(invitee.email);
    } else {
        // Clears a doubt noted by an earlier run, now that this invitation leaves none.
        invitations.QuitarCorreoIncierto(invitee.email);
    }
    return InviteeReport::Kind::Invited;
}
