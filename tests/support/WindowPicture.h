// Writes a window as the user sees it into a PNG file, for the programs that draw the pictures of
// docs/screenshots: the window is shown, waited for until the window system has exposed it and
// given a moment to settle, then grabbed. Failures are reported on the error stream.
#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>
#include <cstdio>

inline void SaveWindowPicture(QWidget& window, const QString& folder, const char* name) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "%s was never shown\n", name);
    }
    QTest::qWait(100);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
}
