// Resultados: the import tables of a download and their move into the local results tables.
#include "document/Resultados.h"

namespace {

struct ImportTableText {
    const char* name;
    const char* create;
    const char* insert;
    const char* insertCode;
    int columns;
};

// Ordinary tables of the document, so that they belong to its open transaction; their columns
// are those of the local tables, in the same order.
const ImportTableText& TextOf(Resultados::ImportTable table) {
    static const ImportTableText kTables[] = {
        {"ovusers_temp",
         "Create Table ovusers_temp(susid integer, ipaddress text, surveyhash text, cookie text, answerdate "
         "text)",
         "insert into ovusers_temp (susid, ipaddress, surveyhash, cookie, answerdate) values (?, ?, ?, ?, ?)",
         "c22m15q1", 5},
        {"ovinvitations_temp",
         "Create Table ovinvitations_temp(sinid integer, username text, email text, extradata text, "
         "invitationcode text, invitationdate text, susid integer)",
         "insert into ovinvitations_temp (sinid, username, email, extradata, invitationcode, invitationdate, "
         "susid) values (?, ?, ?, ?, ?, ?, ?)",
         "c22m17q1", 7},
        {"ovanswers_temp",
         "Create Table ovanswers_temp (sreid integer, susid integer, preid integer, resid integer)",
         "insert into ovanswers_temp (sreid, susid, preid, resid) values (?, ?, ?, ?)", "c22m19q1", 4},
        {"ovextras_temp", "Create Table ovextras_temp(sraid integer, sreid integer, extraanswer text)",
         "insert into ovextras_temp (sraid, sreid, extraanswer) values (?, ?, ?)", "c22m21q1", 3},
    };
    return kTables[static_cast<int>(table)];
}

}  // namespace

void Resultados::CrearTablaTemporal(ImportTable table, const QString& codeBase) {
    const ImportTableText& text = TextOf(table);
    Ejecutar(QStringLiteral("drop table if exists ") + QLatin1String(text.name),
             codeBase + QStringLiteral("q2"));
    Ejecutar(QLatin1String(text.create), codeBase + QStringLiteral("q3"));
}

void Resultados::CrearTablaTemporalovusers() {
    CrearTablaTemporal(ImportTable::Users, QStringLiteral("c22m14"));
}

void Resultados::CrearTablaTemporalovinvitations() {
    CrearTablaTemporal(ImportTable::Invitations, QStringLiteral("c22m16"));
}

void Resultados::CrearTablaTemporalovanswers() {
    CrearTablaTemporal(ImportTable::Answers, QStringLiteral("c22m18"));
}

void Resultados::CrearTablaTemporalovextras() {
    CrearTablaTemporal(ImportTable::Extras, QStringLiteral("c22m20"));
}

Resultados::TemporalInsert Resultados::InsertarTemporal(ImportTable table) {
    const ImportTableText& text = TextOf(table);
    return {QLatin1String(text.insert), QLatin1String(text.insertCode), text.columns};
}

void Resultados::InsertarTemporalEnLocal(bool conInvitaciones) {
    AsOneChange([this, conInvitaciones] {
        // A respondent held already, or listed twice in the download, is added once.
        Ejecutar(QStringLiteral("insert into ovusers (susid, ipaddress, surveyhash, cookie, answerdate) "
                                "select susid, ipaddress, surveyhash, cookie, answerdate from ovusers_temp "
                                "where rowid in (select min(rowid) from ovusers_temp group by susid) "
                                "and susid not in (select susid from ovusers)"),
                 QStringLiteral("c22m22q1"));
        if (conInvitaciones) {
            Ejecutar(QStringLiteral("delete from ovinvitations"), QStringLiteral("c22m22q2"));
            Ejecutar(QStringLiteral(
                         "insert into ovinvitations (sinid, username, email, extradata, invitationcode, "
                         "invitationdate, susid) select sinid, username, email, extradata, "
                         "invitationcode, invitationdate, susid from ovinvitations_temp"),
                     QStringLiteral("c22m22q3"));
        }
        // The unique indices of the answers and texts keep rows that are held already from coming
        // in a second time.
        Ejecutar(
            QStringLiteral("insert or ignore into ovanswers (sreid, susid, preid, resid) "
                           "select sreid, susid, preid, resid from ovanswers_temp "
                           "where susid not in (select susid from usuddescartados where susid is not null)"),
            QStringLiteral("c22m22q4"));
        Ejecutar(QStringLiteral("insert or ignore into ovextras (sraid, sreid, extraanswer) "
                                "select sraid, sreid, extraanswer from ovextras_temp "
                                "where sreid not in (select sreid from ovanswers_temp "
                                "where susid in (select susid from usuddescartados))"),
                 QStringLiteral("c22m22q5"));
        BorrarTablasTemporales();
    });
}

void Resultados::BorrarTablasTemporales() {
    int step = 1;
    for (const ImportTable table :
         {ImportTable::Users, ImportTable::Invitations, ImportTable::Answers, ImportTable::Extras}) {
        Ejecutar(QStringLiteral("drop table if exists ") + QLatin1String(TextOf(table).name),
                 QStringLiteral("c22m31q%1").arg(step++));
    }
}
