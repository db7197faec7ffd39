// PaginaDraft: what the page editor (widgets/winWizardPagina) holds of a page, and its OK: the
// checks in their order, then the page written. Every check that can refuse comes before any
// write; adding a page to a survey that holds downloaded results asks about them last, and the
// deletion and the new page then go together in one savepoint, so a refusal or a failure leaves the
// document as it was. The window only moves data between its controls and this.
#pragma once

#include <QString>
#include <functional>

#include "common/platform/Outcome.h"

class Database;
class OutlineIndex;

struct PaginaDraft {
    QString nombre;
    // The title of the page's HTML page.
    QString titulo;
    QString mensaje;
    // The style string of the message.
    QString estilo;
    bool fin = false;
    // The action popup's choice "Go to URL"; it counts only for a final page.
    bool accionIrUrl = false;
    QString url;

    // What the page stores as its go-to-URL flag: never for a page that is not final.
    bool IrUrl() const { return fin && accionIrUrl; }
};

// What OK needs besides the draft.
struct PeticionGuardarPagina {
    Database* db = nullptr;
    bool editando = false;
    // The page edited (editing only).
    int pagid = 0;
    // Its name when editing began: an unchanged name (letter case aside) is not looked up.
    QString nombreAntiguo;
    bool escribible = true;
    // The survey file's name (the boxes' title) and the program's name (the read-only box's).
    QString titulo;
    QString tituloPrograma;
    // Adding: where the new page goes (0 after the last page), from PosicionNuevaPagina.
    int posicion = 0;
    // Adding to a survey with downloaded results: the two questions; false writes nothing. Asked
    // only once every other check has passed.
    std::function<bool()> confirmarResultados;
};

// The OK of the page editor: the page written (value), or the refusal, one stop box. A failed
// statement raises with nothing written.
OutcomeWith<int> GuardarPagina(const PaginaDraft& draft, const PeticionGuardarPagina& peticion);

// Where a new page goes for the outline's selected row (empty tag: none): right after the selected
// page, after the page of the selected question, or after the page of the selected group's first
// question; 0 (after the last page) when that page is not in the outline's index or the group has
// no question.
int PosicionNuevaPagina(Database* db, const OutlineIndex& index, const QString& tag);

namespace PaginaTextos {
QString kTitulo();
QString kstAgregarPagina();
QString kstEditarPagina();
QString kstMensaje();
QString kstNombre();
QString kstTitulo();
QString kstAccion();
QString kstURLPagina();
QString khtNombrePagina();
QString khtTituloPagina();
QString kTextoEstaWizardPagina();
QString kTextoUnaPaginaFinalWizardPagina();
QString kTextoNoEsWizardPagina();
QString kTextoEsWizardPagina();
QString kpmMostrarMensaje();
QString kpmIraURL();
QString kErrorAccionDragConPaginaFinal();
QString kErrorAsignarUnURL();
QString kErrorAsignarMensajePaginaFinal();
QString kErrorNombrePaginaVacio();
QString kErrorExisteNombreRepetidoPagina();
QString kErrorPaginaID();
QString kErrorNoEncuentraPagina();
QString kErrorIngresandoPagina();
}  // namespace PaginaTextos
