#include "invitations/InvitationSettings.h"

#include "common/text/ColorHelpers.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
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
    return {};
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
