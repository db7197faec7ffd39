// PortapapelesDiseno: the program's own clipboard of the design outline, one for the whole run
// (the application object owns it), shared by every survey window: the kind and source id of the
// element last copied and its record. It holds texts and settings only, so what was copied in one
// survey pastes into any open survey, also after the first window closed. A record is put in
// whole or not at all: exactly one record is held, the one the kind names, or none.
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "design/ElementosDiseno.h"

class PortapapelesDiseno {
  public:
    static QString kPagina() { return QStringLiteral("pagina"); }
    static QString kPregunta() { return QStringLiteral("pregunta"); }
    static QString kMatriz() { return QStringLiteral("matriz"); }

    // "pagina", "pregunta", "matriz", or empty: nothing to paste.
    QString TipoDeObjetoLista() const { return tipo_; }
    // The element's id in the survey it came from; -1 after a Copy without a selected row.
    int IDSeleccionadoLista() const { return id_; }

    const PaginaListaMenuDiseno* MiPaginaCopiada() const {
        return std::get_if<PaginaListaMenuDiseno>(&record_);
    }
    const PreguntaListaMenuDiseno* MiPreguntaCopiada() const {
        return std::get_if<PreguntaListaMenuDiseno>(&record_);
    }
    const MatrizListaMenuDiseno* MiMatrizCopiada() const {
        return std::get_if<MatrizListaMenuDiseno>(&record_);
    }

    // A copy of that element replaces what was held.
    void Poner(int id, const PaginaListaMenuDiseno& pagina);
    void Poner(int id, const PreguntaListaMenuDiseno& pregunta);
    void Poner(int id, const MatrizListaMenuDiseno& matriz);
    // A Copy without a selected row: nothing can be pasted until the next Copy; the record stays.
    void SinSeleccion();
    // Back to the start of the run.
    void Vaciar();

    // The kind names the record held.
    bool HayElemento() const;

  private:
    QString tipo_;
    int id_ = 0;
    std::variant<std::monostate, PaginaListaMenuDiseno, PreguntaListaMenuDiseno, MatrizListaMenuDiseno>
        record_;
};
