// ColumnasDetalleDraft: what the Customize window of the details view offers and stores: the six
// fixed respondent fields (User ID, IP Address, Points, Name, E-mail, Extra Data), then each page
// in bold followed by its questions, every row but a page's tickable, except that Points can be
// ticked only in a quiz and Name, E-mail and Extra Data only in a survey by invitation. The stored
// columns start ticked. A fixed row that cannot be ticked never counts as ticked, even when it was
// stored while it could be, so its column leaves the list with the next OK.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/Outcome.h"

class Database;

struct ColumnasDetalleDraft {
    struct Fila {
        QString texto;
        // The column id; 0 for a page row.
        int detid = 0;
        bool tickable = false;
        bool negrita = false;
        bool ticked = false;
    };
    QList<Fila> filas;

    // The rows of the survey with its stored columns ticked.
    static ColumnasDetalleDraft Leer(Database* db);
    // The ticked columns in list order.
    QList<int> Ticked() const;
    // OK is offered while a row is ticked.
    bool OkEnabled() const { return !Ticked().isEmpty(); }
    // Stores the ticked columns, the first as the sort column, ascending, and announces the
    // display setting. Nothing (nothing written) when none is ticked.
    Outcome Guardar(Database* db) const;

    static QString kSusID();
    static QString kIpAddress();
    static QString kPuntos();
    static QString kNombreUsuario();
    static QString kEmailUsuario();
    static QString kExtraData();
    static QString kPersonalizar();
    static QString kErrorUnaSeleccionada();
};
