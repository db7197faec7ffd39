// InvitationSettings: the values one invitation or reminder run sends to the survey script: its
// address and login, the survey key and the e-mail texts. Every run takes its own copy when it is
// made, so that another document, or a settings window accepting new values, never changes what
// a run under way sends.
#pragma once

#include <QString>

class Database;

struct InvitationSettings {
    QString URLInvitation;   // the address of the generated survey script
    QString UserInvitation;  // its login, possibly empty
    QString PassInvitation;
    QString Hash;  // the survey key
    QString EmailFrom;
    QString EmailSubject;
    QString EmailBody;  // with its placeholders, filled in by the script for each invitee
    // A request ends when nothing moves for this long.
    int idleTimeoutMs = 20000;

    // The stored settings of the open document as the settings record reads them: the address with
    // the blanks around it cut, the rest as stored (untrimmed); a missing row gives the empty text.
    static InvitationSettings FromDocument(Database* db);

    // Why no run may start with these settings, or the empty text: the sender or the body is
    // empty or blank (the e-mail message comes first), or the address is (the address message).
    // The subject, the login and the password may be empty.
    QString MissingSettingMessage() const;

    // Why the e-mail body tells the invitee no address to answer at, or the empty text: the body
    // still holds the placeholder a new survey's body starts with (kMarcadorURL), or names no web
    // address at all ("http://", "https://" or "www."). Each invitation and reminder would carry a
    // code and nowhere to use it: the window asks (kPreguntaEnviarIgual) before such a run.
    QString UnaddressedBodyMessage() const;
    static QString kMarcadorURL();
    static QString kAvisoCuerpoConMarcador();
    static QString kAvisoCuerpoSinDireccion();
    static QString kPreguntaEnviarIgual();
    static QString kpbEnviarIgual();
};
