// The survey window as the parent widget of the dialogs, boxes and windows that a section opens:
// SectionHost names the window as a QObject only, so that the core knows no widget.
#pragma once

#include <QWidget>

#include "section/SectionHost.h"

inline QWidget* VentanaPadre(SectionHost& window) {
    return qobject_cast<QWidget*>(&window.Ventana());
}
