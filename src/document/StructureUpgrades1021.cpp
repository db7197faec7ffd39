// The upgrade steps of clsVersiones from structure 1021 to structure 1031. Each step expects the
// layout that the one before it left, runs its statements in order and tests nothing in advance:
// a statement that does not fit the document raises DBStructureException, and the upgrade driver
// rolls the whole run back.
#include <QSet>

#include "common/ModExecutesQuerysSQLite.h"
#include "document/StructureUpgradeSql.h"
#include "document/SurveyFiles.h"
#include "document/clsVersiones.h"

using StructureUpgradeSql::Ids;
using SurveyFiles::QuotedIdentifier;
using StructureUpgradeSql::Run;
using StructureUpgradeSql::StepCode;
using StructureUpgradeSql::Texts;

namespace {

// Gives the rules their positions 1, 2, 3... in the order given.
void NumberRules(Database* db, const QList<qint64>& regids, const QString& code) {
    qint64 position = 1;
    for (const qint64 regid : regids) {
        Run(db, QStringLiteral("UPDATE regddatos SET orden = %1 WHERE regid = %2").arg(position++).arg(regid),
            code);
    }
}

// Every table whose name begins with bkanswers: the answers table and one per materialised
// filter. SQLite's LIKE ignores letter case.
QStringList AnswersTables(Database* db, const QString& code) {
    return Texts(
        db,
        QStringLiteral("SELECT tbl_name As tabla FROM sqlite_master WHERE type = 'table' And tbl_name like "
                       "'bkanswers%'"),
        code);
}

}  // namespace

void clsVersiones::Version1021to1022(Database* db) {
    Run(db, QStringLiteral("ALTER TABLE htmdtemplate ADD privado integer"), StepCode(1022, 2));
    Run(db, QStringLiteral("UPDATE htmdtemplate SET privado = 0"), StepCode(1022, 4));
}

void clsVersiones::Version1022to1023(Database* db) {
    const int to = 1023;
    Run(db, QStringLiteral("DELETE FROM predvalidacionatributo WHERE valid IS NULL"), StepCode(to, 2));
    // A question none of whose validations its type allows loses them all; rows of no question stay.
    Run(db,
        QStringLiteral(
            "DELETE FROM predvalidacionatributo WHERE preid IN (SELECT p.preid FROM preddatos p WHERE "
            "NOT EXISTS (SELECT 1 FROM predvalidacionatributo v, valctipospregunta t WHERE v.preid = "
            "p.preid AND t.valid = v.valid AND t.tipid = p.tipid))"),
        StepCode(to, 3));
    Run(db, QStringLiteral("INSERT INTO valctipos(valid, tipovalidacion) VALUES(0, 'valorrequerido')"),
        StepCode(to, 4));
    const int types[] = {1, 3, 4, 5, 6, 7, 8, 9};
    int number = 5;
    for (const int tipid : types) {
        Run(db, QStringLiteral("INSERT INTO valctipospregunta(valid, tipid) VALUES(0, %1)").arg(tipid),
            StepCode(to, number++));
    }

    const QList<qint64> required =
        Ids(db,
            QStringLiteral("SELECT preid FROM preddatos WHERE obligatorio = 1 AND NOT "
                           "EXISTS (SELECT 1 FROM predvalidacionatributo v WHERE v.preid "
                           "= preddatos.preid) ORDER BY preid"),
            StepCode(to, 13));
    for (const qint64 preid : required) {
        Run(db,
            QStringLiteral(
                "INSERT INTO predvalidacionatributo(valid, preid, valor1, valor2) VALUES(0, %1, '', '')")
                .arg(preid),
            StepCode(to, 14));
    }

    Run(db,
        QStringLiteral(
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, 'filtromensajeantescampo', "
            "'')"),
        StepCode(to, 15));
    Run(db,
        QStringLiteral(
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, 'filtromensajeparainvitar', "
            "'')"),
        StepCode(to, 16));
    Run(db, QStringLiteral("DELETE FROM filctipos"), StepCode(to, 17));
    const char* kinds[] = {"cantidad", "fecha", "respuesta", "usuario", "puntos"};
    number = 18;
    for (const char* kind : kinds) {
        Run(db,
            QStringLiteral("INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, '%1')")
                .arg(QLatin1String(kind)),
            StepCode(to, number++));
    }
}

void clsVersiones::Version1023to1024(Database* db) {
    const int to = 1024;
    Run(db, QStringLiteral("DROP TABLE bkinvitations"), StepCode(to, 4));
    Run(db,
        QStringLiteral(
            "CREATE TABLE bkinvitations(sinid integer primary key, username text, email text, extradata "
            "text, invitationcode text, invitationdate text, susid integer)"),
        StepCode(to, 5));
    Run(db,
        QStringLiteral(
            "CREATE TABLE bkusers_backup(susid integer, ipaddress text, surveyhash text, cookie text)"),
        StepCode(to, 8));
    Run(db,
        QStringLiteral(
            "INSERT INTO bkusers_backup(susid, ipaddress, surveyhash) SELECT susid, ipaddress, surveyhash "
            "FROM bkusers"),
        StepCode(to, 9));
    Run(db, QStringLiteral("DROP TABLE bkusers"), StepCode(to, 10));
    Run(db,
        QStringLiteral("CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text, cookie text)"),
        StepCode(to, 11));
    Run(db, QStringLiteral("INSERT INTO bkusers SELECT * FROM bkusers_backup"), StepCode(to, 12));
    Run(db, QStringLiteral("DROP TABLE bkusers_backup"), StepCode(to, 13));
}

void clsVersiones::Version1024to1025(Database* db) {
    const int to = 1025;
    Run(db,
        QStringLiteral(
            "CREATE TABLE bkusers_back(susid integer, ipaddress text, surveyhash text, cookie text, "
            "answerdate text)"),
        StepCode(to, 4));
    // One row per respondent with answers; of differing answer dates the latest is kept, the
    // moment the respondent's last answer arrived (SQLite takes the other columns from that row).
    Run(db,
        QStringLiteral(
            "INSERT INTO bkusers_back SELECT u.susid, u.ipaddress, u.surveyhash, u.cookie, "
            "max(a.answerdate) FROM bkusers u, bkanswers a WHERE u.susid = a.susid GROUP BY a.susid"),
        StepCode(to, 5));
    Run(db, QStringLiteral("DROP TABLE bkusers"), StepCode(to, 6));
    Run(db,
        QStringLiteral(
            "CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text, cookie text, answerdate "
            "text)"),
        StepCode(to, 7));
    Run(db, QStringLiteral("INSERT INTO bkusers SELECT * FROM bkusers_back"), StepCode(to, 8));
    Run(db, QStringLiteral("DROP TABLE bkusers_back"), StepCode(to, 9));

    for (const QString& table : AnswersTables(db, StepCode(to, 10))) {
        const QString quoted = QuotedIdentifier(table);
        const QString backup = QuotedIdentifier(table + QStringLiteral("_back"));
        Run(db,
            QStringLiteral("CREATE TABLE %1(sreid integer, susid integer, preid integer, resid integer)")
                .arg(backup),
            StepCode(to, 11));
        Run(db,
            QStringLiteral("INSERT INTO %1 SELECT sreid, susid, preid, resid FROM %2").arg(backup, quoted),
            StepCode(to, 12));
        Run(db, QStringLiteral("DROP TABLE %1").arg(quoted), StepCode(to, 13));
        Run(db,
            QStringLiteral("CREATE TABLE %1(sreid integer, susid integer, preid integer, resid integer)")
                .arg(quoted),
            StepCode(to, 14));
        Run(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted, backup), StepCode(to, 15));
        Run(db, QStringLiteral("DROP TABLE %1").arg(backup), StepCode(to, 16));
    }
}

void clsVersiones::Version1025to1026(Database* db) {
    const int to = 1026;
    Run(db, QStringLiteral("CREATE TABLE detccampos(detid integer, descripcion text)"), StepCode(to, 4));
    const struct {
        int detid;
        const char* name;
    } fields[] = {{-1, "susid"}, {-2, "direccion IP"}, {-3, "nombre"}, {-4, "email"}, {-5, "puntos"}};
    int number = 5;
    for (const auto& field : fields) {
        Run(db,
            QStringLiteral("INSERT INTO detccampos(detid, descripcion) VALUES(%1, '%2')")
                .arg(field.detid)
                .arg(QLatin1String(field.name)),
            StepCode(to, number++));
    }
    Run(db, QStringLiteral("CREATE TABLE detdcolumnas(detid integer, ordenado text)"), StepCode(to, 10));
    Run(db, QStringLiteral("INSERT INTO detdcolumnas(detid, ordenado) VALUES(-1, 'asc')"), StepCode(to, 11));
}

void clsVersiones::Version1026to1027(Database* db) {
    Run(db,
        QStringLiteral(
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, 'fechaultimaactualizacion', "
            "'')"),
        StepCode(1027, 4));
}

void clsVersiones::Version1027to1028(Database* db) {
    const int to = 1028;
    Run(db, QStringLiteral("DELETE FROM filctipos"), StepCode(to, 4));
    const char* kinds[] = {"registros", "fecha", "respuesta", "usuario", "puntos"};
    int number = 5;
    for (const char* kind : kinds) {
        Run(db,
            QStringLiteral("INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, '%1')")
                .arg(QLatin1String(kind)),
            StepCode(to, number++));
    }
    Run(db, QStringLiteral("INSERT INTO detccampos(detid, descripcion) VALUES(-6, 'extradata')"),
        StepCode(to, 10));
}

void clsVersiones::Version1028to1029(Database* db) {
    const int to = 1029;
    Run(db,
        QStringLiteral(
            "CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, cookie text, answerdate "
            "text)"),
        StepCode(to, 4));
    Run(db, QStringLiteral("INSERT INTO ovusers SELECT * FROM bkusers"), StepCode(to, 5));
    Run(db, QStringLiteral("DROP TABLE bkusers"), StepCode(to, 6));
    Run(db, QStringLiteral("CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text)"),
        StepCode(to, 7));
    Run(db, QStringLiteral("INSERT INTO ovextras SELECT * FROM bkextras"), StepCode(to, 8));
    Run(db, QStringLiteral("DROP TABLE bkextras"), StepCode(to, 9));
    Run(db,
        QStringLiteral(
            "CREATE TABLE ovinvitations(sinid integer primary key, username text, email text, extradata "
            "text, invitationcode text, invitationdate text, susid integer)"),
        StepCode(to, 10));
    Run(db, QStringLiteral("INSERT INTO ovinvitations SELECT * FROM bkinvitations"), StepCode(to, 11));
    Run(db, QStringLiteral("DROP TABLE bkinvitations"), StepCode(to, 12));

    for (const QString& table : AnswersTables(db, StepCode(to, 13))) {
        QString renamed = table;
        renamed.replace(QStringLiteral("bkanswers"), QStringLiteral("ovanswers"), Qt::CaseInsensitive);
        Run(db,
            QStringLiteral("CREATE TABLE %1 (sreid integer, susid integer, preid integer, resid integer)")
                .arg(QuotedIdentifier(renamed)),
            StepCode(to, 14));
        Run(db,
            QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                .arg(QuotedIdentifier(renamed), QuotedIdentifier(table)),
            StepCode(to, 15));
        Run(db, QStringLiteral("DROP TABLE %1").arg(QuotedIdentifier(table)), StepCode(to, 16));
    }
}

void clsVersiones::Version1029to1030(Database* db) {
    const int to = 1030;
    const QList<qint64> pages = Ids(db, QStringLiteral("SELECT pagid FROM pagddatos"), StepCode(to, 1));
    for (const qint64 pagid : pages) {
        NumberRules(
            db,
            Ids(db,
                QStringLiteral("SELECT regid FROM regddatos WHERE truepagid = %1 ORDER BY regid").arg(pagid),
                StepCode(to, 2)),
            StepCode(to, 3));
    }
}

void clsVersiones::Version1030to1031(Database* db) {
    const int to = 1031;
    Run(db, QStringLiteral("UPDATE regddatos SET orden = 1"), StepCode(to, 3));

    // Rule sets with several rules are numbered within the set.
    QSet<qint64> severalRules;
    const QList<qint64> sets =
        Ids(db, QStringLiteral("SELECT conid FROM regdcondicionpagina"), StepCode(to, 4));
    for (const qint64 conid : sets) {
        const qint64 count = StructureUpgradeSql::Count(
            db, QStringLiteral("SELECT count(regid) as cuenta FROM regddatos WHERE conid = %1").arg(conid),
            StepCode(to, 5), QStringLiteral("cuenta"));
        if (count > 1) {
            severalRules.insert(conid);
            NumberRules(
                db,
                Ids(db,
                    QStringLiteral("SELECT regid FROM regddatos WHERE conid = %1 ORDER BY regid").arg(conid),
                    StepCode(to, 6)),
                StepCode(to, 7));
        }
    }

    // The other rules are numbered by the page they lead to, unless the first of that page's
    // rules belongs to a set numbered above.
    const QList<qint64> pages = Ids(db, QStringLiteral("SELECT pagid FROM pagddatos"), StepCode(to, 8));
    for (const qint64 pagid : pages) {
        QList<qint64> regids;
        qint64 firstSet = 0;
        {
            auto rows = ModExecutesQuerysSQLite::SQLSelectPro(
                db,
                QStringLiteral("SELECT regid, conid FROM regddatos WHERE truepagid = %1 ORDER BY regid")
                    .arg(pagid),
                StepCode(to, 9));
            for (; !rows->EndOfFile(); rows->MoveNext()) {
                if (regids.isEmpty()) {
                    firstSet = rows->Field(QStringLiteral("conid")).Int64Value();
                }
                regids << rows->Field(QStringLiteral("regid")).Int64Value();
            }
        }
        if (!regids.isEmpty() && !severalRules.contains(firstSet)) {
            NumberRules(db, regids, StepCode(to, 10));
        }
    }
}
