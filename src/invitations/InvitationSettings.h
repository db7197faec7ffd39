// InvitationSettings: the values one invitation or reminder run sends to the survey script: its
// address and login, the survey key and the e-mail texts. Every run takes its own copy when it is
// made, so that another document, or a settings window accepting new values, never changes what
// a run under way sends.
#pragma once

#include <QString>
#include <QStringList>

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
    // An address and a user name that RequestChecks refuses are refused here too, in the words
    // RequestRefusal gives.
    QString MissingSettingMessage() const;
    // Why no request may go out with these settings, or the empty text: the address is none the
    // program sends to (RequestChecks' words, or kErrorNoEsScriptInvitation for one that is no web
    // address), or the user name cannot go out as the login (RequestChecks::LoginRefusal).
    QString RequestRefusal() const;

    // Why the e-mail body tells the invitee no address to answer at, or the empty text: the body
    // still holds the placeholder a new survey's body starts with (kMarcadorURL), or names no web
    // address at all ("http://", "https://" or "www."). Each invitation and reminder would carry a
    // code and nowhere to use it: the window asks (kPreguntaEnviarIgual) before such a run.
    QString UnaddressedBodyMessage() const;
    static QString kMarcadorURL();
    static QString kAvisoCuerpoConMarcador();
    static QString kAvisoCuerpoSinDireccion();
    // Why the e-mail body sends the invitee to another survey, or the empty text: the body names
    // web addresses and none of them is the survey's own, URLInvitation read as the requests read
    // it (the same host and port, and the script itself or its folder). A copy of a survey keeps
    // the first survey's body, and the first survey knows none of the copy's codes. The message
    // names what the body names and the survey's address; the window asks (kPreguntaEnviarIgual)
    // before such a run.
    QString OtherAddressBodyMessage() const;
    // The web addresses the body names ("http://", "https://" or "www." up to a blank, a quote or
    // a bracket, without the punctuation that ends a sentence; not the host of an e-mail address;
    // a host written as an IPv6 literal with its brackets), each once, in order.
    QStringList AddressesInBody() const;
    static QString kAvisoCuerpoOtraDireccion();
    static QString kAvisoCuerpoOtrasDirecciones();
    static QString kPreguntaEnviarIgual();
    static QString kpbEnviarIgual();
    // The question's way to the advice it gives: the e-mail set-up window.
    static QString kpbConfigurarCorreo();
};
