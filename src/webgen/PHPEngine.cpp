// PHPEngine: the class file and what the three files share (version, hash, paths, the last steps).
#include "webgen/PHPEngine.h"

#include "common/platform/PlatformServices.h"
#include "common/text/FolderFileNames.h"
#include "common/text/NamedTextPieces.h"
#include "common/text/WebText.h"
#include "document/SurveyAccessKey.h"

namespace {

// What PhpLiteral puts in place of "%" (so "%%" never stands in a shielded text) and of the
// shield character itself; the last step of every file turns both back.
constexpr QChar kShield(0xE000);
// The letter after the shield tells the two pairs apart. With the shield written as S, "50%"
// travels through the build as "50Sp", and an S that the text itself held travels as "Ss".
const QString kShieldedPercent = QString(kShield) + QLatin1Char('p');
const QString kShieldedShield = QString(kShield) + QLatin1Char('s');

}  // namespace

// HtmlNumerico is read from Encuesta while the object is being built. C++ initializes members in
// the order the class declares them, so Encuesta has to stay declared before HtmlNumerico.
PHPEngine::PHPEngine(Database* database)
    : DBSQLite(database),
      Paginas(database),
      Preguntas(database),
      Encuesta(database),
      Respuestas(database),
      HtmlNumerico(Encuesta.HtmlNumerico()) {}

QString PHPEngine::kClassFileName() {
    return QStringLiteral("ZuzidarIvedud.class.php");
}

// Like the other messages below, this gives the bare text. It may hold apostrophes or percent
// signs, so CrearPHPClass passes each of them through PhpLiteral before it goes into the PHP
// source.
QString PHPEngine::kmsgSurveyHTMLPageNotFound() {
    return LocalText("PHPEngine.kmsgSurveyHTMLPageNotFound",
                     "Error: Orvenda Survey could not load the survey file. Please contact your survey "
                     "administrator.");
}

QString PHPEngine::kmsgSurveyAnswersNotSaved() {
    return LocalText("PHPEngine.kmsgSurveyAnswersNotSaved",
                     "Error: Orvenda Survey could not save your answers. Please contact your survey "
                     "administrator.");
}

QString PHPEngine::kmsgSurveyAnswersWaited() {
    return LocalText("PHPEngine.kmsgSurveyAnswersWaited",
                     "Orvenda Survey could not save your answers: the survey's database was busy for too "
                     "long. Nothing was saved. Please send this page again.");
}

QString PHPEngine::kmsgSurveyAnswersBusy() {
    return LocalText("PHPEngine.kmsgSurveyAnswersBusy",
                     "Orvenda Survey could not save your answers: the survey's database is taking no more "
                     "visitors at the moment. Nothing was saved. Please send this page again in a little "
                     "while.");
}

QString PHPEngine::kmsgSurveyAnswersLost() {
    return LocalText("PHPEngine.kmsgSurveyAnswersLost",
                     "Orvenda Survey could not save your answers: the connection to the survey's database "
                     "failed before they were saved. Nothing was saved. Please send this page again.");
}

// This message leaves the outcome open, where the three before it state that nothing was saved. It
// also promises the visitor that sending the page again stores nothing twice, so it fits only
// where a repeated save is recognized.
QString PHPEngine::kmsgSurveyAnswersUnconfirmed() {
    return LocalText("PHPEngine.kmsgSurveyAnswersUnconfirmed",
                     "Orvenda Survey could not confirm that your answers were saved. Please send this page "
                     "again: they will not be saved twice.");
}

QString PHPEngine::kmsgSurveyVisitNotKept() {
    return LocalText("PHPEngine.kmsgSurveyVisitNotKept",
                     "Error: this survey cannot keep your visit on this server, and nothing you answered was "
                     "saved. Please contact your survey administrator.");
}

// The marks %1 and %2 are not filled here. PhpLiteral shields their percent signs and Terminar
// restores them, so the class file carries both marks literally, and a changed wording has to keep
// them. The limit itself goes in separately, as %%ANSWER_BYTES%%.
QString PHPEngine::kmsgSurveyAnswerTooLong() {
    return LocalText("PHPEngine.kmsgSurveyAnswerTooLong",
                     "The answer that begins \"%1\" is too long to be saved: it may have %2 bytes at most "
                     "(a letter with an accent takes two, some signs three or four). Please shorten it.");
}

QString PHPEngine::kmsgSurveyAnswerNotText() {
    return LocalText("PHPEngine.kmsgSurveyAnswerNotText",
                     "The answer that begins \"%1\" holds something that is not text (shown as \uFFFD) and "
                     "cannot be saved. Please type that part of it again.");
}

// The limit depends on the survey's server family and counts bytes, not characters, which is why
// the too-long message explains that accented letters take two.
int PHPEngine::AnswerBytes() {
    return ServerKinds::TypedAnswerBytes(Encuesta.ServerFamily());
}

// Makes a text fit to stand in a single-quoted PHP string and hides its percent signs from the
// later Fill calls. A survey text holding "%%SURVEY_KEY%%" thus stays as typed. The result is only
// usable in a text that still goes through Terminar, which turns the shield pairs back.
QString PHPEngine::PhpLiteral(const QString& text) {
    QString shielded = gRutinasGlobales::EscapePhpSingleQuoted(text);
    // The shield character has to be doubled before the percent signs are replaced. In the other
    // order the shields just written for "%" would be taken for the text's own, and "%" would end
    // as a shield followed by "sp".
    shielded.replace(kShield, kShieldedShield);
    shielded.replace(QLatin1Char('%'), kShieldedPercent);
    return shielded;
}

// Internal comments are filtered here, before any value goes in, so a value that looks like such a
// comment is left alone. A missing piece raises.
QString PHPEngine::Pieza(const char* name) {
    return ModFuncionesOV::FilterMasterComment(QLatin1String(name));
}

// Replaces every occurrence, in upper or lower case, and does nothing, without an error, when the
// placeholder is absent. A value inserted without shielding is searched by the later calls too, so
// a placeholder inside it can still be filled.
void PHPEngine::Fill(QString& text, const char* placeholder, const QString& value) {
    text.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
}

// The line feed is part of the match, so the value must bring its own line end. An empty value
// removes the whole line: "a", "%%X%%", "b" on three lines become "a", "b". A placeholder followed
// by anything but the line feed is not matched.
void PHPEngine::FillLine(QString& text, const char* placeholder, const QString& value) {
    text.replace(QLatin1String(placeholder) + QLatin1Char('\n'), value, Qt::CaseInsensitive);
}

// Has to be the last step for a file: once the percent signs are back, a further Fill could match
// text that PhpLiteral had protected. In PHP the "@" silences the errors of the expression after
// it; it is written only at stage code 3, otherwise its placeholder just disappears.
QString PHPEngine::Terminar(QString text) {
    Fill(text, "%%arroba%%", Platform::Application().StageCode() == 3 ? QStringLiteral("@") : QString());
    // Shielded texts hold the shield only as the start of one of its two pairs.
    text.replace(kShieldedPercent, QStringLiteral("%"));
    // Comes after the percent signs. A text's own shield followed by "p" is held as shield, "s",
    // "p"; restoring the shield first would leave shield, "p", which the other replacement would
    // turn into "%".
    text.replace(kShieldedShield, QString(kShield));
    return ChangeEndOfLine(text);
}

// Expects a text with LF line ends and must run once, since an existing CR LF would become CR CR
// LF. It runs at the very end because FillLine looks for a bare LF. Any setting other than
// WINDOWS, in whatever case, keeps LF.
QString PHPEngine::ChangeEndOfLine(const QString& text) {
    if (Encuesta.FinDeLinea().compare(QLatin1String("WINDOWS"), Qt::CaseInsensitive) != 0) {
        return text;
    }
    QString windows = text;
    return windows.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The placeholder has 25 characters, so "1.2.3" gets 20 blanks after it. A longer version text is
// kept whole, because truncation is off, and then makes the line longer.
QString PHPEngine::Tag_ZUZIDARIVEDUD_VERSION() {
    // As long as its placeholder, so the line keeps its length.
    return Platform::Application().VersionText().leftJustified(
        QLatin1String("%%ZUZIDARIVEDUD_VERSION%%").size(), QLatin1Char(' '), false);
}

QString PHPEngine::Tag_ZUZIDARIVEDUD_STATUS_VERSION() {
    return Platform::Application().NineDigitVersion();
}

QString PHPEngine::Tag_SURVEY_HASH() {
    return PhpLiteral(Encuesta.SurveyHash());
}

QString PHPEngine::Tag_SURVEY_KEY() {
    return SurveyAccessKey::Digest(Encuesta.SurveyKey());
}

// Derived from the same survey key as Tag_SURVEY_KEY, so a changed key changes both values in the
// class file.
QString PHPEngine::Tag_SURVEY_KEY_HANDOVER() {
    return SurveyAccessKey::HandoverCheck(Encuesta.SurveyKey());
}

QString PHPEngine::Tag_ZUZIDARIVEDUD_CLASS_FILE() {
    return PhpLiteral(gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') + kClassFileName());
}

QString PHPEngine::Tag_HTML_FORMS() {
    return PhpLiteral(gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') +
                      gFoldersFilesNames::kFileName_HTMLFormsPHP());
}

// Converts a text for display in a page; it neither escapes for PHP nor shields percent signs. The
// survey's HtmlNumerico mode counts only when the page encoding comes out as UTF-8; for any other
// encoding the mode is fixed at 1.
QString PHPEngine::PageText(const QString& text) {
    const int mode =
        gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding()).IsUtf8() ? HtmlNumerico : 1;
    return gRutinasGlobales::TextoHaciaWeb(text, mode, Encuesta.CualEncoding());
}

QString PHPEngine::Tag_SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE() {
    return PhpLiteral(kmsgSurveyHTMLPageNotFound());
}

// Fills the class frame in stages: single values, the server block, the functions, the date
// placeholder, then Terminar. The closing "%%" keeps names such as SURVEY_KEY and
// SURVEY_KEY_HANDOVER apart, so neither can match inside the other.
QString PHPEngine::CrearPHPClass() {
    QString text = Pieza("php_class");
    Fill(text, "%%ZUZIDARIVEDUD_VERSION%%", Tag_ZUZIDARIVEDUD_VERSION());
    Fill(text, "%%ZUZIDARIVEDUD_STATUS_VERSION%%", Tag_ZUZIDARIVEDUD_STATUS_VERSION());
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    Fill(text, "%%SURVEY_KEY%%", Tag_SURVEY_KEY());
    Fill(text, "%%SURVEY_KEY_HANDOVER%%", Tag_SURVEY_KEY_HANDOVER());
    Fill(text, "%%SURVEY_DOCUMENT%%", Encuesta.SurveyDocument());
    Fill(text, "%%HTML_FORMS%%", Tag_HTML_FORMS());
    Fill(text, "%%SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE%%",
         Tag_SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE());
    Fill(text, "%%SURVEY_ANSWERS_NOT_SAVED_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswersNotSaved()));
    Fill(text, "%%SURVEY_ANSWERS_WAITED_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswersWaited()));
    Fill(text, "%%SURVEY_ANSWERS_BUSY_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswersBusy()));
    Fill(text, "%%SURVEY_ANSWERS_LOST_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswersLost()));
    Fill(text, "%%SURVEY_ANSWERS_UNCONFIRMED_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswersUnconfirmed()));
    Fill(text, "%%SURVEY_VISIT_NOT_KEPT_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyVisitNotKept()));
    Fill(text, "%%ANSWER_BYTES%%", QString::number(AnswerBytes()));
    Fill(text, "%%SURVEY_ANSWER_TOO_LONG_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswerTooLong()));
    Fill(text, "%%AUTHOR_TIME_ZONE%%", Tag_AUTHOR_TIME_ZONE());
    Fill(text, "%%SURVEY_ANSWER_NOT_TEXT_ERROR_MESSAGE%%", PhpLiteral(kmsgSurveyAnswerNotText()));
    Fill(text, "%%PAGE_CONVERTER%%", Tag_PAGE_CONVERTER());
    Fill(text, "%%PAGE_HIGH_HALF%%", Tag_PAGE_HIGH_HALF());
    Fill(text, "%%STORED_IN_PAGE_BYTES%%", Tag_STORED_IN_PAGE_BYTES());
    // Runs while the functions are still bare placeholders, so neither this step nor the fills
    // above reach into a function's text. A function that uses one of those placeholders has to
    // come with it already filled.
    ServerBlock(text);

    // Each function in place of its placeholder's line, in this order.
    using Value = QString (PHPEngine::*)();
    // The order matters when one function's text holds another's placeholder: it is filled only if
    // that other entry stands further down. Each entry needs a member that takes no arguments and
    // returns QString.
    static const struct {
        const char* placeholder;
        Value value;
    } kFunctions[] = {
        {"%%FUNCTION_DATABASECONNECTION%%", &PHPEngine::Tag_FUNCTION_DATABASECONNECTION},
        {"%%FUNCTION_VALIDATESURVEY%%", &PHPEngine::Tag_FUNCTION_VALIDATESURVEY},
        {"%%FUNCTION_INSERTINTODATABASE%%", &PHPEngine::Tag_FUNCTION_INSERTINTODATABASE},
        {"%%FUNCTION_FIND_SCORE%%", &PHPEngine::Tag_FUNCTION_FINDSCORE},
        {"%%FUNCTION_INVITATIONSLOADSAVEDRESULTS%%", &PHPEngine::Tag_FUNCTION_INVITATIONSLOADSAVEDRESULTS},
        {"%%FUNCTION_SURVEYTODATABASE%%", &PHPEngine::Tag_FUNCTION_SURVEYTODATABASE},
        {"%%FUNCTION_SURVEYSAVETEMPORARYRESULTS%%", &PHPEngine::Tag_FUNCTION_SURVEYSAVETEMPORARYRESULTS},
        {"%%FUNCTION_SURVEYHTMLPAGE%%", &PHPEngine::Tag_FUNCTION_SURVEYHTMLPAGE},
        {"%%FUNCTION_SURVEYPROGRESSBAR%%", &PHPEngine::Tag_FUNCTION_SURVEYPROGRESSBAR},
        {"%%FUNCTION_GETHTMLTEMPLATE%%", &PHPEngine::Tag_FUNCTION_GETHTMLTEMPLATE},
        {"%%FUNCTION_INVITATION%%", &PHPEngine::Tag_FUNCTION_INVITATION},
        {"%%FUNCTION_VALIDATION%%", &PHPEngine::Tag_FUNCTION_VALIDATION},
        {"%%FUNCTION_CHECKFORVALIDATIONS%%", &PHPEngine::Tag_FUNCTION_CHECKFORVALIDATIONS},
        {"%%FUNCTION_NEXTPAGE%%", &PHPEngine::Tag_FUNCTION_NEXTPAGE},
        {"%%FUNCTION_ANALYZER_HTTPHEADER%%", &PHPEngine::Tag_FUNCTION_ANALYZER_HTTPHEADER},
        {"%%FUNCTION_ANALYZER_UNKNOWNCOMMAND%%", &PHPEngine::Tag_FUNCTION_ANALYZER_UNKNOWNCOMMAND},
        {"%%FUNCTION_ANALYZER_INVALIDHASH%%", &PHPEngine::Tag_FUNCTION_ANALYZER_INVALIDHASH},
        {"%%FUNCTION_ANALYZER_OVUSERSMAX%%", &PHPEngine::Tag_FUNCTION_ANALYZER_OVUSERSMAX},
        {"%%FUNCTION_ANALYZER_GETOVUSERS%%", &PHPEngine::Tag_FUNCTION_ANALYZER_GETOVUSERS},
        {"%%FUNCTION_ANALYZER_GETOVANSWERS%%", &PHPEngine::Tag_FUNCTION_ANALYZER_GETOVANSWERS},
        {"%%FUNCTION_ANALYZER_GETOVEXTRAS%%", &PHPEngine::Tag_FUNCTION_ANALYZER_GETOVEXTRAS},
        {"%%FUNCTION_ANALYZER_GETOVINVITATIONS%%", &PHPEngine::Tag_FUNCTION_ANALYZER_GETOVINVITATIONS},
        {"%%FUNCTION_INVITATIONS_HTTPHEADER%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_HTTPHEADER},
        {"%%FUNCTION_INVITATIONS_UNKNOWNCOMMAND%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_UNKNOWNCOMMAND},
        {"%%FUNCTION_INVITATIONS_INVALIDHASH%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_INVALIDHASH},
        {"%%FUNCTION_INVITATIONS_START%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_START},
        {"%%FUNCTION_INVITATIONS_CONFIGURE%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIGURE},
        {"%%FUNCTION_INVITATIONS_INVITE%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_INVITE},
        {"%%FUNCTION_INVITATIONS_REMIND%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_REMIND},
        {"%%FUNCTION_INVITATIONS_CONFIRM%%", &PHPEngine::Tag_FUNCTION_INVITATIONS_CONFIRM},
    };
    for (const auto& function : kFunctions) {
        // The member is called before the search, so its work is done, and anything it raises
        // comes through, even if the frame lacks the placeholder. A function not wanted in the
        // class returns the empty text, and its line goes.
        FillLine(text, function.placeholder, (this->*function.value)());
    }

    // Placed after the functions so that it also reaches this placeholder inside their texts. The
    // value is fetched once, and the same text goes to every occurrence.
    Fill(text, "%%DATETIME_NOW%%", Tag_DATETIME_NOW());
    // Internal comments went with the pieces: a "#>" that stands here came with a value.
    return Terminar(text);
}
