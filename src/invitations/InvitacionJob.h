// InvitacionJob: one invitation run: sends the survey script "start", "configure" and one
// "invite" per person, and stores each person the script accepted in the document's invitee list
// with the invitation code the script gave. A job on the GUI thread (see InvitationRun for how a
// window starts, follows and cancels it). Its result status is kCompletado when it went through
// the list (the message is "Process completed successfully" only when every person was invited,
// the summary otherwise), or the failure that ended it.
#pragma once

#include "invitations/InvitationRun.h"

class InvitacionJob final : public InvitationRun {
    Q_OBJECT

  public:
    InvitacionJob(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                  QObject* parent = nullptr);

    static QString kInvitando();

  protected:
    MetodosGlobalesInvitacion::Comando PersonCommand() const override {
        return MetodosGlobalesInvitacion::Comando::Invite;
    }
    // "Inviting... 4/10" before the fourth of ten people.
    QString ProgressText(int position, int total) const override;
    InviteeReport::Kind Accepted(const Invitee& invitee, const QString& code, bool mailUnsure) override;
    bool StoresInDocument() const override { return true; }
};
