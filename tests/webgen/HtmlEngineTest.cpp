// The HTML engine on the survey of every question type: the page form (question numbers, marks,
// note, buttons), the renderers of each type and their edge cases, the author texts in HTML, the
// form module and the preview page.
#include <QRegularExpression>

#include "common/platform/Exceptions.h"
#include "common/text/NamedTextPieces.h"
#include "document/Encuestas.h"
#include "document/Preguntas.h"
#include "webgen/HTMLEngine.h"
#include "webgen/WebSurveyFixture.h"

// Static forwarders to the engine's single renderers, so a test can pass one question's ids,
// labels and attribute directly instead of storing them in the survey. The question's text is
// fixed as Q (Row for a ranking row), along with arguments the tests don't vary.
struct HTMLEngineTestAccess {
    // On entry counter holds the number of questions before the page, on return the number up to
    // its end. Calls in page order continue the numbering; a test that renders a later page alone
    // must set it first, as with counter = 4 for the choices page.
    static QString Page(HTMLEngine& e, int pagid, int position, int& counter) {
        return e.HTMLPage(pagid, position, counter);
    }
    // Side 1 yields the class ovs-top and side 2 ovs-left; an empty max leaves maxlength out.
    static QString Text(HTMLEngine& e, const QString& attribute, int n, int side, const QString& max) {
        return e.HTML_P01_Texto("Q", attribute, n, side, max);
    }
    static QString TextArea(HTMLEngine& e, const QString& attribute, int n) {
        return e.HTML_P02_TextoMultiple("Q", attribute, n, 1);
    }
    static QString Radio(HTMLEngine& e, const QStringList& ids, const QStringList& labels,
                         const QString& attribute, int n) {
        return e.HTML_P03_RadioColumna("Q", ids, labels, attribute, n, 1);
    }
    static QString Boxes(HTMLEngine& e, const QStringList& ids, const QStringList& labels,
                         const QString& attribute, int n) {
        return e.HTML_P07_CheckboxFila("Q", ids, labels, attribute, n, 2);
    }
    static QString Popup(HTMLEngine& e, const QStringList& ids, const QStringList& labels, int n) {
        return e.HTML_P05_PopupMenu("Q", ids, labels, n, 1);
    }
    static QString List(HTMLEngine& e, const QStringList& ids, const QStringList& labels, int n) {
        return e.HTML_P08_Listbox("Q", ids, labels, n, 2);
    }
    static QString Date(HTMLEngine& e, const QString& format, int n) {
        return e.HTML_P11_Date("Q", format, n, 1);
    }
    // The ids double as column labels, so the label of the button with value 42 reads 42 too.
    static QString RankingRow(HTMLEngine& e, const QStringList& ids, int n, bool odd, int first) {
        return e.HTML_P09_p2_Clasificacion("Row", ids, ids, n, odd, first);
    }
    static QString Question(HTMLEngine& e, const QString& text) { return e.PreguntaHaciaWeb(text); }
    static QString AnswerText(HTMLEngine& e, const QString& text) { return e.RespuestaHaciaWeb(text); }
    // The script the engine collects for the body's onload. It is a running text: each renderer
    // with an extra box appends to what earlier calls left, so a test on one engine sees the sum
    // of its calls.
    static QString& OnLoad(HTMLEngine& e) { return e.PreviewHTMLOnLoad; }
};

namespace {

using Access = HTMLEngineTestAccess;
using HtmlEngine = WebSurveyFixture;

int Count(const QString& text, const QString& what) {
    return static_cast<int>(text.count(what));
}

// The names of the form elements, in page order, each once.
QStringList Names(const QString& html) {
    // The leading space ties the match to a whole attribute, so that another attribute merely
    // ending in name is not taken for it.
    static const QRegularExpression name(QStringLiteral(" name=\"([^\"]*)\""));
    QStringList names;
    for (const QRegularExpressionMatch& match : name.globalMatch(html)) {
        // The radio buttons or check boxes of one question share a name; without this test the
        // list would hold it once per option.
        if (!names.contains(match.captured(1))) {
            names << match.captured(1);
        }
    }
    return names;
}

}  // namespace

// One counter runs through the pages in order, so a question's field name depends on all the pages
// before it: the first page ends at 4 and the second therefore starts at q5. An extra box takes
// its question's number and uses up none.
TEST_F(HtmlEngine, PagesNameTheirQuestionsByTheirNumberInTheWholeSurvey) {
    HTMLEngine engine(&db);
    int counter = 0;
    const struct {
        int pagid;
        QStringList names;
        int counterAfter;
    } pages[] = {
        {welcome, {"q1", "q2", "q3", "q3_extra", "q4", "avanzar", "frompage"}, 4},
        {choices,
         {"q5", "q6[]", "q7[]", "q7_extra", "q8[]", "q9", "q10", "q11", "q12", "avanzar", "frompage"},
         12},
        {dates, {"q13", "q14", "q15", "avanzar", "frompage"}, 15},
        {thanks, {}, 15},
    };
    // The position is the page's place counted from 1 and goes into the hidden frompage field. It
    // is separate from counter, which counts questions.
    int position = 0;
    for (const auto& page : pages) {
        const QString html = Access::Page(engine, page.pagid, ++position, counter);
        EXPECT_EQ(Names(html), page.names) << position;
        EXPECT_EQ(counter, page.counterAfter);
        // The final page has no form fields, hence no frompage, and leaves the counter at 15.
        if (!page.names.isEmpty()) {
            EXPECT_TRUE(html.contains(
                QString("<input type=\"hidden\" name=\"frompage\" value=\"%1\">\n").arg(position)));
        }
    }
    // Check boxes and lists: their group carries the question's id; no id repeats on a page.
    const QString second = Access::Page(engine, choices, 2, counter = 4);
    // The id is the plain question name, while the name of a multiple choice ends in [] so that
    // PHP receives all its values as an array.
    for (const char* group : {"<fieldset class=\"ovs-item ovs-checkbox ovs-column ovs-top\" id=\"q6\">",
                              "<select class=\"ovs-field\" id=\"q8\" name=\"q8[]\" size=\"5\" MULTIPLE>"}) {
        EXPECT_TRUE(second.contains(group)) << group;
    }
    // Ids must be unique in an HTML document. The options of one question share their name, so
    // giving each of them an id made from it would fail here.
    QStringList ids;
    for (const QRegularExpressionMatch& m : QRegularExpression(" id=\"([^\"]*)\"").globalMatch(second)) {
        EXPECT_FALSE(ids.contains(m.captured(1))) << m.captured(1).toStdString();
        ids << m.captured(1);
    }
}

TEST_F(HtmlEngine, RequiredMarksTheNoteAndTheButtonsFollowTheSettings) {
    Encuestas settings(&db);
    ASSERT_EQ(settings.ActualizarBotonBack(true), 1);
    ASSERT_EQ(settings.ActualizarContinuarEncuesta(true), 1);
    ASSERT_EQ(settings.ActualizarPreguntasEnumeradas(true), 1);
    HTMLEngine engine(&db);
    int counter = 0;
    const QString first = Access::Page(engine, welcome, 1, counter);
    // Number, styled text, mark; the first page offers neither Back nor Save.
    EXPECT_TRUE(first.contains("<span class=\"question\">1) Name? * </span>")) << first.toStdString();
    // An optional question's text ends right at the closing tag, without even the space that
    // precedes a mark.
    EXPECT_TRUE(first.contains("<span class=\"question\">2) Comments?</span>"));
    EXPECT_TRUE(first.contains("<small><cite>* Required answer</cite></small><br/>\n"));
    EXPECT_FALSE(first.contains("volver"));
    EXPECT_FALSE(first.contains("guardar"));

    // A survey open to everybody has no Save & Continue Later, whatever the setting.
    const QString second = Access::Page(engine, choices, 2, counter);
    // Back is a submit button too, so on a page with required questions its click calls
    // SetDoNotValidate before the form is submitted. The dates page below has nothing required and
    // its Back has no such call.
    EXPECT_TRUE(
        second.contains("<input type=\"submit\" name=\"volver\" class=\"submit\" value=\"Back\" "
                        "onclick=\"return SetDoNotValidate();\" />"));
    EXPECT_FALSE(second.contains("guardar"));
    // The matrix is numbered once, at its title; its rows carry neither number nor mark.
    EXPECT_TRUE(second.contains("<span class=\"question\">9) <em>Grid</em> title</span>"))
        << second.toStdString();
    EXPECT_TRUE(second.contains("<span class=\"question\">Row A?</span>"));

    // No required question on the dates page: no note, plain endings; by invitation, Save appears.
    // An engine reads the settings once, as the generator writes the whole survey from one reading:
    // one made after the change sees it.
    ASSERT_EQ(settings.ActualizarTipoInvitacion(true, "a", "b", "c", "d", "e"), 1);
    // Rendering moves the counter past the page's three questions, so its value is kept and put
    // back for the second engine to number the same page alike.
    const int atDates = counter;
    EXPECT_FALSE(Access::Page(engine, dates, 3, counter).contains("guardar"));
    counter = atDates;
    HTMLEngine byInvitation(&db);
    const QString third = Access::Page(byInvitation, dates, 3, counter);
    EXPECT_FALSE(third.contains("<cite>"));
    EXPECT_TRUE(third.contains("name=\"volver\" class=\"submit\" value=\"Back\" />"));
    EXPECT_TRUE(third.contains("name=\"guardar\" class=\"submit\" value=\"Save &amp; Continue Later\" />"));

    // A final page: its text and questions only.
    EXPECT_EQ(Access::Page(engine, thanks, 4, counter),
              "<span class=\"page\">Thank you for completing the survey.</span><br><br>\n");
}

TEST_F(HtmlEngine, ARequiredMatrixRowMarksTheGroupAndTheRowsAlternateAcrossGroups) {
    // Row B is required first and Row A only later, so the two effects show apart: the note at the
    // foot of the page and the mark in the matrix title.
    Preguntas q(&db);
    ASSERT_EQ(q.ActualizarRequerido(questions["Row B"], true), 1);
    HTMLEngine engine(&db);
    int counter = 4;
    QString page = Access::Page(engine, choices, 2, counter);
    // Only a first row marks the title, but any required row brings the note.
    EXPECT_TRUE(page.contains("<span class=\"question\"><em>Grid</em> title</span>"));
    // The engine made before this update still shows the new mark below: a question's required
    // flag is read when the page is rendered, unlike the survey's settings, which are read once
    // for an engine.
    ASSERT_EQ(q.ActualizarRequerido(questions["Row A"], true), 1);
    page = Access::Page(engine, choices, 2, counter = 4);
    EXPECT_TRUE(page.contains("<span class=\"question\"><em>Grid</em> title * </span>"));
    // Collects the background of each matrix row in page order; the pattern accepts upper-case
    // hexadecimal digits only.
    const QStringList colours = [&] {
        QStringList found;
        for (const QRegularExpressionMatch& m :
             QRegularExpression("<tr style=\"background-color:(#[0-9A-F]+)\">").globalMatch(page)) {
            found << m.captured(1);
        }
        return found;
    }();
    EXPECT_EQ(colours, (QStringList{"#E8F0F6", "#FFFFFF", "#E8F0F6"}));
    // All the groups and rows stand in a single table, opened and closed once, however many
    // questions it spans.
    EXPECT_EQ(Count(page, "<table class=\"ovs-matrix\">"), 1);
    EXPECT_EQ(Count(page, "</table>"), 1);
    EXPECT_TRUE(page.contains("<caption class=\"ovs-item-text\" style=\"background-color:#C4DCEB\">"));
    // A template without a title colour: the title keeps the page's background.
    Sql("DELETE FROM htmdtemplate WHERE descripcion = 'BGEvaluationQuestionTitle'");
    // The same engine sees the deletion, so the template's colour is looked up as the page is
    // rendered.
    page = Access::Page(engine, choices, 2, counter = 4);
    EXPECT_TRUE(page.contains("<caption class=\"ovs-item-text\" style=\"background-color:transparent\">"));
}

// The attribute reads lines;columns. With 1;30 the box is a single-line input of size 30, with
// 4;40 a textarea of 4 rows and 40 columns. The box belongs to the last option.
TEST_F(HtmlEngine, ChoiceQuestionsWireTheirOtherField) {
    HTMLEngine engine(&db);
    const QStringList ids{"31", "32", "33"}, labels{"Red", "Blue", "Other"};
    const QString radio = Access::Radio(engine, ids, labels, "1;30", 7);
    // Of three radio buttons the first two disable the box and only the last enables it, since
    // choosing one button clears the others without a click on them.
    EXPECT_EQ(Count(radio, "onclick=\"document.zuzidarivedud.q7_extra.disabled = true\"#checked:a"), 2);
    EXPECT_TRUE(radio.contains(
        "value=\"33\" onclick=\"document.zuzidarivedud.q7_extra.disabled = false\"#checked:a33#>"));
    EXPECT_TRUE(
        radio.contains("<input type=\"text\" class=\"ovs-other\" name=\"q7_extra\" value=\"#value:q7#\" "
                       "size=\"30\" aria-label=\"Other\">"));
    // The box starts disabled, as no option is chosen when the empty form loads.
    EXPECT_EQ(Access::OnLoad(engine), "document.zuzidarivedud.q7_extra.disabled = true;");

    const QString boxes = Access::Boxes(engine, ids, labels, "4;40", 8);
    // Check boxes are independent, so only the last one has a handler, and it flips the box's
    // state at each click. This works only if the box starts disabled, which the flip in the
    // onload script below brings about.
    EXPECT_EQ(Count(boxes, "onclick"), 1);
    EXPECT_TRUE(
        boxes.contains("name=\"q8[]\" value=\"33\" onclick=\"document.zuzidarivedud.q8_extra.disabled = "
                       "!document.zuzidarivedud.q8_extra.disabled\"#checked:a33#>"));
    EXPECT_TRUE(
        boxes.contains("<textarea class=\"ovs-other\" name=\"q8_extra\" rows=\"4\" cols=\"40\" "
                       "aria-label=\"Other\">#value:q8#</textarea>"));
    // The text begins with the separator because the radio question's script from above is still
    // in the engine; a renderer appends and must not overwrite it.
    EXPECT_TRUE(
        Access::OnLoad(engine).endsWith(";document.zuzidarivedud.q8_extra.disabled = "
                                        "!document.zuzidarivedud.q8_extra.disabled;"));

    // Each attribute with the HTML it leads to. Columns that are absent or no number become 20, so
    // 2 gives 2 rows of 20; 10;25 shows that the lines may have two digits.
    const struct {
        const char* attribute;
        const char* field;  // what stands after the last answer
    } others[] = {
        {"0", "</label> </div>"},
        {"10;25", "rows=\"10\" cols=\"25\""},
        {"2", "rows=\"2\" cols=\"20\""},
        {"1", "size=\"20\""},
        // No lines, no box, as every part of the program reads it.
        {"", "</label> </div>"},
        {"1;\" onfocus=\"alert(1)", "size=\"20\""},
    };
    for (const auto& other : others) {
        // A single option is also the last one, so it carries the box.
        const QString html = Access::Radio(engine, {"1"}, {"Only"}, other.attribute, 3);
        EXPECT_TRUE(html.contains(other.field)) << other.attribute << "\n" << html.toStdString();
        // The columns are taken as a number, so no text after the semicolon gets into the tag.
        EXPECT_FALSE(html.contains("onfocus"));
    }
    // Without answers: the block shrinks to nothing, and no other field stands anywhere.
    const QString none = Access::Radio(engine, {}, {}, "1;30", 9);
    // The box stands beside the last answer; with no answers there is neither a box nor any other
    // mention of the question's field.
    EXPECT_FALSE(none.contains("q9"));
    EXPECT_TRUE(none.contains("<div class=\"ovs-choices\"></div>"));
}

TEST_F(HtmlEngine, PopupsAndListsHoldPlainOptions) {
    HTMLEngine engine(&db);
    // An option element holds text only, so the style tags are escaped and show as typed. The $1
    // and the closing backslash must come through unchanged: they would not if the label were used
    // as the replacement text of a pattern that gives them a meaning.
    const QString popup = Access::Popup(engine, {"4", "5"}, {"<em>A</em> & $1", "B\\"}, 3);
    // The blank first option lets the popup start unanswered. Browsers preselect the first option
    // of a popup, so without it the first answer would be sent by respondents who chose nothing.
    EXPECT_TRUE(
        popup.contains("<select class=\"ovs-field\" id=\"q3\" name=\"q3\">\n"
                       "<option value=\"\">&nbsp;</option>\n"
                       "<option value=\"4\"#selected:a4#>&lt;em&gt;A&lt;/em&gt; &amp; $1</option>\n"
                       "<option value=\"5\"#selected:a5#>B\\</option>\n</select>"))
        << popup.toStdString();
    // A list allows several choices, so its name ends in [] and it needs no blank option.
    const QString list = Access::List(engine, {"6"}, {"C"}, 4);
    EXPECT_TRUE(list.contains("<div class=\"ovs-item ovs-list ovs-left\">"));
    EXPECT_TRUE(list.contains(
        "id=\"q4\" name=\"q4[]\" size=\"5\" MULTIPLE>\n<option value=\"6\"#selected:a6#>C</option>"));
    // Without answers the select element is still closed, and the page around it stays whole.
    EXPECT_TRUE(Access::List(engine, {}, {}, 4).contains("MULTIPLE>\n</select>"));
}

TEST_F(HtmlEngine, TextAndDateFieldsTakeTheirSizesFromTheQuestion) {
    HTMLEngine engine(&db);
    // For a text field the second number is the width: 1;40 gives size 40. The whole output is
    // compared, which also fixes the label's link to the field through the id q12.
    EXPECT_EQ(
        Access::Text(engine, "1;40", 12, 1, "100"),
        "<div class=\"ovs-item ovs-text ovs-top\">\n"
        "<label class=\"ovs-item-text\" for=\"q12\"><span class=\"question\">Q</span></label><br>\n"
        "<input type=\"text\" class=\"ovs-field\" id=\"q12\" name=\"q12\" value=\"#value:q12#\" size=\"40\" "
        "maxlength=\"100\">\n</div>\n");
    // No limit: no maxlength; a size that is no number: the usual size.
    const QString unlimited = Access::Text(engine, "7", 1, 2, "");
    // The tag closing right after the size proves that an empty limit adds no maxlength.
    EXPECT_TRUE(unlimited.contains("size=\"20\">")) << unlimited.toStdString();
    EXPECT_TRUE(unlimited.contains("ovs-left"));
    EXPECT_TRUE(Access::TextArea(engine, "6;60", 2).contains("rows=\"6\" cols=\"60\">#value:q2#</textarea>"));

    // In each pair the first value gives the order (0 day first, 1 month first, 2 year first) and
    // the second is true for a two-digit year. The length is the format's letters plus two, the
    // room for two separators: mmddyy has 6 and gives 8, mmddyyyy has 8 and gives 10.
    const struct {
        const char* format;
        const char* pair;
        const char* length;
    } dates[] = {
        {"mmddyyyy", "1, false", "10"},
        {"mmddyy", "1, true", "8"},
        {"ddmmyyyy", "0, false", "10"},
        {"ddmmyy", "0, true", "8"},
        {"yyyymmdd", "2, false", "10"},
        {"yymmdd", "2, true", "8"},
        {"yyyyddmm", "", "10"},
        {"yyddmm", "", "8"},
        {"", "", ""},
    };
    for (const auto& date : dates) {
        const QString html = Access::Date(engine, date.format, 5);
        // The visible size is 10 for each format; only maxlength varies, and an empty format has
        // none. The strings of the table are never null, so looking at their first character is
        // enough to tell an empty one.
        const QString field = QString("size=\"10\"") +
                              (*date.length ? QString(" maxlength=\"%1\"").arg(date.length) : QString());
        if (*date.pair) {
            // The handler first asks whether ovPopCalendar exists, so a click does nothing as long
            // as the calendar has not defined it.
            EXPECT_TRUE(html.contains(field +
                                      "> <button type=\"button\" class=\"ovs-calendar-button\" onclick=\"if "
                                      "(self.ovPopCalendar) ovPopCalendar(document.zuzidarivedud.q5, " +
                                      QString(date.pair) + ");\""))
                << date.format << html.toStdString();
        } else {
            // A format the calendar cannot write: a plain field.
            EXPECT_TRUE(html.contains(field + ">\n</div>")) << date.format << html.toStdString();
        }
    }
}

TEST_F(HtmlEngine, RankingButtonsCallTheRankingScriptBeforeTheirMarker) {
    HTMLEngine engine(&db);
    // The arguments 7 and 3 in the script call are the value passed as first and the number of
    // ids.
    const QString row = Access::RankingRow(engine, {"41", "42", "43"}, 8, false, 7);
    EXPECT_TRUE(
        row.contains("<input type=\"radio\" name=\"q8\" value=\"42\" aria-label=\"42\" "
                     "onclick=\"radio_ranking(this, 7, 3)\"#checked:a42#>"))
        << row.toStdString();
    // A row that is not odd is white; the shaded colour goes to the odd ones.
    EXPECT_TRUE(row.startsWith("<tr style=\"background-color:#FFFFFF\">"));
}

TEST_F(HtmlEngine, AuthorTextsAreTextOnlyAndStyledByTheTemplateOrTheFonts) {
    HTMLEngine engine(&db);
    // The break element is set before a carriage return, which stays in the text. A line feed
    // alone gets none, so c follows b without a visible break, while the lone carriage return in
    // the next check does get one.
    EXPECT_EQ(Access::Question(engine, "a\r\nb\nc"), "<span class=\"question\">a<br/>\r\nb\nc</span>");
    EXPECT_EQ(Access::Question(engine, "a\rb"), "<span class=\"question\">a<br/>\rb</span>");
    EXPECT_EQ(Access::Question(engine, ""), "<span class=\"question\"></span>");
    // Answers have no template class here: the survey's fonts, as CSS; their line breaks stay.
    EXPECT_EQ(Access::AnswerText(engine, "x\ny"),
              "<span style=\"font-family:Arial, Helvetica, "
              "sans-serif;font-size:medium;color:#000000\">x\ny</span>");
    // The size is a step from medium: +2 passes large and gives x-large. From the font name the
    // quote, semicolon and equals sign are dropped, so it cannot leave the style attribute, and
    // 255,0,16 becomes FF, 00 and 10 in hexadecimal.
    Sql("UPDATE htmdatributos SET valor = '+2' WHERE descripcion = 'respuestatamano'");
    Sql("UPDATE htmdatributos SET valor = 'Evil\"; onmouseover=x' WHERE descripcion = 'respuestafuente'");
    Sql("UPDATE htmdatributos SET valor = '255,0,16' WHERE descripcion = 'respuestacolor'");
    EXPECT_EQ(Access::AnswerText(engine, "x"),
              "<span style=\"font-family:Evil onmouseoverx;font-size:x-large;color:#FF0010\">x</span>");

    // Style tags stay markup; everything else an author writes is text, and nothing in it reads
    // as a placeholder, an answer block or an answer marker.
    const QString hostile = Access::Question(engine,
                                             "<strong>b</strong> <script>\"&amp;\" %%qvarname%% "
                                             "{section}x{/section} #value:q1# caf\u00e9 \u8abf");
    // The ampersand is escaped even in a typed entity, so the reader sees exactly what the author
    // wrote. An opening brace as a reference is enough to break a block tag, so the closing one
    // stays. Characters beyond ASCII become decimal references: U+8ABF is 35519.
    EXPECT_EQ(hostile,
              "<span class=\"question\"><strong>b</strong> &lt;script&gt;&quot;&amp;amp;&quot; "
              "&#37;&#37;qvarname&#37;&#37; &#123;section}x&#123;/section} &#35;value:q1&#35; "
              "caf&#233; &#35519;</span>");
    // Template values are stored in Base64. The class name holds a quote, which must be escaped or
    // it would end the class attribute early.
    Sql("UPDATE htmdtemplate SET valor = '" + QString("a\" b").toUtf8().toBase64() +
        "' WHERE descripcion = 'cssquestion'");
    EXPECT_EQ(Access::Question(engine, "x"), "<span class=\"a&quot; b\">x</span>");
}

TEST_F(HtmlEngine, TheSurveysEncodingWhenItUsesOne) {
    UseEncoding(5);  // Shift_JIS
    HTMLEngine engine(&db);
    // Shift_JIS has the Cyrillic letter and the kanji but no accented e, so only the latter turns
    // into a reference below.
    EXPECT_EQ(engine.OutputEncoding().Name(), "Shift_JIS");
    // Characters the encoding holds stay characters; the others become references.
    EXPECT_EQ(Access::Question(engine, "\u8abf\u00e9\u0416"),
              "<span class=\"question\">\u8abf&#233;\u0416</span>");
    UseEncoding(0);
    // With the setting at 0 the output is UTF-8.
    EXPECT_TRUE(HTMLEngine(&db).OutputEncoding().IsUtf8());
}

TEST_F(HtmlEngine, TheFormModuleHoldsEveryPageInANowdocUnderItsPosition) {
    HTMLEngine engine(&db);
    // In a PHP nowdoc neither dollar signs nor backslashes are interpreted, so the forms need no
    // escaping for PHP; only the closing marker must not clash with their text.
    const QString module = engine.CrearHTMLModulo();
    // The first page has required questions, so its form runs check_form with the page's position
    // on submit.
    EXPECT_TRUE(
        module.startsWith("<?PHP\n$SurveyHTMLForm[1] = <<<'EOS'\n<form name=\"zuzidarivedud\" "
                          "action=\"survey.php\" method=\"post\" onsubmit=\"return check_form(1)\">\n"));
    EXPECT_TRUE(module.contains("</form>\nEOS;\n\n$SurveyHTMLForm[2] = <<<'EOS'\n"));
    // The dates page has no required question, a calendar frame, and its own numbers.
    EXPECT_TRUE(
        module.contains("$SurveyHTMLForm[3] = <<<'EOS'\n<form name=\"zuzidarivedud\" action=\"survey.php\" "
                        "method=\"post\">\n"));
    // The calendar frame follows the end of the form but still belongs to the page's nowdoc.
    EXPECT_TRUE(
        module.contains("</form>\n<iframe width=\"174\" height=\"189\" name=\"gToday:normal:agenda.js\" "
                        "id=\"gToday:normal:agenda.js\" src=\"resources/ipopeng.html\""));
    EXPECT_EQ(Count(module, "<iframe"), 1);
    // The module numbers through the whole survey: 4 questions on the first page and 8 on the
    // second make the dates page start at 13.
    EXPECT_TRUE(module.contains("name=\"q13\""));
    // After the forms, the answer fields of each page form, lists marked.
    EXPECT_TRUE(module.endsWith(
        "</form>\nEOS;\n\n"
        "$SurveyHTMLFields[1] = array('q1' => false, 'q2' => false, 'q3' => false, 'q3_extra' => false, "
        "'q4' => false);\n"
        "$SurveyHTMLFields[2] = array('q5' => false, 'q6' => true, 'q7' => true, 'q7_extra' => false, "
        "'q8' => true, 'q9' => false, 'q10' => false, 'q11' => false, 'q12' => false);\n"
        "$SurveyHTMLFields[3] = array('q13' => false, 'q14' => false, 'q15' => false);\n"
        "$SurveyHTMLFields[4] = array();\n$SurveyHTMLFields[5] = array();\n\n?>"))
        << module.right(400).toStdString();
    EXPECT_EQ(Count(module, "<<<'EOS'"), 5);
    EXPECT_FALSE(module.contains("inva"));

    // A form holding the marker gets another one; invitations bring four more forms.
    ASSERT_EQ(
        Encuestas(&db).ActualizarTipoInvitacion(true, "Code \u00e9", "Enter EOS", "Wrong", "Again", "Later"),
        1);
    const QString invited = HTMLEngine(&db).CrearHTMLModulo();
    // The marker is changed as soon as the form's text contains it, even in the middle of a line
    // as here.
    EXPECT_TRUE(invited.contains(
        "$SurveyHTMLForm['inva'] = <<<'EOS_1'\n<form name=\"zuzidarivedud\" action=\"survey.php\""));
    EXPECT_TRUE(invited.contains("Enter EOS</p>"));
    EXPECT_TRUE(invited.contains("Code &#233;</label>"));
    // The marker is chosen for each form by itself: invb needs the longer one, while invc and invd
    // return to the plain one.
    for (const char* key : {"'invb'] = <<<'EOS_1'", "'invc'] = <<<'EOS'", "'invd'] = <<<'EOS'"}) {
        EXPECT_TRUE(invited.contains(key)) << key;
    }
    EXPECT_TRUE(invited.endsWith("Later</p>\n</div>\n\nEOS;\n\n?>")) << invited.right(80).toStdString();
    // A saved message left empty (blanks only, too): the invitee still reads that the answers were
    // kept and how to come back.
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "Code", "Enter", "Wrong", "Again", " \n "), 1);
    EXPECT_TRUE(HTMLEngine(&db).CrearHTMLModulo().endsWith(
        "<p class=\"ovs-invitation-message\">Your answers so far have been saved. To continue the survey "
        "later, open the link in your invitation e-mail again, or open this survey's address and enter "
        "your invitation code.</p>\n</div>\n\nEOS;\n\n?>"))
        << HTMLEngine(&db).CrearHTMLModulo().right(300).toStdString();
}

TEST_F(HtmlEngine, APieceMissingFromTheStoreEndsTheRunWithItsName) {
    // With the store empty the first piece the run asks for is already not found, so the message
    // names htmlformtext_top.
    NamedTextPieces::Replace({});
    try {
        HTMLEngine(&db).CrearHTMLModulo();
        // Without this line the test would pass when nothing is thrown.
        FAIL() << "no failure";
    } catch (const ZuzidarIvedudException& failure) {
        EXPECT_EQ(failure.Message(), "Framework Fatal Error - htmlformtext_top not found");
    }
}

TEST_F(HtmlEngine, ThePreviewShowsOnePageEmptyAndNumberedFromOne) {
    Encuestas settings(&db);
    ASSERT_EQ(settings.ActualizarPreguntasEnumeradas(true), 1);
    HTMLEngine engine(&db);
    const QString preview = engine.CrearHTMLPreview(choices);
    // A page with required questions loads the check script, as the served page does.
    EXPECT_TRUE(
        preview.startsWith("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"description\" content=\"Survey\">\n<title>Your choices</title>\n"
                           "<script src=\"resources/SurveyValidations.js\"></script>\n<style>"));
    // Field names start at q1 in a preview, so the survey's question 7, the one with an extra box,
    // is q3 here, in the script as well as in the fields.
    EXPECT_TRUE(
        preview.contains("<body onload=\"document.zuzidarivedud.q3_extra.disabled = "
                         "!document.zuzidarivedud.q3_extra.disabled;\">"));
    // The form has no action and no onsubmit, unlike the served one.
    EXPECT_TRUE(preview.contains("<form name=\"zuzidarivedud\" method=\"post\">\n"));
    EXPECT_TRUE(preview.contains("name=\"q1\""));
    // The page holds eight questions, so q8 is the last name.
    EXPECT_FALSE(preview.contains("name=\"q9\""));
    EXPECT_TRUE(preview.contains("5) Country?"));  // the survey's own numbers
    EXPECT_TRUE(preview.contains("<input type=\"hidden\" name=\"frompage\" value=\"0\">"));
    // A preview has no answers to fill in, so each placeholder must be taken out or it would show
    // up in the page.
    for (const char* marker : {"#value:", "#checked:", "#selected:", "%%"}) {
        EXPECT_FALSE(preview.contains(marker)) << marker;
    }
    // The text field's value attribute goes with its marker.
    EXPECT_TRUE(
        preview.contains("<input type=\"text\" class=\"ovs-field\" id=\"q8\" name=\"q8\" size=\"40\" "
                         "maxlength=\"384\">"));
    // Here only the marker goes and the tag closes right after the value, so no option is
    // preselected by it.
    EXPECT_TRUE(preview.contains("<option value=\"7\">Chile</option>"));

    // A date page loads the calendar's script and holds its frame; no other page does. Its ranking
    // calls the check script.
    const QString dated = engine.CrearHTMLPreview(dates);
    EXPECT_TRUE(
        dated.contains("<script src=\"resources/SurveyValidations.js\"></script><script "
                       "src=\"resources/plugins.js\"></script>\n<style>"));
    EXPECT_TRUE(dated.contains("</form>\n<iframe "));
    // The preview before this one, from the same engine, had an onload script for its extra box.
    // The empty one here shows that each preview starts its script afresh.
    EXPECT_TRUE(dated.contains("<body onload=\"\">"));
    EXPECT_FALSE(preview.contains("plugins.js"));
}
