// BotonesToolbarAnalisis: the button set of the Analysis section's toolbar (updating and deleting the
// results, filters, views), stored under the bar name "analisis". Its caption texts, the record of each
// entry id as a stored bar names it (the window knows a clicked button by its entry id), and the ids of
// the coded default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarAnalisis {

// The entries the section looks for on its bar.
inline constexpr int kEntradaSeleccioneFiltro = 4;
inline constexpr int kEntradaVerPreguntas = 5;
inline constexpr int kEntradaVerDetalles = 6;
inline constexpr int kEntradaVerCruzadas = 7;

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
