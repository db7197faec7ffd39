/*
 * Turns a message text into a thrown ZuzidarIvedudException, so RaiseErr never returns normally.
 */
#include "common/ModFuncionesOV.h"

#include "common/Exceptions.h"

namespace ModFuncionesOV {

void RaiseErr(const QString& message) {
    throw ZuzidarIvedudException(message);
}

}  // namespace ModFuncionesOV
