// A small survey with conditions for the flowchart and script windows' tests:
//   1 Welcome   Colour (Red, Blue): by the answers, Red -> Details, Blue -> Thank You, else Choices
//   2 Choices   always -> Thank You
//   3 Details
//   4 Thank You final
#pragma once

#include <QApplication>
#include <QString>

#include "PageFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "support/QuestionRows.h"

// Writes a four-page survey to a file and returns the database ids of its pages, answers and
// rules, so that a test can open that file afterwards and refer to rows by id. A separate lookup
// finds a window by its class among the application's top-level widgets.
struct FlowchartSurvey {
    int welcome = 0, choices = 0, details = 0, thanks = 0;
    int red = 0, blue = 0;
    int ruleRed = 0, ruleBlue = 0;
};

inline FlowchartSurvey BuildFlowchartSurvey(const QString& path) {
    PageSurvey survey(path);
    Database& db = survey.db();
    FlowchartSurvey ids;
    EXPECT_TRUE(db.Execute("DELETE FROM pagddatos"));
    EXPECT_TRUE(db.Execute("DELETE FROM preddatos"));
    Paginas pages(&db);
    int order = 0;
    const auto page = [&](const QString& name, bool final) {
        const int pagid = pages.Insertar(name, name, name, {}, final, {}, false, 0);
        // The order comes from the counter, 1 to 4, so the sequence of the page calls below is the
        // sequence of the survey.
        EXPECT_TRUE(db.Execute("UPDATE pagddatos SET orden = ?, fin = ? WHERE pagid = ?",
                               {++order, final ? 1 : 0, pagid}));
        return pagid;
    };
    ids.welcome = page("Welcome", false);
    ids.choices = page("Choices", false);
    ids.details = page("Details", false);
    ids.thanks = page("Thank You", true);
    const int colour =
        Preguntas(&db).Insertar(QuestionRow(ids.welcome, "Colour", "Your colour?", {}, 3, "0", true, 1, {}),
                                0, QStringLiteral("10,20,30"));
    Respuestas answers(&db);
    ids.red = answers.Insertar(colour, "Red");
    ids.blue = answers.Insertar(colour, "Blue");
    Reglas rules(&db);
    const int conid = rules.InsertarPorRespuesta(ids.welcome, ids.choices);
    // Each rule tests a single answer, so its "and" or "or" has nothing to join.
    ids.ruleRed = rules.InsertarReglaAPagina(conid, ids.details, 1, "red", "and", {ids.red});
    ids.ruleBlue = rules.InsertarReglaAPagina(conid, ids.thanks, 2, "blue", "or", {ids.blue});
    EXPECT_GT(rules.InsertarPorPagina(ids.choices, ids.thanks), 0);
    // Saving comes before closing, so that the file at the path holds the rows when a test opens
    // it.
    EXPECT_TRUE(survey.document.Save().Written());
    survey.document.Close();
    return ids;
}

// The open top-level window of that class, or null.
template <class W>
W* TopLevel() {
    // Qt lists hidden top-level widgets too, so a window waiting for its deferred delete is still
    // found until that event has run.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(widget)) {
            return window;
        }
    }
    return nullptr;
}
