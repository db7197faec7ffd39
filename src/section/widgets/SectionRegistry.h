// SectionRegistry: the factories of the survey window's sections, by section number. The program
// registers them explicitly before it opens a survey (InstalarVentanasDeEncuesta, from main and
// from the test fixtures), so that the window makes its sections without naming their classes.
#pragma once

#include <functional>

class SectionContainer;
class SectionHost;

namespace SectionRegistry {

// Makes the section's container for the window; the window takes it as its child.
using Factory = std::function<SectionContainer*(SectionHost& window)>;

// Registers (or replaces) the factory of the section (Secciones::kDiseno, kAnalisis,
// kInvitaciones); another number is ignored.
void Registrar(int section, Factory factory);
// The section's container made by its factory; null when none is registered.
SectionContainer* Crear(int section, SectionHost& window);

}  // namespace SectionRegistry
