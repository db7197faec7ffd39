/*
 * Turns the survey into the rows of the column chooser, works out which of them count as ticked
 * and stores that choice. Leer fills filas in order: the fixed fields, each page followed by its
 * questions, and finally the ticks from the stored ids. Ticked derives the id list afresh from the
 * rows, and both the OK check and Guardar go through it, so they agree on what an empty choice is.
 */
#include "analysis/ColumnasDetalleDraft.h"

#include "analysis/EsquemaDetalle.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/DocumentWrite.h"
#include "common/text/ColorHelpers.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Resultados.h"
#include "document/SurveySettings.h"

ColumnasDetalleDraft ColumnasDetalleDraft::Leer(Database* db) {
    ColumnasDetalleDraft draft;
    if (db == nullptr) {
        return draft;
    }
    const SurveySettings survey = SurveySettings::ReadSurvey(db);
    const bool invitation = survey.invitacion;
    const bool quiz = survey.cuestionario;
    using EsquemaDetalle::FixedColumn;
    using EsquemaDetalle::Id;
    draft.filas = {
        {kSusID(), Id(FixedColumn::RespondentId), true},
        {kIpAddress(), Id(FixedColumn::IpAddress), true},
        {kPuntos(), Id(FixedColumn::Points), quiz},
        {kNombreUsuario(), Id(FixedColumn::Name), invitation},
        {kEmailUsuario(), Id(FixedColumn::Email), invitation},
        {kExtraData(), Id(FixedColumn::ExtraData), invitation},
    };
    Paginas pages(db);
    Preguntas questions(db);
    QList<int> pageIds;
    pages.ObtenerPaginasID(pageIds);
    for (const int pagid : std::as_const(pageIds)) {
        // Id 0 and tickable false keep a page row out of both the tick loop below and Ticked.
        draft.filas.append({pages.ObtenerNombre(pagid), 0, false, true});
        QList<int> preids;
        questions.ObtenerPreguntaID(pagid, preids);
        for (const int preid : std::as_const(preids)) {
            draft.filas.append({questions.ObtenerNombre(preid), preid, true});
        }
    }
    // Ticks are set over the finished list, so fixed and question rows follow one rule. A stored
    // id that has no row here is dropped by the next save, because Ticked reads rows only.
    QList<int> stored;
    Resultados(db).ObtenerColumnasDetalles(stored);
    for (Fila& row : draft.filas) {
        row.ticked = row.tickable && row.detid != 0 && stored.contains(row.detid);
    }
    return draft;
}

QList<int> ColumnasDetalleDraft::Ticked() const {
    QList<int> ids;
    for (const Fila& row : filas) {
        if (row.tickable && row.ticked && row.detid != 0) {
            ids << row.detid;
        }
    }
    return ids;
}

Outcome ColumnasDetalleDraft::Guardar(Database* db) const {
    const QList<int> ids = Ticked();
    // An empty choice returns before WriteDocument, so the stored columns stay as they were and no
    // change is announced.
    if (ids.isEmpty() || db == nullptr) {
        return {};
    }
    return WriteDocument(
        db, [&] { Resultados(db).ActualizarColumnasDetalle(ids); },
        [db] { DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings); });
}

// The method name becomes part of the text key: kPuntos looks up
// "winConfigurarEsquemaDetalles.kPuntos". Renaming a method therefore changes the key it asks for.
#define OV_TEXTO(name, text)                                           \
    QString ColumnasDetalleDraft::name() {                             \
        return LocalText("winConfigurarEsquemaDetalles." #name, text); \
    }

OV_TEXTO(kSusID, "User ID")
OV_TEXTO(kIpAddress, "IP Address")
OV_TEXTO(kPuntos, "Points")
OV_TEXTO(kNombreUsuario, "Name")
OV_TEXTO(kEmailUsuario, "E-mail")
OV_TEXTO(kExtraData, "Extra Data")
OV_TEXTO(kPersonalizar, "Customize")
OV_TEXTO(kErrorUnaSeleccionada, "Error: You must select at least one item")

#undef OV_TEXTO
