/*
 * Fills a survey with a fixed set of pages, questions and groups and returns their ids, so tests
 * can refer to each by field instead of by number. The pages the survey already has are removed
 * first, then the new ones are added in outline order, each question after the page whose id it
 * needs. Rows go in through the survey and its table classes on one connection, and a failed step
 * is reported without stopping the build.
 */
#include "DesignSurvey.h"

#include <gtest/gtest.h>

#include "document/Paginas.h"
#include "document/Preguntas.h"

DesignSurvey BuildDesignSurvey(PageSurvey& survey) {
    DesignSurvey ids;
    const QStringList scale{QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
    // A new survey comes with pages of its own: these take their place.
    QList<int> pages;
    Paginas(&survey.db()).ObtenerPaginasID(pages);
    for (int pagid : pages) {
        QList<int> preids;
        Preguntas(&survey.db()).ObtenerPreguntaID(pagid, preids);
        for (int preid : preids) {
            // The questions go before their page. EXPECT is used because ASSERT returns without a
            // value, which this function cannot do.
            EXPECT_EQ(Preguntas(&survey.db()).Borrar(preid), 1);
        }
        EXPECT_EQ(Paginas(&survey.db()).Borrar(pagid), 1);
    }
    ids.intro = survey.AddPage(QStringLiteral("Intro"), QStringLiteral("Welcome"));
    ids.open = survey.AddQuestion(ids.intro, QStringLiteral("Your name?"), 1);
    ids.choice = survey.AddQuestion(ids.intro, QStringLiteral("Pick one"), 3);
    survey.AddAnswers(ids.choice, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});

    ids.grid = survey.AddPage(QStringLiteral("Grid"), QStringLiteral("Rate these"));
    ids.matrixFirst =
        survey.AddGroup(ids.grid, QStringLiteral("Rate the rooms"), 9,
                        {QStringLiteral("Kitchen"), QStringLiteral("Hall"), QStringLiteral("Bath")}, scale);
    // AddGroup's result serves here as the id of a question in the group. The group has an id of
    // its own, looked up from that question, and the outline tags and group signals use that one.
    ids.matrixId = Preguntas(&survey.db()).ObtenerMatrizID(ids.matrixFirst);
    ids.date = survey.AddQuestion(ids.grid, QStringLiteral("When?"), 11);

    ids.rank = survey.AddPage(QStringLiteral("Rank"), QStringLiteral("Order them"));
    ids.check = survey.AddQuestion(ids.rank, QStringLiteral("Which ones?"), 6);
    survey.AddAnswers(ids.check, {QStringLiteral("One"), QStringLiteral("Two")});
    ids.rankingFirst = survey.AddGroup(ids.rank, QStringLiteral("Rank the fruit"), 10,
                                       {QStringLiteral("Apple"), QStringLiteral("Pear")},
                                       {QStringLiteral("1"), QStringLiteral("2")});
    ids.rankingId = Preguntas(&survey.db()).ObtenerMatrizID(ids.rankingFirst);

    ids.empty = survey.AddPage(QStringLiteral("Empty"), QStringLiteral("Nothing here"));
    ids.final = Paginas(&survey.db())
                    .Insertar(QStringLiteral("End"), QStringLiteral("End"), QStringLiteral("Thank you"), {},
                              true, {}, false, 0);
    EXPECT_GT(ids.final, 0);
    return ids;
}
