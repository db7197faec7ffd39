// Entry point of the desktop program. Until the application shell exists the program loads the
// named text pieces and opens one plain window.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "app/AppStartup.h"
#include "common/Exceptions.h"
#include "common/ModMensajes.h"
#include "common/widgets/QtPlatformServices.h"
#include "design/TemplatePackageServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    QApplication::setOrganizationName(QStringLiteral("Caldrane"));
    InstallQtPlatformServices();

    try {
        AppStartup::CargaFramework();
    } catch (const RuntimeException& e) {
        // Start-up cannot go on; the error stream tells whoever started the program from a shell.
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        ModMensajes::MsgBox2(e.Message(), 16, QStringLiteral("Orvenda Survey"));
        return 1;
    }
    TemplatePackageServices::Install();
    QString reason;
    if (!AppStartup::VerificarTemplatesHTMLAlIniciar(&reason)) {
        std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvenda Survey"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
