// The Analysis views in a real survey window, offscreen: a survey filled on a connection of its
// own before its window opens it, the window opened on its Analysis section, and a modal window
// of the section acted in while it is shown.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"
#include "document/SurveyDocument.h"

class ccSeccionAnalyzer;

// A survey of the test's folder, open while a test fills it; Saved() writes it.
class SurveyFilling {
  public:
    explicit SurveyFilling(const QString& path);
    Database& db() { return document_.Connection(); }
    // The pages' ids by their order.
    QStringList Pages();
    // A statement of the filling, which must succeed.
    void Run(const QString& sql);
    // The results store's replies downloaded into the survey.
    void ImportReplies();
    // Questions 10 "Which colour?" (single choice), 20 "What do you drink?" (multiple choice),
    // 30 "Anything else?" (open text) and 40 "When?" (date) on the page, in that order.
    void AddFourQuestions(const QString& page);
    // Six respondents of the matrix group of rows 60 (answers 601, 602) and 61 (611, 612): row 60
    // 601 for respondents 1-4 and 602 for 5-6, row 61 611 for 1-2 and 612 for 3-5.
    void AnswerMatrix();
    // Saved as the window saves a modified survey; the survey's path.
    QString Saved();

  private:
    QString path_;
    SurveyDocument document_;
};

class AnalysisViewTest : public SurveyWindowTest {
  protected:
    // Opens the survey in a window 900 wide and `height` high on its Analysis section; none when
    // no window came up.
    ccSeccionAnalyzer* OpenAnalysis(const QString& path, int height = 640);
    // The same with percentages to one decimal, as the tests' expected tables write them.
    ccSeccionAnalyzer* OpenAnalysisToOneDecimal(const QString& path, int height = 640);
    // The same, showing the results of the question selected.
    ccSeccionAnalyzer* OpenResults(const QString& path);
};

// Acts in the modal window of that class that `open` brings up, while it is shown; a window still
// open afterwards is cancelled. False when no such window came up.
template <class Window>
bool ActInModal(const std::function<void(Window&)>& act, const std::function<void()>& open) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            return;
        }
        seen = true;
        act(*window);
        if (window->isVisible()) {
            window->reject();
        }
    });
    open();
    return seen;
}
