// Choice questions made as their editors make them, written by Create Script's web survey writer,
// installed and served by php -S. Single choices (radio buttons in a column and a popup menu, with
// scored answers) pass ovstool check, show as radio buttons and a popup in headless Chromium, the
// chosen answers' ids are stored on the server and the results download brings them back into the
// document. A multiple choice's selection range is checked by the page's script and the server.
#include "EditorMadeSurveyPeer.h"

#include <QJsonArray>
#include <QJsonObject>

#include "design/SeleccionMultipleDraft.h"
#include "design/SeleccionSimpleDraft.h"

namespace {

class EditedChoicePeer : public EditorMadeSurveyPeer {
  protected:
    // Radio buttons in a column with scored answers, then a popup menu, on one page.
    void MakeChoiceSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Colours"), QStringLiteral("Pick what you like."));
        auto radio =
            NamedQuestion<SeleccionSimpleDraft>(QStringLiteral("Colour"), QStringLiteral("Your colour?"));
        radio.respuestas = {{"Red", "1"}, {"Green", "5"}, {"Blue", "10"}};
        Require(radio, 0, QStringLiteral("Pick a colour"));
        colour = WrittenId(GuardarPreguntaSimple(radio, pregunta));
        ASSERT_NE(colour, 0);
        auto popup =
            NamedQuestion<SeleccionSimpleDraft>(QStringLiteral("Size"), QStringLiteral("Your size?"));
        popup.formato = 2;
        popup.respuestas = {{"Small", ""}, {"Large", "2"}};
        size = WrittenId(GuardarPreguntaSimple(popup, pregunta));
        ASSERT_NE(size, 0);
        EndSurvey(QStringLiteral("Thank you for your colours."));
    }
    // A page with a check-box question that takes one or two of three answers.
    void MakeRangeSurvey() {
        const PeticionGuardarPregunta pregunta =
            BeginSurvey(QStringLiteral("Drinks"), QStringLiteral("Tell us what you drink."));
        auto boxes = NamedQuestion<SeleccionSimpleDraft>(QStringLiteral("Drink"),
                                                         QStringLiteral("What do you drink?"));
        boxes.respuestas = {{"Tea", ""}, {"Coffee", ""}, {"Juice", ""}};
        Require(boxes, 3, QStringLiteral("One or two, please"));
        ShownRange(boxes, QStringLiteral("1"), QStringLiteral("2"));
        drink = WrittenId(GuardarPreguntaMultiple(boxes, pregunta));
        ASSERT_NE(drink, 0);
        EndSurvey(QStringLiteral("Thank you for your drinks."));
    }
    int AnswerId(int preid, const QString& label) {
        return One(QStringLiteral("SELECT resid FROM resddatos WHERE preid = %1 AND etiqueta = '%2'")
                       .arg(preid)
                       .arg(label))
            .toInt();
    }

    int colour = 0;
    int size = 0;
    int drink = 0;
};

TEST_F(EditedChoicePeer, RadioButtonsAndAPopupAreAnsweredInTheBrowserAndDownloadedBack) {
    MakeChoiceSurvey();
    UseKind(8);
    ASSERT_NO_FATAL_FAILURE(CheckWithOvstool());

    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString green = QString::number(AnswerId(colour, "Green"));
    const QString large = QString::number(AnswerId(size, "Large"));
    const BrowserRun run = ChromiumBrowser::Run(
        "const url = " + JsonLiteral(php.Url("/survey.php")) +
            ";\nconst colour = " + JsonLiteral("q" + QString::number(colour)) +
            ";\nconst size = " + JsonLiteral("q" + QString::number(size)) +
            ";\nconst green = " + JsonLiteral(green) + ";\nconst large = " + JsonLiteral(large) + R"(;
await page.goto(url);
const kinds = {
  colour: await page.locator(`[name="${colour}"]`).evaluateAll((es) => es.map((e) => e.type)),
  size: await page.locator(`[name="${size}"]`).evaluateAll((es) => es.map((e) => e.tagName)),
  options: await page.locator(`[name="${size}"] option`).allTextContents(),
};
await page.check(`[name="${colour}"][value="${green}"]`);
await page.selectOption(`[name="${size}"]`, large);
await Promise.all([page.waitForNavigation(), page.click('[name="avanzar"]')]);
return {kinds, done: (await page.content()).includes('Thank you for your colours.')};
)",
        120000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    const QJsonObject kinds = run.value["kinds"].toObject();
    EXPECT_EQ(kinds["colour"].toArray(), (QJsonArray{"radio", "radio", "radio"}));
    EXPECT_EQ(kinds["size"].toArray(), QJsonArray{"SELECT"});
    EXPECT_TRUE(kinds["options"].toArray().contains("Large")) << JsonLiteral(kinds).toStdString();
    EXPECT_TRUE(run.value["done"].toBool());
    EXPECT_EQ(
        Query(survey, "SELECT preid, resid FROM " + Table("ovanswers") + " WHERE preid <> 0 ORDER BY preid"),
        (QStringList{QString::number(colour) + "|" + green, QString::number(size) + "|" + large}));
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // The results download brings the chosen ids into the document.
    ASSERT_NO_FATAL_FAILURE(DownloadFrom(php.Url("/survey.php")));
    EXPECT_EQ(Rows(db, "SELECT preid, resid FROM ovanswers WHERE preid <> 0 ORDER BY preid"),
              (QStringList{QString::number(colour) + "|" + green, QString::number(size) + "|" + large}));
}

TEST_F(EditedChoicePeer, ASelectionRangeIsCheckedByTheBrowserAndTheServer) {
    MakeRangeSurvey();
    UseKind(8);
    const QString survey = Publish();
    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString field = "q" + QString::number(drink) + "[]";
    const QString tea = QString::number(AnswerId(drink, "Tea"));
    const QString coffee = QString::number(AnswerId(drink, "Coffee"));
    const QString juice = QString::number(AnswerId(drink, "Juice"));

    // Posted by hand: three answers are refused with the question's message, two taken.
    const QString message = QStringLiteral("One or two, please");
    ASSERT_NO_FATAL_FAILURE(ExpectServerRefusesThenTakes(php, {{field, tea}, {field, coffee}, {field, juice}},
                                                         {{field, tea}, {field, juice}}, message,
                                                         "Thank you for your drinks."));

    // Ticked in the browser, with the page's scripts and without.
    const BrowserRun run =
        ChromiumBrowser::Run("const field = " + JsonLiteral(field) + ";\n" +
                                 SendScript(php.Url("/survey.php"), "Thank you for your drinks.",
                                            R"(const boxes = page.locator(`[name="${field}"]`);
  for (let i = 0; i < await boxes.count(); ++i) await boxes.nth(i).setChecked(value.includes(i));)") +
                                 "return await bothWays([[0, 1, 2], [1]]);\n",
                             300000);
    ASSERT_TRUE(run.ok) << run.log.toStdString();
    ExpectRefusedThenTaken(run.value, message);
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

}  // namespace
