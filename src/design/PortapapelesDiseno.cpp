/*
 * Holds the last copied design element as a kind, a source id and a record; each Poner sets all
 * three together, so the kind and the variant's type agree.
 */
#include "design/PortapapelesDiseno.h"

void PortapapelesDiseno::Poner(int id, const PaginaListaMenuDiseno& pagina) {
    tipo_ = kPagina();
    id_ = id;
    record_ = pagina;
}

void PortapapelesDiseno::Poner(int id, const PreguntaListaMenuDiseno& pregunta) {
    tipo_ = kPregunta();
    id_ = id;
    record_ = pregunta;
}

void PortapapelesDiseno::Poner(int id, const MatrizListaMenuDiseno& matriz) {
    tipo_ = kMatriz();
    id_ = id;
    record_ = matriz;
}

// The emptied kind alone makes HayElemento answer false, although the record is still held.
void PortapapelesDiseno::SinSeleccion() {
    tipo_.clear();
    id_ = -1;
}

void PortapapelesDiseno::Vaciar() {
    tipo_.clear();
    id_ = 0;
    record_ = std::monostate{};
}

bool PortapapelesDiseno::HayElemento() const {
    if (tipo_ == kPagina()) {
        return MiPaginaCopiada() != nullptr;
    }
    if (tipo_ == kPregunta()) {
        return MiPreguntaCopiada() != nullptr;
    }
    if (tipo_ == kMatriz()) {
        const MatrizListaMenuDiseno* matriz = MiMatrizCopiada();
        // A copied matrix without questions counts as nothing to paste.
        return matriz != nullptr && !matriz->ArregloPreguntas.isEmpty();
    }
    return false;
}
