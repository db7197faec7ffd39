/*
 * Builds survey documents for the page tests and turns what the renderer recorded into values that
 * are easy to compare. PageSurvey creates a survey file, opens it and fills it through the
 * document's own table classes; a page must exist before its questions, and a question before its
 * answers and validations. QuestionTypePages and AddQuestionOfType share the tipid numbers that
 * link a page's name to its sample question. The functions at the end read a RecordedPicture,
 * either its top level alone or with the pictures nested in it, and list database rows as text.
 * Failures are reported with EXPECT, so a helper goes on and returns whatever it got.
 */
#include "design/PageFixtures.h"

#include <gtest/gtest.h>

#include "common/pictures/BundlePictures.h"
#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

CountingSkin::CountingSkin() {
    // The lambda holds its own copy of the pointer instead of this, so the skin does not depend on
    // the CountingSkin object staying where it is. Each call raises the shared count, also for a
    // name asked for before.
    skin = std::make_shared<PageSkin>([asked = asked](const QString& name) {
        ++*asked;
        return Pictures::ByName(name);
    });
}

std::shared_ptr<const PageSkin> RealSkin() {
    return std::make_shared<PageSkin>(&Pictures::ByName);
}

// The file has to be made before it can be opened. A constructor cannot use ASSERT, which returns
// from the function, so a failed open is only reported.
PageSurvey::PageSurvey(const QString& path) {
    MakeSurvey(path);
    EXPECT_TRUE(document.Open(path));
}

int PageSurvey::AddPage(const QString& name, const QString& message, const QString& style) {
    const int pagid = Paginas(&db()).Insertar(name, name, message, style, false, {}, false, 0);
    EXPECT_GT(pagid, 0) << name.toStdString();
    return pagid;
}

int PageSurvey::AddQuestion(int pagid, const QString& text, int tipid, const QString& atributo, bool required,
                            int orientation, const QString& style, const QString& message) {
    // The counter runs on across pages and is shared with AddGroup, so no generated name comes
    // twice in a survey: a first group of three rows takes G1, Q2, Q3 and Q4.
    const int preid =
        Preguntas(&db()).Insertar(QuestionRow(pagid, QStringLiteral("Q%1").arg(++names_), text, style, tipid,
                                              atributo, required, orientation, message),
                                  0, QStringLiteral("10,20,30"));
    EXPECT_GT(preid, 0) << text.toStdString();
    return preid;
}

// Labels go in one at a time, so that their ids follow the order of the list.
void PageSurvey::AddAnswers(int preid, const QStringList& labels) {
    for (const QString& label : labels) {
        EXPECT_GT(Respuestas(&db()).Insertar(preid, label), 0) << label.toStdString();
    }
}

int PageSurvey::AddGroup(int pagid, const QString& title, int tipid, const QStringList& rows,
                         const QStringList& labels, bool required, const QString& style) {
    Preguntas table(&db());
    // The group is made first, then its rows as ordinary questions with the same labels each, and
    // only then are they tied together, since that step needs the ids of both.
    const int matid = table.InsertarMatriz(QStringLiteral("G%1").arg(++names_), title, style);
    EXPECT_GT(matid, 0);
    QList<int> members;
    for (const QString& row : rows) {
        members << AddQuestion(pagid, row, tipid, QStringLiteral("0"), required);
        AddAnswers(members.last(), labels);
    }
    EXPECT_EQ(table.InsertarPreguntaMatriz(matid, members, 0), 1);
    // The first row's question stands for the group. Without rows, value(0) gives 0 where first()
    // would fail.
    return members.value(0);
}

void PageSurvey::AddValidation(int preid, int valid, const QString& first, const QString& second) {
    EXPECT_EQ(Preguntas(&db()).InsertarValidacion(preid, valid, first, second), 1);
}

void PageSurvey::SetNumbering(bool on) {
    // Deleting before inserting leaves a single row for the setting, whether the survey had one
    // already or this is called twice.
    EXPECT_TRUE(
        db().Execute(QStringLiteral("DELETE FROM encdatributo WHERE descripcion = 'preguntasenumeradas'")));
    EXPECT_TRUE(db().Execute(
        QStringLiteral("INSERT INTO encdatributo (descripcion, valor) VALUES ('preguntasenumeradas', ?)"),
        {on ? QStringLiteral("True") : QStringLiteral("False")}));
}

// Every tipid listed here has its case in AddQuestionOfType. A new type needs both, because a
// number without a case adds no question and leaves a page with its message alone.
std::vector<QuestionTypePage> QuestionTypePages() {
    return {{QStringLiteral("open"), 1},         {QStringLiteral("date"), 11},
            {QStringLiteral("radio-column"), 3}, {QStringLiteral("radio-row"), 4},
            {QStringLiteral("popup"), 5},        {QStringLiteral("check-column"), 6},
            {QStringLiteral("check-row"), 7},    {QStringLiteral("list"), 8},
            {QStringLiteral("matrix"), 9},       {QStringLiteral("ranking"), 10}};
}

void AddQuestionOfType(PageSurvey& survey, int pagid, const QuestionTypePage& type, int number) {
    Q_UNUSED(number);
    switch (type.tipid) {
        case 1: {
            // Required, with a message and bounds of 10 and 500 characters, so that the page shows
            // a caption of two lines.
            const int preid = survey.AddQuestion(pagid, QStringLiteral("How did you hear about us?"), 1,
                                                 QStringLiteral("3;40"), true, 1, QStringLiteral("B=8;4"),
                                                 QStringLiteral("Tell us in a few words"));
            survey.AddValidation(preid, 1, QStringLiteral("10"), QStringLiteral("500"));
            break;
        }
        case 11: {
            // The bounds are stored year first, while format 3 shows them day first in the
            // caption.
            const int preid = survey.AddQuestion(pagid, QStringLiteral("When did you visit us?"), 11,
                                                 QStringLiteral("3"), true);
            survey.AddValidation(preid, 6, QStringLiteral("2020-01-01"), QStringLiteral("2026-12-31"));
            break;
        }
        case 3:
            survey.AddAnswers(
                survey.AddQuestion(pagid, QStringLiteral("How satisfied are you with our service?"), 3,
                                   QStringLiteral("1;20"), true, 1, QStringLiteral("I=22;9")),
                {QStringLiteral("Very satisfied"), QStringLiteral("Satisfied"),
                 QStringLiteral("Dissatisfied"), QStringLiteral("Other:")});
            break;
        case 4:
            survey.AddAnswers(
                survey.AddQuestion(pagid, QStringLiteral("Would you recommend us to a friend?"), 4),
                {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
            break;
        case 5:
            survey.AddAnswers(
                survey.AddQuestion(pagid, QStringLiteral("Which country do you live in?"), 5),
                {QStringLiteral("United Kingdom"), QStringLiteral("Chile"), QStringLiteral("Spain")});
            break;
        case 6: {
            const int preid = survey.AddQuestion(pagid, QStringLiteral("Which of these do you own?"), 6,
                                                 QStringLiteral("0"), true);
            survey.AddAnswers(
                preid, {QStringLiteral("Car"), QStringLiteral("Bicycle"), QStringLiteral("Motorbike")});
            survey.AddValidation(preid, 3, QStringLiteral("1"), QStringLiteral("2"));
            break;
        }
        case 7:
            survey.AddAnswers(survey.AddQuestion(pagid, QStringLiteral("On which days do you shop?"), 7),
                              {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                               QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")});
            break;
        case 8:
            survey.AddAnswers(survey.AddQuestion(pagid, QStringLiteral("Your favourite colours"), 8),
                              {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"),
                               QStringLiteral("Yellow"), QStringLiteral("Purple"), QStringLiteral("Orange")});
            break;
        case 9:
            // Three rows with three labels each make three questions and nine answers. The bold
            // run, 11 characters from 12, covers "our service" up to the end of the title.
            survey.AddGroup(pagid, QStringLiteral("Please rate our service"), 9,
                            {QStringLiteral("Friendliness of our staff"), QStringLiteral("Prices"),
                             QStringLiteral("Speed of delivery")},
                            {QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")}, true,
                            QStringLiteral("B=12;11"));
            break;
        case 10:
            survey.AddGroup(pagid, QStringLiteral("Rank these by importance"), 10,
                            {QStringLiteral("Price"), QStringLiteral("Quality"), QStringLiteral("Speed")},
                            {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd")});
            break;
        default:
            break;
    }
}

int AddQuestionTypePage(PageSurvey& survey, const QuestionTypePage& type) {
    const int pagid = survey.AddPage(type.name,
                                     QStringLiteral("Thank you for taking part. Please answer the "
                                                    "question below."),
                                     QStringLiteral("B=0;9"));
    AddQuestionOfType(survey, pagid, type, 1);
    return pagid;
}

PageRenderSettings WindowSettings(int pagid, int width, int height) {
    PageRenderSettings settings;
    settings.fontSize = 12;
    settings.family = QStringLiteral("Arial");
    // All three colours get the same value, so a test that wants to tell page, question and answer
    // texts apart must change them afterwards.
    settings.colorPagina = settings.colorPregunta = settings.colorRespuesta = QStringLiteral("0,0,0");
    settings.width = width;
    settings.height = height;
    settings.pageId = pagid;
    settings.verValidacion = true;
    settings.verAutoNumero = true;
    return settings;
}

// Looks at the top level only and keeps the drawing order. A nested picture has no name and an
// image has no picture, which is how callers tell them apart; texts are passed over.
std::vector<Placed> Placements(const RecordedPicture& picture) {
    std::vector<Placed> placed;
    for (const RecordedPicture::Operation& operation : picture.Operations()) {
        if (operation.kind == RecordedPicture::Operation::Kind::Picture) {
            placed.push_back({{}, operation.rect.topLeft(), operation.picture});
        } else if (operation.kind == RecordedPicture::Operation::Kind::Image) {
            placed.push_back({operation.name, operation.rect.topLeft(), nullptr});
        }
    }
    return placed;
}

namespace {

void Walk(const RecordedPicture& picture, QPoint origin, RecordedPicture::Operation::Kind kind,
          QStringList& found) {
    for (const RecordedPicture::Operation& operation : picture.Operations()) {
        // Positions inside a nested picture count from its own corner, so the origins add up: an
        // image at 3,4 in a picture placed at 10,20 is listed as name@13,24. Nested pictures are
        // entered whichever kind is sought.
        const QPoint at = origin + operation.rect.topLeft();
        if (operation.kind == RecordedPicture::Operation::Kind::Picture) {
            Walk(*operation.picture, at, kind, found);
        } else if (operation.kind == kind) {
            const QString what =
                kind == RecordedPicture::Operation::Kind::Text ? operation.text : operation.name;
            found << QStringLiteral("%1@%2,%3").arg(what).arg(at.x()).arg(at.y());
        }
    }
}

}  // namespace

QStringList Images(const RecordedPicture& picture) {
    QStringList found;
    Walk(picture, {}, RecordedPicture::Operation::Kind::Image, found);
    return found;
}

QStringList Texts(const RecordedPicture& picture) {
    QStringList found;
    Walk(picture, {}, RecordedPicture::Operation::Kind::Text, found);
    return found;
}

std::shared_ptr<const RecordedPicture> Block(const RecordedPicture& page, int k) {
    const std::vector<Placed> blocks = Placements(page);
    // The index counts images as well as pictures. It gives null beyond either end, and also where
    // the item at k is an image.
    return k >= 0 && k < static_cast<int>(blocks.size()) ? blocks.at(k).picture : nullptr;
}

QStringList RowsOf(Database& db, const QString& sql) {
    QStringList lines;
    auto rows = db.Select(sql);
    EXPECT_TRUE(rows) << sql.toStdString();
    // A failed query is reported above and then gives an empty list, since rows is tested before
    // it is used. A row with 1 and Yes becomes "1|Yes".
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rows->FieldCount(); ++i) {
            cells << rows->Column(i).StringValue();
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}
