// HttpLogin: the web server's Basic, Digest and NTLM logins answered by hand, for HttpExchange:
// the challenges of a 401 reply read as the standard writes them (several in one header, quoted
// values with their escapes), the one to answer chosen (a Digest one the program can compute,
// else Basic, else NTLM), and the Authorization header built with every quoted value quoted again
// as the standard says ("\" and """ escaped). User names and passwords go out in UTF-8, as
// browsers send them and as the web server's login files hold them. Of NTLM only the negotiate
// message is built here (NtlmNegotiate); the network layer answers the server's challenge to it.
// Negotiate (Kerberos) is not given: it is named as such.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace HttpLogin {

struct Challenge {
    QByteArray scheme;                     // in lower case: "basic", "digest", "ntlm"...
    QHash<QByteArray, QByteArray> params;  // names in lower case, values without their quotes
    QByteArray token68;                    // the challenge's single token, for schemes that use one
    // What stood where a scheme's name belongs but is none (markup, say): scheme holds it as sent,
    // to the end of its header.
    bool malformed = false;
};

// The challenges of the values of every WWW-Authenticate header, in order.
QList<Challenge> ParseChallenges(const QList<QByteArray>& headerValues);

// The value as an HTTP quoted-string: in double quotes, with "\" and """ escaped.
QByteArray Quoted(const QByteArray& value);

// Whether the program can answer the challenge itself: Basic, NTLM, or Digest with a nonce, a realm
// and values free of control characters, MD5 or SHA-256 (either in its "-sess" form), "auth" among
// the protections offered, or none offered for the plain algorithms.
bool CanAnswer(const Challenge& challenge);
// The challenge to answer: the first Digest one CanAnswer takes, else the first Basic one, else
// the first NTLM one; null for none.
const Challenge* Choose(const QList<Challenge>& challenges);
// What the server asks for that the program cannot give, when no challenge can be answered: the
// message that names each login offered and why it cannot be answered (Digest that protects the
// body only, an algorithm the program does not compute or one unknown, a "-sess" form without a
// protection, a value with control characters, Negotiate, a scheme the program does not speak);
// every value of the server's quoted short (RequestChecks::Cited). Empty when one can be
// answered, or none came.
QString Unanswerable(const QList<Challenge>& challenges);
// The reason for one challenge, or the empty text when CanAnswer takes it.
QString WhyUnanswerable(const Challenge& challenge);
QString kErrorLoginSinRespuesta();
// A refusal that asks for no login at all (no challenge in it): the server refuses whatever login
// would come.
QString kErrorLoginSinEsquema();

// What a Digest answer covers besides the login: the request's method and target (its path and
// query as they go out), the client's nonce and how many times the server's nonce has been used.
struct DigestUse {
    QByteArray method;
    QByteArray uri;
    QByteArray clientNonce;
    int nonceCount = 1;
};

// The Authorization header's value for the chosen challenge (Basic or Digest).
QByteArray Authorization(const Challenge& challenge, const QString& user, const QString& password,
                         const DigestUse& use);

// The Authorization header's value that begins an NTLM login: its negotiate message, which names
// nobody and carries no password, offering what the network layer's answer gives (names in UTF-16
// or the server's code page, the NTLM response, extended session security, 128 and 56 bits).
QByteArray NtlmNegotiate();
// The server answered the negotiate message without the challenge the login needs, again and
// again.
QString kErrorNtlmSinCompletar();

}  // namespace HttpLogin
