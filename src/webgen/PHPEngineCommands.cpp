// PHPEngine, the server side of the desktop program's two conversations with its web survey:
// the analyser commands of the results download ("ova") and the invitation commands ("ovi").
// Until their builders are written, the survey script's connect pieces are stand-ins that
// answer every such request with a failure status line, and the class file carries none of the
// command functions.
#include "webgen/PHPEngine.h"

QString PHPEngine::Tag_CONNECT_ANALYZER() {
    QString text = Pieza("php_survey_connect_analyzer");
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_CONNECT_INVITATIONS() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    QString text = Pieza("php_survey_connect_invitations");
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_INVITATION() {
    return QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_ANALYZER_HTTPHEADER() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_UNKNOWNCOMMAND() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_INVALIDHASH() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_OVUSERSMAX() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVUSERS() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVANSWERS() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVEXTRAS() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_ANALYZER_GETOVINVITATIONS() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_HTTPHEADER() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_UNKNOWNCOMMAND() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_INVALIDHASH() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_START() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIGURE() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_INVITE() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_REMIND() {
    return {};
}
QString PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIRM() {
    return {};
}
