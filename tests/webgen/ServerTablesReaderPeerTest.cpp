// The server tables as the survey reader writes their statements from the program's pieces, run on
// real MariaDB (kinds 1 and 2) and PostgreSQL (kind 3) servers: every table is made under the
// reader's name, the hash row reads back, and a value with a quote and a backslash is stored
// exactly as given.
#include "document/ParametrosDataBase.h"
#include "document/clsVersiones.h"
#include "support/peers/Peers.h"
#include "webgen/PhpFixture.h"
#include "webgen/cEncuesta.h"

namespace {

// Adds to the survey fixture what both server tests share: storing a server of a chosen kind, the
// hexadecimal form in which stored values are compared, and the pieces the CREATE statements are
// built from.
class ServerTablesOnServers : public SurveyFixture {
  protected:
    // The server of the kind with the table prefix "t1", and the survey's key.
    void StoreServer(int kind) {
        // The three calls take host, user, password, database, port and prefix in the same order,
        // with the port left empty. A kind other than 1 or 2 stores a PostgreSQL server.
        ParametrosDataBase server(&db);
        const int stored =
            kind == 1   ? server.InsertarConexionMySQL323Original("127.0.0.1", "u", "p", "d", "", "t1")
            : kind == 2 ? server.InsertarConexionMySQL41xOriginal("127.0.0.1", "u", "p", "d", "", "t1")
                        : server.InsertarConexionPostgreOriginal("127.0.0.1", "u", "p", "d", "", "t1");
        ASSERT_EQ(stored, 1) << kind;
        // SurveyHash() reads empty until a key has been generated, so without this the surveyhash
        // row would hold an empty value.
        ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
    }

    static QString Hex(const QString& text) { return QString::fromLatin1(text.toUtf8().toHex().toUpper()); }

    ProgramPieces pieces;
};

}  // namespace

TEST_F(ServerTablesOnServers, MariaDbHoldsTheSevenTablesOfKindsOneAndTwo) {
    MariaDbServer& server = MariaDbServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    for (const int kind : {1, 2}) {
        // The server is stored before the reader is made, because a reader keeps the settings it
        // read first. The second pass replaces kind 1 with kind 2 in the same document.
        StoreServer(kind);
        cEncuesta e(&db);
        // Both kinds make tables of the same names, and SHOW TABLES lists everything in the
        // database, so each pass needs a database of its own.
        const PeerDatabase database = server.CreateDatabase("readers");
        ASSERT_FALSE(database.name.isEmpty());
        // The control table has to exist before the two inserts, which therefore come last.
        const QStringList statements = {e.MySQLCreateTableControl(),
                                        e.MySQLCreateTableUsers(),
                                        e.MySQLCreateTableAnswers(),
                                        e.MySQLCreateTableExtras(),
                                        e.MySQLCreateTableInvitations(),
                                        e.MySQLCreateTableAnswersTmp(),
                                        e.MySQLCreateTableExtraAnswersTmp(),
                                        e.MySQLInsertHashControl("surveyhash", e.SurveyHash()),
                                        e.MySQLInsertHashControl("note", "it's\\")};
        const CommandResult made = server.Sql(database.name, statements.join(";\n") + ";\nSHOW TABLES;\n");
        ASSERT_TRUE(made.ok()) << made.output.toStdString();
        QStringList names = {e.MySQLTableControl(),  e.MySQLTableUsers(),       e.MySQLTableAnswers(),
                             e.MySQLTableExtras(),   e.MySQLTableInvitations(), e.MySQLTableAnswersTmp(),
                             e.MySQLTableExtrasTmp()};
        // Sorted because SHOW TABLES lists the names alphabetically, not in order of creation.
        names.sort();
        EXPECT_EQ(made.output, names.join('\n') + '\n') << kind;
        const CommandResult values =
            server.Sql(database.name,
                       "SELECT value FROM t1_ovcontrol WHERE attribute = 'surveyhash';\n"
                       "SELECT HEX(value) FROM t1_ovcontrol WHERE attribute = 'note';\n");
        ASSERT_TRUE(values.ok()) << values.output.toStdString();
        EXPECT_EQ(values.output, e.SurveyHash() + '\n' + Hex("it's\\") + '\n') << kind;
    }
}

TEST_F(ServerTablesOnServers, PostgreSqlHoldsTheFiveTablesOfKindThree) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    StoreServer(3);
    cEncuesta e(&db);
    const PeerDatabase database = server.CreateDatabase("readers");
    ASSERT_FALSE(database.name.isEmpty());
    const QStringList statements = {e.PostgreSQLCreateTableControl(),
                                    e.PostgreSQLCreateTableUsers(),
                                    e.PostgreSQLCreateTableAnswers(),
                                    e.PostgreSQLCreateTableExtras(),
                                    e.PostgreSQLCreateTableInvitations(),
                                    e.PostgreSQLInsertHashControl("surveyhash", e.SurveyHash()),
                                    e.PostgreSQLInsertHashControl("note", "it's\\")};
    // Everything runs in one call, so the output is the three results one after another: five
    // names, the hash, then the hexadecimal value. encode() gives lower-case digits, hence upper()
    // to match Hex(). The public schema leaves out the server's own catalogue tables.
    const CommandResult made =
        server.Sql(database.name,
                   statements.join(";\n") +
                       ";\nSELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename;\n"
                       "SELECT value FROM t1_ovcontrol WHERE attribute = 'surveyhash';\n"
                       "SELECT upper(encode(convert_to(value, 'UTF8'), 'hex')) FROM t1_ovcontrol "
                       "WHERE attribute = 'note';\n");
    ASSERT_TRUE(made.ok()) << made.output.toStdString();
    QStringList names = {e.PostgreSQLTableControl(), e.PostgreSQLTableUsers(), e.PostgreSQLTableAnswers(),
                         e.PostgreSQLTableExtras(), e.PostgreSQLTableInvitations()};
    names.sort();
    EXPECT_EQ(made.output, names.join('\n') + '\n' + e.SurveyHash() + '\n' + Hex("it's\\") + '\n');
}
