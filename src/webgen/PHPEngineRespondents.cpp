// PHPEngine, the respondent's side of the class file: admission, storing the finished survey,
// save and continue later, the page template with its progress bar, and scores. Until their
// builders are written each function is its stand-in piece of the same name, which gives the
// survey script's frame what it calls: ValidateSurvey, SurveyToDatabase (the respondent's row
// only), SurveySaveTemporaryResults, InvitationsLoadSavedResults, SurveyProgressBar,
// GetHTMLTemplate and FindScore.
#include "webgen/PHPEngine.h"

QString PHPEngine::Tag_FUNCTION_VALIDATESURVEY() {
    return Pieza("php_survey_uservalidation") + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_FINDSCORE() {
    return Encuesta.Cuestionario() ? Pieza("php_survey_findscore") : QString();
}

QString PHPEngine::Tag_FUNCTION_INVITATIONSLOADSAVEDRESULTS() {
    return Pieza("php_survey_invitationsloadsavedresults");
}

QString PHPEngine::Tag_FUNCTION_SURVEYTODATABASE() {
    QString text = Pieza("php_survey_surveytodatabase");
    Fill(text, "%%USERS_TABLE%%", NombreTabla(ServerTable::Users));
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    FillLine(text, "%%SEQUENCE_VARIABLE_USERS%%", PHP_Sequence_Variable_Users());
    Fill(text, "%%CALL_FUNCTION_INSERTDB%%", PHP_DBInsert_Function_Name());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_SURVEYSAVETEMPORARYRESULTS() {
    return Pieza("php_survey_surveysavetempresults") + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_SURVEYPROGRESSBAR() {
    return Encuesta.BarraProgreso() ? Pieza("php_survey_progressbar") + QStringLiteral("\n\n") : QString();
}

QString PHPEngine::Tag_FUNCTION_GETHTMLTEMPLATE() {
    return Pieza("php_survey_gethtmltemplate") + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_SAVE_AND_CONTINUE_BUTTON() {
    return Encuesta.FiltroInvitaciones() ? Pieza("php_save_and_continue_button") : QString();
}
