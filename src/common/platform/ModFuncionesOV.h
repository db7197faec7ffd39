// ModFuncionesOV: program-wide operations and values that live until the program quits.
#pragma once

#include <QString>

namespace ModFuncionesOV {

// Raises ZuzidarIvedudException with the message. Never returns.
[[noreturn]] void RaiseErr(const QString& message);

}  // namespace ModFuncionesOV
