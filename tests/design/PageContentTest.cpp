// What the page renderer reads of a survey document: trimmed texts with their styles kept on their
// words, the validation captions of required questions, answer labels, and dates in the formats a
// respondent sees.
#include <gtest/gtest.h>

#include "design/PageContent.h"
#include "design/PageFixtures.h"
#include "document/Paginas.h"

namespace {

// Members are built in the order they are declared, and each needs the ones before it: the survey
// file lies in folder, the reader uses the survey's database, and the page is added through
// survey. Reordering them would use objects not yet built.
class PageContentTest : public ::testing::Test {
  protected:
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Survey.ovs"))};
    PageContentReader reader{&survey.db()};
    int page =
        survey.AddPage(QStringLiteral("P"), QStringLiteral("  Welcome home\n"), QStringLiteral("B=10;4"));
};

TEST_F(PageContentTest, ThePageMessageIsTrimmedWithItsStyleKeptOnItsWords) {
    const PaginaContenido pagina = reader.Pagina(page);
    EXPECT_EQ(pagina.mensaje.text, "Welcome home");
    // In the stored text "home" starts at 10. Trimming drops two leading blanks, so its bold run
    // must start at 8, after a plain run for "Welcome ".
    ASSERT_EQ(pagina.mensaje.runs.size(), 2);
    EXPECT_TRUE(pagina.mensaje.runs.at(1).bold);
    EXPECT_EQ(pagina.mensaje.text.mid(pagina.mensaje.runs.at(1).start, pagina.mensaje.runs.at(1).length),
              "home");

    // A page that sends the respondent elsewhere shows the address, plain.
    const int jump =
        Paginas(&survey.db())
            .Insertar("Jump", "Jump", "Not shown", "B=0;3", true, " https://example.org/end ", true, 0);
    // The stored style, bold on the first three characters, belongs to the message that is not
    // shown. Applied to the address it would make "htt" bold.
    const PaginaContenido address = reader.Pagina(jump);
    EXPECT_EQ(address.mensaje.text, "https://example.org/end");
    ASSERT_EQ(address.mensaje.runs.size(), 1);
    EXPECT_FALSE(address.mensaje.runs.at(0).bold);
}

TEST_F(PageContentTest, QuestionsComeTrimmedAndAnswerLabelsInIdOrder) {
    // The underline covers 2 to 5, the word "Your" behind two blanks; after trimming it has to
    // start at 0 and keep its length of 4.
    const int preid = survey.AddQuestion(page, "  Your age?  ", 3, "1;20", true, 2, "U=2;4");
    survey.AddAnswers(preid, {" Under 18 ", "18 or more"});
    const PreguntaContenido pregunta = reader.Pregunta(preid, false);
    EXPECT_EQ(pregunta.pregunta.text, "Your age?");
    EXPECT_EQ(pregunta.pregunta.runs.at(0).length, 4);
    EXPECT_TRUE(pregunta.pregunta.runs.at(0).underline);
    EXPECT_EQ(pregunta.registro.tipid, 3);
    EXPECT_EQ(pregunta.registro.atributo.Stored(), "1;20");
    EXPECT_TRUE(pregunta.registro.obligatorio);
    EXPECT_EQ(pregunta.registro.orientacion, 2);
    EXPECT_EQ(pregunta.autonumero, "1");
    EXPECT_EQ(reader.Etiquetas(preid), (QStringList{"Under 18", "18 or more"}));
}

TEST_F(PageContentTest, CaptionsListTheValidationsOfRequiredQuestions) {
    struct Case {
        const char* what;
        int tipid;
        QString atributo;
        bool required;
        int valid;  // -1: none stored
        QString first, second, message;
        QString caption;
        int lines;
    };
    // The wording follows the bounds: both give "between 5 and 50", the second alone "maximum 3",
    // the first alone "minimum 1", and none leaves "minimum" with nothing after it. A message adds
    // a second line, but only below a validation.
    const std::vector<Case> cases = {
        {"required value and message", 1, "1;20", true, 0, "", "", "Please",
         "* Value required\nMessage: \"Please\"", 2},
        {"characters from", 1, "1;20", true, 1, "1", "", "", "* Validation by number of characters minimum 1",
         1},
        {"characters between", 1, "1;20", true, 1, "5", "50", "",
         "* Validation by number of characters between 5 and 50", 1},
        {"numbers without bounds", 1, "1;20", true, 2, "", "", "", "* Validation by numeric range minimum",
         1},
        {"selections up to", 6, "0", true, 3, "", "3", "", "* Validation by selection range maximum 3", 1},
        {"e-mail", 1, "1;20", true, 4, "", "", "", "* Validation by e-mail address", 1},
        {"date format", 11, "3", true, 5, "", "", "", "* Validation by date format (DD/MM/YYYY)", 1},
        {"date format the document lacks", 11, "99", true, 5, "", "", "", "* Validation by date format ()",
         1},
        {"dates from, in the question's format", 11, "1", true, 6, "2009-03-05", "", "",
         "* Validation by date range minimum 03/05/2009", 1},
        {"a message of blanks is none", 1, "1;20", true, 0, "", "", "   ", "* Value required", 1},
        {"not required: no caption", 1, "1;20", false, 1, "5", "50", "Please", "", 0},
        {"required without validations: not even the message", 1, "1;20", true, -1, "", "", "Please", "", 0},
    };
    for (const Case& c : cases) {
        const int preid = survey.AddQuestion(page, "Q", c.tipid, c.atributo, c.required, 1, {}, c.message);
        // With -1 the question is stored without a validation, which is not the same as validation
        // 0, the one that asks for a value.
        if (c.valid >= 0) {
            survey.AddValidation(preid, c.valid, c.first, c.second);
        }
        // The same question is read with captions on and off, so the empty result below comes from
        // the flag and not from the stored data.
        const PreguntaContenido shown = reader.Pregunta(preid, true);
        EXPECT_EQ(shown.validacion, c.caption) << c.what;
        EXPECT_EQ(shown.validacionLineas, c.lines) << c.what;
        const PreguntaContenido hidden = reader.Pregunta(preid, false);
        EXPECT_EQ(hidden.validacion, QString()) << c.what << ": captions off";
        EXPECT_EQ(hidden.validacionLineas, 0) << c.what;
    }
}

// Formats 1 to 8 differ in the order of the parts and in a year of four or two digits. The short
// year is the last two digits, so 987 gives 87. An unknown or empty format gives empty text, while
// a text that is no date comes back unchanged.
TEST(PageContentDates, DatesTakeTheQuestionsFormat) {
    struct Case {
        const char* date;
        const char* format;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"2009-03-05", "1", "03/05/2009"}, {"2009-03-05", "2", "03/05/09"},
        {"2009-03-05", "3", "05/03/2009"}, {"2009-03-05", "4", "05/03/09"},
        {"2009-03-05", "5", "2009/03/05"}, {"2009-03-05", "6", "09/03/05"},
        {"2009-03-05", "7", "2009/05/03"}, {"2009-03-05", "8", "09/05/03"},
        {"2009-03-05", "9", ""},           {"2009-03-05", "", ""},
        {"987-03-05", "1", "03/05/987"},   {"987-03-05", "2", "03/05/87"},
        {"not a date", "1", "not a date"},
    };
    // ColocarFormatoFecha is called on the class, so these cases need neither a survey nor the
    // fixture.
    for (const Case& c : cases) {
        EXPECT_EQ(PageContentReader::ColocarFormatoFecha(c.date, c.format), c.shown)
            << c.date << " " << c.format;
    }
}

}  // namespace
