// SuperTextArea: the program's text field, a text area with a one-step Undo and Redo of its own
// (controls/TextUndoHistory.h) that restores the text with its bold, italic and underlined
// stretches. Undo and Redo act on the field that has the focus: through its own shortcuts, its
// context menu, and the Edit menu's items once ConnectEditMenu has bound them. It also reports
// key presses (which the owner may consume), mouse presses, focus and selection changes, and
// switches the style of its selection for the style bar.
#pragma once

#include <QTextEdit>
#include <functional>

#include "controls/TextUndoHistory.h"

class QAction;
class QLineEdit;

class SuperTextArea : public QTextEdit {
    Q_OBJECT

  public:
    explicit SuperTextArea(QWidget* parent = nullptr);

    void HacerUndo();
    void HacerRedo();

    // The text with its style string, as the history keeps it.
    UndoableText Content() const;
    void SetContent(const UndoableText& content);

    // Whether the whole selection (the caret's style without one) is bold, italic, underlined.
    bool SelBold() const;
    bool SelItalic() const;
    bool SelUnderline() const;
    // Switches the style on the selection (for what is typed next without one).
    void ToggleSelectionBold();
    void ToggleSelectionItalic();
    void ToggleSelectionUnderline();

    // A key about to reach the field, as the key filters take it (common/widgets/WidgetHelpers.h); true
    // when the owner consumed it.
    std::function<bool(const QString& key)> OnKeyDown;
    // A mouse press at a point of the field; true when the owner handled it.
    std::function<bool(int x, int y)> OnMouseDown;

    // Binds the Edit menu's Select All, Undo and Redo items: they act on the focused field and
    // are enabled while one has the focus (Undo and Redo are disabled again when it leaves).
    static void ConnectEditMenu(QAction* selectAll, QAction* undo, QAction* redo);

  signals:
    void GotFocus();
    void LostFocus();
    // The content changed (also by Undo, Redo and the program), after the history noted it.
    void TextChange();
    // The caret or the selection moved.
    void SelChange();
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void ContentChanged();
    void ShowContent(const UndoableText& content);
    bool SelectionHas(const std::function<bool(const QTextCharFormat&)>& test) const;
    void ToggleSelection(const std::function<bool(const QTextCharFormat&)>& test,
                         const std::function<void(QTextCharFormat&, bool)>& set);
    void NoteSelection();

    TextUndoHistory history_;
    bool undoing_ = false;
    int lastPosition_ = -1;
    int lastAnchor_ = -1;
};

// SuperLineUndo gives a one-line QLineEdit the same one-step Undo and Redo: its shortcuts, its
// context menu and the Edit menu's items take back the last key, not the whole run typed.
class SuperLineUndo : public QObject {
    Q_OBJECT

  public:
    // Attaching again puts the history's key filter in front of the filters installed since, so
    // that it notes every key, also one that a later filter refuses.
    static SuperLineUndo* Attach(QLineEdit* field);
    // The history attached to a widget, or nullptr.
    static SuperLineUndo* Of(QObject* widget);

    void HacerUndo();
    void HacerRedo();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit SuperLineUndo(QLineEdit* field);
    void Show(const UndoableText& content);

    QLineEdit* field_;
    TextUndoHistory history_;
    bool undoing_ = false;
};
