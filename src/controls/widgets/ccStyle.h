// ccStyle: the style bar in which the page and question editors let the user write a styled
// text: a group box holding a row of Bold, Italic and Underline toggles and a Score menu button
// (hidden unless the window shows it) above an undoable text area. The toggles follow the style of
// the selection and switch it when clicked; Score inserts a score placeholder at the caret,
// keeping the text's styles. The window sets the group box's caption and reads and writes the
// text area's styled text.
#pragma once

#include <QWidget>
#include <functional>

class QGroupBox;
class QPushButton;
class QToolButton;
class SuperTextArea;

class ccStyle : public QWidget {
    Q_OBJECT

  public:
    explicit ccStyle(QWidget* parent = nullptr);

    QGroupBox* gbStyle() const { return gbStyle_; }
    SuperTextArea* ef() const { return ef_; }
    QToolButton* bbBold() const { return bbBold_; }
    QToolButton* bbItalic() const { return bbItalic_; }
    QToolButton* bbUnderline() const { return bbUnderline_; }
    QPushButton* bbScore() const { return bbScore_; }

    // Inserts the placeholder of a Score menu row (0 score, 1 percentage, 2 maximum score) at the
    // start of the selection, which stays in the text; the caret goes right after it.
    void InsertScore(int row);

    // A mouse press in the text area; true when the window handled it.
    std::function<bool(int x, int y)> OnEfMouseDown;

    static QString kBold();
    static QString kItalic();
    static QString kUnderline();
    static QString kScore();
    static QString kPercentage();
    static QString kScoreMax();

    QSize sizeHint() const override { return {311, 150}; }

  signals:
    void efTextChange();
    // The selection moved, after the toggles followed it.
    void efSelChange();
    void efMouseMove(int x, int y);
    void efMouseUp(int x, int y);

  private:
    QToolButton* Toggle(const QString& caption, const std::function<void(QFont&)>& look);
    void FollowSelection();

    QGroupBox* gbStyle_;
    SuperTextArea* ef_;
    QToolButton* bbBold_;
    QToolButton* bbItalic_;
    QToolButton* bbUnderline_;
    QPushButton* bbScore_;
};
