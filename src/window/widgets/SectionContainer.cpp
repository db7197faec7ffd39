#include "window/widgets/SectionContainer.h"

SectionContainer::SectionContainer(winPrincipal& window, int section) : window_(window), section_(section) {}

void SectionContainer::BarraCargada(DWToolbar&) {}

bool SectionContainer::ComandoDisponible(int) const {
    return false;
}

void SectionContainer::EjecutarComando(const DocumentWindowRules::ToolbarCommand&) {}

QString SectionContainer::TextoEstado() const {
    return DocumentWindowRules::TextoEstado({}, section_);
}

void SectionContainer::Imprimir(QPrinter&) {}
