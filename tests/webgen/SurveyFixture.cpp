/*
 * Builds the sample survey that the tests share, through the document's table classes. SetUp makes
 * and opens the file, then adds pages, questions with their answers and validations, and last the
 * rules, since the later steps need ids the earlier ones returned. The ids are kept by page,
 * question name and question/label for the tests to look up. Nothing is saved unless a test calls
 * Save().
 */
#include "webgen/SurveyFixture.h"

#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

void SurveyFixture::SetUp() {
    path = folder.file(QStringLiteral("Survey.ovs"));
    MakeSurvey(path);
    // The result is checked only after the messages are shown, so that a failed opening reports
    // their texts.
    const bool opened = document.Open(path);
    ShowMessages(document.OpenMessages());
    ASSERT_TRUE(opened) << scope.MessageTexts().join(QLatin1Char('\n')).toStdString();

    AddPages();
    Preguntas q(&db);
    AddQuestion(welcome, "Name", 1, "1;40", true);
    // An empty bound is an open one: no minimum here, no maximum for Pets below.
    ASSERT_EQ(q.InsertarValidacion(questions["Name"], 1, "", "200"), 1);
    // Name and Comments are both type 1; the attribute text is what makes this one a text area.
    AddQuestion(welcome, "Comments", 1, "5;60", false);
    ASSERT_EQ(q.InsertarValidacion(questions["Comments"], 2, "5", "1000"), 1);
    AddQuestion(welcome, "Colour", 3, "1;30", true);
    AddAnswers("Colour", {"Red", "Green", "Blue"});
    AddQuestion(welcome, "Size", 4, "0", false);
    AddAnswers("Size", {"S", "M", "L"});

    AddQuestion(choices, "Country", 5, "0", false);
    AddAnswers("Country", {"Chile", "Peru"});
    AddQuestion(choices, "Pets", 6, "0", true);
    AddAnswers("Pets", {"Cat", "Dog"});
    ASSERT_EQ(q.InsertarValidacion(questions["Pets"], 3, "1", ""), 1);
    AddQuestion(choices, "Sports", 7, "1;20", true);
    AddAnswers("Sports", {"Golf", "Polo"});
    AddQuestion(choices, "Tools", 8, "1;10", true);
    AddAnswers("Tools", {"Saw", "Drill"});
    grid = AddGroup(choices, "Grid", 9, {"Row A", "Row B", "Row C"});
    AddQuestion(choices, "Email", 1, "1;40", true);
    ASSERT_EQ(q.InsertarValidacion(questions["Email"], 4, "", ""), 1);

    AddQuestion(dates, "Birthday", 11, "3", false);
    ASSERT_EQ(q.InsertarValidacion(questions["Birthday"], 6, "2010-03-07", ""), 1);
    rank = AddGroup(dates, "Rank", 10, {"First", "Second"});

    AddRules();
}

void SurveyFixture::AddPages() {
    Paginas pages(&db);
    // A new survey already has Welcome and Thank You as ids 1 and 2, so ids do not follow page
    // order: Thank You keeps id 2 but ends up fourth.
    choices = pages.Insertar("Choices", "Your choices", "Pick what you like", "B=0;4", false, "", false, 2);
    ASSERT_GT(choices, 0);
    dates = pages.Insertar("Dates", "Dates", "When?", "", false, "", false, 3);
    ASSERT_GT(dates, 0);
    ASSERT_EQ(pages.Actualizar(thanks, "Thank You", "Thank You", "Thank you for completing the survey.", "",
                               true, "https://example.org/done", true),
              thanks);
    closed = pages.Insertar("Closed", "Closed", "The survey is closed.", "", true, "https://example.org/x",
                            false, 0);
    ASSERT_GT(closed, 0);
}

int SurveyFixture::AddQuestion(int pagid, const QString& name, int tipid, const QString& atributo,
                               bool required) {
    const int preid =
        Preguntas(&db).Insertar(QuestionRow(pagid, name, name + QStringLiteral("?"), QString(), tipid,
                                            atributo, required, 1, name + QStringLiteral(" please")),
                                0, QStringLiteral("10,20,30"));
    EXPECT_GT(preid, 0) << name.toStdString();
    // Names are the keys, so they must differ across the whole survey, group rows included; a
    // repeated one would replace the earlier id.
    questions.insert(name, preid);
    return preid;
}

void SurveyFixture::AddAnswers(const QString& question, const QStringList& labels) {
    Respuestas table(&db);
    for (const QString& label : labels) {
        const int resid = table.Insertar(questions.value(question), label);
        ASSERT_GT(resid, 0) << label.toStdString();
        answers.insert(question + QLatin1Char('/') + label, resid);
    }
}

int SurveyFixture::AddGroup(int pagid, const QString& name, int tipid, const QStringList& rows) {
    Preguntas q(&db);
    // The group row comes first, then one question per row, each with its own Good and Bad, and
    // finally the link between them. The answers stay apart as Row A/Good and Row B/Good.
    const int matid = q.InsertarMatriz(name, name + QStringLiteral(" title"), QStringLiteral("I=0;4"));
    EXPECT_GT(matid, 0);
    QList<int> members;
    for (const QString& row : rows) {
        members << AddQuestion(pagid, row, tipid, QStringLiteral("0"), false);
        AddAnswers(row, {"Good", "Bad"});
    }
    EXPECT_EQ(q.InsertarPreguntaMatriz(matid, members, 0), 1);
    return matid;
}

void SurveyFixture::AddRules() {
    Reglas rules(&db);
    // The rules hang on the row made here, whose second page is taken when none applies: Red with
    // M goes to Choices, Red with S to Dates, Red with L to Thank You.
    byAnswer = rules.InsertarPorRespuesta(welcome, choices);
    ASSERT_GT(byAnswer, 0);
    ruleAnd = rules.InsertarReglaAPagina(byAnswer, dates, 1, "red and small", "and",
                                         {Answer("Colour/Red"), Answer("Size/S")});
    ASSERT_GT(ruleAnd, 0);
    ruleOr = rules.InsertarReglaAPagina(byAnswer, thanks, 2, "blue, green or large", "or",
                                        {Answer("Colour/Blue"), Answer("Colour/Green"), Answer("Size/L")});
    ASSERT_GT(ruleOr, 0);
    ASSERT_GT(rules.InsertarPorPagina(choices, dates), 0);
}
