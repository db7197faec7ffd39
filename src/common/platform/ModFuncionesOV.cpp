/*
 * Throws the given message as a ZuzidarIvedudException, for callers to catch.
 */
#include "common/platform/ModFuncionesOV.h"

#include "common/platform/Exceptions.h"

namespace ModFuncionesOV {

void RaiseErr(const QString& message) {
    throw ZuzidarIvedudException(message);
}

}  // namespace ModFuncionesOV
