/*
 * Keeps two snapshots whose equality means there is no step: focus events make them equal,
 * KeyPressed and TextChanged each replace one, and Undo and Redo only read them, so repeated calls
 * agree.
 */
#include "controls/TextUndoHistory.h"

void TextUndoHistory::GotFocus(const UndoableText& current) {
    undo_ = current;
    redo_ = current;
}

void TextUndoHistory::KeyPressed(const UndoableText& current) {
    undo_ = current;
}

void TextUndoHistory::TextChanged(const UndoableText& current) {
    redo_ = current;
}

void TextUndoHistory::LostFocus() {
    undo_ = {};
    redo_ = {};
}

std::optional<UndoableText> TextUndoHistory::Undo() const {
    if (redo_ == undo_) {
        return std::nullopt;
    }
    return undo_;
}

std::optional<UndoableText> TextUndoHistory::Redo() const {
    if (redo_ == undo_) {
        return std::nullopt;
    }
    return redo_;
}
