/*
 * Supplies the tips, the pick and the window's labels. Each text is a pair of lookup key and
 * English wording that goes through LocalText when it is asked for. LosTips builds the list, and
 * ElegirTip draws a position for a list of the length its caller names; neither remembers anything
 * from one call to the next.
 */
#include "app/TipsOfTheDay.h"

#include "common/platform/PlatformServices.h"

namespace TipsOfTheDay {

// The table is set up once, but the texts are looked up again at each call. The list keeps the
// order of the rows, and a position in it is not the number in the key: position 0 is kTip01, 13
// is kTip14, 14 is kTip16 and 17, the last, is kTip19.
QStringList LosTips() {
    static const struct {
        const char* key;
        const char* text;
    } kTips[] = {
        {"winTips.kTip01",
         "You can export and import questions by doing a right click on the survey tree in the design "
         "section. You can also use the Design menu."},
        {"winTips.kTip02",
         "You can set point values for the questions if you want to use your survey as a quiz."},
        {"winTips.kTip03",
         "You can create your own surveys by choosing a default template from the initial window or using "
         "the option New in the File menu."},
        {"winTips.kTip04", "You can export charts by doing a right click on any chart."},
        {"winTips.kTip05",
         "You can see the whole text of the answer by double-clicking on each answer on the list."},
        {"winTips.kTip06",
         "The survey may contain as many pages as you wish. This is one of Orvenda Survey's main features."},
        {"winTips.kTip07",
         "Orvenda Survey has several types of questions: Open questions, Simple-choice questions, "
         "Multiple-choice questions, Matrix questions, Ranking questions, Date questions."},
        {"winTips.kTip08",
         "You can make dynamic surveys using conditions. These conditions can be by pages or questions."},
        {"winTips.kTip09",
         "To use your survey as an invitation to specific users, go to Design > Survey Settings... then "
         "click on the Invitations tab. Then, to invite the users, go to the Invitations section and select "
         "them from a text file or type their addresses manually."},
        {"winTips.kTip10",
         "To see a preview of the survey pages, go to the Design menu or use the toolbar. You will see the "
         "preview in your default browser."},
        {"winTips.kTip11",
         "You do not need to have any web programming knowledge to use Orvenda Survey. It is very easy to "
         "use!!!"},
        {"winTips.kTip12",
         "You can export the survey results in several formats (CSV, Text, PDF and HTML). And you can export "
         "all the results, the results of a single question, the ones in the (survey) Details or the "
         "Cross-Tabulation Questions."},
        {"winTips.kTip13",
         "You can compare the results of two questions with Cross-Tabulation Questions. Go to Analysis and "
         "try it!!!"},
        {"winTips.kTip14",
         "Orvenda Survey uses three types of databases to store the survey results: MySQL, Postgre or "
         "SQLite.\r"},
        {"winTips.kTip16",
         "There are shortcuts to create pages and questions. Find them in the Design menu."},
        {"winTips.kTip17",
         "You can make changes in all charts at the same time. When editing the charts, you can select an "
         "option to set those changes in each chart or in all of them. "},
        {"winTips.kTip18",
         "You can see the survey info, which includes pages, questions, answers, users, filters, etc."},
        {"winTips.kTip19", "You can customize the toolbars to show only the action buttons you need."},
    };
    // The loop runs over the whole table, so a new row joins the list without a count to adjust
    // here.
    QStringList tips;
    for (const auto& tip : kTips) {
        tips << LocalText(tip.key, tip.text);
    }
    return tips;
}

// The upper end of bounded is exclusive: a count of 18 gives 0 to 17. The test keeps a zero or
// negative count away from bounded. The 0 returned then is no valid position in an empty list, so
// a caller has to look at the list before it takes a tip from it.
int ElegirTip(int count, QRandomGenerator& random) {
    return count > 0 ? static_cast<int>(random.bounded(count)) : 0;
}

// The labels are functions, so their lookup runs at the time of use and not while static objects
// are being built.
QString kTituloTips() {
    return LocalText("winTips.kTituloTips", "Tip of the Day");
}
QString kSabiaQue() {
    return LocalText("winTips.kSabiaQue", "Did you know...");
}
QString kNoMostrar() {
    return LocalText("winTips.kNoMostrar", "Do not show this window again");
}
QString kCerrar() {
    return LocalText("winTips.kCerrar", "Close");
}

}  // namespace TipsOfTheDay
