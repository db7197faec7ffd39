// InvitationsHost: the Invitations section as the windows it opens (the manual invitation, the
// invitation from a text file and the reminders window) see it: the checks before a run, the start
// of an invitation run and the lines typed into the manual invitation. The section implements it
// and hands itself to those windows, so that they need nothing else of the section.
#pragma once

#include <QList>
#include <QString>

struct InvitationSettings;
struct Invitee;

class InvitationsHost {
  public:
    // Starts an invitation run of the people (ccSeccionInvitaciones::IniciarInvitacion); false
    // when it was refused, each refusal told in a box.
    virtual bool IniciarInvitacion(const QList<Invitee>& invitees) = 0;
    // The checks before any run (invitation or reminder), each refusal told in a box; the
    // settings the run sends once they pass.
    virtual bool PrepararCorrida(InvitationSettings* settings) = 0;
    // The lines typed into Invite Users > Manually, kept by the section until a run has taken the
    // people they name (ccSeccionInvitaciones::LineasManuales).
    virtual const QString& LineasManuales() const = 0;
    virtual void GuardarLineasManuales(const QString& lines) = 0;

  protected:
    ~InvitationsHost() = default;
};
