// The upgrade steps of clsVersiones from structure 1031 to structure 1041. As with the earlier
// steps, each runs its statements in order and a statement that does not fit the document raises
// DBStructureException, after which the upgrade driver rolls the whole run back.
#include <QColor>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/text/ColorHelpers.h"
#include "document/DocumentServices.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using QueryHelpers::QuotedIdentifier;
using QueryHelpers::TextColumn;

// The four bddcatributos rows name kind 8 outright, while the SQLite kind itself is inserted with
// a NULL id and takes the next free one. The step therefore counts on 7 being the highest tdbid
// before it, as in the catalogue of seven kinds that the path from 1013 builds.
void clsVersiones::Version1031to1032(Database* db) {
    RunFixed(db, 1032,
             {
                 "INSERT INTO encdatributo VALUES(NULL, 'mostrarpuntuacion', 'False')",
                 "INSERT INTO encdatributo VALUES(NULL, 'preguntasenumeradas', 'False')",
                 "INSERT INTO prectipos(tipid , tipopregunta ) values (10, 'CLASIFICACION')",
                 "INSERT INTO valctipospregunta(valid, tipid) VALUES(0,10)",
                 "ALTER TABLE pagddatos ADD estilo text",
                 "ALTER TABLE preddatos ADD estilo text",
                 "ALTER TABLE predmatriznombre ADD estilo text",
                 "INSERT INTO bddctipos(tdbid, tipo) VALUES(NULL, 'SQLite')",
                 "INSERT INTO bddcatributos(adbid, atributo, tdbid) VALUES(NULL, 'sqlitedb',8)",
                 "INSERT INTO bddcatributos(adbid, atributo, tdbid) VALUES(NULL, 'sqliteurl',8)",
                 "INSERT INTO bddcatributos(adbid, atributo, tdbid) VALUES(NULL, 'sqliteuser',8)",
                 "INSERT INTO bddcatributos(adbid, atributo, tdbid) VALUES(NULL, 'sqlitepass',8)",
                 "INSERT INTO bdddconexionoriginal(atributo) VALUES('sqlitedb')",
             });
}

// SQLite cannot add a primary key to an existing table, so each summary table is copied out,
// dropped, created again with rreid as its key and filled from the copy. A NULL rreid gets a
// number from SQLite on the way; a duplicate one refuses the insert and ends the step.
void clsVersiones::Version1032to1033(Database* db) {
    const int to = 1033;
    SQLExecutePro(
        db,
        QStringLiteral(
            "CREATE TABLE resdresumen_temp (rreid integer primary key, resid integer, cantidad integer)"),
        clsVersiones::StepCode(to, 1));
    // The list is taken once: the tables that the loop re-creates are not visited again. It
    // holds resdresumen_temp itself, which the loop leaves empty in the same layout.
    const QStringList tables =
        TextColumn(db,
                   QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'table' AND "
                                  "tbl_name like 'resdresumen%'"),
                   clsVersiones::StepCode(to, 2));
    for (const QString& name : tables) {
        const QString table = QuotedIdentifier(name);
        // The temporary table still holds the rows of the previous pass. Left there, they would
        // collide with the new rreid values or end up in the wrong summary table.
        SQLExecutePro(db, QStringLiteral("DELETE FROM resdresumen_temp"), clsVersiones::StepCode(to, 3));
        // Columns are named here because the old table may order them differently or have more of
        // them; anything beyond these three is not carried over.
        SQLExecutePro(
            db, QStringLiteral("INSERT INTO resdresumen_temp SELECT rreid, resid, cantidad FROM ") + table,
            clsVersiones::StepCode(to, 4));
        // From this drop until the refill below, the rows exist in the temporary table alone, so
        // the statements between must keep this order.
        SQLExecutePro(db, QStringLiteral("DROP TABLE ") + table, clsVersiones::StepCode(to, 5));
        SQLExecutePro(db,
                      QStringLiteral("CREATE TABLE ") + table +
                          QStringLiteral(" (rreid integer primary key, resid integer, cantidad integer)"),
                      clsVersiones::StepCode(to, 6));
        // SELECT * fits because both tables were created with the same three columns in the same
        // order. A column added to one has to be added to the other.
        SQLExecutePro(
            db, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" SELECT * FROM resdresumen_temp"),
            clsVersiones::StepCode(to, 8));
    }
    SQLExecutePro(db, QStringLiteral("DROP TABLE resdresumen_temp"), clsVersiones::StepCode(to, 9));
}

// Question kind 11 is tied to validation kinds 0, 5 and 6 by fixed numbers, so the ids must be
// free when the step runs. The setting mostrarpuntuacion, which the step to 1032 inserts, is
// removed again here, and a document that runs both steps ends without it.
void clsVersiones::Version1033to1034(Database* db) {
    RunFixed(db, 1034,
             {
                 "INSERT INTO prectipos(tipid , tipopregunta ) values (11, 'FECHA')",
                 "INSERT INTO valctipos(valid, tipovalidacion) VALUES(5,'formatofecha')",
                 "INSERT INTO valctipos(valid, tipovalidacion) VALUES(6,'rangofecha')",
                 "INSERT INTO valctipospregunta(valid, tipid) VALUES(0,11)",
                 "INSERT INTO valctipospregunta(valid, tipid) VALUES(5,11)",
                 "INSERT INTO valctipospregunta(valid, tipid) VALUES(6,11)",
                 "DELETE FROM encdatributo WHERE descripcion = 'mostrarpuntuacion'",
             });
}

void clsVersiones::Version1034to1035(Database* db) {
    RunFixed(db, 1035,
             {
                 "CREATE TABLE forcfecha(forid integer primary key, tipoformato text)",
                 "INSERT INTO forcfecha VALUES (1, 'mmddyyyy')",
                 "INSERT INTO forcfecha VALUES (2, 'mmddyy')",
                 "INSERT INTO forcfecha VALUES (3, 'ddmmyyyy')",
                 "INSERT INTO forcfecha VALUES (4, 'ddmmyy')",
                 "INSERT INTO forcfecha VALUES (5, 'yyyymmdd')",
                 "INSERT INTO forcfecha VALUES (6, 'yymmdd')",
                 "INSERT INTO forcfecha VALUES (7, 'yyyyddmm')",
                 "INSERT INTO forcfecha VALUES (8, 'yyddmm')",
             });
}

// A question of kind 3 with atributo 1 becomes '1;10'; one with another value, or of a kind other
// than 3 and 6, keeps what it has.
void clsVersiones::Version1035to1036(Database* db) {
    // A one-line extra text box of radio buttons or check boxes in a column gets its width.
    RunFixed(db, 1036, {"UPDATE preddatos set atributo = '1;10' WHERE atributo = 1 AND tipid in (3, 6)"});
}

void clsVersiones::Version1036to1037(Database* db) {
    RunFixed(db, 1037, {"INSERT INTO encdatributo VALUES(NULL, 'continuarencuesta', 'False')"});
}

// Reduces the saved server connections to a single HTTP row and then drops the tables they were
// kept in. If no connection qualifies, bdddhttp is still created and stays empty.
void clsVersiones::Version1037to1038(Database* db) {
    const int to = 1038;
    SQLExecutePro(
        db, QStringLiteral("CREATE TABLE bdddhttp (url text,username text,password text,endid integer)"),
        clsVersiones::StepCode(to, 1));

    // The HTTP connection marked last (the lowest conid when several are) becomes the one row.
    bool found = false;
    qint64 conid = 0;
    qint64 endid = 0;
    {
        // The inner block ends the life of the row set before the tables are dropped further down.
        // SQLite refuses to drop a table while a SELECT is still being read.
        auto rows = ModExecutesQuerysSQLite::SQLSelectPro(
            db, QStringLiteral("SELECT * FROM bdddconexiones WHERE tdbid = 7 AND last = 1"),
            clsVersiones::StepCode(to, 2));
        if (!rows->EndOfFile()) {
            found = true;
            conid = rows->Field(QStringLiteral("conid")).Int64Value();
            endid = rows->Field(QStringLiteral("endid")).Int64Value();
        }
    }
    if (found) {
        // These are the positions of httpurl, httpuser and httppass in the attribute list that
        // ServerDatabaseCatalogues inserts: 20 entries for the other kinds come first, so the HTTP
        // ones get 21, 22 and 23.
        constexpr qint64 kAddress = 21;
        constexpr qint64 kUser = 22;
        constexpr qint64 kPassword = 23;
        QString address("");
        QString user("");
        QString password("");
        {
            auto rows = ModExecutesQuerysSQLite::SQLSelectPro(
                db, QStringLiteral("SELECT * FROM bdddparametros WHERE conid = %1").arg(conid),
                clsVersiones::StepCode(to, 3));
            // Parameters with other ids are passed over. If an id occurs more than once, the row
            // read last wins, because each match overwrites the text before it.
            for (; !rows->EndOfFile(); rows->MoveNext()) {
                const qint64 adbid = rows->Field(QStringLiteral("adbid")).Int64Value();
                const QString value = rows->Field(QStringLiteral("valor")).StringValue();
                if (adbid == kAddress) {
                    address = value;
                } else if (adbid == kUser) {
                    user = value;
                } else if (adbid == kPassword) {
                    password = value;
                }
            }
        }
        // Bound, so that the stored texts equal the legacy values exactly, quotes and all.
        SQLExecutePro(
            db, QStringLiteral("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, ?, ?, ?)"),
            clsVersiones::StepCode(to, 4), 0, {address, user, password, endid});
    }

    // These drops must follow both reads above. Connections that were not chosen disappear with
    // the tables.
    SQLExecutePro(db, QStringLiteral("DROP TABLE bddcatributos"), clsVersiones::StepCode(to, 5));
    SQLExecutePro(db, QStringLiteral("DROP TABLE bdddconexiones"), clsVersiones::StepCode(to, 6));
    SQLExecutePro(db, QStringLiteral("DROP TABLE bdddparametros"), clsVersiones::StepCode(to, 7));
    // Date questions no longer list the required value among their validation kinds.
    SQLExecutePro(db, QStringLiteral("DELETE FROM valctipospregunta WHERE valid = 0 AND tipid = 11"),
                  clsVersiones::StepCode(to, 8));
}

void clsVersiones::Version1038to1039(Database* db) {
    RunFixed(db, 1039,
             {
                 "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'abierta')",
                 "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'abiertafecha')",
                 "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'invitationdata')",
             });
}

void clsVersiones::Version1039to1040(Database* db) {
    InsertScriptSettings(db, 1040);
}

// A document that has just run the step to 1040 already holds the settings, so the count is above
// zero and nothing happens. The call has an effect for a document that arrives at 1040 with an
// empty htmdatributos.
void clsVersiones::Version1040to1041(Database* db) {
    InsertScriptSettings(db, 1041);
}

// The target number serves just to build the statement codes: the count is statement 1, and the 18
// inserts take 2 to 19.
void clsVersiones::InsertScriptSettings(Database* db, int target) {
    // Any row at all means the document has its script settings; the missing keys stay missing.
    if (QueryHelpers::Int64Of(db, QStringLiteral("SELECT COUNT(*) AS cnt FROM htmdatributos"),
                              clsVersiones::StepCode(target, 1)) > 0) {
        return;
    }

    // The same preferences as a new survey's page look.
    const NewSurveyPreferences& preferences = DocumentServices::Preferences();
    // The call hands back the list of families together with the preferred one; the rows below use
    // the preferred one.
    QStringList families;
    QString family;
    QString size;
    QColor page;
    QColor question;
    QColor answer;
    preferences.ConsultarFuentesFamilias(families, family);
    preferences.ConsultarFuenteTamano(size);
    preferences.ConsultarColoresPagina(page);
    preferences.ConsultarColoresPregunta(question);
    preferences.ConsultarColoresRespuesta(answer);

    using ModFuncionesGenerales::ColorToString;
    // Page, question and answer share one font family and one size and differ in colour. The row
    // order decides the statement codes, so a new row is best added at the end.
    const struct {
        const char* key;
        QString value;
    } rows[] = {
        {"htmlplantilla", QString("")},
        {"paginacss", QString("")},
        {"preguntacss", QString("")},
        {"respuestacss", QString("")},
        {"phpversion", QStringLiteral("1")},
        {"phpendofline", QStringLiteral("UNIX")},
        {"paginafuente", family},
        {"paginacolor", ColorToString(page)},
        {"paginatamano", size},
        {"preguntafuente", family},
        {"preguntacolor", ColorToString(question)},
        {"preguntatamano", size},
        {"respuestafuente", family},
        {"respuestacolor", ColorToString(answer)},
        {"respuestatamano", size},
        {"encabezadoevaluacioncolor", QStringLiteral("196,220,235")},
        {"fondoevaluacioncolor1", QStringLiteral("221,221,221")},
        {"fondoevaluacioncolor2", QStringLiteral("255,255,255")},
    };
    int number = 2;
    for (const auto& row : rows) {
        // The key can be placed in the SQL text because it comes from the fixed list above. The
        // value is bound, so a font name with a quote in it does not break the statement.
        SQLExecutePro(
            db,
            QStringLiteral("Insert Into htmdatributos(atrid, descripcion, valor) Values (NULL, '%1', ?)")
                .arg(QLatin1String(row.key)),
            clsVersiones::StepCode(target, number++), 0, {row.value});
    }
}
