#include "invitations/InvitationSettings.h"

#include "common/net/RequestChecks.h"
#include "common/text/ColorHelpers.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
#include "invitations/MetodosGlobalesInvitacion.h"
#include "invitations/ModuloFuncionesInvitacion.h"

InvitationSettings InvitationSettings::FromDocument(Database* db) {
    Diccionario values;
    InvitacionesParametros(db).ObtenerParametrosCorreo(&values);
    const auto text = [&values](const char* key) {
        return ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key)).toString();
    };
    // The address the agreement gate judges, read the one way.
    const SurveySettings record = SurveySettings::Read(db);
    InvitationSettings settings;
    settings.URLInvitation = record.invitationUrl;
    settings.UserInvitation = record.invitationUser;
    settings.PassInvitation = record.invitationPassword;
    settings.Hash = SurveyAccessKey::Presented(db);
    settings.EmailFrom = text("emailfrom");
    settings.EmailSubject = text("emailsubject");
    settings.EmailBody = text("emailbody");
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

QString InvitationSettings::kPreguntaEnviarIgual() {
    return LocalText("InvitationSettings.kPreguntaEnviarIgual", "Send the e-mails as they are?");
}

QString InvitationSettings::kpbEnviarIgual() {
    return LocalText("InvitationSettings.kpbEnviarIgual", "Send Anyway");
}
