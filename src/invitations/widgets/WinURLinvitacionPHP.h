// WinURLinvitacionPHP: the "Survey File URL" window of one survey window: the address of the survey
// script on the web server and, behind a disclosure arrow, the optional login that the server may
// ask for. It loads the document's values when it is made; OK checks and writes them into the
// document's open transaction (ScriptAddressForm) and marks the document modified; a refusal or a
// failed write is told and the window stays open with what was typed. A new plain "http://"
// address is stored after a warning that it sends the key and the login in clear, told once.
// Cancel writes nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "invitations/InvitationFields.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SectionHost;

class WinURLinvitacionPHP final : public QDialog {
    Q_OBJECT

  public:
    explicit WinURLinvitacionPHP(SectionHost& target);

    // Invitations > Connection Setting: the window for the survey window, with the text selected
    // in the field (none for a field the window does not show), shown modally.
    static void AccionAsignarURLInvitacion(SectionHost& target, InvitationField field = InvitationField::None,
                                           const QString& text = {});

    // Selects the text in the field; false for a field the window does not show.
    bool Seleccionar(InvitationField field, const QString& text);
    bool LoginVisible() const { return expanded_; }
    // The disclosure arrow: shows or hides the login fields (their contents stay).
    void AlternarLogin();
    // OK: checks, writes and closes; or tells why not and stays open.
    void pbAceptar_Action();

    QLineEdit* efURL() const { return efURL_; }
    QLineEdit* efUsuario() const { return efUsuario_; }
    QLineEdit* efClave() const { return efClave_; }
    QToolButton* paLoginInfo() const { return paLoginInfo_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  private:
    void CreateControls();
    void AplicarAlto();

    SectionHost& target_;
    bool expanded_ = false;
    // The address stored when the window opened, and the last one it warned of.
    QString storedUrl_;
    QString warnedUrl_;
    QLineEdit* efURL_ = nullptr;
    QLabel* stUsername_ = nullptr;
    QLineEdit* efUsuario_ = nullptr;
    QLabel* stPassword_ = nullptr;
    QLineEdit* efClave_ = nullptr;
    QToolButton* paLoginInfo_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    // The line of a survey that can only be read, kept at the bottom as the window's height
    // changes; null otherwise.
    QLabel* soloLectura_ = nullptr;
};
