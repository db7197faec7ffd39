#include "common/net/HttpLogin.h"

#include <QCryptographicHash>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "common/net/RequestChecks.h"
#include "common/platform/PlatformServices.h"

namespace HttpLogin {

namespace {

bool IsTokenCharacter(char c) {
    static const QByteArray kMarks = QByteArrayLiteral("!#$%&'*+-.^_`|~");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kMarks.contains(c);
}

bool IsToken68Character(char c) {
    static const QByteArray kMarks = QByteArrayLiteral("-._~+/");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kMarks.contains(c);
}

// Reads one header value of challenges from left to right.
class ChallengeReader {
  public:
    explicit ChallengeReader(const QByteArray& text) : text_(text) {}

    void ReadInto(QList<Challenge>* challenges) {
        qsizetype current = -1;
        for (;;) {
            SkipBlanks(true);
            if (AtEnd()) {
                return;
            }
            const qsizetype start = at_;
            const QByteArray name = Token();
            // Where a name belongs stands something that is none (markup, say): up to the next
            // comma, it is what the server named, as it sent it.
            if (Peek() != '=' && Peek() != ',' && Peek() != ' ' && Peek() != '\t' && !AtEnd()) {
                SkipPastCommaOutsideQuotes();
                challenges->append(Challenge{text_.mid(start, at_ - start).trimmed(), {}, {}, true});
                current = challenges->size() - 1;
                continue;
            }
            if (name.isEmpty()) {
                SkipPastComma();
                continue;
            }
            const qsizetype afterName = at_;
            SkipBlanks(false);
            if (current >= 0 && Peek() == '=') {
                ++at_;
                if (!ReadParameter(name, &(*challenges)[current])) {
                    return;
                }
                continue;
            }
            challenges->append(Challenge{name.toLower(), {}, {}, false});
            current = challenges->size() - 1;
            at_ = afterName;
            ReadToken68(&(*challenges)[current]);
        }
    }

  private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_.at(at_); }
    void SkipBlanks(bool commasToo) {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || (commasToo && Peek() == ','))) {
            ++at_;
        }
    }
    void SkipPastComma() {
        while (!AtEnd() && Peek() != ',') {
            ++at_;
        }
    }
    void SkipPastCommaOutsideQuotes() {
        for (bool quoted = false; !AtEnd() && (quoted || Peek() != ',');) {
            const char c = text_.at(at_++);
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\\' && quoted && !AtEnd()) {
                ++at_;
            }
        }
    }
    QByteArray Token() {
        const qsizetype start = at_;
        while (!AtEnd() && IsTokenCharacter(Peek())) {
            ++at_;
        }
        return text_.mid(start, at_ - start);
    }
    // A quoted string from its opening quote on, its escapes undone; false when it never ends.
    bool QuotedString(QByteArray* value) {
        ++at_;
        while (!AtEnd()) {
            const char c = text_.at(at_++);
            if (c == '"') {
                return true;
            }
            if (c == '\\' && !AtEnd()) {
                value->append(text_.at(at_++));
                continue;
            }
            value->append(c);
        }
        return false;
    }
    // The value after "name=": false when the value is a quoted string that never ends.
    bool ReadParameter(const QByteArray& name, Challenge* challenge) {
        SkipBlanks(false);
        QByteArray value;
        if (Peek() == '"') {
            if (!QuotedString(&value)) {
                return false;
            }
        } else {
            // A token; what a server wrote there that is none runs to the next blank or comma.
            value = Token();
            while (!AtEnd() && Peek() != ',' && Peek() != ' ' && Peek() != '\t') {
                value.append(text_.at(at_++));
            }
        }
        const QByteArray key = name.toLower();
        // A name given twice: the first counts.
        if (!challenge->params.contains(key)) {
            challenge->params.insert(key, value);
        }
        return true;
    }
    // After a scheme: its single token when one stands alone there; otherwise its parameters
    // follow, and nothing is read.
    void ReadToken68(Challenge* challenge) {
        SkipBlanks(false);
        const qsizetype start = at_;
        while (!AtEnd() && IsToken68Character(Peek())) {
            ++at_;
        }
        if (at_ > start) {
            while (Peek() == '=') {
                ++at_;
            }
            const qsizetype end = at_;
            SkipBlanks(false);
            if (AtEnd() || Peek() == ',') {
                challenge->token68 = text_.mid(start, end - start);
                return;
            }
        }
        at_ = start;
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
};

struct DigestAlgorithm {
    QCryptographicHash::Algorithm hash;
    bool session;
};

std::optional<DigestAlgorithm> AlgorithmOf(const Challenge& challenge) {
    const QByteArray name = challenge.params.value("algorithm", QByteArrayLiteral("MD5")).toUpper();
    if (name == "MD5" || name == "MD5-SESS") {
        return DigestAlgorithm{QCryptographicHash::Md5, name.endsWith("-SESS")};
    }
    if (name == "SHA-256" || name == "SHA-256-SESS") {
        return DigestAlgorithm{QCryptographicHash::Sha256, name.endsWith("-SESS")};
    }
    return std::nullopt;
}

// A value the answer repeats: a control character in it could not be quoted.
bool Repeatable(const QByteArray& value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

bool OffersAuth(const Challenge& challenge) {
    for (const QByteArray& option : challenge.params.value("qop").split(',')) {
        if (option.trimmed().compare("auth", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QByteArray DigestAuthorization(const Challenge& challenge, const QString& user, const QString& password,
                               const DigestUse& use) {
    const DigestAlgorithm algorithm = *AlgorithmOf(challenge);
    const auto hashed = [&algorithm](const QByteArray& data) {
        return QCryptographicHash::hash(data, algorithm.hash).toHex();
    };
    const QByteArray realm = challenge.params.value("realm");
    const QByteArray nonce = challenge.params.value("nonce");
    const bool protection = challenge.params.contains("qop");
    const QByteArray count = QByteArray::number(use.nonceCount, 16).rightJustified(8, '0');
    QByteArray secret = hashed(user.toUtf8() + ':' + realm + ':' + password.toUtf8());
    if (algorithm.session) {
        secret = hashed(secret + ':' + nonce + ':' + use.clientNonce);
    }
    const QByteArray target = hashed(use.method + ':' + use.uri);
    const QByteArray response =
        protection ? hashed(secret + ':' + nonce + ':' + count + ':' + use.clientNonce + ":auth:" + target)
                   : hashed(secret + ':' + nonce + ':' + target);

    QByteArray header = "Digest username=" + Quoted(user.toUtf8()) + ", realm=" + Quoted(realm) +
                        ", nonce=" + Quoted(nonce) + ", uri=" + Quoted(use.uri) +
                        ", response=" + Quoted(response);
    if (challenge.params.contains("algorithm")) {
        // One of the names AlgorithmOf knows: a token, as the server spelled it.
        header += ", algorithm=" + challenge.params.value("algorithm");
    }
    if (challenge.params.contains("opaque")) {
        header += ", opaque=" + Quoted(challenge.params.value("opaque"));
    }
    if (protection) {
        header += ", qop=auth, nc=" + count + ", cnonce=" + Quoted(use.clientNonce);
    }
    return header;
}

}  // namespace

QList<Challenge> ParseChallenges(const QList<QByteArray>& headerValues) {
    QList<Challenge> challenges;
    for (const QByteArray& value : headerValues) {
        ChallengeReader(value).ReadInto(&challenges);
    }
    return challenges;
}

QByteArray Quoted(const QByteArray& value) {
    QByteArray quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    for (const char c : value) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

namespace {

// A value of the server's as the words show it: short, every hidden character written out.
QString Shown(const QByteArray& value) {
    return RequestChecks::Cited(value);
}

// Why a Digest challenge with a nonce and an algorithm the program computes cannot be answered;
// empty when it can.
QString DigestRefusal(const Challenge& challenge, const DigestAlgorithm& algorithm) {
    // The "-sess" forms need the client's nonce, which only goes with a protection.
    if (challenge.params.contains("qop") && !OffersAuth(challenge)) {
        return LocalText("HttpLogin.kSoloAuthInt",
                         "Digest that also protects the message body (qop \"%1\"), which the program does "
                         "not do")
            .arg(Shown(challenge.params.value("qop")));
    }
    if (!challenge.params.contains("qop") && algorithm.session) {
        return LocalText("HttpLogin.kSesionSinQop",
                         "Digest with the algorithm %1 but without qop, so that no answer can carry the "
                         "client's nonce it needs")
            .arg(Shown(challenge.params.value("algorithm")));
    }
    for (const char* repeated : {"realm", "nonce", "opaque"}) {
        if (!Repeatable(challenge.params.value(repeated))) {
            return LocalText("HttpLogin.kValorConControl",
                             "Digest whose %1 holds control characters, which no answer can repeat")
                .arg(QLatin1String(repeated));
        }
    }
    return {};
}

}  // namespace

QString WhyUnanswerable(const Challenge& challenge) {
    if (challenge.malformed) {
        return LocalText("HttpLogin.kOtroEsquema",
                         "the login scheme \"%1\", which the program does not speak")
            .arg(Shown(challenge.scheme));
    }
    if (challenge.scheme == "basic" || challenge.scheme == "ntlm") {
        return {};
    }
    if (challenge.scheme == "negotiate") {
        return LocalText(
            "HttpLogin.kNegotiate",
            "Negotiate, the Kerberos login of a Windows domain, which the program does not give");
    }
    if (challenge.scheme != "digest") {
        return LocalText("HttpLogin.kOtroEsquema",
                         "the login scheme \"%1\", which the program does not speak")
            .arg(Shown(challenge.scheme));
    }
    if (!challenge.params.contains("nonce")) {
        return LocalText("HttpLogin.kSinNonce", "Digest without a nonce");
    }
    const std::optional<DigestAlgorithm> algorithm = AlgorithmOf(challenge);
    if (!algorithm) {
        const QByteArray name = challenge.params.value("algorithm");
        // The standard's third algorithm, which takes a hash the program does not have.
        if (name.toUpper() == "SHA-512-256" || name.toUpper() == "SHA-512-256-SESS") {
            return LocalText("HttpLogin.kAlgoritmoSinCalcular",
                             "Digest with the algorithm %1, which the program does not compute")
                .arg(Shown(name));
        }
        return LocalText("HttpLogin.kAlgoritmoDesconocido",
                         "Digest with the algorithm \"%1\", which is none of the standard's")
            .arg(Shown(name));
    }
    return DigestRefusal(challenge, *algorithm);
}

bool CanAnswer(const Challenge& challenge) {
    return WhyUnanswerable(challenge).isEmpty();
}

QString Unanswerable(const QList<Challenge>& challenges) {
    if (challenges.isEmpty() || Choose(challenges) != nullptr) {
        return {};
    }
    QStringList reasons;
    for (const Challenge& challenge : challenges) {
        if (const QString why = WhyUnanswerable(challenge); !reasons.contains(why)) {
            reasons << why;
        }
    }
    return kErrorLoginSinRespuesta().arg(reasons.join(QStringLiteral("; ")));
}

QString kErrorLoginSinRespuesta() {
    return LocalText("HttpLogin.kErrorLoginSinRespuesta",
                     "Error: The web server asks for a login that the program cannot give: %1. No login was "
                     "sent. The program gives a Basic login, a Digest one with MD5 or SHA-256 (also as "
                     "\"-sess\") and qop \"auth\" or none, or an NTLM one: ask the server's "
                     "administrator for one of these.");
}

QString kErrorLoginSinEsquema() {
    return LocalText("HttpLogin.kErrorLoginSinEsquema",
                     "Error: The web server refuses the request as one that needs a login (HTTP 401), but "
                     "names no login it would take. No login was sent.");
}

const Challenge* Choose(const QList<Challenge>& challenges) {
    for (const char* scheme : {"digest", "basic", "ntlm"}) {
        for (const Challenge& challenge : challenges) {
            if (challenge.scheme == scheme && CanAnswer(challenge)) {
                return &challenge;
            }
        }
    }
    return nullptr;
}

QByteArray NtlmNegotiate() {
    // The magic, type 1, the flags (UTF-16 and OEM names, the server's name asked for, NTLM,
    // always signed, extended session security, 128 and 56 bits), no domain and no workstation.
    const QByteArray message = QByteArray("NTLMSSP\0\x01\0\0\0\x07\x82\x08\xa0", 16) + QByteArray(16, '\0');
    return "NTLM " + message.toBase64();
}

QString kErrorNtlmSinCompletar() {
    return LocalText("HttpLogin.kErrorNtlmSinCompletar",
                     "Error: Authorization failed: the web server asks for an NTLM login but never completes "
                     "it: it answered the login's first message without the challenge that the next one "
                     "needs. No password was sent.");
}

QByteArray Authorization(const Challenge& challenge, const QString& user, const QString& password,
                         const DigestUse& use) {
    if (challenge.scheme == "basic") {
        return "Basic " + (user.toUtf8() + ':' + password.toUtf8()).toBase64();
    }
    return DigestAuthorization(challenge, user, password, use);
}

}  // namespace HttpLogin
