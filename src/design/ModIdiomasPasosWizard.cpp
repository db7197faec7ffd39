/*
 * Supplies the wording of the question wizard: which steps a question type goes through, the title
 * of a step, and the menu entries that open one for editing. PasosDeTipo gives the step names;
 * their count and a step's position then select the prefix in TituloPaso, while EntradaPaso turns
 * a name into an entry. EsEntradaEditar goes the other way and recognises an entry by rebuilding
 * the captions, so both sides have to use the same translated texts. Nothing is stored between
 * calls.
 */
#include "design/ModIdiomasPasosWizard.h"

#include "common/platform/PlatformServices.h"
#include "document/QuestionTypes.h"

namespace ModIdiomasPasosWizard {

QString kWizQuestion() {
    return LocalText("ModIdiomasPasosWizard.kWizQuestion", "Question");
}
QString kWizType() {
    return LocalText("ModIdiomasPasosWizard.kWizType", "Type");
}
QString kWizValues() {
    return LocalText("ModIdiomasPasosWizard.kWizValues", "Values");
}
QString kWizValidation() {
    return LocalText("ModIdiomasPasosWizard.kWizValidation", "Validation");
}
QString kWizTitle() {
    return LocalText("ModIdiomasPasosWizard.kWizTitle", "Title");
}
QString kWizQuestions() {
    return LocalText("ModIdiomasPasosWizard.kWizQuestions", "Questions");
}
// The step prefixes end in a dash and a space because TituloPaso appends the step's name directly.
QString kWizPaso13() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso13", "Step 1 of 3 - ");
}
QString kWizPaso23() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso23", "Step 2 of 3 - ");
}
QString kWizPaso33() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso33", "Step 3 of 3 - ");
}
QString kWizPaso14() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso14", "Step 1 of 4 - ");
}
QString kWizPaso24() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso24", "Step 2 of 4 - ");
}
QString kWizPaso34() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso34", "Step 3 of 4 - ");
}
QString kWizPaso44() {
    return LocalText("ModIdiomasPasosWizard.kWizPaso44", "Step 4 of 4 - ");
}
QString kWizModificar() {
    return LocalText("ModIdiomasPasosWizard.kWizModificar", "Edit");
}
// The leading space separates it from kWizModificar in EntradaPagina, so a translation must keep
// it.
QString kWizPagina() {
    return LocalText("ModIdiomasPasosWizard.kWizPagina", " Page");
}

// The order of the list is the order of the steps, and its size is the pasos that TituloPaso
// expects: 4 for selections and groups, 3 for other stored types. An empty list means there are no
// steps to show.
QStringList PasosDeTipo(int tipid) {
    if (QuestionTypes::EsSeleccion(tipid)) {
        return {kWizQuestion(), kWizType(), kWizValues(), kWizValidation()};
    }
    if (QuestionTypes::EsGrupo(tipid)) {
        return {kWizTitle(), kWizQuestions(), kWizValues(), kWizValidation()};
    }
    // An open line or a date; the text area is never stored and has no editor.
    if (QuestionTypes::EsTipoGuardado(tipid)) {
        return {kWizQuestion(), kWizType(), kWizValidation()};
    }
    return {};
}

// Steps count from 1: step 2 of 3 named Type gives "Step 2 of 3 - Type".
QString TituloPaso(int paso, int pasos, const QString& nombre) {
    QString prefijo;
    if (pasos == 3) {
        const QString prefijos[] = {kWizPaso13(), kWizPaso23(), kWizPaso33()};
        prefijo = paso >= 1 && paso <= 3 ? prefijos[paso - 1] : QString();
    } else if (pasos == 4) {
        const QString prefijos[] = {kWizPaso14(), kWizPaso24(), kWizPaso34(), kWizPaso44()};
        prefijo = paso >= 1 && paso <= 4 ? prefijos[paso - 1] : QString();
    }
    // A step out of range, or a count other than 3 or 4, gives an empty title rather than a bare
    // name.
    return prefijo.isEmpty() ? QString() : prefijo + nombre;
}

QString EntradaPaso(const QString& nombre) {
    return nombre + QStringLiteral("...");
}

QString EntradaPagina() {
    return kWizModificar() + kWizPagina() + QStringLiteral("...");
}

// Compares whole captions, dots included, so "Type..." matches and "Type" does not.
bool EsEntradaEditar(const QString& caption) {
    if (caption == EntradaPagina()) {
        return true;
    }
    // These six names cover both step lists of PasosDeTipo; a new step name has to be added here
    // too, or its entry will not be recognised.
    for (const QString& nombre :
         {kWizQuestion(), kWizType(), kWizValues(), kWizValidation(), kWizTitle(), kWizQuestions()}) {
        if (caption == EntradaPaso(nombre)) {
            return true;
        }
    }
    return false;
}

}  // namespace ModIdiomasPasosWizard
