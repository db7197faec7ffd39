// The survey of SurveyFixture with a required question of every kind of check, and the program's
// named-text store loaded, for the tests of the check script and the date picker. Question
// numbers as the page forms name the fields (q1, q2, ...):
//
//   1 Welcome     q1 Name (length at most 200), q3 Colour (radio buttons with an other field)
//   2 Choices     q6 Pets (at least one box), q7 Sports (boxes with an other field), q8 Tools
//                 (list), q10 Row B (matrix row), q12 Email (e-mail address)
//   3 Dates       q13 Birthday (dd/mm/yyyy from 7 March 2010), q14 q15 the ranking's rows
//   6 Texts       q16 Age (18 to 120), q17 Nick (at most 10 characters, no message of its own),
//                 q18 Score (at least -5), q19 Plain (an answer), q20 Story (text area, 5 to 1000
//                 characters), q21 Tricky (a message of quotes, backslash, line break and more)
//   7 Formats     q22 to q27 a date in mmddyyyy, mmddyy, ddmmyyyy, ddmmyy, yyyymmdd, yymmdd;
//                 q28 a date of 2010 (ddmmyyyy), q29 from 7 March 2000 (mmddyy), q30 yyyyddmm
//   8 More        q31 Fruit (popup menu), q32 Meal (radio buttons across), q33 Extras (two or
//                 three boxes, with an other field)
//
// Every other question is optional. The messages are the question's name and " please", except
// Nick's (none) and Tricky's (kTrickyMessage).
#pragma once

#include "webgen/SurveyFixture.h"

class CheckScriptFixture : public SurveyFixture {
  public:
    static const QString kTrickyMessage;

    // Makes every question optional but the named ones.
    void RequireOnly(const QStringList& names);

    void SetUp() override;
    void TearDown() override;

    int texts = 0, formats = 0, more = 0;  // pages 6, 7 and 8

  private:
    int Page(const QString& name);  // appended
    int Question(int pagid, const QString& name, int tipid, const QString& atributo, int valid = -1,
                 const QString& valor1 = {}, const QString& valor2 = {});
};
