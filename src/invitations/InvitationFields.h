// The fields of the Invitations section's windows that a search hit can open at. Each window maps
// a field to its own widget.
#pragma once

#include <QString>

enum class InvitationField {
    None,
    SurveyUrl,
    SurveyUrlUser,
    SurveyUrlPassword,
    EmailFrom,
    EmailSubject,
    EmailBody,
};

// The field that shows the value a hit of the kind names by its place; None for one no window shows.
InvitationField InvitationFieldOf(const QString& kind, const QString& place);
