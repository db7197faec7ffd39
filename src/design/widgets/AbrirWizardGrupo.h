// ModFuncionesOV, the launchers of the group editors: they open the editor of the matrix or
// ranking group of the question they are handed, filled from the group's draft read from the
// document (its name, styled title, rows and the scale of its first row with points), with the
// required value and its message. A chosen step or a field (a search hit: the name, the styled
// title, a row question, an answer, the validation message) moves the editor to that step, and a
// hit in a list selects its row: extra is the row question's id, or for the scale the answer's id
// as the search reads it (the first row's answer id plus the answers of the rows before the last).
// The two launchers share their filling; each editor adds what is its own.
#pragma once

#include <QString>

#include "design/EditorFields.h"

namespace ModFuncionesOV {

struct AperturaEditor;
struct ElementoEditado;

void AbrirWizardEvaluacion(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                           bool conCruzada, bool conFiltro, int paso, DesignField control,
                           const QString& texto, int extra);
// The ranking editor: its ranks' points handed over as a list; the Validation step is reached by
// way of the Values step, whose ranks are built on entering it.
void AbrirWizardClasificacion(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                              bool conCruzada, bool conFiltro, int paso, DesignField control,
                              const QString& texto, int extra);

}  // namespace ModFuncionesOV
