// DireccionNavegador: which address stored in a survey may be handed to the web browser. A final
// page's address comes from the document, which may come from anyone: only a web address (http or
// https, with a host) is opened; a file, a script or another program's scheme never is.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ModFuncionesOV {

// The address without the blanks around it, when it is a web address; none otherwise.
std::optional<QUrl> DireccionNavegable(const QString& address);

}  // namespace ModFuncionesOV
