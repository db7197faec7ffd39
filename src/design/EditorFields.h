// The fields of the Design section's editors that a search hit can open at: the question and page
// editors, the database settings and the invitation texts of the survey settings. Each editor maps
// a field to its own widget and step.
#pragma once

#include <QString>

enum class DesignField {
    None,
    // The page and question editors.
    Name,
    Description,  // a page's title
    StyledText,   // a page's final message, a question's or a group's text
    ValidationMessage,
    RowQuestion,  // a row question of a group
    Answer,
    // The database settings.
    DatabaseHost,
    DatabasePort,
    DatabaseUser,
    DatabasePassword,
    DatabaseName,
    AccessSource,
    AccessPassword,
    SqlServerSource,
    SqliteFile,
    TablePrefix,
    // The invitation texts of the survey settings.
    InvitationMessage,
    InvitationCodeLabel,
    InvitationLoginError,
    InvitationAlreadyAnswered,
};

// The field that shows the value a hit of the kind names by its place; None for one no editor shows.
DesignField DesignFieldOf(const QString& kind, const QString& place);
