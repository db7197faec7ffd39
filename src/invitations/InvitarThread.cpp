/*
 * Supplies an inviting run's progress text and stores each accepted person in the document's
 * invitee list with the code received.
 */
#include "invitations/InvitarThread.h"

#include "common/platform/PlatformServices.h"
#include "document/InvitacionesParametros.h"

InvitarThread::InvitarThread(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                             QObject* parent)
    : InvitationRun(db, std::move(settings), std::move(invitees), parent) {}

QString InvitarThread::kInvitando() {
    return LocalText("InvitarThread.kInvitando", "Inviting...");
}

QString InvitarThread::ProgressText(int position, int total) const {
    // Shows a position counted from 0 as one counted from 1, capped at the total: 0 of 3 gives
    // "1/3", 3 of 3 stays "3/3".
    return kInvitando() + QStringLiteral(" %1/%2").arg(qMin(position + 1, total)).arg(total);
}

InviteeReport::Kind InvitarThread::Accepted(const Invitee& invitee, const QString& code) {
    InvitacionesParametros(db_).InsertarInvitado(invitee.name, invitee.email, invitee.extraData, code);
    return InviteeReport::Kind::Invited;
}
