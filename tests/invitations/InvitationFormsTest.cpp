// What the script address and e-mail set-up windows load, refuse and store, apart from the windows,
// read back from the saved file with the sqlite3 tool; the placeholders they put in; and the
// invitee list's rows read a page at a time.
#include <gtest/gtest.h>

#include "document/InvitacionesParametros.h"
#include "document/SettingsFixture.h"
#include "invitations/EmailSetupForm.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ScriptAddressForm.h"

namespace {

// Drives the two settings forms and the invitee list model directly, without opening their
// windows. A form's values pass through Check, which answers with an empty text or a refusal, and
// through Save, which writes them to the open database. OnDisk then saves the document and reads
// the rows back from the file, so a test sees what was really stored, while Load shows what a
// window would show. The ScriptAddress and EmailPlaceholders tests need no document, because the
// functions they call work on strings alone. The InviteeList tests fill a model either from the
// table, page by page, or with rows appended by hand, and compare every cell as text.
class InvitationForms : public SettingsTest {
  protected:
    // The stored settings as the saved file holds them: "key|value" in key order.
    QStringList OnDisk(const char* keys) {
        // The sqlite3 tool reads the file at path, not the open connection, so the document has to
        // be saved first; otherwise the query would see the state of the last save.
        window->Guardar();
        // In SQLite, joining text with NULL gives NULL, so ifnull keeps the key of such a row
        // visible. A key without a row gives no line, and a value holding a line end is spread
        // over several entries of the list.
        return Sqlite3Lines(path,
                            QStringLiteral("SELECT descripcion || '|' || ifnull(valor, 'NULL') FROM "
                                           "invdparametros WHERE descripcion IN (%1) ORDER BY descripcion;")
                                .arg(QString::fromLatin1(keys)));
    }
};

// Ready-quoted SQL literals, pasted as they are into the IN list. Their order here has no effect:
// the query sorts by key, so expected lists run url, urlpass, urluser.
const char kAddressKeys[] = "'url', 'urluser', 'urlpass'";
const char kMailKeys[] = "'emailfrom', 'emailsubject', 'emailbody'";

// Refused: a blank address, one that could show one host and send to another, and a user name no
// login can carry as typed; anything else is stored as typed, the password whatever it holds.
TEST_F(InvitationForms, TheAddressIsStoredAsTypedUnlessItIsBlankOrCannotGoOutAsTyped) {
    // A new document already has the three rows, with empty values: the refused cases below read
    // them back as "url|" and so on, not as missing lines.
    const ScriptAddressForm fresh = ScriptAddressForm::Load(db());
    EXPECT_EQ(fresh.url, "");
    EXPECT_EQ(fresh.user, "");
    EXPECT_EQ(fresh.password, "");

    // An empty refusal means the form is accepted. Messages spell invisible characters by code, so
    // a line feed reads [U+000A]. In "ana\r\nX: 1" the name holds a colon as well as a line break,
    // and the line break is the one reported. The text "not even an address" passes because the
    // shape of an address is not checked here.
    const struct {
        const char* name;
        ScriptAddressForm form;
        QString refusal;
    } cases[] = {
        {"empty", {"", "u", "p"}, ScriptAddressForm::kErrorAsignarUnURL()},
        {"blanks and a tab", {" \t ", "u", "p"}, ScriptAddressForm::kErrorAsignarUnURL()},
        {"anything else", {"not even an address", "", ""}, ""},
        {"a line break",
         {"http://127.0.0.1/s.php\nsurveys.example.org", "u", "p"},
         "Error: The address \"http://127.0.0.1/s.php[U+000A]surveys.example.org\" holds a line break. An "
         "address with line breaks, control characters or characters that change the direction of text can "
         "show one host and send to another: nothing is sent to it. Enter your survey's address again."},
        {"a direction override",
         {QStringLiteral("http://127.0.0.1/\u202Ephp.s"), "u", "p"},
         "Error: The address \"http://127.0.0.1/[U+202E]php.s\" holds a character that changes the direction "
         "of text. An address with line breaks, control characters or characters that change the direction "
         "of "
         "text can show one host and send to another: nothing is sent to it. Enter your survey's address "
         "again."},
        {"a line break in the user name",
         {"http://127.0.0.1/s.php", "ana\r\nX: 1", "p"},
         "Error: The user name \"ana[U+000D][U+000A]X: 1\" of the web server's login holds a line break, "
         "which "
         "the login cannot carry as typed: nothing is sent with it. Enter the user name again."},
        {"a quote in the user name",
         {"http://127.0.0.1/s.php", "ana\"x", "p"},
         "Error: The user name \"ana\"x\" of the web server's login holds a double quote (\"), which the "
         "login "
         "cannot carry as typed: nothing is sent with it. Enter the user name again."},
        {"a colon in the user name",
         {"http://127.0.0.1/s.php", "ana:admin", "p"},
         "Error: The user name \"ana:admin\" of the web server's login holds a colon (:), which the login "
         "cannot carry as typed: nothing is sent with it. Enter the user name again."},
        {"anything in the password", {"http://127.0.0.1/s.php", "ana", "p:\"\\\r\n"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.form.Check().Text(), c.refusal);
        // Accepted cases are checked but not saved. The rows therefore keep their empty values
        // through the whole loop, which is what the comparison after each refused Save relies on.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(c.form.Save(db()).Text(), c.refusal);
            EXPECT_EQ(OnDisk(kAddressKeys), (QStringList{"url|", "urlpass|", "urluser|"}));
        }
    }
    EXPECT_EQ(ScriptAddressForm({"  ", "x", "y"}).Save(db()).Text(), ScriptAddressForm::kErrorAsignarUnURL());
    EXPECT_EQ(OnDisk(kAddressKeys), (QStringList{"url|", "urlpass|", "urluser|"}));

    // Blanks around the address stay; a quote is data, not SQL.
    EXPECT_EQ(ScriptAddressForm({" http://127.0.0.1/s.php ", "O'Hara", "p'w\"d"}).Save(db()).Text(), "");
    EXPECT_EQ(OnDisk(kAddressKeys),
              (QStringList{"url| http://127.0.0.1/s.php ", "urlpass|p'w\"d", "urluser|O'Hara"}));
    // The window shows it as the runs use it: the settings record cuts the blanks.
    const ScriptAddressForm loaded = ScriptAddressForm::Load(db());
    EXPECT_EQ(loaded.url, "http://127.0.0.1/s.php");
    EXPECT_EQ(loaded.user, "O'Hara");
    EXPECT_EQ(loaded.password, "p'w\"d");

    // Emptied login fields are stored empty.
    EXPECT_EQ(ScriptAddressForm({"http://127.0.0.1/s.php", "", ""}).Save(db()).Text(), "");
    EXPECT_EQ(OnDisk(kAddressKeys), (QStringList{"url|http://127.0.0.1/s.php", "urlpass|", "urluser|"}));
}

// A plain http:// address sends the survey's key and the login in clear: OK says so once, for
// an address not stored yet and not on this computer, and stores it all the same.
TEST(ScriptAddress, APlainHttpAddressIsWarnedOfOnceAndNeverRefused) {
    const QString warning = ScriptAddressForm::kAvisoDireccionSinCifrar();
    const struct {
        const char* url;
        const char* stored;
        QString expected;
    } cases[] = {
        {"http://example.org/survey.php", "", warning},
        {"HTTP://Example.org/survey.php", "", warning},
        {" \thttp://192.0.2.10:8080/s.php ", "", warning},
        {"http://127.0.0.1:8080/s.php", "", ""},
        {"http://LOCALHOST/survey.php", "", ""},
        {"http://[::1]:8080/survey.php", "", ""},
        {"http://localhost.example.org/survey.php", "", warning},
        {"http://example.org/new.php", "http://example.org/old.php", warning},
        {"http://example.org/survey.php", "https://example.org/survey.php", warning},
        {"http://example.org/survey.php", "http://example.org/survey.php", ""},
        {" http://example.org/survey.php", "http://example.org/survey.php  ", ""},
        {"https://example.org/survey.php", "", ""},
        {"HTTPS://example.org/survey.php", "http://example.org/survey.php", ""},
        {"httpx://example.org/survey.php", "", ""},
        {"ftp://example.org/survey.php", "", ""},
        {"example.org/survey.php", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The first operand is made a std::string because two plain C strings cannot be joined
        // with +.
        SCOPED_TRACE(std::string(c.url) + " after " + c.stored);
        const ScriptAddressForm form{c.url, "user", "secret"};
        EXPECT_EQ(form.ClearTextWarning(c.stored), c.expected);
        // A warning is no refusal.
        if (!QString(c.url).trimmed().isEmpty()) {
            // The empty address is left out because Check refuses it for being blank, which has
            // nothing to do with the warning.
            EXPECT_EQ(form.Check().Text(), "");
        }
    }
    // The cases compare the warning with itself and would pass whatever it said; this pins that
    // the text names both schemes.
    EXPECT_TRUE(warning.contains("http://") && warning.contains("https://")) << warning.toStdString();
}

TEST_F(InvitationForms, TheMailChecksComeInOrderAndTheSenderIsStoredTrimmed) {
    const EmailSetupForm fresh = EmailSetupForm::Load(db());
    // A new document comes with a sender, a subject and a body already filled in. The sender's
    // exact text is left open here.
    EXPECT_FALSE(fresh.from.isEmpty());
    EXPECT_EQ(fresh.subject, "Survey Invitation");
    EXPECT_TRUE(fresh.body.contains("<<ic>>"));

    const QString empty = EmailSetupForm::kErrorLlenarTodosLosDatos();
    const QString invalid = EmailSetupForm::kErrorElCampoFromNoEsUnEmailValido();
    // All three fields are tested for emptiness before the sender's form is looked at: "nobody"
    // with an empty subject reports the empty field. Emptiness is judged without trimming, so a
    // sender of three blanks counts as filled and then fails as an address, while a subject of one
    // blank is accepted. The sender is trimmed before its form is judged, so outer blanks do no
    // harm but an inner blank or line end does.
    const struct {
        const char* name;
        EmailSetupForm form;
        QString refusal;
    } cases[] = {
        {"all set", {"me@example.org", "S", "B"}, ""},
        {"sender with blanks around", {"  me@example.org ", "S", "B"}, ""},
        {"blank subject and body are content", {"me@example.org", " ", "\n"}, ""},
        {"empty sender", {"", "S", "B"}, empty},
        {"empty subject before an invalid sender", {"nobody", "", "B"}, empty},
        {"empty body", {"me@example.org", "S", ""}, empty},
        {"sender of blanks only", {"   ", "S", "B"}, invalid},
        {"blank inside the sender", {"me @example.org", "S", "B"}, invalid},
        {"no address", {"me at example", "S", "B"}, invalid},
        {"a line end in the sender", {"me@example.org\nBcc: x@y.org", "S", "B"}, invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.form.Check().Text(), c.refusal);
    }

    // Taken before the refused Save, so the comparison holds whatever sender a new document starts
    // with.
    const EmailSetupForm before = EmailSetupForm::Load(db());
    EXPECT_EQ(EmailSetupForm({"me", "S", "B"}).Save(db()).Text(), invalid);
    EXPECT_EQ(EmailSetupForm::Load(db()).from, before.from);

    EXPECT_EQ(EmailSetupForm({" me@example.org  ", " It's <<username>> ", "Dear <<username>>,\nCode: <<ic>>"})
                  .Save(db())
                  .Text(),
              "");
    // Three rows give four entries, because the line end in the body splits its value in two. Only
    // the sender lost its outer blanks; the subject keeps both of its own.
    EXPECT_EQ(OnDisk(kMailKeys),
              (QStringList{"emailbody|Dear <<username>>,", "Code: <<ic>>", "emailfrom|me@example.org",
                           "emailsubject| It's <<username>> "}));
}

// A document without the rows (an older or damaged file): saving inserts them instead of
// updating nothing, and loading shows empty fields.
TEST_F(InvitationForms, MissingRowsAreInsertedWhenSaving) {
    Run("DELETE FROM invdparametros WHERE descripcion IN ('url', 'urluser', 'urlpass', 'emailfrom', "
        "'emailsubject', 'emailbody')");
    EXPECT_EQ(ScriptAddressForm::Load(db()).url, "");
    EXPECT_EQ(EmailSetupForm::Load(db()).from, "");

    // In SQLite an UPDATE that matches no row succeeds without an error, so a Save relying on it
    // alone would report success and lose the values.
    EXPECT_EQ(ScriptAddressForm({"http://127.0.0.1/s.php", "u", "p"}).Save(db()).Text(), "");
    EXPECT_EQ(EmailSetupForm({"me@example.org", "S", "B"}).Save(db()).Text(), "");
    EXPECT_EQ(OnDisk(kAddressKeys), (QStringList{"url|http://127.0.0.1/s.php", "urlpass|p", "urluser|u"}));
    EXPECT_EQ(OnDisk(kMailKeys), (QStringList{"emailbody|B", "emailfrom|me@example.org", "emailsubject|S"}));
    EXPECT_EQ(CountRows("invdparametros", "descripcion = 'url'"), 1);
}

// A write the database refuses is told, with nothing half-stored and the other unsaved work kept.
TEST_F(InvitationForms, AFailedWriteIsReportedAndChangesNothing) {
    // Stored in the open database but not yet written to the file: this is the unsaved work that
    // must outlive the failed Save below.
    EXPECT_EQ(ScriptAddressForm({"http://127.0.0.1/old.php", "old", ""}).Save(db()).Text(), "");
    // The trigger refuses updates of just one row in each form, so the other rows of the same form
    // could still be written. ABORT takes back only the statement that failed, not earlier ones in
    // the same transaction, so Save itself has to undo those. Being TEMP, the trigger belongs to
    // the connection and is not stored in the document.
    Run("CREATE TEMP TRIGGER refuse_pass BEFORE UPDATE ON invdparametros WHEN new.descripcion IN ('urlpass', "
        "'emailbody') BEGIN SELECT RAISE(ABORT, 'the disk said no'); END");

    const QString address =
        ScriptAddressForm({"http://127.0.0.1/new.php", "new", "secret"}).Save(db()).Text();
    // The form's own message fills the first line and the database's reason follows it.
    EXPECT_TRUE(address.startsWith(ScriptAddressForm::kErrorGuardarURL() + "\n")) << address.toStdString();
    EXPECT_TRUE(address.contains("the disk said no")) << address.toStdString();
    // The password is part of the refused write, yet it must not turn up in a message shown on
    // screen.
    EXPECT_FALSE(address.contains("secret")) << address.toStdString();
    // The old values show that the undo went back to just before this Save: neither the new
    // address stayed nor the earlier, still unsaved one was lost.
    EXPECT_EQ(ScriptAddressForm::Load(db()).url, "http://127.0.0.1/old.php");
    EXPECT_EQ(ScriptAddressForm::Load(db()).user, "old");

    const EmailSetupForm before = EmailSetupForm::Load(db());
    const QString mail = EmailSetupForm({"new@example.org", "New", "Body"}).Save(db()).Text();
    EXPECT_TRUE(mail.startsWith(EmailSetupForm::kErrorActualizandoDatosCorreo() + "\n"))
        << mail.toStdString();
    // The refused row is emailbody, so sender and subject are the two that could have been left
    // half-changed.
    EXPECT_EQ(EmailSetupForm::Load(db()).from, before.from);
    EXPECT_EQ(EmailSetupForm::Load(db()).subject, before.subject);

    Run("DROP TRIGGER refuse_pass");
    // The first save to file in this test. The empty urlpass shows that the refused password did
    // not reach it, and the old address and user name show that they did.
    EXPECT_EQ(OnDisk(kAddressKeys), (QStringList{"url|http://127.0.0.1/old.php", "urlpass|", "urluser|old"}));
}

TEST(EmailPlaceholders, GoInAtTheCaretBeforeAnySelection) {
    const QStringList items = EmailSetupForm::PlaceholderItems();
    // An ASSERT, because the table below takes items by index and a shorter list would be read
    // past its end.
    ASSERT_EQ(items, (QStringList{"Add \"User Name\" field", "Add \"User E-mail\" field",
                                  "Add \"User Extra Data\" field", "Add \"Invitation Code\" field"}));
    // The caret ends right after the inserted text: 5 plus the 12 characters of <<username>> gives
    // 17. A caret past the end is first brought back to it, so 9 in "ab" becomes 2 and ends at 8
    // after the 6 characters of <<ic>>. An item that is not a placeholder leaves text and caret
    // alone.
    const struct {
        const char* name;
        QString text;
        int caret;
        QString item;
        QString after;
        int caretAfter;
    } cases[] = {
        {"code into an empty body", "", 0, items[3], "<<ic>>", 6},
        {"name in the middle", "Dear ,", 5, items[0], "Dear <<username>>,", 17},
        {"e-mail at the end", "To ", 3, items[1], "To <<email>>", 12},
        {"extra data at the start", "x", 0, items[2], "<<extradata>>x", 13},
        {"caret past the end", "ab", 9, items[3], "ab<<ic>>", 8},
        {"an item of another menu", "ab", 1, "Copy", "ab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmailSetupForm::Insertion result = EmailSetupForm::InsertPlaceholder(c.text, c.caret, c.item);
        EXPECT_EQ(result.text, c.after);
        EXPECT_EQ(result.caret, c.caretAfter);
    }
}

class InviteeList : public SettingsTest {
  protected:
    // Joins the cells of a row with bars, so an empty cell shows as two bars in a row. Column 5
    // has no text in these tests, hence the empty place before the status.
    QStringList Shown(const InviteeListModel& model) {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < InviteeListModel::kColumnas; ++column) {
                cells << model.Text(row, column);
            }
            rows << cells.join('|');
        }
        return rows;
    }
};

// Pages by key give every invitee once, in the table's order, whatever the page size; the status
// follows the respondent number.
TEST_F(InviteeList, PagesGiveEveryInviteeOnceInTableOrder) {
    // Inserted as 7, 3, 12 but expected as 3, 7, 12, the numeric order of sinid. The susid values
    // cover the three cases of the status: 12 is answered, while 0 and NULL both count as sent.
    // The NULL extradata must show as an empty cell.
    Run("INSERT INTO ovinvitations (sinid, invitationdate, username, email, extradata, invitationcode, "
        "susid) "
        "VALUES (7, '2026-01-02 03:04:05', 'O''Brien', 'ob@example.org', 'x', 'c7', 0), "
        "(3, '2026-01-01 00:00:00', 'Ana', 'ana@example.org', NULL, 'c3', 12), "
        "(12, '2026-01-03 10:00:00', 'Bo', 'bo@example.org', 'y', 'c12', NULL)");
    const QStringList expected = {"2026-01-01 00:00:00|Ana|ana@example.org||c3||Answered",
                                  "2026-01-02 03:04:05|O'Brien|ob@example.org|x|c7||Sent",
                                  "2026-01-03 10:00:00|Bo|bo@example.org|y|c12||Sent"};
    for (const int page : {1, 2, 3, 100}) {
        SCOPED_TRACE(page);
        InviteeListModel model;
        // Starts at 1 to count the last call, the one that returns false and ends the loop.
        int pages = 1;
        while (model.LoadPage(db(), page)) {
            ++pages;
            // Stops a LoadPage that would go on returning true; the longest run here, with pages
            // of one row, takes 4 calls.
            ASSERT_LT(pages, 10);
        }
        EXPECT_EQ(Shown(model), expected);
        // A full page returns true even when it was the last, so one more, empty call follows.
        // With pages of 3 that makes 3 / 3 + 1 = 2 calls; with pages of 2 the second page is short
        // and ends it, 3 / 2 + 1 = 2; with 100 a single call is enough.
        EXPECT_EQ(pages, 3 / page + 1);
        EXPECT_EQ(model.StatusOf(0), InviteeListModel::Status::Answered);
        EXPECT_EQ(model.StatusOf(1), InviteeListModel::Status::Sent);
        model.Clear();
        EXPECT_EQ(model.rowCount(), 0);
        // Clear must also forget the key reached so far. Otherwise this call would go on after the
        // last invitee and add no rows.
        model.LoadPage(db(), 100);
        EXPECT_EQ(model.rowCount(), 3);
    }
    // Column titles do not depend on rows, so an empty model is enough.
    EXPECT_EQ(InviteeListModel().headerData(5, Qt::Horizontal).toString(), " ");
    EXPECT_EQ(InviteeListModel().headerData(0, Qt::Horizontal).toString(), "Invitation Date");
    EXPECT_EQ(InviteeListModel().headerData(6, Qt::Horizontal).toString(), "Survey Status");
}

// A run's row: dated now, a doubled quote shown single in the name and the extra data only, an
// empty status shown as sent, an error text as it is and without an icon.
TEST_F(InviteeList, ARunsRowsShowWhatTheRunReported) {
    InviteeListModel model;
    // The time is passed in, not read from the clock, so the expected date can be written out
    // exactly.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Doubled quotes in all four texts show which columns undo them: the e-mail address and the
    // code keep theirs.
    model.Append("O''Brien", "o''b@example.org", "it''s", "c''d", "", now);
    model.Append("Bo", "bo", "", "", "Error: The e-mail address is not valid.", now);
    EXPECT_EQ(Shown(model),
              (QStringList{"2026-03-04 05:06:07|O'Brien|o''b@example.org|it's|c''d||Sent",
                           "2026-03-04 05:06:07|Bo|bo||||Error: The e-mail address is not valid."}));
    EXPECT_EQ(model.StatusOf(1), InviteeListModel::Status::Other);
}

}  // namespace
