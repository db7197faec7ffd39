/*
 * Adds three pages to the survey of SurveyFixture through the document's own table classes and
 * loads the framework file into the named-text store. Question records each new id under the
 * question's name, and the later steps of SetUp, RequireOnly and the tests find questions that
 * way. The order of the calls matters, since the expected scripts contain the question numbers it
 * produces.
 */
#include "webgen/CheckScriptFixture.h"

#include "common/platform/PlatformServices.h"
#include "common/text/FileHandler.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

// Ends in the name of a real placeholder, so a builder that searched for placeholders again after
// inserting the rules would damage this message.
const QString CheckScriptFixture::kTrickyMessage =
    QString::fromUtf8("Say \"hi\" \\ it's </script>\nline 2: caf\u00e9 \u20ac \U0001F600 %%CHECK_LOGIC%%");

void CheckScriptFixture::SetUp() {
    SurveyFixture::SetUp();
    FileHandler::ReloadDictionary(Platform::Paths().FrameworkFile());
    ASSERT_TRUE(NamedTextPieces::Contains("js_checkform")) << Platform::Paths().FrameworkFile().toStdString();

    Preguntas q(&db);
    for (const char* name : {"Birthday", "Row B", "First", "Second"}) {
        ASSERT_EQ(q.ActualizarRequerido(questions[name], true), 1) << name;
    }

    texts = Page("Texts");
    // With validation 2 the limits become a valid_range call, with 1 a valid_length call. An empty
    // limit is left out of the check: Score, with -5 and nothing, gives the arguments 1, -5, 0.
    Question(texts, "Age", 1, "1;5", 2, "18", "120");
    Question(texts, "Nick", 1, "1;10", 1, "", "10");
    Question(texts, "Score", 1, "1;5", 2, "-5", "");
    Question(texts, "Plain", 1, "1;30", 0);
    Question(texts, "Story", 1, "5;60", 1, "5", "1000");
    Question(texts, "Tricky", 1, "1;30");
    // Question gives every row a message ending in " please", so Nick and Tricky are written
    // again, one with no message and one with the difficult text.
    ASSERT_EQ(
        q.Actualizar(QuestionRow(texts, "Nick", "Nick?", "", 1, "1;10", true, 1, "", questions["Nick"])), 1);
    ASSERT_EQ(q.Actualizar(QuestionRow(texts, "Tricky", "Tricky?", "", 1, "1;30", true, 1, kTrickyMessage,
                                       questions["Tricky"])),
              1);

    formats = Page("Formats");
    const char* const formatNames[] = {"mmddyyyy", "mmddyy", "ddmmyyyy", "ddmmyy", "yyyymmdd", "yymmdd"};
    // The loop number is the format id stored as the attribute, so the order of the names must
    // follow the ids: 1 is mmddyyyy and 6 is yymmdd.
    for (int id = 1; id <= 6; ++id) {
        Question(formats, formatNames[id - 1], 11, QString::number(id), 5);
    }
    Question(formats, "In 2010", 11, "3", 6, "2010-01-01", "2010-12-31");
    Question(formats, "Since 2000", 11, "2", 6, "2000-03-07", "");
    Question(formats, "yyyyddmm", 11, "7", 5);

    more = Page("More");
    Question(more, "Fruit", 5, "0");
    Question(more, "Meal", 4, "0");
    Question(more, "Extras", 6, "1;20", 3, "2", "3");
    Respuestas answers(&db);
    for (const char* name : {"Fruit", "Meal", "Extras"}) {
        for (const char* label : {"One", "Two", "Three", "Other"}) {
            ASSERT_GT(answers.Insertar(questions[name], label), 0);
        }
    }
}

// The named-text store outlives the fixture object, so it is emptied to keep one test's pieces out
// of the next.
void CheckScriptFixture::TearDown() {
    NamedTextPieces::Replace({});
}

// Clears the flag on all rows first, so an empty list leaves no question required.
void CheckScriptFixture::RequireOnly(const QStringList& names) {
    Sql(QStringLiteral("UPDATE preddatos SET obligatorio=0"));
    for (const QString& name : names) {
        ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions.value(name), true), 1) << name.toStdString();
    }
}

int CheckScriptFixture::Page(const QString& name) {
    const int pagid = Paginas(&db).Insertar(name, name, QString(), QString(), false, QString(), false, 0);
    EXPECT_GT(pagid, 0) << name.toStdString();
    return pagid;
}

// A negative valid writes no validation row at all, unlike 0, which writes one without limits. The
// checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
int CheckScriptFixture::Question(int pagid, const QString& name, int tipid, const QString& atributo,
                                 int valid, const QString& valor1, const QString& valor2) {
    Preguntas q(&db);
    const int preid = q.Insertar(QuestionRow(pagid, name, name + QStringLiteral("?"), QString(), tipid,
                                             atributo, true, 1, name + QStringLiteral(" please")),
                                 0, QStringLiteral("10,20,30"));
    EXPECT_GT(preid, 0) << name.toStdString();
    if (valid >= 0) {
        EXPECT_EQ(q.InsertarValidacion(preid, valid, valor1, valor2), 1) << name.toStdString();
    }
    questions.insert(name, preid);
    return preid;
}
