// BotonesToolbarDiseno: the button set of the Design section's toolbar (pages, question types, conditions,
// preview, script), stored under the bar name "diseno". Its caption texts (the window recognises a clicked
// button by its caption), the record of each entry id as a stored bar names it, and the ids of the coded
// default layout.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <span>

#include "controls/BotonToolbarPreferencias.h"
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
// Every caption of the set by the name of its text.
std::span<const ToolbarCaption> Captions();
// Ids that earlier layouts used and that now name nothing (none in this set).
QList<int> RetiredIds();
// The coded default layout: entry ids in bar order (-1 a separator, menu rows after their button).
QList<int> IdsPorDefecto();

}  // namespace BotonesToolbarDiseno
