// What the page renderer's tests, golden pages, screenshots and benchmark share: text metrics of
// fixed numbers, the program's real skin pieces, a survey document whose pages are built through
// the table classes, one page per question type, and readers of a drawn picture's operations.
#pragma once

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

class Database;

#include "design/DibujarPagina.h"
#include "design/PagePicture.h"
#include "design/PageSkin.h"
#include "design/PageTextMetrics.h"
#include "design/RecordedPicture.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyDocument.h"

// Every character is half the font size wide (6 pixels at 12), a line is the size plus 3 high;
// bold, italic and underline change nothing.
class FixedPageMetrics final : public PageTextMetrics {
  public:
    int LineHeight(const PageFont& font) const override { return font.DrawnSize() + 3; }
    double Width(const PageFont& font, const QString& text) const override {
        return text.size() * font.DrawnSize() / 2.0;
    }
};

// The program's skin pieces, as the program loads them; with a counter of the pieces asked for.
struct CountingSkin {
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    std::shared_ptr<const PageSkin> skin;
    CountingSkin();
};
std::shared_ptr<const PageSkin> RealSkin();

// The rows of a query on a document, fields joined by "|"; a query that fails fails the test.
QStringList RowsOf(Database& db, const QString& sql);

// A new survey document, open as a window holds it, whose pages the test fills.
class PageSurvey {
  public:
    explicit PageSurvey(const QString& path);
    Database& db() { return document.Connection(); }

    int AddPage(const QString& name, const QString& message, const QString& style = {});
    // A question at the end of the page.
    int AddQuestion(int pagid, const QString& text, int tipid, const QString& atributo = QStringLiteral("0"),
                    bool required = false, int orientation = 1, const QString& style = {},
                    const QString& message = {});
    void AddAnswers(int preid, const QStringList& labels);
    // A matrix (9) or ranking (10) group of these rows, each with the labels; the first row's id.
    int AddGroup(int pagid, const QString& title, int tipid, const QStringList& rows,
                 const QStringList& labels, bool required = false, const QString& style = {});
    void AddValidation(int preid, int valid, const QString& first, const QString& second);
    void SetNumbering(bool on);

    SurveyDocument document;

  private:
    int names_ = 0;
};

// One question of each type on a page of its own, as the golden pages and the screenshots show
// them: the type's name (as in the file names), its type code and how to add it.
struct QuestionTypePage {
    QString name;
    int tipid;
};
std::vector<QuestionTypePage> QuestionTypePages();
// Adds the page of that type to the survey, with its question; the page id.
int AddQuestionTypePage(PageSurvey& survey, const QuestionTypePage& type);
// Adds one question of that type to the page.
void AddQuestionOfType(PageSurvey& survey, int pagid, const QuestionTypePage& type, int number);

// What the survey window draws a page of the survey with, by default: "Arial" at 12, black texts on
// white, numbers and validation captions shown.
PageRenderSettings WindowSettings(int pagid, int width, int height);

// ---- Reading a drawn picture ----
// A picture or image drawn on a picture, where it stands on it.
struct Placed {
    QString name;  // the image's name; "" for a picture
    QPoint at;
    std::shared_ptr<const RecordedPicture> picture;
};
// The pictures drawn on a picture, in drawing order.
std::vector<Placed> Placements(const RecordedPicture& picture);
// The images drawn on a picture and on every picture drawn on it, at their places on it, as
// "name@x,y" in drawing order.
QStringList Images(const RecordedPicture& picture);
// The lines of text drawn on a picture and on every picture drawn on it, as "text@x,y".
QStringList Texts(const RecordedPicture& picture);
// Block k of a drawn page.
std::shared_ptr<const RecordedPicture> Block(const RecordedPicture& page, int k);
