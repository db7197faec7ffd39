// Outcome: what a core operation did and what to tell the user, the one shape every operation
// hands back to the window that ran it. The window shows it with ShowOutcome
// (common/platform/widgets/Dialogs.h) once the operation has ended. Table classes inside the
// document layer keep their own status codes; the operation that calls them turns them into an
// Outcome.
#pragma once

#include <utility>

#include "common/platform/UserMessage.h"

struct Outcome {
    enum class State { Done, Nothing, Refused, Failed, Cancelled };
    State state = State::Nothing;
    // In order; the refusal or failure first.
    UserMessages messages;
    // Where a caller branches on it (job statuses, script replies).
    int code = 0;
    bool Written() const { return state == State::Done; }
    bool Cancelled() const { return state == State::Cancelled; }
    // The first message's text; empty when there is none.
    QString Text() const { return messages.isEmpty() ? QString() : messages.first().text; }
};

// A write done with nothing to tell.
inline Outcome Done() {
    Outcome outcome;
    outcome.state = Outcome::State::Done;
    return outcome;
}

// An outcome with its one message: flags as ModMensajes' (icon and buttons); without a title the
// message shows under the window's.
inline Outcome WithMessage(Outcome::State state, const QString& text, int flags,
                           const QString& title = QString()) {
    Outcome outcome;
    outcome.state = state;
    outcome.messages.append({text, title, flags});
    return outcome;
}

// A table class's status, turned into an Outcome at the edge of the operation that called it:
// Done for 1 or more, Failed for a negative code, Nothing for 0; the status itself in code, no
// message (the operation words it).
inline Outcome OutcomeOfStatus(int status) {
    Outcome outcome;
    outcome.state = status >= 1  ? Outcome::State::Done
                    : status < 0 ? Outcome::State::Failed
                                 : Outcome::State::Nothing;
    outcome.code = status;
    return outcome;
}

// With what it made (a page id, a row tag).
template <class T>
struct OutcomeWith : Outcome {
    T value{};
};

// A write done, with what it made.
template <class T>
OutcomeWith<T> DoneWith(T value) {
    OutcomeWith<T> outcome;
    outcome.state = Outcome::State::Done;
    outcome.value = std::move(value);
    return outcome;
}
