// The survey of every question type (SurveyFixture) ready for the web generators: the named-text
// store of the build loaded, a template package whose page is tests/webgen/data/PageTemplate.html
// (its "charset" parameter declares UTF-8 when the survey writes UTF-8), the survey's template
// values stored, and a private temporary folder and user data folder of the program inside the
// test's folder.
#pragma once

#include "common/text/TextEncoding.h"
#include "support/TestSupport.h"
#include "webgen/SurveyFixture.h"

class WebSurveyFixture : public SurveyFixture {
  public:
    void SetUp() override;
    void TearDown() override;

    // An author text that means something to HTML, PHP, JavaScript and the generators.
    static QString Hostile();
    // Puts Hostile() (after a word naming the place) into every text the pages and the invitation
    // forms show: page message and title, question and row texts, matrix and ranking titles,
    // answer labels (radio, check box, popup, list, scale), invitation messages, note and button.
    void MakeTextsHostile();
    // usarencoding and endid: 0 keeps characters outside ASCII as references.
    void UseEncoding(int endid);
    void SetText(const QString& table, const QString& column, const QString& key, int id,
                 const QString& text);
    // The program's private temporary folder in this test.
    QString ProgramTemp() const { return folder.file("program-temp"); }

    PlatformScope platform;
    // The page of the template package and the file of its picture "logo" (none when empty).
    QString templatePage;
    QString templateLogo;
};
