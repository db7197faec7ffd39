/*
 * Checks how cEncuesta turns the connection settings stored in a survey document into connection
 * values, table names and CREATE and INSERT statements. The tests store settings through
 * ParametrosDataBase or plain SQL and then ask a reader, which queries the document when a getter
 * is first called and keeps the answer; a changed setting therefore needs a new reader. The
 * helpers list getter results in a fixed order, so that one literal covers a whole group.
 * Statement texts come from named pieces replaced for the length of a scope, and are run on SQLite
 * files to see that they work.
 */
#include <functional>

#include "common/platform/Exceptions.h"
#include "common/text/NamedTextPieces.h"
#include "document/ParametrosDataBase.h"
#include "document/clsVersiones.h"
#include "webgen/SurveyFixture.h"
#include "webgen/cEncuesta.h"

namespace {

using ServerTablesReader = SurveyFixture;

// Small column texts in the form of the program's pieces, plain enough for SQLite to run.
const QByteArray kMySQLPiece =
    "#> server tables of the web survey\n"
    "ovusers = ovusers (userid INTEGER PRIMARY KEY, started TEXT)\n"
    "ovanswers = ovanswers (userid INTEGER, resid INTEGER)\n"
    "ovextras = ovextras (userid INTEGER, preid INTEGER, answer TEXT)\n"
    "ovinvitations = ovinvitations (email TEXT, code TEXT)\n"
    "ovcontrol = ovcontrol (attribute TEXT, value TEXT)\n"
    "ovanswerstmp = ovanswerstmp (userid INTEGER, resid INTEGER)\n"
    "ovextrastmp = ovextrastmp (userid INTEGER, preid INTEGER, answer TEXT)\n";
// The key left of the equals sign picks the line, and the text to its right follows CREATE TABLE,
// the prefix and an underscore: with prefix t1, ovusers gives CREATE TABLE t1_ovusers (userid
// SERIAL PRIMARY KEY, started TEXT). SQLite accepts SERIAL because it takes any type name.
const QByteArray kPostgreSQLPiece =
    "ovusers = ovusers (userid SERIAL PRIMARY KEY, started TEXT)\n"
    "ovanswers = ovanswers (userid INTEGER, resid INTEGER)\n"
    "ovextras = ovextras (userid INTEGER, preid INTEGER, answer TEXT)\n"
    "ovinvitations = ovinvitations (email TEXT, code TEXT)\n"
    "ovcontrol = ovcontrol (attribute TEXT, value TEXT)\n";

// Installs the given pieces for as long as it lives. The destructor leaves the shared pieces empty
// instead of putting earlier ones back, so scopes must follow one another, not nest. It also runs
// when an ASSERT ends a test early.
class PiecesScope {
  public:
    explicit PiecesScope(const NamedTextPieces::Dictionary& pieces) { NamedTextPieces::Replace(pieces); }
    ~PiecesScope() { NamedTextPieces::Replace({}); }
};

// The kind and every kind-bound connection value, joined by "|".
QString Connection(cEncuesta& e) {
    // Thirteen fields: the kind, five for MySQL, five for PostgreSQL, the SQLite file and the
    // prefix. Empty ones keep their bars, so a value in the wrong field changes the text. The port
    // stands before the database here, though the calls that store them take it after.
    return QStringList{QString::number(e.DatabaseType()),
                       e.MySQLHostname(),
                       e.MySQLUsername(),
                       e.MySQLPassword(),
                       e.MySQLPortnumber(),
                       e.MySQLDatabase(),
                       e.PostgreSQLHostname(),
                       e.PostgreSQLUsername(),
                       e.PostgreSQLPassword(),
                       e.PostgreSQLPortnumber(),
                       e.PostgreSQLDatabase(),
                       e.SQLiteDatabase(),
                       e.SQLTablePrefix()}
        .join('|');
}

QStringList Names(cEncuesta& e) {
    return {e.MySQLTableUsers(),        e.MySQLTableAnswers(),          e.MySQLTableExtras(),
            e.MySQLTableInvitations(),  e.MySQLTableControl(),          e.MySQLTableAnswersTmp(),
            e.MySQLTableExtrasTmp(),    e.PostgreSQLTableUsers(),       e.PostgreSQLTableAnswers(),
            e.PostgreSQLTableExtras(),  e.PostgreSQLTableInvitations(), e.PostgreSQLTableControl(),
            e.SQLiteTableUsers(),       e.SQLiteTableAnswers(),         e.SQLiteTableExtras(),
            e.SQLiteTableInvitations(), e.SQLiteTableControl(),         e.SQLiteTableAnswersTmp(),
            e.SQLiteTableExtrasTmp()};
}

QStringList MySQLCreates(cEncuesta& e) {
    return {e.MySQLCreateTableUsers(),          e.MySQLCreateTableAnswers(), e.MySQLCreateTableExtras(),
            e.MySQLCreateTableInvitations(),    e.MySQLCreateTableControl(), e.MySQLCreateTableAnswersTmp(),
            e.MySQLCreateTableExtraAnswersTmp()};
}

QStringList PostgreSQLCreates(cEncuesta& e) {
    return {e.PostgreSQLCreateTableUsers(), e.PostgreSQLCreateTableAnswers(), e.PostgreSQLCreateTableExtras(),
            e.PostgreSQLCreateTableInvitations(), e.PostgreSQLCreateTableControl()};
}

// Runs the statements on a new SQLite file and gives the tables it then holds.
QStringList CreatedTables(const QString& file, const QStringList& statements) {
    Database server;
    // EXPECT, since an ASSERT cannot stand in a function that returns a value; a failing statement
    // is reported and the rest still run.
    EXPECT_TRUE(server.Connect(file, Database::OpenMode::Create));
    for (const QString& sql : statements) {
        EXPECT_TRUE(server.Execute(sql)) << sql.toStdString() << ": " << server.ErrorMessage().toStdString();
    }
    return Rows(server, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
}

}  // namespace

TEST_F(ServerTablesReader, EachKindReadsItsOwnConnectionValues) {
    // Made and read before any server is stored: reading is what fixes its values, so the same
    // reader can be asked again after all the cases.
    cEncuesta first(&db);
    // A new survey: no kind, nothing read for any kind.
    EXPECT_EQ(Connection(first), "0||||||||||||");

    using P = ParametrosDataBase;
    // The cases run in order on one document, so the later ones also show that values of an
    // earlier kind do not appear: after two MySQL cases the PostgreSQL text has five empty MySQL
    // fields, and the SQLite text ends in an empty prefix although a3 was stored just before.
    // Access fills only the kind and the prefix, as none of the listed getters gives its path.
    const struct {
        const char* kind;
        std::function<int(P&)> choose;
        const char* values;
    } cases[] = {
        {"MySQL 3.23",
         [](P& p) { return p.InsertarConexionMySQL323Original("h1", "u1", "p'1", "d1", "3306", "a1"); },
         "1|h1|u1|p'1|3306|d1|||||||a1"},
        {"MySQL 4.1",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("h2", "u2", "p2", "d2", "", "a2"); },
         "2|h2|u2|p2||d2|||||||a2"},
        {"PostgreSQL",
         [](P& p) { return p.InsertarConexionPostgreOriginal("h3", "u3", "p3", "d3", "5432", "a3"); },
         "3||||||h3|u3|p3|5432|d3||a3"},
        {"SQLite", [](P& p) { return p.InsertarConexionSQLiteOriginal("/srv/data/answers.db"); },
         "8|||||||||||/srv/data/answers.db|"},
        {"Access without a DSN",
         [](P& p) { return p.InsertarConexionAccessPathOriginal("c:\\a.mdb", "", "a5"); }, "5||||||||||||a5"},
        {"MySQL 3.23 again, the other kinds' values kept",
         [](P& p) { return p.InsertarConexionMySQL323Original("h1", "u1", "p'1", "d1", "3306", "a1"); },
         "1|h1|u1|p'1|3306|d1|||||||a1"},
    };
    for (const auto& c : cases) {
        ParametrosDataBase server(&db);
        ASSERT_EQ(c.choose(server), 1) << c.kind;
        cEncuesta e(&db);
        EXPECT_EQ(Connection(e), c.values) << c.kind;
    }
    // A reader keeps the settings it read first: what the agreement gate judged is what a
    // generator writes, whatever changes while it writes.
    EXPECT_EQ(Connection(first), "0||||||||||||");
}

TEST_F(ServerTablesReader, TableNamesCarryThePrefixExceptOnSQLite) {
    // Without a stored prefix the underscore stays, giving _ovusers, while the SQLite names carry
    // neither.
    cEncuesta none(&db);
    EXPECT_EQ(Names(none),
              (QStringList{"_ovusers", "_ovanswers", "_ovextras", "_ovinvitations", "_ovcontrol",
                           "_ovanswerstmp", "_ovextrastmp", "_ovusers", "_ovanswers", "_ovextras",
                           "_ovinvitations", "_ovcontrol", "ovusers", "ovanswers", "ovextras",
                           "ovinvitations", "ovcontrol", "ovanswerstmp", "ovextrastmp"}));
    // The stored kind does not matter to the names: with MySQL chosen, the PostgreSQL ones carry
    // abc too.
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionMySQL41xOriginal("h", "u", "p", "d", "", "abc"), 1);
    cEncuesta e(&db);
    EXPECT_EQ(Names(e), (QStringList{"abc_ovusers", "abc_ovanswers", "abc_ovextras", "abc_ovinvitations",
                                     "abc_ovcontrol", "abc_ovanswerstmp", "abc_ovextrastmp", "abc_ovusers",
                                     "abc_ovanswers", "abc_ovextras", "abc_ovinvitations", "abc_ovcontrol",
                                     "ovusers", "ovanswers", "ovextras", "ovinvitations", "ovcontrol",
                                     "ovanswerstmp", "ovextrastmp"}));
    EXPECT_EQ(e.MySQLInsertHashControl("surveyhash", "1a2b"),
              "INSERT INTO abc_ovcontrol(attribute, value) VALUES('surveyhash','1a2b')");
    // Values go in as SQL values of each server.
    EXPECT_EQ(e.MySQLInsertHashControl("a", "it's\\"),
              "INSERT INTO abc_ovcontrol(attribute, value) VALUES('a','it''s\\\\')");
    // The quote is doubled for both servers, but the backslash only for MySQL, where it is an
    // escape character inside a string; PostgreSQL's standard strings take it literally.
    EXPECT_EQ(e.PostgreSQLInsertHashControl("a", "it's\\"),
              "INSERT INTO abc_ovcontrol(attribute, value) VALUES('a','it''s\\')");
}

TEST_F(ServerTablesReader, APrefixThatIsNoPlainNameIsNeverHandedOn) {
    // An empty prefix alone cannot tell unset from unusable, so the refused flag does: NULL and an
    // empty text are not refused, while a prefix with a space or quote, or with a digit first, is
    // refused and reads as empty. The prefix stands unquoted in the statements, which is why it
    // must be a plain name.
    const struct {
        QVariant stored;
        QString prefix;
        bool refused;
    } cases[] = {
        {QVariant(), "", false}, {"", "", false},
        {"t1", "t1", false},     {"t1_ovusers (x INT); DROP TABLE t2; --", "", true},
        {"t1'", "", true},       {"9t", "", true},
    };
    for (const auto& c : cases) {
        // Stored by another program, or before the settings checked it: the document still reads.
        ASSERT_TRUE(
            db.Execute("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = 'prefix'", {c.stored}));
        cEncuesta e(&db);
        EXPECT_EQ(e.SQLTablePrefix(), c.prefix) << c.stored.toString().toStdString();
        EXPECT_EQ(e.SQLTablePrefixRefused(), c.refused) << c.stored.toString().toStdString();
        EXPECT_EQ(e.MySQLTableControl(), c.prefix + "_ovcontrol");
    }
}

TEST_F(ServerTablesReader, CreateStatementsRunOnARealDatabaseAndTheControlRowHoldsTheHash) {
    PiecesScope pieces({{"MySQLCreateTable", kMySQLPiece}, {"PostgreSQLCreateTable", kPostgreSQLPiece}});
    // PostgreSQL is the stored kind, yet the MySQL statements are built as well, from their own
    // piece and the same prefix.
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionPostgreOriginal("h", "u", "p", "d", "", "t1"), 1);
    ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
    cEncuesta e(&db);
    const QString hash = e.SurveyHash();
    ASSERT_EQ(hash.size(), 10);

    const QStringList mysql = MySQLCreates(e);
    EXPECT_EQ(mysql, (QStringList{
                         "CREATE TABLE t1_ovusers (userid INTEGER PRIMARY KEY, started TEXT)",
                         "CREATE TABLE t1_ovanswers (userid INTEGER, resid INTEGER)",
                         "CREATE TABLE t1_ovextras (userid INTEGER, preid INTEGER, answer TEXT)",
                         "CREATE TABLE t1_ovinvitations (email TEXT, code TEXT)",
                         "CREATE TABLE t1_ovcontrol (attribute TEXT, value TEXT)",
                         "CREATE TABLE t1_ovanswerstmp (userid INTEGER, resid INTEGER)",
                         "CREATE TABLE t1_ovextrastmp (userid INTEGER, preid INTEGER, answer TEXT)",
                     }));
    // The insert is appended last because it needs t1_ovcontrol. Only the hash goes through the
    // MySQL form: SQLite has no backslash escapes and would store a doubled backslash as two.
    EXPECT_EQ(CreatedTables(folder.file("mysql-like.db"),
                            mysql + QStringList{e.MySQLInsertHashControl("surveyhash", hash)}),
              (QStringList{"t1_ovanswers", "t1_ovanswerstmp", "t1_ovcontrol", "t1_ovextras", "t1_ovextrastmp",
                           "t1_ovinvitations", "t1_ovusers"}));

    const QStringList postgresql = PostgreSQLCreates(e);
    EXPECT_EQ(postgresql.first(), "CREATE TABLE t1_ovusers (userid SERIAL PRIMARY KEY, started TEXT)");
    EXPECT_EQ(CreatedTables(folder.file("postgresql-like.db"),
                            postgresql + QStringList{e.PostgreSQLInsertHashControl("surveyhash", hash),
                                                     e.PostgreSQLInsertHashControl("note", "it's")}),
              (QStringList{"t1_ovanswers", "t1_ovcontrol", "t1_ovextras", "t1_ovinvitations", "t1_ovusers"}));

    // Reopened read-only, so the rows are read from the files and not through the connections that
    // wrote them. Rows joins the columns with a bar.
    for (const char* file : {"mysql-like.db", "postgresql-like.db"}) {
        Database server;
        ASSERT_TRUE(server.Connect(folder.file(file), Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(server, "SELECT attribute, value FROM t1_ovcontrol WHERE attribute = 'surveyhash'"),
                  QStringList{"surveyhash|" + hash})
            << file;
    }
    Database server;
    ASSERT_TRUE(server.Connect(folder.file("postgresql-like.db"), Database::OpenMode::ReadOnly));
    EXPECT_EQ(Scalar(server, "SELECT value FROM t1_ovcontrol WHERE attribute = 'note'"), "it's");
}

TEST_F(ServerTablesReader, AMissingLineOrPieceOfTheCreateStatements) {
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionMySQL323Original("h", "u", "p", "d", "", "t1"), 1);
    {
        cEncuesta e(&db);
        PiecesScope pieces({{"MySQLCreateTable", "ovusers = ovusers (id INTEGER)\n"}});
        EXPECT_EQ(e.MySQLCreateTableUsers(), "CREATE TABLE t1_ovusers (id INTEGER)");
        // A piece without the table's line yields just the start of the statement, whereas a
        // missing piece raises an exception that names it.
        EXPECT_EQ(e.MySQLCreateTableControl(), "CREATE TABLE t1_");
        EXPECT_EQ(FailureOf<ZuzidarIvedudException>([&] { e.PostgreSQLCreateTableUsers(); }),
                  "Framework Fatal Error - PostgreSQLCreateTable not found");
    }
    // The statements are built whatever the kind, the prefix read where it stands.
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionSQLiteOriginal("/srv/a.db"), 1);
    // The first scope has ended with its block, so its destructor cannot empty these pieces.
    PiecesScope pieces({{"PostgreSQLCreateTable", kPostgreSQLPiece}});
    // The prefix t1 stored at the start no longer reads once SQLite is the kind, so the name falls
    // back to _ovcontrol.
    cEncuesta e(&db);
    EXPECT_EQ(e.PostgreSQLCreateTableControl(), "CREATE TABLE _ovcontrol (attribute TEXT, value TEXT)");
}

TEST_F(ServerTablesReader, AFailedStatementNamesTheValueInHexadecimal) {
    // Making a reader does not yet read the settings, so the missing table shows only when a
    // getter is called. A failed read is not kept as an answer: the second getter fails on the
    // prefix again.
    cEncuesta e(&db);
    Sql("DROP TABLE bdddconexionoriginal");
    // "SQLTablePrefix" and "DatabaseType" as hexadecimal character codes.
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.SQLTablePrefix(); }), "53514C5461626C65507265666978");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.MySQLTableUsers(); }), "53514C5461626C65507265666978");
    // A server value asks for the kind first, so the failure names DatabaseType and not the host.
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.MySQLHostname(); }), "446174616261736554797065");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.DatabaseType(); }), "446174616261736554797065");
}
