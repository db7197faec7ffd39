/*
 * Keeps the program's preferences behind one function-local pointer, which the setter replaces and
 * both getters read; one of them falls back on a set of defaults.
 */
#include "preferences/PreferencesHolder.h"

#include "preferences/clsPreferencias.h"

namespace ModFuncionesOV {

namespace {

// Used on the GUI thread only, like every preference.
std::shared_ptr<clsPreferencias>& Slot() {
    static std::shared_ptr<clsPreferencias> preferences;
    return preferences;
}

}  // namespace

std::shared_ptr<clsPreferencias> MyclsPreferencias() {
    return Slot();
}

void SetMyclsPreferencias(std::shared_ptr<clsPreferencias> preferences) {
    Slot() = std::move(preferences);
}

std::shared_ptr<clsPreferencias> PreferenciasVigentes() {
    if (auto preferences = Slot()) {
        return preferences;
    }
    // Built once, on the first call that finds the slot empty; the empty path makes LoadFile apply
    // the defaults without reading a file.
    static const std::shared_ptr<clsPreferencias> defaults = [] {
        auto preferences = std::make_shared<clsPreferencias>();
        preferences->LoadFile(QString());
        return preferences;
    }();
    return defaults;
}

}  // namespace ModFuncionesOV
