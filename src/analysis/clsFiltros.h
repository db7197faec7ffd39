// clsFiltros: the current filter of one survey window, which every count, table, chart,
// respondent list, print and export of its Analysis section reads (FiltroID: 0 for none, "Show
// All"), and the window's list of stored filters by name, from which the Filters menu, its Edit
// submenu and the analysis toolbar's Select Filter menu are built. The lists are read again from
// the document on every Asignar and ColocarFiltrosExistentes; the menus themselves are the
// window's, rebuilt through ReconstruirMenus.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class Database;

class clsFiltros {
  public:
    // db: the window's open document, or null while it has none.
    explicit clsFiltros(std::function<Database*()> db);

    // Reads the lists again and has the menus rebuilt from them. The current name becomes "Show
    // All" when it is empty.
    void ColocarFiltrosExistentes();
    // Reads the lists again and makes the filter current (0: none); its name is empty for an id
    // that no stored filter has. False, with nothing changed, when the filters cannot be read.
    bool Asignar(int id);
    // Another document under the window: no filter current, the lists read again.
    void Reiniciar();
    // The current filter's name in menu form ("&" doubled); "Show All" after a rebuild without
    // one; empty before the first rebuild and after Asignar with an id no filter has.
    QString FiltroNombre() const { return FiltroSeleccionado; }
    // The id last given to Asignar, 0 before any.
    int FiltroID() const { return FiltroActual; }
    // The current filter's position in the lists, -1 for none.
    int FiltroIndice() const;

    // The stored filters by name: each name in menu form and its id, index-aligned.
    QStringList ArrayMenuItems;
    QList<int> ArrayMenuItemsID;

    // Run by ColocarFiltrosExistentes once the lists are read.
    std::function<void()> ReconstruirMenus;

    // The one entry of Filters > Edit while no filter is stored.
    static QString kVacio();

    // How far Show All came before it failed, for the failure's report: the kind of failure
    // ("OOBE" out of bounds, "NOE" a missing object, "OTR" any other), "::", the position reached
    // in its pass over the filter entries, the last index of the names and of the ids read (0 and
    // -1 before any were read), then "-" and each name read.
    static QString DiagnosticoMostrarTodos(const std::exception& failure, int posicion, int ultimoNombre,
                                           const QList<int>& ids, const QStringList& nombres);

  private:
    // Reads the two lists; false, with both emptied, when the filters cannot be read. Without a
    // document they keep what they held.
    bool LlenarMenuItemFiltros();
    // The last position of the lists, -1 when empty.
    int CantidadFiltros() const { return static_cast<int>(ArrayMenuItems.size()) - 1; }

    std::function<Database*()> target_;
    QString FiltroSeleccionado;
    int FiltroActual = 0;
};
