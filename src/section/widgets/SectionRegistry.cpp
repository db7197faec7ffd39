#include "section/widgets/SectionRegistry.h"

#include <array>

#include "section/SectionIds.h"

namespace SectionRegistry {

namespace {

std::array<Factory, Secciones::kCantidadSecciones>& Factories() {
    static std::array<Factory, Secciones::kCantidadSecciones> factories;
    return factories;
}

bool EsSeccion(int section) {
    return section >= 0 && section < Secciones::kCantidadSecciones;
}

}  // namespace

void Registrar(int section, Factory factory) {
    if (EsSeccion(section)) {
        Factories()[static_cast<std::size_t>(section)] = std::move(factory);
    }
}

SectionContainer* Crear(int section, SectionHost& window) {
    if (!EsSeccion(section)) {
        return nullptr;
    }
    const Factory& factory = Factories()[static_cast<std::size_t>(section)];
    return factory ? factory(window) : nullptr;
}

}  // namespace SectionRegistry
