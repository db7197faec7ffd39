// Outcome: what a core operation did and what to tell the user, the one shape every operation
// hands back to the window that ran it. The window shows it with MostrarOutcome
// (common/platform/widgets/Dialogs.h) once the operation has ended. Table classes inside the
// document layer keep their own status codes; the operation that calls them turns them into an
// Outcome.
#pragma once

#include <utility>

#include "common/platform/UserMessage.h"

struct Outcome {
    enum class Estado { Hecho, Nada, Rechazado, Fallo, Cancelado };
    Estado estado = Estado::Nada;
    // In order; the refusal or failure first.
    UserMessages mensajes;
    // Where a caller branches on it (job statuses, script replies).
    int codigo = 0;
    bool Escrito() const { return estado == Estado::Hecho; }
    bool Cancelado() const { return estado == Estado::Cancelado; }
    // The first message's text; empty when there is none.
    QString Texto() const { return mensajes.isEmpty() ? QString() : mensajes.first().text; }
};

// A write done with nothing to tell.
inline Outcome Hecho() {
    Outcome outcome;
    outcome.estado = Outcome::Estado::Hecho;
    return outcome;
}

// An outcome with its one message: flags as ModMensajes' (icon and buttons); without a title the
// message shows under the window's.
inline Outcome ConMensaje(Outcome::Estado estado, const QString& texto, int flags,
                          const QString& titulo = QString()) {
    Outcome outcome;
    outcome.estado = estado;
    outcome.mensajes.append({texto, titulo, flags});
    return outcome;
}

// A table class's status, turned into an Outcome at the edge of the operation that called it:
// Hecho for 1 or more, Fallo for a negative code, Nada for 0; the status itself in codigo, no
// message (the operation words it).
inline Outcome OutcomeDeEstado(int status) {
    Outcome outcome;
    outcome.estado = status >= 1  ? Outcome::Estado::Hecho
                     : status < 0 ? Outcome::Estado::Fallo
                                  : Outcome::Estado::Nada;
    outcome.codigo = status;
    return outcome;
}

// With what it made (a page id, a row tag).
template <class T>
struct OutcomeDe : Outcome {
    T valor{};
};

// A write done, with what it made.
template <class T>
OutcomeDe<T> HechoCon(T valor) {
    OutcomeDe<T> outcome;
    outcome.estado = Outcome::Estado::Hecho;
    outcome.valor = std::move(valor);
    return outcome;
}
