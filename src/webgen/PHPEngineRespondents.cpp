// PHPEngine, the respondent's side of the class file: who may take the survey (the date window,
// one answer per IP address or browser), the page as the respondent sees it (the page template
// with its titles, onload handlers, scripts and progress bar) and the score of a questionnaire.
// Texts of the survey reach the PHP only through PhpLiteral, made HTML first where the page shows
// them.
#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/text/FolderFileNames.h"
#include "common/text/WebText.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "webgen/HTMLEngine.h"
#include "webgen/PHPEngine.h"

using QuestionTypes::Tipo;
using ServerKinds::Family;

namespace {

// Open text, text area, ranking row and date carry no points.
bool SinPuntos(int tipid) {
    // The three score tags share this test, so a question it names gets no $arr entries, a skip in
    // the generated loop and an empty option list. A new type without points has to be added here,
    // not in one of the tags.
    return QuestionTypes::EsRespuestaEscrita(tipid) ||
           tipid == QuestionTypes::Numero(Tipo::FilaClasificacion);
}

// Every question of the survey as the table classes list them, pages and questions in order:
// its id and type.
void CadaPreguntaDeLasTablas(Database* db, const std::function<void(int preid, int tipid)>& visitar) {
    Paginas paginas(db);
    Preguntas preguntas(db);
    QList<int> pagids;
    paginas.ObtenerPaginasID(pagids);
    for (const int pagid : pagids) {
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            // The type is looked up here so that a visitor can pass over a question by returning
            // early; returning ends that one visit, not the walk.
            visitar(preid, preguntas.ObtenerTipID(preid));
        }
    }
}

}  // namespace

// ---- Admission ---------------------------------------------------------------------------------

QString PHPEngine::Tag_FUNCTION_VALIDATESURVEY() {
    QString text = Pieza("php_survey_uservalidation");
    FillLine(text, "%%IF_DATE_TIME%%", Tag_IF_DATE_TIME());
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql) {
        FillLine(text, "%%DATABASE_IF_SURVEY_FILTER%%", Tag_MYSQL_IF_SURVEY_FILTER());
    } else if (family == Family::PostgreSql) {
        FillLine(text, "%%DATABASE_IF_SURVEY_FILTER%%", Tag_POSTGRESQL_IF_SURVEY_FILTER());
    } else if (family == Family::Sqlite) {
        FillLine(text, "%%DATABASE_IF_SURVEY_FILTER%%", Tag_SQLITE_IF_SURVEY_FILTER());
    }
    return text + QStringLiteral("\n\n");
}

// The dates stand in literals: the pieces compare them with the server's clock as texts of the
// same form.
QString PHPEngine::Tag_IF_DATE_TIME() {
    const QString desde = Encuesta.FiltroFechaDesde();
    const QString hasta = Encuesta.FiltroFechaHasta();
    const QString mensaje = Encuesta.FiltroErrorFecha();
    if (!Encuesta.FiltroFecha()) {
        return {};
    }
    QString text;
    // An empty date leaves the window open on its side. With only the closing date set, the piece
    // with the upper limit alone is taken, and it has no opening date to fill in.
    if (desde.isEmpty() && !hasta.isEmpty()) {
        text = Pieza("phpsub_filterdateto");
        Fill(text, "%%TO_DATE_TIME%%", PhpLiteral(hasta));
    } else if (!desde.isEmpty() && hasta.isEmpty()) {
        text = Pieza("phpsub_filterdatefrom");
        Fill(text, "%%FROM_DATE_TIME%%", PhpLiteral(desde));
    } else {
        text = Pieza("phpsub_filterdatefromto");
        Fill(text, "%%FROM_DATE_TIME%%", PhpLiteral(desde));
        Fill(text, "%%TO_DATE_TIME%%", PhpLiteral(hasta));
    }
    // The order of the two calls matters: PHP undoes the literal's escaping first and the browser
    // reads the HTML afterwards, so PhpLiteral has to be the outer one.
    Fill(text, "%%DATE_MESSAGE_FILTER%%", PhpLiteral(PageText(mensaje)));
    return text;
}

QString PHPEngine::Tag_MYSQL_IF_SURVEY_FILTER() {
    // The back ends differ in their pieces, in the placeholder of the users table and in the
    // setting that names it. FiltroCookieIP makes the choice between the filters for all of them.
    return FiltroCookieIP("php_mysql_sub_filterip", "php_mysql_sub_filtercookie",
                          "php_mysql_sub_filtercookieip", "%%MYSQL_USERS_TABLE%%",
                          Encuesta.MySQLTableUsers());
}

QString PHPEngine::Tag_POSTGRESQL_IF_SURVEY_FILTER() {
    return FiltroCookieIP("php_postgresql_sub_filterip", "php_postgresql_sub_filtercookie",
                          "php_postgresql_sub_filtercookieip", "%%POSTGRESQL_USERS_TABLE%%",
                          Encuesta.PostgreSQLTableUsers());
}

QString PHPEngine::Tag_SQLITE_IF_SURVEY_FILTER() {
    return FiltroCookieIP("php_sqlite_sub_filterip", "php_sqlite_sub_filtercookie",
                          "php_sqlite_sub_filtercookieip", "%%SQLITE_USERS_TABLE%%",
                          Encuesta.SQLiteTableUsers());
}

// Every back end's message stands in a literal alike: one escaper for every text of the survey.
QString PHPEngine::FiltroCookieIP(const char* ip, const char* cookie, const char* both,
                                  const char* usersPlaceholder, const QString& usersTable) {
    const bool porIp = Encuesta.FiltroIp();
    const bool porCookie = Encuesta.FiltroCookie();
    QString text;
    // Both filters together have a piece of their own, so this case must be tested before the
    // single ones. With neither filter on, no piece is loaded and text starts out empty.
    if (porIp && porCookie) {
        text = Pieza(both);
    } else if (porIp) {
        text = Pieza(ip);
    } else if (porCookie) {
        text = Pieza(cookie);
    }
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    Fill(text, usersPlaceholder, usersTable);
    Fill(text, "%%COOKIEIP_MESSAGE_FILTER%%", PhpLiteral(PageText(Encuesta.FiltroErrorCookieIP())));
    return text;
}

// ---- Page template -----------------------------------------------------------------------------

QString PHPEngine::kmsgHTMLTemplateNotFound() {
    return LocalText("PHPEngine.kmsgHTMLTemplateNotFound",
                     "Error: Orvenda Survey could not load the HTML template. Please contact your survey "
                     "administrator.");
}

QString PHPEngine::Tag_FUNCTION_GETHTMLTEMPLATE() {
    QString text = Pieza("php_survey_gethtmltemplate");
    Fill(text, "%%BODY_ONLOAD%%", Tag_BODY_ONLOAD());
    Fill(text, "%%PAGE_TITLES%%", Tag_PAGE_TITLES());
    Fill(text, "%%JAVASCRIPT_CALL%%", Tag_JAVASCRIPT_CALL());
    Fill(text, "%%CALENDAR_CALL%%", Tag_CALENDAR_CALL());
    Fill(text, "%%HTML_TEMPLATE%%", Tag_HTML_TEMPLATE());
    Fill(text, "%%TEMPLATE_NOT_FOUND_ERROR_MESSAGE%%", Tag_TEMPLATE_NOT_FOUND());
    // The placeholder stands for a PHP value, so without a progress bar it becomes the empty
    // literal '' and not nothing. The call is written under the same setting that makes
    // Tag_FUNCTION_SURVEYPROGRESSBAR write the method; the two conditions must stay alike, or the
    // page would call a method the class lacks.
    Fill(text, "%%PROGRESS_BAR%%",
         Encuesta.BarraProgreso() ? QStringLiteral("$this->SurveyProgressBar($NextPage)")
                                  : QStringLiteral("''"));
    const bool cuestionario = Encuesta.Cuestionario();
    // This one is a whole statement and may vanish, while the three score values below must remain
    // expressions and fall back to ''. The variables it assigns are the ones those values name.
    // Tag_FUNCTION_FINDSCORE writes FindScore under the same Cuestionario setting.
    Fill(text, "%%GET_SCORES%%",
         cuestionario ? QStringLiteral("list( $points, $percentage, $totalpoints ) = $this->FindScore();")
                      : QString());
    Fill(text, "%%SCORE_POINTS%%", cuestionario ? QStringLiteral("$points") : QStringLiteral("''"));
    Fill(text, "%%SCORE_PERCENTAGE%%", cuestionario ? QStringLiteral("$percentage") : QStringLiteral("''"));
    Fill(text, "%%SCORE_TOTALPOINTS%%", cuestionario ? QStringLiteral("$totalpoints") : QStringLiteral("''"));
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_SURVEYPROGRESSBAR() {
    if (!Encuesta.BarraProgreso()) {
        return {};
    }
    QString text = Pieza("php_survey_progressbar");
    Fill(text, "%%TOTAL_PAGES%%", QString::number(Paginas.Total()));
    Fill(text, "%%RESOURCES_FOLDER%%", PhpLiteral(gFoldersFilesNames::kFolderName_Resources()));
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_BODY_ONLOAD() {
    const int paginas = Paginas.Total();
    // The question counts of all pages, page 1 at index 0, are gathered once because the numbering
    // on each page needs the counts of the pages before it.
    QList<int> cuentas;
    for (int p = 1; p <= paginas; ++p) {
        cuentas << Preguntas.Total(Paginas.PagId(p));
    }
    QString text;
    QList<int> numeros;
    for (int p = 1; p <= paginas; ++p) {
        Get_PregCerradas_Abiertas_COUNT(Paginas.PagId(p), cuentas, numeros);
        if (numeros.isEmpty()) {
            continue;
        }
        // The entry is a complete attribute with its leading space, ready to follow the tag's
        // name. Page 2 with boxes at questions 4 and 6 gives $BodyOnLoad[2] = '
        // onload="document.zuzidarivedud.q4_extra.disabled = true;
        // document.zuzidarivedud.q6_extra.disabled = true;"'; and a page without such boxes gets
        // no entry.
        QString linea =
            QStringLiteral("$BodyOnLoad[") + QString::number(p) + QStringLiteral("] = ' onload=\"");
        for (const int n : numeros) {
            linea += QStringLiteral("document.zuzidarivedud.q") + QString::number(n) +
                     QStringLiteral("_extra.disabled = true; ");
        }
        // Drops the space after the last statement, so this relies on numeros not being empty,
        // which the test above ensures.
        linea.chop(1);
        text += linea + QStringLiteral("\"';\n");
    }
    return text;
}

void PHPEngine::Get_PregCerradas_Abiertas_COUNT(int pagid, const QList<int>& cuentas, QList<int>& resultado) {
    // The caller passes the same list for page after page, so it is emptied before the early
    // return below can leave the previous page's numbers in it.
    resultado.clear();
    // A list box (type 8) is drawn without another field whatever its flag says: a statement that
    // disabled its field would stop the page's onload at a field that is not there. The choices
    // come as the rows are stored, the order these statements have always been written in.
    QList<QuestionRecord> conCaja;
    for (const QuestionRecord& pregunta : QuestionRecords(DBSQLite).OfPageAsStored(pagid)) {
        if (QuestionTypes::EsSeleccionEnCasillas(pregunta.tipid)) {
            conCaja.append(pregunta);
        }
    }
    if (conCaja.isEmpty()) {
        return;
    }
    // Turns a place on the page into a number within the survey. With counts 4, 2 and 5, page 3
    // adds indexes 0 and 1, which makes 6, so its first question is number 7. For page 1 the loop
    // does not run and the numbers stay as they are.
    int antes = 0;
    const int pagorden = Paginas.Orden(pagid);
    for (int i = 0; i <= pagorden - 2 && i < cuentas.size(); ++i) {
        antes += cuentas.at(i);
    }
    for (const QuestionRecord& pregunta : std::as_const(conCaja)) {
        // The extra box as the page draws it.
        if (pregunta.atributo.HasExtraBox()) {
            resultado << antes + pregunta.orden;
        }
    }
}

QString PHPEngine::Tag_PAGE_TITLES() {
    const int paginas = Paginas.Total();
    QString text;
    for (int p = 1; p <= paginas; ++p) {
        const QString titulo = PageText(Paginas.Titulo(Paginas.PagId(p)));
        text += QStringLiteral("$HTMLPageTitle[") + QString::number(p) + QStringLiteral("] = '") +
                PhpLiteral(titulo) + QStringLiteral("';\n");
    }
    return text;
}

QString PHPEngine::Tag_JAVASCRIPT_CALL() {
    // Tag_CHECK_SURVEY_FILES asks the same NeedsCheckScript before it lists this script among the
    // files to check, so a change of the condition belongs in both places.
    return Paginas.AnyPage(&cPaginas::NeedsCheckScript)
               ? PhpLiteral(HTMLEngine::ScriptElement(gFoldersFilesNames::kFileName_SurveyValidationsJS()))
               : QString();
}

QString PHPEngine::Tag_CALENDAR_CALL() {
    // PaginaConFecha asks the same TieneFecha page by page when the calendar's files are added to
    // the list of files to check.
    return Paginas.AnyPage(&cPaginas::TieneFecha)
               ? PhpLiteral(HTMLEngine::ScriptElement(gFoldersFilesNames::kFileName_CalendarJS()))
               : QString();
}

QString PHPEngine::Tag_HTML_TEMPLATE() {
    return PhpLiteral(gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/') +
                      gFoldersFilesNames::kFileName_HTMLTemplateHTML());
}

QString PHPEngine::Tag_TEMPLATE_NOT_FOUND() {
    return PhpLiteral(kmsgHTMLTemplateNotFound());
}

// ---- Scores ------------------------------------------------------------------------------------

QString PHPEngine::Tag_FUNCTION_FINDSCORE() {
    if (!Encuesta.Cuestionario()) {
        return {};
    }
    QString text = Pieza("php_survey_findscore");
    Fill(text, "%%ARRAY_ANSWER_SCORE%%", Tag_ARRAY_ANSWER_SCORE());
    Fill(text, "%%VALID_SCORE_QUESTION%%", Tag_VALID_SCORE_QUESTION());
    Fill(text, "%%SCORE_QUESTIONS%%", Tag_SCORE_QUESTIONS());
    return text;
}

QString PHPEngine::Tag_ARRAY_ANSWER_SCORE() {
    ::Respuestas respuestas(DBSQLite);
    // Each line ties an answer's id to its points: answer 12 worth 5 becomes $arr[12] = 5; and the
    // option lists of Tag_SCORE_QUESTIONS refer to answers by their ids. The class above is
    // written with :: because the engine's own member Respuestas hides its name here.
    QStringList lineas;
    CadaPreguntaDeLasTablas(DBSQLite, [&](int preid, int tipid) {
        if (SinPuntos(tipid)) {
            return;
        }
        QList<int> resids;
        respuestas.ObtenerRespuestasIDs(preid, resids);
        for (const int resid : resids) {
            lineas << QStringLiteral("$arr[") + QString::number(resid) + QStringLiteral("] = ") +
                          QString::number(respuestas.ObtenerValor(resid)) + QLatin1Char(';');
        }
    });
    return lineas.join(QLatin1Char('\n'));
}

QString PHPEngine::Tag_VALID_SCORE_QUESTION() {
    QStringList items;
    int numero = 0;
    CadaPreguntaDeLasTablas(DBSQLite, [&](int, int tipid) {
        // Counted before the test, since questions without points use up a number too. If the
        // third question is an open text, the condition is ($key == 'q3'), and the question after
        // it is still q4.
        ++numero;
        if (SinPuntos(tipid)) {
            items << QStringLiteral("($key == 'q") + QString::number(numero) + QStringLiteral("')");
        }
    });
    // Without this return the generated PHP would hold an if with empty parentheses, which does
    // not parse.
    if (items.isEmpty()) {
        return {};
    }
    return QStringLiteral("\n\tif (") + items.join(QStringLiteral("||\n\t\t")) +
           QStringLiteral(")\n\t\t{ continue; }\n");
}

// FindScore counts the questions of the pages the respondent passed: the best that their options
// give, one option of a single choice and every option with points of a multiple choice.
QString PHPEngine::Tag_SCORE_QUESTIONS() {
    QString text;
    QStringList ids, etiquetas;
    RecorrerPreguntas([&](int posicion, int preid, int indice) {
        const int tipid = Preguntas.TipId(preid);
        // The list is shared by all visits and Etiquetas is not called for a question without
        // points, so the ids of the question before must be cleared or they would be written
        // again.
        ids.clear();
        if (!SinPuntos(tipid)) {
            Respuestas.Etiquetas(preid, ids, etiquetas);
        }
        const bool varias = QuestionTypes::EsSeleccionMultiple(tipid);
        // The fields are the page, whether several options count, and the option ids: a multiple
        // choice that is question 3, on page 2, with answers 15 and 16 gives $questions['q3'] =
        // array(2, true, array(15, 16));
        text += QStringLiteral("$questions['q%1'] = array(%2, %3, array(%4));\n")
                    .arg(QString::number(indice), QString::number(posicion),
                         varias ? QStringLiteral("true") : QStringLiteral("false"),
                         ids.join(QStringLiteral(", ")));
    });
    return text;
}

void PHPEngine::RecorrerPreguntas(const std::function<void(int posicion, int preid, int indice)>& visitar) {
    int indice = 0;
    const int paginas = Paginas.Total();
    for (int p = 1; p <= paginas; ++p) {
        const int pagid = Paginas.PagId(p);
        const int preguntas = Preguntas.Total(pagid);
        for (int q = 1; q <= preguntas; ++q) {
            // The index does not restart on a new page. With 2 questions on page 1, the first one
            // of page 2 is visited with position 2 and index 3. The q names in the score tables
            // depend on this running count matching the one in Tag_VALID_SCORE_QUESTION.
            visitar(p, Preguntas.PreId(pagid, q), ++indice);
        }
    }
}
