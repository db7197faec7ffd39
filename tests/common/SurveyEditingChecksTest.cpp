// The checks the editing windows run before a change reaches the survey document: question names,
// the entries of an editable list, a change of structure with downloaded results, whether any
// question exists, the database port and the proposed table prefix.
#include <gtest/gtest.h>

#include "common/sql/QueryHelpers.h"
#include "common/text/InputChecks.h"
#include "design/PageFixtures.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyEditingChecks.h"

namespace {

using namespace ModFuncionesOV;

// Each test works on its own survey file. The message boxes of scope stand in for the user: they
// hold the answers queued in advance and record each box shown.
class SurveyEditingChecksTest : public ::testing::Test {
  protected:
    // A table name cannot be a bound parameter, so it is joined into the statement; the callers
    // here pass fixed names.
    qint64 Count(const QString& table) {
        return QueryHelpers::Int64Of(&survey.db(), QStringLiteral("select count(*) from ") + table,
                                     QStringLiteral("t"));
    }
    // Adds one respondent with one answer, so that both tables have a row to lose. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void AddRespondent() {
        ASSERT_TRUE(
            survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1);"
                                               "insert into ovanswers values (1, 1, 0, 0)")));
    }

    DocumentScope scope;
    TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    PageSurvey survey{folder.file(QStringLiteral("Checks.ovs"))};
};

TEST_F(SurveyEditingChecksTest, QuestionNameCollidesWithQuestionsAndGroupsIgnoringCase) {
    const int pagid = survey.AddPage(QStringLiteral("One"), {});
    const int preid = survey.AddQuestion(pagid, QStringLiteral("Age?"), 1);
    survey.AddGroup(pagid, QStringLiteral("Grid"), 9, {QStringLiteral("a"), QStringLiteral("b")},
                    {QStringLiteral("x")});
    // The question gets a name made of digits so that "50%" and "5_0" below would match it if the
    // check compared by pattern.
    survey.db().Execute(QStringLiteral("update preddatos set nombre = '500' where preid = ?"), {preid});
    survey.db().Execute(QStringLiteral("update predmatriznombre set nombre = 'Grid'"));

    // A result of 1 lets the name through without a box; -1 goes with exactly one box, titled with
    // the file name passed in.
    struct Case {
        const char* anterior;
        const char* nuevo;
        int expected;
    } cases[] = {
        {"500", "500", 1},   // its own name
        {"500", "", 1},      // empty: the editor refuses it itself
        {"x1", "X1", 1},     // the same name in another case, never asked of the document
        {"x1", "500", -1},   // another question's name
        {"x1", "gRiD", -1},  // a group's name, other case
        {"x1", "50%", 1},    // no wildcard: "50%" is not "500"
        {"x1", "5_0", 1},   {"x1", "Fresh", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nuevo);
        // The record lasts for the whole test, so without clearing it a box from an earlier case
        // would be counted again.
        scope.boxes().shown.clear();
        EXPECT_EQ(
            VerificarPreguntaRepetidaEditando(QString::fromUtf8(c.anterior), QString::fromUtf8(c.nuevo),
                                              &survey.db(), QStringLiteral("Checks.ovs"), scope.boxes()),
            c.expected);
        if (c.expected < 0) {
            // Being an ASSERT, this stops the test before shown[0] is read from an empty list.
            ASSERT_EQ(scope.boxes().shown.size(), 1u);
            EXPECT_EQ(scope.boxes().shown[0].text, kErrorExisteNombreRepetidoPregunta());
            EXPECT_EQ(scope.boxes().shown[0].title, QStringLiteral("Checks.ovs"));
            EXPECT_EQ(scope.boxes().shown[0].icon, MessageBoxRequest::Icon::Stop);
        } else {
            EXPECT_TRUE(scope.boxes().shown.empty());
        }
    }
}

TEST_F(SurveyEditingChecksTest, ListEntriesEmptyRefusedRepeatsConfirmed) {
    using Outcome = MessageBoxOutcome;
    // The last row is skipped by the check, so {"Red", "red"} passes without a question, while
    // {"Red", "red", ""} would ask. With only that row the list is refused silently; a blank entry
    // before it is refused with a box. Each repeat is asked about separately, so three equal
    // entries take two confirmations.
    struct Case {
        const char* name;
        QStringList rows;  // the last is the new-entry row
        std::vector<Outcome> answers;
        bool expected;
        int boxes;
    } cases[] = {
        {"only the new-entry row", {QString()}, {}, false, 0},
        {"distinct", {"Red", "Green", ""}, {}, true, 0},
        {"blank entry", {"Red", "   ", ""}, {}, false, 1},
        {"new-entry row never checked", {"Red", "red"}, {}, true, 0},
        {"repeat, yes", {"Red", "RED", ""}, {Outcome::Action}, true, 1},
        {"repeat, no", {"Red", "red", "Blue", ""}, {Outcome::Other}, false, 1},
        {"asked again for a third", {"Red", "red", "Red", ""}, {Outcome::Action, Outcome::Action}, true, 2},
        {"leading blank is another text", {"Red", " Red", ""}, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scope.boxes().shown.clear();
        // Answers must be queued before the call, because the check asks while it runs. The box
        // for a blank entry has none queued.
        for (const Outcome outcome : c.answers) {
            scope.boxes().Answer(outcome);
        }
        EXPECT_EQ(VerificarTextoListaRepetido(c.rows, QStringLiteral("List.ovs"), scope.boxes()), c.expected);
        ASSERT_EQ(static_cast<int>(scope.boxes().shown.size()), c.boxes);
        for (const MessageBoxRequest& shown : scope.boxes().shown) {
            EXPECT_EQ(shown.title, QStringLiteral("List.ovs"));
        }
    }
    scope.boxes().shown.clear();
    scope.boxes().Answer(Outcome::Action);
    // The question quotes the later entry as it was typed, "A", and not the "a" it collides with.
    VerificarTextoListaRepetido({"a", "A", ""}, QStringLiteral("t"), scope.boxes());
    EXPECT_EQ(scope.boxes().shown.at(0).text,
              QStringLiteral("The value \"A\" is already in the list. Do you want to continue?"));
    EXPECT_EQ(scope.boxes().shown.at(0).icon, MessageBoxRequest::Icon::Note);
}

TEST_F(SurveyEditingChecksTest, StructureChangeWithResultsAsksTwiceThenDeletes) {
    // No respondents: no question at all.
    EXPECT_TRUE(VerificarEditarEstructuraConDatos(&survey.db(), scope.boxes()));
    // With no respondents there is nothing to lose, so the change is allowed without asking.
    EXPECT_TRUE(scope.boxes().shown.empty());

    AddRespondent();
    using Outcome = MessageBoxOutcome;
    // The order matters: the respondent is added once, and the last case deletes it. A confirming
    // case placed earlier would leave the others without data to ask about.
    struct Case {
        std::vector<Outcome> answers;
        bool expected;
        int boxes;
    } cases[] = {
        {{Outcome::Other}, false, 1},
        {{Outcome::Action, Outcome::Other}, false, 2},
        {{Outcome::Action, Outcome::Action}, true, 2},
    };
    for (const Case& c : cases) {
        scope.boxes().shown.clear();
        for (const Outcome outcome : c.answers) {
            scope.boxes().Answer(outcome);
        }
        EXPECT_EQ(VerificarEditarEstructuraConDatos(&survey.db(), scope.boxes()), c.expected);
        ASSERT_EQ(static_cast<int>(scope.boxes().shown.size()), c.boxes);
        EXPECT_EQ(scope.boxes().shown[0].text, kEncuestaConDataCambioEstructura());
        EXPECT_EQ(scope.boxes().shown[0].title, QStringLiteral("Checks.ovs"));
        EXPECT_EQ(scope.boxes().shown[0].icon, MessageBoxRequest::Icon::Caution);
        if (c.boxes > 1) {
            EXPECT_EQ(scope.boxes().shown[1].text, kEliminarDataSePerdera());
        }
        // Refusing either question leaves both rows alone; only two confirmations empty the two
        // tables.
        const qint64 left = c.expected ? 0 : 1;
        EXPECT_EQ(Count(QStringLiteral("ovusers")), left);
        EXPECT_EQ(Count(QStringLiteral("ovanswers")), left);
    }
}

TEST_F(SurveyEditingChecksTest, AnyQuestionOnAnyPage) {
    EXPECT_FALSE(VerificarExistenPreguntas(&survey.db()));
    survey.AddPage(QStringLiteral("Empty"), {});
    EXPECT_FALSE(VerificarExistenPreguntas(&survey.db()));
    // The first page stays empty, so the question is found only if the check looks past it.
    const int second = survey.AddPage(QStringLiteral("Second"), {});
    survey.AddQuestion(second, QStringLiteral("Why?"), 1);
    EXPECT_TRUE(VerificarExistenPreguntas(&survey.db()));
}

TEST(SurveyEditingChecks, PortsOfTheDatabaseServer) {
    // Both limits are tried from either side: 1024 and 65535 are accepted, 1023 and 65536 are not.
    const std::pair<int, bool> cases[] = {{1023, false},  {1024, true},   {3306, true}, {65535, true},
                                          {65536, false}, {65537, false}, {-1, false},  {0, false}};
    for (const auto& [port, accepted] : cases) {
        EXPECT_EQ(VerificarNumeroPuertoBaseDatos(port), accepted) << port;
    }
}

TEST(SurveyEditingChecks, TablePrefixFromTheSurveyFileName) {
    // The prefix is the first three plain letters or digits in lower case, after leading digits
    // have been dropped. "2010 Census.ovs" loses 2010 and the space and gives "cen". The extension
    // is not cut off first, so "42.ovs" falls back on its letters and gives "ovs".
    const std::pair<const char*, const char*> cases[] = {
        {"My Survey.ovs", "mys"},
        {"\xc3\x89t\xc3\xa9-2010.ovs", "t20"},  // accented letters, hyphen and point go
        {"!!!.ovs", "ovs"},
        {"\xc3\xa9\xc3\xa8", ""},
        {"Ab", "ab"},
        {"2010 Census.ovs", "cen"},  // never a leading digit
        {"42.ovs", "ovs"},
        {"123", ""},
        {"a_b-c", "abc"},
    };
    for (const auto& [name, prefix] : cases) {
        const QString made = ValidarArchivoPrefijoTablas(QString::fromUtf8(name));
        EXPECT_EQ(made, QString::fromUtf8(prefix)) << name;
        // A name without any plain letter gives an empty prefix, as "123" does, so callers have to
        // expect one; only a non-empty prefix must be a valid identifier.
        if (!made.isEmpty()) {
            EXPECT_TRUE(ModFuncionesGenerales::IsPlainIdentifier(made)) << name;
        }
    }
}

}  // namespace
