/*
 * Fills a survey through its own database connection, saves it, then opens it in a window on the
 * Analysis section. A test runs the filling statements first, calls Saved() for the path and
 * passes that path to one of the open helpers. Those build on each other, and a null section from
 * a window that did not open passes through them all.
 */
#include "AnalysisViewFixture.h"

#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "document/DocumentFixtures.h"
#include "document/ResultsFixture.h"
#include "preferences/AppState.h"

using namespace DocumentWindowRules;

SurveyFilling::SurveyFilling(const QString& path) : path_(path) {
    // A constructor cannot use ASSERT_TRUE, which returns, so a failed open is recorded and the
    // test runs on.
    EXPECT_TRUE(document_.Open(path));
}

QStringList SurveyFilling::Pages() {
    return Rows(db(), "SELECT pagid FROM pagddatos ORDER BY orden");
}

void SurveyFilling::Run(const QString& sql) {
    EXPECT_TRUE(db().Execute(sql)) << sql.toStdString();
}

void SurveyFilling::ImportReplies() {
    ResultsImport import(&db(), OnResults::FixtureReplies());
    EXPECT_TRUE(import.ImportAll()) << import.Message().toStdString();
}

void SurveyFilling::AddFourQuestions(const QString& page) {
    // One arg() call replaces all four %1 markers with the page id.
    Run(QStringLiteral("INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                       "atributo) VALUES (10, %1, 'Q10', 'Which colour?', 3, 0, 1, '0'), (20, %1, 'Q20', "
                       "'What do you drink?', 5, 0, 2, '1'), (30, %1, 'Q30', 'Anything else?', 1, 0, 3, ''), "
                       "(40, %1, 'Q40', 'When?', 11, 0, 4, '2')")
            .arg(page));
}

void SurveyFilling::AnswerMatrix() {
    // The recursion tests the previous row, so i < 6 still yields 6.
    Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) INSERT INTO ovusers "
        "(susid, ipaddress, answerdate) SELECT i, '192.0.2.1', '2026-03-02 10:00:00' FROM n");
    Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) INSERT INTO ovanswers "
        "(sreid, susid, preid, resid) SELECT i, i, 60, CASE WHEN i <= 4 THEN 601 ELSE 602 END FROM n");
    // Ids 101 to 105 stay clear of the 1 to 6 used for row 60; respondent 6 leaves row 61
    // unanswered.
    Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) INSERT INTO ovanswers "
        "(sreid, susid, preid, resid) SELECT 100 + i, i, 61, CASE WHEN i <= 2 THEN 611 ELSE 612 END FROM n");
}

QString SurveyFilling::Saved() {
    // Run() writes straight to the connection without marking the document, so it is marked here
    // before saving.
    document_.SetModified(true);
    EXPECT_TRUE(document_.Save().Written());
    return path_;
}

ccSeccionAnalyzer* AnalysisViewTest::OpenAnalysis(const QString& path, int height) {
    winPrincipal* window = Open(path);
    if (window == nullptr) {
        return nullptr;
    }
    window->resize(900, height);
    window->CambiarVista(kAnalisis);
    return static_cast<ccSeccionAnalyzer*>(window->Seccion(kAnalisis));
}

ccSeccionAnalyzer* AnalysisViewTest::OpenAnalysisToOneDecimal(const QString& path, int height) {
    ccSeccionAnalyzer* section = OpenAnalysis(path, height);
    if (section != nullptr) {
        // This setting is shared through AppState, not held by the section; OpenResults() has it
        // set before placing the results.
        AppState::Get().FormatoDecimales = QStringLiteral("#.0");
    }
    return section;
}

ccSeccionAnalyzer* AnalysisViewTest::OpenResults(const QString& path) {
    ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path);
    if (section != nullptr) {
        section->ColocarResultados();
    }
    return section;
}
