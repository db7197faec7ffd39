/*
 * Translates a search hit's kind and place into the window field to open, through a two-level
 * table built on the first call.
 */
#include "invitations/InvitationFields.h"

#include <QHash>

InvitationField InvitationFieldOf(const QString& kind, const QString& place) {
    using F = InvitationField;
    static const QHash<QString, QHash<QString, InvitationField>> fields{
        {"kBuscarParametrosURLInvitacion",
         {{"url", F::SurveyUrl}, {"urluser", F::SurveyUrlUser}, {"urlpass", F::SurveyUrlPassword}}},
        {"kBuscarParametrosInvitacion",
         {{"emailfrom", F::EmailFrom}, {"emailsubject", F::EmailSubject}, {"emailbody", F::EmailBody}}},
    };
    // An unknown kind yields an empty inner table, so it ends in None just as an unknown place
    // does.
    return fields.value(kind).value(place, F::None);
}
