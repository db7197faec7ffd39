// Invitation settings and the invitee list: defaults of a new survey, refusals that write
// nothing, rows inserted when missing, numbering, answered flags and the exact address lookup.
#include <functional>

#include "document/InvitacionesParametros.h"
#include "document/SettingsFixture.h"

namespace {

// Checks the invitation settings and the invitee list by writing through InvitacionesParametros
// and reading the result back by another path where there is one: SurveySettings::Read or plain
// SQL. The settings tests share this fixture, whose helpers give the raw table and the six fields
// a reader sees. The invitee tests use a second fixture that fixes the clock and fills the list.
// There, answers are simulated by setting susid in SQL, and the list queries are then expected to
// follow it. Writers and lookups signal success with 1 and refusal or no result with -1.
class InvitationSettings : public SettingsTest {
  protected:
    // Reads the table directly in inpid order, so an added row or a changed value shows up as a
    // difference between two snapshots.
    QStringList AllParameters() {
        return Rows(*db(), "SELECT descripcion, valor FROM invdparametros ORDER BY inpid");
    }
    // The invitations' part of the settings record.
    QStringList Read() {
        // The record is read afresh on each call, so it reflects what a writer has just stored.
        // Expected lists must keep this order: address, user, password, sender, subject, body.
        const SurveySettings s = SurveySettings::Read(db());
        return {s.invitationUrl, s.invitationUser, s.invitationPassword,
                s.emailFrom,     s.emailSubject,   s.emailBody};
    }
};

TEST_F(InvitationSettings, NewSurveyReadsBackItsDefaults) {
    EXPECT_EQ(Read(),
              (QStringList{"", "", "", clsEstructura::kCorreoFromDefecto(),
                           clsEstructura::kCorreoSubjectDefecto(), clsEstructura::kCorreoBodyDefecto()}));
    // The invitee-source database is stored empty; no reader asks for it.
    for (const char* key :
         {"tipobdid", "host", "user", "pass", "database", "table", "port", "name", "email", "extra"}) {
        EXPECT_EQ(Setting("invdparametros", key), "") << key;
    }
}

TEST_F(InvitationSettings, WritersRefuseEmptyRequiredValuesAndWriteNothing) {
    // Each case spoils exactly one required argument and fills in the others, so a refusal can
    // only come from that argument. Password, port and extra column have no case here because they
    // may be empty.
    const struct {
        const char* why;
        std::function<int(InvitacionesParametros&)> write;
    } cases[] = {
        {"no address", [](InvitacionesParametros& i) { return i.ActualizarURLovinvitations("", "u", "p"); }},
        {"no sender", [](InvitacionesParametros& i) { return i.ActualizarParametrosCorreo("", "s", "b"); }},
        {"no subject", [](InvitacionesParametros& i) { return i.ActualizarParametrosCorreo("f", "", "b"); }},
        {"no body", [](InvitacionesParametros& i) { return i.ActualizarParametrosCorreo("f", "s", ""); }},
        {"kind 0",
         [](InvitacionesParametros& i) {
             // The kind must be positive: 0 and -2 are refused even with every text present, while
             // 12 is accepted in the next test.
             return i.ActualizarParametrosConexionInvitados(0, "h", "u", "p", "d", "t", "1", "n", "e", "x");
         }},
        {"kind -2",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(-2, "h", "u", "p", "d", "t", "1", "n", "e", "x");
         }},
        {"no host",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "", "u", "p", "d", "t", "1", "n", "e", "x");
         }},
        {"no user",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "h", "", "p", "d", "t", "1", "n", "e", "x");
         }},
        {"no database",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "h", "u", "p", "", "t", "1", "n", "e", "x");
         }},
        {"no table",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "h", "u", "p", "d", "", "1", "n", "e", "x");
         }},
        {"no name column",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "h", "u", "p", "d", "t", "1", "", "e", "x");
         }},
        {"no e-mail column",
         [](InvitacionesParametros& i) {
             return i.ActualizarParametrosConexionInvitados(1, "h", "u", "p", "d", "t", "1", "n", "", "x");
         }},
    };
    // One snapshot serves all the cases, since none of them may write; a stray write would also
    // make the later cases fail.
    const QStringList before = AllParameters();
    for (const auto& c : cases) {
        InvitacionesParametros invitations(db());
        EXPECT_EQ(c.write(invitations), -1) << c.why;
        ShowMessages(invitations.Messages());
        EXPECT_EQ(AllParameters(), before) << c.why;
    }
    // Refusals are silent. The -1 is the caller's only signal, and a message from any of the cases
    // would fail here.
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(InvitationSettings, WritersStoreEveryValueAsGiven) {
    InvitacionesParametros invitations(db());
    // Only the address is required; an empty user and password are stored as they are.
    ASSERT_EQ(invitations.ActualizarURLovinvitations("http://example.org/s.php", "", ""), 1);
    // The accented letter, line break, apostrophe and <<ic>> mark must come back unchanged. The
    // apostrophe would end an SQL literal early if the text were pasted in unescaped.
    ASSERT_EQ(invitations.ActualizarParametrosCorreo("me@example.org", QString::fromUtf8("Ça va?"),
                                                     "Line one\nDon't forget <<ic>>"),
              1);
    ASSERT_EQ(invitations.ActualizarParametrosConexionInvitados(12, "db.local", "ana", "", "people",
                                                                "invitees", "", "full_name", "mail", ""),
              1);
    EXPECT_EQ(Read(), (QStringList{"http://example.org/s.php", "", "", "me@example.org",
                                   QString::fromUtf8("Ça va?"), "Line one\nDon't forget <<ic>>"}));
    // Rows come back in alphabetical order of their key, not in the order of the writer's
    // arguments. The number 12 is compared as text.
    EXPECT_EQ(Rows(*db(),
                   "SELECT descripcion || '=' || valor FROM invdparametros WHERE descripcion IN "
                   "('tipobdid', 'host', 'user', 'pass', 'database', 'table', 'port', 'name', 'email', "
                   "'extra') ORDER BY descripcion"),
              (QStringList{"database=people", "email=mail", "extra=", "host=db.local", "name=full_name",
                           "pass=", "port=", "table=invitees", "tipobdid=12", "user=ana"}));
    // The six mail and address rows plus the ten source rows make 16, so the writers updated
    // existing rows and added no duplicates.
    EXPECT_EQ(CountRows("invdparametros"), 16);
}

TEST_F(InvitationSettings, MissingRowsReadAsNothingAndAreInsertedByTheWriter) {
    InvitacionesParametros invitations(db());
    // Five of the six rows go and urlpass stays, so the writers below meet both missing and
    // existing rows.
    Run("DELETE FROM invdparametros WHERE descripcion IN ('emailfrom', 'emailsubject', 'emailbody', 'url', "
        "'urluser')");
    Run("UPDATE invdparametros SET valor = 'pw' WHERE descripcion = 'urlpass'");
    // A missing row reads as empty: the default sender, subject and body of a new survey are not
    // put in its place.
    EXPECT_EQ(Read(), (QStringList{"", "", "pw", "", "", ""}));

    ASSERT_EQ(invitations.ActualizarParametrosCorreo("f@example.org", "S", "B"), 1);
    ASSERT_EQ(invitations.ActualizarURLovinvitations("http://x/s.php", "u", "it's"), 1);
    EXPECT_EQ(Read(), (QStringList{"http://x/s.php", "u", "it's", "f@example.org", "S", "B"}));
    // 16 rows less 5 deleted leaves 11, and 5 inserted makes 16 again. Inserting urlpass instead
    // of updating it would give 17.
    EXPECT_EQ(CountRows("invdparametros"), 16);
}

TEST_F(InvitationSettings, NullValuesReadAsEmptyTexts) {
    Run("UPDATE invdparametros SET valor = NULL");
    EXPECT_EQ(Read(), (QStringList{"", "", "", "", "", ""}));
}

// ---- Invitee list ----

class InviteeList : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // A fixed clock makes the stored invitation date predictable: it reads back as "2011-02-03
        // 04:05:06".
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2011, 2, 3), QTime(4, 5, 6))));
    }
    void Invite(const QStringList& emails) {
        InvitacionesParametros invitations(db());
        for (const QString& email : emails) {
            ASSERT_EQ(invitations.InsertarInvitado("Name of " + email, email, "", "code-" + email), 1);
        }
    }
};

TEST_F(InviteeList, EmptyListAnswersNothing) {
    InvitacionesParametros invitations(db());
    // The list starts with a stale 7 to prove that the call empties it even when it answers -1.
    QList<int> ids{7};
    EXPECT_EQ(invitations.ObtenerInvitados(ids), -1);
    EXPECT_TRUE(ids.isEmpty());
    ids = {7};
    EXPECT_EQ(invitations.ObtenerInvitadosNoContestaron(ids), -1);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(invitations.HayInvitados());
    EXPECT_FALSE(invitations.ObtenerInvitadoContestoONo("a@example.org"));
}

TEST_F(InviteeList, InviteesAreNumberedAndReadBack) {
    InvitacionesParametros invitations(db());
    ASSERT_EQ(invitations.InsertarInvitado("O'Brien", "ob@example.org", "dept 'A'\nfloor 2", "XK-1"), 1);
    Invite({"b@example.org", "c@example.org"});
    QList<int> ids;
    ASSERT_EQ(invitations.ObtenerInvitados(ids), 1);
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(invitations.HayInvitados());

    Diccionario invitee;
    ASSERT_EQ(invitations.ObtenerDatosInvitado(1, &invitee), 1);
    // The whole dictionary is compared, so an extra or missing key fails too. An invitee who has
    // not answered has susid 0 and respondio false.
    EXPECT_EQ(invitee, (Diccionario{{"invitadoid", 1},
                                    {"fecha", "2011-02-03 04:05:06"},
                                    {"codigo", "XK-1"},
                                    {"nombre", "O'Brien"},
                                    {"email", "ob@example.org"},
                                    {"extradata", "dept 'A'\nfloor 2"},
                                    {"respondio", false},
                                    {"susid", 0}}));
}

TEST_F(InviteeList, AnsweredFlagsFollowTheRespondentId) {
    Invite({"a@example.org", "b@example.org", "c@example.org"});
    // Respondent 17 is given to invitee 2. The two numbers differ so that a lookup mixing up the
    // ids would be noticed.
    Run("UPDATE ovinvitations SET susid = 17 WHERE sinid = 2");
    InvitacionesParametros invitations(db());
    QList<int> ids;
    ASSERT_EQ(invitations.ObtenerInvitadosNoContestaron(ids), 1);
    EXPECT_EQ(ids, (QList<int>{1, 3}));

    Diccionario answered;
    ASSERT_EQ(invitations.ObtenerDatosUsuario(17, &answered), 1);
    EXPECT_EQ(answered.value("invitadoid").toInt(), 2);
    EXPECT_EQ(answered.value("respondio").toBool(), true);
    EXPECT_EQ(answered.value("susid").toInt(), 17);

    // Not found, or no id at all: the dictionary is left alone.
    for (int id : {0, -3, 99}) {
        // Id 0 matters most for ObtenerDatosUsuario: invitees 1 and 3 read back with susid 0, yet
        // asking for respondent 0 must not find them.
        Diccionario untouched{{"kept", 1}};
        EXPECT_EQ(invitations.ObtenerDatosInvitado(id, &untouched), -1) << id;
        EXPECT_EQ(invitations.ObtenerDatosUsuario(id, &untouched), -1) << id;
        EXPECT_EQ(untouched, (Diccionario{{"kept", 1}})) << id;
    }
    // A null dictionary is refused with -1 and, unlike an id that is not found, is expected to
    // leave a message, whose text is compared in full.
    EXPECT_EQ(invitations.ObtenerDatosInvitado(1, nullptr), -1);
    ShowMessages(invitations.Messages());
    EXPECT_EQ(
        scope.MessageTexts(),
        QStringList{
            "me estas pasando el diccionario en nil has el new por fuera  OBTENER DATOS ENCUESTA HTML"});

    // The three invitees get respondents 101, 102 and 103. With nobody left to answer, the
    // unanswered query gives -1 and an empty list, although the full list still holds three.
    Run("UPDATE ovinvitations SET susid = sinid + 100");
    ASSERT_EQ(invitations.ObtenerInvitadosNoContestaron(ids), -1);
    EXPECT_TRUE(ids.isEmpty());
    ASSERT_EQ(invitations.ObtenerInvitados(ids), 1);
    EXPECT_EQ(ids.size(), 3);
}

TEST_F(InviteeList, AnsweredLookupMatchesTheExactAddress) {
    Invite({"Ana@example.org", "bob@example.org", "it's@example.org"});
    Run("UPDATE ovinvitations SET susid = 5 WHERE email IN ('Ana@example.org', 'it''s@example.org')");
    // A second row for bob, answered, after the unanswered one.
    Run("INSERT INTO ovinvitations (username, email, susid) VALUES ('Bob again', 'bob@example.org', 9)");
    // Letter case and surrounding blanks count, so only the address exactly as stored matches. For
    // bob the earlier, unanswered row decides, which is why false is expected despite the later
    // row with susid 9.
    const struct {
        const char* address;
        bool answered;
    } cases[] = {
        {"Ana@example.org", true},
        {"ana@example.org", false},
        {"Ana@example.org ", false},
        {" Ana@example.org", false},
        {"it's@example.org", true},
        {"bob@example.org", false},
        {"   ", false},
        {"", false},
        {"nobody@example.org", false},
    };
    InvitacionesParametros invitations(db());
    for (const auto& c : cases) {
        EXPECT_EQ(invitations.ObtenerInvitadoContestoONo(c.address), c.answered) << "'" << c.address << "'";
    }
}

TEST_F(InviteeList, NumberingStartsAgainAfterDeletingAll) {
    // These two take numbers 1 and 2. If deleting did not restart the numbering, the invitee added
    // afterwards would get 3 instead of the expected 1.
    Invite({"a@example.org", "b@example.org"});
    InvitacionesParametros invitations(db());
    ASSERT_EQ(invitations.BorrarTodosInvitados(), 1);
    EXPECT_FALSE(invitations.HayInvitados());
    Invite({"c@example.org"});
    QList<int> ids;
    ASSERT_EQ(invitations.ObtenerInvitados(ids), 1);
    EXPECT_EQ(ids, QList<int>{1});
}

}  // namespace
