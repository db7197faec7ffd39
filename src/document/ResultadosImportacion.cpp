// Resultados: where the rows of a download go in the local results tables.
#include "document/Resultados.h"

namespace {

struct DownloadedTableText {
    const char* insert;
    const char* insertCode;
    int columns;
};

// The local tables' columns in the order of each insert. A row that a table refuses (one that a
// unique index holds already) is left out by the statements' own conflict clause, which overrides
// any that a table's definition brings, so that no definition makes an insert replace the rows
// held: the import counts the rows written and refuses a slice that lost one.
const DownloadedTableText& TextOf(Resultados::DownloadedTable table) {
    static const DownloadedTableText kTables[] = {
        {"insert or ignore into ovusers (susid, ipaddress, surveyhash, cookie, answerdate) values (?, ?, ?, "
         "?, "
         "?)",
         "c22m15q1", 5},
        {"insert or ignore into ovinvitations (sinid, username, email, extradata, invitationcode, "
         "invitationdate, susid) values (?, ?, ?, ?, ?, ?, ?)",
         "c22m17q1", 7},
        {"insert or ignore into ovanswers (sreid, susid, preid, resid) values (?, ?, ?, ?)", "c22m19q1", 4},
        {"insert or ignore into ovextras (sraid, sreid, extraanswer) values (?, ?, ?)", "c22m21q1", 3},
    };
    return kTables[static_cast<int>(table)];
}

}  // namespace

Resultados::RowInsert Resultados::InsertarDescargado(DownloadedTable table) {
    const DownloadedTableText& text = TextOf(table);
    return {QLatin1String(text.insert), QLatin1String(text.insertCode), text.columns};
}

void Resultados::BorrarInvitaciones() {
    Ejecutar(QStringLiteral("delete from ovinvitations"), QStringLiteral("c22m22q2"));
}

QList<int> Resultados::IdsDescartados() {
    QList<int> ids;
    auto rows = Seleccionar(QStringLiteral("select susid from usuddescartados where susid is not null"),
                            QStringLiteral("c22m22q6"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        ids << static_cast<int>(rows->Column(0).IntegerValue());
    }
    return ids;
}

void Resultados::BorrarTablasTemporales() {
    int step = 1;
    for (const char* table : {"ovusers_temp", "ovinvitations_temp", "ovanswers_temp", "ovextras_temp"}) {
        Ejecutar(QStringLiteral("drop table if exists ") + QLatin1String(table),
                 QStringLiteral("c22m31q%1").arg(step++));
    }
}
