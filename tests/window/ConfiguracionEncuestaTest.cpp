// The pre-release configuration text: pages and questions by display position, with their ids,
// and texts that cannot break out of their PHP quotes.
#include <gtest/gtest.h>

#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "support/QuestionRows.h"
#include "webgen/ConfiguracionEncuesta.h"

namespace {

// Fills a survey with pages and questions through the document classes, then compares the whole
// output of ConfiguracionEncuesta::Texto with a literal, so order, spacing and the final newline
// all count. The ids come from the inserts and are filled into the expected text, so no particular
// id value is assumed. A page has to be added before its questions, since each question row
// carries the page id.
class ConfigText : public NewSurveyTest {
  protected:
    void SetUp() override {
        NewSurveyTest::SetUp();
        // Rows left in pagddatos by the base setup would shift the $survey indexes and give text
        // where a test expects none.
        ASSERT_TRUE(db.Execute("DELETE FROM pagddatos"));
    }
    // With orden 0 the page goes after the existing ones; orden 1 puts it in front of them. A
    // failed insert is recorded but does not stop the test.
    int AddPage(const QString& mensaje, int orden = 0) {
        const int id = Paginas(&db).Insertar("p", "p", mensaje, "", false, "", false, orden);
        EXPECT_GT(id, 0);
        return id;
    }
    int AddQuestion(int pagid, const QString& text) {
        const int id = Preguntas(&db).Insertar(QuestionRow(pagid, "q", text, "", 1, "", false, 1, ""), 1, "");
        EXPECT_GT(id, 0);
        return id;
    }
};

TEST_F(ConfigText, ASurveyWithoutPagesGivesNoText) {
    EXPECT_EQ(ConfiguracionEncuesta::Texto(&db), "");
}

TEST_F(ConfigText, PagesAndQuestionsGoByDisplayPositionWithTheirIds) {
    const int second = AddPage("Welcome");
    const int empty = AddPage("");
    // Placed first afterwards: the array index is the position, not the id.
    const int first = AddPage("Intro", 1);
    const int name = AddQuestion(second, "Name");
    const int age = AddQuestion(second, "Age");
    // Each arg() fills the lowest marker still left, so the calls must follow the order %1 to %5.
    // The page without questions still gets its id and texto lines, but no preguntas entries.
    const QString expected = QStringLiteral(
                                 "$survey[1]['id'] = %1;\n"
                                 "$survey[1]['texto'] = 'Intro';\n"
                                 "$survey[2]['id'] = %2;\n"
                                 "$survey[2]['texto'] = 'Welcome';\n"
                                 "$survey[2]['preguntas'][1]['id'] = %3;\n"
                                 "$survey[2]['preguntas'][1]['pregunta'] = 'Name';\n"
                                 "$survey[2]['preguntas'][2]['id'] = %4;\n"
                                 "$survey[2]['preguntas'][2]['pregunta'] = 'Age';\n"
                                 "$survey[3]['id'] = %5;\n"
                                 "$survey[3]['texto'] = '';\n")
                                 .arg(first)
                                 .arg(second)
                                 .arg(name)
                                 .arg(age)
                                 .arg(empty);
    EXPECT_EQ(ConfiguracionEncuesta::Texto(&db), expected);
}

TEST_F(ConfigText, QuotesAndBackslashesStayInsideTheirLiteral) {
    const int page = AddPage("It's a \\ test\nover two lines");
    const int question = AddQuestion(page, "'; system('x'); //");
    // A quote becomes \' and a backslash becomes \\, while the newline stays raw because a
    // single-quoted PHP string may span lines. The C++ literal doubles each backslash again, so
    // four in the source mean two in the output.
    EXPECT_EQ(ConfiguracionEncuesta::Texto(&db),
              QStringLiteral("$survey[1]['id'] = %1;\n"
                             "$survey[1]['texto'] = 'It\\'s a \\\\ test\nover two lines';\n"
                             "$survey[1]['preguntas'][1]['id'] = %2;\n"
                             "$survey[1]['preguntas'][1]['pregunta'] = '\\'; system(\\'x\\'); //';\n")
                  .arg(page)
                  .arg(question));
}

}  // namespace
