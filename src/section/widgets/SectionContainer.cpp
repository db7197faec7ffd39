#include "section/widgets/SectionContainer.h"

#include "controls/widgets/MenuBarSistema.h"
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

void SectionContainer::AvisarEstado(SectionHost& window) {
    if (auto* section = window.Ventana().findChild<SectionContainer*>()) {
        emit section->EstadoCambiado();
    }
}

void SectionContainer::EnlazarAlMenu(const QList<MenuItem>& items) {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    SectionHost& window = window_;
    for (const MenuItem id : items) {
        const QString item = QString(Nombre(id));
        menus->AddMenuHandler(
            item,
            [&window, item] {
                window.EjecutarItem(item);
                return false;
            },
            &window.Ventana());
    }
}
