#include "section/widgets/SectionContainer.h"

#include "section/SectionTexts.h"

SectionContainer::SectionContainer(SectionHost& window, int section) : window_(window), section_(section) {}

void SectionContainer::BarraCargada(DWToolbar&) {}

bool SectionContainer::ComandoDisponible(MenuItem item) const {
    return window_.TieneComandoDeVentana(QString(Nombre(item)));
}

void SectionContainer::EjecutarComando(MenuItem item, const QString& /*row*/) {
    window_.EjecutarComandoDeVentana(QString(Nombre(item)));
}

bool SectionContainer::AbrirResultadoBusqueda(const QString&, int, const QString&, const QString&) {
    return false;
}

QString SectionContainer::TextoEstado() const {
    return Secciones::TextoSeccion(section_);
}

void SectionContainer::Imprimir(QPrinter&) {}
