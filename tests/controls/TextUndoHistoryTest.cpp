#include <gtest/gtest.h>

#include "controls/TextUndoHistory.h"

namespace {

UndoableText Text(const char* text, const char* styles = "") {
    return {QString::fromUtf8(text), QString::fromLatin1(styles)};
}

// Drives the history as a field would: each step is an event and the field's content then.
struct Step {
    enum Kind { Focus, Key, Change, Blur, Undo, Redo } kind;
    UndoableText content;               // Focus, Key (the content before the key), Change
    std::optional<UndoableText> shows;  // Undo, Redo: what the field then shows, nullopt for nothing
};

Step Focus(const UndoableText& content) {
    return {Step::Focus, content, std::nullopt};
}
Step Key(const UndoableText& before) {
    return {Step::Key, before, std::nullopt};
}
Step Change(const UndoableText& content) {
    return {Step::Change, content, std::nullopt};
}
Step Blur() {
    return {Step::Blur, {}, std::nullopt};
}
Step Undo(std::optional<UndoableText> shows) {
    return {Step::Undo, {}, std::move(shows)};
}
Step Redo(std::optional<UndoableText> shows) {
    return {Step::Redo, {}, std::move(shows)};
}

void Replay(const std::vector<Step>& steps) {
    TextUndoHistory history;
    int index = 0;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Focus:
                history.GotFocus(step.content);
                break;
            case Step::Key:
                history.KeyPressed(step.content);
                break;
            case Step::Change:
                history.TextChanged(step.content);
                break;
            case Step::Blur:
                history.LostFocus();
                break;
            case Step::Undo:
                EXPECT_EQ(history.Undo(), step.shows) << "step " << index;
                break;
            case Step::Redo: {
                const std::optional<UndoableText> shown = history.Redo();
                EXPECT_EQ(shown, step.shows) << "step " << index;
                if (shown) {
                    history.TextChanged(*shown);  // Redo's change is recorded like any other
                }
                break;
            }
        }
        ++index;
    }
}

}  // namespace

TEST(TextUndoHistory, OneStepUndoneAndRedoneInTurn) {
    Replay({Focus(Text("xy")), Key(Text("xy")), Change(Text("xya")), Undo(Text("xy")), Redo(Text("xya")),
            Undo(Text("xy"))});
}

TEST(TextUndoHistory, OnlyTheLastKeyIsUndone) {
    Replay({Focus(Text("")), Key(Text("")), Change(Text("a")), Key(Text("a")), Change(Text("ab")),
            Undo(Text("a"))});
}

TEST(TextUndoHistory, NothingToUndoAfterFocusOrAnArrowKeyOrComingBack) {
    Replay({Focus(Text("any")), Undo(std::nullopt), Redo(std::nullopt)});
    // An arrow key after a change takes a snapshot equal to the text.
    Replay({Focus(Text("")), Key(Text("")), Change(Text("a")), Key(Text("a")), Undo(std::nullopt),
            Redo(std::nullopt)});
    // Leaving and coming back forgets the step.
    Replay({Focus(Text("")), Key(Text("")), Change(Text("a")), Blur(), Focus(Text("a")), Undo(std::nullopt)});
}

TEST(TextUndoHistory, AChangeWithoutAKeyMovesOnlyTheRedoSide) {
    // A paste through the menu after typing "a": Undo empties, Redo brings both back.
    Replay({Focus(Text("")), Key(Text("")), Change(Text("a")), Change(Text("a pasted")), Undo(Text("")),
            Redo(Text("a pasted"))});
}

TEST(TextUndoHistory, StylesAreAPartOfEachState) {
    // Bold switched on by the style bar, then a key: Undo brings the bold text back, Redo the key.
    Replay({Focus(Text("word")), Change(Text("word", "B=0;4")), Key(Text("word", "B=0;4")),
            Change(Text("words", "B=0;5")), Undo(Text("word", "B=0;4")), Redo(Text("words", "B=0;5"))});
    // A change of style alone goes back with the text to the state before the last key.
    Replay({Focus(Text("")), Key(Text("")), Change(Text("a")), Change(Text("a", "I=0;1")), Undo(Text(""))});
}
