// Draws the application shell's windows as the user sees them into small PNG files: the start
// window (as it opens, and with the template choice) and the About window:
// orvenda_shell_screenshots <folder>. It runs the program's own start-up with its
// configuration, data and runtime folders in a private temporary folder. Run it under a real X
// server (xvfb-run) so that the platform's style and fonts are the desktop's; the target
// shell-screenshots does so and writes docs/screenshots.
#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/widgets/App.h"
#include "app/widgets/winAbout.h"
#include "app/widgets/winInicio.h"
#include "common/widgets/QtPlatformServices.h"
#include "support/WindowPicture.h"

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        qputenv(variable, home.path().toLocal8Bit());
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    QApplication::setOrganizationName(QStringLiteral("Caldrane"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    InstallQtPlatformServices();

    App app;
    int exitCode = 0;
    if (!app.Event_Open({}, &exitCode)) {
        return exitCode;
    }
    winInicio* start = app.WinInicio();
    SaveWindowPicture(*start, folder, "start-window.png");
    start->rbNuevoTemplates()->setChecked(true);
    SaveWindowPicture(*start, folder, "start-window-templates.png");

    winAbout about;
    SaveWindowPicture(about, folder, "about-window.png");
    return 0;
}
