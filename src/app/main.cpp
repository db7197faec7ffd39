// Entry point of the desktop program. Until the application shell exists the program opens one
// plain window.
#include <QApplication>
#include <QMainWindow>

#include "common/widgets/QtPlatformServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    QApplication::setOrganizationName(QStringLiteral("Caldrane"));
    InstallQtPlatformServices();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvenda Survey"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
