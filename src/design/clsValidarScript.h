// clsValidarScript: the page walk of the survey check. From the page at display order 1 it
// follows each page's always-skip target, otherwise page, rule targets and (without an
// always-skip target) the next page in order, depth first, and reports whether the walk runs
// into an endless cycle or a page that does not exist. One object serves one walk.
#pragma once

#include <QList>
#include <QString>

class Database;

class clsValidarScript {
  public:
    explicit clsValidarScript(Database* db) : DBLite(db) {}

    // What the walk answers when it finds no way to a final page.
    static constexpr int kSinPrimeraPagina = -1;  // no page has display order 1
    static constexpr int kCaminoSinFin = -2;      // an endless cycle, or a jump to a page that does not exist

    // 1 the first page is final, 0 the walk ended without fault, -1 no page has display order 1,
    // -2 an endless cycle or a jump to a page that does not exist.
    int ComienzaValidacion();
    // One step of the walk from the page: 1 final or already walked, 0 walked now, -2 as above.
    int ValidarCaminoCorrecto(int pagid);

  private:
    // The page after the one at this display order; 0 when none follows.
    int SiguientePagina(int orden);

    Database* DBLite;
    QString Query;         // the last statement built
    QList<int> ArrayID;    // pages entered and not yet released
    QList<int> YaEstudie;  // pages whose walk is finished
};
