/*
 * Gives multi-line and one-line text fields a one-step history in place of Qt's own, and ties it
 * to shortcuts, context menus and the Edit menu. Key, focus and change events feed the
 * TextUndoHistory; Undo and Redo take a content back from it and show it in the field. While an
 * undo is being shown, undoing_ keeps the resulting change signals away from the history. The text
 * area stores styles with its text, the one-line field leaves them empty. The rest reports
 * selection moves and switches styles.
 */
#include "controls/widgets/SuperTextArea.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include "common/text/StyleStrings.h"
#include "common/widgets/WidgetHelpers.h"

namespace {

// Focus that comes and goes with a menu or another window is no leaving of the field.
bool LeavesTheField(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// These presses are not noted in either history. Ctrl+Z first sends a press of Ctrl alone, which
// would otherwise be noted as a key right before the undo it belongs to.
bool IsModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_unknown;
}

bool IsBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::Bold;
}

bool IsItalic(const QTextCharFormat& format) {
    return format.fontItalic();
}

bool IsUnderlined(const QTextCharFormat& format) {
    return format.fontUnderline();
}

SuperTextArea* FocusedArea() {
    return qobject_cast<SuperTextArea*>(QApplication::focusWidget());
}

SuperLineUndo* FocusedLine() {
    return SuperLineUndo::Of(QApplication::focusWidget());
}

bool IsUndoOrRedo(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
}

}  // namespace

SuperTextArea::SuperTextArea(QWidget* parent) : QTextEdit(parent) {
    // The field keeps its own one-step history; the document's would undo keystroke by keystroke.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    // QTextEdit sends textChanged for formatting as well as text, so a style switch reaches the
    // history too.
    connect(this, &QTextEdit::textChanged, this, &SuperTextArea::ContentChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &SuperTextArea::NoteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &SuperTextArea::NoteSelection);
}

UndoableText SuperTextArea::Content() const {
    return {toPlainText(), ModFuncionesGenerales::EstiloToTextoEstilo(*document())};
}

void SuperTextArea::SetContent(const UndoableText& content) {
    // The text would otherwise take the style last chosen for typing.
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(content.text);
    // Styles go on last, because setPlainText replaces the whole document and would drop formats
    // applied earlier.
    ModFuncionesGenerales::StyleEditField(document(), content.styles);
}

void SuperTextArea::ShowContent(const UndoableText& content) {
    SetContent(content);
    QTextCursor caret = textCursor();
    caret.movePosition(QTextCursor::End);
    setTextCursor(caret);
}

void SuperTextArea::HacerUndo() {
    if (const std::optional<UndoableText> before = history_.Undo()) {
        // The flag covers all of ShowContent, as setting the text and applying the styles can each
        // send textChanged. ContentChanged still emits TextChange meanwhile.
        undoing_ = true;
        ShowContent(*before);
        undoing_ = false;
    }
}

void SuperTextArea::HacerRedo() {
    if (const std::optional<UndoableText> after = history_.Redo()) {
        // undoing_ stays false here, so the history is told of the redone content as it is of
        // typed text.
        ShowContent(*after);
    }
}

void SuperTextArea::ContentChanged() {
    if (!undoing_) {
        history_.TextChanged(Content());
    }
    emit TextChange();
}

bool SuperTextArea::event(QEvent* event) {
    // The field's own Undo and Redo come before any window shortcut on the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        if (IsUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the keys as an ordinary KeyPress, which
            // keyPressEvent turns into HacerUndo or HacerRedo.
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void SuperTextArea::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        HacerUndo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        HacerRedo();
        return;
    }
    if (IsModifierOnly(event->key())) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Noted before the key acts: typing c after ab passes ab here, and ContentChanged passes abc
    // afterwards. Undo, Redo and bare modifiers have returned by now, so they are not noted as
    // typing.
    history_.KeyPressed(Content());
    const QString key = ModFuncionesGenerales::KeyEventText(*event);
    // A key the owner consumes never reaches QTextEdit, though the history has already noted the
    // press. A key without a text form is not offered to the owner.
    if (!key.isEmpty() && OnKeyDown && OnKeyDown(key)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SuperTextArea::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (LeavesTheField(event->reason())) {
        history_.GotFocus(Content());
        emit GotFocus();
    }
}

void SuperTextArea::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (LeavesTheField(event->reason())) {
        history_.LostFocus();
        emit LostFocus();
    }
}

void SuperTextArea::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (OnMouseDown && OnMouseDown(point.x(), point.y())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void SuperTextArea::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    emit MouseMove(point.x(), point.y());
}

void SuperTextArea::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    emit MouseUp(point.x(), point.y());
}

// The standard menu, with its Undo and Redo doing the field's own.
void SuperTextArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo")) {
            // Opening the menu calls Undo and Redo just to see whether they have something, and
            // HacerUndo asks again when the item is chosen, so this relies on asking not using the
            // step up. The item's built-in connection can stay, since the document's own undo is
            // switched off.
            action->setEnabled(history_.Undo().has_value());
            connect(action, &QAction::triggered, this, &SuperTextArea::HacerUndo);
        } else if (action->objectName() == QLatin1String("edit-redo")) {
            action->setEnabled(history_.Redo().has_value());
            connect(action, &QAction::triggered, this, &SuperTextArea::HacerRedo);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

// One move can send both cursorPositionChanged and selectionChanged; comparing with the last pair
// lets SelChange out once. Extending a selection from 3 to 5 stores position 5 and anchor 3, and a
// second signal with the same pair returns early. The initial -1 matches no cursor, so the first
// call emits.
void SuperTextArea::NoteSelection() {
    const QTextCursor cursor = textCursor();
    if (cursor.position() == lastPosition_ && cursor.anchor() == lastAnchor_) {
        return;
    }
    lastPosition_ = cursor.position();
    lastAnchor_ = cursor.anchor();
    emit SelChange();
}

bool SuperTextArea::SelectionHas(const std::function<bool(const QTextCharFormat&)>& test) const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return test(currentCharFormat());
    }
    // Every fragment of text inside the selection must have the style.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentEnd = fragment.position() + fragment.length();
            // Ends are exclusive. For a selection from 3 to 8, a fragment covering 0 to 5 is
            // tested (5 > 3 and 0 < 8) and one starting at 8 is not. A selection touching no
            // fragment, such as a lone paragraph break, counts as having the style.
            if (fragmentEnd > start && fragment.position() < end && !test(fragment.charFormat())) {
                return false;
            }
        }
    }
    return true;
}

void SuperTextArea::ToggleSelection(const std::function<bool(const QTextCharFormat&)>& test,
                                    const std::function<void(QTextCharFormat&, bool)>& set) {
    // Carries only the property that set writes, so merging leaves the other styles alone. A
    // partly bold selection fails the test and turns bold throughout; a second switch then clears
    // it.
    QTextCharFormat change;
    set(change, !SelectionHas(test));
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(change);
    }
    mergeCurrentCharFormat(change);
}

bool SuperTextArea::SelBold() const {
    return SelectionHas(&IsBold);
}

bool SuperTextArea::SelItalic() const {
    return SelectionHas(&IsItalic);
}

bool SuperTextArea::SelUnderline() const {
    return SelectionHas(&IsUnderlined);
}

void SuperTextArea::ToggleSelectionBold() {
    ToggleSelection(&IsBold,
                    [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void SuperTextArea::ToggleSelectionItalic() {
    ToggleSelection(&IsItalic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void SuperTextArea::ToggleSelectionUnderline() {
    ToggleSelection(&IsUnderlined, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void SuperTextArea::ConnectEditMenu(QAction* selectAll, QAction* undo, QAction* redo) {
    // The focusChanged connection ends with undo, its context object, but the other two actions
    // may be destroyed sooner; their QPointers then read null and are skipped.
    const QPointer<QAction> all(selectAll);
    const QPointer<QAction> back(undo);
    const QPointer<QAction> again(redo);
    QObject::connect(qApp, &QApplication::focusChanged, undo, [all, back, again](QWidget*, QWidget* now) {
        const bool field = qobject_cast<SuperTextArea*>(now) != nullptr || SuperLineUndo::Of(now) != nullptr;
        if (field && all) {
            all->setEnabled(true);
        }
        for (QAction* action : {back.data(), again.data()}) {
            if (action != nullptr) {
                action->setEnabled(field);
            }
        }
    });
    // The focused field is looked up at the click, so no pointer to a field is kept that could
    // outlive it.
    QObject::connect(undo, &QAction::triggered, undo, [] {
        if (SuperTextArea* area = FocusedArea()) {
            area->HacerUndo();
        } else if (SuperLineUndo* line = FocusedLine()) {
            line->HacerUndo();
        }
    });
    QObject::connect(redo, &QAction::triggered, redo, [] {
        if (SuperTextArea* area = FocusedArea()) {
            area->HacerRedo();
        } else if (SuperLineUndo* line = FocusedLine()) {
            line->HacerRedo();
        }
    });
    QObject::connect(selectAll, &QAction::triggered, selectAll, [] {
        if (SuperTextArea* area = FocusedArea()) {
            area->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            line->selectAll();
        }
    });
}

// The field is the parent, so it deletes this object with itself and Of can find it among its
// children.
SuperLineUndo::SuperLineUndo(QLineEdit* field) : QObject(field), field_(field) {
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!undoing_) {
            history_.TextChanged({field_->text(), {}});
        }
    });
    // A field already focused sends no FocusIn now, so its visit starts here.
    if (field->hasFocus()) {
        history_.GotFocus({field->text(), {}});
    }
}

SuperLineUndo* SuperLineUndo::Attach(QLineEdit* field) {
    SuperLineUndo* history = Of(field);
    if (history == nullptr) {
        history = new SuperLineUndo(field);
    }
    field->installEventFilter(history);
    return history;
}

// Direct children only, so a dialog that merely contains such a field is not taken for one.
SuperLineUndo* SuperLineUndo::Of(QObject* widget) {
    return widget != nullptr ? widget->findChild<SuperLineUndo*>(QString(), Qt::FindDirectChildrenOnly)
                             : nullptr;
}

void SuperLineUndo::Show(const UndoableText& content) {
    field_->setText(content.text);
    field_->setCursorPosition(int(content.text.size()));
}

void SuperLineUndo::HacerUndo() {
    if (const std::optional<UndoableText> before = history_.Undo()) {
        // setText sends textChanged at once, which the constructor's lambda must not note as a new
        // change.
        undoing_ = true;
        Show(*before);
        undoing_ = false;
    }
}

void SuperLineUndo::HacerRedo() {
    if (const std::optional<UndoableText> after = history_.Redo()) {
        Show(*after);
    }
}

bool SuperLineUndo::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (IsUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Undo)) {
                HacerUndo();
                // Returning true keeps QLineEdit's own undo from running as well.
                return true;
            }
            if (key->matches(QKeySequence::Redo)) {
                HacerRedo();
                return true;
            }
            if (!IsModifierOnly(key->key())) {
                // The filter runs before the field, so this is the text without the new key; the
                // event then goes on to the field.
                history_.KeyPressed({field_->text(), {}});
            }
            break;
        }
        case QEvent::FocusIn:
            if (LeavesTheField(static_cast<QFocusEvent*>(event)->reason())) {
                history_.GotFocus({field_->text(), {}});
            }
            break;
        case QEvent::FocusOut:
            if (LeavesTheField(static_cast<QFocusEvent*>(event)->reason())) {
                history_.LostFocus();
            }
            break;
        case QEvent::ContextMenu: {
            // The standard menu, with its Undo and Redo doing the field's own.
            auto* request = static_cast<QContextMenuEvent*>(event);
            QMenu* menu = field_->createStandardContextMenu();
            for (QAction* action : menu->actions()) {
                // disconnect succeeds only for the action wired to QLineEdit's undo. That
                // identifies the item without its caption and also keeps the built-in undo from
                // running beside HacerUndo.
                if (disconnect(action, &QAction::triggered, field_, &QLineEdit::undo)) {
                    action->setEnabled(history_.Undo().has_value());
                    connect(action, &QAction::triggered, this, &SuperLineUndo::HacerUndo);
                } else if (disconnect(action, &QAction::triggered, field_, &QLineEdit::redo)) {
                    action->setEnabled(history_.Redo().has_value());
                    connect(action, &QAction::triggered, this, &SuperLineUndo::HacerRedo);
                }
            }
            menu->exec(request->globalPos());
            delete menu;
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
