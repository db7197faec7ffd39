/*
 * Checks and stores a page that is being added or edited, works out where a new page goes, and
 * supplies the texts of the page dialog. GuardarPagina runs the shared checks first, then hands
 * over to Cambiar or Agregar, which check the name, write inside a savepoint and announce the
 * change once it is released. The result carries the page id on success or one message on refusal;
 * in the remaining cases it is a default outcome without a message.
 */
#include "design/PaginaDraft.h"

#include <QList>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/OutlineIndex.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"

using namespace PaginaTextos;

namespace {

OutcomeWith<int> Rechazo(const QString& texto, const QString& titulo) {
    OutcomeWith<int> resultado;
    resultado.state = Outcome::State::Refused;
    resultado.messages.append({texto, titulo, ModMensajes::kStopIcon});
    return resultado;
}

// The checks that come before the page's own: a page with questions cannot become final, a
// read-only file takes nothing, a final page needs its URL or its message.
QString RechazoPrevio(const PaginaDraft& draft, const PeticionGuardarPagina& peticion, QString& titulo) {
    // Asked only when editing, since a page not yet inserted has no id to look questions up by.
    if (peticion.editando && draft.fin) {
        QList<int> preids;
        if (Preguntas(peticion.db).ObtenerPreguntaID(peticion.pagid, preids) >= 1 && !preids.isEmpty()) {
            return kErrorAccionDragConPaginaFinal();
        }
    }
    if (!peticion.escribible) {
        // This refusal alone appears under the program's title; the caller's title variable is
        // changed for it.
        titulo = peticion.tituloPrograma;
        return SurveyDocument::kErrorArchivoSoloLectura();
    }
    // Blanks count as nothing here, yet the draft itself is not trimmed: a URL with blanks around
    // it is passed on as typed.
    if (draft.IrUrl() && draft.url.trimmed().isEmpty()) {
        return kErrorAsignarUnURL();
    }
    if (draft.fin && !draft.IrUrl() && draft.mensaje.trimmed().isEmpty()) {
        return kErrorAsignarMensajePaginaFinal();
    }
    // An empty text means no objection, so the refusal texts above must never be empty.
    return {};
}

OutcomeWith<int> Cambiar(const PaginaDraft& draft, const PeticionGuardarPagina& peticion) {
    Paginas paginas(peticion.db);
    // A name that differs only in case from the old one, such as "Intro" made "INTRO", skips the
    // search for equal names and goes straight to the update. An old and new name that are both
    // empty skip it too; the update's own kNombreVacio result then answers.
    if (draft.nombre.compare(peticion.nombreAntiguo, Qt::CaseInsensitive) != 0) {
        const int nombre = paginas.ExistenNombresIguales(draft.nombre, peticion.pagid);
        // Tested ahead of the general refusal, so that an empty name is told apart from a repeated
        // one.
        if (nombre == Paginas::kNombreBuscadoVacio) {
            return Rechazo(kErrorNombrePaginaVacio(), peticion.titulo);
        }
        if (nombre < 0) {
            return Rechazo(kErrorExisteNombreRepetidoPagina(), peticion.titulo);
        }
    }
    Savepoint savepoint(peticion.db);
    const int resultado = paginas.Actualizar(peticion.pagid, draft.nombre, draft.titulo, draft.mensaje,
                                             draft.estilo, draft.fin, draft.url, draft.IrUrl());
    // Success is a result of 1 or more. The savepoint is released before the announcement, so
    // listeners that read the document find the update already in place; on the other paths it
    // goes out of scope unreleased.
    if (resultado >= 1) {
        savepoint.Release();
        DocumentChange::Announce(peticion.db, DocumentChange::Changed, DocumentChange::Element::Page,
                                 peticion.pagid);
        return DoneWith(peticion.pagid);
    }
    // The update's known failure codes become messages under the dialog's title; another code
    // gives a default outcome that shows the user nothing.
    switch (resultado) {
        case Paginas::kIdNoValido:
            return Rechazo(kErrorPaginaID(), peticion.titulo);
        case Paginas::kNombreVacio:
            return Rechazo(kErrorNombrePaginaVacio(), peticion.titulo);
        case Paginas::kPaginaNoExiste:
            return Rechazo(kErrorNoEncuentraPagina(), peticion.titulo);
        default:
            return {};
    }
}

OutcomeWith<int> Agregar(const PaginaDraft& draft, const PeticionGuardarPagina& peticion) {
    Paginas paginas(peticion.db);
    // No page id is passed here, as the new page has none yet.
    const int nombre = paginas.ExistenNombresIguales(draft.nombre);
    if (nombre == Paginas::kNombreBuscadoVacio) {
        return Rechazo(kErrorNombrePaginaVacio(), peticion.titulo);
    }
    if (nombre < 1) {
        return Rechazo(kErrorExisteNombreRepetidoPagina(), peticion.titulo);
    }
    // The results question comes last: a No, or any refusal before it, leaves the results alone.
    const bool conResultados = ModFuncionesOV::HayResultados(peticion.db);
    // A No ends the save with a default outcome and no message, since the user chose it. When the
    // request brings no question to ask, the save goes on as after a Yes.
    if (conResultados && peticion.confirmarResultados && !peticion.confirmarResultados()) {
        return {};
    }
    // Clearing the results and inserting the page share this savepoint, which is released only
    // when the insert gives an id. Opening it after the question keeps it from staying open while
    // the user decides.
    Savepoint savepoint(peticion.db);
    if (conResultados) {
        Resultados(peticion.db).Borrar();
    }
    const int pagid = paginas.Insertar(draft.nombre, draft.titulo, draft.mensaje, draft.estilo, draft.fin,
                                       draft.url, draft.IrUrl(), peticion.posicion);
    if (pagid >= 1) {
        savepoint.Release();
        // The last argument tells whether the document had results that this save cleared.
        DocumentChange::Announce(
            peticion.db, DocumentChange::Change{DocumentChange::Added, DocumentChange::Element::Page, pagid},
            conResultados);
        return DoneWith(pagid);
    }
    // Ids start at 1, so a value below that is a failure code; those not listed end without a
    // message.
    switch (pagid) {
        case Paginas::kSinIdNiOrden:
            return Rechazo(kErrorIngresandoPagina(), peticion.titulo);
        case Paginas::kNombreVacio:
            return Rechazo(kErrorNombrePaginaVacio(), peticion.titulo);
        default:
            return {};
    }
}

}  // namespace

// Works on a copy of the title, because RechazoPrevio may exchange it. Cambiar and Agregar run
// only after the shared checks pass, and take the title from the request itself.
OutcomeWith<int> GuardarPagina(const PaginaDraft& draft, const PeticionGuardarPagina& peticion) {
    QString titulo = peticion.titulo;
    if (const QString rechazo = RechazoPrevio(draft, peticion, titulo); !rechazo.isEmpty()) {
        return Rechazo(rechazo, titulo);
    }
    return peticion.editando ? Cambiar(draft, peticion) : Agregar(draft, peticion);
}

// Finds the page that the selected outline tag belongs to and returns the order after it: a page
// of order 3, or a question on it, gives 4. An empty tag gives 0, as does a matrix whose questions
// cannot be found.
int PosicionNuevaPagina(Database* db, const OutlineIndex& index, const QString& tag) {
    if (tag.isEmpty()) {
        return 0;
    }
    int orden = -1;
    if (OutlineIndex::EsPagina(tag)) {
        orden = index.GetOrdenPagina(tag);
    } else if (OutlineIndex::EsPregunta(tag)) {
        orden = index.GetOrdenPagina(QString::number(index.GetIDPaginaPregunta(tag)));
    } else {
        // A tag that is neither a page nor a question is taken as a matrix. The page of its first
        // question stands for the whole matrix.
        Preguntas preguntas(db);
        QList<int> preids;
        if (preguntas.ObtenerPreguntaIDMatriz(OutlineIndex::GetIDMatriz(tag), preids) < 0 ||
            preids.isEmpty()) {
            return 0;
        }
        orden = index.GetOrdenPagina(QString::number(preguntas.ObtenerPagID(preids.first())));
    }
    return orden + 1;
}

namespace PaginaTextos {

// The texts are functions rather than constants, so LocalText is asked at each use, with a key and
// the English wording. The key is what ties a text to its translation: changing it is not the same
// as changing the wording.
QString kTitulo() {
    return LocalText("winWizardPagina.kTitulo", "Page");
}
QString kstAgregarPagina() {
    return LocalText("winWizardPagina.kstAgregarPagina", "Add Page");
}
QString kstEditarPagina() {
    return LocalText("winWizardPagina.kstEditarPagina", "Edit Page");
}
QString kstMensaje() {
    return LocalText("winWizardPagina.kstMensaje", "Message");
}
QString kstNombre() {
    return LocalText("winWizardPagina.kstNombre", "Name:");
}
QString kstTitulo() {
    return LocalText("winWizardPagina.kstTitulo", "Title:");
}
QString kstAccion() {
    return LocalText("winWizardPagina.kstAccion", "Action:");
}
QString kstURLPagina() {
    return LocalText("winWizardPagina.kstURLPagina", "URL:");
}
QString khtNombrePagina() {
    return LocalText("winWizardPagina.khtNombrePagina", "Write the page's name");
}
QString khtTituloPagina() {
    return LocalText("winWizardPagina.khtTituloPagina", "Write the title for the HTML page");
}
// This text and the next three are parts of one sentence, such as "This is not a final page."; a
// change to one has to fit the others.
QString kTextoEstaWizardPagina() {
    return LocalText("winWizardPagina.kTextoEstaWizardPagina", "This");
}
QString kTextoUnaPaginaFinalWizardPagina() {
    return LocalText("winWizardPagina.kTextoUnaPaginaFinalWizardPagina", "a final page.");
}
QString kTextoNoEsWizardPagina() {
    return LocalText("winWizardPagina.kTextoNoEsWizardPagina", "is not");
}
QString kTextoEsWizardPagina() {
    return LocalText("winWizardPagina.kTextoEsWizardPagina", "is");
}
QString kpmMostrarMensaje() {
    return LocalText("winWizardPagina.kpmMostrarMensaje", "Display the message");
}
QString kpmIraURL() {
    return LocalText("winWizardPagina.kpmIraURL", "Go to URL");
}
// This text and the next two answer the checks in RechazoPrevio, before the name is looked at.
QString kErrorAccionDragConPaginaFinal() {
    return LocalText("winWizardPagina.kErrorAccionDragConPaginaFinal",
                     "Error: A final page cannot have questions.");
}
QString kErrorAsignarUnURL() {
    return LocalText("winWizardPagina.kErrorAsignarUnURL", "Error: A URL must be assigned");
}
QString kErrorAsignarMensajePaginaFinal() {
    return LocalText("winWizardPagina.kErrorAsignarMensajePaginaFinal",
                     "Error: The final page must have a message.");
}
// Serves both adding and editing, whether the empty name is found by the search for equal names or
// by the write itself.
QString kErrorNombrePaginaVacio() {
    return LocalText("winWizardPagina.kErrorNombrePaginaVacio", "Error: The page must have a name.");
}
QString kErrorExisteNombreRepetidoPagina() {
    return LocalText("winWizardPagina.kErrorExisteNombreRepetidoPagina",
                     "Error: This page name exists already");
}
// Answers an edit whose page id the update rejects; the next text is for an id that matches no
// page.
QString kErrorPaginaID() {
    return LocalText("winWizardPagina.kErrorPaginaID", "Error: PageID not valid");
}
QString kErrorNoEncuentraPagina() {
    return LocalText("winWizardPagina.kErrorNoEncuentraPagina", "Error: Page not found");
}
// Answers the insert's kSinIdNiOrden result, so it arises only when adding.
QString kErrorIngresandoPagina() {
    return LocalText("winWizardPagina.kErrorIngresandoPagina", "Error: Unable to insert the page.");
}

}  // namespace PaginaTextos
