// ModFuncionesGenerales, widget helpers: the colour picker, the button row of dialogs, the
// selection of a search hit in a text control, the styles of a style string on a text area, and
// the glue that lets the key filters of common/text/InputChecks.h serve Qt key events (the key as a
// one-character text, the sounding system beep).
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace ModFuncionesGenerales {

// The system colour picker titled kSeleccionarColor(), starting on the colour; the given colour
// when the user cancels.
QColor ColorDialogo(const QColor& color);

// Places the buttons left to right in the given order (order[i] is the index of the i-th button to
// place), starting at the left edge of buttons[0], 12 pixels apart; tops and sizes stay. Indexes
// outside the button list are passed over.
void SimpleSwapButtons(const QList<int>& order, const QList<QWidget*>& buttons);
void SimpleSwapButtons(const QList<int>& order, const QList<QPushButton*>& buttons);

// Focuses the control and selects the first occurrence of the text (letter case ignored); nothing
// for a missing or disabled control, and no selection when the text does not occur.
void SelectTextWithin(QTextEdit* control, const QString& text);
void SelectTextWithin(QPlainTextEdit* control, const QString& text);
void SelectTextWithin(QLineEdit* control, const QString& text);

// Adds the styles of the style string to the text area's content (see common/text/StyleStrings.h).
void StyleEditField(QTextEdit* control, const QString& style);

// The pressed key as the key filters expect it: the editing and arrow keys as their classic codes
// (backspace 8, tab 9, return 13, enter 3, escape 27, left 28, right 29, up 30, down 31, forward
// delete 127), otherwise the key's first typed character. The empty text for keys that type
// nothing (modifiers alone, function keys) and for shortcuts with Ctrl, Alt or Meta: those are not
// typing, and the caller passes them on without asking a filter.
QString KeyEventText(const QKeyEvent& event);

// Installs QApplication::beep as the system beep of the key filters.
void InstallQtBeep();

}  // namespace ModFuncionesGenerales
