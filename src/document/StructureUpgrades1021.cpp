// The upgrade steps of clsVersiones from structure 1021 to structure 1031. Each step expects the
// layout that the one before it left, runs its statements in order and tests nothing in advance:
// a statement that does not fit the document raises DBStructureException, and the upgrade driver
// rolls the whole run back.
#include <QSet>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "document/QuestionTypes.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using QueryHelpers::Int64Column;
using QueryHelpers::QuotedIdentifier;
using QueryHelpers::TextColumn;

namespace {

// Gives the rules their positions 1, 2, 3... in the order given.
void NumberRules(Database* db, const QList<qint64>& regids, const QString& code) {
    // Positions follow the order of the list, not the ids: rules 7, 3, 9 get 1, 2, 3. An empty
    // list runs no statement, and rules outside the list keep their orden.
    qint64 position = 1;
    for (const qint64 regid : regids) {
        SQLExecutePro(
            db, QStringLiteral("UPDATE regddatos SET orden = %1 WHERE regid = %2").arg(position++).arg(regid),
            code);
    }
}

// Every table whose name begins with bkanswers: the answers table and one per materialised
// filter. SQLite's LIKE ignores letter case.
QStringList AnswersTables(Database* db, const QString& code) {
    // The names are gathered into a finished list, so callers may create and drop tables while
    // they walk it.
    return TextColumn(
        db,
        QStringLiteral("SELECT tbl_name As tabla FROM sqlite_master WHERE type = 'table' And tbl_name like "
                       "'bkanswers%'"),
        code);
}

}  // namespace

// A column added by ALTER TABLE without a default is NULL in the rows already there, so the second
// statement gives them 0.
void clsVersiones::Version1021to1022(Database* db) {
    RunStatements(db, 1022,
                  {
                      {2, "ALTER TABLE htmdtemplate ADD privado integer"},
                      {4, "UPDATE htmdtemplate SET privado = 0"},
                  });
}

// Turns the obligatorio flag of a question into a validation row of kind 0. The order matters: the
// deletes come first, because the later search for mandatory questions skips those that still have
// a validation, and kind 0 is allowed for the question types only after the delete that tests what
// a type allows.
void clsVersiones::Version1022to1023(Database* db) {
    const int to = 1023;
    // The next delete keeps all rows of a question that has at least one permitted validation, so
    // a NULL row beside a permitted one would survive it.
    SQLExecutePro(db, QStringLiteral("DELETE FROM predvalidacionatributo WHERE valid IS NULL"),
                  clsVersiones::StepCode(to, 2));
    // A question none of whose validations its type allows loses them all; rows of no question stay.
    SQLExecutePro(
        db,
        QStringLiteral(
            "DELETE FROM predvalidacionatributo WHERE preid IN (SELECT p.preid FROM preddatos p WHERE "
            "NOT EXISTS (SELECT 1 FROM predvalidacionatributo v, valctipospregunta t WHERE v.preid = "
            "p.preid AND t.valid = v.valid AND t.tipid = p.tipid))"),
        clsVersiones::StepCode(to, 3));
    // Kind 0 is registered here, then tied to the question types, and only then used for
    // questions.
    SQLExecutePro(db,
                  QStringLiteral("INSERT INTO valctipos(valid, tipovalidacion) VALUES(0, 'valorrequerido')"),
                  clsVersiones::StepCode(to, 4));
    // The question types of that structure, ranking and date came later.
    using QuestionTypes::Tipo;
    const Tipo types[] = {Tipo::Abierta,         Tipo::SimpleColumna, Tipo::SimpleFila, Tipo::Menu,
                          Tipo::MultipleColumna, Tipo::MultipleFila,  Tipo::Lista,      Tipo::FilaMatriz};
    // The eight types take statement numbers 5 to 12, and the next statement is 13. A type added
    // to the list would make its code collide with that one.
    int number = 5;
    for (const Tipo tipo : types) {
        SQLExecutePro(db,
                      QStringLiteral("INSERT INTO valctipospregunta(valid, tipid) VALUES(0, %1)")
                          .arg(QuestionTypes::Numero(tipo)),
                      clsVersiones::StepCode(to, number++));
    }

    // Runs after the deletes, so a mandatory question that has just lost its validations is found
    // here. One that kept a validation gets no row of kind 0. The ids are collected before the
    // loop inserts into the table this query looks at.
    const QList<qint64> required =
        Int64Column(db,
                    QStringLiteral("SELECT preid FROM preddatos WHERE obligatorio = 1 AND NOT "
                                   "EXISTS (SELECT 1 FROM predvalidacionatributo v WHERE v.preid "
                                   "= preddatos.preid) ORDER BY preid"),
                    clsVersiones::StepCode(to, 13));
    for (const qint64 preid : required) {
        SQLExecutePro(
            db,
            QStringLiteral(
                "INSERT INTO predvalidacionatributo(valid, preid, valor1, valor2) VALUES(0, %1, '', '')")
                .arg(preid),
            clsVersiones::StepCode(to, 14));
    }

    // This setting and the next start as the empty text, not as NULL.
    SQLExecutePro(
        db,
        QStringLiteral(
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, 'filtromensajeantescampo', "
            "'')"),
        clsVersiones::StepCode(to, 15));
    SQLExecutePro(
        db,
        QStringLiteral(
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, 'filtromensajeparainvitar', "
            "'')"),
        clsVersiones::StepCode(to, 16));
    // The filter kinds are replaced as a whole, so no earlier kind stays beside the five entered
    // below.
    SQLExecutePro(db, QStringLiteral("DELETE FROM filctipos"), clsVersiones::StepCode(to, 17));
    const char* kinds[] = {"cantidad", "fecha", "respuesta", "usuario", "puntos"};
    // The five kinds take statement numbers 18 to 22.
    number = 18;
    for (const char* kind : kinds) {
        SQLExecutePro(db,
                      QStringLiteral("INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, '%1')")
                          .arg(QLatin1String(kind)),
                      clsVersiones::StepCode(to, number++));
    }
}

// The invitations table is made anew; the users table is rebuilt through a copy to take the
// cookie column.
void clsVersiones::Version1023to1024(Database* db) {
    // Invitations already stored are dropped without a copy, while the users are carried over. The
    // first copy names three columns, so cookie is NULL for each existing user. The copy back uses
    // SELECT *, which goes by position and works because both tables are created with the same
    // columns in the same order.
    RunStatements(
        db, 1024,
        {
            {4, "DROP TABLE bkinvitations"},
            {5,
             "CREATE TABLE bkinvitations(sinid integer primary key, username text, email text, extradata "
             "text, invitationcode text, invitationdate text, susid integer)"},
            {8, "CREATE TABLE bkusers_backup(susid integer, ipaddress text, surveyhash text, cookie text)"},
            {9,
             "INSERT INTO bkusers_backup(susid, ipaddress, surveyhash) SELECT susid, ipaddress, surveyhash "
             "FROM bkusers"},
            {10, "DROP TABLE bkusers"},
            {11, "CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text, cookie text)"},
            {12, "INSERT INTO bkusers SELECT * FROM bkusers_backup"},
            {13, "DROP TABLE bkusers_backup"},
        });
}

// Moves the answer date from the answers to the respondents. The users table must be rebuilt
// first, since it takes its dates from bkanswers, and the loop after it rebuilds the answers
// tables without that column. Users whose susid is NULL are not carried over.
void clsVersiones::Version1024to1025(Database* db) {
    const int to = 1025;
    // One row per respondent, with the moment the respondent's last answer arrived (of differing
    // answer dates the latest; SQLite takes the other columns from that row). A respondent without
    // answers stays, without a date.
    RunStatements(db, to,
                  {
                      {4,
                       "CREATE TABLE bkusers_back(susid integer, ipaddress text, surveyhash text, cookie "
                       "text, answerdate text)"},
                      {5,
                       "INSERT INTO bkusers_back SELECT u.susid, u.ipaddress, u.surveyhash, u.cookie, "
                       "max(a.answerdate) FROM bkusers u LEFT JOIN bkanswers a ON u.susid = a.susid WHERE "
                       "u.susid IS NOT NULL GROUP BY u.susid"},
                      {6, "DROP TABLE bkusers"},
                      {7,
                       "CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text, cookie text, "
                       "answerdate text)"},
                      {8, "INSERT INTO bkusers SELECT * FROM bkusers_back"},
                      {9, "DROP TABLE bkusers_back"},
                  });

    // The copies made in this loop, such as bkanswers_back, match the name pattern too; they are
    // not visited because the list was complete before the first one was created.
    for (const QString& table : AnswersTables(db, clsVersiones::StepCode(to, 10))) {
        // These names come from the document's own catalogue, so they are quoted before they go
        // into a statement.
        const QString quoted = QuotedIdentifier(table);
        const QString backup = QuotedIdentifier(table + QStringLiteral("_back"));
        // The table is rebuilt through a copy and ends up under its own name with just these four
        // columns. Dropping the old table also drops its indexes and triggers, and nothing here
        // creates them again.
        SQLExecutePro(
            db,
            QStringLiteral("CREATE TABLE %1(sreid integer, susid integer, preid integer, resid integer)")
                .arg(backup),
            clsVersiones::StepCode(to, 11));
        // The columns are named, so neither their order in the old table nor any extra column
        // matters.
        SQLExecutePro(
            db,
            QStringLiteral("INSERT INTO %1 SELECT sreid, susid, preid, resid FROM %2").arg(backup, quoted),
            clsVersiones::StepCode(to, 12));
        // The name has to be free before the table can be created again, and by now the rows are
        // in the copy.
        SQLExecutePro(db, QStringLiteral("DROP TABLE %1").arg(quoted), clsVersiones::StepCode(to, 13));
        SQLExecutePro(
            db,
            QStringLiteral("CREATE TABLE %1(sreid integer, susid integer, preid integer, resid integer)")
                .arg(quoted),
            clsVersiones::StepCode(to, 14));
        // SELECT * is enough here, as both tables were created with the same column list.
        SQLExecutePro(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted, backup),
                      clsVersiones::StepCode(to, 15));
        // A copy left behind would be taken for an answers table by Version1028to1029, which uses
        // the same name pattern.
        SQLExecutePro(db, QStringLiteral("DROP TABLE %1").arg(backup), clsVersiones::StepCode(to, 16));
    }
}

// The fixed fields take negative ids from -1 down to -5; Version1027to1028 goes on with -6.
// detdcolumnas starts with a single row, for field -1 (susid), ascending.
void clsVersiones::Version1025to1026(Database* db) {
    RunStatements(db, 1026,
                  {
                      {4, "CREATE TABLE detccampos(detid integer, descripcion text)"},
                      {5, "INSERT INTO detccampos(detid, descripcion) VALUES(-1, 'susid')"},
                      {6, "INSERT INTO detccampos(detid, descripcion) VALUES(-2, 'direccion IP')"},
                      {7, "INSERT INTO detccampos(detid, descripcion) VALUES(-3, 'nombre')"},
                      {8, "INSERT INTO detccampos(detid, descripcion) VALUES(-4, 'email')"},
                      {9, "INSERT INTO detccampos(detid, descripcion) VALUES(-5, 'puntos')"},
                      {10, "CREATE TABLE detdcolumnas(detid integer, ordenado text)"},
                      {11, "INSERT INTO detdcolumnas(detid, ordenado) VALUES(-1, 'asc')"},
                  });
}

// The new setting starts as the empty text.
void clsVersiones::Version1026to1027(Database* db) {
    RunStatements(db, 1027,
                  {
                      {4,
                       "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, "
                       "'fechaultimaactualizacion', '')"},
                  });
}

// Replaces the filter kinds that Version1022to1023 entered: 'cantidad' gives way to 'registros',
// and the other four are entered again in the same order. The last statement needs the detccampos
// table that Version1025to1026 creates.
void clsVersiones::Version1027to1028(Database* db) {
    RunStatements(db, 1028,
                  {
                      {4, "DELETE FROM filctipos"},
                      {5, "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'registros')"},
                      {6, "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'fecha')"},
                      {7, "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'respuesta')"},
                      {8, "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'usuario')"},
                      {9, "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'puntos')"},
                      {10, "INSERT INTO detccampos(detid, descripcion) VALUES(-6, 'extradata')"},
                  });
}

// The backup tables take the names of the program's own tables, their rows carried over.
void clsVersiones::Version1028to1029(Database* db) {
    // Each table is created, filled and only then is its source dropped. SELECT * copies by
    // position, so the column lists must match the old tables in number and order: ovusers repeats
    // the layout Version1024to1025 gave bkusers, and ovinvitations the one Version1023to1024 gave
    // bkinvitations. SQLite refuses the insert when the number of columns differs.
    const int to = 1029;
    RunStatements(db, to,
                  {
                      {4,
                       "CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, cookie text, "
                       "answerdate text)"},
                      {5, "INSERT INTO ovusers SELECT * FROM bkusers"},
                      {6, "DROP TABLE bkusers"},
                      {7, "CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text)"},
                      {8, "INSERT INTO ovextras SELECT * FROM bkextras"},
                      {9, "DROP TABLE bkextras"},
                      {10,
                       "CREATE TABLE ovinvitations(sinid integer primary key, username text, email text, "
                       "extradata text, invitationcode text, invitationdate text, susid integer)"},
                      {11, "INSERT INTO ovinvitations SELECT * FROM bkinvitations"},
                      {12, "DROP TABLE bkinvitations"},
                  });

    // The new ovanswers names do not match the pattern, so once the loop is done no answers table
    // is left under the old prefix.
    for (const QString& table : AnswersTables(db, clsVersiones::StepCode(to, 13))) {
        QString renamed = table;
        // What follows the prefix is kept: bkanswers12 becomes ovanswers12. Letter case is ignored
        // as in the LIKE that found the table; otherwise BkAnswers12 would keep its name and the
        // CREATE would fail on a table that already exists.
        renamed.replace(QStringLiteral("bkanswers"), QStringLiteral("ovanswers"), Qt::CaseInsensitive);
        SQLExecutePro(
            db,
            QStringLiteral("CREATE TABLE %1 (sreid integer, susid integer, preid integer, resid integer)")
                .arg(QuotedIdentifier(renamed)),
            clsVersiones::StepCode(to, 14));
        // Relies on the four-column layout that Version1024to1025 left, since the copy goes by
        // position.
        SQLExecutePro(db,
                      QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                          .arg(QuotedIdentifier(renamed), QuotedIdentifier(table)),
                      clsVersiones::StepCode(to, 15));
        SQLExecutePro(db, QStringLiteral("DROP TABLE %1").arg(QuotedIdentifier(table)),
                      clsVersiones::StepCode(to, 16));
    }
}

// Numbers the rules of each page on their own, by rising regid: a page with rules 4, 9 and 12
// gives them 1, 2 and 3. The orden column must already exist. A rule whose truepagid matches no
// page keeps the orden it had. The pages need no sorting, because one page's numbers do not depend
// on another's.
void clsVersiones::Version1029to1030(Database* db) {
    const int to = 1030;
    const QList<qint64> pages =
        Int64Column(db, QStringLiteral("SELECT pagid FROM pagddatos"), clsVersiones::StepCode(to, 1));
    for (const qint64 pagid : pages) {
        NumberRules(
            db,
            Int64Column(
                db,
                QStringLiteral("SELECT regid FROM regddatos WHERE truepagid = %1 ORDER BY regid").arg(pagid),
                clsVersiones::StepCode(to, 2)),
            clsVersiones::StepCode(to, 3));
    }
}

// Works in passes over the same column, each overwriting the one before: all rules to 1, then by
// set, then by page, then by set again. For a rule in a listed set the last pass decides the
// number, and the earlier ones only decide the order it sorts by.
void clsVersiones::Version1030to1031(Database* db) {
    const int to = 1031;
    // Discards the page numbering of Version1029to1030. A rule that no later pass reaches keeps
    // this 1.
    SQLExecutePro(db, QStringLiteral("UPDATE regddatos SET orden = 1"), clsVersiones::StepCode(to, 3));

    // Rule sets with several rules are numbered within the set.
    QSet<qint64> severalRules;
    // Used again by the last loop. A conid listed twice does no harm, as numbering the same set
    // again gives the same positions.
    const QList<qint64> sets = Int64Column(db, QStringLiteral("SELECT conid FROM regdcondicionpagina"),
                                           clsVersiones::StepCode(to, 4));
    for (const qint64 conid : sets) {
        const qint64 count = QueryHelpers::Int64Of(
            db, QStringLiteral("SELECT count(regid) as cuenta FROM regddatos WHERE conid = %1").arg(conid),
            clsVersiones::StepCode(to, 5));
        // A set with a single rule is left out of severalRules, so that rule can start a page that
        // is numbered below.
        if (count > 1) {
            severalRules.insert(conid);
            NumberRules(
                db,
                Int64Column(
                    db,
                    QStringLiteral("SELECT regid FROM regddatos WHERE conid = %1 ORDER BY regid").arg(conid),
                    clsVersiones::StepCode(to, 6)),
                clsVersiones::StepCode(to, 7));
        }
    }

    // The other rules are numbered by the page they lead to, unless the first of that page's
    // rules belongs to a set numbered above.
    const QList<qint64> pages =
        Int64Column(db, QStringLiteral("SELECT pagid FROM pagddatos"), clsVersiones::StepCode(to, 8));
    for (const qint64 pagid : pages) {
        QList<qint64> regids;
        // Read only when the page has rules, and then it has been set from the first row.
        qint64 firstSet = 0;
        {
            // The inner block lets the rows go out of scope before NumberRules updates the table
            // they are read from.
            auto rows = ModExecutesQuerysSQLite::SQLSelectPro(
                db,
                QStringLiteral("SELECT regid, conid FROM regddatos WHERE truepagid = %1 ORDER BY regid")
                    .arg(pagid),
                clsVersiones::StepCode(to, 9));
            for (; !rows->EndOfFile(); rows->MoveNext()) {
                // Only the rule with the lowest regid decides for the whole page; the sets of the
                // others are not looked at.
                if (regids.isEmpty()) {
                    firstSet = rows->Field(QStringLiteral("conid")).Int64Value();
                }
                regids << rows->Field(QStringLiteral("regid")).Int64Value();
            }
        }
        // The page is numbered or skipped as a whole. If its first rule is in a large set, its
        // other rules keep their earlier numbers; if not, rules of large sets further down the
        // page are overwritten too.
        if (!regids.isEmpty() && !severalRules.contains(firstSet)) {
            NumberRules(db, regids, clsVersiones::StepCode(to, 10));
        }
    }

    // The generated survey tries the positions 1..n of a page's rule set and no other, so the
    // numbering by page must not leave a rule outside them: each set gets 1..n again, in the
    // order the steps above gave.
    for (const qint64 conid : sets) {
        // Say set 10 has rules 1, 2, 4, 5, set 20 has rule 3 alone, and rules 3 and 5 lead to the
        // same page. The set pass gives 1, 2, 3, 4 to set 10; the page pass then gives rule 3
        // position 1 and rule 5 position 2. Set 10 now holds 1, 2, 3, 2, which sorts as rules 1,
        // 2, 5, 4, with regid settling the tie, and they become 1, 2, 3, 4. Without this pass
        // position 4 would be missing and 2 would stand twice.
        NumberRules(
            db,
            Int64Column(db,
                        QStringLiteral("SELECT regid FROM regddatos WHERE conid = %1 ORDER BY orden, regid")
                            .arg(conid),
                        clsVersiones::StepCode(to, 11)),
            clsVersiones::StepCode(to, 12));
    }
}
