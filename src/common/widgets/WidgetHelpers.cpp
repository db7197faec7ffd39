/*
 * Supplies small interface helpers on top of Qt widgets: choosing a colour, laying out buttons in
 * a given order, selecting a search hit, styling a text area and turning key presses into
 * characters. The overloads for particular widget types mostly forward to one shared routine; the
 * single-line field has its own, as it has no text cursor to set. One further function registers
 * Qt's beep with the platform layer.
 */
#include "common/widgets/WidgetHelpers.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "common/platform/SystemBeep.h"
#include "common/text/ColorHelpers.h"
#include "common/text/StyleStrings.h"

namespace ModFuncionesGenerales {

namespace {

class QtBeep final : public BeepService {
  public:
    void Beep() override { QApplication::beep(); }
};

bool Usable(const QWidget* control) {
    return control != nullptr && control->isEnabled();
}

// Multi-line controls share the way a hit is selected: their documents count in the same units as
// their plain text.
template <typename TextArea>
void SelectInTextArea(TextArea* control, const QString& text) {
    if (!Usable(control)) {
        return;
    }
    control->setFocus();
    QTextCursor cursor = control->textCursor();
    // Finds the first match, ignoring case. An empty search text matches at 0, which puts the
    // caret at the start with nothing selected.
    const qsizetype at = control->toPlainText().indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0) {
        cursor.clearSelection();
    } else {
        cursor.setPosition(static_cast<int>(at));
        cursor.setPosition(static_cast<int>(at + text.size()), QTextCursor::KeepAnchor);
    }
    // textCursor() returned a copy, so the control shows the change only once the cursor is handed
    // back.
    control->setTextCursor(cursor);
}

}  // namespace

QColor ColorDialogo(const QColor& color) {
    // Cancelling the dialog returns an invalid colour, in which case the caller's own colour is
    // kept.
    const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow(), kSeleccionarColor());
    return chosen.isValid() ? chosen : color;
}

void SimpleSwapButtons(const QList<int>& order, const QList<QWidget*>& buttons) {
    if (buttons.isEmpty() || buttons.first() == nullptr) {
        return;
    }
    // The row starts at the left edge of the first button in the list, whichever button the order
    // puts first. With x 10, widths of 80 and order 2, 0, 1, button 2 goes to 10, button 0 to 102
    // and button 1 to 194.
    int x = buttons.first()->x();
    for (qsizetype i = 0; i < buttons.size() && i < order.size(); ++i) {
        const int index = order.at(i);
        // A bad index or null button is skipped without leaving a gap.
        if (index < 0 || index >= buttons.size() || buttons.at(index) == nullptr) {
            continue;
        }
        QWidget* button = buttons.at(index);
        button->move(x, button->y());
        x += button->width() + 12;
    }
}

void SimpleSwapButtons(const QList<int>& order, const QList<QPushButton*>& buttons) {
    // A list of QPushButton pointers does not convert to a list of QWidget pointers, so it is
    // copied element by element.
    QList<QWidget*> widgets;
    widgets.reserve(buttons.size());
    for (QPushButton* button : buttons) {
        widgets.append(button);
    }
    SimpleSwapButtons(order, widgets);
}

void SelectTextWithin(QTextEdit* control, const QString& text) {
    SelectInTextArea(control, text);
}

void SelectTextWithin(QPlainTextEdit* control, const QString& text) {
    SelectInTextArea(control, text);
}

void SelectTextWithin(QLineEdit* control, const QString& text) {
    if (!Usable(control)) {
        return;
    }
    control->setFocus();
    const qsizetype at = control->text().indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0) {
        control->deselect();
    } else {
        control->setSelection(static_cast<int>(at), static_cast<int>(text.size()));
    }
}

void StyleEditField(QTextEdit* control, const QString& style) {
    if (control != nullptr) {
        StyleEditField(control->document(), style);
    }
}

QString KeyEventText(const QKeyEvent& event) {
    // Shift is not in this mask, so capitals and Shift+Tab still give their characters.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    static const struct {
        int key;
        char16_t code;
    } kEditingKeys[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
        {Qt::Key_Enter, 3},     {Qt::Key_Escape, 27}, {Qt::Key_Left, 28},    {Qt::Key_Right, 29},
        {Qt::Key_Up, 30},       {Qt::Key_Down, 31},   {Qt::Key_Delete, 127},
    };
    // Looked up before the event's text, since arrow keys carry none and Return and Enter need
    // different codes, 13 and 3.
    for (const auto& k : kEditingKeys) {
        if (event.key() == k.key) {
            return QString(QChar(k.code));
        }
    }
    const QString typed = event.text();
    // Control characters are returned only through the table above; any others are dropped here.
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) {
        return {};
    }
    // Only the first character is returned, and a surrogate pair is kept whole.
    const bool pair = typed.size() > 1 && typed.at(0).isHighSurrogate() && typed.at(1).isLowSurrogate();
    return typed.left(pair ? 2 : 1);
}

void InstallQtBeep() {
    Platform::SetBeeper(std::make_shared<QtBeep>());
}

}  // namespace ModFuncionesGenerales
