#include "invitations/InvitationSettings.h"

#include "common/text/ColorHelpers.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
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
    return {};
}
