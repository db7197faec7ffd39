// gRutinasGlobales::ErrorName: the display name that the error window shows for a failure.
#pragma once

#include <QString>
#include <exception>

class RuntimeException;

namespace gRutinasGlobales {

// The most derived class of the display-name table that the failure is, or derives from.
QString ErrorName(const RuntimeException& failure);
// Failures from outside the program's own hierarchy read as "Runtime Exception".
QString ErrorName(const std::exception& failure);

}  // namespace gRutinasGlobales
