/*
 * Gives a section its default behaviour and collects document changes for it. Element, result and
 * filter signals pile up in pendientes_ until Changed, which hands them to DocumentoCambiado in
 * one batch. A view that reads the document in between reports it through VistaAlDia, and the
 * batch then carries that mark.
 */
#include "section/widgets/SectionContainer.h"

#include <algorithm>
#include <utility>

#include "controls/widgets/MenuBarSistema.h"
#include "document/SurveyDocument.h"
#include "section/SectionTexts.h"

// False for an empty batch or an empty list of kinds; the result and filter flags are not
// consulted.
bool CambiosDocumento::Toca(std::initializer_list<DocumentChange::Element> elementos) const {
    return std::any_of(cambios.begin(), cambios.end(), [&elementos](const DocumentChange::Change& cambio) {
        return std::find(elementos.begin(), elementos.end(), cambio.element) != elementos.end();
    });
}

SectionContainer::SectionContainer(SectionHost& window, int section) : window_(window), section_(section) {}

void SectionContainer::BarraCargada(DWToolbar&) {}

bool SectionContainer::ComandoDisponible(MenuItem item) const {
    return window_.TieneComandoDeVentana(item);
}

void SectionContainer::EjecutarComando(MenuItem item, const QVariant& /*row*/) {
    window_.EjecutarComandoDeVentana(item);
}

bool SectionContainer::AbrirResultadoBusqueda(const QString&, int, const QString&, const QString&) {
    return false;
}

QString SectionContainer::TextoEstado() const {
    return Secciones::TextoSeccion(section_);
}

void SectionContainer::Imprimir(QPrinter&) {}

void SectionContainer::SeguirDocumento(SurveyDocument& document) {
    document_ = &document;
    const auto tipos = {std::pair{&SurveyDocument::ElementAdded, DocumentChange::Added},
                        std::pair{&SurveyDocument::ElementChanged, DocumentChange::Changed},
                        std::pair{&SurveyDocument::ElementRemoved, DocumentChange::Deleted},
                        std::pair{&SurveyDocument::ElementMoved, DocumentChange::Moved}};
    for (const auto& [signal, tipo] : tipos) {
        // Each signal is paired with its change type, so one handler body records all four in
        // order of arrival. Connecting twice would record every change twice.
        connect(&document, signal, this, [this, tipo = tipo](DocumentChange::Element elemento, int id) {
            pendientes_.cambios << DocumentChange::Change{tipo, elemento, id};
        });
    }
    connect(&document, &SurveyDocument::ResultsChanged, this, [this] { pendientes_.resultados = true; });
    connect(&document, &SurveyDocument::FiltersChanged, this, [this] { pendientes_.filtros = true; });
    connect(&document, &SurveyDocument::Changed, this, [this] {
        // Batch and mark are emptied before the section is called, so changes announced during
        // DocumentoCambiado collect for the next Changed.
        CambiosDocumento cambios = std::exchange(pendientes_, {});
        cambios.vistaAlDia = std::exchange(alDia_, false);
        DocumentoCambiado(cambios);
    });
}

void SectionContainer::VistaAlDia() {
    // The mark is set only while changes wait. Set at any other time it would stay until the next
    // command, whose changes would wrongly count as already read.
    if (document_ != nullptr && document_->CambiosEnEspera()) {
        alDia_ = true;
    }
    emit VistaRefrescada();
}

void SectionContainer::AvisarEstado(SectionHost& window) {
    // Whichever section is found first will do, since the signal speaks for the whole window; with
    // no section nothing is sent.
    if (auto* section = window.Ventana().findChild<SectionContainer*>()) {
        emit section->EstadoCambiado();
    }
}

void SectionContainer::EnlazarAlMenu(const QList<MenuItem>& items) {
    MenuBarSistema* menus = MenuBarSistema::Instance();
    if (menus == nullptr) {
        return;
    }
    // The handlers capture the host and not this container, so they do not depend on the section's
    // lifetime.
    SectionHost& window = window_;
    for (const MenuItem item : items) {
        menus->AddMenuHandler(
            item,
            [&window, item] {
                window.EjecutarItem(item);
                return false;
            },
            &window.Ventana());
    }
}
