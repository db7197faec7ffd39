// ModFuncionesOV, the preferences holder: the program's one preferences object. Start-up makes
// and loads it and puts it here; every user of a preference reads it from here; quit writes it.
#pragma once

#include <memory>

class clsPreferencias;

namespace ModFuncionesOV {

// The program's preferences, or null before start-up has made them.
std::shared_ptr<clsPreferencias> MyclsPreferencias();
void SetMyclsPreferencias(std::shared_ptr<clsPreferencias> preferences);
// The program's preferences, or, before start-up has made them (tests, ovstool), one object that
// holds the defaults. Readers of a preference go through this so they never meet a null object.
std::shared_ptr<clsPreferencias> PreferenciasVigentes();

}  // namespace ModFuncionesOV
