/*
 * Turns two parallel arrays into rows: Llenar picks the all-clear or the findings mode and edits
 * the arrays, and Row and PictureFor then read that mode. Llenar therefore has to run after the
 * arrays are set and again when their lines change.
 */
#include "design/CheckResultList.h"

#include "common/pictures/BundlePictures.h"

int CheckResultList::Llenar(bool diagrama) {
    SeccionDiagrama = diagrama;
    // Arrays never handed over read as empty ones: a single blank row.
    if (ArregloIconos == nullptr || ArregloMensajes == nullptr) {
        TodoCorrecto = true;
        return 1;
    }
    const bool anyFinding =
        ArregloIconos->contains(1) || ArregloIconos->contains(2) || ArregloIconos->contains(3);
    if (!anyFinding) {
        TodoCorrecto = true;
        return 1;
    }
    // The message goes with its code to keep the indexes paired: codes 4, 1, 4, 2 become 1, 2 and
    // give two rows.
    for (qsizetype i = ArregloIconos->indexOf(4); i >= 0; i = ArregloIconos->indexOf(4)) {
        ArregloIconos->removeAt(i);
        if (i < ArregloMensajes->size()) {
            ArregloMensajes->removeAt(i);
        }
    }
    TodoCorrecto = false;
    return static_cast<int>(ArregloIconos->size());
}

CheckResultList::PictureGetter CheckResultList::PictureFor(int codigo) const {
    if (TodoCorrecto || codigo == 4) {
        return SeccionDiagrama ? &Pictures::DiagramOK24nsmb : &Pictures::ScriptOK32nsmb;
    }
    if (codigo == 1) {
        return SeccionDiagrama ? &Pictures::DiagramError24nsmb : &Pictures::ScriptError32nsmb;
    }
    if (codigo == 2) {
        return SeccionDiagrama ? &Pictures::DiagramWarning24nsmb : &Pictures::ScriptWarning32nsmb;
    }
    // Code 3 ends here, and the flowchart shows it with the same picture as a warning.
    return SeccionDiagrama ? &Pictures::DiagramWarning24nsmb : &Pictures::ScriptMessage32nsmb;
}

CheckResultList::Cell CheckResultList::Row(int row) const {
    // This also covers the all-clear row of empty arrays, where size() - 1 would be -1.
    if (ArregloIconos == nullptr || ArregloMensajes == nullptr || row < 0 || row >= ArregloIconos->size()) {
        return {};
    }
    // The all-clear row shows the last line, the closing success line of the check.
    const qsizetype line = TodoCorrecto ? ArregloIconos->size() - 1 : row;
    return {PictureFor(ArregloIconos->at(line)), ArregloIconos->at(line), ArregloMensajes->value(line)};
}
