// DocumentWrite: the one shape of a core operation's write into the survey document. The
// write runs inside its savepoint; only once the savepoint was released does the operation announce
// what changed, and a failure of the database (a full disk, an I/O error, a refused statement)
// becomes an Outcome in the words the user reads of such a failure, with nothing announced.
#pragma once

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/Outcome.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Savepoint.h"

// A failure of the document's database as the Outcome the window shows.
inline Outcome FalloDeEscritura(const RuntimeException& failure) {
    return WithMessage(Outcome::State::Failed, StorageFault::TextoParaUsuario(failure),
                       ModMensajes::kStopIcon);
}

// escribir() writes; anunciar() tells the document once the write is kept.
template <class Escribir, class Announce>
Outcome WriteDocument(Database* db, Escribir escribir, Announce anunciar) {
    try {
        Savepoint savepoint(db);
        escribir();
        savepoint.Release();
    } catch (const RuntimeException& failure) {
        return FalloDeEscritura(failure);
    }
    anunciar();
    return Done();
}
