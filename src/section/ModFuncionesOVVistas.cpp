/*
 * Keeps one list of open flowchart views, passes redraw and close requests on to them, and drives
 * a survey window's details builder, details drawer and outline list through their interfaces.
 * Both loops over the views look each one up in the live list before calling it, so a view may
 * retire itself or another during a call. SeguirDocumento links a document's signals to the
 * redraw. The list has no lock, so its users must share one thread.
 */
#include "section/ModFuncionesOVVistas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/text/ColorHelpers.h"
#include "document/SurveyDocument.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace ModFuncionesOV {

namespace {

// The pointers are borrowed: a view has to be retired before it is destroyed, or the next redraw
// or close would call through a dead pointer.
std::vector<VistaDiagrama*>& Diagramas() {
    static std::vector<VistaDiagrama*> views;
    return views;
}

}  // namespace

void RegistrarVistaDiagrama(VistaDiagrama* view) {
    if (view != nullptr && std::find(Diagramas().begin(), Diagramas().end(), view) == Diagramas().end()) {
        Diagramas().push_back(view);
    }
}

void RetirarVistaDiagrama(VistaDiagrama* view) {
    std::erase(Diagramas(), view);
}

bool HayVistaDiagrama() {
    return !Diagramas().empty();
}

void RefrescarWinDiagrama() {
    // A redraw may close a window: the list is walked from a copy, skipping those gone meanwhile.
    const std::vector<VistaDiagrama*> views = Diagramas();
    for (VistaDiagrama* view : views) {
        // With A and B open, if drawing A retires B, the copy still holds B but this lookup misses
        // it. The check is made once for both calls, so DiagramaDibujar must leave its own view
        // alive. A view registered during the walk waits for the next redraw.
        if (std::find(Diagramas().begin(), Diagramas().end(), view) != Diagramas().end()) {
            view->DiagramaDibujar();
            view->RepintarLienzo();
        }
    }
}

// Call it once per document: a second call would add another set of connections with its own flag,
// and each command would redraw twice.
void SeguirDocumento(SurveyDocument& document) {
    // What the command changed is gathered until its Changed, so that a command redraws once.
    auto pendiente = std::make_shared<bool>(false);
    // The lambdas share ownership of the flag, which therefore outlives this call and lasts as
    // long as the connections.
    const auto marcar = [pendiente](DocumentChange::Element elemento, int) {
        switch (elemento) {
            case DocumentChange::Element::Page:
            case DocumentChange::Element::Question:
            case DocumentChange::Element::Group:
            case DocumentChange::Element::Rule:
                *pendiente = true;
                break;
            default:
                break;
        }
    };
    for (const auto signal : {&SurveyDocument::ElementAdded, &SurveyDocument::ElementChanged,
                              &SurveyDocument::ElementRemoved, &SurveyDocument::ElementMoved}) {
        QObject::connect(&document, signal, &document, marcar);
    }
    QObject::connect(&document, &SurveyDocument::Changed, &document, [pendiente] {
        // Three changed questions followed by one Changed give one redraw. The flag is cleared
        // before redrawing, so a Changed emitted meanwhile does not start the same redraw again.
        if (std::exchange(*pendiente, false)) {
            RefrescarWinDiagrama();
        }
    });
}

void CerrarWinDiagrama() {
    // Copied because a Cerrar that retires its view would invalidate iterators into the live list.
    const std::vector<VistaDiagrama*> views = Diagramas();
    for (VistaDiagrama* view : views) {
        if (std::find(Diagramas().begin(), Diagramas().end(), view) != Diagramas().end()) {
            view->Cerrar();
        }
    }
}

void OrganizarPreguntasDetalle(VentanaDetalles& window) {
    // A reference to the window's own slot, so the assignment below replaces what the window
    // holds.
    std::unique_ptr<ConstructorDetalle>& running = window.MyDetalleJob();
    if (running) {
        // The old builder is stopped before the new one is made, and destroyed only by the
        // assignment. If no new one comes, the slot ends up null.
        running->Kill();
    }
    running = window.NuevoConstructorDetalle();
    if (running) {
        running->Run();
    }
}

QImage DibujarDetalleUsuario(int susid, VentanaDetalles& window) {
    std::unique_ptr<DibujoDetalle> drawer = window.NuevoDibujoDetalle();
    if (!drawer) {
        return {};
    }
    Diccionario switches;
    // Without current preferences the dictionary stays empty and every lookup below finds its
    // switch missing.
    if (const auto preferences = PreferenciasVigentes()) {
        preferences->ConsultarValoresVistaDetalles(switches);
    }
    const auto on = [&switches](const char* key) {
        return ModFuncionesGenerales::ValorDiccionario(switches, QString::fromLatin1(key)).toBool();
    };
    drawer->SetUsuarioID(susid);
    drawer->SetColocarID(on("idusuario"));
    drawer->SetColocarIP(on("direccionip"));
    drawer->SetColocarFecha(on("fecha"));
    drawer->SetColocarPuntos(on("puntos"));
    drawer->SetColocarNombre(on("nombre"));
    drawer->SetColocarEmail(on("email"));
    drawer->SetColocarExtra(on("extra"));
    return drawer->Detalle();
}

void ExpandirTodosEnLaLista(VentanaDetalles* window, ListaEsquema* list, bool expand) {
    if (window == nullptr || list == nullptr) {
        return;
    }
    list->SetExpandirTodos(expand);
    // The record has to be set first: with expand false, Ordenar takes each page's state from it
    // and would otherwise bring back the old one.
    list->Ordenar(expand);
    if (list->ListCount() > 0) {
        list->SetListIndex(0);
    }
}

}  // namespace ModFuncionesOV
