/*
 * Supplies the fallbacks for a section that overrides nothing: toolbar commands go to the window's
 * shared command table, while the toolbar hook and printing do nothing.
 */
#include "window/widgets/SectionContainer.h"

#include "window/widgets/DocumentMenuCommands.h"

// Keeps a reference to the window, which must therefore outlive the section.
SectionContainer::SectionContainer(winPrincipal& window, int section) : window_(window), section_(section) {}

void SectionContainer::BarraCargada(DWToolbar&) {}

bool SectionContainer::ComandoDisponible(const QString& item) const {
    return DocumentMenuCommands::Tiene(item);
}

void SectionContainer::EjecutarComando(const QString& item, const QString& /*row*/) {
    DocumentMenuCommands::Ejecutar(window_, item);
}

QString SectionContainer::TextoEstado() const {
    return DocumentWindowRules::TextoEstado({}, section_);
}

void SectionContainer::Imprimir(QPrinter&) {}
