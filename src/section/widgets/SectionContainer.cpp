#include "section/widgets/SectionContainer.h"

#include "section/SectionTexts.h"

SectionContainer::SectionContainer(SectionHost& window, int section) : window_(window), section_(section) {}

void SectionContainer::BarraCargada(DWToolbar&) {}

bool SectionContainer::ComandoDisponible(const QString& item) const {
    return window_.TieneComandoDeVentana(item);
}

void SectionContainer::EjecutarComando(const QString& item, const QString& /*row*/) {
    window_.EjecutarComandoDeVentana(item);
}

bool SectionContainer::AbrirResultadoBusqueda(const QString&, int, const QString&, const QString&) {
    return false;
}

QString SectionContainer::TextoEstado() const {
    return Secciones::TextoSeccion(section_);
}

void SectionContainer::Imprimir(QPrinter&) {}
