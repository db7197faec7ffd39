// clsVersiones, early layouts: the conversion of the legacy tables of structures 1016 and 1017 to
// the 1021 layout, which the paths from 1013, 1014 and 1015 end with as well. Every path runs the
// same numbered statements in the same order; only the call-site codes differ, so that a failure
// names the path as well as the statement. Values taken from the document are bound, never spliced.
#include <QRegularExpression>
#include <optional>

#include "common/platform/Exceptions.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "document/StructureUpgradesEarly.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;
using QueryHelpers::QuotedIdentifier;

namespace {

// ---- Call-site codes ----------------------------------------------------------------------

// The code numbers of a path: statement number + offset within each method's run of statements.
struct CodeOffsets {
    // An offset is added to the statement's number in the whole conversion, not to its place
    // within the run. That is why the later runs have negative offsets: on the 1017 path,
    // statement 79 with -65 becomes 14.
    int method12;  // statements 1 to 78
    int method15;  // 79 to 82
    int method16;  // 83 to 92
    int method20;  // 93
    int method21;  // 94 to 108
};

// Picks the run that a statement belongs to, testing from the highest boundary down, and builds
// the code from the run's method number and the shifted statement number. With the 1017 offsets,
// statement 1 gives "c1m12q233", 93 gives "c1m20q4" and 94 gives "c1m21q52". The boundaries 79,
// 83, 93 and 94 follow the statement lists further down, so adding or removing a statement there
// means moving them too.
QString FamilyCode(int statement, const CodeOffsets& offsets) {
    int method = 12;
    int offset = offsets.method12;
    if (statement >= 94) {
        method = 21;
        offset = offsets.method21;
    } else if (statement == 93) {
        method = 20;
        offset = offsets.method20;
    } else if (statement >= 83) {
        method = 16;
        offset = offsets.method16;
    } else if (statement >= 79) {
        method = 15;
        offset = offsets.method15;
    }
    return QStringLiteral("c1m%1q%2").arg(method).arg(statement + offset);
}

// The offsets stand in the order of the fields of CodeOffsets. Statement 2, the first rename,
// becomes "c1m12q234" here.
QString Codes1017(int n) {
    return FamilyCode(n, {232, -65, -51, -89, -42});
}

QString Codes1016(int n) {
    // The drop of the old chart table has always carried a code out of its run on this path.
    if (n == 67) {
        return QStringLiteral("c1m12q66");
    }
    // Since statement 67 takes no number from the run, the offset falls by one after it and the
    // run closes up without a gap: 66 becomes 377 and 68 becomes 378.
    return FamilyCode(n, {n < 67 ? 311 : 310, -61, -41, -88, -25});
}

// This path does not run statement 1, so its first code is that of statement 2, "c1m12q155".
QString Codes1015(int n) {
    return FamilyCode(n, {153, -69, -61, -90, -59});
}

// The first run does not map with a single offset on this path. Statements 2 to 7 and 58 to 61
// keep their own numbers, 8 to 56 move up by one, and 63 to 78 move down by one, while 57 and 62
// have fixed codes. The suffix "-1" keeps those two apart from statements 60 and 58, whose codes
// are the plain "c1m12q60" and "c1m12q58".
QString Codes1014(int n) {
    if (n == 57) {
        return QStringLiteral("c1m12q60-1");
    }
    if (n == 62) {
        return QStringLiteral("c1m12q58-1");
    }
    // The shift reaches only the first run. From statement 79 on, FamilyCode uses the other four
    // offsets, so the -1 chosen for those numbers has no effect.
    int shift = 0;
    if (n >= 8 && n <= 56) {
        shift = 1;
    } else if (n >= 63) {
        shift = -1;
    }
    return FamilyCode(n, {shift, -77, -81, -92, -93});
}

// Like the 1014 and 1015 paths, this one begins at statement 2, which becomes "c1m12q78".
QString Codes1013(int n) {
    return FamilyCode(n, {76, -73, -71, -91, -76});
}

using CodeOf = QString (*)(int statement);

// Any structure without a case of its own gets the codes of 1017, so a wrong number passed by a
// caller is not reported here.
CodeOf CodesOf(int structure) {
    switch (structure) {
        case 1013:
            return &Codes1013;
        case 1014:
            return &Codes1014;
        case 1015:
            return &Codes1015;
        case 1016:
            return &Codes1016;
        default:
            return &Codes1017;
    }
}

// Statements that take no value from the document, numbered from first on.
void RunNumbered(Database* db, CodeOf code, int first, std::initializer_list<const char*> statements) {
    // A statement's code comes only from its place in the list. Inserting one in the middle
    // renumbers all that follow and makes the last one share its number with the first statement
    // of the next step.
    int number = first;
    for (const char* sql : statements) {
        SQLExecutePro(db, QString::fromLatin1(sql), code(number++));
    }
}

// A statement's column by name; a missing one fails as a refused statement would.
int ColumnIndex(const Statement& rows, const QString& name, const QString& code, const QString& sql) {
    // SQLite ignores letter case in column names, so the comparison does too. The index returned
    // counts from 0, as the column arguments of BindColumn do, while the parameters of a statement
    // count from 1.
    for (int i = 0; i < rows.ColumnCount(); ++i) {
        if (rows.ColumnName(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    // The wording is the one SQLite itself uses for an unknown column, so the failure reads the
    // same as if the column had been named in the statement.
    const QString reason = QStringLiteral("no such column: ") + name;
    throw DBStructureException(ModExecutesQuerysSQLite::FailureText(code, reason, sql), code, reason, sql);
}

// Field n (from 1) of a condition text split at "|"; a field beyond the last reads as empty.
QString ConditionField(const QStringList& fields, int n) {
    // The length test comes first because QStringList::at must not be given an index past the end.
    // For "12|15", field 1 is "12", field 2 is "15" and field 3 reads as empty. n must be at least
    // 1.
    return n <= fields.size() ? fields.at(n - 1) : QString("");
}

// ---- The conversion, in the order of its statements ---------------------------------------

void Renames(Database* db, CodeOf code) {
    // The 22 pairs take statements 2 to 23 in this order, and the catalogue query that follows is
    // 24. No new name is also an old one, so the order matters for the codes and not for the
    // result. Later steps use the new names: the charts read predmatriznombre, and the defaults go
    // into encdatributo and verdcontrol.
    static constexpr const char* kRenames[][2] = {
        {"paginas", "pagddatos"},
        {"preguntas", "preddatos"},
        {"respuestas", "resddatos"},
        {"tipospreguntas", "prectipos"},
        {"encuestas", "encdatributo"},
        {"atributos", "htmdatributos"},
        {"pregunta_matriz", "predmatriz"},
        {"control_version", "verdcontrol"},
        {"matriz", "predmatriznombre"},
        {"grupos", "gruddatos"},
        {"grupos_respuestas", "grudrespuestas"},
        {"resumen_respuestas", "resdresumen"},
        {"validaciones", "valctipos"},
        {"validacion_pregunta", "valctipospregunta"},
        {"pregunta_validacion", "predvalidacionatributo"},
        {"tipodatabase", "bddctipos"},
        {"conexionesdatabase", "bdddconexiones"},
        {"atributosdatabase", "bddcatributos"},
        {"parametrosdatabase", "bdddparametros"},
        {"conexionoriginal", "bdddconexionoriginal"},
        {"tipoencoding", "endctipos"},
        {"php_version", "vercphp"},
    };
    int number = 2;
    for (const auto& rename : kRenames) {
        SQLExecutePro(db,
                      QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                          .arg(QLatin1String(rename[0]), QLatin1String(rename[1])),
                      code(number++));
    }
}

void RenameFilterSummaries(Database* db, CodeOf code) {
    // The whole list first: renaming while the catalogue is still being read would change it.
    QStringList tables;
    {
        // The inner block ends the catalogue query before the first ALTER TABLE runs, leaving only
        // the collected names in use.
        auto rows =
            SQLSelectPro(db,
                         QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'table' "
                                        "AND tbl_name like 'resumen_respuestas_%'"),
                         code(24));
        for (; !rows->EndOfFile(); rows->MoveNext()) {
            tables << rows->Field(QStringLiteral("tbl_name")).StringValue();
        }
    }
    // A filter's summary table is named after the filter's id. LIKE lets other names through
    // ("_" matches any character); such a table is not one of them and stays as it is.
    static const QRegularExpression filterTable(QStringLiteral("^resumen_respuestas_(\\d+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QString& table : tables) {
        // For example, "resumen_respuestas_12" matches and becomes "resdresumen_12", while
        // "resumen_respuestas_old" passes the LIKE but has no digits at its end and is skipped.
        const QRegularExpressionMatch match = filterTable.match(table);
        if (!match.hasMatch()) {
            continue;
        }
        // The id stays text, so leading zeros survive. The old name is put together again in lower
        // case, which still finds the table because SQLite ignores case in table names. All these
        // renames report the one code 25, however many filters there are.
        const QString filid = match.captured(1);
        SQLExecutePro(db,
                      QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                          .arg(QuotedIdentifier(QStringLiteral("resumen_respuestas_") + filid),
                               QuotedIdentifier(QStringLiteral("resdresumen_") + filid)),
                      code(25));
    }
}

void RebuildResultsUsers(Database* db, CodeOf code) {
    // Statements 26 to 32. The column invid is added by copying the table out and back, and
    // existing rows get 0 in it. The first copy uses SELECT *, so it relies on bkusers having
    // exactly three columns in the order susid, ipaddress, surveyhash; with another number of
    // columns SQLite refuses the insert.
    RunNumbered(db, code, 26,
                {
                    "CREATE TABLE bkinvitations(sinid integer primary key, username text, email text, "
                    "extradata text, invitationcode text, invitationdate text, susid integer)",
                    "CREATE TABLE bkusers_back (susid integer, ipaddress text, surveyhash text)",
                    "INSERT INTO bkusers_back(susid, ipaddress, surveyhash) SELECT * FROM bkusers",
                    "DROP TABLE bkusers",
                    "CREATE TABLE bkusers (susid integer, invid integer, ipaddress text, surveyhash text)",
                    "INSERT INTO bkusers(susid, invid, ipaddress, surveyhash) SELECT susid, 0, ipaddress, "
                    "surveyhash FROM bkusers_back",
                    "DROP TABLE bkusers_back",
                });
}

void CreateFilterTables(Database* db, CodeOf code) {
    // Statements 33 to 39. The NULL ids are filled in by SQLite, which numbers the rows of a new
    // table from 1: 'cantidad' is 1, 'fecha' 2 and 'respuesta' 3. FilterKind returns these same
    // numbers, so the order of the three inserts must not change.
    RunNumbered(db, code, 33,
                {
                    "CREATE TABLE croddatos (croid integer primary key, nombre text, pre1 integer, pre2 "
                    "integer)",
                    "CREATE TABLE filddatos_back (filid integer primary key, nombre text)",
                    "CREATE TABLE fildcondicion_back (filid integer, fitid integer, condicion text, valor "
                    "text)",
                    "CREATE TABLE filctipos(fitid integer primary key, tipofiltro text)",
                    "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'cantidad')",
                    "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'fecha')",
                    "INSERT INTO filctipos(fitid, tipofiltro) VALUES(NULL, 'respuesta')",
                });
}

// Gives one row per condition, so a filter with three conditions comes three times with the same
// filid and nombre. The placeholder is the tipo: 1 for the filters, 2 for the cross-tabulations.
// Both readers take the columns by position: 0 filid, 1 nombre, 2 condicion.
const QString kFilterRows = QStringLiteral(
    "SELECT filtros.filid AS filid, filtros.nombre AS nombre, filtro_condicion.condicion AS condicion FROM "
    "filtros, filtro_condicion  WHERE filtros.filid = filtro_condicion.filid AND tipo = %1");

// The kind of a filter condition by its first field, in either language the program has written.
int FilterKind(const QString& field) {
    const auto is = [&](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Quantity") || is("Cantidad")) {
        return 1;
    }
    if (is("Date") || is("Fecha")) {
        return 2;
    }
    // Whatever is neither a quantity nor a date counts as an answer condition, an empty first
    // field included.
    return 3;
}

void ConvertFilters(Database* db, CodeOf code) {
    // One filter's condition rows must come one after another, or the filter would be split and
    // written twice: read them by filter, each filter's in the order they were stored.
    const QString sql =
        kFilterRows.arg(1) + QStringLiteral(" ORDER BY filtros.filid, filtro_condicion.rowid");
    // Has to run before FinishFilterTables, which drops filtros and filtro_condicion. A condition
    // text has three parts: the kind, the condition and the value. Thus "Cantidad|a|b" is stored
    // with fitid 1, condicion "a" and valor "b".
    Statement rows(db, sql, code(40));
    Statement filter(db, QStringLiteral("INSERT INTO filddatos_back (filid, nombre) VALUES (?, ?)"),
                     code(41));
    Statement condition(
        db,
        QStringLiteral("INSERT INTO fildcondicion_back (filid, fitid, condicion, valor) VALUES (?, ?, ?, ?)"),
        code(42));
    // No filter written yet: a filter numbered 0 gets its row like any other.
    std::optional<QVariant> lastWritten;
    while (rows.Step()) {
        const QVariant filid = rows.Value(0);
        // Only a change of filid writes a filter row, while the condition row is written every
        // time. A filter 7 with two conditions gives one row in filddatos_back and two in
        // fildcondicion_back.
        if (!lastWritten || *lastWritten != filid) {
            filter.BindColumn(1, rows, 0);
            filter.BindColumn(2, rows, 1);
            filter.Run();
            lastWritten = filid;
        }
        const QStringList fields = rows.Text(2).split(QLatin1Char('|'));
        condition.BindColumn(1, rows, 0);
        condition.BindInt64(2, FilterKind(ConditionField(fields, 1)));
        condition.BindText(3, ConditionField(fields, 2));
        condition.BindText(4, ConditionField(fields, 3));
        condition.Run();
    }
}

void ConvertCrossTabulations(Database* db, CodeOf code) {
    // The text of a cross-tabulation has no kind in front, so its fields 1 and 2 are the two
    // values themselves: "12|15" gives pre1 12 and pre2 15. The filid becomes croid, a primary
    // key, so there can be only one condition row for each cross-tabulation.
    Statement rows(db, kFilterRows.arg(2), code(43));
    Statement crossTab(
        db, QStringLiteral("INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (?, ?, ?, ?)"),
        code(44));
    while (rows.Step()) {
        const QStringList fields = rows.Text(2).split(QLatin1Char('|'));
        crossTab.BindColumn(1, rows, 0);
        crossTab.BindColumn(2, rows, 1);
        // Given as texts: the integer columns keep numbers as numbers.
        crossTab.BindText(3, ConditionField(fields, 1));
        crossTab.BindText(4, ConditionField(fields, 2));
        crossTab.Run();
    }
}

void FinishFilterTables(Database* db, CodeOf code) {
    // Statements 45 to 55. The old tables can go because the two conversions before have read them
    // to the end. The copies with SELECT * fit since each _back table was created with the same
    // columns in the same order. The last three tables start empty and are filled by
    // ConvertPageConditions.
    RunNumbered(
        db, code, 45,
        {
            "DROP TABLE filtros",
            "DROP TABLE filtro_condicion",
            "CREATE TABLE filddatos (filid integer primary key, nombre text)",
            "CREATE TABLE fildcondicion (filid integer, fitid integer, condicion text, valor text)",
            "INSERT INTO filddatos (filid, nombre) SELECT * FROM filddatos_back",
            "INSERT INTO fildcondicion (filid, fitid, condicion, valor) SELECT * FROM "
            "fildcondicion_back",
            "DROP TABLE filddatos_back",
            "DROP TABLE fildcondicion_back",
            "CREATE TABLE regdcondicionpagina(conid integer primary key, pagid integer, truepagid, "
            "falsepagid integer)",
            "CREATE TABLE regddatos(regid integer primary key, conid integer, truepagid integer, orden "
            "integer, nombre text, activo integer, condicion text)",
            "CREATE TABLE regdcondicion(codid integer primary key, regid integer, resid integer)",
        });
}

void ConvertPageConditions(Database* db, CodeOf code) {
    // Each row of condicionira takes one of two forms. Suppose page 4 has truepagid 9, falsepagid
    // 5 and answers 21 and 22 in irapaginas: it gives a page row (4, 5) without a true page, a
    // rule leading to 9, and two regdcondicion rows. Without answers it gives a single page row
    // (4, 9, 5) and no rule.
    const QString sql = QStringLiteral("SELECT * FROM condicionira ORDER BY pagid asc");
    Statement conditions(db, sql, code(56));
    // SELECT * leaves the column positions to the document's table, so they are looked up by name.
    // This happens before the first insert of this step, and a missing column is reported under
    // the code of the query itself.
    const int pagid = ColumnIndex(conditions, QStringLiteral("pagid"), code(56), sql);
    const int truepagid = ColumnIndex(conditions, QStringLiteral("truepagid"), code(56), sql);
    const int falsepagid = ColumnIndex(conditions, QStringLiteral("falsepagid"), code(56), sql);
    const int nombre = ColumnIndex(conditions, QStringLiteral("nombre"), code(56), sql);
    const int activo = ColumnIndex(conditions, QStringLiteral("activo"), code(56), sql);
    const int condicion = ColumnIndex(conditions, QStringLiteral("condicion"), code(56), sql);

    Statement count(db, QStringLiteral("SELECT count(resid) as cuenta FROM irapaginas WHERE pagid = ?"),
                    code(57));
    Statement page(
        db, QStringLiteral("INSERT INTO regdcondicionpagina(conid, pagid, falsepagid) VALUES(NULL, ?, ?)"),
        code(58));
    Statement rule(db,
                   QStringLiteral("INSERT INTO regddatos(regid, conid, truepagid, orden, nombre, activo, "
                                  "condicion) VALUES(NULL, ?, ?, ?, ?, ?, ?)"),
                   code(59));
    Statement answers(db, QStringLiteral("SELECT resid FROM irapaginas WHERE pagid = ?"), code(60));
    Statement answer(db, QStringLiteral("INSERT INTO regdcondicion(codid, regid, resid) VALUES(NULL, ?, ?)"),
                     code(61));
    Statement plainPage(
        db,
        QStringLiteral(
            "INSERT INTO regdcondicionpagina(conid, pagid, truepagid, falsepagid) VALUES(NULL, ?, ?, ?)"),
        code(62));

    qint64 position = 1;
    while (conditions.Step()) {
        count.BindColumn(1, conditions, pagid);
        // An aggregate without GROUP BY gives one row even when nothing matches, so 0 normally
        // comes from the count itself. count(resid) passes over rows whose resid is NULL.
        const qint64 answerCount = count.Step() ? count.Int64(0) : 0;
        // SQLite does not accept new bindings on a statement that has been stepped and not reset,
        // so without this the next condition could not bind its page.
        count.Reset();
        if (answerCount > 0) {
            page.BindColumn(1, conditions, pagid);
            page.BindColumn(2, conditions, falsepagid);
            page.Run();
            // conid is an integer primary key and therefore the rowid. It has to be read before
            // the rule is inserted, because that insert replaces the connection's last row id.
            const qint64 conid = db->LastInsertRowId();
            rule.BindInt64(1, conid);
            rule.BindColumn(2, conditions, truepagid);
            // The position runs on through the whole table and does not restart for each page. It
            // grows only for conditions that have answers, so the third such condition gets orden
            // 3 even if plain pages lie between.
            rule.BindInt64(3, position);
            rule.BindColumn(4, conditions, nombre);
            rule.BindColumn(5, conditions, activo);
            rule.BindColumn(6, conditions, condicion);
            rule.Run();
            // Kept in a variable because every insert of an answer below changes the last row id,
            // and all the answers must point to the same rule.
            const qint64 regid = db->LastInsertRowId();
            answers.BindColumn(1, conditions, pagid);
            while (answers.Step()) {
                answer.BindInt64(1, regid);
                answer.BindColumn(2, answers, 0);
                answer.Run();
            }
            // Makes the query ready to be bound to the page of the next condition that has
            // answers.
            answers.Reset();
            ++position;
        } else {
            // With no answers there is no rule to lead to the true page, so truepagid is stored on
            // the page row itself. The name, active flag and condition text have columns only in
            // regddatos and are not carried over here.
            plainPage.BindColumn(1, conditions, pagid);
            plainPage.BindColumn(2, conditions, truepagid);
            plainPage.BindColumn(3, conditions, falsepagid);
            plainPage.Run();
        }
    }
}

void ConvertCharts(Database* db, CodeOf code) {
    // Statements 63 to 78. The first two drops must wait until ConvertPageConditions has finished
    // with those tables. The matrix charts take orden and estilo from predmatriznombre, so they
    // are filled before that table is rebuilt with only matid, nombre and titulo. Settings the old
    // layout did not hold get fixed values, such as 25 for areaetiqueta and 10 for tamanoconexion.
    RunNumbered(
        db, code, 63,
        {
            "DROP TABLE irapaginas",
            "DROP TABLE condicionira",
            "CREATE TABLE grafico_pregunta_back(preid integer, tipo text, orden text, estilo text, color "
            "text)",
            "INSERT INTO grafico_pregunta_back(preid, tipo, orden, estilo, color) SELECT * FROM "
            "grafico_pregunta",
            "DROP TABLE grafico_pregunta",
            "CREATE TABLE predgrafico(preid integer, tipo text, ordenvalores text, formatovalores text, "
            "colorgrafico text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, "
            "areaetiqueta "
            "integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, "
            "mostrarejey integer, cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion "
            "integer)",
            "INSERT INTO predgrafico(preid, tipo, ordenvalores, formatovalores, colorgrafico, mostrarborde, "
            "mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, cantidadejex, colorejex, "
            "mostrarejey, cantidadejey, colorejey, tipoconexion, tamanoconexion) SELECT preid, tipo, orden, "
            "estilo, color, 1, 1, 1, 25, 1, 0, 5, '0,0,0', 0, 5, '0,0,0', 'cuadrado', 10 FROM "
            "grafico_pregunta_back",
            "DROP TABLE grafico_pregunta_back",
            "CREATE TABLE predgraficomatriz(matid integer, tipo text, ordenvalores text, formatovalores "
            "text, "
            "colorgrafico text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, "
            "areaetiqueta "
            "integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, "
            "mostrarejey integer, cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion "
            "integer)",
            "INSERT INTO predgraficomatriz(matid, tipo, ordenvalores, formatovalores, colorgrafico, "
            "mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, "
            "cantidadejex, colorejex, mostrarejey, cantidadejey, colorejey, tipoconexion, tamanoconexion) "
            "SELECT matid, 'pilahorizontal', orden, estilo, '255,0,0', 1, 1, 1, 25, 1, 0, 5, '0,0,0', 0, 5, "
            "'0,0,0', 'cuadrado', 10 FROM predmatriznombre",
            "CREATE TABLE predmatriznombre_back(matid integer primary key, nombre text, titulo text)",
            "INSERT INTO predmatriznombre_back(matid, nombre, titulo) SELECT matid, nombre, titulo FROM "
            "predmatriznombre",
            "DROP TABLE predmatriznombre",
            "CREATE TABLE predmatriznombre(matid integer primary key, nombre text, titulo text)",
            "INSERT INTO predmatriznombre(matid, nombre, titulo) SELECT matid, nombre, titulo FROM "
            "predmatriznombre_back",
            "DROP TABLE predmatriznombre_back",
        });
}

void AddDefaults(Database* db, CodeOf code) {
    // Statements 79 to 94, spread over four runs of codes: 79 to 82, 83 to 92, 93, and 94 with the
    // keys below. An added column is NULL in existing rows, hence the UPDATE after each group of
    // ALTER TABLE. It needs the chart tables from ConvertCharts and the names given by Renames.
    RunNumbered(
        db, code, 79,
        {
            "ALTER TABLE resddatos ADD COLUMN valor integer",
            "UPDATE resddatos SET valor = 0",
            "Insert Into encdatributo(encid, descripcion, valor) Values (NULL, 'invitacion', 'False')",
            "Insert Into encdatributo(encid, descripcion, valor) Values (NULL, 'cuestionario', 'False')",
            "CREATE TABLE htmdtemplate(temid integer primary key, descripcion text, valor text)",
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, "
            "'filtroerrorlogininvitacion', '')",
            "INSERT INTO encdatributo(encid, descripcion, valor) VALUES(NULL, "
            "'filtroerrorcontestoinvitacion', '')",
            "INSERT INTO verdcontrol(verid, descripcion, valor) VALUES(NULL, 'locked', 'False')",
            "ALTER TABLE predgrafico ADD COLUMN coloretiqueta text",
            "ALTER TABLE predgrafico ADD COLUMN colorvalores text",
            "UPDATE predgrafico SET coloretiqueta = '0,0,0', colorvalores = '0,0,0'",
            "ALTER TABLE predgraficomatriz ADD COLUMN coloretiqueta",
            "ALTER TABLE predgraficomatriz ADD COLUMN colorvalores",
            "UPDATE predgraficomatriz SET coloretiqueta = '0,0,0', colorvalores = '0,0,0'",
            "CREATE TABLE usuddescartados(susid integer, nota text)",
            "CREATE TABLE invdparametros(inpid integer primary key, descripcion text, valor text)",
        });
    static constexpr const char* kInvitationKeys[] = {
        "url",  "emailfrom", "emailsubject", "emailbody", "tipobdid", "host",  "user",
        "pass", "database",  "port",         "name",      "email",    "extra", "table",
    };
    // Goes on where the list above ended, at 94. The 14 keys take 95 to 108, from "url" to
    // "table", so their order decides their codes. They are fixed words of this array and not
    // values from the document, which is why they may stand in the SQL text.
    int number = 95;
    for (const char* key : kInvitationKeys) {
        SQLExecutePro(
            db,
            QStringLiteral("INSERT INTO invdparametros(inpid, descripcion, valor) VALUES(NULL, '%1', '')")
                .arg(QLatin1String(key)),
            code(number++));
    }
}

// Gives a table the layout that the 1021 structure has, keeping its rows.
void Rebuild(Database* db, const QString& table, const QString& columns, const QStringList& names,
             int first) {
    // The rows go out to a _back table and return to a new one under the old name. A column of the
    // old table that is not in names is lost with the drop, which is how the random-order flag
    // leaves preddatos. Naming the columns on both sides makes the copy independent of their order
    // in the old table.
    const QString back = table + QStringLiteral("_back");
    const QString list = names.join(QStringLiteral(", "));
    // The layout is written out for both CREATE TABLE statements because CREATE TABLE ... AS
    // SELECT would not keep a primary key. The order is binding: the old table may be dropped only
    // after its rows are in the copy, and the copy only after they are back.
    const QString statements[] = {
        QStringLiteral("CREATE TABLE %1(%2)").arg(back, columns),
        QStringLiteral("INSERT INTO %1(%3) SELECT %3 FROM %2").arg(back, table, list),
        QStringLiteral("DROP TABLE %1").arg(table),
        QStringLiteral("CREATE TABLE %1(%2)").arg(table, columns),
        QStringLiteral("INSERT INTO %1(%3) SELECT %3 FROM %2").arg(table, back, list),
        QStringLiteral("DROP TABLE %1").arg(back),
    };
    int number = first;
    for (const QString& sql : statements) {
        // These codes have a run of their own, "c1m19q", that is the same on every path. Each
        // table uses six numbers, so the three calls below start at 1, 7 and 13.
        SQLExecutePro(db, sql, QStringLiteral("c1m19q%1").arg(number++));
    }
}

// The statements above leave three tables unlike those of every other document of the structure:
// the questions keep the random-order flag of the early layouts, the label and value colours of
// the matrix charts and the target page of a page rule have no declared type. Whatever layout a
// document came from, it ends with one schema.
void SettleLayout1021(Database* db) {
    // The names must cover every column to be kept and must exist in the table as it stands now. A
    // name missing from the old table makes the first copy fail before anything is dropped.
    Rebuild(
        db, QStringLiteral("preddatos"),
        QStringLiteral("preid integer,pagid integer,nombre text,pregunta text,tipid integer,atributo "
                       "text,obligatorio integer,orden integer, orientacion integer, mensajevalidacion text"),
        {"preid", "pagid", "nombre", "pregunta", "tipid", "atributo", "obligatorio", "orden", "orientacion",
         "mensajevalidacion"},
        1);
    Rebuild(
        db, QStringLiteral("predgraficomatriz"),
        QStringLiteral("matid integer, tipo text, ordenvalores text, formatovalores text, colorgrafico text, "
                       "mostrarborde integer, mostrar3d integer, mostraretiqueta integer, areaetiqueta "
                       "integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, "
                       "colorejex text, mostrarejey integer, cantidadejey integer, colorejey text, "
                       "tipoconexion text, tamanoconexion integer, coloretiqueta text, colorvalores text"),
        {"matid",        "tipo",         "ordenvalores",    "formatovalores", "colorgrafico",
         "mostrarborde", "mostrar3d",    "mostraretiqueta", "areaetiqueta",   "mostrarvalores",
         "mostrarejex",  "cantidadejex", "colorejex",       "mostrarejey",    "cantidadejey",
         "colorejey",    "tipoconexion", "tamanoconexion",  "coloretiqueta",  "colorvalores"},
        7);
    // conid is copied along with the rest and not numbered anew, because the rules in regddatos
    // refer to their page row by it.
    Rebuild(db, QStringLiteral("regdcondicionpagina"),
            QStringLiteral("conid integer primary key, pagid integer, truepagid integer, falsepagid integer"),
            {"conid", "pagid", "truepagid", "falsepagid"}, 13);
}

}  // namespace

namespace EarlyLayouts {

// The steps depend on one another and must stay in this order, which is also the order of the
// statement numbers. No transaction is opened here, and the conversion cannot simply be run again
// on a partly converted document, since the first renames would no longer find the old tables.
void ConvertTo1021(Database* db, int structure) {
    const CodeOf code = CodesOf(structure);
    // The font sizes are left alone on the paths from the three oldest layouts.
    if (structure >= 1016) {
        // Has to come before Renames, which turns atributos into htmdatributos. When it is
        // skipped, number 1 stays unused and the renames still begin at 2, so the numbering is the
        // same on every path.
        SQLExecutePro(
            db,
            QStringLiteral("UPDATE atributos set valor = '+0' WHERE descripcion in ('paginatamano', "
                           "'preguntatamano', 'respuestatamano') AND valor = '0'"),
            code(1));
    }
    Renames(db, code);
    RenameFilterSummaries(db, code);
    RebuildResultsUsers(db, code);
    CreateFilterTables(db, code);
    ConvertFilters(db, code);
    ConvertCrossTabulations(db, code);
    FinishFilterTables(db, code);
    ConvertPageConditions(db, code);
    ConvertCharts(db, code);
    AddDefaults(db, code);
    SettleLayout1021(db);
}

}  // namespace EarlyLayouts

// The structure number is the only difference from the 1017 path. Both change the font sizes and
// run the same statements, so just the codes in a failure tell them apart.
void clsVersiones::Version1016to1021(Database* db) {
    EarlyLayouts::ConvertTo1021(db, 1016);
}

void clsVersiones::Version1017to1021(Database* db) {
    EarlyLayouts::ConvertTo1021(db, 1017);
}
