// ReadOnlyWindow: how a window that shows the survey's settings or one of its elements opens on a
// survey that can only be read (a read-only file, or a survey another copy of the program holds):
// open to be read, its writing buttons off for as long as it is open, and a line under its content
// that says why. The commands that only write refuse when chosen instead (the window's one gate).
#pragma once

#include <QList>

class QLabel;
class QWidget;
class SectionHost;

namespace ReadOnlyWindow {

// Nothing on a survey that can be written (null). Otherwise turns the writing controls off (they
// stay off whatever the window's own rules say later) and adds the line at the window's bottom,
// the window growing by its height: the line, which a window that changes its own height keeps
// at its bottom.
QLabel* Prepare(QWidget& window, SectionHost& host, const QList<QWidget*>& writing);
// The height the line adds to its window.
int AddedHeight(const QLabel* line);

}  // namespace ReadOnlyWindow
