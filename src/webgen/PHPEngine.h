// PHPEngine: the text of the three PHP files of a web survey, for a MySQL or MariaDB (kinds 1
// and 2), PostgreSQL (3) or SQLite (8) server: the survey script, the class file
// "ZuzidarIvedud.class.php" (in the "resources" folder) and "install.php". Each file is a named
// text piece whose placeholders are filled one step after the other, every occurrence and in any
// letter case, with values read from the survey document at that moment: a value is searched by
// the later steps of its file and never by the earlier ones. The engine keeps nothing between
// calls but its readers and HtmlNumerico, writes no file and changes nothing in the document.
//
// Texts of the survey (connection values, addresses, the survey hash) reach the PHP only through
// PhpLiteral, which escapes them for a single-quoted literal and shields them from the later
// steps: a survey text can neither end its literal nor be mistaken for a placeholder.
//
// Topic files: PHPEngineSurvey.cpp (survey script), PHPEngineInstall.cpp (install script),
// PHPEngineBackEnds.cpp (connection values, table names, connection and insert functions).
// The class file's further functions come from PHPEngineRespondents.cpp (admission, page
// template, scores), PHPEngineAnswerStorage.cpp (storing the answers, save and continue later),
// PHPEngineCommands.cpp (analyser and invitation commands) and PHPEnginePageLogic.cpp
// (navigation, answer checks, page refill); each of those places a stand-in piece of the same
// name until its builders are written.
#pragma once

#include <QString>
#include <functional>

#include "common/sql/Database.h"
#include "webgen/cEncuesta.h"
#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"
#include "webgen/cRespuestas.h"

class PHPEngine {
  public:
    // Reads HtmlNumerico once; raises DBStructureException when it cannot.
    explicit PHPEngine(Database* database);
    PHPEngine(const PHPEngine&) = delete;
    PHPEngine& operator=(const PHPEngine&) = delete;

    // The whole text of each file. A piece missing from the store raises ZuzidarIvedudException,
    // a failed reader query DBStructureException or RuntimeException; nothing is caught.
    QString CrearPHPClass();
    QString CrearPHPInstall();
    QString CrearPHPSurvey();

    // "ZuzidarIvedud.class.php": the class file's name in the resources folder.
    static QString kClassFileName();
    // What the generated PHP shows when it cannot load a survey page.
    static QString kmsgSurveyHTMLPageNotFound();
    // What it shows when the answers of a finished survey could not be stored; when they were
    // not, for a database that kept them waiting too long; for a database that took no
    // connection for a while (all its connections taken, a server restarting); when the commit
    // was sent and whether it landed is unknown; when the session's store cannot keep the visit.
    static QString kmsgSurveyAnswersNotSaved();
    static QString kmsgSurveyAnswersWaited();
    static QString kmsgSurveyAnswersBusy();
    static QString kmsgSurveyAnswersLost();
    static QString kmsgSurveyAnswersUnconfirmed();
    static QString kmsgSurveyVisitNotKept();
    static QString kmsgSurveyAnswerTooLong();
    static QString kmsgSurveyAnswerNotText();
    // The most bytes the server's table holds of one typed answer; 0 for no bound.
    int AnswerBytes();

    // The text as the inside of a single-quoted PHP literal, shielded from every later
    // placeholder step of the file; the file's last step lifts the shield.
    static QString PhpLiteral(const QString& text);

  private:
    // ---- Assembly (PHPEngine.cpp) ----
    // The piece, fetched whole.
    static QString Pieza(const char* name);
    // Replaces every occurrence (any letter case) of the placeholder; FillLine replaces the
    // placeholder together with the line feed that follows it, so an empty value leaves no line.
    static void Fill(QString& text, const char* placeholder, const QString& value);
    static void FillLine(QString& text, const char* placeholder, const QString& value);
    // The steps every file ends with: "%%arroba%%", the shields lifted, the line ends.
    QString Terminar(QString text);
    QString ChangeEndOfLine(const QString& text);

    QString Tag_ZUZIDARIVEDUD_VERSION();
    // The nine-digit version that the status lines of the replies carry.
    QString Tag_ZUZIDARIVEDUD_STATUS_VERSION();
    QString Tag_SURVEY_HASH();
    // SHA-256 (hexadecimal) of the key that the program presents with its commands: the files
    // on the server hold only this digest, never the key; empty when the survey has no key.
    QString Tag_SURVEY_KEY();
    // The check that install.php keeps of the key's handover proof (SurveyAccessKey::HandoverCheck).
    QString Tag_SURVEY_KEY_HANDOVER();
    QString Tag_ZUZIDARIVEDUD_CLASS_FILE();
    QString Tag_HTML_FORMS();
    QString Tag_SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE();
    // An author's text that the PHP files hold and put into a page, as HTML. The PHP files are
    // UTF-8 while the forms around the text are in the pages' encoding: in any encoding but
    // UTF-8 the text is written with references only (ASCII), which every encoding reads alike.
    QString PageText(const QString& text);

    // ---- Survey script (PHPEngineSurvey.cpp) ----
    QString Tag_CHECK_SURVEY_FILES();
    QString Tag_FILTER_BY_INVITATION();
    QString Tag_ARRAY_FINAL_PAGE_LOGIC();
    QString Tag_SURVEY_FILENAME();
    // The author's time zone, in which the survey's dates were set, as PHP names it.
    QString Tag_AUTHOR_TIME_ZONE();
    // The encoding of the pages, as the reply's header declares it.
    QString Tag_PAGE_CHARSET();
    QString Tag_PAGE_CONVERTER();
    QString Tag_PAGE_HIGH_HALF();
    QString Tag_STORED_IN_PAGE_BYTES();
    // Whether the page holds a date question (the page generator's test).
    bool PaginaConFecha(int pagid);

    // ---- Install script (PHPEngineInstall.cpp) ----
    static QString Drop_Bloque_Invitaciones(QString text);
    static void KeepInvitationBlocks(QString& text);

    // ---- Database back ends (PHPEngineBackEnds.cpp) ----
  public:
    enum class ServerTable { Users, Answers, Extras, Invitations, Control, AnswersTmp, ExtrasTmp };
    // The table's name on the survey's own kind of server: the prefixed name on MySQL and
    // PostgreSQL, the base name on SQLite (and on a kind the engine does not know).
    QString NombreTabla(ServerTable table);

  private:
    // The piece of the survey's kind of server, fetched whole; the empty text for a kind the
    // engine does not know.
    QString PiezaDelTipo(const char* mysql, const char* postgresql, const char* sqlite);
    // The class file's block of what MySQL or MariaDB and PostgreSQL do alike ("%%BLOCK_SERVER%%"
    // to "%%/BLOCK_SERVER%%" lines): kept, without its marker lines, for a survey on either; taken
    // away whole otherwise (SQLite's connection has its own).
    void ServerBlock(QString& text);
    QString Tag_MYSQL_HOSTNAME();
    QString Tag_MYSQL_PORTNUMBER();
    QString Tag_MYSQL_USERNAME();
    QString Tag_MYSQL_PASSWORD();
    QString Tag_MYSQL_DATABASE();
    QString Tag_POSTGRESQL_HOSTNAME();
    QString Tag_POSTGRESQL_PORTNUMBER();
    QString Tag_POSTGRESQL_USERNAME();
    QString Tag_POSTGRESQL_PASSWORD();
    QString Tag_POSTGRESQL_DATABASE();
    QString Tag_SQLITE_DATABASE();
    QString Tag_MYSQL_USERS_TABLE();
    QString Tag_MYSQL_ANSWERS_TABLE();
    QString Tag_MYSQL_EXTRAS_TABLE();
    QString Tag_MYSQL_INVITATIONS_TABLE();
    QString Tag_MYSQL_CONTROL_TABLE();
    QString Tag_POSTGRESQL_USERS_TABLE();
    QString Tag_POSTGRESQL_ANSWERS_TABLE();
    QString Tag_POSTGRESQL_EXTRAS_TABLE();
    QString Tag_POSTGRESQL_INVITATIONS_TABLE();
    QString Tag_POSTGRESQL_CONTROL_TABLE();
    QString Tag_SQLITE_USERS_TABLE();
    QString Tag_SQLITE_ANSWERS_TABLE();
    QString Tag_SQLITE_EXTRAS_TABLE();
    QString Tag_SQLITE_INVITATIONS_TABLE();
    QString Tag_FUNCTION_DATABASECONNECTION();
    QString Tag_FUNCTION_INSERTINTODATABASE();
    // The insert call of the answer-storing code: the statement in $sqlcmd, its values in
    // $sqlparams (and on PostgreSQL the serial column's sequence in $sequence); with `returnId`
    // it gives the new row's id, which on PostgreSQL costs one more query.
    QString PHP_DBInsert_Function_Name(bool returnId = true);
    QString PHP_Sequence_Variable_Answers();
    QString PHP_Sequence_Variable_Extras();
    QString PHP_Sequence_Variable_Users();
    QString Tag_DATETIME_NOW();
    // The stored port as the port placeholders give it: ":" and the text, or the empty text.
    static QString Puerto(const QString& stored);
    QString LineaSecuencia(const QString& table, const char* column);

    // ---- Respondents (PHPEngineRespondents.cpp): admission, page template, scores ----
    // Calls `visitar` for every question in survey order with its page's position, its id and its
    // survey index (from 1).
    void RecorrerPreguntas(const std::function<void(int posicion, int preid, int indice)>& visitar);
    QString Tag_FUNCTION_VALIDATESURVEY();
    QString Tag_IF_DATE_TIME();
    QString Tag_MYSQL_IF_SURVEY_FILTER();
    QString Tag_POSTGRESQL_IF_SURVEY_FILTER();
    QString Tag_SQLITE_IF_SURVEY_FILTER();
    // The IP and cookie block of one kind of server: its three pieces and users-table placeholder.
    QString FiltroCookieIP(const char* ip, const char* cookie, const char* both, const char* usersPlaceholder,
                           const QString& usersTable);
    QString Tag_FUNCTION_GETHTMLTEMPLATE();
    QString Tag_FUNCTION_SURVEYPROGRESSBAR();
    QString Tag_BODY_ONLOAD();
    QString Tag_PAGE_TITLES();
    QString Tag_JAVASCRIPT_CALL();
    QString Tag_CALENDAR_CALL();
    QString Tag_HTML_TEMPLATE();
    QString Tag_TEMPLATE_NOT_FOUND();
    // Empties `resultado` and fills it with the survey indices of the page's questions that have
    // an other box; `cuentas` holds the number of questions of every page by position.
    void Get_PregCerradas_Abiertas_COUNT(int pagid, const QList<int>& cuentas, QList<int>& resultado);
    QString Tag_FUNCTION_FINDSCORE();
    QString Tag_ARRAY_ANSWER_SCORE();
    QString Tag_VALID_SCORE_QUESTION();
    // Every question's page position, whether it takes several options, and its option ids.
    QString Tag_SCORE_QUESTIONS();

  public:
    static QString kmsgHTMLTemplateNotFound();

  private:
    // ---- Storing the answers (PHPEngineAnswerStorage.cpp): the insert builders, the finished
    // survey, save and continue later ----
    QString Tag_INSERT_ANSWERS();
    QString Tag_INSERT_ANSWERS_TEMPORARY_DATABASE();
    QString PHP_Insert_Abierto(int index, int preid);
    QString PHP_Insert_Cerrado(int index, int preid);
    QString PHP_Insert_Radio(int index, int preid, const QString& attribute);
    QString PHP_Insert_Checkbox(int index, int preid, const QString& attribute);
    QString PHP_Insert_Abierto_Tmp(int index, int preid);
    QString PHP_Insert_Cerrado_Tmp(int index, int preid);
    QString PHP_Insert_Radio_Tmp(int index, int preid, const QString& attribute);
    QString PHP_Insert_Checkbox_Tmp(int index, int preid, const QString& attribute);
    // The builders' common steps; the temporary form writes the tables that keep a survey to be
    // continued later.
    enum class InsertKind { Abierto, Cerrado, Radio, Checkbox };
    QString PHP_Insert(bool temporary, InsertKind kind, int index, int preid, const QString& attribute);
    // One block per question, in survey order.
    QString InsertBlocks(bool temporary);
    QString Tag_FUNCTION_SURVEYTODATABASE();
    QString Tag_FUNCTION_FILTERWHILESTORING();
    QString Tag_UPDATE_INVITATIONS_TABLE();
    QString Tag_REMOVE_NONANSWERED();
    QString Tag_FUNCTION_SURVEYSAVETEMPORARYRESULTS();
    QString Tag_FUNCTION_INVITATIONSLOADSAVEDRESULTS();
    QString Tag_SAVE_AND_CONTINUE_BUTTON();
    // The temporary answer tables and the invitations table into a save or load piece.
    void FillSavedResultsTables(QString& text);

    // ---- Analyser and invitation commands (PHPEngineCommands.cpp) ----
    // The text with the four table names (users, invitations, answers, extras) of the survey's
    // kind filled, then two line feeds.
    QString ConTablasDelTipo(QString text);
    // The piece, whole, then two line feeds.
    static QString PiezaFija(const char* name);
    QString Tag_FUNCTION_INVITATION();
    QString Tag_FUNCTION_ANALYZER_HTTPHEADER();
    QString Tag_FUNCTION_ANALYZER_UNKNOWNCOMMAND();
    QString Tag_FUNCTION_ANALYZER_INVALIDHASH();
    QString Tag_FUNCTION_ANALYZER_OVUSERSMAX();
    QString Tag_FUNCTION_ANALYZER_GETOVUSERS();
    QString Tag_FUNCTION_ANALYZER_GETOVANSWERS();
    QString Tag_FUNCTION_ANALYZER_GETOVEXTRAS();
    QString Tag_FUNCTION_ANALYZER_GETOVINVITATIONS();
    QString Tag_FUNCTION_INVITATIONS_HTTPHEADER();
    QString Tag_FUNCTION_INVITATIONS_UNKNOWNCOMMAND();
    QString Tag_FUNCTION_INVITATIONS_INVALIDHASH();
    QString Tag_FUNCTION_INVITATIONS_START();
    QString Tag_FUNCTION_INVITATIONS_CONFIGURE();
    QString Tag_FUNCTION_INVITATIONS_INVITE();
    QString Tag_FUNCTION_INVITATIONS_REMIND();
    QString Tag_FUNCTION_INVITATIONS_CONFIRM();
    QString Tag_CONNECT_ANALYZER();
    QString Tag_CONNECT_INVITATIONS();

    // ---- Page logic (PHPEnginePageLogic.cpp) ----
    QString Tag_FUNCTION_SURVEYHTMLPAGE();
    QString Tag_FUNCTION_VALIDATION();
    QString Tag_FUNCTION_CHECKFORVALIDATIONS();
    QString Tag_FUNCTION_NEXTPAGE();

    Database* DBSQLite;
    cPaginas Paginas;
    cPreguntas Preguntas;
    cEncuesta Encuesta;
    cRespuestas Respuestas;
    int HtmlNumerico;
};
