// PHPEngine, storing the respondent's answers: one block of PHP per question that writes its
// answer rows (the final tables when the survey is finished, the temporary ones when an invitee
// saves it to continue later), the function that stores a finished survey, and the functions
// that save and load an invitee's answers for later.
//
// The blocks bind every value: a choice answer is cast to an option id and kept only when it is
// one of the question's own ids, which the builders write into the block.
#include "common/platform/PlatformServices.h"
#include "common/text/NamedTextPieces.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "webgen/PHPEngine.h"

using ServerKinds::Family;

namespace {

// A question's text as a comment line of the generated PHP: one line, and never the end of PHP.
QString ComentarioPregunta(const QString& pregunta) {
    QString linea = pregunta;
    linea.replace(QLatin1String("\r\n"), QLatin1String(" "));
    linea.replace(QLatin1Char('\r'), QLatin1Char(' '));
    linea.replace(QLatin1Char('\n'), QLatin1Char(' '));
    linea.replace(QLatin1String("?>"), QLatin1String("? >"));
    return QStringLiteral("\n\n# ") + PHPEngine::PhpLiteral(linea) + QLatin1Char('\n');
}

}  // namespace

// ---- Insert builders ---------------------------------------------------------------------------

QString PHPEngine::Tag_INSERT_ANSWERS() {
    return InsertBlocks(false);
}

QString PHPEngine::Tag_INSERT_ANSWERS_TEMPORARY_DATABASE() {
    return InsertBlocks(true);
}

QString PHPEngine::InsertBlocks(bool temporary) {
    QString text;
    RecorrerPreguntas([&](int, int preid, int contador) {
        const int tipid = Preguntas.TipId(preid);
        const QString atributo = Preguntas.Atributo(preid);
        if (temporary && Platform::Application().StageCode() < 3) {
            text += ComentarioPregunta(Preguntas.Pregunta(preid));
        }
        if (QuestionTypes::EsRespuestaEscrita(tipid)) {
            text += temporary ? PHP_Insert_Abierto_Tmp(contador, preid) : PHP_Insert_Abierto(contador, preid);
        } else if (QuestionTypes::EsRespuestaUnica(tipid)) {
            text += temporary ? PHP_Insert_Radio_Tmp(contador, preid, atributo)
                              : PHP_Insert_Radio(contador, preid, atributo);
        } else if (QuestionTypes::EsSeleccionMultiple(tipid)) {
            text += temporary ? PHP_Insert_Checkbox_Tmp(contador, preid, atributo)
                              : PHP_Insert_Checkbox(contador, preid, atributo);
        } else {
            text += temporary ? PHP_Insert_Cerrado_Tmp(contador, preid) : PHP_Insert_Cerrado(contador, preid);
        }
    });
    return text;
}

QString PHPEngine::PHP_Insert_Abierto(int index, int preid) {
    return PHP_Insert(false, InsertKind::Abierto, index, preid, {});
}
QString PHPEngine::PHP_Insert_Cerrado(int index, int preid) {
    return PHP_Insert(false, InsertKind::Cerrado, index, preid, {});
}
QString PHPEngine::PHP_Insert_Radio(int index, int preid, const QString& attribute) {
    return PHP_Insert(false, InsertKind::Radio, index, preid, attribute);
}
QString PHPEngine::PHP_Insert_Checkbox(int index, int preid, const QString& attribute) {
    return PHP_Insert(false, InsertKind::Checkbox, index, preid, attribute);
}
QString PHPEngine::PHP_Insert_Abierto_Tmp(int index, int preid) {
    return PHP_Insert(true, InsertKind::Abierto, index, preid, {});
}
QString PHPEngine::PHP_Insert_Cerrado_Tmp(int index, int preid) {
    return PHP_Insert(true, InsertKind::Cerrado, index, preid, {});
}
QString PHPEngine::PHP_Insert_Radio_Tmp(int index, int preid, const QString& attribute) {
    return PHP_Insert(true, InsertKind::Radio, index, preid, attribute);
}
QString PHPEngine::PHP_Insert_Checkbox_Tmp(int index, int preid, const QString& attribute) {
    return PHP_Insert(true, InsertKind::Checkbox, index, preid, attribute);
}

// The open block and the blocks of a question with an other box come in an SQLite form of their
// own and fetch nothing for a kind of server the engine does not know; the others are one piece
// for every kind. The temporary forms' pieces end in "_tmp". On PostgreSQL each insert names the
// sequence of the table it writes, the temporary tables' own in the temporary form.
QString PHPEngine::PHP_Insert(bool temporary, InsertKind kind, int index, int preid,
                              const QString& attribute) {
    const bool otro = (kind == InsertKind::Radio || kind == InsertKind::Checkbox) &&
                      QuestionAttribute::Parse(attribute).HasExtraBox();
    const bool porTipo = kind == InsertKind::Abierto || otro;
    const QString sufijo = temporary ? QStringLiteral("_tmp") : QString();
    QString base;
    switch (kind) {
        case InsertKind::Abierto:
            base = QStringLiteral("php_insert_campoabierto");
            break;
        case InsertKind::Cerrado:
            base = QStringLiteral("php_insert_campocerrado");
            break;
        case InsertKind::Radio:
            base =
                otro ? QStringLiteral("php_insert_camporadio_otro") : QStringLiteral("php_insert_camporadio");
            break;
        case InsertKind::Checkbox:
            base = otro ? QStringLiteral("php_insert_campocheckbox_otro")
                        : QStringLiteral("php_insert_campocheckbox");
            break;
    }
    const Family family = Encuesta.ServerFamily();
    const bool conocido = family != Family::None;
    QString text;
    if (!porTipo) {
        text = ModFuncionesOV::FilterMasterComment(base + sufijo);
    } else if (conocido) {
        text = ModFuncionesOV::FilterMasterComment(
            base + (family == Family::Sqlite ? QStringLiteral("_sqlite") : QString()) + sufijo);
    }
    if (conocido) {
        Fill(text, temporary ? "%%TMP_ANSWERS_TABLE%%" : "%%TablaRespuestas%%",
             NombreTabla(temporary ? ServerTable::AnswersTmp : ServerTable::Answers));
        if (porTipo) {
            Fill(text, temporary ? "%%TMP_EXTRAANSWERS_TABLE%%" : "%%TablaRespuestasAbiertas%%",
                 NombreTabla(temporary ? ServerTable::ExtrasTmp : ServerTable::Extras));
        }
    }
    Fill(text, "%%IndicePregunta%%", QString::number(index));
    Fill(text, "%%PREID%%", QString::number(preid));
    if (kind == InsertKind::Abierto) {
        Fill(text, "%%DATE_ANSWER%%",
             QuestionTypes::EsFecha(Preguntas.TipId(preid)) ? QStringLiteral("true")
                                                            : QStringLiteral("false"));
    } else {
        QStringList ids, etiquetas;
        Respuestas.Etiquetas(preid, ids, etiquetas);
        Fill(text, "%%ANSWER_IDS%%", ids.join(QStringLiteral(", ")));
    }
    FillLine(text, "%%SEQUENCE_VARIABLE_ANSWERS%%",
             temporary ? LineaSecuencia(Encuesta.MySQLTableAnswersTmp(), "sreid")
                       : PHP_Sequence_Variable_Answers());
    FillLine(
        text, "%%SEQUENCE_VARIABLE_EXTRAS%%",
        temporary ? LineaSecuencia(Encuesta.MySQLTableExtrasTmp(), "sraid") : PHP_Sequence_Variable_Extras());
    // An insert whose result is only tested for failure does not need the new row's id.
    Fill(text, "if (%%CALL_FUNCTION_INSERTDB%% === false)",
         QStringLiteral("if (") + PHP_DBInsert_Function_Name(false) + QStringLiteral(" === false)"));
    Fill(text, "%%CALL_FUNCTION_INSERTDB_NO_ID%%", PHP_DBInsert_Function_Name(false));
    Fill(text, "%%CALL_FUNCTION_INSERTDB%%", PHP_DBInsert_Function_Name());
    return text + QLatin1Char('\n');
}

// ---- The finished survey -----------------------------------------------------------------------

QString PHPEngine::Tag_FUNCTION_SURVEYTODATABASE() {
    QString text = Pieza("php_survey_surveytodatabase");
    const Family family = Encuesta.ServerFamily();
    if (family == Family::MySql || family == Family::PostgreSql) {
        Fill(text, "%%USERS_TABLE%%", Tag_MYSQL_USERS_TABLE());
    } else if (family == Family::Sqlite) {
        Fill(text, "%%USERS_TABLE%%", Tag_SQLITE_USERS_TABLE());
    }
    Fill(text, "%%ANSWERS_TABLE%%", NombreTabla(ServerTable::Answers));
    Fill(text, "%%EXTRAS_TABLE%%", NombreTabla(ServerTable::Extras));
    Fill(text, "%%UPDATE_INVITATIONS_TABLE%%", Tag_UPDATE_INVITATIONS_TABLE());
    FillLine(text, "%%FILTER_WHILE_STORING%%", Tag_FUNCTION_FILTERWHILESTORING());
    text += QLatin1Char('\n');
    FillSavedResultsTables(text);
    Fill(text, "%%REMOVE_NONANSWERED%%", Tag_REMOVE_NONANSWERED());
    Fill(text, "%%INSERT_ANSWERS%%", Tag_INSERT_ANSWERS());
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    FillLine(text, "%%SEQUENCE_VARIABLE_USERS%%", PHP_Sequence_Variable_Users());
    Fill(text, "%%CALL_FUNCTION_INSERTDB%%", PHP_DBInsert_Function_Name());
    if (Encuesta.FiltroInvitaciones()) {
        KeepInvitationBlocks(text);
    } else {
        text = Drop_Bloque_Invitaciones(text);
    }
    return text + QStringLiteral("\n\n");
}

// The IP and cookie filters once more, in the storing transaction: the respondent's claims of
// the address and the cookie, whose key in the server refuses a second respondent of either, also
// one whose storing is still open. No survey-wide lock: storings of other respondents wait for
// none of each other's.
QString PHPEngine::Tag_FUNCTION_FILTERWHILESTORING() {
    const bool porIp = Encuesta.FiltroIp();
    const bool porCookie = Encuesta.FiltroCookie();
    const bool reclama = Encuesta.ServerFamily() != Family::None && (porIp || porCookie);
    QStringList columnas;
    QStringList valores;
    if (reclama && porCookie) {
        columnas << QStringLiteral("'cookie'");
        valores << QStringLiteral("'cookie' => $this->FilterCookie()");
    }
    if (reclama && porIp) {
        columnas << QStringLiteral("'ipaddress'");
        valores << QStringLiteral("'ipaddress' => $this->RespondentAddress()");
    }
    QString text =
        QStringLiteral(
            "    // The columns of the users table whose values the survey's filters claim.\n"
            "    const FILTER_COLUMNS = array(") +
        columnas.join(QStringLiteral(", ")) +
        QStringLiteral(
            ");\n\n"
            "    // The refusal of the IP and cookie filters, claimed inside the storing transaction; '' "
            "when\n"
            "    // the respondent may be stored.\n"
            "    private function FilterRefusalWhileStoring()\n"
            "    {\n");
    if (reclama) {
        text += QStringLiteral("        if (!$this->ClaimFilters(array(") +
                valores.join(QStringLiteral(", ")) + QStringLiteral("))) {\n            return '") +
                PhpLiteral(PageText(Encuesta.FiltroErrorCookieIP())) + QStringLiteral("';\n        }\n");
    }
    return text + QStringLiteral("        return '';\n    }\n");
}

QString PHPEngine::Tag_UPDATE_INVITATIONS_TABLE() {
    if (!Encuesta.FiltroInvitaciones()) {
        return {};
    }
    const Family family = Encuesta.ServerFamily();
    QString text;
    if (family == Family::MySql) {
        text = Pieza("php_mysql_update_invitations");
        Fill(text, "%%MYSQL_INVITATIONS_TABLE%%", Encuesta.MySQLTableInvitations());
    } else if (family == Family::PostgreSql) {
        text = Pieza("php_postgresql_update_invitations");
        Fill(text, "%%POSTGRESQL_INVITATIONS_TABLE%%", Encuesta.PostgreSQLTableInvitations());
    } else if (family == Family::Sqlite) {
        text = Pieza("php_sqlite_update_invitations");
        Fill(text, "%%SQLITE_INVITATIONS_TABLE%%", Encuesta.SQLiteTableInvitations());
    }
    return text;
}

// Only a Back button lets a respondent leave answers on a page that is not on the way taken.
QString PHPEngine::Tag_REMOVE_NONANSWERED() {
    if (!Encuesta.BotonBack()) {
        return {};
    }
    QString text = QStringLiteral("$PreviousPage = $_SESSION['previouspage'];\n\n");
    int numero = 0;
    const int paginas = Paginas.Total();
    for (int p = 1; p <= paginas; ++p) {
        const int pagid = Paginas.PagId(p);
        if (Paginas.Final(pagid)) {
            continue;
        }
        text += QStringLiteral("if ( in_array( ") + QString::number(p) +
                QStringLiteral(", $PreviousPage ) === false ) {\n");
        const int preguntas = Preguntas.Total(pagid);
        for (int q = 1; q <= preguntas; ++q) {
            const int preid = Preguntas.PreId(pagid, q);
            const int tipid = Preguntas.TipId(preid);
            const QString atributo = Preguntas.Atributo(preid);
            ++numero;
            text +=
                QStringLiteral(" unset( $_SESSION['q") + QString::number(numero) + QStringLiteral("'] );\n");
            if (QuestionTypes::EsSeleccion(tipid) && QuestionAttribute::Parse(atributo).HasExtraBox()) {
                text += QStringLiteral(" unset( $_SESSION['q") + QString::number(numero) +
                        QStringLiteral("_extra'] );\n");
            }
        }
        text += QStringLiteral("}\n\n");
    }
    return text;
}

// ---- Save and continue later -------------------------------------------------------------------

// The prefix-less names on SQLite are the tables its install script makes.
void PHPEngine::FillSavedResultsTables(QString& text) {
    Fill(text, "%%TMP_ANSWERS_TABLE%%", NombreTabla(ServerTable::AnswersTmp));
    Fill(text, "%%TMP_EXTRAANSWERS_TABLE%%", NombreTabla(ServerTable::ExtrasTmp));
    Fill(text, "%%MYSQL_INVITATIONS_TABLE%%", NombreTabla(ServerTable::Invitations));
}

QString PHPEngine::Tag_FUNCTION_SURVEYSAVETEMPORARYRESULTS() {
    QString text = Pieza("php_survey_surveysavetempresults");
    FillSavedResultsTables(text);
    Fill(text, "%%INSERT_ANSWERS%%", Tag_INSERT_ANSWERS_TEMPORARY_DATABASE());
    FillLine(text, "%%SEQUENCE_VARIABLE_USERS%%", PHP_Sequence_Variable_Users());
    return text + QStringLiteral("\n\n");
}

QString PHPEngine::Tag_FUNCTION_INVITATIONSLOADSAVEDRESULTS() {
    QString text = Pieza("php_survey_invitationsloadsavedresults");
    FillSavedResultsTables(text);
    QString qindex;
    RecorrerPreguntas([&](int, int preid, int indice) {
        const int tipid = Preguntas.TipId(preid);
        const QString entrada = QStringLiteral("$qindex[") + QString::number(preid) + QLatin1Char(']');
        qindex += entrada + QStringLiteral("['qid'] = ") + QString::number(indice) + QStringLiteral(";\n");
        if (QuestionTypes::EsRespuestaEscrita(tipid)) {
            qindex += entrada + QStringLiteral("['open'] = 1;\n");
        } else if (QuestionTypes::EsSeleccionMultiple(tipid)) {
            qindex += entrada + QStringLiteral("['multiple'] = 1;\n");
        }
    });
    Fill(text, "%%QINDEX%%", qindex + QStringLiteral("\n\n"));
    return text;
}

QString PHPEngine::Tag_SAVE_AND_CONTINUE_BUTTON() {
    return Encuesta.FiltroInvitaciones() ? Pieza("php_save_and_continue_button") : QString();
}
