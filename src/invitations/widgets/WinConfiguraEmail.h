// WinConfiguraEmail: the "E-mail Set Up" window of one survey window: the sender, subject and body
// of the invitation e-mail. Subject and body offer, in their context menus, the placeholders that
// the survey script fills in for each invitee; the window stores them as typed. It loads the
// document's values when it is made; OK checks and writes them into the document's open
// transaction (EmailSetupForm) and marks the document modified; a refusal or a failed write is
// told and the window stays open with what was typed. Cancel writes nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "invitations/InvitationFields.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class SectionHost;

class WinConfiguraEmail final : public QDialog {
    Q_OBJECT

  public:
    explicit WinConfiguraEmail(SectionHost& target);

    // Invitations > E-mail Set Up: the window for the survey window, with the text selected in
    // the field (none for a field the window does not show), shown modally.
    static void AccionConfigurarCorreoInvitacion(SectionHost& target,
                                                 InvitationField field = InvitationField::None,
                                                 const QString& text = {});

    // Selects the text in the field; false for a field the window does not show.
    bool Seleccionar(InvitationField field, const QString& text);
    // A placeholder item of the context menu chosen: its placeholder goes in at the caret of the
    // subject or body, whichever holds the focus; nothing when neither does.
    void AccionesContextualMenu(const QString& item);
    // OK: checks, writes and closes; or tells why not and stays open.
    void pbAceptar_Action();

    QLineEdit* efFrom() const { return efFrom_; }
    QLineEdit* efSubject() const { return efSubject_; }
    QPlainTextEdit* efBody() const { return efBody_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LLenarContextualMenu(QMenu& menu);

    SectionHost& target_;
    QLineEdit* efFrom_ = nullptr;
    QLineEdit* efSubject_ = nullptr;
    QPlainTextEdit* efBody_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
