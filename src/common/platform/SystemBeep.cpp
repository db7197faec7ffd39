/*
 * Keeps the process's one beep service in a function-local static, made silent at first use and
 * never left null.
 */
#include "common/platform/SystemBeep.h"

namespace {

std::shared_ptr<BeepService>& Slot() {
    static std::shared_ptr<BeepService> beeper = std::make_shared<BeepService>();
    return beeper;
}

}  // namespace

namespace Platform {

BeepService& Beeper() {
    return *Slot();
}

void SetBeeper(std::shared_ptr<BeepService> beeper) {
    Slot() = beeper ? std::move(beeper) : std::make_shared<BeepService>();
}

}  // namespace Platform
