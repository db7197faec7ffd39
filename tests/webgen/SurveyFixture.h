// A survey of every question type built through the table classes and held open as a document
// window holds it (through SurveyDocument: one connection inside its open transaction, nothing
// saved), for the tests of
// the survey readers and the survey check.
//
//   1 Welcome   Name (open text, required, 0..200 characters), Comments (text area, 5..1000),
//               Colour (radio buttons with an extra box, required: Red Green Blue),
//               Size (radio buttons across: S M L)
//               by the answers: Red and S -> Dates; Blue or Green or L -> Thank You; else Choices
//   2 Choices   Country (popup), Pets (check boxes, required, at least 1), Sports (check boxes
//               across with an extra box, required), Tools (list, required), the matrix Grid of
//               Row A, Row B, Row C, Email (open text, required, valid address); always -> Dates
//   3 Dates     Birthday (date dd/mm/yyyy, from 7 March 2010), the ranking Rank of First, Second
//   4 Thank You final, sends the respondent to https://example.org/done
//   5 Closed    final, with an address stored but not switched on
#pragma once

#include <gtest/gtest.h>

#include <QHash>

#include "common/sql/Database.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyDocument.h"

// The message of the failure of class E that the call raises; "no failure" when it raises none.
template <class E, class Call>
QString FailureOf(Call&& call) {
    try {
        call();
    } catch (const E& failure) {
        return failure.Message();
    }
    return QStringLiteral("no failure");
}

class SurveyFixture : public ::testing::Test {
  public:
    void SetUp() override;

    void Sql(const QString& sql) {
        ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    }
    QString One(const QString& sql) { return Scalar(db, sql); }
    // Saves the document as its window does (the program version stamped, then the commit).
    void Save() {
        const Outcome saved = document.Save();
        ASSERT_TRUE(saved.Written()) << saved.Text().toStdString();
    }
    // The id of an answer option, named "question/label".
    int Answer(const QString& name) const { return answers.value(name); }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    SurveyDocument document;
    Database& db = document.Connection();

    int welcome = 1, choices = 0, dates = 0, thanks = 2, closed = 0;
    QHash<QString, int> questions;  // by name
    QHash<QString, int> answers;    // by "question/label"
    int grid = 0, rank = 0;         // matrix and ranking groups
    int byAnswer = 0;               // Welcome's condition row
    int ruleAnd = 0, ruleOr = 0;    // its rules

  private:
    void AddPages();
    int AddQuestion(int pagid, const QString& name, int tipid, const QString& atributo, bool required);
    void AddAnswers(const QString& question, const QStringList& labels);
    int AddGroup(int pagid, const QString& name, int tipid, const QStringList& rows);
    void AddRules();
};
