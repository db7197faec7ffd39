// ModAccionesEsquema, copy and paste: the design outline's Copy of the selected page, question or
// matrix or ranking group onto the program's clipboard (PortapapelesDiseno), and its Paste of the
// clipboard's element into a survey at the place of a selected row, with a name not yet used
// there. A Copy that cannot read the whole element leaves the clipboard as it was; a Paste checks
// everything first, asks about losing downloaded results last, and writes the element, its place
// and the renumbering of every page in one savepoint: a refusal or a failure leaves the survey as
// it was.
#pragma once

#include <QString>
#include <functional>

#include "common/platform/Outcome.h"
#include "design/ElementosDiseno.h"

class Database;
class PortapapelesDiseno;

namespace ModAccionesEsquema {

// What a row stands for in copy and paste: "pagina" and the page id, "pregunta" and the question
// id, or "matriz" and the group id, also for a row of a group (a group's row stands for its whole
// group). id -1 (and an empty kind) for an empty or unreadable tag.
struct ObjetoLista {
    QString tipo;
    int id = -1;
};
ObjetoLista CapturarID(Database* db, const QString& tag);

// Reads the element into the clipboard, replacing what it held: Done (code 1), or Failed with
// the negative status of the read that failed in code and the clipboard untouched (Nothing for a
// status 0). Any other kind: Done, nothing changed. The caller words a failure.
Outcome CargarDatos(Database* db, const QString& tipo, int id, PortapapelesDiseno& portapapeles);

// Edit > Copy on the row of that tag (empty: no row selected, which leaves nothing to paste). The
// stop box to show when the element could not be read (titled with the survey file's name).
UserMessages ComandoCopiar(Database* db, const QString& tag, const QString& titulo,
                           PortapapelesDiseno& portapapeles);

// Edit > Paste once the window has refused a read-only file and a locked survey.
struct PeticionPegar {
    Database* db = nullptr;
    // The selected row's tag: the target.
    QString tag;
    // The survey file's name, the boxes' title.
    QString titulo;
    // The chart a new question starts with.
    ElementosDiseno::GraficoPreferido grafico;
    // Asked only for a survey holding downloaded results, after every other check: false writes
    // nothing; true deletes the results with the paste.
    std::function<bool()> confirmarResultados;
};
// Where it goes: a page after the target row's page; a question or group at the end of a target
// page, right after a target question, or after the last row of a target group, the questions
// behind it moving down. A question or group is refused on a final page.
OutcomeWith<ElementosDiseno::FilaNueva> GuardarDatosEnBaseDatos(const PeticionPegar& peticion,
                                                                const PortapapelesDiseno& portapapeles);

QString kErrorCopiandoObjetoLista();
QString kErrorImportarPreguntaPaginaFinal();
QString kErrorPegandoObjetoLista();

}  // namespace ModAccionesEsquema
