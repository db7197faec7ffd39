// A refused write of a setting that holds a password must not carry the password into the
// failure: its message (with the statement in Base64), its statement and its redacted copy go
// to message boxes, logs and crash reports.
#include <functional>

#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/SettingsFixture.h"

namespace {

// Holds no single quote, because the test also splices it unescaped into the text of a trigger.
const QString kSecret = QStringLiteral("Tr0ub4dor&3-secret");

// The statement that the failure's message carries between braces, decoded.
QString StatementInMessage(const QString& message) {
    // The last opening brace is the right one: Base64 has no braces, while the error text before
    // it may.
    const qsizetype open = message.lastIndexOf(QLatin1Char('{'));
    // A message of another shape gives an empty string, which the caller reports as a failure.
    if (open < 0 || !message.endsWith(QLatin1Char('}'))) {
        return {};
    }
    // The 2 stands for both braces: in "ab{cd}" the size is 6 and open is 2, so two characters are
    // taken from position 3, "cd".
    QByteArray base64 = message.mid(open + 1, message.size() - open - 2).toLatin1();
    base64.replace('\n', QByteArray());
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SettingsSecrets : public SettingsTest {};

// Each case makes SQLite refuse the one statement that carries the password, then searches every
// text the exception offers for it.
TEST_F(SettingsSecrets, RefusedPasswordWriteKeepsThePasswordOutOfTheFailure) {
    const struct {
        const char* name;
        const char* table;
        const char* column;  // where the password goes
        const char* code;    // of the statement that carries it
        std::function<void(Database*)> write;
    } cases[] = {
        {"invitation script login", "invdparametros", "valor", "c23m4q3",
         [](Database* db) {
             InvitacionesParametros(db).ActualizarURLovinvitations("http://x/s.php", "u", kSecret);
         }},
        {"invitee source login", "invdparametros", "valor", "c23m6q4",
         [](Database* db) {
             InvitacionesParametros(db).ActualizarParametrosConexionInvitados(1, "h", "u", kSecret, "d", "t",
                                                                              "", "n", "e", "");
         }},
        {"MySQL 3.23", "bdddconexionoriginal", "valor", "c5m11q4",
         [](Database* db) {
             ParametrosDataBase(db).InsertarConexionMySQL323Original("h", "u", kSecret, "d", "", "p");
         }},
        {"MySQL 4.1", "bdddconexionoriginal", "valor", "c5m13q4",
         [](Database* db) {
             ParametrosDataBase(db).InsertarConexionMySQL41xOriginal("h", "u", kSecret, "d", "", "p");
         }},
        {"PostgreSQL", "bdddconexionoriginal", "valor", "c5m15q4",
         [](Database* db) {
             ParametrosDataBase(db).InsertarConexionPostgreOriginal("h", "u", kSecret, "d", "", "p");
         }},
        {"Access DSN", "bdddconexionoriginal", "valor", "c5m4q3",
         [](Database* db) { ParametrosDataBase(db).InsertarConexionAccessDSNOriginal("dsn", kSecret, "p"); }},
        {"Access path", "bdddconexionoriginal", "valor", "c5m6q3",
         [](Database* db) {
             ParametrosDataBase(db).InsertarConexionAccessPathOriginal("c:\\a.mdb", kSecret, "p");
         }},
        {"HTTP password", "bdddhttp", "password", "c5m28q1",
         [](Database* db) { ParametrosDataBase(db).ActualizarPasswordHTTP(kSecret); }},
        {"HTTP row", "bdddhttp", "password", "c5m30q1",
         [](Database* db) {
             ParametrosDataBase(db).InsertarConexionHTTP("http://x/s.php", "u", kSecret, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row must exist beforehand: a row trigger fires only for rows touched, so an UPDATE
        // of an empty table would succeed and raise nothing.
        Run("DELETE FROM bdddhttp; INSERT INTO bdddhttp VALUES ('http://x/s.php', 'u', 'old', 1)");
        // Only the statement that carries the password is refused.
        for (const char* event : {"INSERT", "UPDATE"}) {
            // The WHEN clause lets the writer's other statements through, so the failure comes
            // from the one whose code is listed. Being TEMP, the triggers exist only on this
            // connection, and the writers must use the same one. ABORT undoes just the refused
            // statement; earlier ones are left for the writer to roll back.
            Run(QString("CREATE TEMP TRIGGER refuse_%2 BEFORE %2 ON %1 WHEN new.%3 = '%4' "
                        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                    .arg(QLatin1String(c.table), QLatin1String(event), QLatin1String(c.column), kSecret));
        }
        try {
            c.write(db());
            // Not FAIL, which would return at once and leave the remaining cases untried.
            ADD_FAILURE() << "no failure";
        } catch (const DBStructureException& failure) {
            EXPECT_TRUE(failure.Message().startsWith(QString::fromLatin1(c.code) + ": "))
                << failure.Message().toStdString();
            const QString statement = StatementInMessage(failure.Message());
            // Without this check an empty statement would pass the search below, having nothing in
            // it to find.
            EXPECT_FALSE(statement.isEmpty());
            // The decoded statement is searched separately, because Base64 would hide the password
            // from a search of the message.
            for (const QString& text : {failure.Message(), statement, failure.Sql(),
                                        failure.RedactedMessage(), QString::fromUtf8(failure.what())}) {
                EXPECT_FALSE(text.contains(kSecret)) << text.toStdString();
            }
        }
        // The next case creates triggers with the same names, so these have to go first.
        Run("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE");
    }
    // Nothing of the refused writers was kept.
    EXPECT_EQ(CountRows("invdparametros", QString("valor <> ''")), 3);  // the three e-mail texts
    // A new survey has all 23 of these values NULL, so one value left by any refused writer would
    // show. bdddhttp is not counted, since each case refills it.
    EXPECT_EQ(CountRows("bdddconexionoriginal", QString("valor IS NOT NULL")), 0);
}

}  // namespace
