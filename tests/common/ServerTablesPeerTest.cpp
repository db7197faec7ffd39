// The CREATE TABLE statements of the server tables, as the readers assemble them from the store,
// run on real MariaDB and PostgreSQL servers and hold the rows the survey script writes.
#include <gtest/gtest.h>

#include "app/AppStartup.h"
#include "common/text/NamedTextPieces.h"
#include "support/TestSupport.h"
#include "support/peers/Peers.h"

using gRutinasGlobales::MySQLCreateTableQuery;
using gRutinasGlobales::PostgreSQLCreateTableQuery;

namespace {

// The queries are assembled from named text pieces, so each test loads them first and empties the
// store afterwards; tests that run later in the same process then do not find them there.
class ServerTables : public ::testing::Test {
  protected:
    void SetUp() override { AppStartup::CargaFramework(); }
    void TearDown() override { NamedTextPieces::Replace({}); }

    // "CREATE TABLE " + prefix + "_" + the piece's text for each word, as the install script has them.
    static QString CreateStatements(const QStringList& words, QString (*query)(const QString&)) {
        // The prefix is glued straight onto the definition, which therefore has to begin with the
        // table's own name: "ovusers (" becomes "CREATE TABLE srv_ovusers (". An empty definition
        // would give a statement without a usable name.
        QString sql;
        for (const QString& word : words) {
            const QString definition = query(word);
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(definition.startsWith(word + " (")) << word.toStdString();
            sql += QStringLiteral("CREATE TABLE srv_") + definition + QStringLiteral(";\n");
        }
        return sql;
    }

    // What the survey script writes: a respondent, an answer, an open text, an invitee, the hash.
    static QString SampleRows(const QString& now) {
        // The key columns are left out, so the server must number the rows itself, and the 1 in
        // susid and sreid relies on that numbering starting at 1 in a new database. The argument
        // is put in as SQL, not as a quoted string, at both places marked %1.
        return QStringLiteral(
                   "INSERT INTO srv_ovcontrol(attribute, value) VALUES('surveyhash','0123abcd');\n"
                   "INSERT INTO srv_ovusers (ipaddress, surveyhash, cookie, answerdate) "
                   "VALUES ('2001:db8::1', '0123abcd', 'c0ffee', %1);\n"
                   "INSERT INTO srv_ovanswers (susid, preid, resid) VALUES (1, 12, -1);\n"
                   "INSERT INTO srv_ovextras (sreid, extraanswer) VALUES (1, 'a|b ñ');\n"
                   "INSERT INTO srv_ovinvitations (username, email, extradata, invitationcode, "
                   "invitationdate) "
                   "VALUES ('Ana', 'ana@example.org', '', 'k1', %1);\n")
            .arg(now);
    }
};

const QStringList kBothKinds = {"ovcontrol", "ovusers", "ovanswers", "ovextras", "ovinvitations"};
// These go only to the MariaDB query; the PostgreSQL one answers them with an empty text, which
// CreateStatements would report as a failure.
const QStringList kMySqlOnly = {"ovanswerstmp", "ovextrastmp"};

}  // namespace

TEST_F(ServerTables, CreateAndHoldRowsOnMariaDb) {
    MariaDbServer& server = MariaDbServer::Shared();
    // A server that did not start fails the test with its reason; it is not skipped.
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    const PeerDatabase db = server.CreateDatabase("tables");
    ASSERT_FALSE(db.name.isEmpty());
    const CommandResult made =
        server.Sql(db.name, CreateStatements(kBothKinds + kMySqlOnly, MySQLCreateTableQuery));
    ASSERT_TRUE(made.ok()) << made.output.toStdString();
    const CommandResult rows =
        server.Sql(db.name, SampleRows("NOW()") +
                                "INSERT INTO srv_ovanswerstmp (sinid, preid, resid) VALUES (1, 12, 3);\n"
                                "INSERT INTO srv_ovextrastmp (sreid, extraanswer) VALUES (1, 'later');\n"
                                "SELECT susid, LENGTH(answerdate) FROM srv_ovusers;\n"
                                "SELECT sreid, susid, preid, resid FROM srv_ovanswers;\n"
                                "SELECT sraid, sreid, extraanswer FROM srv_ovextras;\n");
    ASSERT_TRUE(rows.ok()) << rows.output.toStdString();
    // One line per row, columns parted by tabs, in the order of the three selects. The 19 is the
    // length of a date written as "2024-03-02 00:00:00".
    EXPECT_EQ(rows.output, QString::fromUtf8("1\t19\n1\t1\t12\t-1\n1\t1\ta|b ñ\n"));
    // An invitee's e-mail address is there once.
    const CommandResult twice =
        server.Sql(db.name,
                   "INSERT INTO srv_ovinvitations (username, email, extradata, invitationcode, "
                   "invitationdate) VALUES ('Ana', 'ana@example.org', '', 'k2', NOW());");
    // Only the invitation code and the moment are new; the address repeats the one from
    // SampleRows, so the insert has to be refused.
    EXPECT_FALSE(twice.ok());
}

TEST_F(ServerTables, CreateAndHoldRowsOnPostgreSql) {
    PostgreSqlServer& server = PostgreSqlServer::Shared();
    ASSERT_TRUE(server.Started()) << server.Failure().toStdString();
    const PeerDatabase db = server.CreateDatabase("tables");
    ASSERT_FALSE(db.name.isEmpty());
    for (const QString& word : kMySqlOnly) {
        EXPECT_EQ(PostgreSQLCreateTableQuery(word), "") << word.toStdString();
    }
    const CommandResult made = server.Sql(db.name, CreateStatements(kBothKinds, PostgreSQLCreateTableQuery));
    ASSERT_TRUE(made.ok()) << made.output.toStdString();
    // The inserts name the serial columns' sequences after the table and the column.
    const CommandResult rows = server.Sql(
        db.name, SampleRows("NOW()") +
                     "SELECT currval('srv_ovusers_susid_seq'), currval('srv_ovanswers_sreid_seq'), "
                     "currval('srv_ovextras_sraid_seq');\n"
                     "SELECT susid, LENGTH(answerdate::text) FROM srv_ovusers;\n"
                     "SELECT sreid, susid, preid, resid FROM srv_ovanswers;\n"
                     "SELECT sraid, sreid, extraanswer FROM srv_ovextras;\n");
    ASSERT_TRUE(rows.ok()) << rows.output.toStdString();
    // Here the columns are parted by "|", so the bar inside the open text "a|b ñ" looks like one
    // more column. A length of 19 means the date is kept without fractions of a second or a time
    // zone, though NOW() supplies both. currval answers only in a session that has already drawn
    // from the sequence, which is why the inserts and the selects are sent in one call.
    EXPECT_EQ(rows.output, QString::fromUtf8("1|1|1\n1|19\n1|1|12|-1\n1|1|a|b ñ\n"));
}
