// ChartDrawingException: the chart drawer's own failure, a run-time failure that carries the
// drawer's error number beside its message.
#pragma once

#include "common/platform/Exceptions.h"

class ChartDrawingException : public RuntimeException {
  public:
    ChartDrawingException(int errorNumber, QString message)
        : RuntimeException(std::move(message)), errorNumber_(errorNumber) {}
    int ErrorNumber() const { return errorNumber_; }

  private:
    int errorNumber_;
};
