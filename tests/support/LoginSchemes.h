// LoginSchemes: the login schemes a web server may ask for, each alone and beside Basic, that a
// server refusing every request (HTTP 401, with the same challenges each time) offers, with how
// many requests one exchange then sends with a stored login and the words the user reads
// (transcribed by hand): one table for the tests of every exchange with the survey's script (the
// exchange itself, the download in the window and through ovstool, the invitation and reminder
// runs).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace LoginSchemes {

inline QString WrongLogin() {
    return QStringLiteral("Error: Authorization failed: wrong username and password");
}

// A login the program cannot give, %1 naming it.
inline QString CannotGive() {
    return QStringLiteral(
        "Error: The web server asks for a login that the program cannot give: %1. No login was sent. The "
        "program gives a Basic login, a Digest one with MD5 or SHA-256 (also as \"-sess\") and qop "
        "\"auth\" or none, or an NTLM one: ask the server's administrator for one of these.");
}

inline QString NtlmNeverCompleted() {
    return QStringLiteral(
        "Error: Authorization failed: the web server asks for an NTLM login but never completes it: it "
        "answered the login's first message without the challenge that the next one needs. No password "
        "was sent.");
}

inline QString NoSchemeNamed() {
    return QStringLiteral(
        "Error: The web server refuses the request as one that needs a login (HTTP 401), but names no "
        "login it would take. No login was sent.");
}

// An NTLM challenge message: its magic, type 2, no target name, UTF-16 names and the NTLM
// response, the eight bytes of the server's challenge, and no target information.
inline QByteArray NtlmChallenge() {
    QByteArray message("NTLMSSP\0", 8);
    message += QByteArray("\x02\0\0\0", 4) + QByteArray(8, '\0') + QByteArray("\x01\x02\0\0", 4) +
               QByteArray("01234567") + QByteArray(16, '\0');
    return message.toBase64();
}

struct Refusing {
    const char* name;           // the row's name, as the closing table names it
    QList<QByteArray> offered;  // the WWW-Authenticate headers of each refusal
    int requests;               // the requests of one exchange, with a login stored
    QString words;              // what the user is told
    // Whether the program can answer a scheme offered: without a stored login it then asks for one
    // (after the first request), else it says the same as with one.
    bool answerable;
};

inline QList<Refusing> Table() {
    const QByteArray digest = R"(Digest realm="s", nonce="n", qop="auth")";
    const QString cannot = CannotGive();
    return {
        {"NTLM alone", {"NTLM"}, 3, NtlmNeverCompleted(), true},
        {"NTLM, its challenge given, the answer refused", {"NTLM " + NtlmChallenge()}, 3, WrongLogin(), true},
        {"NTLM beside Basic", {"NTLM", R"(Basic realm="s")"}, 3, WrongLogin(), true},
        {"Negotiate alone",
         {"Negotiate"},
         1,
         cannot.arg("Negotiate, the Kerberos login of a Windows domain, which the program does not give"),
         false},
        {"Negotiate beside Basic", {"Negotiate", R"(Basic realm="s")"}, 3, WrongLogin(), true},
        {"Negotiate beside NTLM", {"Negotiate", "NTLM"}, 3, NtlmNeverCompleted(), true},
        {"Basic", {R"(Basic realm="s")"}, 3, WrongLogin(), true},
        {"Digest MD5", {digest}, 3, WrongLogin(), true},
        {"Digest SHA-256", {digest + ", algorithm=SHA-256"}, 3, WrongLogin(), true},
        {"Digest, an unknown algorithm",
         {digest + ", algorithm=ROT13"},
         1,
         cannot.arg("Digest with the algorithm \"ROT13\", which is none of the standard's"),
         false},
        {"Digest, an unknown algorithm, beside Basic",
         {digest + ", algorithm=ROT13", R"(Basic realm="s")"},
         3,
         WrongLogin(),
         true},
        {"Digest, an algorithm of 20,000 characters",
         {digest + ", algorithm=" + QByteArray(20000, 'A')},
         1,
         cannot.arg("Digest with the algorithm \"" + QString(60, 'A') + QChar(0x2026) +
                    "\", which is none of the standard's"),
         false},
        {"Digest, markup and control characters in a value",
         {R"(Digest realm="s", nonce="n", qop="<b>auth-int</b>)" + QByteArray("\x1b[2J\x07\"")},
         1,
         cannot.arg(
             "Digest that also protects the message body (qop \"<b>auth-int</b>[U+001B][2J[U+0007]\"), "
             "which the program does not do"),
         false},
        {"Bearer",
         {R"(Bearer realm="s")"},
         1,
         cannot.arg("the login scheme \"bearer\", which the program does not speak"),
         false},
        {"Bearer beside Basic", {R"(Bearer realm="s")", R"(Basic realm="s")"}, 3, WrongLogin(), true},
        {"A scheme name holding markup",
         {R"(<b>Bold</b> realm="s")"},
         1,
         cannot.arg(R"(the login scheme "<b>Bold</b> realm="s"", which the program does not speak)"),
         false},
        {"A scheme name holding markup, beside Basic",
         {"<b>Bold</b>", R"(Basic realm="s")"},
         3,
         WrongLogin(),
         true},
        {"No scheme at all", {}, 1, NoSchemeNamed(), false},
    };
}

}  // namespace LoginSchemes
