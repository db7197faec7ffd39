// clsValidarReglasCorrectas: the two checks of the survey check on the pages that go by the
// answers: whether one of them is incomplete, and whether one of them has a single rule leading
// to its own otherwise page.
#pragma once

class Database;

class clsValidarReglasCorrectas {
  public:
    explicit clsValidarReglasCorrectas(Database* db) : DBLite(db) {}

    // True when a page with an otherwise page has a rule without a target page, or no rule.
    bool ValidarReglasPorRespuestaIncompletas();
    // True when some page has exactly one rule whose target is its otherwise page.
    bool ValidarReglaRespuestaALaMismaPagina();

  private:
    Database* DBLite;
};
