/*
 * Runs the survey check over a fixture survey that is first complete and then damaged in one way,
 * and compares the findings line by line. The fixture joins a code and its message into one
 * string, so code, text and order are tested together. Code 1 marks a fault that blocks the
 * script, 2 a warning that lets it pass and 4 good news. A table of cases drives the full check;
 * single tests then cover the marker file, the short check and a database statement that fails.
 */
#include <functional>

#include "common/platform/Exceptions.h"
#include "design/CheckFixture.h"
#include "design/SurveyCompiler.h"
#include "document/Paginas.h"
#include "document/Reglas.h"

namespace {

// Must stay above kCases: objects at namespace scope are initialised from top to bottom within a
// source file, and Ok() reads this array while kCases is being built.
const QString kServerOk[] = {"4 MySQL Hostname:  OK.", "4 MySQL Database:  OK.", "4 MySQL Username:  OK.",
                             "4 MySQL Prefix:  OK."};
const QString kPassed = "4 No errors found. Click \"Save Script\" to continue.";

// The settings refuse such names, but a document from elsewhere may still hold one.
void StoreScriptName(CheckedSurvey& t, const QString& name) {
    // Changes an existing row and adds none, so the document must already hold nombrearchivo. The
    // name goes into the SQL text between single quotes and must not contain one.
    t.Sql(QString("UPDATE encdatributo SET valor = '%1' WHERE descripcion = 'nombrearchivo'").arg(name));
}

// The four lines belong to the connection of the complete survey, so cases that change the
// connection write out their lines in full.
QStringList Ok(const QStringList& findings) {
    return QStringList(std::begin(kServerOk), std::end(kServerOk)) + findings;
}

// A fault made in the complete survey, and the lines of the full check that follow.
struct CheckCase {
    const char* name;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves just this lambda;
    // the test body then goes on to Compile.
    std::function<void(CheckedSurvey&)> make;
    QStringList lines;
};

// gtest finds this by argument-dependent lookup, so it has to live in the namespace of CheckCase.
// A failure then shows the case's name instead of raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

const CheckCase kCases[] = {
    {"Complete", [](CheckedSurvey&) {}, Ok({kPassed})},
    {"NoServerSettings",
     [](CheckedSurvey& t) { t.Sql("UPDATE bdddconexionoriginal SET valor = NULL"); },
     {"1 Error: There is no connection with the database."}},
    {"MySQLWithoutHostUserOnlyBlanks",
     [](CheckedSurvey& t) {
         // A user name of two blanks still gets its OK line, and the empty host does not keep the
         // other three fields from being looked at.
         ASSERT_EQ(ParametrosDataBase(&t.db).InsertarConexionMySQL323Original("h", "  ", "", "d", "", "t1"),
                   1);
         t.Sql("UPDATE bdddconexionoriginal SET valor = '' WHERE atributo = 'mysql323host'");
     },
     {"1 MySQL Hostname:  Empty Field", "4 MySQL Database:  OK.", "4 MySQL Username:  OK.",
      "4 MySQL Prefix:  OK."}},
    {"PostgreSQLWithoutDatabase",
     [](CheckedSurvey& t) {
         ASSERT_EQ(ParametrosDataBase(&t.db).InsertarConexionPostgreOriginal("h", "u", "", "d", "", "t1"), 1);
         t.Sql("UPDATE bdddconexionoriginal SET valor = NULL WHERE atributo = 'postgredb'");
     },
     {"4 PostgreSQL Hostname:  OK.", "1 PostgreSQL Database:  Empty Field", "4 PostgreSQL Username:  OK.",
      "4 PostgreSQL Prefix:  OK."}},
    {"SQLiteComplete",
     [](CheckedSurvey& t) {
         ASSERT_EQ(ParametrosDataBase(&t.db).InsertarConexionSQLiteOriginal("/srv/a.db"), 1);
     },
     {"4 SQLite Database:  OK.", kPassed}},
    {"KindWithoutScript",
     [](CheckedSurvey& t) {
         // The connection is stored without trouble; it is the check that turns this kind down,
         // with a single line and none for its fields.
         ASSERT_EQ(ParametrosDataBase(&t.db).InsertarConexionAccessPathOriginal("c:\\a.mdb", "", "t1"), 1);
     },
     {"1 Error: The survey's database type cannot be used. Please choose one in the Database Settings."}},
    {"PrefixNoPlainName",
     [](CheckedSurvey& t) {
         t.Sql("UPDATE bdddconexionoriginal SET valor = 't1; DROP' WHERE atributo = 'prefix'");
     },
     {"4 MySQL Hostname:  OK.", "4 MySQL Database:  OK.", "4 MySQL Username:  OK.",
      "1 MySQL Prefix:  Not a valid name: use a letter, then letters, digits or \"_\", at most 32 "
      "characters."}},
    {"OnePageOnly",
     [](CheckedSurvey& t) {
         // The rules go along with the pages, because a rule whose target page is gone adds a
         // finding of its own, as RuleToDeletedPage shows.
         t.Sql("DELETE FROM regdcondicion; DELETE FROM regddatos; DELETE FROM regdcondicionpagina");
         t.Sql(QStringLiteral("DELETE FROM pagddatos WHERE pagid <> %1").arg(t.thanks));
         // The page that is left becomes the first one; a survey with no page at position 1 is the
         // separate fault of NoFirstPage.
         t.Sql("UPDATE pagddatos SET orden = 1");
     },
     Ok({"1 Minimum Number of Pages:  Error: The survey requires at least two pages."})},
    {"ConditionedQuestionNotRequired",
     [](CheckedSurvey& t) { ASSERT_EQ(Preguntas(&t.db).ActualizarRequerido(t.questions["Size"], false), 1); },
     Ok({"1 Mandatory Values:  Error: One or more questions with conditions must be marked as \"Value "
         "required\"."})},
    {"EndlessCycle",
     [](CheckedSurvey& t) { ASSERT_GT(Reglas(&t.db).InsertarPorPagina(t.dates, t.welcome), 0); },
     Ok({"1 Conditions Check: One or more conditions can result in a never-ending survey."})},
    {"RuleToDeletedPage",
     [](CheckedSurvey& t) {
         // An id with no page behind it gives the same line as a real cycle.
         t.Sql(QStringLiteral("UPDATE regddatos SET truepagid = 99 WHERE regid = %1").arg(t.ruleOr));
     },
     Ok({"1 Conditions Check: One or more conditions can result in a never-ending survey."})},
    {"NoFirstPage", [](CheckedSurvey& t) { t.Sql("UPDATE pagddatos SET orden = orden + 1"); },
     Ok({"1 Survey Final Page:  The survey must have at least one final page."})},
    {"ByAnswerWithoutRules",
     [](CheckedSurvey& t) { ASSERT_GT(Reglas(&t.db).InsertarPorRespuesta(t.dates, t.thanks), 0); },
     Ok({"1 Conditions Structure: One or more conditions per answer are incomplete."})},
    {"SingleRuleToOtherwisePage",
     [](CheckedSurvey& t) {
         // The condition's own page and the target of its single rule are both thanks, so the
         // answer does not change the path. That earns a warning, and the script still passes.
         const int conid = Reglas(&t.db).InsertarPorRespuesta(t.dates, t.thanks);
         ASSERT_GT(
             Reglas(&t.db).InsertarReglaAPagina(conid, t.thanks, 1, "r", "and", {t.Answer("First/Good")}), 0);
         // A question used by a condition must be required; left optional, First would add the
         // Mandatory Values error and the case would no longer pass.
         ASSERT_EQ(Preguntas(&t.db).ActualizarRequerido(t.questions["First"], true), 1);
     },
     Ok({"2 Conditions Structure: One or more conditions per answer finish in the same page.", kPassed})},
    {"DateFilterNoMessageEndBeforeStart",
     [](CheckedSurvey& t) {
         // A null QTime beside a valid date means midnight: the start is 2 January 00:00 and the
         // end 1 January 23:00, one hour earlier. The missing message and the wrong order are both
         // reported.
         Encuestas(&t.db).ActualizarFiltro(false, false, true, "", QDateTime(QDate(2011, 1, 2), QTime()),
                                           QDateTime(QDate(2011, 1, 1), QTime(23, 0)), "");
     },
     Ok({"1 Filter by Date:  Missing error message",
         "1 Filter by date:  In the filter by date, the \"Start\" date is more recent than the \"End\" "
         "date."})},
    {"DateFilterSameStartAndEnd",
     [](CheckedSurvey& t) {
         const QDateTime when(QDate(2011, 1, 2), QTime(8, 0));
         // Equal moments are refused with the text for a reversed range, so the end has to be
         // strictly later than the start.
         Encuestas(&t.db).ActualizarFiltro(false, false, true, "", when, when, "Closed");
     },
     Ok({"1 Filter by date:  In the filter by date, the \"Start\" date is more recent than the \"End\" "
         "date."})},
    {"DateFilterOnlyEnd",
     [](CheckedSurvey& t) {
         Encuestas(&t.db).ActualizarFiltro(false, false, true, "", QDateTime(),
                                           QDateTime(QDate(2011, 1, 2), QTime()), "Closed");
     },
     Ok({kPassed})},
    {"DateFilterOff",
     [](CheckedSurvey& t) {
         Encuestas(&t.db).ActualizarFiltro(false, false, false, "", QDateTime(QDate(2012, 1, 1), QTime()),
                                           QDateTime(QDate(2011, 1, 1), QTime()), "");
     },
     Ok({kPassed})},
    // Continuing later, by invitation: the page after saving would be the program's own words.
    {"ContinueLaterWithoutMessage",
     [](CheckedSurvey& t) {
         // The last argument is the saved message. Two blanks count as empty, and the finding has
         // code 2, so the script still passes.
         ASSERT_EQ(Encuestas(&t.db).ActualizarTipoInvitacion(true, "Code?", "Join", "Wrong", "Taken", "  "),
                   1);
         ASSERT_EQ(Encuestas(&t.db).ActualizarContinuarEncuesta(true), 1);
     },
     Ok({"2 Save and Continue Later: The saved message is empty (Survey Settings).", kPassed})},
    {"ContinueLaterWithMessage",
     [](CheckedSurvey& t) {
         ASSERT_EQ(
             Encuestas(&t.db).ActualizarTipoInvitacion(true, "Code?", "Join", "Wrong", "Taken", "Saved"), 1);
         ASSERT_EQ(Encuestas(&t.db).ActualizarContinuarEncuesta(true), 1);
     },
     Ok({kPassed})},
    {"ContinueLaterOpenToEverybody",
     [](CheckedSurvey& t) { ASSERT_EQ(Encuestas(&t.db).ActualizarContinuarEncuesta(true), 1); },
     Ok({kPassed})},
    {"IpFilterNoMessage",
     [](CheckedSurvey& t) { Encuestas(&t.db).ActualizarFiltro(true, false, false, "", {}, {}, ""); },
     Ok({"1 Filter by Cookie/IP:  Missing error message"})},
    {"RangesWithoutBounds",
     [](CheckedSurvey& t) {
         Preguntas q(&t.db);
         for (const char* name : {"Comments", "Pets"}) {
             // The old range is removed before the new one goes in. Comments then has kind 1 and
             // Pets kind 3, and for both kinds two empty bounds are a fault.
             ASSERT_EQ(q.BorrarValidacion(t.questions[name]), 1);
             ASSERT_EQ(q.InsertarValidacion(t.questions[name], name[0] == 'C' ? 1 : 3, "", ""), 1);
         }
         // A date range without bounds, and a range with one bound, are no fault.
         ASSERT_EQ(q.BorrarValidacion(t.questions["Birthday"]), 1);
         ASSERT_EQ(q.InsertarValidacion(t.questions["Birthday"], 6, "", ""), 1);
         ASSERT_EQ(q.InsertarValidacion(t.questions["Tools"], 2, "", "7"), 1);
     },
     Ok({"1 Validation Values: At least one range value is required for the following question:  Comments",
         "1 Validation Values: At least one range value is required for the following question:  Pets"})},
    {"RangeOfDeletedQuestion",
     [](CheckedSurvey& t) { t.Sql("INSERT INTO predvalidacionatributo VALUES (2, 999, '', '')"); }, Ok({})},
    {"BlankScriptName", [](CheckedSurvey& t) { StoreScriptName(t, "   "); },
     Ok({"1 Script File: Error: Please fill the survey's script name."})},
    {"FinalPageWithoutAddress",
     [](CheckedSurvey& t) {
         ASSERT_EQ(Paginas(&t.db).Actualizar(t.closed, "Closed", "", "", "", true, "", true), t.closed);
     },
     Ok({"1 Final Pages: One or more final pages must have an URL."})},
    {"NoTemplateRows", [](CheckedSurvey& t) { Encuestas(&t.db).BorrarHTMLTemplate(); },
     Ok({"1 The HTML template used to create this survey does not exist. You must select another HTML "
         "template."})},
};

class SurveyCheckLines : public CheckedSurvey, public ::testing::WithParamInterface<CheckCase> {};

}  // namespace

// Lines, verdict and stored fingerprint are held against each other: a pass must end in kPassed
// and replace the planted clave, a failure must leave clave as it was.
TEST_P(SurveyCheckLines, TheFullCheckGivesTheseLinesAndOnlyAPassStoresTheFingerprint) {
    Complete();
    GetParam().make(*this);
    Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('clave', 'unchanged')");
    QList<int> codes;
    QStringList messages;
    const bool passed = SurveyCompiler(&db).Compile(codes, messages);
    EXPECT_EQ(Lines(codes, messages), GetParam().lines);
    // last() needs a list that is not empty, so a case must expect at least one line.
    EXPECT_EQ(passed, GetParam().lines.last() == kPassed);
    const QString clave = One("SELECT valor FROM verdcontrol WHERE descripcion = 'clave'");
    EXPECT_EQ(clave == "unchanged", !passed) << clave.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, SurveyCheckLines, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SurveyCheck = CheckedSurvey;

TEST_F(SurveyCheck, TheMarkerFileMakesAnEndlessCycleAWarning) {
    Complete();
    ASSERT_GT(Reglas(&db).InsertarPorPagina(dates, welcome), 0);
    PutMarkerFile();
    QList<int> codes;
    QStringList messages;
    EXPECT_TRUE(SurveyCompiler(&db).Compile(codes, messages));
    EXPECT_EQ(
        Lines(codes, messages),
        Ok({"2 Conditions Check: One or more conditions can result in a never-ending survey.", kPassed}));
    // This test plants no clave row, so Compile has to add it by itself; its length is fixed here,
    // not its text.
    EXPECT_EQ(One("SELECT length(valor) FROM verdcontrol WHERE descripcion = 'clave'"), "10");

    // Another fault still blocks the script.
    StoreScriptName(*this, "");
    codes.clear();
    messages.clear();
    EXPECT_FALSE(SurveyCompiler(&db).Compile(codes, messages));
    EXPECT_EQ(Lines(codes, messages),
              Ok({"2 Conditions Check: One or more conditions can result in a never-ending survey.",
                  "1 Script File: Error: Please fill the survey's script name."}));
}

TEST_F(SurveyCheck, TheShortCheckLooksAtPagesAndConditionsOnlyAndAppends) {
    // No server, no script file name, no template: none of it counts here.
    StoreScriptName(*this, "");
    ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions["Size"], true), 1);
    // Entries from an earlier call must still be in front afterwards, so a caller who wants a
    // fresh list has to clear both, as done below.
    QList<int> codes{7};
    QStringList messages{"earlier"};
    SurveyCompiler compiler(&db);
    EXPECT_TRUE(compiler.CompileDiagram(codes, messages));
    EXPECT_EQ(Lines(codes, messages), (QStringList{"7 earlier", "4 This survey does not have any errors."}));

    ASSERT_GT(Reglas(&db).InsertarPorPagina(dates, welcome), 0);
    codes.clear();
    messages.clear();
    EXPECT_FALSE(compiler.CompileDiagram(codes, messages));
    EXPECT_EQ(Lines(codes, messages),
              QStringList{"1 Conditions Check: One or more conditions can result in a never-ending survey."});
    // Counted after one pass and one failure, so it covers both outcomes of the short check.
    EXPECT_EQ(One("SELECT count(*) FROM verdcontrol WHERE descripcion = 'clave'"), "0");
}

// The two lists are filled while the check goes along, so the four server lines found before the
// exception are still there for the caller.
TEST_F(SurveyCheck, AFailedStatementEndsTheCheckWithTheLinesSoFar) {
    Complete();
    Sql("DROP TABLE regdcondicion");
    QList<int> codes;
    QStringList messages;
    EXPECT_TRUE(FailureOf<DBStructureException>([&] {
                    SurveyCompiler(&db).Compile(codes, messages);
                }).startsWith("c9m1q1: "));
    EXPECT_EQ(Lines(codes, messages), Ok({}));
}
