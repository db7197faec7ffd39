#include "controls/TextUndoHistory.h"

void TextUndoHistory::GotFocus(const StyledText& current) {
    undo_ = current;
    redo_ = current;
}

void TextUndoHistory::KeyPressed(const StyledText& current) {
    undo_ = current;
}

void TextUndoHistory::TextChanged(const StyledText& current) {
    redo_ = current;
}

void TextUndoHistory::LostFocus() {
    undo_ = {};
    redo_ = {};
}

std::optional<StyledText> TextUndoHistory::Undo() const {
    if (redo_ == undo_) {
        return std::nullopt;
    }
    return undo_;
}

std::optional<StyledText> TextUndoHistory::Redo() const {
    if (redo_ == undo_) {
        return std::nullopt;
    }
    return redo_;
}
