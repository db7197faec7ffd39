// PHPEngine, the server side of the desktop program's two conversations with its web survey: the
// analyser commands of the results download ("ova", every survey) and the invitation commands
// ("ovi", a survey by invitation only). Each function is a named piece; a piece that exists once
// per kind of server gets that kind's four table names (users, invitations, answers, extras) and
// no other kind's. The survey script's connect pieces recognise a request, check its survey key
// and hand it to the class file's function of its command.
#include "webgen/PHPEngine.h"

using ServerKinds::Family;

QString PHPEngine::ConTablasDelTipo(QString text) {
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql) {
        Fill(text, "%%MYSQL_USERS_TABLE%%", Tag_MYSQL_USERS_TABLE());
        Fill(text, "%%MYSQL_INVITATIONS_TABLE%%", Tag_MYSQL_INVITATIONS_TABLE());
        Fill(text, "%%MYSQL_ANSWERS_TABLE%%", Tag_MYSQL_ANSWERS_TABLE());
        Fill(text, "%%MYSQL_EXTRAS_TABLE%%", Tag_MYSQL_EXTRAS_TABLE());
    } else if (family == Family::PostgreSql) {
        Fill(text, "%%POSTGRESQL_USERS_TABLE%%", Tag_POSTGRESQL_USERS_TABLE());
        Fill(text, "%%POSTGRESQL_INVITATIONS_TABLE%%", Tag_POSTGRESQL_INVITATIONS_TABLE());
        Fill(text, "%%POSTGRESQL_ANSWERS_TABLE%%", Tag_POSTGRESQL_ANSWERS_TABLE());
        Fill(text, "%%POSTGRESQL_EXTRAS_TABLE%%", Tag_POSTGRESQL_EXTRAS_TABLE());
    } else if (family == Family::Sqlite) {
        Fill(text, "%%SQLITE_USERS_TABLE%%", Tag_SQLITE_USERS_TABLE());
        Fill(text, "%%SQLITE_INVITATIONS_TABLE%%", Tag_SQLITE_INVITATIONS_TABLE());
        Fill(text, "%%SQLITE_ANSWERS_TABLE%%", Tag_SQLITE_ANSWERS_TABLE());
        Fill(text, "%%SQLITE_EXTRAS_TABLE%%", Tag_SQLITE_EXTRAS_TABLE());
    }
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::PiezaFija(const char* name) {
    return Pieza(name) + QStringLiteral("\n\n");
}

// ---- Analyser ------------------------------------------------------------------------------------

QString PHPEngine::Tag_CONNECT_ANALYZER() {
    QString text = Pieza("php_survey_connect_analyzer");
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_ANALYZER_HTTPHEADER() {
    return PiezaFija("php_analyzer_httpheader");
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_UNKNOWNCOMMAND() {
    return PiezaFija("php_analyzer_unknowncommand");
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_INVALIDHASH() {
    return PiezaFija("php_analyzer_invalidhash");
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_OVUSERSMAX() {
    return ConTablasDelTipo(PiezaDelTipo("php_analyzer_ovusersmax_mysql",
                                         "php_analyzer_ovusersmax_postgresql",
                                         "php_analyzer_ovusersmax_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVUSERS() {
    return ConTablasDelTipo(PiezaDelTipo("php_analyzer_getovusers_mysql",
                                         "php_analyzer_getovusers_postgresql",
                                         "php_analyzer_getovusers_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVANSWERS() {
    return ConTablasDelTipo(PiezaDelTipo("php_analyzer_getovanswers_mysql",
                                         "php_analyzer_getovanswers_postgresql",
                                         "php_analyzer_getovanswers_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVEXTRAS() {
    return ConTablasDelTipo(PiezaDelTipo("php_analyzer_getovextras_mysql",
                                         "php_analyzer_getovextras_postgresql",
                                         "php_analyzer_getovextras_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVINVITATIONS() {
    return ConTablasDelTipo(PiezaDelTipo("php_analyzer_getovinvitations_mysql",
                                         "php_analyzer_getovinvitations_postgresql",
                                         "php_analyzer_getovinvitations_sqlite"));
}

// ---- Invitations ---------------------------------------------------------------------------------

QString PHPEngine::Tag_CONNECT_INVITATIONS() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    QString text = Pieza("php_survey_connect_invitations");
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    return text + QStringLiteral("\n\n");
}

// Two line feeds also for a survey that is not by invitation.
QString PHPEngine::Tag_FUNCTION_INVITATION() {
    if (!Encuesta.FiltroInvitaciones()) {
        return QStringLiteral("\n\n");
    }
    QString text = PiezaDelTipo("php_invitations_master_mysql", "php_invitations_master_postgresql",
                                "php_invitations_master_sqlite");
    Fill(text, "%%HTML_FORMS%%", Tag_HTML_FORMS());
    return ConTablasDelTipo(text);
}

QString PHPEngine::Tag_FUNCTION_INVITATIONS_HTTPHEADER() {
    return Encuesta.FiltroInvitaciones() ? PiezaFija("php_invitations_httpheader") : QString();
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_UNKNOWNCOMMAND() {
    return Encuesta.FiltroInvitaciones() ? PiezaFija("php_invitations_unknowncommand") : QString();
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_INVALIDHASH() {
    return Encuesta.FiltroInvitaciones() ? PiezaFija("php_invitations_invalidhash") : QString();
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_START() {
    return Encuesta.FiltroInvitaciones() ? PiezaFija("php_invitations_start") : QString();
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIGURE() {
    return Encuesta.FiltroInvitaciones() ? PiezaFija("php_invitations_configure") : QString();
}

QString PHPEngine::Tag_FUNCTION_INVITATIONS_INVITE() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    return ConTablasDelTipo(PiezaDelTipo("php_invitations_invite_mysql", "php_invitations_invite_postgresql",
                                         "php_invitations_invite_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_REMIND() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    return ConTablasDelTipo(PiezaDelTipo("php_invitations_remind_mysql", "php_invitations_remind_postgresql",
                                         "php_invitations_remind_sqlite"));
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIRM() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    return ConTablasDelTipo(PiezaDelTipo("php_invitations_confirm_mysql",
                                         "php_invitations_confirm_postgresql",
                                         "php_invitations_confirm_sqlite"));
}
