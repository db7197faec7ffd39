// BotonesToolbarAnalisis: the button set of the Analysis section's toolbar (updating and deleting the
// results, filters, views), stored under the bar name "analisis". Its caption texts (the window recognises a
// clicked button by its caption), the record of each entry id as a stored bar names it, and the ids of the
// coded default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarAnalisis {

QString kActualizarData();
QString kBorrarData();
QString kNuevoFiltro();
QString kQuiereBorrarData();
QString kSeleccioneFiltro();
QString kVerCruzadas();
QString kVerDetalles();
QString kVerPreguntas();

// A new record for the id, or nullopt when the set has no entry of that number.
std::optional<BotonToolbarPreferencias> ObtenerDatosBotonAnalisis(int id);
// The whole set: its captions, entries, retired ids and default layout.
const ToolbarButtonSet& Set();

}  // namespace BotonesToolbarAnalisis
