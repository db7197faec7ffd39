/*
 * Keeps the current filter and the two aligned lists of stored filters that menus are built from.
 * LlenarMenuItemFiltros is the shared reading step: Asignar stops when it fails, while
 * ColocarFiltrosExistentes goes on and rebuilds the menus with empty lists.
 */
#include "analysis/clsFiltros.h"

#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/text/InputChecks.h"
#include "document/Filtros.h"

clsFiltros::clsFiltros(std::function<Database*()> db) : target_(std::move(db)) {}

bool clsFiltros::LlenarMenuItemFiltros() {
    Database* db = target_ ? target_() : nullptr;
    // No open document counts as success, so Asignar still takes the id it is given.
    if (db == nullptr) {
        return true;
    }
    ArrayMenuItems.clear();
    ArrayMenuItemsID.clear();
    QList<int> ids;
    QStringList names;
    try {
        Filtros(db).ObtenerTodos(ids, names);
    } catch (const RuntimeException&) {
        // A document without a readable filter table offers no filter.
        return false;
    }
    // Stops at the shorter list, which keeps names and ids paired.
    for (qsizetype i = 0; i < ids.size() && i < names.size(); ++i) {
        ArrayMenuItemsID << ids.at(i);
        ArrayMenuItems << ModFuncionesGenerales::ColocarAmpersand(names.at(i));
    }
    return true;
}

void clsFiltros::ColocarFiltrosExistentes() {
    LlenarMenuItemFiltros();
    if (CantidadFiltros() == -1) {
        ArrayMenuItems.clear();
        ArrayMenuItemsID.clear();
    }
    if (FiltroSeleccionado.isEmpty()) {
        FiltroSeleccionado = IdiomasMenu::kmnuMostrarTodo();
    }
    if (ReconstruirMenus) {
        ReconstruirMenus();
    }
}

bool clsFiltros::Asignar(int id) {
    if (!LlenarMenuItemFiltros()) {
        return false;
    }
    // Set only after the lists were read, so a failed read keeps the previous id and name.
    FiltroActual = id;
    FiltroSeleccionado.clear();
    for (qsizetype i = 0; i < ArrayMenuItemsID.size(); ++i) {
        if (ArrayMenuItemsID.at(i) == id) {
            FiltroSeleccionado = ArrayMenuItems.at(i);
        }
    }
    return true;
}

void clsFiltros::Reiniciar() {
    FiltroActual = 0;
    FiltroSeleccionado.clear();
    ArrayMenuItems.clear();
    ArrayMenuItemsID.clear();
    // The fields are reset first, so no filter is current even when this read fails.
    Asignar(0);
}

int clsFiltros::FiltroIndice() const {
    if (FiltroSeleccionado.isEmpty()) {
        return -1;
    }
    // Looks the name up in its menu form; text that is not in the list, such as Show All when no
    // filter bears that name, gives -1.
    return static_cast<int>(ArrayMenuItems.indexOf(FiltroSeleccionado));
}

QString clsFiltros::kVacio() {
    return LocalText("clsFiltros.kVacio", "(Empty)");
}

QString clsFiltros::DiagnosticoMostrarTodos(const std::exception& failure, int posicion, int ultimoNombre,
                                            const QList<int>& ids, const QStringList& nombres) {
    // Casting the address gives null on a mismatch, where casting a reference would throw.
    const char* tipo = dynamic_cast<const OutOfBoundsException*>(&failure) != nullptr ? "OOBE"
                       : dynamic_cast<const NilObjectException*>(&failure) != nullptr ? "NOE"
                                                                                      : "OTR";
    // An out-of-bounds failure at position 1, with last name index 1, two ids and the names A and
    // B, gives "OOBE::1-1-1-A-B".
    QString texto = QStringLiteral("%1::%2-%3-%4")
                        .arg(QLatin1String(tipo))
                        .arg(posicion)
                        .arg(ultimoNombre)
                        .arg(ids.size() - 1);
    for (const QString& nombre : nombres) {
        texto += QLatin1Char('-') + nombre;
    }
    return texto;
}
