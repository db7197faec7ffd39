// ModFuncionesOV, the editor dispatcher and its launchers: the one way the Design section (Return
// or double click in the outline, the Edit entries of its context menus) and a search hit open the
// editor of an existing element. AbrirWizard takes the element the window's display data describe
// (the caller selected its outline row first): question id 0 the selected page, otherwise the
// selected question, whose type picks the editor. It warns once per condition, cross-tabulation or
// filter that uses the question, then hands over to the launcher, which runs the launcher frame:
// create the editor in editing mode with the linked flags, fill it from the display data, move it
// to the step of a chosen Edit entry (paso: the step, 1 first; 0 none) or of a field's control,
// select the search text there, and show it modally. Editors of question types that have none yet open
// nothing.
//
// The opener (the Design section) hands in what the dispatcher and the editors use of it
// (AperturaEditor): an empty outline opens nothing, and what an editor wrote goes back to the
// opener, which selects it.
//
// A new editor joins by deriving from WizardFrame and adding its launcher to AbrirWizard.cpp: a
// function that constructs the editor with (window, the element edited, R, C, F), hands it the
// opener's mostrarEscrito, fills its controls from the element's draft and calls LanzarEditor.
#pragma once

#include <QString>
#include <functional>

#include "design/EditorFields.h"
#include "design/WizardDispatch.h"

class WizardFrame;
class SectionHost;

namespace ModFuncionesOV {

struct AperturaEditor {
    SectionHost& window;
    // The opener's outline rows: none, no editor.
    int filasEsquema = 0;
    // The page the opener selected: the one the page editor edits.
    int pagid = 0;
    // What the opener does with the element an editor wrote (WizardFrame::AlEscribir).
    std::function<void(int pagid, int preid, int matid)> mostrarEscrito;
};

void AbrirWizard(int preid, int paso, const AperturaEditor& apertura, DesignField control = DesignField::None,
                 const QString& texto = {}, int extra = 0);

// Launchers of the page and open-question editors.
void AbrirWizardPagina(const AperturaEditor& apertura, DesignField control, const QString& texto);
void AbrirWizardTexto(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                      bool conCruzada, bool conFiltro, int paso, DesignField control, const QString& texto);
// Launcher of the date editor: the stored format is found by its id among the offered ones.
void AbrirWizardFecha(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                      bool conCruzada, bool conFiltro, int paso, DesignField control, const QString& texto);

// The launcher of the single-choice editor (types 3 to 5): formato 0 radio buttons, 1 popup menu;
// orientacion 0 vertical, 1 horizontal, -1 none; extra the answer id whose row is selected when
// the field is the answer.
void AbrirWizardSimple(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                       bool conCruzada, bool conFiltro, int paso, int formato, int orientacion,
                       DesignField control, const QString& texto, int extra);

// The launcher of the multiple-choice editor (types 6 to 8), the same procedure: formato 0 check
// boxes, 1 list.
void AbrirWizardMultiple(const AperturaEditor& apertura, const ElementoEditado& elemento, bool conRegla,
                         bool conCruzada, bool conFiltro, int paso, int formato, int orientacion,
                         DesignField control, const QString& texto, int extra);

// The launcher frame from its step 4 on, for a question editor already constructed and filled: the
// chosen step, then the step of the field's control (the one shown when both are given),
// the search text selected in that control, and the editor shown modally.
void LanzarEditor(WizardFrame& editor, int paso, DesignField control, const QString& texto);

}  // namespace ModFuncionesOV
