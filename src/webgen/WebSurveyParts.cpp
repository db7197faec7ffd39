/*
 * Each text comes from a generator built on the document's database for that one call, so the
 * parts share no generator object; the calendar files come from a static call without the
 * database.
 */
#include "webgen/WebSurveyParts.h"

#include "webgen/PHPEngine.h"

std::optional<QString> WebSurveyParts::SurveyScript() {
    return PHPEngine(DBSQLite).CrearPHPSurvey();
}

std::optional<QString> WebSurveyParts::ClassFile() {
    return PHPEngine(DBSQLite).CrearPHPClass();
}

std::optional<QString> WebSurveyParts::InstallScript() {
    return PHPEngine(DBSQLite).CrearPHPInstall();
}

std::optional<QString> WebSurveyParts::CheckScript() {
    return JavaScriptEngine(DBSQLite).CrearJSBuild();
}

std::optional<QList<JavaScriptEngine::CalendarFile>> WebSurveyParts::CalendarFiles() {
    return JavaScriptEngine::ArchivosCalendario();
}
