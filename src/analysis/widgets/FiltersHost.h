// FiltersHost: a survey window's filters as the filter editor (winFiltro) and the Delete Filters
// window (winBorrarFiltros) see them: the window's filter keeper (the filter in force and the
// stored filters' menu rows) and what follows once they stored or deleted filters. The Analysis
// section implements it and hands itself to the dialogs it opens, so that they need nothing else
// of the section.
#pragma once

class clsFiltros;

class FiltersHost {
  public:
    virtual clsFiltros& MyclsFiltros() const = 0;
    // After a filter was saved or deleted: filid becomes current (0: none), and the section shows
    // its results again under it.
    virtual void FiltroCambiado(int filid) = 0;
    // After stored filters other than the current one were deleted.
    virtual void FiltrosCambiados() = 0;

  protected:
    ~FiltersHost() = default;
};
