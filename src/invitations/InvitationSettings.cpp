#include "invitations/InvitationSettings.h"

#include <QRegularExpression>
#include <QUrl>
#include <optional>

#include "common/net/RequestChecks.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
#include "invitations/MetodosGlobalesInvitacion.h"
#include "invitations/ModuloFuncionesInvitacion.h"

InvitationSettings InvitationSettings::FromDocument(Database* db) {
    // The address the agreement gate judges, read the one way.
    const SurveySettings record = SurveySettings::Read(db);
    InvitationSettings settings;
    settings.URLInvitation = record.invitationUrl;
    settings.UserInvitation = record.invitationUser;
    settings.PassInvitation = record.invitationPassword;
    settings.Hash = SurveyAccessKey::Presented(db);
    settings.EmailFrom = record.emailFrom;
    settings.EmailSubject = record.emailSubject;
    settings.EmailBody = record.emailBody;
    return settings;
}

QString InvitationSettings::MissingSettingMessage() const {
    if (EmailFrom.trimmed().isEmpty() || EmailBody.trimmed().isEmpty()) {
        return ModuloFuncionesInvitacion::kErrorFaltaConfigurarEmailInvitacion();
    }
    if (URLInvitation.trimmed().isEmpty()) {
        return ModuloFuncionesInvitacion::kErrorFaltaConfigurarURLInvitacion();
    }
    if (const QString hidden = RequestChecks::AddressRefusal(URLInvitation.trimmed()); !hidden.isEmpty()) {
        return hidden;
    }
    return RequestChecks::LoginRefusal(UserInvitation);
}

QString InvitationSettings::RequestRefusal() const {
    const RequestChecks::Address address = RequestChecks::CheckAddress(URLInvitation);
    if (address.fault == RequestChecks::AddressFault::Refused) {
        return address.refusal;
    }
    if (!address.Usable()) {
        return MetodosGlobalesInvitacion::kErrorNoEsScriptInvitation();
    }
    return RequestChecks::LoginRefusal(UserInvitation);
}

QString InvitationSettings::UnaddressedBodyMessage() const {
    if (EmailBody.contains(kMarcadorURL(), Qt::CaseInsensitive)) {
        return kAvisoCuerpoConMarcador().arg(kMarcadorURL());
    }
    for (const char* start : {"http://", "https://", "www."}) {
        if (EmailBody.contains(QLatin1String(start), Qt::CaseInsensitive)) {
            return {};
        }
    }
    return kAvisoCuerpoSinDireccion();
}

namespace {

// Where an address leads, as a request to it goes: the host, the port (-1 for the scheme's own,
// so that "http://" and "https://" of one host on their usual ports are one place) and the path.
struct Place {
    QString host;
    int port = -1;
    QString path;
};

std::optional<Place> PlaceOf(const QString& address) {
    const bool schemeless = address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QUrl url(schemeless ? QStringLiteral("http://") + address : address);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    Place place;
    place.host = url.host(QUrl::EncodeUnicode).toLower();
    if (place.host.endsWith(QLatin1Char('.'))) {
        place.host.chop(1);
    }
    place.port = url.port(-1);
    const QString scheme = url.scheme().toLower();
    if ((place.port == 80 && scheme == u"http") || (place.port == 443 && scheme == u"https")) {
        place.port = -1;
    }
    place.path = url.path(QUrl::FullyDecoded);
    if (place.path.isEmpty()) {
        place.path = QStringLiteral("/");
    }
    return place;
}

QString WithoutEndingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

// The body names the survey when it names its script, or the folder that holds it (a server
// answers the folder with the script it is given by default), or a file in the folder the
// survey's address names.
bool IsTheSurvey(const Place& named, const Place& survey) {
    if (named.host != survey.host || named.port != survey.port) {
        return false;
    }
    const QString script = WithoutEndingSlash(survey.path);
    const QString folder = survey.path.left(survey.path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString path = WithoutEndingSlash(named.path);
    if (path == script || path == WithoutEndingSlash(folder)) {
        return true;
    }
    return survey.path.endsWith(QLatin1Char('/')) && named.path.startsWith(folder) &&
           !named.path.mid(folder.size()).contains(QLatin1Char('/'));
}

}  // namespace

QStringList InvitationSettings::AddressesInBody() const {
    // A host written as an IPv6 literal stands in brackets, which end an address anywhere else.
    static const QRegularExpression address(
        QStringLiteral(R"((?<![\w.@-])(?:https?://\[[0-9a-f:.]+(?:%25[\w.~-]+)?\][^\s"'<>()\[\]{}|\\^`]*|)"
                       R"((?:https?://|www\.)[^\s"'<>()\[\]{}|\\^`]+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (auto match = address.globalMatch(EmailBody); match.hasNext();) {
        QString named = match.next().captured();
        while (!named.isEmpty() && QStringLiteral(".,;:!?").contains(named.back())) {
            named.chop(1);
        }
        if (!found.contains(named)) {
            found << named;
        }
    }
    return found;
}

QString InvitationSettings::OtherAddressBodyMessage() const {
    // The survey's own address as the run's requests parse and send it; one the run cannot use
    // fails the run in its own words.
    const RequestChecks::Address checked = RequestChecks::CheckAddress(URLInvitation);
    if (!checked.Usable()) {
        return {};
    }
    const QString own = RequestChecks::AsRequested(checked.url);
    const std::optional<Place> survey = PlaceOf(own);
    const QStringList named = AddressesInBody();
    if (!survey || named.isEmpty()) {
        return {};
    }
    for (const QString& one : named) {
        if (const std::optional<Place> place = PlaceOf(one); place && IsTheSurvey(*place, *survey)) {
            return {};
        }
    }
    const QString text = named.size() == 1 ? kAvisoCuerpoOtraDireccion() : kAvisoCuerpoOtrasDirecciones();
    // The body's words are shown with any hidden character written out, on one line.
    return text.arg(RequestChecks::Visible(named.join(QStringLiteral(", "))), own);
}

// The words the body a new survey starts with holds where the survey's address belongs.
QString InvitationSettings::kMarcadorURL() {
    return clsEstructura::kMarcadorURL();
}

QString InvitationSettings::kAvisoCuerpoConMarcador() {
    return LocalText("InvitationSettings.kAvisoCuerpoConMarcador",
                     "The e-mail body still says \"%1\" where the address of your survey belongs: every "
                     "invitation and reminder would carry an invitation code and no address to answer at. "
                     "Replace it with your survey's address in Invitations > E-mail Set Up.");
}

QString InvitationSettings::kAvisoCuerpoSinDireccion() {
    return LocalText("InvitationSettings.kAvisoCuerpoSinDireccion",
                     "The e-mail body names no web address: every invitation and reminder would carry an "
                     "invitation code and no address to answer at. Write your survey's address into the "
                     "body in Invitations > E-mail Set Up.");
}

QString InvitationSettings::kAvisoCuerpoOtraDireccion() {
    return LocalText("InvitationSettings.kAvisoCuerpoOtraDireccion",
                     "The e-mail body names the address %1, not this survey's address %2 (Invitations > "
                     "Connection Setting): every invitation and reminder would send the invitee to another "
                     "address, where the invitation code may not be known. Write this survey's address into "
                     "the body in Invitations > E-mail Set Up.");
}

QString InvitationSettings::kAvisoCuerpoOtrasDirecciones() {
    return LocalText("InvitationSettings.kAvisoCuerpoOtrasDirecciones",
                     "The e-mail body names the addresses %1, and none of them is this survey's address %2 "
                     "(Invitations > Connection Setting): every invitation and reminder would send the "
                     "invitee to another address, where the invitation code may not be known. Write this "
                     "survey's address into the body in Invitations > E-mail Set Up.");
}

QString InvitationSettings::kPreguntaEnviarIgual() {
    return LocalText("InvitationSettings.kPreguntaEnviarIgual", "Send the e-mails as they are?");
}

QString InvitationSettings::kpbEnviarIgual() {
    return LocalText("InvitationSettings.kpbEnviarIgual", "Send Anyway");
}

QString InvitationSettings::kpbConfigurarCorreo() {
    return LocalText("InvitationSettings.kpbConfigurarCorreo", "E-mail Set Up...");
}
