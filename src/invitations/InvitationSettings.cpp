#include "invitations/InvitationSettings.h"

#include "common/text/ColorHelpers.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "invitations/ModuloFuncionesInvitacion.h"

InvitationSettings InvitationSettings::FromDocument(Database* db) {
    InvitacionesParametros parametros(db);
    Diccionario values;
    parametros.ObtenerURLovinvitations(&values);
    parametros.ObtenerParametrosCorreo(&values);
    const auto text = [&values](const char* key) {
        return ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key)).toString();
    };
    InvitationSettings settings;
    settings.URLInvitation = text("url");
    settings.UserInvitation = text("urluser");
    settings.PassInvitation = text("urlpass");
    settings.Hash = Encuestas(db).ClaveMD5();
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
