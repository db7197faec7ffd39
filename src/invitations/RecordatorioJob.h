// RecordatorioJob: one reminder run: sends the survey script "start", "configure" and one
// "remind" per person, so that the script mails each invitee the invitation again. It keeps in
// the document whom the round has reminded (InvitacionesParametros, "Reminders of the round"):
// each reminder at once (the owner's keeper commits it), so that a run stopped, killed or cut
// off by its server and started again reminds nobody twice in the round (unless its owner hands
// over people chosen one by one, RemindChosen); a run that got an answer for everyone of its list
// ends the round. A job on the GUI thread (see InvitationRun); its result is read as an
// invitation run's is.
#pragma once

#include <QSet>

#include "invitations/InvitationRun.h"

class RecordatorioJob final : public InvitationRun {
    Q_OBJECT

  public:
    RecordatorioJob(Database* db, InvitationSettings settings, QList<Invitee> invitees,
                    QObject* parent = nullptr);

    // The people handed over were chosen knowing whom the round has reached (the reminder window
    // unticks them): each is reminded, also one the round reached already.
    void RemindChosen() { chosen_ = true; }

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
    InviteeReport::Kind Accepted(const Invitee& invitee, const QString& code, bool mailUnsure) override;
    QString KeptTable() const override { return QStringLiteral("ovrecordatorios"); }
    bool StoresInDocument() const override { return true; }
    void Prepare() override;
    std::optional<InviteeReport::Kind> HandledEarlier(const Invitee& invitee) const override;
    bool ListHandled(const InvitationSummary& summary) override;

  private:
    QSet<QString> remindedInRound_;  // addresses as the round keeps them
    bool chosen_ = false;
};
