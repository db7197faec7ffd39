// The system beep with which the key filters refuse a key. The default is silent (no screen, no
// speaker); the program installs the sounding one from the widget library and tests install a
// counting one.
#pragma once

#include <memory>

class BeepService {
  public:
    virtual ~BeepService() = default;
    virtual void Beep() {}
};

namespace Platform {

BeepService& Beeper();
// Installs a beep service; nullptr puts the silent default back.
void SetBeeper(std::shared_ptr<BeepService> beeper);

}  // namespace Platform
