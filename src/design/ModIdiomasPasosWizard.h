// ModIdiomasPasosWizard: the names of the question editors' steps and the texts built from them.
// One set of texts serves two places that must agree: an editor's window title on a step
// ("Step 2 of 3 - Type") and the Edit entries of the Design section's context menus ("Type...",
// "Edit Page..."), each of which carries its step's number to the launchers. Every text is looked
// up when used, so both follow the language together.
#pragma once

#include <QString>
#include <QStringList>

namespace ModIdiomasPasosWizard {

QString kWizQuestion();
QString kWizType();
QString kWizValues();
QString kWizValidation();
QString kWizTitle();
QString kWizQuestions();
QString kWizPaso13();
QString kWizPaso23();
QString kWizPaso33();
QString kWizPaso14();
QString kWizPaso24();
QString kWizPaso34();
QString kWizPaso44();
QString kWizModificar();
QString kWizPagina();

// The step names of the editor of a question type, step 1 first: three for open and date
// questions, four for the choice, matrix and ranking editors; none for a type without editor.
QStringList PasosDeTipo(int tipid);
// The window title of a step (1-based) of an editor with that many steps (3 or 4): the step prefix
// immediately followed by the name. Empty outside the editor's steps.
QString TituloPaso(int paso, int pasos, const QString& nombre);
// A step's menu entry: the name followed by "...".
QString EntradaPaso(const QString& nombre);
// The page's edit entry: "Edit", " Page" and "..." ("Edit Page...").
QString EntradaPagina();
// True when the caption is the page's edit entry or the entry of a step of any editor.
bool EsEntradaEditar(const QString& caption);

}  // namespace ModIdiomasPasosWizard
