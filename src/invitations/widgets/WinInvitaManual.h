// WinInvitaManual: the "Invite Users - Manually" window of one survey window. The user types the
// invitees one a line ("E-mail, [Name], [Extra Data]"); Invite asks for a save when the document
// has unsaved changes, reads the lines (InviteeLines), tells the first line it refuses and stays
// open with the text, or hands the people to the Invitations section's run and closes once the run
// has started; a start the section refuses (a question about the e-mail cancelled, or answered
// with E-mail Set Up) leaves the window open with the text. The section keeps the text whatever
// closes the window, until a run has taken the people it names, and the window opens on it again.
// The window sends and stores nothing itself.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SectionHost;
class InvitationsHost;

class WinInvitaManual final : public QDialog {
    Q_OBJECT

  public:
    // The Invitations section that opens it runs what it starts.
    WinInvitaManual(SectionHost& target, InvitationsHost& section);

    // Invitations > Invite Users > Manually: the window for the survey window, shown without
    // waiting for it (modal to the application), deleted when it closes.
    static WinInvitaManual* Mostrar(SectionHost& target, InvitationsHost& section);

    void pbInvitar_Action();

    QPlainTextEdit* efLineas() const { return efLineas_; }
    QPushButton* pbInvitar() const { return pbInvitar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString kInvitarUsuariosManual();
    static QString kstInvitarUsuarios();
    static QString kstCamposPasar();
    static QString kpbInvitar();

  private:
    SectionHost& target_;
    InvitationsHost& section_;
    QPlainTextEdit* efLineas_ = nullptr;
    QPushButton* pbInvitar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
