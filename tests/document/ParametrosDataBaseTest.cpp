// The results server of the web survey: the kinds list, each setter's refusals and rows read back
// through the settings record, kinds keeping their values, and the single HTTP access row.
#include <QFileInfo>
#include <functional>

#include "document/ParametrosDataBase.h"
#include "document/ServerKinds.h"
#include "document/SettingsFixture.h"

namespace {

// Drives the class that stores the survey's results server settings and checks the outcome twice:
// in the raw table rows, and through SurveySettings::Read, which turns the same rows into typed
// fields. The database server settings are key and value rows, so a setter's effect is looked up
// by key; the HTTP access is a row of columns compared as one joined line. Both fixtures put a
// Stored or Value helper for the raw side next to a Read helper for the record side. Most tests
// walk a table of cases on one database, so rows written by one case are still there for the next
// unless the test removes them.
const char* const kAllKeys[] = {
    "databasetype", "mysql323host",   "mysql323user", "mysql323pass", "mysql323port", "mysql323db",
    "mysql41xhost", "mysql41xuser",   "mysql41xpass", "mysql41xport", "mysql41xdb",   "postgrehost",
    "postgreuser",  "postgrepass",    "postgreport",  "postgredb",    "accessdsn",    "accessdsnpass",
    "accesspath",   "accesspathpass", "mssqldsn",     "sqlitedb",     "prefix",
};

// Raw values and record values are kept apart because they differ on purpose: Value shows "NULL"
// for a row without a value and "NO ROW" for a missing one, while the record gives an empty text
// for both.
class ServerSettings : public SettingsTest {
  protected:
    QStringList Stored() {
        // Ordered by rowid so that two snapshots of an untouched table compare equal as lists.
        return Rows(*db(), "SELECT atributo, valor FROM bdddconexionoriginal ORDER BY rowid");
    }
    QString Value(const QString& key) { return Setting("bdddconexionoriginal", key, "atributo"); }
    QMap<QString, QString> Read() { return SettingsByKey(SurveySettings::Read(db())); }
};

// Ties three things that must agree: the enumerator, the number kept in the survey file and the
// catalogue's own text. The stored number is written out as a plain integer, so renumbering an
// enumerator fails here instead of quietly changing what existing surveys mean.
TEST_F(ServerSettings, EveryNamedKindIsItsCatalogueRowAndItsFamily) {
    using ServerKinds::Family;
    const struct {
        ServerKinds::Numero numero;
        int stored;
        // Compared exactly, so the blank at the end of the MySQL 3.23 name counts.
        const char* catalogo;
        Family family;
    } kinds[] = {
        {ServerKinds::kMySql323, 1, "MySQL 3.23.x - 4.0.x ", Family::MySql},
        {ServerKinds::kMySql41x, 2, "MySQL 4.1.x - 5.x", Family::MySql},
        {ServerKinds::kPostgreSql, 3, "PostgreSQL", Family::PostgreSql},
        {ServerKinds::kAccessDsn, 4, "MS-Access DSN", Family::None},
        {ServerKinds::kAccessPath, 5, "MS-Access DSN-Less", Family::None},
        {ServerKinds::kMsSqlDsn, 6, "MS-SQL DSN", Family::None},
        {ServerKinds::kSqlite, 8, "SQLite", Family::Sqlite},
    };
    // An assertion, not an expectation: the loop indexes All() with the positions of this table,
    // and a shorter list would be read past its end.
    ASSERT_EQ(ServerKinds::All().size(), std::size(kinds));
    for (qsizetype i = 0; i < qsizetype(std::size(kinds)); ++i) {
        const auto& k = kinds[i];
        SCOPED_TRACE(k.stored);
        EXPECT_EQ(static_cast<int>(k.numero), k.stored);
        // The list has to be in this table's order. Position and number part ways at the end: the
        // entry at index 6 is number 8, because 7 is skipped.
        EXPECT_EQ(ServerKinds::All()[i].number, k.stored);
        EXPECT_EQ(Scalar(*db(), QStringLiteral("SELECT tipo FROM bddctipos WHERE tdbid = %1").arg(k.stored)),
                  QString::fromLatin1(k.catalogo));
        EXPECT_EQ(ServerKinds::FamilyOf(k.numero), k.family);
    }
    // The catalogue's HTTP row keeps no answers: no kind.
    EXPECT_EQ(Scalar(*db(), "SELECT tipo FROM bddctipos WHERE tdbid = 7"), "HTTP");
    // Number 7 is in the catalogue, yet looking it up gives a null pointer, so a caller of Find
    // has to test the result before using it.
    EXPECT_EQ(ServerKinds::Find(7), nullptr);
}

TEST_F(ServerSettings, KindsListAndNoKindInANewSurvey) {
    ParametrosDataBase server(db());
    // The lists start with an entry of their own, so the comparisons below also prove that the
    // call replaces what was in them and does not append.
    QList<int> ids{42};
    QStringList names{"old"};
    ASSERT_EQ(server.ObtenerTiposDataBase(ids, names), 1);
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(names, (QStringList{"MySQL 3.23.x - 4.0.x ", "MySQL 4.1.x - 5.x", "PostgreSQL", "MS-Access DSN",
                                  "MS-Access DSN-Less", "MS-SQL DSN", "HTTP", "SQLite"}));

    // A new survey has no chosen kind, so serverKind is null and the server fields equal a default
    // constructed Server.
    EXPECT_EQ(SurveySettings::Read(db()).serverKind, nullptr);
    EXPECT_EQ(SurveySettings::Read(db()).server, SurveySettings::Server());
    // The empty text is no kind either.
    Run("UPDATE bdddconexionoriginal SET valor = '' WHERE atributo = 'databasetype'");
    EXPECT_EQ(SurveySettings::Read(db()).serverKind, nullptr);
}

// Pins which refusal wins when several arguments are bad. For the MySQL and PostgreSQL kinds the
// order is host, prefix, database; the DSN and path kinds look at the DSN or path first and the
// prefix second. Reordering the checks in a setter changes the answer a caller gets.
TEST_F(ServerSettings, SettersRefuseInTheirOrderAndWriteNothing) {
    using P = ParametrosDataBase;
    const struct {
        const char* why;
        // The setters take different numbers of arguments, so each case wraps its call in a lambda
        // to share one table. For the MySQL and PostgreSQL setters the arguments run host, user,
        // password, database, port, prefix: the database comes before the port.
        std::function<int(P&)> set;
        int result;
    } cases[] = {
        {"MySQL 3.23, all empty: host first",
         [](P& p) { return p.InsertarConexionMySQL323Original("", "u", "p", "", "1", ""); }, P::kSinHost},
        {"MySQL 3.23, prefix before database",
         [](P& p) { return p.InsertarConexionMySQL323Original("h", "u", "p", "", "1", ""); }, P::kSinPrefijo},
        {"MySQL 3.23, database",
         [](P& p) { return p.InsertarConexionMySQL323Original("h", "u", "p", "", "1", "x_"); },
         P::kSinBaseDatos},
        {"MySQL 4.1, host",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("", "", "", "d", "", "x_"); }, P::kSinHost},
        {"MySQL 4.1, prefix",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("h", "", "", "d", "", ""); }, P::kSinPrefijo},
        {"MySQL 4.1, database",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("h", "", "", "", "", "x_"); },
         P::kSinBaseDatos},
        {"PostgreSQL, host", [](P& p) { return p.InsertarConexionPostgreOriginal("", "", "", "", "", ""); },
         P::kSinHost},
        {"PostgreSQL, prefix",
         [](P& p) { return p.InsertarConexionPostgreOriginal("h", "", "", "d", "", ""); }, P::kSinPrefijo},
        {"PostgreSQL, database",
         [](P& p) { return p.InsertarConexionPostgreOriginal("h", "", "", "", "", "x_"); }, P::kSinBaseDatos},
        {"Access DSN, dsn first", [](P& p) { return p.InsertarConexionAccessDSNOriginal("", "p", ""); },
         P::kSinDSN},
        {"Access DSN, prefix", [](P& p) { return p.InsertarConexionAccessDSNOriginal("dsn", "p", ""); },
         P::kSinPrefijo},
        {"Access path, path first", [](P& p) { return p.InsertarConexionAccessPathOriginal("", "p", ""); },
         P::kSinRuta},
        {"Access path, prefix",
         [](P& p) { return p.InsertarConexionAccessPathOriginal("c:\\a.mdb", "", ""); }, P::kSinPrefijo},
        {"MS-SQL DSN, dsn first", [](P& p) { return p.InsertarConexionMSSQLDSNOriginal("", ""); },
         P::kSinDSN},
        {"MS-SQL DSN, prefix", [](P& p) { return p.InsertarConexionMSSQLDSNOriginal("dsn", ""); },
         P::kSinPrefijo},
        {"SQLite, file name", [](P& p) { return p.InsertarConexionSQLiteOriginal(""); }, P::kSinBaseDatos},
        // The prefix reaches the server's SQL and the generated PHP unquoted.
        {"MySQL 3.23, prefix with SQL in it, before database",
         [](P& p) { return p.InsertarConexionMySQL323Original("h", "u", "p", "", "1", "t1;DROP TABLE x"); },
         P::kPrefijoNoValido},
        {"MySQL 4.1, prefix with a quote",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("h", "", "", "d", "", "t1'"); },
         P::kPrefijoNoValido},
        {"PostgreSQL, prefix starting with a digit",
         [](P& p) { return p.InsertarConexionPostgreOriginal("h", "", "", "d", "", "1t"); },
         P::kPrefijoNoValido},
        {"Access DSN, prefix with a blank",
         [](P& p) { return p.InsertarConexionAccessDSNOriginal("dsn", "p", "t 1"); }, P::kPrefijoNoValido},
        {"Access path, prefix too long",
         [](P& p) { return p.InsertarConexionAccessPathOriginal("c:\\a.mdb", "", QString(33, 'a')); },
         P::kPrefijoNoValido},
        {"MS-SQL DSN, prefix with a dollar",
         [](P& p) { return p.InsertarConexionMSSQLDSNOriginal("dsn", "t$"); }, P::kPrefijoNoValido},
    };
    // Taken once, before the first case, so a refused setter that had already written the kind or
    // some of its values would show up as a difference.
    const QStringList before = Stored();
    for (const auto& c : cases) {
        ParametrosDataBase server(db());
        EXPECT_EQ(c.set(server), c.result) << c.why;
        EXPECT_EQ(Stored(), before) << c.why;
    }
}

// The cases share one database, and all of them write databasetype and prefix. The checks
// therefore stand inside the loop: after the second case the prefix is "b_" and the first case's
// "a_" is gone.
TEST_F(ServerSettings, EachSetterStoresItsKindAndValues) {
    using P = ParametrosDataBase;
    const struct {
        const char* name;
        std::function<int(P&)> set;
        QList<QPair<QString, QString>> stored;
    } cases[] = {
        {"MySQL 3.23",
         [](P& p) { return p.InsertarConexionMySQL323Original("h1", "u1", "p1", "d1", "3306", "a_"); },
         {{"databasetype", "1"},
          {"mysql323host", "h1"},
          {"mysql323user", "u1"},
          {"mysql323pass", "p1"},
          {"mysql323port", "3306"},
          {"mysql323db", "d1"},
          {"prefix", "a_"}}},
        {"MySQL 4.1",
         [](P& p) { return p.InsertarConexionMySQL41xOriginal("h2", "u2", "p2", "d2", "3307", "b_"); },
         {{"databasetype", "2"},
          {"mysql41xhost", "h2"},
          {"mysql41xuser", "u2"},
          {"mysql41xpass", "p2"},
          {"mysql41xport", "3307"},
          {"mysql41xdb", "d2"},
          {"prefix", "b_"}}},
        {"PostgreSQL",
         [](P& p) { return p.InsertarConexionPostgreOriginal("h3", "u3", "p3", "d3", "5432", "c_"); },
         {{"databasetype", "3"},
          {"postgrehost", "h3"},
          {"postgreuser", "u3"},
          {"postgrepass", "p3"},
          {"postgreport", "5432"},
          {"postgredb", "d3"},
          {"prefix", "c_"}}},
        {"Access DSN",
         [](P& p) { return p.InsertarConexionAccessDSNOriginal("dsn4", "", "d_"); },
         {{"databasetype", "4"}, {"accessdsn", "dsn4"}, {"accessdsnpass", ""}, {"prefix", "d_"}}},
        {"Access path",
         [](P& p) { return p.InsertarConexionAccessPathOriginal("c:\\s.mdb", "p5", "e_"); },
         {{"databasetype", "5"}, {"accesspath", "c:\\s.mdb"}, {"accesspathpass", "p5"}, {"prefix", "e_"}}},
        {"MS-SQL DSN",
         [](P& p) { return p.InsertarConexionMSSQLDSNOriginal("dsn6", "f_"); },
         {{"databasetype", "6"}, {"mssqldsn", "dsn6"}, {"prefix", "f_"}}},
        {"SQLite",
         [](P& p) { return p.InsertarConexionSQLiteOriginal("answers.sqlite"); },
         {{"databasetype", "8"}, {"sqlitedb", "answers.sqlite"}, {"prefix", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParametrosDataBase server(db());
        ASSERT_EQ(c.set(server), 1);
        const QMap<QString, QString> read = Read();
        for (const auto& [key, value] : c.stored) {
            EXPECT_EQ(Value(key), value) << key.toStdString();
            // The fallback text tells a key the record left out from one it read as empty;
            // SQLite's empty prefix would otherwise match a missing key.
            EXPECT_EQ(read.value(key, "NOT READ"), value) << key.toStdString();
        }
    }
    // Seven setters have run and the count is still the 23 keys listed in kAllKeys, so they
    // updated the existing rows and inserted no duplicates.
    EXPECT_EQ(CountRows("bdddconexionoriginal"), 23);
}

// Choosing another kind must not erase the values typed for an earlier one. Three setters run in
// turn, and the first two kinds' values are looked up again after the third.
TEST_F(ServerSettings, KindsKeepTheirValuesAndTheReadFillsEveryKey) {
    ParametrosDataBase server(db());
    ASSERT_EQ(server.InsertarConexionMySQL323Original("my.host", "", "", "survey", "", "ov_"), 1);
    QMap<QString, QString> read = Read();
    for (const char* key : kAllKeys) {
        // Presence is asserted first because value() on a missing key also returns an empty text,
        // which would let the checks below pass for the wrong reason.
        ASSERT_TRUE(read.contains(key)) << key;
    }
    EXPECT_EQ(read.value("databasetype"), "1");
    for (const char* empty : {"mysql323user", "mysql323pass", "mysql323port"}) {
        EXPECT_EQ(Value(empty), "") << empty;  // stored as empty texts, not NULL
    }
    // The PostgreSQL setter has not run yet, so its row holds no value; the record turns that into
    // an empty text.
    EXPECT_EQ(Value("postgrehost"), "NULL");
    EXPECT_EQ(read.value("postgrehost"), "");
    // The chosen kind's values as typed fields.
    SurveySettings record = SurveySettings::Read(db());
    // The fields run host, user, password, port, database, unlike the setter's arguments, where
    // the database precedes the port. Here the three in the middle are empty.
    EXPECT_EQ(record.server, (SurveySettings::Server{"my.host", "", "", "", "survey"}));
    EXPECT_EQ(record.tablePrefix, "ov_");

    // The quotes in the user and password must come back unchanged, which they would not if the
    // text were pasted into the SQL as it stands.
    ASSERT_EQ(server.InsertarConexionPostgreOriginal("pg.host", "O'Neil", "pa'ss", "db", "5432", "p_"), 1);
    ASSERT_EQ(server.InsertarConexionSQLiteOriginal("data/answers.db"), 1);
    read = Read();
    EXPECT_EQ(read.value("databasetype"), "8");
    EXPECT_EQ(read.value("mysql323host"), "my.host");
    EXPECT_EQ(read.value("mysql323db"), "survey");
    EXPECT_EQ(read.value("postgreuser"), "O'Neil");
    EXPECT_EQ(read.value("postgrepass"), "pa'ss");
    EXPECT_EQ(read.value("sqlitedb"), "data/answers.db");
    // The prefix is one row shared by the kinds, and the SQLite setter takes none, so it empties
    // the "p_" left by PostgreSQL.
    EXPECT_EQ(read.value("prefix"), "");
    record = SurveySettings::Read(db());
    // For SQLite the file name is read into the database field, and the other four stay empty.
    EXPECT_EQ(record.server, (SurveySettings::Server{"", "", "", "", "data/answers.db"}));
    // The values of a kind that is not the chosen one remain reachable through StoredServer.
    EXPECT_EQ(record.StoredServer(ServerKinds::kPostgreSql),
              (SurveySettings::Server{"pg.host", "O'Neil", "pa'ss", "5432", "db"}));
}

// Two rows are deleted but only PostgreSQL is set. Its port row is made again with "5433", while
// sqlitedb stays without a row, since the setter leaves other kinds' keys alone.
TEST_F(ServerSettings, MissingRowIsInsertedAndAKeyWithoutARowReadsEmpty) {
    Run("DELETE FROM bdddconexionoriginal WHERE atributo IN ('postgreport', 'sqlitedb')");
    ParametrosDataBase server(db());
    ASSERT_EQ(server.InsertarConexionPostgreOriginal("h", "u", "p", "d", "5433", "x_"), 1);
    EXPECT_EQ(Value("postgreport"), "5433");
    EXPECT_EQ(Value("sqlitedb"), "NO ROW");
    const QMap<QString, QString> read = Read();
    EXPECT_EQ(read.value("sqlitedb"), "");
    EXPECT_EQ(read.value("postgreport"), "5433");
}

// ---- HTTP access ----

class HttpAccess : public SettingsTest {
  protected:
    QStringList Stored() {
        return Rows(*db(), "SELECT url, username, password, endid FROM bdddhttp ORDER BY rowid");
    }
    // The row as the settings record reads it.
    QStringList Read() {
        // The first item says whether a row exists, because the empty texts alone could not tell a
        // missing row from a blank one.
        const SurveySettings s = SurveySettings::Read(db());
        return {s.resultsStored ? "row" : "none", s.resultsUrl, s.resultsUser, s.resultsPassword,
                QString::number(s.resultsEndid)};
    }
};

TEST_F(HttpAccess, SingleRowIsInsertedThenUpdated) {
    ParametrosDataBase server(db());
    // Without a row the encoding id reads -1.
    EXPECT_EQ(Read(), (QStringList{"none", "", "", "", "-1"}));

    ASSERT_EQ(server.InsertarConexionHTTP("http://example.org/survey.php", "", "", 2), 1);
    EXPECT_EQ(Read(), (QStringList{"row", "http://example.org/survey.php", "", "", "2"}));

    // What the download dialog does on its next OK.
    ASSERT_EQ(server.ActualizarURLHTTP("http://example.org/it's.php"), 1);
    ASSERT_EQ(server.ActualizarUsernameHTTP("O'Hara"), 1);
    ASSERT_EQ(server.ActualizarPasswordHTTP("p'w\"d"), 1);
    ASSERT_EQ(server.ActualizarEndIDHTTP(1), 1);
    // The four updates each changed their own column of the same row. Comparing with a list of one
    // line also proves that no second row was added.
    EXPECT_EQ(Stored(), QStringList{"http://example.org/it's.php|O'Hara|p'w\"d|1"});
    EXPECT_EQ(Read(), (QStringList{"row", "http://example.org/it's.php", "O'Hara", "p'w\"d", "1"}));
}

// An update before any row existed used to answer 1 and keep nothing.
TEST_F(HttpAccess, UpdateWithoutARowStartsTheRow) {
    const struct {
        const char* name;
        std::function<int(ParametrosDataBase&)> update;
        // The expected line is address, user, password and encoding id joined by bars. Starting a
        // row through one column leaves the other texts empty and the id NULL, so setting only the
        // user gives "|ana||NULL".
        const char* row;
    } cases[] = {
        {"address", [](ParametrosDataBase& p) { return p.ActualizarURLHTTP("http://x/s.php"); },
         "http://x/s.php|||NULL"},
        {"user", [](ParametrosDataBase& p) { return p.ActualizarUsernameHTTP("ana"); }, "|ana||NULL"},
        {"password", [](ParametrosDataBase& p) { return p.ActualizarPasswordHTTP("pw"); }, "||pw|NULL"},
        {"encoding", [](ParametrosDataBase& p) { return p.ActualizarEndIDHTTP(5); }, "|||5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case; otherwise the row started by the previous case would be
        // updated and the insertion never tried again.
        Run("DELETE FROM bdddhttp");
        ParametrosDataBase server(db());
        ASSERT_EQ(c.update(server), 1);
        EXPECT_EQ(Stored(), QStringList{c.row});
        EXPECT_EQ(Read().first(), "row");
    }
    // A row whose encoding id is NULL reads 0, distinct from the -1 of no row at all.
    Run("DELETE FROM bdddhttp; INSERT INTO bdddhttp VALUES ('u', 'n', 'p', NULL)");
    EXPECT_EQ(Read().last(), "0");
}

// InsertarConexionHTTP adds a row even when one exists, and an update is not limited to one row:
// the password becomes "same" in both, while the other columns keep their values.
TEST_F(HttpAccess, TwoRowsAreBothUpdatedAndTheFirstIsRead) {
    ParametrosDataBase server(db());
    ASSERT_EQ(server.InsertarConexionHTTP("first", "a", "b", 1), 1);
    ASSERT_EQ(server.InsertarConexionHTTP("second", "c", "d", 2), 1);
    EXPECT_EQ(Read(), (QStringList{"row", "first", "a", "b", "1"}));
    ASSERT_EQ(server.ActualizarPasswordHTTP("same"), 1);
    EXPECT_EQ(Stored(), (QStringList{"first|a|same|1", "second|c|same|2"}));
}

}  // namespace
