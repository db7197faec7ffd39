// clsVersiones, early layouts: the upgrades from structures 1013, 1014 and 1015 to the 1021 layout
// (each a head of its own before the shared conversion), the reconciliation of the respondents of the
// two oldest layouts with their answers, the single step from 1013 to 1014, and the check that an
// early document holds what its conversion needs. Like the later steps, each runs its statements in
// order inside the driver's transaction and raises DBStructureException at the first refusal.
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "document/EncodingCatalogue.h"
#include "document/StructureUpgradesEarly.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLExecutePro;
using ModExecutesQuerysSQLite::SQLSelectPro;
using QueryHelpers::QuotedIdentifier;

namespace {

// The codes of a run of statements numbered as one path numbers them: prefix + (number + offset).
struct StageCodes {
    const char* prefix;
    int offset;
    // With number 2, kStages1013 gives c1m9q2, kStages1013to1014 gives c1m8q1 and kHead1014On1013
    // gives c1m9q122. The last follows directly on c1m9q121, the final statement of stage 9.
    QString operator()(int number) const { return QLatin1String(prefix) + QString::number(number + offset); }
};

// The path from 1013 numbers stages 1 to 9 from 2 on; the single step to 1014 runs them one lower.
constexpr StageCodes kStages1013{"c1m9q", 0};
constexpr StageCodes kStages1013to1014{"c1m8q", -1};
// The head of the path from 1014 numbers its steps 1 to 5 from 2 on; the path from 1013 runs them
// as its stage 10, 120 higher.
constexpr StageCodes kHead1014{"c1m10q", 0};
constexpr StageCodes kHead1014On1013{"c1m9q", 120};

// Each statement takes the next number, so the caller of the following block has to start at first
// plus the count of statements. ValidationCatalogues starts at 2 with 13 statements and ends at
// 14, which is why the next block starts at 15. Adding a statement in the middle shifts the codes
// of its block into those of the next.
void RunNumbered(Database* db, const StageCodes& code, int first,
                 std::initializer_list<const char*> statements) {
    int number = first;
    for (const char* sql : statements) {
        SQLExecutePro(db, QString::fromLatin1(sql), code(number++));
    }
}

// Used where a column is looked up by name in the result of a SELECT *, which SQLite itself does
// not refuse when a column is absent. The caller gets the same exception type, with code and SQL
// text, as for a statement that fails.
[[noreturn]] void RaiseMissingColumn(const QString& column, const QString& code, const QString& sql) {
    const QString reason = QStringLiteral("no such column: ") + column;
    throw DBStructureException(ModExecutesQuerysSQLite::FailureText(code, reason, sql), code, reason, sql);
}

// ---- Structure 1013, stages 1 to 9 --------------------------------------------------------

void ValidationCatalogues(Database* db, const StageCodes& code) {
    // The four validation kinds are inserted with NULL ids into a new table and so become 1 to 4
    // in this order. The pairs that follow rely on it: kind 3, rangocheckboxes, is tied to
    // question kinds 6, 7 and 8. Changing the order of the inserts would change what the pairs
    // mean.
    RunNumbered(
        db, code, 2,
        {
            "CREATE TABLE validaciones(valid integer primary key, tipovalidacion text)",
            "INSERT INTO validaciones(valid, tipovalidacion) VALUES(NULL,'rangocaracteres')",
            "INSERT INTO validaciones(valid, tipovalidacion) VALUES(NULL,'rangonumerico')",
            "INSERT INTO validaciones(valid, tipovalidacion) VALUES(NULL,'rangocheckboxes')",
            "INSERT INTO validaciones(valid, tipovalidacion) VALUES(NULL,'emailvalido')",
            "CREATE TABLE validacion_pregunta(valid integer, tipid integer)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(1,1)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(2,1)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(3,6)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(3,7)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(3,8)",
            "INSERT INTO validacion_pregunta(valid, tipid) VALUES(4,1)",
            "CREATE TABLE pregunta_validacion(valid integer, preid integer, valor1 text, valor2 text)",
        });
}

// Three tables gain columns, each by the same route: copy into a _back table, set the new columns,
// drop the old table, create it with the wider layout, copy back and drop the copy. Existing rows
// get orientacion 1, ordenaleatorio 0, irurl 0 and condicion 'or', while mensajevalidacion and url
// stay NULL.
void RebuildQuestionsPagesAndConditions(Database* db, const StageCodes& code) {
    // The first copy of each table uses SELECT * against a named column list, so the old table
    // must have exactly that many columns in that order: 8 for preguntas, 6 for paginas, 5 for
    // condicionira. SQLite refuses the insert on any other count, which ends the upgrade.
    RunNumbered(
        db, code, 15,
        {
            "CREATE TABLE preguntas_back(preid integer,pagid integer,nombre text,pregunta text,tipid "
            "integer,atributo text,obligatorio integer,orden integer, orientacion integer, mensajevalidacion "
            "text, ordenaleatorio integer)",
            "INSERT INTO preguntas_back(preid,pagid,nombre,pregunta,tipid,atributo,obligatorio,orden) SELECT "
            "* "
            "FROM preguntas",
            "UPDATE preguntas_back SET orientacion = 1, ordenaleatorio = 0",
            "DROP TABLE preguntas",
            "CREATE TABLE preguntas(preid integer,pagid integer,nombre text,pregunta text,tipid "
            "integer,atributo text,obligatorio integer,orden integer, orientacion integer, mensajevalidacion "
            "text, ordenaleatorio integer)",
            "INSERT INTO preguntas(preid,pagid,nombre,pregunta,tipid,atributo,obligatorio,orden, "
            "orientacion, "
            "mensajevalidacion, ordenaleatorio) SELECT * FROM preguntas_back",
            "DROP TABLE preguntas_back",
            "CREATE TABLE paginas_back(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin "
            "integer, url text, irurl integer)",
            "INSERT INTO paginas_back(pagid,nombre,titulo,mensaje,orden,fin) SELECT * FROM paginas",
            "UPDATE paginas_back SET irurl = 0",
            "DROP TABLE paginas",
            "CREATE TABLE paginas(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin "
            "integer, "
            "url text, irurl integer)",
            "INSERT INTO paginas(pagid,nombre,titulo,mensaje,orden,fin, url, irurl) SELECT * FROM "
            "paginas_back",
            "DROP TABLE paginas_back",
            "CREATE TABLE condicionira_back(pagid integer, truepagid integer, falsepagid integer, nombre "
            "text, "
            "activo integer, condicion text)",
            "INSERT INTO condicionira_back(pagid, truepagid, falsepagid, nombre, activo) SELECT * FROM "
            "condicionira",
            "UPDATE condicionira_back SET condicion = 'or'",
            "DROP TABLE condicionira",
            "CREATE TABLE condicionira(pagid integer, truepagid integer, falsepagid integer, nombre text, "
            "activo "
            "integer, condicion text)",
            "INSERT INTO condicionira(pagid, truepagid, falsepagid, nombre, activo, condicion) SELECT * FROM "
            "condicionira_back",
            "DROP TABLE condicionira_back",
        });
}

void ServerDatabaseCatalogues(Database* db, const StageCodes& code) {
    SQLExecutePro(db, QStringLiteral("CREATE TABLE tipodatabase(tdbid integer primary key, tipo text)"),
                  code(36));
    // The position in this list becomes the tdbid, from 1 for the first to 7 for HTTP, since the
    // table is new and the ids are inserted as NULL. The numbers in kAttributes refer to these
    // positions, and the seven inserts take codes 37 to 43, just before the 44 used below.
    static constexpr const char* kKinds[] = {
        "MySQL 3.23.x - 4.0.x ", "MySQL 4.1.x - 5.x", "PostgreSQL", "MS-Access DSN",
        "MS-Access DSN-Less",    "MS-SQL DSN",        "HTTP",
    };
    int number = 37;
    for (const char* kind : kKinds) {
        SQLExecutePro(db,
                      QStringLiteral("INSERT INTO tipodatabase(tdbid, tipo) VALUES(NULL, '%1')")
                          .arg(QLatin1String(kind)),
                      code(number++));
    }
    SQLExecutePro(
        db,
        QStringLiteral("CREATE TABLE atributosdatabase(adbid integer primary key, atributo text, tdbid "
                       "integer)"),
        code(44));
    // The position here becomes the adbid, from 1 to 23. Later steps use these numbers directly:
    // the step to 1038 looks for the HTTP address, user and password under 21, 22 and 23. An entry
    // inserted in the middle would shift all ids after it.
    static constexpr struct {
        const char* name;
        int kind;
    } kAttributes[] = {
        {"mysqlhost", 1},   {"mysqluser", 1},      {"mysqlpass", 1},   {"mysqldb", 1},
        {"mysqlport", 1},   {"mysqlhost", 2},      {"mysqluser", 2},   {"mysqlpass", 2},
        {"mysqldb", 2},     {"mysqlport", 2},      {"postgrehost", 3}, {"postgreuser", 3},
        {"postgrepass", 3}, {"postgredb", 3},      {"postgreport", 3}, {"accessdsnpass", 4},
        {"accessdsn", 4},   {"accesspathpass", 5}, {"accesspath", 5},  {"mssqldsn", 6},
        {"httpurl", 7},     {"httpuser", 7},       {"httppass", 7},
    };
    number = 45;
    for (const auto& attribute : kAttributes) {
        SQLExecutePro(
            db,
            QStringLiteral("INSERT INTO atributosdatabase(adbid, atributo, tdbid) VALUES(NULL, '%1',%2)")
                .arg(QLatin1String(attribute.name))
                .arg(attribute.kind),
            code(number++));
    }
}

// Creates the tables that LegacyConnections fills, so it has to run first. The 22 keys take codes
// 71 to 92, and the reading of the old connections continues with 93.
void ServerConnectionTables(Database* db, const StageCodes& code) {
    RunNumbered(
        db, code, 68,
        {
            "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer)",
            "CREATE TABLE parametrosdatabase(pdbid integer primary key, conid integer, adbid integer, "
            "valor text)",
            "CREATE TABLE conexionoriginal(atributo text, valor text)",
        });
    // Every key gets its row now, with no valor. LegacyConnections writes the values with UPDATE,
    // which changes nothing and reports nothing if the row does not exist, so a key it sets must
    // be in this list.
    static constexpr const char* kKeys[] = {
        "databasetype", "mysql323host",   "mysql323user", "mysql323pass", "mysql323port", "mysql323db",
        "mysql41xhost", "mysql41xuser",   "mysql41xpass", "mysql41xport", "mysql41xdb",   "postgrehost",
        "postgreuser",  "postgrepass",    "postgreport",  "postgredb",    "accessdsn",    "accessdsnpass",
        "accesspath",   "accesspathpass", "mssqldsn",     "prefix",
    };
    int number = 71;
    for (const char* key : kKeys) {
        SQLExecutePro(
            db, QStringLiteral("INSERT INTO conexionoriginal(atributo) VALUES('%1')").arg(QLatin1String(key)),
            code(number++));
    }
}

// A legacy field written as text; a field without a value stays without one.
QVariant AsText(const FieldValue& field) {
    return field.IsNull() ? QVariant() : QVariant(field.StringValue());
}

// A legacy field written as a number; a value that is none is written as none.
QVariant AsNumber(const FieldValue& field) {
    // The stored type decides, as SQLite may hold text in a column declared as a number. Integers
    // and reals pass unchanged; NULL and blobs fall to the default and come back as an empty
    // variant.
    const QVariant& value = field.Value();
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value;
        case QMetaType::QString: {
            bool isNumber = false;
            const double number = value.toString().trimmed().toDouble(&isNumber);
            if (!isNumber) {
                return {};
            }
            // A whole value is stored as an integer and another one as a real: '3' and '3.0' both
            // give 3, '2.5' gives 2.5. Text such as 'yes' has already been turned into no value
            // above.
            const auto whole = static_cast<qint64>(number);
            return double(whole) == number ? QVariant(whole) : QVariant(number);
        }
        default:
            return {};
    }
}

// The legacy MySQL connections: the survey's own into conexionoriginal, the saved ones into the
// connection tables, numbered 1, 2, 3 ... in the order they are read.
void LegacyConnections(Database* db, const StageCodes& code) {
    const QString sql = QStringLiteral("SELECT * FROM mysql");
    auto rows = SQLSelectPro(db, sql, code(93));
    // With no legacy connection, the keys in conexionoriginal stay without a value and the
    // connection tables stay empty. Returning here also means that the columns of an empty table
    // are not checked.
    if (rows->EndOfFile()) {
        return;
    }
    // One prepared statement for each number, built at its first use and run again for later rows.
    // The text passed is ignored once the number is known, so a number must stand for one SQL text
    // throughout. The map and the row set both end with this function, before the caller drops the
    // mysql table.
    std::map<int, std::unique_ptr<Statement>> prepared;
    const auto statement = [&](int number, const QString& text) -> Statement& {
        auto& slot = prepared[number];
        if (!slot) {
            slot = std::make_unique<Statement>(db, text, code(number));
        }
        return *slot;
    };
    // Looks the column up at the moment it is needed and raises with the code of the SELECT if the
    // table lacks it. The check is needed because SELECT * accepts whatever columns the table has.
    const auto field = [&](const char* name) {
        if (!rows->HasField(QLatin1String(name))) {
            RaiseMissingColumn(QLatin1String(name), code(93), sql);
        }
        return rows->Field(QLatin1String(name));
    };
    // The key is part of the SQL text and the value is bound. Each number is used with one key,
    // which keeps the prepared statements above valid.
    const auto setKey = [&](int number, const char* key, const FieldValue& value) {
        Statement& update =
            statement(number, QStringLiteral("UPDATE conexionoriginal SET valor = ? WHERE atributo = '%1'")
                                  .arg(QLatin1String(key)));
        update.Bind(1, AsText(value));
        update.Run();
    };

    // conexionesdatabase was created a moment ago and is empty, so counting from 1 cannot meet an
    // existing conid. The same number links a connection to its parameters without asking SQLite
    // for the last inserted id.
    qint64 saved = 1;
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        // The survey's own connection goes to the keys and takes no number: rows marked original,
        // saved, saved give the two saved ones conid 1 and 2. If several rows are marked original,
        // the later one overwrites the keys it shares with the earlier.
        if (field("original").Int64Value() == 1) {
            const bool oldMysql = field("verid").Int64Value() == 1;
            // The two flavours have separate code ranges, so one prepared statement is not shared
            // by two texts: verid 1 uses 94 to 99 and any other verid 100 to 105. The prefix,
            // common to both, follows as 106.
            const int first = oldMysql ? 94 : 100;
            const char* flavour = oldMysql ? "mysql323" : "mysql41x";
            statement(first,
                      QStringLiteral("UPDATE conexionoriginal SET valor = %1 WHERE atributo = 'databasetype'")
                          .arg(oldMysql ? 1 : 2))
                .Run();
            const char* const keys[][2] = {
                {"host", "hostname"},   {"user", "username"}, {"pass", "password"},
                {"port", "portnumber"}, {"db", "database"},
            };
            int number = first + 1;
            for (const auto& key : keys) {
                // The key name is the flavour plus a suffix: mysql41x and port give mysql41xport,
                // which is one of the names inserted by ServerConnectionTables.
                const QByteArray name = QByteArray(flavour) + key[0];
                setKey(number++, name.constData(), field(key[1]));
            }
            setKey(106, "prefix", field("prefix"));
            continue;
        }
        Statement& connection = statement(
            107, QStringLiteral("INSERT INTO conexionesdatabase(conid, tdbid, last) VALUES(?, ?, ?)"));
        connection.BindInt64(1, saved);
        connection.BindInt64(2, field("verid").Int64Value());
        connection.Bind(3, AsNumber(field("last")));
        connection.Run();
        const char* const values[] = {"hostname", "username", "password", "database", "portnumber"};
        int adbid = 1;
        for (const char* value : values) {
            // The adbid is part of the SQL text, so each of the five gets a statement and a code
            // of its own, 108 to 112. These are prepared for the first saved connection and reused
            // for the others.
            Statement& parameter = statement(
                107 + adbid,
                QStringLiteral(
                    "INSERT INTO parametrosdatabase(pdbid, conid, adbid, valor) VALUES(NULL, ?, %1, ?)")
                    .arg(adbid));
            parameter.BindInt64(1, saved);
            parameter.Bind(2, AsText(field(value)));
            parameter.Run();
            ++adbid;
        }
        ++saved;
    }
}

// The order carries dependencies: LegacyConnections needs the tables that ServerConnectionTables
// creates as well as the old mysql table, and that table can be dropped when its rows have been
// read. Both the full path from 1013 and the single step to 1014 run these stages, with different
// codes.
void Stages1to9(Database* db, const StageCodes& code) {
    ValidationCatalogues(db, code);
    RebuildQuestionsPagesAndConditions(db, code);
    ServerDatabaseCatalogues(db, code);
    ServerConnectionTables(db, code);
    LegacyConnections(db, code);
    RunNumbered(db, code, 113,
                {
                    "DROP TABLE mysql",
                    "DROP TABLE mysql_version",
                    // Here the old table goes before the copy is completed.
                    "CREATE TABLE filtros_back(filid integer primary key, nombre text, tipo integer)",
                    "INSERT INTO filtros_back(filid, nombre) SELECT * FROM filtros",
                    "DROP TABLE filtros",
                    "UPDATE filtros_back SET tipo = 1",
                    "CREATE TABLE filtros(filid integer primary key, nombre text, tipo integer)",
                    "INSERT INTO filtros(filid, nombre, tipo) SELECT * FROM filtros_back",
                    "DROP TABLE filtros_back",
                });
}

// ---- Heads --------------------------------------------------------------------------------

// A white page title colour was the default of the oldest layouts; pages are generated on white.
void CorrectWhitePageColour(Database* db, const QString& readCode, const QString& updateCode) {
    bool white = false;
    {
        auto rows = SQLSelectPro(
            db, QStringLiteral("SELECT * FROM atributos WHERE descripcion = 'paginacolor'"), readCode);
        // The comparison is with the exact text, so a colour written with spaces between the
        // numbers is not taken for white. A document without the setting is left alone, and the
        // code for the update then goes unused.
        white = !rows->EndOfFile() &&
                rows->Field(QStringLiteral("valor")).StringValue() == QLatin1String("255,255,255");
    }
    if (white) {
        SQLExecutePro(
            db, QStringLiteral("UPDATE atributos SET valor = '0,0,0' WHERE descripcion = 'paginacolor'"),
            updateCode);
    }
}

// Fills the emptied or new encoding catalogue: the rows take the ids 1, 2, 3 ... of the list.
void FillEncodings(Database* db, const StageCodes& code, int first) {
    // The callers leave room for 35 names: Head1014 starts at 5 and goes on at 40, Head1015 starts
    // at 3 and goes on at 38. A longer catalogue would give two statements the same code unless
    // those numbers are moved as well.
    int number = first;
    for (const char* name : EncodingCatalogue::Names()) {
        SQLExecutePro(db, QStringLiteral("INSERT INTO tipoencoding(endid, nombre, value) VALUES(NULL, ?,'')"),
                      code(number++), 0, {QString::fromLatin1(name)});
    }
}

// Steps 1 to 5 of the path from 1014, which the path from 1013 runs too.
void Head1014(Database* db, const StageCodes& code) {
    // The endid setting '2' refers to the second row of the catalogue that FillEncodings writes
    // next, so the order of the names matters to surveys already upgraded.
    RunNumbered(db, code, 2,
                {
                    "INSERT INTO encuestas(encid, descripcion, valor) Values (NULL, 'usarencoding', 'True')",
                    "INSERT INTO encuestas(encid, descripcion, valor) Values (NULL, 'endid', '2')",
                    "CREATE TABLE tipoencoding(endid integer primary key, nombre text, value text)",
                });
    FillEncodings(db, code, 5);
    // Adds endid to the saved connections by the copy, drop, create and copy back route, and gives
    // every existing connection the first encoding. On the path from 1013 these are the rows
    // LegacyConnections has just written, so this must come after the stages.
    RunNumbered(
        db, code, 40,
        {
            "CREATE TABLE conexionesdatabase_back(conid integer primary key, tdbid integer, last integer, "
            "endid integer)",
            "INSERT INTO conexionesdatabase_back(conid, tdbid, last) SELECT conid, tdbid, last FROM "
            "conexionesdatabase",
            "DROP TABLE conexionesdatabase",
            "UPDATE conexionesdatabase_back SET endid = 1",
            "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer, endid "
            "integer)",
            "INSERT INTO conexionesdatabase(conid, tdbid, last, endid) SELECT * FROM conexionesdatabase_back",
            "DROP TABLE conexionesdatabase_back",
        });
    CorrectWhitePageColour(db, code(47), code(48));
    SQLExecutePro(db,
                  QStringLiteral("Insert Into encuestas(encid, descripcion, valor) Values (NULL, "
                                 "'valorrequerido', 'Required Value')"),
                  code(49));
}

// Unlike a document at 1014, this one already has an encoding catalogue and an endid setting, so
// the catalogue is emptied and refilled and the setting is corrected instead of inserted.
void Head1015(Database* db) {
    const StageCodes code{"c1m11q", 0};
    // The ids restart at 1 after this because, in an integer primary key without AUTOINCREMENT,
    // SQLite numbers from the highest id present. Without the delete, the names would be appended
    // behind the old ones and the setting would still point at the old rows.
    SQLExecutePro(db, QStringLiteral("DELETE FROM tipoencoding"), code(2));
    FillEncodings(db, code, 3);
    // The constant 1 in the first copy sets the encoding of each connection at once, so no
    // separate UPDATE is needed as in Head1014. Columns other than conid, tdbid and last are not
    // carried over.
    RunNumbered(
        db, code, 38,
        {
            "CREATE TABLE conexionesdatabase_back(conid integer primary key, tdbid integer, last integer, "
            "endid integer)",
            "INSERT INTO conexionesdatabase_back(conid, tdbid, last, endid) SELECT conid, tdbid, last,1 FROM "
            "conexionesdatabase",
            "DROP TABLE conexionesdatabase",
            "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer, endid "
            "integer)",
            "INSERT INTO conexionesdatabase(conid, tdbid, last, endid) SELECT * FROM conexionesdatabase_back",
            "DROP TABLE conexionesdatabase_back",
            "Insert Into encuestas(encid, descripcion, valor) Values (NULL, 'valorrequerido', 'Required "
            "Value')",
        });
    // An encoding of 0 (or none) names no catalogue row: such a survey is generated in ISO-8859-1.
    qint64 encoding = 0;
    {
        // The row set is closed at the end of the block, before the same table is updated below.
        auto rows = SQLSelectPro(
            db, QStringLiteral("SELECT valor FROM encuestas WHERE descripcion = 'endid'"), code(45));
        if (!rows->EndOfFile()) {
            encoding = rows->Field(QStringLiteral("valor")).Int64Value();
        }
    }
    if (encoding == 0) {
        SQLExecutePro(db, QStringLiteral("UPDATE encuestas SET valor = 2 WHERE descripcion = 'endid'"),
                      code(46));
    }
}

// ---- Results of the two oldest layouts ----------------------------------------------------

// The tables a results family is kept in from 1016 on, with the columns the later steps expect.
struct ResultsTable {
    // A results table under its old name, the name it is carried to, and the column declarations
    // of the new one. The declarations are used whole in CREATE TABLE and also taken apart at each
    // comma followed by a space, so that separator and the form of name, space, type must be kept.
    const char* from;
    const char* to;
    const char* columns;
};
constexpr ResultsTable kResultsTables[] = {
    {"ovusers", "bkusers", "susid integer, ipaddress text, surveyhash text"},
    {"ovanswers", "bkanswers", "sreid integer, susid integer, preid integer, resid integer, answerdate text"},
    {"ovextras", "bkextras", "sraid integer, sreid integer, extraanswer text"},
};
// The filtered answer tables have the layout of the answers table, which is taken from position 1
// of the list above. Reordering that list would hand them the wrong columns.
const char* const kAnswersColumns = kResultsTables[1].columns;

QStringList ColumnNames(Database* db, const QString& table) {
    QStringList names;
    for (const QString& name :
         QueryHelpers::TextColumn(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                  QStringLiteral("c1m14q1"), {table})) {
        names << name.toLower();
    }
    return names;
}

// Moves the rows of one ov table into its bk table and drops the ov table. Rows the bk table
// already holds are not written twice.
void CarryResults(Database* db, const QString& from, const QString& to, const QString& columns) {
    // Read before anything is renamed or created, since it describes the ov table under its old
    // name.
    const QStringList source = ColumnNames(db, from);
    if (!EarlyLayouts::HasTable(db, to)) {
        // A table that has the expected columns, or the first of them, only changes its name: the
        // answers of a large survey are not copied for nothing.
        const QStringList declarations = columns.split(QStringLiteral(", "));
        QStringList expected;
        for (const QString& declaration : declarations) {
            expected << declaration.section(QLatin1Char(' '), 0, 0);
        }
        // The old columns must be the beginning of the expected ones, in the same order. For the
        // users table, susid and ipaddress qualify and surveyhash is then added; ipaddress and
        // susid do not, and neither does a table with an extra column. Those are copied instead.
        if (!source.isEmpty() && expected.mid(0, source.size()) == source) {
            SQLExecutePro(db,
                          QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                              .arg(QuotedIdentifier(from), QuotedIdentifier(to)),
                          QStringLiteral("c1m14q8"));
            // ADD COLUMN puts a column at the end, which is why a gap in the middle could not be
            // filled this way. If the table was complete, the remainder is empty and the loop does
            // nothing.
            for (const QString& declaration : declarations.mid(source.size())) {
                SQLExecutePro(
                    db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuotedIdentifier(to), declaration),
                    QStringLiteral("c1m14q9"));
            }
            return;
        }
        SQLExecutePro(db, QStringLiteral("CREATE TABLE %1(%2)").arg(QuotedIdentifier(to), columns),
                      QStringLiteral("c1m14q2"));
    }
    // Copies the columns both tables have, in the order of the bk table. A column found in the ov
    // table alone is left behind, and one found in the bk table alone stays NULL in the copied
    // rows.
    QStringList shared;
    for (const QString& column : ColumnNames(db, to)) {
        if (source.contains(column)) {
            shared << QuotedIdentifier(column);
        }
    }
    const QString list = shared.join(QStringLiteral(", "));
    const bool empty =
        QueryHelpers::Int64Of(db, QStringLiteral("SELECT count(*) FROM %1").arg(QuotedIdentifier(to)),
                              QStringLiteral("c1m14q3")) == 0;
    // The three names are put in by one call to arg, so a percent sign followed by a digit inside
    // a table name is not mistaken for a placeholder.
    QString copy = QStringLiteral("INSERT INTO %1(%3) SELECT %3 FROM %2")
                       .arg(QuotedIdentifier(to), QuotedIdentifier(from), list);
    // EXCEPT compares rows over the shared columns: with rows 1 and 2 in the bk table and 2 and 3
    // in the ov table, 3 is written. It also reduces equal ov rows to one. With an empty bk table
    // there is nothing to compare, so the plain copy avoids that work and keeps every row as it
    // was.
    if (!empty) {
        copy += QStringLiteral(" EXCEPT SELECT %2 FROM %1").arg(QuotedIdentifier(to), list);
    }
    SQLExecutePro(db, copy, QStringLiteral("c1m14q4"));
    SQLExecutePro(db, QStringLiteral("DROP TABLE %1").arg(QuotedIdentifier(from)), QStringLiteral("c1m14q5"));
}

// The two oldest layouts may keep their results under the ov names (the reconciliation reads them
// there) or already under the bk names (the conversion and the steps up to 1028 read them there),
// and a document may hold some of each. The ov rows join the bk tables, so that the results are
// whole where the conversion looks for them and no ov table stands in the way of the step from
// 1028, which makes the ov tables anew from the bk ones.
void CarryResultsToBackupTables(Database* db) {
    // Each of the three tables is handled by itself, so a document may have some under one name
    // and some under the other.
    for (const ResultsTable& table : kResultsTables) {
        if (EarlyLayouts::HasTable(db, QLatin1String(table.from))) {
            CarryResults(db, QLatin1String(table.from), QLatin1String(table.to),
                         QLatin1String(table.columns));
        }
    }
    // Matches the answer tables that end in a number and keeps the number: ovanswers_12 goes to
    // bkanswers_12. The anchors leave out ovanswers itself, which the loop above has dealt with,
    // and names with anything after the digits.
    static const QRegularExpression filterAnswers(QStringLiteral("^ovanswers_(\\d+)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    // The names are fetched once, before the first table is renamed or dropped, so changing the
    // catalogue inside the loop does not disturb the iteration.
    for (const QString& name :
         QueryHelpers::CatalogueNames(db, QStringLiteral("table"), QStringLiteral("c1m14q6"))) {
        const QRegularExpressionMatch match = filterAnswers.match(name);
        if (match.hasMatch()) {
            CarryResults(db, name, QStringLiteral("bkanswers_") + match.captured(1),
                         QLatin1String(kAnswersColumns));
        }
    }
}

// ---- Single step from 1013 to 1014 --------------------------------------------------------

struct Index1014 {
    // A unique index also acts as a check: if the column holds a value twice, SQLite refuses to
    // create it and the whole step to 1014 is rolled back.
    bool unique;
    const char* name;
    const char* table;
    const char* columns;
};
// The list names tables that Stages1to9 creates, such as tipodatabase and validaciones, next to
// older ones, so it can be applied when those stages are done. A table that is absent stops the
// step, except for versiondatabase, which CreateIndices1014 checks for.
constexpr Index1014 kIndices1014[] = {
    {true, "i_atributos_atrid", "atributos", "atrid"},
    {false, "i_condicionira_pagid", "condicionira", "pagid"},
    {true, "i_control_version_verid", "control_version", "verid"},
    {true, "i_encuestas_encid", "encuestas", "encid"},
    {false, "i_filtro_condicion_filid", "filtro_condicion", "filid"},
    {true, "i_filtros_filid", "filtros", "filid"},
    {true, "i_grafico_pregunta_preid", "grafico_pregunta", "preid"},
    {true, "i_grupos_gruid", "grupos", "gruid"},
    {false, "i_grupos_respuestas_gruid", "grupos_respuestas", "gruid"},
    {false, "i_grupos_respuestas_sraid", "grupos_respuestas", "sraid"},
    {true, "i_irapaginas_iraid", "irapaginas", "iraid"},
    {false, "i_irapaginas_pagid", "irapaginas", "pagid"},
    {false, "i_irapaginas_resid", "irapaginas", "resid"},
    {true, "i_matriz_matid", "matriz", "matid"},
    {true, "i_tbdid", "tipodatabase", "tdbid"},
    {true, "i_verid", "versiondatabase", "verid"},
    {false, "i_versiondatabase_tbdid", "versiondatabase", "tbdid"},
    {true, "i_conid", "conexionesdatabase", "conid"},
    {false, "i_conexionesdatabase_tdbid", "conexionesdatabase", "tdbid"},
    {true, "i_pdbid", "parametrosdatabase", "pdbid"},
    {false, "i_parametrosdatabase_conid", "parametrosdatabase", "conid"},
    {false, "i_parametrosdatabase_adbid", "parametrosdatabase", "adbid"},
    {true, "i_adbid", "atributosdatabase", "adbid"},
    {false, "i_atributosdatabase_tdbid", "atributosdatabase", "tdbid"},
    {true, "i_paginas_pagid", "paginas", "pagid"},
    {true, "i_php_version_phpid", "php_version", "phpid"},
    {false, "i_pregunta_matriz_preid", "pregunta_matriz", "preid"},
    {false, "i_pregunta_matriz_matid", "pregunta_matriz", "matid"},
    {true, "i_preguntas_preid", "preguntas", "preid"},
    {false, "i_preguntas_pagid", "preguntas", "pagid"},
    {false, "i_preguntas_tipid", "preguntas", "tipid"},
    {true, "i_ovanswers_sreid", "ovanswers", "sreid"},
    {true, "i_ovanswers_susid_preid_resid", "ovanswers", "susid, preid, resid"},
    {true, "i_bkextras_sraid", "bkextras", "sraid"},
    {false, "i_bkextras_sreid", "bkextras", "sreid"},
    {false, "i_bkusers_susid", "bkusers", "susid"},
    {true, "i_respuestas_resid", "respuestas", "resid"},
    {false, "i_respuestas_preid", "respuestas", "preid"},
    {false, "i_respuestas_pagid", "respuestas", "pagid"},
    {true, "i_survey_respuestas_sreid", "survey_respuestas", "sreid"},
    {false, "i_survey_respuestas_susid", "survey_respuestas", "susid"},
    {false, "i_survey_respuestas_preid", "survey_respuestas", "preid"},
    {false, "i_survey_respuestas_resid", "survey_respuestas", "resid"},
    {true, "i_tipospreguntas_tipid", "tipospreguntas", "tipid"},
    {true, "i_resumen_respuesta_rreid", "resumen_respuestas", "rreid"},
    {true, "i_validaciones_valid", "validaciones", "valid"},
};
// Catches an entry lost or doubled while editing; a deliberate change of the list has to change
// this number too.
static_assert(std::size(kIndices1014) == 46);

void CreateIndices1014(Database* db) {
    // No layout ever made the table of server versions: its two indices wait for a document that has it.
    const bool versions = EarlyLayouts::HasTable(db, QStringLiteral("versiondatabase"));
    for (const Index1014& index : kIndices1014) {
        // Wrapped in QLatin1String so that the characters are compared; two plain char pointers
        // would be compared by address. Without the table, 44 of the 46 indices are created.
        if (!versions && QLatin1String(index.table) == QLatin1String("versiondatabase")) {
            continue;
        }
        // IF NOT EXISTS goes by the name of the index: one that is already there is kept, whatever
        // its columns are.
        SQLExecutePro(
            db,
            QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(index.name),
                     QLatin1String(index.table), QLatin1String(index.columns)),
            QString());
    }
}

}  // namespace

// ---- Early layouts: what a conversion needs ------------------------------------------------

namespace EarlyLayouts {

// The comparison ignores case because SQLite does so for table names; a document with OVUSERS has
// the table ovusers for every statement here. Views do not count.
bool HasTable(Database* db, const QString& name) {
    return QueryHelpers::Int64Of(
               db,
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? "
                              "COLLATE NOCASE"),
               QStringLiteral("c1m14q7"), {name}) > 0;
}

// Returns the names of tables that must be there but are not, so an empty list means the
// conversion has what it asks for. An entry of the form ovusers|bkusers is met by either table,
// and is returned in that form when both are absent.
QStringList MissingTables(Database* db, int structure) {
    // Renamed, read or dropped by the conversion that every early path ends with.
    QStringList needed{
        "paginas",           "preguntas",          "respuestas",       "tipospreguntas", "encuestas",
        "atributos",         "pregunta_matriz",    "control_version",  "matriz",         "grupos",
        "grupos_respuestas", "resumen_respuestas", "php_version",      "filtros",        "filtro_condicion",
        "condicionira",      "irapaginas",         "grafico_pregunta",
    };
    // A document at 1013 still has the old mysql tables, from which Stages1to9 builds the
    // connection tables. From 1014 on, the eight tables made by those stages must already exist,
    // since the later heads do not create them.
    if (structure == 1013) {
        needed << "mysql"
               << "mysql_version";
    } else {
        needed << "validaciones"
               << "validacion_pregunta"
               << "pregunta_validacion"
               << "tipodatabase"
               << "conexionesdatabase"
               << "atributosdatabase"
               << "parametrosdatabase"
               << "conexionoriginal";
    }
    // From 1015 on, the encoding catalogue exists and the results are required under the bk names,
    // because Version1015to1021 does not carry ov tables over. Before that, either name will do.
    if (structure >= 1015) {
        needed << "tipoencoding"
               << "bkusers"
               << "bkanswers"
               << "bkextras";
    } else {
        needed << "ovusers|bkusers"
               << "ovanswers|bkanswers"
               << "ovextras|bkextras";
    }
    QStringList missing;
    for (const QString& tables : needed) {
        const QStringList either = tables.split(QLatin1Char('|'));
        // A plain name splits into a list of one, so the same test serves for single tables and
        // for pairs.
        if (std::none_of(either.begin(), either.end(), [&](const QString& t) { return HasTable(db, t); })) {
            missing << tables;
        }
    }
    return missing;
}

}  // namespace EarlyLayouts

// ---- clsVersiones --------------------------------------------------------------------------

clsVersiones::Step clsVersiones::EarlyLayoutStep(int structure) {
    // Gives the step that takes an early structure straight to 1021. Any other number yields a
    // null member pointer, which the caller has to test before calling through it.
    switch (structure) {
        case 1013:
            return &clsVersiones::Version1013to1021;
        case 1014:
            return &clsVersiones::Version1014to1021;
        case 1015:
            return &clsVersiones::Version1015to1021;
        case 1016:
            return &clsVersiones::Version1016to1021;
        case 1017:
            return &clsVersiones::Version1017to1021;
        default:
            return nullptr;
    }
}

// Goes to 1021 in one run without passing through Version1013to1014, so it opens no transaction of
// its own. The stages come first because the head rebuilds the conexionesdatabase they create; the
// results are reconciled and then moved to the bk names, where the shared conversion expects them.
void clsVersiones::Version1013to1021(Database* db) {
    Stages1to9(db, kStages1013);
    Head1014(db, kHead1014On1013);
    ovUsersVsovAnswers(db);
    CarryResultsToBackupTables(db);
    EarlyLayouts::ConvertTo1021(db, 1013);
}

void clsVersiones::Version1014to1021(Database* db) {
    Head1014(db, kHead1014);
    QString key;
    {
        auto rows =
            SQLSelectPro(db, QStringLiteral("SELECT valor FROM control_version WHERE descripcion = 'clave'"),
                         QStringLiteral("c1m10q51"));
        if (!rows->EndOfFile()) {
            key = rows->Field(QStringLiteral("valor")).StringValue();
        }
    }
    // The fingerprint reads the tables under their 1021 names, which this layout does not have
    // yet: it writes nothing here and the reconciliation finds the key as stored.
    if (key.isEmpty()) {
        clsVersiones().GenerarClaveMD5(db);
    }
    // Runs before the move so that respondents are added to the table in use;
    // CarryResultsToBackupTables then brings them along with the rest.
    ovUsersVsovAnswers(db);
    CarryResultsToBackupTables(db);
    EarlyLayouts::ConvertTo1021(db, 1014);
}

// The results of this layout are already under the bk names, so the head is followed directly by
// the shared conversion, with no reconciliation and no move.
void clsVersiones::Version1015to1021(Database* db) {
    Head1015(db);
    EarlyLayouts::ConvertTo1021(db, 1015);
}

// Makes sure that each respondent mentioned in an answer has a row in the users table. The two
// table names are chosen separately, so ovusers may be matched against bkanswers.
void clsVersiones::ovUsersVsovAnswers(Database* db) {
    // The pair the document holds: the ov tables where it has them, the bk ones otherwise.
    const QString users = EarlyLayouts::HasTable(db, QStringLiteral("ovusers")) ? QStringLiteral("ovusers")
                                                                                : QStringLiteral("bkusers");
    const QString answers = EarlyLayouts::HasTable(db, QStringLiteral("ovanswers"))
                                ? QStringLiteral("ovanswers")
                                : QStringLiteral("bkanswers");
    // Only the respondents that the answers name and the respondents' table lacks are added; every
    // row it holds stays as it is, with its address and hash, answers or not.
    // (The indices are gone during an upgrade: the difference is taken by sorting, not by a search
    // per answer.)
    const QString missing =
        QStringLiteral("(SELECT susid FROM %2 WHERE susid IS NOT NULL EXCEPT SELECT susid FROM %1)")
            .arg(users, answers);
    // EXCEPT yields each missing susid once, however many answers name it: answers of respondents
    // 1, 2, 3 and 3 against a users table holding 1 give 2 and 3, so the count is 2. Answers
    // without a susid are left out, as they name nobody.
    const qint64 absent = QueryHelpers::Int64Of(db, QStringLiteral("SELECT count(*) FROM %1").arg(missing),
                                                QStringLiteral("c1m6q2"));
    if (absent == 0) {
        return;
    }
    QString key("");
    {
        auto rows =
            SQLSelectPro(db, QStringLiteral("select valor from control_version where descripcion = 'clave'"),
                         QStringLiteral("c1m6q3"));
        if (!rows->EndOfFile()) {
            key = rows->Field(QStringLiteral("valor")).StringValue();
        }
    }
    // The difference is used again as the source of the rows. In the example above, respondents 2
    // and 3 are added in that order, each with an empty address and the document's key as its
    // hash. SQLite gathers the result before inserting, so reading the table that is being written
    // does not affect the outcome.
    SQLExecutePro(db,
                  QStringLiteral("INSERT INTO %1 (susid, ipaddress, surveyhash) SELECT susid, '', ? FROM %2 "
                                 "ORDER BY susid")
                      .arg(users, missing),
                  QStringLiteral("c1m6q6"), 0, {key});
}

// Upgrades by one structure instead of going to 1021: it runs the shared stages, creates the
// indices of 1014 and records the new number, all in its own transaction. It must therefore be
// called with none open, because SQLite does not nest BEGIN.
void clsVersiones::Version1013to1014(Database* db) {
    // Taken once at the start, so the date stored with the structure number is when the step
    // began.
    const QString moment = Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Checked before BEGIN and outside the try block, since the handler below uses db to roll
    // back.
    if (db == nullptr || !db->IsConnected()) {
        throw NilObjectException(QStringLiteral("Version1013to1014: no database"));
    }
    // Also outside the try block: if BEGIN is refused because a transaction is already open, the
    // exception leaves without rolling back work that belongs to the caller.
    SQLExecutePro(db, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("begining 1013 1014"));
    // The step's own transaction: what it began it ends, kept whole or not at all.
    try {
        // The indices go before the tables are rebuilt and are created after. Dropping a table
        // removes its indices too, so any made earlier on preguntas, paginas, condicionira or
        // filtros would be lost on the way.
        BorrarIndices(db);
        Stages1to9(db, kStages1013to1014);
        CreateIndices1014(db);
        // The shared stages end at c1m8q120 under this numbering, so the codes go on with 121 here
        // and 123 for the structure number.
        CorrectWhitePageColour(db, QStringLiteral("c1m8q121"), QStringLiteral("c1m8q122"));
        // Written last and in the same transaction, so the document says 1014 only when all the
        // changes before it are kept as well.
        SQLExecutePro(db,
                      QStringLiteral("UPDATE control_version SET valor = 1014, fecha = ? WHERE descripcion = "
                                     "'estructura'"),
                      QStringLiteral("c1m8q123"), 0, {moment});
        if (!db->Commit()) {
            // The message is read before anything else touches the connection, because the
            // rollback in the handler may replace it. A failed commit is thrown inside the try
            // block so that it takes the same way out as a refused statement.
            const QString reason = db->ErrorMessage();
            const QString code = QStringLiteral("commit 1013 1014");
            throw DBStructureException(
                ModExecutesQuerysSQLite::FailureText(code, reason, QStringLiteral("COMMIT")), code, reason,
                QStringLiteral("COMMIT"));
        }
    } catch (...) {
        // SQLite ends the transaction by itself after some errors, a full disk for example, and a
        // ROLLBACK would then fail.
        if (db->InTransaction()) {
            db->Rollback();
        }
        // Passes on the original exception with its type, code and SQL text, so the caller learns
        // which statement was refused.
        throw;
    }
}
