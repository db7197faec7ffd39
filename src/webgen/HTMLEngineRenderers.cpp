// HTMLEngine, question renderers: each fetches the named text piece of its question type (the
// "_left" form when the question text stands beside the answers), fills its placeholders in a
// fixed order and expands its answer blocks once per answer. All layout is in the pieces.
#include <QRegularExpression>
#include <initializer_list>
#include <utility>

#include "common/text/NamedTextPieces.h"
#include "common/text/WebText.h"
#include "document/QuestionAttribute.h"
#include "document/ServerKinds.h"
#include "webgen/AnswerBlocks.h"
#include "webgen/HTMLEngine.h"

namespace {

using Replacement = std::pair<const char*, QString>;

// Each placeholder replaced at every place, in the order given, so a later one is also searched
// in what an earlier one put in.
void Fill(QString& text, std::initializer_list<Replacement> replacements) {
    // A placeholder the piece does not hold is simply not found, so one list can serve pieces that
    // use different placeholders. The values are still all computed before the first replacement,
    // along with any side effect of computing them.
    for (const auto& [placeholder, value] : replacements) {
        text.replace(QLatin1String(placeholder), value);
    }
}

// Hands the piece over by value, so a renderer fills its own copy.
QString Piece(const QString& name) {
    return ModFuncionesOV::FilterMasterComment(name);
}

// Orientation 2 selects the piece with the question beside the answers; every other number, 0
// included, falls back to the one with the question above. "p05_popupmenu" with 2 becomes
// "p05_popupmenu_left".
QString SidePiece(const QString& name, int orientacion) {
    return Piece(name + (orientacion == 2 ? QStringLiteral("_left") : QStringLiteral("_top")));
}

QString Name(int numero) {
    return QStringLiteral("q") + QString::number(numero);
}

// For field 7 this gives "#value:q7#". The other field of a choice question carries this same
// marker, without "_extra", although its field name has that ending.
QString ValueMarker(int numero) {
    return QStringLiteral("#value:q") + QString::number(numero) + QLatin1Char('#');
}

// A size, length, row or column count from the document goes into an attribute only as a whole
// number from 1; anything else (empty, a word, a quote) gives the fallback.
QString Count(const QString& text, const QString& fallback) {
    // Six digits at most keep the later toInt() well inside the range of int, so the conversion
    // cannot overflow. A sign, a decimal point or a seventh digit makes the text count as no
    // number.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    const QString trimmed = text.trimmed();
    // The pattern lets "0" and "000" through, so the value is tested as well.
    if (!digits.match(trimmed).hasMatch() || trimmed.toInt() < 1) {
        return fallback;
    }
    // Writing the number back from its value drops blanks and leading zeros: " 007 " becomes "7".
    return QString::number(trimmed.toInt());
}

// The maxlength attribute with its leading blank, or nothing when the field has no limit.
QString MaxLengthAttribute(const QString& maxLength) {
    // The empty fallback stands for "no limit": "50" yields the attribute with 50, while "", "0"
    // or "abc" yield no attribute at all, leading blank included.
    const QString count = Count(maxLength, {});
    return count.isEmpty() ? QString() : QStringLiteral(" maxlength=\"%1\"").arg(count);
}

// The calendar's format pair (order of the parts: 0 day first, 1 month first, 2 year first;
// whether the year has two digits) and the field's maximum length. The calendar writes no date
// whose day comes before its month after a year first: those formats get no pair.
std::pair<QString, QString> DateFormat(const QString& formato) {
    // Lengths are two above the letters of the format, which leaves room for two separators:
    // "ddmmyyyy" has 8 letters and allows 10 characters. The pair is written as the two arguments
    // it becomes in the piece.
    static const struct {
        const char* name;
        const char* pair;
        const char* length;
    } kFormats[] = {
        {"mmddyyyy", "1, false", "10"}, {"mmddyy", "1, true", "8"}, {"ddmmyyyy", "0, false", "10"},
        {"ddmmyy", "0, true", "8"},     {"yymmdd", "2, true", "8"}, {"yyyymmdd", "2, false", "10"},
        {"yyyyddmm", "", "10"},         {"yyddmm", "", "8"},
    };
    for (const auto& format : kFormats) {
        // The comparison is exact and case-sensitive: "ddmmyy" gives the pair "0, true" and length
        // 8, but "DDMMYY" finds nothing.
        if (formato == QLatin1String(format.name)) {
            return {QLatin1String(format.pair), QLatin1String(format.length)};
        }
    }
    // An unknown format leaves both parts empty, so HTML_P11_Date draws the field with neither a
    // calendar button nor a maximum length.
    return {};
}

}  // namespace

// ---- Text fields ------------------------------------------------------------------------------

QString HTMLEngine::HTML_P01_Texto(const QString& pregunta, const QString& atributo, int numero,
                                   int orientacion, const QString& maxLength) {
    QString html = SidePiece(QStringLiteral("htmlformtext"), orientacion);
    // Visible width and maximum length come from different places: the width from the question's
    // attribute, 20 when it holds no usable count, the maximum from the separate argument after
    // BoundedLength has capped it.
    Fill(html,
         {{"%%qvarquestion%%", PreguntaHaciaWeb(pregunta)},
          {"%%qvarname%%", Name(numero)},
          {"%%qvarvalue%%", ValueMarker(numero)},
          {"%%qvarsize%%", Count(QuestionAttribute::Parse(atributo).CharactersText(), QStringLiteral("20"))},
          {"%%qvarmaxlength%%", MaxLengthAttribute(BoundedLength(maxLength))},
          {"%%htmltag_br%%", QStringLiteral("<br>")},
          {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
    return html;
}

QString HTMLEngine::HTML_P02_TextoMultiple(const QString& pregunta, const QString& atributo, int numero,
                                           int orientacion) {
    // One parsed attribute supplies both dimensions of the box; a missing or unusable one falls
    // back on its own, to 20 columns or 2 rows. A text area has no maximum length of its own, so
    // BoundedLength gets an empty one and the server's bound alone applies.
    const QuestionAttribute caja = QuestionAttribute::Parse(atributo);
    QString html = SidePiece(QStringLiteral("htmlformtextarea"), orientacion);
    Fill(html, {{"%%qvarquestion%%", PreguntaHaciaWeb(pregunta)},
                {"%%qvarname%%", Name(numero)},
                {"%%qvarcols%%", Count(caja.CharactersText(), QStringLiteral("20"))},
                {"%%qvarrows%%", Count(caja.LinesText(), QStringLiteral("2"))},
                {"%%qvarvalue%%", ValueMarker(numero)},
                {"%%qvarmaxlength%%", MaxLengthAttribute(BoundedLength({}))},
                {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
    return html;
}

// The field's own maximum length, within what the server's table holds of a typed answer: the
// browser then takes no more characters than bytes (a first guard; the class file counts the
// bytes when the page is posted).
QString HTMLEngine::BoundedLength(const QString& own) {
    const int bound = ServerKinds::TypedAnswerBytes(Encuesta.ServerFamily());
    const QString count = Count(own, {});
    // A bound of 0 or less means no cap. If the bound were 200, an own length of 50 would stay 50,
    // while 500 or an empty one would become 200. The empty test must come first, since an empty
    // text converts to 0 and would look smaller than the bound.
    if (bound > 0 && (count.isEmpty() || count.toInt() > bound)) {
        return QString::number(bound);
    }
    return count;
}

QString HTMLEngine::HTML_P11_Date(const QString& pregunta, const QString& formato, int numero,
                                  int orientacion) {
    const auto [pair, length] = DateFormat(formato);
    QString html = SidePiece(QStringLiteral("p11_date"), orientacion);
    // The calendar button goes in first because it is a piece itself: the name and date format
    // placeholders it may hold are filled by the entries that follow. Placed later in the list, it
    // would keep them unfilled. An empty pair leaves the button out.
    Fill(html, {{"%%qvarcalendarbutton%%",
                 pair.isEmpty() ? QString() : Piece(QStringLiteral("p11_date_calendarbutton"))},
                {"%%qvarquestion%%", PreguntaHaciaWeb(pregunta)},
                {"%%qvarname%%", Name(numero)},
                {"%%qvarvalue%%", ValueMarker(numero)},
                {"%%qvardateformat%%", pair},
                {"%%qvarmaxlength%%", MaxLengthAttribute(length)},
                {"%%qvarsize%%", QStringLiteral("10")},
                {"%%htmltag_br%%", QStringLiteral("<br>")},
                {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
    return html;
}

// ---- Choices ----------------------------------------------------------------------------------

QString HTMLEngine::HTML_P03_RadioColumna(const QString& pregunta, const QStringList& ids,
                                          const QStringList& etiquetas, const QString& atributo, int numero,
                                          int orientacion) {
    // The column of radio buttons is the one choice layout whose section markers become a line
    // end; the other three pass an empty text and so drop the markers.
    return ChoiceQuestion({"p03_radiocolumna", false, QStringLiteral("\n")}, pregunta, ids, etiquetas,
                          atributo, numero, orientacion);
}

QString HTMLEngine::HTML_P04_RadioFila(const QString& pregunta, const QStringList& ids,
                                       const QStringList& etiquetas, const QString& atributo, int numero,
                                       int orientacion) {
    return ChoiceQuestion({"p04_radiofila", false, QString()}, pregunta, ids, etiquetas, atributo, numero,
                          orientacion);
}

QString HTMLEngine::HTML_P06_CheckboxColumna(const QString& pregunta, const QStringList& ids,
                                             const QStringList& etiquetas, const QString& atributo,
                                             int numero, int orientacion) {
    return ChoiceQuestion({"p06_checkboxcolumna", true, QString()}, pregunta, ids, etiquetas, atributo,
                          numero, orientacion);
}

QString HTMLEngine::HTML_P07_CheckboxFila(const QString& pregunta, const QStringList& ids,
                                          const QStringList& etiquetas, const QString& atributo, int numero,
                                          int orientacion) {
    return ChoiceQuestion({"p07_checkboxfila", true, QString()}, pregunta, ids, etiquetas, atributo, numero,
                          orientacion);
}

// Works in two passes: first the placeholders of the whole question, then the answer blocks,
// copied and filled once per label. The labels set the number of answers; an id missing at the end
// of the shorter list reads as empty.
QString HTMLEngine::ChoiceQuestion(const ChoiceKind& kind, const QString& pregunta, const QStringList& ids,
                                   const QStringList& etiquetas, const QString& atributo, int numero,
                                   int orientacion) {
    QString html = SidePiece(QLatin1String(kind.piece), orientacion);
    // This pass runs before the blocks are expanded, so it also reaches these placeholders inside
    // the blocks. The per-answer ones stay untouched for the second pass.
    Fill(html, {{"%%div_qvarquestion%%", Name(numero)},
                {"%%qvarquestion%%", PreguntaHaciaWeb(pregunta)},
                {"%%bgcolor%%", QStringLiteral("#FFFFFF")},
                // The check boxes' group: scripts reach the boxes through it.
                {"%%qvarid%%", Name(numero)}});
    const QString input =
        Piece(kind.checkbox ? QStringLiteral("htmlformcheckbox") : QStringLiteral("htmlformradio"));
    // Check boxes of question 4 post as "q4[]", which PHP gathers into an array; radio buttons
    // share the plain "q4", which makes the browser keep one of them selected.
    const QString name = kind.checkbox ? Name(numero) + QStringLiteral("[]") : Name(numero);
    const int count = static_cast<int>(etiquetas.size());
    const auto fill = [&](QString copy, int i) {
        // The other field belongs to the last answer, so the position in the list decides which
        // answer gets it and how the click handlers differ.
        const bool last = i == count - 1;
        // The input piece must go in before the name, id, value, marker and click entries, because
        // it can bring those placeholders with it. The other field comes last and arrives already
        // filled, so none of these entries touches its own name or value.
        Fill(copy,
             {{"%%qvartag%%", RespuestaHaciaWeb(etiquetas.at(i))},
              {kind.checkbox ? "%%qvarcheckbox%%" : "%%qvarradio%%", input},
              {"%%qvarname%%", name},
              {"%%qvarid%%", Name(numero)},
              {"%%qvararia%%", QString()},
              {"%%qvarvalue%%", ids.value(i)},
              {"%%cbchecked%%", QStringLiteral("#checked:a") + ids.value(i) + QLatin1Char('#')},
              {"%%onclick%%", OtherFieldOnClick(kind.checkbox, last, atributo, numero)},
              {"%%qvarextra%%", last ? ColocarCampoOtro(numero, atributo, etiquetas.at(i)) : QString()}});
        return copy;
    };
    return AnswerBlocks::Expand(html, count, fill, kind.markers);
}

// Besides returning the attribute, this appends to PreviewHTMLOnLoad, so it must run once per
// answer. For check boxes only the last answer gets a handler; for radio buttons every answer
// does, since choosing another one has to disable the field again.
QString HTMLEngine::OtherFieldOnClick(bool checkbox, bool last, const QString& atributo, int numero) {
    if (!QuestionAttribute::Parse(atributo).HasExtraBox() || (checkbox && !last)) {
        return {};
    }
    const QString field = QStringLiteral("document.zuzidarivedud.") + Name(numero) + QStringLiteral("_extra");
    QString statement;
    if (checkbox) {
        // The box turns the field on and off by flipping its state, and the same flip is added to
        // PreviewHTMLOnLoad. A second copy of it there would undo the first.
        statement = field + QStringLiteral(".disabled = !") + field + QStringLiteral(".disabled");
        PreviewHTMLOnLoad += statement + QLatin1Char(';');
    } else {
        // With three radio answers in question 4, the first two set q4_extra to disabled and the
        // third enables it. The starting state is added with the last answer alone, so it appears
        // once per question.
        statement = field + (last ? QStringLiteral(".disabled = false") : QStringLiteral(".disabled = true"));
        if (last) {
            PreviewHTMLOnLoad += field + QStringLiteral(".disabled = true;");
        }
    }
    // The statement can stand inside double quotes as it is: it is made of fixed text and a
    // number, with no quote and no author text.
    return QStringLiteral(" onclick=\"") + statement + QLatin1Char('"');
}

// Returns a finished field: ChoiceQuestion inserts it with the last entry of its list, so every
// placeholder of the piece has to be filled here. Without an extra box the empty result just
// removes the placeholder.
QString HTMLEngine::ColocarCampoOtro(int numero, const QString& atributo, const QString& ultimaEtiqueta) {
    const QuestionAttribute caja = QuestionAttribute::Parse(atributo);
    if (!caja.HasExtraBox()) {
        return {};
    }
    const QString lineas = caja.LinesText();
    const QString ancho = caja.CharactersText();
    // The field has no label of its own: it is named after the answer it belongs to.
    const QString label = AttributeText(ultimaEtiqueta);
    QString html;
    if (caja.ExtraBoxIsTextArea()) {
        html = Piece(QStringLiteral("htmlextratextmultiple"));
        // The question text is blanked because the choice question around this field already shows
        // it. The field posts as "q4_extra" for question 4, apart from the chosen answer in "q4"
        // or "q4[]".
        Fill(html, {{"%%qvarlabel%%", label},
                    {"%%qvarquestion%%", QString()},
                    {"%%qvarname%%", Name(numero) + QStringLiteral("_extra")},
                    {"%%qvarcols%%", Count(ancho, QStringLiteral("20"))},
                    {"%%qvarrows%%", Count(lineas, QStringLiteral("2"))},
                    {"%%qvarvalue%%", ValueMarker(numero)},
                    {"%%qvarmaxlength%%", MaxLengthAttribute(BoundedLength({}))},
                    {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
    } else {
        html = Piece(QStringLiteral("htmlextratext"));
        // Unlike in HTML_P01_Texto, the line break placeholder is emptied here, so it adds no
        // break between the answer and its field.
        Fill(html, {{"%%qvarlabel%%", label},
                    {"%%qvarquestion%%", QString()},
                    {"%%qvarname%%", Name(numero) + QStringLiteral("_extra")},
                    {"%%qvarvalue%%", ValueMarker(numero)},
                    {"%%qvarsize%%", Count(ancho, QStringLiteral("20"))},
                    {"%%qvarmaxlength%%", MaxLengthAttribute(BoundedLength({}))},
                    {"%%htmltag_br%%", QString()}});
    }
    return html;
}

QString HTMLEngine::HTML_P05_PopupMenu(const QString& pregunta, const QStringList& ids,
                                       const QStringList& etiquetas, int numero, int orientacion) {
    return SelectQuestion(SidePiece(QStringLiteral("p05_popupmenu"), orientacion), pregunta, ids, etiquetas,
                          numero, false);
}

QString HTMLEngine::HTML_P08_Listbox(const QString& pregunta, const QStringList& ids,
                                     const QStringList& etiquetas, int numero, int orientacion) {
    return SelectQuestion(SidePiece(QStringLiteral("p08_listbox"), orientacion), pregunta, ids, etiquetas,
                          numero, true);
}

// Takes the text of the piece, already chosen by orientation, where ChoiceQuestion takes a piece
// name. The list flag alone separates the two controls: for question 5, a list is named "q5[]",
// shows 5 rows and allows several choices; a menu is named "q5" and shows 1. The id is "q5" in
// both.
QString HTMLEngine::SelectQuestion(const QString& piece, const QString& pregunta, const QStringList& ids,
                                   const QStringList& etiquetas, int numero, bool list) {
    QString html = piece;
    Fill(html, {{"%%qvarquestion%%", PreguntaHaciaWeb(pregunta)},
                {"%%qvarname%%", list ? Name(numero) + QStringLiteral("[]") : Name(numero)},
                {"%%qvarid%%", Name(numero)},
                {"%%qvarsize%%", list ? QStringLiteral("5") : QStringLiteral("1")},
                {"%%qvarmultiple%%", list ? QStringLiteral(" MULTIPLE") : QString()},
                {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
    const auto fill = [&](QString copy, int i) {
        // An option holds text only: its label is written without the answer style's markup.
        Fill(copy, {{"%%qvartag%%", AttributeText(etiquetas.at(i))},
                    {"%%qvarvalue%%", ids.value(i)},
                    {"%%opselected%%", QStringLiteral("#selected:a") + ids.value(i) + QLatin1Char('#')}});
        return copy;
    };
    return AnswerBlocks::Expand(html, static_cast<int>(etiquetas.size()), fill, QString());
}

// ---- Matrix and ranking -----------------------------------------------------------------------

QString HTMLEngine::HTML_P09_p1_Evaluacion(const QString& titulo, const QStringList& etiquetas) {
    // A template without a title colour leaves the title on the page's background: black, the
    // colour of an empty value, would hide it.
    const QString colour = Encuesta.ValorDesdeHTMLTemplate("BGEvaluationQuestionTitle");
    QString html = Piece(QStringLiteral("p09_p1_evaluacion"));
    Fill(html, {{"%%bgcolorheader%%", colour.isEmpty() ? QStringLiteral("transparent")
                                                       : gRutinasGlobales::SQLiteColorToWeb(colour)},
                {"%%qvarquestion%%", PreguntaHaciaWeb(titulo)}});
    const auto fill = [&](QString copy, int i) {
        // Column labels are drawn here, in the head, with the answer style; the rows repeat them
        // just as the accessible names of their buttons. Both therefore need the labels in the
        // same order.
        Fill(copy, {{"%%qvartag%%", RespuestaHaciaWeb(etiquetas.at(i))},
                    {"%%bgcolor%%", QStringLiteral("#FFFFFF")}});
        return copy;
    };
    return AnswerBlocks::Expand(html, static_cast<int>(etiquetas.size()), fill, QString());
}

QString HTMLEngine::HTML_P09_p2_Evaluacion(const QString& fila, const QStringList& ids,
                                           const QStringList& etiquetas, int numero, bool filaImpar) {
    return MatrixRow(fila, ids, etiquetas, numero, filaImpar, QString());
}

QString HTMLEngine::HTML_P09_p2_Clasificacion(const QString& fila, const QStringList& ids,
                                              const QStringList& etiquetas, int numero, bool filaImpar,
                                              int primeraFila) {
    // Every row of the block passes the same first field number and column count, while its
    // buttons carry the row's own number. A block that starts at field 3 with 4 labels gets
    // radio_ranking(this, 3, 4) on all its buttons.
    const QString ranking =
        QStringLiteral(" onclick=\"radio_ranking(this, %1, %2)\"").arg(primeraFila).arg(etiquetas.size());
    return MatrixRow(fila, ids, etiquetas, numero, filaImpar, ranking);
}

QString HTMLEngine::MatrixRow(const QString& fila, const QStringList& ids, const QStringList& etiquetas,
                              int numero, bool filaImpar, const QString& ranking) {
    // For each of the two row colours the template's value wins, and the survey's own setting is
    // used when the template has none. The two are decided separately, so one may come from each
    // source.
    QString impar = Encuesta.ValorDesdeHTMLTemplate("MatrixBGColorOddRow");
    if (impar.isEmpty()) {
        impar = Encuesta.MatrizColorFilaImpar();
    }
    QString par = Encuesta.ValorDesdeHTMLTemplate("MatrixBGColorEvenRow");
    if (par.isEmpty()) {
        par = Encuesta.MatrizColorFilaPar();
    }
    QString html = Piece(QStringLiteral("p09_p2_evaluacion"));
    // The white and the alternating colour cannot be mixed up: the closing percent signs belong to
    // the placeholder, so replacing the shorter name leaves the longer one whole. The row text
    // uses the question style, as the block's title does.
    Fill(html, {{"%%bgcolor%%", QStringLiteral("#FFFFFF")},
                {"%%qvarquestion%%", PreguntaHaciaWeb(fila)},
                {"%%bgcoloralternate%%", gRutinasGlobales::SQLiteColorToWeb(filaImpar ? impar : par)}});
    // The radio piece comes first so that the entries after it fill its placeholders. Ids set the
    // number of buttons, which keeps at(i) in range; a missing label gives an empty accessible
    // name.
    const auto fill = [&](QString copy, int i) {
        // The scale's labels stand in the head only; each button is named by its column's label.
        Fill(copy, {{"%%qvarradio%%", Piece(QStringLiteral("htmlformradio"))},
                    {"%%qvarname%%", Name(numero)},
                    {"%%qvarvalue%%", ids.at(i)},
                    {"%%qvararia%%",
                     QStringLiteral(" aria-label=\"") + AttributeText(etiquetas.value(i)) + QLatin1Char('"')},
                    {"%%cbchecked%%", ranking + QStringLiteral("#checked:a") + ids.at(i) + QLatin1Char('#')},
                    {"%%onclick%%", QString()}});
        // In a ranking the click handler travels in front of the checked marker, and the usual
        // click placeholder is emptied, so a button gets one handler at most. For id 17 the marker
        // is "#checked:a17#"; in a plain matrix it stands alone.
        return copy;
    };
    return AnswerBlocks::Expand(html, static_cast<int>(ids.size()), fill, QString());
}

// Ends the block that HTML_P09_p1_Evaluacion begins, for matrix and ranking alike; no placeholder
// is filled here, so the piece goes out as fetched.
QString HTMLEngine::HTML_P09_p3_Evaluacion() {
    return Piece(QStringLiteral("p09_p3_evaluacion"));
}
