#include "invitations/MetodosGlobalesInvitacion.h"

#include <QRandomGenerator>
#include <QUrl>

#include "common/net/RequestChecks.h"
#include "common/net/ScriptStatusLines.h"
#include "common/platform/PlatformServices.h"

namespace {

using Campos = QList<QPair<QString, QString>>;

QString CommandWord(MetodosGlobalesInvitacion::Comando comando) {
    switch (comando) {
        case MetodosGlobalesInvitacion::Comando::Start:
            return QStringLiteral("start");
        case MetodosGlobalesInvitacion::Comando::Configure:
            return QStringLiteral("configure");
        case MetodosGlobalesInvitacion::Comando::Invite:
            return QStringLiteral("invite");
        case MetodosGlobalesInvitacion::Comando::Remind:
            return QStringLiteral("remind");
        case MetodosGlobalesInvitacion::Comando::Confirm:
            break;
    }
    return QStringLiteral("confirm");
}

// The script keeps one quote of each doubled one in names and extra data.
QString DoubledQuotes(QString text) {
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

OutcomeWith<RespuestaComando> Failed(RespuestaComando::Kind kind, int status, const QString& message) {
    OutcomeWith<RespuestaComando> outcome;
    outcome.state =
        kind == RespuestaComando::Kind::Refused ? Outcome::State::Refused : Outcome::State::Failed;
    outcome.value.kind = kind;
    outcome.code = status;
    outcome.messages = {{message, {}, 0}};
    return outcome;
}

}  // namespace

HttpExchange::Request MetodosGlobalesInvitacion::Peticion(Comando comando, const Invitee& invitee) {
    using C = Comando;
    Campos campos = {{QStringLiteral("ovicmd"), CommandWord(comando)},
                     {QStringLiteral("ovi"), QStringLiteral("1")}};
    if (comando == C::Invite) {
        campos.append({QStringLiteral("username"), DoubledQuotes(invitee.name)});
    }
    if (comando == C::Invite || comando == C::Remind || comando == C::Confirm) {
        campos.append({QStringLiteral("email"), invitee.email});
    }
    if (comando == C::Invite) {
        campos.append({QStringLiteral("extradata"), DoubledQuotes(invitee.extraData)});
    }
    if (comando == C::Configure || comando == C::Invite) {
        campos.append({QStringLiteral("emailfrom"), settings_.EmailFrom});
        campos.append({QStringLiteral("emailsubject"), settings_.EmailSubject});
        campos.append({QStringLiteral("emailbody"), settings_.EmailBody});
    }
    if (comando != C::Confirm) {
        campos.append({QStringLiteral("hash"), settings_.Hash});
    }
    if (comando == C::Start || comando == C::Configure || comando == C::Invite) {
        campos.append(
            {QStringLiteral("rnd"), QString::number(QRandomGenerator::global()->bounded(100000, 1000000))});
    }

    HttpExchange::Request request;
    // The address as the run's check read it: the one parse.
    request.url = RequestChecks::CheckAddress(settings_.URLInvitation).url;
    request.form = Formulario(campos);
    request.user = settings_.UserInvitation;
    request.password = settings_.PassInvitation;
    request.idleTimeoutMs = settings_.idleTimeoutMs;
    if (comando == C::Start) {
        sessionCookies_.clear();
    } else if (!sessionCookies_.isEmpty()) {
        request.headers.append({QByteArrayLiteral("Cookie"), sessionCookies_.toUtf8()});
    }
    return request;
}

OutcomeWith<RespuestaComando> MetodosGlobalesInvitacion::Leer(Comando comando,
                                                              const HttpExchange::Response& reply) {
    using Failure = HttpExchange::Response::Failure;
    using Kind = RespuestaComando::Kind;
    switch (reply.failure) {
        case Failure::LoginMissing:
            return Failed(Kind::LoginMissing, kLoginFallido, kErrorFaltaUsuarioClave());
        case Failure::LoginRejected:
            return Failed(Kind::LoginRejected, kLoginFallido, kErrorIncorrectoUsuarioClave());
        case Failure::LoginUnanswerable:
            // Nothing of the command reached the script: no login went with it.
            return Failed(Kind::LoginRejected, kLoginFallido, reply.errorText);
        case Failure::ConnectionFailed:
        case Failure::CutShort:
        case Failure::TimedOut:
            return Failed(Kind::NoAnswer, 0, kZuzidarIvedudPerdioConexion());
        case Failure::Refused:
            // Nothing went out (the run's settings passed the same check before it began).
            return Failed(Kind::NoAnswer, kPeticionRechazada, reply.errorText);
        case Failure::None:
            break;
    }
    if (reply.Succeeded() && reply.body.trimmed().isEmpty()) {
        return Failed(Kind::NoAnswer, 0, kZuzidarIvedudPerdioConexion());
    }
    const QString text = NormalizarLineas(QString::fromUtf8(reply.body));
    int status = 0;
    bool serverFull = false;
    // A start that the script refuses (a wrong survey key among others) reads as a wrong address.
    if (!reply.Succeeded() || !ModFuncionesOV::LeerStatusInvitation(Linea(text, 0), &status, &serverFull) ||
        (comando == Comando::Start && status != 0)) {
        return Failed(Kind::NotTheScript, kNoEsElScript, kErrorNoEsScriptInvitation());
    }
    if (status != 0) {
        // The database's words would only say the same less plainly.
        OutcomeWith<RespuestaComando> outcome =
            Failed(Kind::Refused, status,
                   serverFull ? kErrorServidorSinLugar() : MensajeDeStatus(status, Linea(text, 1)));
        outcome.value.alreadyInvited = IsAnErrorWarning(status);
        return outcome;
    }
    OutcomeWith<RespuestaComando> outcome;
    outcome.state = Outcome::State::Done;
    outcome.value.kind = Kind::Accepted;
    if (comando == Comando::Invite || comando == Comando::Confirm) {
        const QString code = ObtenerCodigoInvitacion(text);
        // The script confirms an invitee with its code; a reply without one confirms nothing.
        if (comando == Comando::Confirm && code.isEmpty()) {
            return Failed(Kind::NotTheScript, kNoEsElScript, kErrorNoEsScriptInvitation());
        }
        // A code the script cannot have made would be stored as the invitee's and mailed links
        // would never match it.
        if (!CodigoBienFormado(code)) {
            return Failed(Kind::InvalidCode, 0, kErrorCodigoNoValido());
        }
        outcome.value.code = code;
    }
    if (comando == Comando::Confirm) {
        return outcome;
    }
    sessionCookies_ = LeerCookies(reply, sessionCookies_);
    return outcome;
}

QString MetodosGlobalesInvitacion::NormalizarLineas(const QString& reply) {
    QString text = reply;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return text;
}

QString MetodosGlobalesInvitacion::Linea(const QString& normalised, int n) {
    return normalised.section(QLatin1Char('\n'), n, n);
}

QString MetodosGlobalesInvitacion::MensajeDeStatus(int status, const QString& secondLine) {
    switch (status) {
        case 0:
            return {};
        case ModFuncionesOV::kStatusSinConexion:
            return kErrorConectandoABaseDatos() + QLatin1Char(' ') +
                   ModFuncionesOV::TextoDelServidor(secondLine);
        case kSinParametrosEmail:
            return kErrorNoinvitoUsuariosNoHayparametrosEmail();
        case kHashNoCoincide:
            return kErrorHashNoCoincideConInvitacionesHash();
        case kNoInsertado:
            return kErrorInvitandoUsuariosInsertandoEnBaseDatos() + QLatin1Char(' ') +
                   ModFuncionesOV::TextoDelServidor(secondLine);
        case kEmailNoEnviado:
            return kErrorInvitandoUsuarioEnviandoEmail();
        case kEmailRepetido:
            return kErrorEmailUsuarioRepetido();
        default:
            return kErrorNoDefinido();
    }
}

QString MetodosGlobalesInvitacion::ObtenerCodigoInvitacion(const QString& reply) {
    const QString second = Linea(NormalizarLineas(reply), 1);
    return second.size() > 3 ? second.mid(3) : QString();
}

bool MetodosGlobalesInvitacion::CodigoBienFormado(const QString& code) {
    constexpr qsizetype kDigits = 32;
    if (code.size() != kDigits) {
        return false;
    }
    for (const QChar c : code) {
        const char16_t unit = c.unicode();
        const char16_t lower = unit | 0x20;
        if (!(unit >= u'0' && unit <= u'9') && !(lower >= u'a' && lower <= u'f')) {
            return false;
        }
    }
    return true;
}

bool MetodosGlobalesInvitacion::IsAnErrorWarning(int status) {
    return status == kEmailRepetido;
}

QString MetodosGlobalesInvitacion::LeerCookies(const HttpExchange::Response& reply, const QString& current) {
    QStringList cookies;
    for (const QByteArray& value : reply.HeaderValues(QByteArrayLiteral("Set-Cookie"))) {
        const QString cookie =
            QString::fromUtf8(value.left(value.indexOf(';') < 0 ? value.size() : value.indexOf(';')))
                .trimmed();
        if (!cookie.isEmpty()) {
            cookies << cookie;
        }
    }
    return cookies.isEmpty() ? current : cookies.join(QStringLiteral("; "));
}

QByteArray MetodosGlobalesInvitacion::Formulario(const QList<QPair<QString, QString>>& campos) {
    QByteArray body;
    for (const auto& [name, value] : campos) {
        QByteArray encoded = value.toUtf8();
        if (name != QLatin1String("ovicmd") && name != QLatin1String("ovi") && name != QLatin1String("rnd")) {
            encoded = QUrl::toPercentEncoding(value);
            if (name == QLatin1String("emailbody")) {
                encoded.replace("%0D", "%0A");
            }
        }
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(QString::fromLatin1(encoded));
    }
    return body;
}

QString MetodosGlobalesInvitacion::kErrorConectandoABaseDatos() {
    return LocalText("MetodosGlobalesInvitacion.kErrorConectandoABaseDatos",
                     "Error: The database could not be connected.");
}
QString MetodosGlobalesInvitacion::kErrorServidorSinLugar() {
    return LocalText("MetodosGlobalesInvitacion.kErrorServidorSinLugar",
                     "Error: The survey's database server has no room left: its disk is full. Nothing was "
                     "stored for this person; asking again does not help until the server's administrator "
                     "frees some space.");
}
QString MetodosGlobalesInvitacion::kErrorNoinvitoUsuariosNoHayparametrosEmail() {
    return LocalText("MetodosGlobalesInvitacion.kErrorNoinvitoUsuariosNoHayparametrosEmail",
                     "Error: Could not invite user, check the e-mail settings.");
}
QString MetodosGlobalesInvitacion::kErrorHashNoCoincideConInvitacionesHash() {
    return LocalText("MetodosGlobalesInvitacion.kErrorHashNoCoincideConInvitacionesHash",
                     "Error: Survey hash does not match survey.php's hash.");
}
QString MetodosGlobalesInvitacion::kErrorInvitandoUsuariosInsertandoEnBaseDatos() {
    return LocalText("MetodosGlobalesInvitacion.kErrorInvitandoUsuariosInsertandoEnBaseDatos",
                     "Error: The user could not be added to the database.");
}
QString MetodosGlobalesInvitacion::kErrorInvitandoUsuarioEnviandoEmail() {
    return LocalText("MetodosGlobalesInvitacion.kErrorInvitandoUsuarioEnviandoEmail",
                     "Error: The e-mail could not be sent.");
}
QString MetodosGlobalesInvitacion::kErrorEmailUsuarioRepetido() {
    return LocalText("MetodosGlobalesInvitacion.kErrorEmailUsuarioRepetido",
                     "Error: The person has been already invited.");
}
QString MetodosGlobalesInvitacion::kErrorNoDefinido() {
    return LocalText("MetodosGlobalesInvitacion.kErrorNoDefinido", "Error: Unknown");
}
QString MetodosGlobalesInvitacion::kZuzidarIvedudPerdioConexion() {
    return LocalText("MetodosGlobalesInvitacion.kZuzidarIvedudPerdioConexion",
                     "Error: Orvenda Survey cannot continue with the invitation process, please check the "
                     "internet connection and try again.");
}
QString MetodosGlobalesInvitacion::kErrorNoEsScriptInvitation() {
    return LocalText("MetodosGlobalesInvitacion.kErrorNoEsScriptInvitation",
                     "Error: Invalid URL or connection failed.");
}
QString MetodosGlobalesInvitacion::kErrorCodigoNoValido() {
    return LocalText("MetodosGlobalesInvitacion.kErrorCodigoNoValido",
                     "Error: The survey script's reply holds no valid invitation code; the person was not "
                     "stored as invited.");
}
QString MetodosGlobalesInvitacion::kErrorCodigoRepetido() {
    return LocalText("MetodosGlobalesInvitacion.kErrorCodigoRepetido",
                     "Error: The survey script gave this person the invitation code of another invitee; the "
                     "person was not stored as invited.");
}
QString MetodosGlobalesInvitacion::kErrorFaltaUsuarioClave() {
    return LocalText("SendInvitationHTTPSocket.kErrorFaltaUsuarioClave",
                     "Error: Authorization failed: This URL requires username and password");
}
QString MetodosGlobalesInvitacion::kErrorIncorrectoUsuarioClave() {
    return LocalText("SendInvitationHTTPSocket.kErrorIncorrectoUsuarioClave",
                     "Error: Authorization failed: wrong username and password");
}
