// HttpLogin: the web server's Basic and Digest logins answered by hand, for HttpExchange: the
// challenges of a 401 reply read as the standard writes them (several in one header, quoted
// values with their escapes), the one to answer chosen (a Digest one the program can compute,
// else Basic), and the Authorization header built with every quoted value quoted again as the
// standard says ("\" and """ escaped). User names and passwords go out in UTF-8, as browsers send
// them and as the web server's login files hold them. NTLM and Negotiate stay with the network
// layer, which keeps their handshake on one connection.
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
};

// The challenges of the values of every WWW-Authenticate header, in order.
QList<Challenge> ParseChallenges(const QList<QByteArray>& headerValues);

// The value as an HTTP quoted-string: in double quotes, with "\" and """ escaped.
QByteArray Quoted(const QByteArray& value);

// Whether the program can answer the challenge itself: Basic, or Digest with a nonce, a realm and
// values free of control characters, MD5 or SHA-256 (either in its "-sess" form), "auth" among
// the protections offered, or none offered for the plain algorithms.
bool CanAnswer(const Challenge& challenge);
// The challenge to answer: the first Digest one CanAnswer takes, else the first Basic one; null
// for none.
const Challenge* Choose(const QList<Challenge>& challenges);
// What the server asks for that the program cannot give, when no challenge can be answered and
// none is left to the network layer (NTLM, Negotiate): the message that names each login offered
// and why it cannot be answered (Digest that protects the body only, an algorithm the program does
// not compute or one unknown, a "-sess" form without a protection, a value with control
// characters, a scheme the program does not speak). Empty when one can be answered, or none came.
QString Unanswerable(const QList<Challenge>& challenges);
// The reason for one challenge, or the empty text when CanAnswer takes it.
QString WhyUnanswerable(const Challenge& challenge);
QString kErrorLoginSinRespuesta();

// What a Digest answer covers besides the login: the request's method and target (its path and
// query as they go out), the client's nonce and how many times the server's nonce has been used.
struct DigestUse {
    QByteArray method;
    QByteArray uri;
    QByteArray clientNonce;
    int nonceCount = 1;
};

// The Authorization header's value for the chosen challenge.
QByteArray Authorization(const Challenge& challenge, const QString& user, const QString& password,
                         const DigestUse& use);

}  // namespace HttpLogin
