// RecordatorioJob: one reminder run: sends the survey script "start", "configure" and one
// "remind" per person, so that the script mails each invitee the invitation again. It writes
// nothing to the document. A job on the GUI thread (see InvitationRun); its result is read as an
// invitation run's is.
#pragma once

#include "invitations/InvitationRun.h"

class RecordatorioJob final : public InvitationRun {
    Q_OBJECT

  public:
    RecordatorioJob(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                    QObject* parent = nullptr);

    static QString kEnviando();
    static QString kDe();
    // The status text of a person reminded.
    static QString kEnviado();

  protected:
    MetodosGlobalesInvitacion::Comando PersonCommand() const override {
        return MetodosGlobalesInvitacion::Comando::Remind;
    }
    // "Sending... 0 of 5" at first, "Sending...  2 of 5" (two blanks) on the way, "Sending... 5
    // of 5" at the end.
    QString ProgressText(int position, int total) const override;
    InviteeReport::Kind Accepted(const Invitee& invitee, const QString& code) override;
};
