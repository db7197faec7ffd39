// PHPEngine, the page logic of the class file: the page refill (SurveyHTMLPage), the validation
// methods, the answer checks of a submitted page (CheckForValidations) and the choice of the next
// page (NextPage).
//
// The generated code reads the respondent's answers from the session under "q" and the question's
// index in the survey (and "_extra" behind it for an other field). An answer the respondent never
// gave is not in the session: every place that reads one reads it as empty, so a served page never
// warns. Page numbers are display positions, answer ids the stored ones.
#include <QSet>

#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "common/text/NamedTextPieces.h"
#include "common/text/WebText.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "webgen/PHPEngine.h"
#include "webgen/WebDateFormats.h"

using QuestionTypes::Tipo;

namespace {

// The session entry of question n as PHP reads it ("$_SESSION['q7']").
QString Entry(int n, const char* suffix = "") {
    return QStringLiteral("$_SESSION['q") + QString::number(n) + QLatin1String(suffix) + QStringLiteral("']");
}

// The answer of question n, the empty text when it has none: a text, or one answer id.
QString Answer(int n, const char* suffix = "") {
    return QLatin1Char('(') + Entry(n, suffix) + QStringLiteral(" ?? '')");
}

// The question's option ids as a PHP array ("array(41, 42)"), in their order.
QString OptionIds(cRespuestas& respuestas, int preid) {
    QStringList ids;
    const int total = respuestas.Total(preid);
    for (int r = 1; r <= total; ++r) {
        ids << QString::number(respuestas.ResID(preid, r));
    }
    return QStringLiteral("array(") + ids.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The option that question n's answer names among its own, 0 when it names none: a value that
// no form of the question sends counts as no answer.
QString Chosen(cRespuestas& respuestas, int n, int preid) {
    return QStringLiteral("$this->ChosenOption('q") + QString::number(n) + QStringLiteral("', ") +
           OptionIds(respuestas, preid) + QLatin1Char(')');
}

// The options that question n's answers name among its own, each once.
QString ChosenAmong(cRespuestas& respuestas, int n, int preid) {
    return QStringLiteral("$this->ChosenOptions('q") + QString::number(n) + QStringLiteral("', ") +
           OptionIds(respuestas, preid) + QLatin1Char(')');
}

// One question of the survey on the way through it: its page's number and id, its position on
// the page, its index in the survey and its id.
struct SurveyQuestion {
    int page;
    int pagid;
    int position;
    int index;
    int preid;
};

// Calls visit for each question of the survey, the pages in display order and the questions of
// each page in theirs.
template <class Visit>
void EachQuestion(cPaginas& paginas, cPreguntas& preguntas, Visit&& visit) {
    int index = 0;
    const int pages = paginas.Total();
    for (int page = 1; page <= pages; ++page) {
        const int pagid = paginas.PagId(page);
        const int questions = preguntas.Total(pagid);
        for (int position = 1; position <= questions; ++position) {
            visit(SurveyQuestion{page, pagid, position, ++index, preguntas.PreId(pagid, position)});
        }
    }
}

// A question's validation row: its kind, and the bounds in the form of the question's type (dates
// for a date question, whole numbers for the others) with the kind of range they make.
struct Validation {
    int valid = 0;
    int modo = 0;
    int menor = 0;
    int mayor = 0;
    QString desde;
    QString hasta;
};

Validation ReadValidation(cPreguntas& preguntas, int preid, int tipo) {
    Validation row;
    row.valid = QuestionTypes::EsFecha(tipo)
                    ? preguntas.TipoValidacion(preid, row.modo, row.desde, row.hasta)
                    : preguntas.TipoValidacion(preid, row.modo, row.menor, row.mayor);
    return row;
}

// ---- Validation methods ----

const QString kDateFormatPiece = QStringLiteral("php_survey_validate_valid_date_format");
const QString kDateStringPiece = QStringLiteral("php_survey_date_to_string");

// What one walk over the survey has gathered: the methods so far, the two date texts and the keys
// of what has been added.
struct ValidationTexts {
    QString main;
    QString dateFormats;
    QString dateStrings;
    QSet<QString> added;

    void Block(const char* key, const char* piece) {
        if (added.contains(QLatin1String(key))) {
            return;
        }
        main += QLatin1Char('\n') + ModFuncionesOV::FilterMasterComment(QLatin1String(piece)) +
                QStringLiteral("\n\n\n");
        added.insert(QLatin1String(key));
    }

    // The date steps of one required date question of the format, with a range or without.
    void Date(const QString& format, bool range) {
        if (dateFormats.isEmpty()) {
            dateFormats = ModFuncionesOV::FilterMasterComment(kDateFormatPiece);
            added.insert(QStringLiteral("formatofecha"));
        }
        if (range && dateStrings.isEmpty()) {
            dateStrings = ModFuncionesOV::FilterMasterComment(kDateStringPiece);
            added.insert(QStringLiteral("datetostring"));
        }
        WebDateFormats::PutFormat(dateFormats, kDateFormatPiece, format);
        if (range) {
            WebDateFormats::PutFormat(dateStrings, kDateStringPiece, format);
        }
        if (range) {
            Block("rangonumerico_rangofecha", "php_survey_validate_valid_range");
        }
    }

    // The date text without the placeholders no question filled, after the methods.
    void AppendDateText(const char* key, const QString& text, const QString& basePiece) {
        if (added.contains(QLatin1String(key))) {
            main +=
                QLatin1Char('\n') + WebDateFormats::WithoutUnusedFormats(text, basePiece) + QLatin1Char('\n');
        }
    }
};

// ---- Page checks ----

// The rows of the ranking block whose first row stands at the page position, each as
// "'q<n>' => array(its option ids, whether required)"; the rows of a block stand on one page.
QStringList RankingRows(cPreguntas& preguntas, cRespuestas& respuestas, const SurveyQuestion& question,
                        int matid) {
    QStringList rows;
    const int total = preguntas.Total(question.pagid);
    for (int k = question.position; k <= total; ++k) {
        const int preid = preguntas.PreId(question.pagid, k);
        if (preguntas.MatId(preid) != matid) {
            continue;
        }
        rows << QStringLiteral("'q") + QString::number(question.index + (k - question.position)) +
                    QStringLiteral("' => array(") + OptionIds(respuestas, preid) + QStringLiteral(", ") +
                    (preguntas.Obligatorio(preid) ? QStringLiteral("true") : QStringLiteral("false")) +
                    QLatin1Char(')');
    }
    return rows;
}

// The first row of the block that is required, else its first row: the ranking's refusal is
// keyed by its index, and shows there.
SurveyQuestion RankingMessageRow(cPreguntas& preguntas, const SurveyQuestion& first, int matid) {
    const int total = preguntas.Total(first.pagid);
    for (int k = first.position; k <= total; ++k) {
        const int preid = preguntas.PreId(first.pagid, k);
        if (preguntas.MatId(preid) == matid && preguntas.Obligatorio(preid)) {
            return SurveyQuestion{first.page, first.pagid, k, first.index + (k - first.position), preid};
        }
    }
    return first;
}

// What refuses the ranking whose first row stands at the page position: the message its editor
// stored for the ranking (on each row, the keyed row's read first), else one naming the ranking by
// its title. A shared rank is no row's missing value, so a row's "Required value" would name the
// wrong fault and the wrong question.
QString RankingMessage(cPreguntas& preguntas, const SurveyQuestion& first, int matid, int keyedPreid) {
    QString mensaje = preguntas.MensajeValidacion(keyedPreid);
    const int total = preguntas.Total(first.pagid);
    for (int k = first.position; mensaje.isEmpty() && k <= total; ++k) {
        const int preid = preguntas.PreId(first.pagid, k);
        if (preguntas.MatId(preid) == matid) {
            mensaje = preguntas.MensajeValidacion(preid);
        }
    }
    if (!mensaje.isEmpty()) {
        return mensaje;
    }
    QString titulo = preguntas.TituloMatriz(matid);
    if (titulo.isEmpty()) {
        titulo = preguntas.Pregunta(keyedPreid);
    }
    return LocalText("PHPEngine.kRangosDistintos", "%1 - Give each item a different rank").arg(titulo);
}

// The bounds of a range check as its arguments: the kind, the lower and the upper bound.
QString Bounds(int modo, int menor, int mayor) {
    return QString::number(modo) + QStringLiteral(", ") + QString::number(menor) + QStringLiteral(", ") +
           QString::number(mayor);
}

// The test that holds when the required question is not answered as its check asks; empty for a
// type that no editor stores.
QString CheckTest(cPreguntas& preguntas, cRespuestas& respuestas, const SurveyQuestion& question, int tipo) {
    const int n = question.index;
    const int preid = question.preid;
    const auto [valid, modo, menor, mayor, desde, hasta] = ReadValidation(preguntas, preid, tipo);
    const QString atributo = preguntas.Atributo(preid);
    const QString answer = Answer(n);
    switch (QuestionTypes::TipoDe(tipo)) {
        case Tipo::Abierta:
        case Tipo::AreaTexto:
            switch (valid) {
                case 4:
                    return QStringLiteral("(!$this->Valid_Email(") + answer + QStringLiteral("))");
                case 2:
                    return QStringLiteral("(!$this->Valid_Range(") + answer + QStringLiteral(", ") +
                           Bounds(modo, menor, mayor) + QStringLiteral("))");
                case 1:
                    return QStringLiteral("(!$this->Valid_Length(") + answer + QStringLiteral(", ") +
                           Bounds(modo, menor, mayor) + QStringLiteral("))");
                default:
                    return QStringLiteral("( ") + answer + QStringLiteral(" === '' )");
            }
        case Tipo::Fecha: {
            if (valid != 5 && valid != 6) {
                return QStringLiteral("( ") + answer + QStringLiteral(" === '' )");
            }
            const QString formato = QLatin1Char('\'') +
                                    PHPEngine::PhpLiteral(preguntas.FormatoFecha(
                                        QuestionAttribute::Parse(atributo).DateFormatId())) +
                                    QLatin1Char('\'');
            const QString format = QStringLiteral("(!$this->Valid_DateFormat(") + answer +
                                   QStringLiteral(", ") + formato + QStringLiteral("))");
            if (valid == 5) {
                return format;
            }
            return QStringLiteral("((!$this->Valid_Range($this->DateToString(") + answer +
                   QStringLiteral(", ") + formato + QStringLiteral("), ") + QString::number(modo) +
                   QStringLiteral(", '") + desde + QStringLiteral("', '") + hasta +
                   QStringLiteral("')) || ") + format + QStringLiteral(")");
        }
        case Tipo::Menu:
            return QLatin1Char('(') + Chosen(respuestas, n, preid) + QStringLiteral(" === 0)");
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            if (!QuestionAttribute::Parse(atributo).HasExtraBox()) {
                return QLatin1Char('(') + Chosen(respuestas, n, preid) + QStringLiteral(" === 0)");
            }
            return QStringLiteral("(!$this->RadioButton_Validation_Extra((") + Chosen(respuestas, n, preid) +
                   QStringLiteral(" ?: ''), '") + QString::number(respuestas.UltimoResIDdelPreID(preid)) +
                   QStringLiteral("', ") + Answer(n, "_extra") + QStringLiteral("))");
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila: {
            // Without a count range the question asks for one box at least.
            const QString bounds = valid == 3 ? Bounds(modo, menor, mayor) : Bounds(1, 1, 0);
            const QString extra = !QuestionAttribute::Parse(atributo).HasExtraBox()
                                      ? QStringLiteral("0, 0, ''")
                                      : QStringLiteral("1, '") +
                                            QString::number(respuestas.UltimoResIDdelPreID(preid)) +
                                            QStringLiteral("', ") + Answer(n, "_extra");
            return QStringLiteral("(!$this->Checkbox_Validation(") + ChosenAmong(respuestas, n, preid) +
                   QStringLiteral(", ") + bounds + QStringLiteral(", ") + extra + QStringLiteral("))");
        }
        case Tipo::Lista: {
            const QString bounds = valid == 3 ? Bounds(modo, menor, mayor) : Bounds(1, 1, 0);
            return QStringLiteral("(!$this->Listbox_Validation(") + ChosenAmong(respuestas, n, preid) +
                   QStringLiteral(", ") + bounds + QStringLiteral("))");
        }
        case Tipo::FilaMatriz:
        case Tipo::FilaClasificacion:
            // Each required row of a matrix is a question of its own; a ranking row outside a
            // ranking block too.
            return QLatin1Char('(') + Chosen(respuestas, n, preid) + QStringLiteral(" === 0)");
        default:
            return {};
    }
}

// ---- Next page ----

QString Assignment(int page) {
    return QStringLiteral("  $NextPage = ") + QString::number(page) + QStringLiteral(";\n");
}

// The branch head of one rule of a page that goes by the answers: the submitted page is that page
// and the rule's conditions hold, joined by " && " or " || ". A condition on a question of
// several answers tests for a list first; a rule without conditions never holds.
QString RuleLine(cPaginas& paginas, cPreguntas& preguntas, const QString& page, int regid) {
    const int count = paginas.CuantasCondiciones(regid);
    const QString join = paginas.ReglasAndOr(regid);
    QString conditions;
    for (int k = 1; k <= count; ++k) {
        const int codid = paginas.CodID(regid, k);
        const QString resid = QString::number(paginas.ResIDCondicion(codid));
        const int preid = paginas.PreIDCondicion(codid);
        const int n = preguntas.IndicePregunta(preid);
        const int tipo = preguntas.TipId(preid);
        if (QuestionTypes::EsSeleccionMultiple(tipo)) {
            conditions += QStringLiteral("( is_array(") + Entry(n) +
                          QStringLiteral(" ?? null) && in_array(") + resid + QStringLiteral(", ") + Entry(n) +
                          QStringLiteral(") ) ");
        } else {
            conditions +=
                QLatin1Char('(') + Answer(n) + QStringLiteral(" == ") + resid + QStringLiteral(") ");
        }
        conditions += join;
    }
    // Of the last join only its leading blank stays.
    conditions = count > 0 ? conditions.chopped(3) : QStringLiteral("false  ");
    return QStringLiteral(" } elseif ( ( $FromPage == ") + page + QStringLiteral(" ) && ( ") + conditions +
           QStringLiteral(") ) {\n");
}

}  // namespace

// ---- Page refill ----

QString PHPEngine::Tag_FUNCTION_SURVEYHTMLPAGE() {
    QString text = Pieza("php_survey_surveyhtmlpage");
    Fill(text, "%%HTML_FORMS%%", Tag_HTML_FORMS());

    // Each statement names one marker and what it becomes; the piece replaces them all in one pass.
    const auto value = [](int n, const char* entry) {
        return QStringLiteral("   $Fields['#value:q") + QString::number(n) +
               QStringLiteral("#'] = $this->RefillText('q") + QString::number(n) + QLatin1String(entry) +
               QStringLiteral("');\n");
    };
    const auto choice = [](const char* marker, int resid, const char* method, int n, const char* word) {
        return QStringLiteral("   $Fields['#") + QLatin1String(marker) + QString::number(resid) +
               QStringLiteral("#'] = $this->") + QLatin1String(method) + QStringLiteral("('q") +
               QString::number(n) + QStringLiteral("', ") + QString::number(resid) + QStringLiteral(", '") +
               QLatin1String(word) + QStringLiteral("');\n");
    };
    QString block;
    int openedPage = 0;
    EachQuestion(Paginas, Preguntas, [&](const SurveyQuestion& question) {
        const int n = question.index;
        const int preid = question.preid;
        const int tipo = Preguntas.TipId(preid);
        if (question.pagid != openedPage) {
            block += (openedPage == 0 ? QStringLiteral("  if ($PageNumber == ")
                                      : QStringLiteral("  } elseif ($PageNumber == ")) +
                     QString::number(question.page) + QStringLiteral(") {\n");
            openedPage = question.pagid;
        }
        const auto options = [&](const char* marker, const char* method, const char* word) {
            const int total = Respuestas.Total(preid);
            for (int r = 1; r <= total; ++r) {
                block += choice(marker, Respuestas.ResID(preid, r), method, n, word);
            }
        };
        switch (QuestionTypes::TipoDe(tipo)) {
            case Tipo::Abierta:
            case Tipo::AreaTexto:
            case Tipo::Fecha:
                block += value(n, "");
                break;
            case Tipo::SimpleColumna:
            case Tipo::SimpleFila:
            case Tipo::MultipleColumna:
            case Tipo::MultipleFila: {
                const bool several = QuestionTypes::EsSeleccionMultiple(tipo);
                options("checked:a", several ? "RefillChosenAmong" : "RefillChosen", " CHECKED");
                if (QuestionAttribute::Parse(Preguntas.Atributo(preid)).HasExtraBox()) {
                    block += value(n, "_extra");
                }
                break;
            }
            case Tipo::Menu:
                options("selected:a", "RefillChosen", " SELECTED");
                break;
            case Tipo::Lista:
                options("selected:a", "RefillChosenAmong", " SELECTED");
                break;
            case Tipo::FilaMatriz:
            case Tipo::FilaClasificacion:
                options("checked:a", "RefillChosen", " CHECKED");
                break;
            default:
                break;
        }
    });
    if (!block.isEmpty()) {
        block += QStringLiteral("  }");
    }
    // The block ends without a line feed; the piece's own stays after it.
    Fill(text, "%%FIELD_VALUES%%", block);
    Fill(text, "%%SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE%%",
         Tag_SURVEY_HTML_PAGE_NOT_FOUND_ERROR_MESSAGE());
    return text + QStringLiteral("\n\n");
}

// ---- Validation methods ----

QString PHPEngine::Tag_FUNCTION_VALIDATION() {
    ValidationTexts texts;
    EachQuestion(Paginas, Preguntas, [&](const SurveyQuestion& question) {
        const int preid = question.preid;
        const int tipo = Preguntas.TipId(preid);
        // Ranks and given dates are checked whether or not an answer is required.
        if (!Preguntas.Obligatorio(preid) && tipo != QuestionTypes::Numero(Tipo::FilaClasificacion) &&
            !QuestionTypes::EsFecha(tipo)) {
            return;
        }
        const int valid = ReadValidation(Preguntas, preid, tipo).valid;
        const QString atributo = Preguntas.Atributo(preid);
        switch (QuestionTypes::TipoDe(tipo)) {
            case Tipo::Abierta:
            case Tipo::AreaTexto:
                if (valid == 4) {
                    texts.Block("email", "php_survey_validate_valid_email");
                } else if (valid == 2) {
                    texts.Block("rangonumerico_rangofecha", "php_survey_validate_valid_range");
                } else if (valid == 1) {
                    texts.Block("rangocaracteres", "php_survey_validate_valid_length");
                }
                break;
            case Tipo::Fecha:
                if (valid == 5 || valid == 6) {
                    texts.Date(Preguntas.FormatoFecha(
                                   QuestionAttribute::Parse(Preguntas.Atributo(preid)).DateFormatId()),
                               valid == 6);
                }
                break;
            case Tipo::SimpleColumna:
            case Tipo::SimpleFila:
                if (QuestionAttribute::Parse(atributo).HasExtraBox()) {
                    texts.Block("radiobuttonsextra", "php_survey_validate_radio_extra");
                }
                break;
            case Tipo::MultipleColumna:
            case Tipo::MultipleFila:
                texts.Block("checkbox", "php_survey_validate_checkbox");
                break;
            case Tipo::Lista:
                texts.Block("listbox", "php_survey_validate_listbox");
                break;
            case Tipo::FilaClasificacion:
                texts.Block("radio_ranking", "php_survey_validate_radio_ranking");
                break;
            default:
                break;
        }
    });
    texts.AppendDateText("formatofecha", texts.dateFormats, kDateFormatPiece);
    texts.AppendDateText("datetostring", texts.dateStrings, kDateStringPiece);
    return texts.main;
}

// ---- Page checks ----

QString PHPEngine::Tag_FUNCTION_CHECKFORVALIDATIONS() {
    QString text = QStringLiteral("function CheckForValidations(&$ErrorList) {\n\n");
    QSet<int> testedBlocks;
    EachQuestion(Paginas, Preguntas, [&](const SurveyQuestion& question) {
        const int preid = question.preid;
        const int tipo = Preguntas.TipId(preid);
        const int matid = Preguntas.MatId(preid);
        SurveyQuestion keyed = question;
        QString test;
        QString mensaje;
        if (tipo == QuestionTypes::Numero(Tipo::FilaClasificacion) && matid != 0) {
            // A ranking gives distinct ranks, required or not: once per block, keyed by its
            // first required row, with the ranking's own message.
            if (testedBlocks.contains(matid)) {
                return;
            }
            testedBlocks.insert(matid);
            test = QStringLiteral("(!$this->Ranking_Validation(array(") +
                   RankingRows(Preguntas, Respuestas, question, matid).join(QStringLiteral(", ")) +
                   QStringLiteral(")))");
            keyed = RankingMessageRow(Preguntas, question, matid);
            mensaje = RankingMessage(Preguntas, question, matid, keyed.preid);
        } else if (Preguntas.Obligatorio(preid)) {
            test = CheckTest(Preguntas, Respuestas, question, tipo);
        } else if (QuestionTypes::EsFecha(tipo)) {
            // A date that is given is read in its format, whether or not an answer is required.
            const int valid = ReadValidation(Preguntas, preid, tipo).valid;
            if (valid == 5 || valid == 6) {
                test = QStringLiteral("(") + Answer(question.index) + QStringLiteral(" !== '' && ") +
                       CheckTest(Preguntas, Respuestas, question, tipo) + QStringLiteral(")");
            }
        }
        if (test.isEmpty()) {
            return;  // nothing to check, or a type no editor stores: no check in the browser either
        }
        if (mensaje.isEmpty()) {
            mensaje = Preguntas.MensajeValidacion(keyed.preid);
        }
        if (mensaje.isEmpty()) {
            mensaje = Preguntas.MensajeCantidad(keyed.preid);
        }
        if (mensaje.isEmpty()) {
            mensaje = Preguntas.Pregunta(keyed.preid) + QStringLiteral(" - Required value");
        }
        text += QStringLiteral(" if ( ($_POST['frompage'] == ") + QString::number(question.page) +
                QStringLiteral(") && ") + test + QStringLiteral(" ) {\n");
        text += QStringLiteral("  $ErrorList['q") + QString::number(keyed.index) + QStringLiteral("'] = '") +
                PhpLiteral(gRutinasGlobales::TextoHaciaWeb(mensaje, 1, Encuesta.CualEncoding())) +
                QStringLiteral("';\n");
        text += QStringLiteral(" }\n");
    });
    return text + QStringLiteral("\n}\n\n");
}

// ---- Next page ----

QString PHPEngine::Tag_FUNCTION_NEXTPAGE() {
    QString text = QStringLiteral(
        "function NextPage($ErrorList, $FromPage) {\n\n"
        " if ( count($ErrorList) > 0 ) {\n"
        "  $NextPage = $FromPage;\n");
    const int pages = Paginas.Total();
    for (int p = 1; p <= pages; ++p) {
        const int pagid = Paginas.PagId(p);
        if (!Paginas.TieneReglas(pagid)) {
            continue;
        }
        const int always = Paginas.TipoRegla(pagid);
        const QString page = QString::number(Paginas.Orden(pagid));
        if (always > 0) {
            text += QStringLiteral(" } elseif (  $FromPage == ") + page + QStringLiteral(" ) {\n") +
                    Assignment(Paginas.Orden(always));
            continue;
        }
        const int rules = Paginas.CuantasReglas(pagid);
        for (int j = 1; j <= rules; ++j) {
            const int regid = Paginas.RegID(pagid, j);
            text += RuleLine(Paginas, Preguntas, page, regid) +
                    Assignment(Paginas.Orden(Paginas.TruePagIDRegla(regid)));
        }
        text += QStringLiteral(" } elseif ( $FromPage == ") + page + QStringLiteral(" ) {\n") +
                Assignment(Paginas.Orden(Paginas.FalsePagIDPagina(pagid)));
    }
    return text + QStringLiteral(
                      " } else {\n"
                      "  $NextPage = $FromPage + 1;\n"
                      " }\n\n"
                      " return $NextPage;\n\n"
                      "}\n\n\n");
}
