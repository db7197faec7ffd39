// BotonesToolbarDiseno: the button set of the Design section's toolbar (pages, question types, conditions,
// preview, script), stored under the bar name "diseno". Its caption texts (the window recognises a clicked
// button by its caption), the record of each entry id as a stored bar names it, and the ids of the coded
// default layout.
#pragma once

#include <QString>
#include <optional>

#include "controls/ToolbarButtonSet.h"

namespace BotonesToolbarDiseno {

QString ktbCrearScript();
QString ktbPagina();
QString ktbPreguntaAbierta();
QString ktbPreguntaFecha();
QString ktbPreguntaEvaluacion();
QString ktbPreguntaClasificacion();
QString ktbPreguntaSeleccionMultiple();
QString ktbPreguntaSeleccionSimple();
QString ktbReglas();
QString ktbVistaPrevia();

// A new record for the id, or nullopt when the set has no entry of that number.
std::optional<BotonToolbarPreferencias> ObtenerDatosBotonDiseno(int id);
// The whole set: its captions, entries, retired ids and default layout.
const ToolbarButtonSet& Set();

}  // namespace BotonesToolbarDiseno
