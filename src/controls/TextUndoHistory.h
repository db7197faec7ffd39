// TextUndoHistory: the one-step Undo and Redo of the program's text fields. It keeps two states of
// the field, each its text with the bold, italic and underlined stretches: the one before the last
// key press (or at the time the field got the focus) and the one after the last change. Undo shows
// the first, Redo the second; the next key press starts a new step. A change that no key press
// preceded (a paste through the menu, text set by the program) moves only the second state.
#pragma once

#include <QString>
#include <optional>

// A field's content: its plain text and the style string of its styled stretches.
struct UndoableText {
    QString text;
    QString styles;
    bool operator==(const UndoableText&) const = default;
};

class TextUndoHistory {
  public:
    // The field got the focus: nothing to undo or redo.
    void GotFocus(const UndoableText& current);
    // A key reached the field; current is the content before the key takes effect.
    void KeyPressed(const UndoableText& current);
    // The content changed, by any means but the field's own Undo.
    void TextChanged(const UndoableText& current);
    // The field lost the focus: the step is forgotten.
    void LostFocus();

    // The content Undo or Redo shows, or nullopt when there is nothing to undo or redo. The caller
    // puts it into the field without reporting that change through TextChanged for an Undo.
    std::optional<UndoableText> Undo() const;
    std::optional<UndoableText> Redo() const;

    const UndoableText& UndoTexto() const { return undo_; }
    const UndoableText& RedoTexto() const { return redo_; }

  private:
    UndoableText undo_;
    UndoableText redo_;
};
