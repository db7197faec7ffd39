// PHPEngine, the page logic of the class file: the page refill (SurveyHTMLPage), the validation
// methods, the answer checks of a submitted page (CheckForValidations) and the choice of the next
// page (NextPage). Until their builders are written these are stand-ins: the page is sent as the
// forms module holds it, nothing is checked and every page leads to the one after it.
#include "webgen/PHPEngine.h"

QString PHPEngine::Tag_FUNCTION_SURVEYHTMLPAGE() {
    QString text = Pieza("php_survey_surveyhtmlpage");
    Fill(text, "%%HTML_FORMS%%", Tag_HTML_FORMS());
    FillLine(text, "%%FIELD_VALUES%%", QString());
    Fill(text, "%%SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE%%",
         Tag_SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_VALIDATION() {
    return {};
}

QString PHPEngine::Tag_FUNCTION_CHECKFORVALIDATIONS() {
    return QStringLiteral("    function CheckForValidations(&$ErrorList)\n    {\n    }\n\n");
}

QString PHPEngine::Tag_FUNCTION_NEXTPAGE() {
    return QStringLiteral(
        "    function NextPage($ErrorList, $FromPage)\n    {\n"
        "        return count($ErrorList) > 0 ? $FromPage : $FromPage + 1;\n    }\n\n");
}
