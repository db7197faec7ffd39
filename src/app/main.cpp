// Entry point of the desktop program: the application object runs the start-up sequence, the event
// loop runs until the user quits, and the preferences are written at the end. A failure that
// escapes everything else is shown in the unhandled-error window; after Continue the event loop
// runs on.
#include <QIcon>
#include <QWidget>
#include <algorithm>

#include "app/widgets/App.h"
#include "app/widgets/ProgramApplication.h"
#include "app/widgets/ProgramWindows.h"
#include "common/platform/widgets/QtPlatformServices.h"

namespace {

bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

}  // namespace

int main(int argc, char* argv[]) {
    ProgramApplication application(argc, argv);
    QApplication::setApplicationName(Platform::ProductName());
    QApplication::setOrganizationName(QStringLiteral("Caldrane"));
    QApplication::setDesktopFileName(QStringLiteral("com.caldrane.OrvendaSurvey"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.caldrane.OrvendaSurvey")));
    InstallQtPlatformServices();

    App app;
    // The survey window and its sections, by their factories.
    InstalarVentanasDeEncuesta(app);
    int exitCode = 0;
    bool started = false;
    for (;;) {
        try {
            if (!started) {
                started = true;
                if (!app.Event_Open(QApplication::arguments().mid(1), &exitCode)) {
                    return exitCode;
                }
            }
            exitCode = QApplication::exec();
            break;
        } catch (const std::exception& failure) {
            // With no window left to go on with (a start-up cut short), Continue ends as Quit does.
            if (!ProgramApplication::ManejarFallo(failure) || !AnyWindowShown()) {
                exitCode = ProgramApplication::kEstadoSalidaTrasFallo;
                break;
            }
        }
    }
    app.Event_Close();
    return exitCode;
}
