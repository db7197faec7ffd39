// The page logic of the class file run by PHP with every problem reported: the answer checks and
// the next page over a table of answer states, unanswered questions included, without a warning;
// the server's checks beside the check script's in Node on the same page forms; a respondent's
// answers refilled, escaped, after Back and after a refused page; and the written web survey in
// Chromium with its scripts off: the server refuses what the check script refuses with them on,
// and typed markup comes back as text.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "common/platform/SafeFileWriter.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "support/peers/Peers.h"
#include "webgen/CheckScriptFixture.h"
#include "webgen/CrearScript.h"
#include "webgen/JavaScriptEngine.h"
#include "webgen/PHPEngine.h"
#include "webgen/PhpFixture.h"
#include "webgen/WebSurveyFixture.h"
#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"
#include "webgen/cRespuestas.h"

namespace {

// Runs a harness of tests/webgen on the cases; its JSON answer, or null with the program's output
// as the failure.
QJsonArray RunHarness(const QString& program, const QString& harness, const QString& script,
                      const QJsonArray& cases, const QString& folder) {
    // The input file takes its name from the harness, so two harnesses can run in one folder
    // without overwriting each other's cases: CheckFormHarness.js reads CheckFormHarness.json, and
    // PageLogicHarness.php reads PageLogicHarness.json.
    const QString input = QDir(folder).filePath(QFileInfo(harness).baseName() + ".json");
    // The checks in here are EXPECT and not ASSERT, because an ASSERT returns without a value and
    // so works only in a void function. After a failure the code runs on and may return an empty
    // or short array, so callers must bound their loops by its size.
    EXPECT_EQ(WriteWholeFile(input, QJsonDocument(cases).toJson()), "");
    QStringList arguments{SourceDir() + "/tests/webgen/" + harness, script, input};
    if (program == "php") {
        // The -d options must stand before the script's path, since PHP hands whatever follows the
        // path to the script itself. With display_errors on, a message that PHP prints goes into
        // the output, where it spoils the JSON and fails the parse below.
        arguments = QStringList{"-d", "error_reporting=E_ALL", "-d", "display_errors=1"} + arguments;
    }
    const CommandResult run = Peers::RunCommand(program, arguments, {}, 120000);
    EXPECT_TRUE(run.ok()) << run.output.toStdString();
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(run.output.toUtf8(), &error);
    EXPECT_TRUE(answer.isArray()) << error.errorString().toStdString() << "\n" << run.output.toStdString();
    // Each case needs exactly one result at the same position, because callers match results to
    // their tables by index alone. The output goes into the message so that a harness that stopped
    // halfway can be seen.
    EXPECT_EQ(answer.array().size(), cases.size()) << run.output.toStdString();
    return answer.array();
}

// A JSON value as the text of a failure.
std::string AsText(const QJsonObject& object) {
    // The compact form keeps a failure message on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
std::string AsText(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

// The names of an error list, or of the questions expected there, in one order.
QStringList Sorted(QStringList names) {
    // The sort is by text and not by number, so q6, q7, q8, q12 becomes q12, q6, q7, q8. That is
    // also the order in which QJsonObject::keys() returns names, and the two lists are compared as
    // they stand.
    names.sort();
    return names;
}

// ---- Answer states on the survey of SurveyFixture ----

class PageLogicPeer : public PhpSurveyFixture {
  protected:
    // The id is passed as text because a browser posts text: the session then holds "12" and not
    // 12, and the PHP code compares the same kind of value as in a real request.
    QString Id(const QString& answer) const { return QString::number(Answer(answer)); }
    // Builds the value of a group of boxes or a multiple list, which is an array even when one
    // answer is chosen.
    QJsonArray Ids(const QStringList& names) const {
        QJsonArray ids;
        for (const QString& name : names) {
            ids.append(Id(name));
        }
        return ids;
    }

    ProgramPieces pieces;
};

// One row of the table: the page being left, the answers in the session at that moment, the
// questions whose check must fail, and the page that must follow. A row with errors expects its
// own page as next. The errors may be listed in any order, since they are sorted before the
// comparison.
struct AnswerState {
    const char* what;
    int page;
    QJsonObject session;
    QStringList errors;
    int next;
};

}  // namespace

TEST_F(PageLogicPeer, ChecksAndNextPageOverAnswerStatesWithoutAWarning) {
    // The rules on boxes must be in the survey before WritePhpFiles writes the class. The rows for
    // page 3 that lead to pages 1 and 5 depend on them.
    RulesOnBoxes();
    const QString survey = folder.file("survey");
    WritePhpFiles(survey);

    // A valid first page that satisfies neither rule of the page, so it goes on to page 2. The
    // other rows vary one answer of it at a time.
    const QJsonObject page1 = {{"q1", "Ann"}, {"q3", Id("Colour/Red")}, {"q4", Id("Size/M")}};
    // The session is taken by value, so the base answers stay unchanged for the next row. A change
    // replaces the entry of the same name or adds a new one: with(page1, {{"q4", S}}) keeps q1 and
    // q3 and swaps the size. It cannot remove an entry, which is why the row where pets were never
    // posted spells out its whole session.
    const auto with = [](QJsonObject session, const QJsonObject& changes) {
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            session.insert(change.key(), change.value());
        }
        return session;
    };
    const QJsonObject page2 = {{"q6", Ids({"Pets/Cat"})},
                               {"q7", Ids({"Sports/Golf"})},
                               {"q8", Ids({"Tools/Drill"})},
                               {"q12", "ann@example.org"}};
    // Rows for page 1 try its rules in turn: red with small goes to 3, red with large or green
    // goes to 4, anything else to 2. Rows for page 3 hold answers from page 2, because its rules
    // look back at them: cat and dog lead to 1, a saw or polo to 5, otherwise 4. The wrong shapes
    // matter as much: an array for a text counts as unanswered, and a single value where boxes
    // give an array matches no rule, so polo held that way leads to 4 and not 5.
    const AnswerState states[] = {
        {"nothing answered", 1, {}, {"q1", "q3"}, 1},
        {"empty answers", 1, {{"q1", ""}, {"q3", ""}, {"q3_extra", ""}}, {"q1", "q3"}, 1},
        {"answers of the wrong shape", 1, {{"q1", QJsonArray{"Ann"}}, {"q3", QJsonArray{}}}, {"q1", "q3"}, 1},
        {"red and medium: otherwise", 1, page1, {}, 2},
        {"red and small: all of the first rule", 1, with(page1, {{"q4", Id("Size/S")}}), {}, 3},
        {"red and large: any of the second", 1, with(page1, {{"q4", Id("Size/L")}}), {}, 4},
        {"green, no size", 1, {{"q1", "Ann"}, {"q3", Id("Colour/Green")}}, {}, 4},
        {"blue, the other answer, unnamed", 1, with(page1, {{"q3", Id("Colour/Blue")}}), {"q3"}, 1},
        {"blue named", 1, with(page1, {{"q3", Id("Colour/Blue")}, {"q3_extra", "Navy"}}), {}, 4},
        {"a name too long", 1, with(page1, {{"q1", QString(201, 'x')}}), {"q1"}, 1},
        {"page 2 answered: always page 3", 2, page2, {}, 3},
        {"no pets", 2, with(page2, {{"q6", QJsonArray{}}}), {"q6"}, 2},
        {"pets never posted",
         2,
         {{"q7", Ids({"Sports/Golf"})}, {"q8", Ids({"Tools/Drill"})}, {"q12", "a@b.cd"}},
         {"q6"},
         2},
        {"polo without its text", 2, with(page2, {{"q7", Ids({"Sports/Polo"})}}), {"q7"}, 2},
        {"polo named",
         2,
         with(page2, {{"q7", Ids({"Sports/Golf", "Sports/Polo"})}, {"q7_extra", "Bike"}}),
         {},
         3},
        {"nothing on page 2", 2, {}, {"q6", "q7", "q8", "q12"}, 2},
        {"both pets: all of a rule on boxes", 3, {{"q6", Ids({"Pets/Dog", "Pets/Cat"})}}, {}, 1},
        {"one pet, a saw: any of a rule on boxes and a list",
         3,
         {{"q6", Ids({"Pets/Cat"})}, {"q8", Ids({"Tools/Saw"})}},
         {},
         5},
        {"polo alone", 3, {{"q7", Ids({"Sports/Polo"})}}, {}, 5},
        {"boxes held as one answer", 3, {{"q6", Id("Pets/Cat")}, {"q7", Id("Sports/Polo")}}, {}, 4},
        {"nothing on page 3", 3, {}, {}, 4},
        {"a final page leads on", 4, {}, {}, 5},
    };
    QJsonArray cases;
    for (const AnswerState& state : states) {
        cases.append(QJsonObject{{"page", state.page}, {"session", state.session}});
    }
    const QJsonArray results =
        RunHarness("php", "PageLogicHarness.php", QDir(survey).filePath("resources/ZuzidarIvedud.class.php"),
                   cases, folder.path());
    // The bound covers both sizes. RunHarness reports a wrong count without stopping the test, so
    // a short or empty result must not be read past its end, nor a long one past the table.
    for (qsizetype i = 0; i < results.size() && i < std::ssize(states); ++i) {
        const QJsonObject result = results.at(i).toObject();
        // The errors arrive as an object keyed by question name. Comparing the whole key list
        // catches a check that fails without reason as well as one that is missing.
        EXPECT_EQ(result.value("errors").toObject().keys(), Sorted(states[i].errors)) << states[i].what;
        EXPECT_EQ(result.value("next").toInt(), states[i].next) << states[i].what;
        // PHP's messages for this one state are checked row by row, so the failure names the state
        // that raised the warning.
        EXPECT_TRUE(result.value("problems").toArray().isEmpty())
            << states[i].what << ": " << AsText(result.value("problems").toArray());
    }
}

// ---- The server's checks beside the check script's ----

namespace {

// A page form's field: its kind as the check script sees it, and the answer ids behind its
// buttons, boxes or options in their order.
struct FormField {
    // A text field leaves ids empty. For the other kinds the position in ids is what a FormState
    // names, so the order must be that of the buttons or options on the page.
    QString kind;
    QStringList ids;
};

// Runs each form state through both checks, the browser's and the server's, and holds them to one
// expected verdict. Fields() supplies what turns a position on the form into the answer id that
// the server sees.
class ChecksAgree : public CheckScriptFixture {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, since the update below changes a row of the survey that
        // it prepares.
        CheckScriptFixture::SetUp();
        Sql("UPDATE bdddconexionoriginal SET valor = '8' WHERE atributo = 'databasetype'");
    }

    // The answer fields of the survey's forms by name, as the web generator names them.
    QMap<QString, FormField> Fields() {
        // Walks the pages and their questions, both counted from 1, and gives each question a
        // running number that is not reset at a new page. The names therefore stay unique over the
        // whole survey, and one map can hold the fields of all pages.
        cPaginas paginas(&db);
        cPreguntas preguntas(&db);
        cRespuestas respuestas(&db);
        QMap<QString, FormField> fields;
        int n = 0;
        for (int p = 1; p <= paginas.Total(); ++p) {
            const int pagid = paginas.PagId(p);
            for (int k = 1; k <= preguntas.Total(pagid); ++k) {
                const int preid = preguntas.PreId(pagid, k);
                const int tipo = preguntas.TipId(preid);
                const QString name = QStringLiteral("q%1").arg(++n);
                FormField field;
                QStringList labels;
                // Fills ids and labels together; only the ids are kept, in the order returned.
                respuestas.Etiquetas(preid, field.ids, labels);
                // Types 3, 4, 9 and 10 give one choice by buttons, 6 and 7 boxes, 5 a menu with
                // one choice, and 8 a list with several. Any type not named here is treated as
                // text, so a new type with choices needs an entry of its own or its answers are
                // sent as typed text.
                field.kind = QList<int>{3, 4, 9, 10}.contains(tipo) ? "radio"
                             : tipo == 6 || tipo == 7               ? "checkbox"
                             : tipo == 5                            ? "popup"
                             : tipo == 8                            ? "list"
                                                                    : "text";
                fields.insert(name, field);
                // Only these four types can have a text beside an answer, and only when the
                // question's attribute is not "0". It becomes a separate text field named after
                // the question, such as q3_extra, and takes no number of its own.
                if ((tipo == 3 || tipo == 4 || tipo == 6 || tipo == 7) && preguntas.Atributo(preid) != "0") {
                    fields.insert(name + "_extra", {"text", {}});
                }
            }
        }
        return fields;
    }
};

// A form state: the value of each field, a text or the positions of the chosen buttons, boxes or
// options ("0,2"; "" for none).
using FormState = QMap<QString, QString>;

// Every required question of the survey answered as its check asks.
const FormState kAnswered = {
    {"q1", "Ann"},
    {"q3", "0"},
    {"q3_extra", ""},
    {"q6", "0"},
    {"q7", "0"},
    {"q7_extra", ""},
    {"q8", "1"},
    {"q10", "0"},
    {"q12", "ann@example.org"},
    {"q13", "15/06/2012"},
    {"q14", "0"},
    {"q15", "1"},
    {"q16", "42"},
    {"q17", "annie"},
    {"q18", "0"},
    {"q19", "x"},
    {"q20", "Once upon a time"},
    {"q21", "y"},
    {"q22", "12/31/1999"},
    {"q23", "12/31/99"},
    {"q24", "31/12/1999"},
    {"q25", "31/12/99"},
    {"q26", "1999-12-31"},
    {"q27", "99-12-31"},
    {"q28", "15/06/2010"},
    {"q29", "03/07/00"},
    {"q30", "2010/25/12"},
    {"q31", "0"},
    {"q32", "1"},
    {"q33", "0,1"},
    {"q33_extra", ""},
};

// One form state and its verdict. The changes apply on top of kAnswered, where every required
// question is valid, so a refusal can come only from the question that was changed.
struct PageCase {
    int page;
    FormState changes;
    const char* refused;  // the question whose check refuses the page; nullptr: the page is sent
};

// Turns "0,2" into 0 and 2. Skipping empty parts is what makes "" mean nothing chosen: without it
// the split would yield one empty part, toInt() would read it as 0, and the first answer would
// count as chosen.
QList<int> Positions(const QString& text) {
    QList<int> positions;
    for (const QString& position : text.split(',', Qt::SkipEmptyParts)) {
        positions << position.toInt();
    }
    return positions;
}

}  // namespace

TEST_F(ChecksAgree, TheServerRefusesWhatTheCheckScriptRefuses) {
    const QString script = folder.file("SurveyValidations.js");
    // ASSERT is used here since neither harness has anything to run without its file.
    ASSERT_EQ(WriteWholeFile(script, JavaScriptEngine(&db).CrearJSBuild().toUtf8()), "");
    const QString classFile = folder.file("ZuzidarIvedud.class.php");
    ASSERT_EQ(WriteWholeFile(classFile, PHPEngine(&db).CrearPHPClass().toUtf8()), "");
    // A syntax check first, so that a class PHP cannot parse is reported as that and not as a
    // failed harness run.
    const CommandResult lint = Peers::RunCommand("php", {"-l", classFile}, {}, 60000);
    ASSERT_TRUE(lint.ok()) << lint.output.toStdString();

    // The part before the @ has exactly 64 characters. This address must pass, and the row that
    // puts one more "a" in front, making 65, must be refused.
    const QString long64 = QString(64, 'a') + "@example.org";
    // Limits are tested from both sides: q16 refuses 17 and 120.01 but takes 18 and 120, q17 takes
    // ten characters and refuses eleven, q28 takes just the days of 2010. Date rows separate the
    // orders of day and month: q30 reads year, day, month, so 2010/25/12 passes and 2010/12/25
    // does not. 29/02/1900 fails because 1900 was no leap year. An empty q15 is reported under
    // q14. The row for page 4 with an empty q1 shows that a page's check leaves other pages'
    // questions alone.
    const PageCase cases[] = {
        {1, {}, nullptr},
        {2, {}, nullptr},
        {3, {}, nullptr},
        {6, {}, nullptr},
        {7, {}, nullptr},
        {8, {}, nullptr},
        {4, {{"q1", ""}}, nullptr},
        {1, {{"q1", ""}}, "q1"},
        {1, {{"q1", QString(200, 'x')}}, nullptr},
        {1, {{"q1", QString(201, 'x')}}, "q1"},
        {1, {{"q3", ""}}, "q3"},
        {1, {{"q3", "2"}}, "q3"},
        {1, {{"q3", "2"}, {"q3_extra", " \t "}}, "q3"},
        {1, {{"q3", "2"}, {"q3_extra", "Teal"}}, nullptr},
        {1, {{"q3", "1"}, {"q3_extra", ""}}, nullptr},
        {2, {{"q6", ""}}, "q6"},
        {2, {{"q6", "0,1"}}, nullptr},
        {2, {{"q7", "1"}}, "q7"},
        {2, {{"q7", "1"}, {"q7_extra", "Chess"}}, nullptr},
        {2, {{"q8", ""}}, "q8"},
        {2, {{"q8", "0,1"}}, nullptr},
        {2, {{"q10", ""}}, "q10"},
        {2, {{"q12", "ann@"}}, "q12"},
        {2, {{"q12", "ann@example"}}, "q12"},
        {2, {{"q12", " ann@example.org"}}, "q12"},
        {2, {{"q12", "ann@example.org "}}, "q12"},
        {2, {{"q12", "ann@b@example.org"}}, "q12"},
        {2, {{"q12", "ann@-example.org"}}, "q12"},
        {2, {{"q12", "a.b+c@mail.example.co.uk"}}, nullptr},
        {2, {{"q12", long64}}, nullptr},
        {2, {{"q12", "a" + long64}}, "q12"},
        {2, {{"q12", ""}}, "q12"},
        {3, {{"q13", "06/03/2010"}}, "q13"},
        {3, {{"q13", "07/03/2010"}}, nullptr},
        {3, {{"q13", "31/02/2012"}}, "q13"},
        {3, {{"q13", "2012-06-15"}}, "q13"},
        {3, {{"q14", ""}}, "q14"},
        {3, {{"q15", ""}}, "q14"},
        {6, {{"q16", "17"}}, "q16"},
        {6, {{"q16", "18"}}, nullptr},
        {6, {{"q16", "120"}}, nullptr},
        {6, {{"q16", "120.01"}}, "q16"},
        {6, {{"q16", "42,5"}}, nullptr},
        {6, {{"q16", "+42."}}, nullptr},
        {6, {{"q16", " 42 "}}, nullptr},
        {6, {{"q16", "4 2"}}, "q16"},
        {6, {{"q16", "4e1"}}, "q16"},
        {6, {{"q16", "forty"}}, "q16"},
        {6, {{"q16", ""}}, "q16"},
        {6, {{"q17", ""}}, "q17"},
        {6, {{"q17", "abcdefghij"}}, nullptr},
        {6, {{"q17", "abcdefghijk"}}, "q17"},
        {6, {{"q18", "-5"}}, nullptr},
        {6, {{"q18", "-5.01"}}, "q18"},
        {6, {{"q18", "100000"}}, nullptr},
        {6, {{"q19", ""}}, "q19"},
        {6, {{"q19", "  "}}, nullptr},
        {6, {{"q20", "abcd"}}, "q20"},
        {6, {{"q20", "abcde"}}, nullptr},
        {6, {{"q20", "ab\nc"}}, nullptr},
        {6, {{"q20", "ab\U0001F600c"}}, "q20"},
        {6, {{"q20", "abcd\u00e9"}}, nullptr},
        {6, {{"q21", ""}}, "q21"},
        {7, {{"q22", "13/01/2012"}}, "q22"},
        {7, {{"q22", "02/29/2012"}}, nullptr},
        {7, {{"q22", "02/29/2011"}}, "q22"},
        {7, {{"q22", "1-2-2012"}}, nullptr},
        {7, {{"q22", "01/02-2012"}}, "q22"},
        {7, {{"q22", "001/02/2012"}}, "q22"},
        {7, {{"q22", "01/02/12"}}, "q22"},
        {7, {{"q22", " 01/02/2012"}}, "q22"},
        {7, {{"q23", "02/29/12"}}, nullptr},
        {7, {{"q23", "02/29/2012"}}, "q23"},
        {7, {{"q24", "29.02.2000"}}, nullptr},
        {7, {{"q24", "29/02/1900"}}, "q24"},
        {7, {{"q25", "31/04/10"}}, "q25"},
        {7, {{"q26", "2010/03/07"}}, nullptr},
        {7, {{"q26", "10-03-07"}}, "q26"},
        {7, {{"q27", "10/03/07"}}, nullptr},
        {7, {{"q27", ""}}, "q27"},
        {7, {{"q28", "31/12/2009"}}, "q28"},
        {7, {{"q28", "01/01/2010"}}, nullptr},
        {7, {{"q28", "31/12/2010"}}, nullptr},
        {7, {{"q28", "01/01/2011"}}, "q28"},
        {7, {{"q28", "30/02/2010"}}, "q28"},
        {7, {{"q29", "03/06/00"}}, "q29"},
        {7, {{"q29", "12/31/49"}}, nullptr},
        {7, {{"q29", "01/01/50"}}, "q29"},
        {7, {{"q30", "2010/25/12"}}, nullptr},
        {7, {{"q30", "2010/12/25"}}, "q30"},
        {8, {{"q31", ""}}, "q31"},
        {8, {{"q32", ""}}, "q32"},
        {8, {{"q33", "0"}}, "q33"},
        {8, {{"q33", "0,1,2"}}, nullptr},
        {8, {{"q33", "0,1,2,3"}}, "q33"},
        {8, {{"q33", "0,3"}}, "q33"},
        {8, {{"q33", "0,3"}, {"q33_extra", "Figs"}}, nullptr},
    };

    // The same forms as the browser hands them to the check script, and as the survey script
    // stores what the browser sends: a line break as CR LF, no entry for a radio group, boxes or
    // a list with nothing chosen, the empty text for a popup menu without a choice.
    const QMap<QString, FormField> fields = Fields();
    // The two arrays grow in step, one entry each per case, so one index leads to the case, the
    // script's verdict and the server's.
    QJsonArray forms, sessions;
    for (const PageCase& c : cases) {
        // A copy, so that no change reaches the next case. Questions absent from kAnswered, such
        // as q2 or q4, get an entry neither in the form nor in the session, just like questions
        // left unanswered.
        FormState state = kAnswered;
        for (auto change = c.changes.cbegin(); change != c.changes.cend(); ++change) {
            state.insert(change.key(), change.value());
        }
        // Both objects hold the answers of all pages, not only of the page under test. The page
        // number sent along decides which of them are checked.
        QJsonObject form, session;
        for (auto value = state.cbegin(); value != state.cend(); ++value) {
            const FormField field = fields.value(value.key());
            if (field.kind == "text") {
                form.insert(value.key(), QJsonObject{{"kind", "text"}, {"value", value.value()}});
                // The copy is needed because replace() works in place and the map's value is
                // const. The added CR counts towards a length: "ab\nc" has four characters here
                // but five in the session, which reaches the minimum of q20, while "abcd" stays
                // below it.
                session.insert(value.key(), QString(value.value()).replace("\n", "\r\n"));
                continue;
            }
            // The same choice in two forms: the check script looks at positions among the buttons,
            // the server at answer ids.
            QJsonArray chosen, ids;
            for (const int position : Positions(value.value())) {
                chosen.append(position);
                // value() returns an empty string for a position beyond the list, where at() would
                // stop the program.
                ids.append(field.ids.value(position));
            }
            form.insert(
                value.key(),
                QJsonObject{{"kind", field.kind}, {"count", int(field.ids.size())}, {"chosen", chosen}});
            // Several answers are possible here, so the session gets an array even for a single
            // one, as PHP builds it from a name ending in [].
            if (field.kind == "checkbox" || field.kind == "list") {
                if (!ids.isEmpty()) {
                    session.insert(value.key(), ids);
                }
            } else if (!ids.isEmpty() || field.kind == "popup") {
                // One answer is held as plain text and not as an array. An unchosen radio group
                // does not get this far, so the empty text is stored only for a popup.
                session.insert(value.key(), ids.isEmpty() ? QString() : ids.first().toString());
            }
        }
        forms.append(QJsonObject{{"page", c.page}, {"fields", form}});
        sessions.append(QJsonObject{{"page", c.page}, {"session", session}});
    }
    const QJsonArray browser = RunHarness("node", "CheckFormHarness.js", script, forms, folder.path());
    const QJsonArray server = RunHarness("php", "PageLogicHarness.php", classFile, sessions, folder.path());
    // Either harness may have returned fewer results after a reported failure; the shortest of the
    // three lists sets the end.
    for (qsizetype i = 0; i < browser.size() && i < server.size() && i < std::ssize(cases); ++i) {
        const PageCase& c = cases[i];
        // The message names only what differs from the valid answers, for example: page 1 q3="2"
        // q3_extra="Teal".
        QStringList changes;
        for (auto change = c.changes.cbegin(); change != c.changes.cend(); ++change) {
            changes << change.key() + "=\"" + change.value() + "\"";
        }
        const std::string what =
            QStringLiteral("page %1 %2").arg(c.page).arg(changes.join(' ')).toStdString();
        const QJsonObject sent = browser.at(i).toObject();
        const QJsonObject checked = server.at(i).toObject();
        // The script's verdict is a single yes or no, while the server's below must also name the
        // question. Each is compared with the table and not with the other, so an error shared by
        // both sides still fails.
        EXPECT_EQ(sent.value("sent").toBool(), c.refused == nullptr) << "check script, " << what;
        EXPECT_EQ(checked.value("errors").toObject().keys(),
                  c.refused ? QStringList{c.refused} : QStringList{})
            << "server, " << what;
        // A refused page stays; a page sent goes on as its rules say.
        EXPECT_EQ(checked.value("next").toInt() == c.page, c.refused != nullptr) << what;
        // Checked for accepted and refused pages alike: a PHP warning fails the case even when the
        // verdict is right.
        EXPECT_TRUE(checked.value("problems").toArray().isEmpty()) << what;
    }
}

// ---- A respondent's answers back in the pages ----

namespace {

// Serves pages whose fields carry the markers that the survey script replaces with the session's
// answers. The expected markup in the test depends on the exact text written here, so the two must
// change together.
class RefillPeer : public PageLogicPeer {
  protected:
    // The forms module of pages 1 to 3, their answer fields as the web generator writes them.
    QByteArray Forms() const {
        // Puts a marker right behind each value's closing quote, with no space between. The script
        // replaces it with " CHECKED" or with nothing, so the tag ends either in CHECKED> or
        // directly in the quote and >.
        const auto buttons = [this](const char* type, const QString& name, const QStringList& answers) {
            QString html;
            for (const QString& answer : answers) {
                html += QStringLiteral("<input type=\"%1\" name=\"%2\" value=\"%3\"#checked:a%3#>")
                            .arg(type, name, Id(answer));
            }
            return html;
        };
        const auto options = [this](const QStringList& answers) {
            QString html;
            for (const QString& answer : answers) {
                // The label is the part after the slash: "Country/Peru" shows Peru, while its id
                // is the value sent.
                html += QStringLiteral("<option value=\"%1\"#selected:a%1#>%2</option>")
                            .arg(Id(answer), answer.section('/', 1));
            }
            return html;
        };
        const auto text = [](int n, const char* name) {
            // The number and the name are separate because the text beside an answer uses its
            // question's marker: text(3, "q3_extra") gives #value:q3#. There is no clash with q3
            // itself, whose buttons use #checked markers and no #value.
            return QStringLiteral("<input type=\"text\" name=\"%1\" value=\"#value:q%2#\">").arg(name).arg(n);
        };
        // The list position gives the page, the first entry being page 1. The names of boxes and
        // multiple lists end in [], without which PHP would keep only the last of several posted
        // values.
        const QStringList pages = {
            text(1, "q1") + "<textarea name=\"q2\">#value:q2#</textarea>" +
                buttons("radio", "q3", {"Colour/Red", "Colour/Green", "Colour/Blue"}) + text(3, "q3_extra") +
                buttons("radio", "q4", {"Size/S", "Size/M", "Size/L"}),
            "<select name=\"q5\"><option value=\"\">&nbsp;</option>" +
                options({"Country/Chile", "Country/Peru"}) + "</select>" +
                buttons("checkbox", "q6[]", {"Pets/Cat", "Pets/Dog"}) +
                buttons("checkbox", "q7[]", {"Sports/Golf", "Sports/Polo"}) + text(7, "q7_extra") +
                "<select name=\"q8[]\" size=\"5\" MULTIPLE>" + options({"Tools/Saw", "Tools/Drill"}) +
                "</select>" + text(12, "q12"),
            text(13, "q13"),
        };
        return FormsModule(pages);
    }

    // The survey served from a new folder, with a forms module of its own.
    QString Serve() {
        // The answers' database lies beside the survey folder and not inside it, so it is outside
        // the folder that is served.
        ServerValue("sqlitedb", folder.file("answers.sqlite"));
        const QString survey = folder.file("survey");
        WritePhpFiles(survey);
        WriteResources(survey, Forms());
        return survey;
    }
};

// The page's name and body of a reply.
QPair<int, QString> Shown(const HttpReply& reply) {
    static const QRegularExpression marker("<p>page-([0-9])</p>");
    const QString body = QString::fromUtf8(reply.body);
    // A reply other than 200 gives its negative status, for example -500, which can equal no page
    // and appears in the failure. A 200 without the marker gives 0, since an empty capture
    // converts to 0.
    return {reply.status == 200 ? marker.match(body).captured(1).toInt() : -reply.status, body};
}

}  // namespace

TEST_F(RefillPeer, AnswersComeBackEscapedAfterBackAndAfterARefusedPage) {
    PhpServer php(Serve());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // The closing > is part of each pattern and keeps them apart: value="7"> cannot match inside
    // value="7" CHECKED>, so an unchecked answer is really shown to be unchecked.
    const auto checked = [this](const QString& answer) { return "value=\"" + Id(answer) + "\" CHECKED>"; };
    const auto unchecked = [this](const QString& answer) { return "value=\"" + Id(answer) + "\">"; };
    const auto selected = [this](const QString& answer) { return "value=\"" + Id(answer) + "\" SELECTED>"; };

    // The first request has no session yet: the fields must be empty and the markers gone, not
    // left standing in the page. The two names are reused for later replies through std::tie.
    auto [page, body] = Shown(php.Get("/survey.php"));
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(body.contains("name=\"q1\" value=\"\">")) << body.toStdString();
    EXPECT_FALSE(body.contains("#value:") || body.contains("#checked:")) << body.toStdString();

    // Red and medium lead to page 2; back on page 1 every answer stands as typed, as text.
    const QString typed = "\"><script>alert(1)</script>";
    // Each text attacks a different spot: q1 closes the attribute, q2 closes the textarea and
    // holds an entity already written out, and q3_extra contains a marker of the forms module
    // itself. The order counts, since the refused copy below changes entry 1, which is q1.
    const QList<QPair<QString, QString>> first = {{"frompage", "1"},
                                                  {"q1", typed},
                                                  {"q2", "a\r\n</textarea><b>&amp;"},
                                                  {"q3", Id("Colour/Red")},
                                                  {"q3_extra", "#checked:a" + Id("Colour/Green") + "# 'x'"},
                                                  {"q4", Id("Size/M")}};
    std::tie(page, body) = Shown(php.Post("/survey.php", first));
    EXPECT_EQ(page, 2) << body.toStdString();
    // Page 2 is sent without answers, yet Back returns to page 1: the checks must not hold a
    // respondent who goes back.
    std::tie(page, body) = Shown(php.Post("/survey.php", {{"frompage", "2"}, {"volver", "Back"}}));
    EXPECT_EQ(page, 1) << body.toStdString();
    EXPECT_TRUE(body.contains("name=\"q1\" value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">"))
        << body.toStdString();
    // The typed &amp; must come back as &amp;amp;, because only then does the browser show the
    // five characters that were typed. The line break stays CR LF as it was posted.
    EXPECT_TRUE(body.contains("<textarea name=\"q2\">a\r\n&lt;/textarea&gt;&lt;b&gt;&amp;amp;</textarea>"))
        << body.toStdString();
    EXPECT_TRUE(body.contains(checked("Colour/Red")) && body.contains(unchecked("Colour/Green")) &&
                body.contains(unchecked("Colour/Blue")))
        << body.toStdString();
    // The typed marker must survive as text. If the script replaced markers again in text it had
    // just inserted, the marker would vanish from the value.
    EXPECT_TRUE(
        body.contains("name=\"q3_extra\" value=\"#checked:a" + Id("Colour/Green") + "# &#039;x&#039;\">"))
        << body.toStdString();
    EXPECT_TRUE(body.contains(checked("Size/M")) && body.contains(unchecked("Size/S"))) << body.toStdString();
    EXPECT_FALSE(body.contains("<script>")) << body.toStdString();

    // A page the checks refuse comes back with its message and what was given.
    QList<QPair<QString, QString>> refused = first;
    // Emptying the name makes only this answer invalid, so the other answers show whether a
    // refusal loses them.
    refused[1].second = "";
    std::tie(page, body) = Shown(php.Post("/survey.php", refused));
    EXPECT_EQ(page, 1) << body.toStdString();
    EXPECT_TRUE(body.contains("Name please")) << body.toStdString();
    EXPECT_TRUE(body.contains(checked("Colour/Red")) && body.contains(checked("Size/M")))
        << body.toStdString();

    // The refused attempt left the session on page 1 with an empty name, so the valid answers are
    // posted again to reach page 2.
    std::tie(page, body) = Shown(php.Post("/survey.php", first));
    EXPECT_EQ(page, 2) << body.toStdString();
    // Polo is chosen with only a blank beside it and the address has no dot in its domain, so
    // these two are refused while the pets are valid. The repeated q7[] reaches PHP as an array of
    // two.
    std::tie(page, body) = Shown(php.Post("/survey.php", {{"frompage", "2"},
                                                          {"q5", Id("Country/Peru")},
                                                          {"q6[]", Id("Pets/Dog")},
                                                          {"q7[]", Id("Sports/Golf")},
                                                          {"q7[]", Id("Sports/Polo")},
                                                          {"q7_extra", " "},
                                                          {"q8[]", Id("Tools/Drill")},
                                                          {"q12", "ann@example"}}));
    EXPECT_EQ(page, 2) << body.toStdString();
    // Both failures are reported at once, and the message of the valid question must not appear
    // with them.
    EXPECT_TRUE(body.contains("Sports please") && body.contains("Email please") &&
                !body.contains("Pets please"))
        << body.toStdString();
    // The wrong answers come back along with the right ones, so that they can be corrected and
    // need not be entered again. The saw is matched together with its option tag, as a list entry
    // left unselected.
    EXPECT_TRUE(body.contains(selected("Country/Peru")) && body.contains(unchecked("Pets/Cat")) &&
                body.contains(checked("Pets/Dog")) && body.contains(checked("Sports/Golf")) &&
                body.contains(checked("Sports/Polo")) && body.contains(selected("Tools/Drill")) &&
                body.contains("<option value=\"" + Id("Tools/Saw") + "\">") &&
                body.contains("name=\"q12\" value=\"ann@example\">"))
        << body.toStdString();
    // Asked once at the end, so it covers every request above, including the refused ones.
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// ---- The written web survey in Chromium ----

namespace {

// The test's values as the script's `given`.
QString Given(const QJsonObject& values) {
    // JSON text is also a valid JavaScript literal, so no further quoting is needed. The line must
    // come before kAttempts, which reads given.url as soon as it runs.
    return "const given = " + QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)) + ";\n";
}

// The web survey as the writer writes it for the survey of every question type, with a Back button,
// installed on SQLite and served.
class WrittenSurvey : public WebSurveyFixture {
  protected:
    QString Write() {
        // SQLite creates a missing database file but not a missing folder, so the folder is made
        // before the installation. It lies beside the site and not within it.
        EXPECT_TRUE(QDir().mkpath(folder.file("data")));
        EXPECT_EQ(ParametrosDataBase(&db).InsertarConexionSQLiteOriginal(folder.file("data/answers.sqlite")),
                  1);
        // Like the other changes to the survey here, this must precede CrearScript_PHP, which
        // writes the pages from the database. The tests press the Back button by its name, volver.
        EXPECT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
        // The final pages end here, sending nobody to another site.
        Sql("UPDATE pagddatos SET url = ''");
        const QString site = folder.file("site");
        const OutcomeWith<CrearScript::Escritura> written = CrearScript(&db).CrearScript_PHP(site);
        EXPECT_TRUE(written.Written()) << written.value.problemas.join('\n').toStdString();
        // The script is named without a path, so the site has to be the working folder. The
        // installation must be finished before a server starts on the folder.
        const CommandResult install = Peers::RunCommand("php", {"install.php"}, {.workingFolder = site});
        EXPECT_TRUE(install.ok()) << install.output.toStdString();
        return site;
    }
    QString Id(const QString& answer) const { return QString::number(Answer(answer)); }
};

// The browser's side of each attempt, with the test's values in `given`: a fresh session in the one browser,
// the page's scripts on or off, the answers of a page put in as a respondent puts them, the page sent with a
// button.
const char kAttempts[] = R"(
const url = given.url;
const cdp = await context.newCDPSession(page);
const alerts = [];
page.on('dialog', async (dialog) => { alerts.push(dialog.message()); await dialog.dismiss(); });
let scriptsOn = false;
async function start(scripts) {
  scriptsOn = scripts;
  await context.clearCookies();
  await cdp.send('Emulation.setScriptExecutionDisabled', {value: !scripts});
  await page.goto(url);
}
async function answer(answers) {
  // The page template carries the check script; the stand-in template does not yet.
  if (scriptsOn && !(await page.evaluate(() => typeof check_form === 'function'))) {
    await page.addScriptTag({url: 'resources/SurveyValidations.js'});
  }
  for (const [name, how, value] of answers) {
    const field = `[name="${name}"]` + (how === 'check' || how === 'uncheck' ? `[value="${value}"]` : '');
    if (how === 'check') await page.check(field);
    else if (how === 'uncheck') await page.uncheck(field);
    else if (how === 'select') await page.selectOption(field, value);
    else await page.fill(field, value);
  }
}
async function send(button) {
  alerts.length = 0;
  await page.click(`input[name="${button}"]`);
  const position = page.locator('input[name="frompage"]');
  return {page: (await position.count()) ? await position.inputValue() : 'none', alerts: [...alerts],
          text: (await page.textContent('body')).replace(/\s+/g, ' ')};
}
)";

}  // namespace

// With its scripts off the browser sends what its check script would keep back: the server keeps
// the page and says why, as the script says it with them on.
TEST_F(WrittenSurvey, WithoutScriptsTheServerRefusesWhatTheCheckScriptRefuses) {
    PhpServer php(Write());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // Each entry is a field, an action and a value, the triple that answer() takes apart in the
    // browser. The lists are valid pages, and the cases add entries to them.
    const QJsonArray page1 = {QJsonArray{"q1", "fill", "Ann"}, QJsonArray{"q3", "check", Id("Colour/Red")},
                              QJsonArray{"q4", "check", Id("Size/M")}};
    const QJsonArray page2 = {QJsonArray{"q6[]", "check", Id("Pets/Cat")},
                              QJsonArray{"q7[]", "check", Id("Sports/Golf")},
                              QJsonArray{"q8[]", "select", QJsonArray{Id("Tools/Saw")}},
                              QJsonArray{"q12", "fill", "ann@example.org"}};
    // The refusal is the question's message, used for both runs: as the text of the alert with
    // scripts on, and as text within the page with scripts off.
    const struct {
        int page;
        QJsonArray changes;
        const char* refusal;  // nullptr: the page goes on
    } cases[] = {
        {1, {}, nullptr},
        {1, {QJsonArray{"q1", "fill", ""}}, "Name please"},
        {1, {QJsonArray{"q3", "check", Id("Colour/Blue")}}, "Colour please"},
        {1,
         {QJsonArray{"q3", "check", Id("Colour/Blue")}, QJsonArray{"q3_extra", "fill", "  "}},
         "Colour please"},
        {1, {QJsonArray{"q3", "check", Id("Colour/Blue")}, QJsonArray{"q3_extra", "fill", "Navy"}}, nullptr},
        {2, {}, nullptr},
        {2, {QJsonArray{"q6[]", "uncheck", Id("Pets/Cat")}}, "Pets please"},
        {2, {QJsonArray{"q7[]", "check", Id("Sports/Polo")}}, "Sports please"},
        {2, {QJsonArray{"q8[]", "select", QJsonArray{}}}, "Tools please"},
        {2, {QJsonArray{"q12", "fill", "ann@example"}}, "Email please"},
        {2, {QJsonArray{"q12", "fill", " ann@example.org"}}, "Email please"},
    };
    QJsonArray attempts;
    for (const auto& c : cases) {
        // Changes go behind the valid answers and are carried out in that order, so the later
        // action wins: a second fill replaces the text, another radio button releases the first,
        // and a new selection replaces the old one. Boxes add up instead, so checking polo leaves
        // golf checked, and removing the cat takes an uncheck of its own.
        QJsonArray answers = c.page == 1 ? page1 : page2;
        for (const QJsonValue& change : c.changes) {
            answers.append(change);
        }
        attempts.append(QJsonObject{{"page", c.page}, {"answers", answers}});
    }
    // Blue leads to a final page: the valid first page of the second page's attempts is red.
    const BrowserRun run = ChromiumBrowser::Run(
        Given({{"url", php.Url("/survey.php")}, {"first", page1}, {"attempts", attempts}}) + kAttempts + R"(
const results = [];
for (const attempt of given.attempts) {
  const result = {};
  for (const scripts of [true, false]) {
    await start(scripts);
    if (attempt.page === 2) {
      await answer(given.first);
      await send('avanzar');
    }
    await answer(attempt.answers);
    result[scripts ? 'on' : 'off'] = await send('avanzar');
  }
  results.push(result);
}
return results;
)",
        240000);
    // Stops here when the browser run failed, since run.value then has no results worth comparing.
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonArray results = run.value.toArray();
    // The equal sizes are asserted, so the loop may index the cases by the results without a
    // second bound.
    ASSERT_EQ(results.size(), std::ssize(cases)) << AsText(results);
    for (qsizetype i = 0; i < results.size(); ++i) {
        const auto& c = cases[i];
        const QJsonObject on = results.at(i)["on"].toObject();
        const QJsonObject off = results.at(i)["off"].toObject();
        const std::string what = "page " + std::to_string(c.page) + " " + AsText(c.changes) + " ";
        // An accepted page only has to be left. send() reports 'none' when the new page has no
        // frompage field, and that counts as leaving too, as with blue named, which leads to a
        // final page.
        if (c.refusal == nullptr) {
            EXPECT_NE(on["page"].toString(), QString::number(c.page)) << what << AsText(on);
            EXPECT_NE(off["page"].toString(), QString::number(c.page)) << what << AsText(off);
            continue;
        }
        EXPECT_EQ(on["page"].toString(), QString::number(c.page)) << what;
        // The whole list is compared, so a second alert or a different message fails as well.
        EXPECT_EQ(on["alerts"].toArray(), QJsonArray{c.refusal}) << what << AsText(on);
        EXPECT_EQ(off["page"].toString(), QString::number(c.page)) << what;
        // With scripts off no dialog can open, so the refusal must come from the server's reply:
        // the message is looked for in the page's text below.
        EXPECT_TRUE(off["alerts"].toArray().isEmpty()) << what;
        EXPECT_TRUE(off["text"].toString().contains(c.refusal))
            << what << off["text"].toString().toStdString();
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A respondent's text comes back after Back as it was typed, markup and all, as text.
TEST_F(WrittenSurvey, TypedMarkupComesBackAsTextAfterBack) {
    PhpServer php(Write());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    // The text tries to leave the attribute, to add a script that would change the title, and to
    // pass a marker that would check green. Green is not the answer given, so a replaced marker
    // would show.
    const QString typed =
        "\"><script>document.title='taken'</script><b>#checked:a" + Id("Colour/Green") + "#";
    // Scripts are off here, so an added script would not run. The script elements are therefore
    // counted on page 1 before the answers and again after Back, and a difference could only come
    // from the typed text.
    const BrowserRun run = ChromiumBrowser::Run(Given({{"url", php.Url("/survey.php")},
                                                       {"typed", typed},
                                                       {"red", Id("Colour/Red")},
                                                       {"medium", Id("Size/M")}}) +
                                                kAttempts + R"(
const typed = given.typed;
await start(false);
const scriptsBefore = await page.locator('script').count();
await answer([['q1', 'fill', typed], ['q2', 'fill', typed + '\n</textarea>'], ['q3', 'check', given.red],
              ['q3_extra', 'fill', typed], ['q4', 'check', given.medium]]);
const sent = await send('avanzar');
const back = await send('volver');
return {sent: sent.page, back: back.page, title: await page.title(),
        scripts: (await page.locator('script').count()) - scriptsBefore,
        q1: await page.inputValue('[name="q1"]'), q2: await page.inputValue('[name="q2"]'),
        q3_extra: await page.inputValue('[name="q3_extra"]'),
        checked: await page.locator('input[type="radio"]:checked').evaluateAll((all) => all.map((b) => b.value))};
)");
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonObject shown = run.value.toObject();
    // Red and medium lead to page 2, so Back starts from a page that was really reached and
    // returns to page 1.
    EXPECT_EQ(shown["sent"].toString(), "2");
    EXPECT_EQ(shown["back"].toString(), "1");
    EXPECT_NE(shown["title"].toString(), "taken");
    EXPECT_EQ(shown["scripts"].toInt(), 0);
    // The browser has decoded the entities by now. Equality with the typed text thus rules out
    // both missing escaping, which would cut the value at the quote, and double escaping, which
    // would leave entities visible.
    EXPECT_EQ(shown["q1"].toString(), typed);
    // The break is compared as a plain \n although the form posts CR LF, because a textarea's
    // value in the browser always uses \n.
    EXPECT_EQ(shown["q2"].toString(), typed + "\n</textarea>");
    EXPECT_EQ(shown["q3_extra"].toString(), typed);
    // The buttons are listed in document order, the colour before the size, and green must be
    // absent. The outer parentheses keep the comma within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(shown["checked"].toArray(), (QJsonArray{Id("Colour/Red"), Id("Size/M")}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}
