#include "app/widgets/ProgramApplication.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "app/widgets/App.h"
#include "app/widgets/winException.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        // Whatever a handler let escape is told here, and the program goes on.
        ManejarFallo(failure);
    } catch (...) {
        // Deliberately anything: nothing thrown may leave the event loop untold.
        ManejarFallo(RuntimeException());
    }
    return false;
}

bool ProgramApplication::ManejarFallo(const std::exception& failure) {
    // A failure while the window is up (its own painting, say) is the same trouble the user
    // already reads about: one window is enough.
    if (winException::Abierta() != nullptr) {
        return true;
    }
    // A full disk or a failing disk is no fault of the program: the user reads what happened and
    // what to do; the database's own words go to the log.
    if (const QString told = StorageFault::TextoSiEsFallo(failure); !told.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.what());
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        ModMensajes::MsgBox2(told, ModMensajes::kStopIcon, Platform::ProductName(), activeWindow());
        return true;
    }
    const std::unique_ptr<winException> window(winException::Instancia());
    const bool handled = window->ManejoExcepciones(failure);
    const bool quit = window->SalirPedido();
    window->close();
    if (!quit) {
        return handled;
    }
    if (App* app = App::Instance()) {
        app->Salir(kEstadoSalidaTrasFallo);
    } else {
        QCoreApplication::exit(kEstadoSalidaTrasFallo);
    }
    return false;
}
