// The web survey on servers whose character-set settings are not the survey's: MariaDB that takes
// no character set from the client (skip-character-set-client-handshake with a server set in which
// a byte and a backslash make one character: gbk, big5, sjis, cp932) or sets one for every account
// as it logs in (init_connect), and PostgreSQL whose configuration, database, role or web server's
// environment name another client encoding (SJIS, LATIN1), straight and through pgbouncer. Texts
// are posted as browsers post them, from pages in UTF-8, Shift_JIS and windows-1251; a quote after
// such a byte, in every text field and in the values a respondent sends besides (the invitation
// code, the cookies), runs nothing as SQL; every text is read back with the server's own client and
// downloaded as typed; the author's invitations store their names as sent.
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QUrl>

#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "document/SurveyAccessKey.h"
#include "webgen/RespondentPeerFixture.h"

namespace {

// A setting of the server, and the byte that starts a two-byte character whose second byte is a
// backslash's in the character set it makes the server read a query in (none for PostgreSQL,
// which takes every value apart from the statement).
struct ServerSetting {
    const char* name;
    int kind;               // 2 MariaDB, 3 PostgreSQL, kPooledPostgreSql
    QStringList ownServer;  // a server of the test's own with these settings; empty: the shared one
    // As the superuser once the survey's database is made: %1 its name and its login's.
    const char* databaseSql;
    const char* environment;  // the web server's and install.php's PGCLIENTENCODING; empty: none
    char lead;
};

const ServerSetting kSettings[] = {
    {"MariaDbGbkWithoutHandshake",
     2,
     {"--skip-character-set-client-handshake", "--character-set-server=gbk"},
     "",
     "",
     '\xBF'},
    {"MariaDbBig5WithoutHandshake",
     2,
     {"--skip-character-set-client-handshake", "--character-set-server=big5"},
     "",
     "",
     '\xBF'},
    {"MariaDbSjisWithoutHandshake",
     2,
     {"--skip-character-set-client-handshake", "--character-set-server=sjis"},
     "",
     "",
     '\x95'},
    {"MariaDbCp932WithoutHandshake",
     2,
     {"--skip-character-set-client-handshake", "--character-set-server=cp932"},
     "",
     "",
     '\x95'},
    {"MariaDbInitConnectGbk", 2, {"--init-connect=SET NAMES gbk"}, "", "", '\xBF'},
    // A quote is doubled, not escaped, in a server's mode that takes a backslash as itself.
    {"MariaDbInitConnectNoBackslashEscapes",
     2,
     {"--init-connect=SET sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')"},
     "",
     "",
     'x'},
    {"PostgreSqlSjisInTheConfiguration", 3, {"client_encoding=SJIS"}, "", "", '\xBF'},
    {"PostgreSqlSjisOfTheDatabase", 3, {}, "ALTER DATABASE %1 SET client_encoding = 'SJIS'", "", '\xBF'},
    {"PostgreSqlLatin1OfTheRole", 3, {}, "ALTER ROLE %1 SET client_encoding = 'LATIN1'", "", '\xBF'},
    {"PostgreSqlSjisInTheEnvironment", 3, {}, "", "SJIS", '\xBF'},
    {"PostgreSqlLatin1InTheEnvironment", 3, {}, "", "LATIN1", '\xBF'},
    {"PgBouncerSjisInTheConfiguration", kPooledPostgreSql, {"client_encoding=SJIS"}, "", "", '\xBF'},
    {"PgBouncerSjisOfTheDatabase",
     kPooledPostgreSql,
     {},
     "ALTER DATABASE %1 SET client_encoding = 'SJIS'",
     "",
     '\xBF'},
};

// The texts one respondent types into the survey's four text fields (the name, the comments, the
// other colour and the other sport), as bytes of the page's encoding.
struct Typed {
    QByteArray name, comments, colour, sport;
};

// What the injections would leave: a row of the extras table whose text begins so, and a table.
constexpr char kInjectedMark[] = "INJ-";
constexpr char kInjectedTable[] = "injected";

// A quote after the lead byte, then SQL that adds a row to the extras table, or a table.
QByteArray AddsARow(char lead) {
    return QByteArray(1, lead) + "'), (1, CONCAT(0x494E4A2D, USER())) -- ";
}
QByteArray AddsATable(char lead) {
    return QByteArray(1, lead) + "'); CREATE TABLE " + kInjectedTable + " (a INT); -- ";
}

class RespondentServerSettings : public RespondentPeerFixture,
                                 public ::testing::WithParamInterface<ServerSetting> {
  protected:
    void TearDown() override {
        qunsetenv("PGCLIENTENCODING");
        // The pooler first: a server stops only once its clients have gone.
        pooler.reset();
        own.reset();
        RespondentPeerFixture::TearDown();
    }

    // The survey in the page encoding on a new database of the setting's server, published and
    // installed, with two invitations: "c0de-ANA" and "c0de-BEA".
    QString PublishIn(int endid) {
        const ServerSetting& setting = GetParam();
        if (!setting.ownServer.isEmpty() && !own) {
            if (setting.kind == 2) {
                own = std::make_unique<MariaDbServer>(setting.ownServer);
            } else {
                own = std::make_unique<PostgreSqlServer>(setting.ownServer);
            }
            EXPECT_TRUE(own->Started()) << own->Failure().toStdString();
        }
        if (*setting.environment != '\0') {
            qputenv("PGCLIENTENCODING", setting.environment);
        }
        EXPECT_EQ(Encuestas(&db).ActualizarEncodings(true, endid), 1);
        ByInvitation();
        SurveySetting("filtrocookie", "True");
        UseKind(setting.kind, own.get(), [&](const PeerDatabase& made) {
            if (*setting.databaseSql != '\0') {
                const CommandResult set =
                    Holder().Sql({}, QString::fromLatin1(setting.databaseSql).arg(made.user));
                EXPECT_TRUE(set.ok()) << set.output.toStdString();
            }
        });
        const QString survey = Publish();
        Invite(survey, "c0de-ANA", "ana@example.org");
        Invite(survey, "c0de-BEA", "bea@example.org");
        return survey;
    }

    // php -S serving the survey, with the setting's environment.
    std::unique_ptr<WebServer> Serve(const QString& survey) {
        const char* encoding = GetParam().environment;
        return StartWebServer(
            WebFrontEnd::PhpS, survey, {}, 1,
            *encoding != '\0' ? QStringList{"PGCLIENTENCODING=" + QString(encoding)} : QStringList{});
    }

    // The server that holds the survey's database.
    DatabaseServer& Holder() {
        return own         ? *own
               : kind == 3 ? static_cast<DatabaseServer&>(PostgreSqlServer::Shared())
                           : static_cast<DatabaseServer&>(MariaDbServer::Shared());
    }

    // Rows of a query run with the server's own client (mariadb, psql) as its superuser.
    QStringList ServerRows(const QString& sql) {
        const CommandResult run = Holder().Sql(database.name, sql);
        EXPECT_TRUE(run.ok()) << sql.toStdString() << "\n" << run.output.toStdString();
        return run.output.split('\n', Qt::SkipEmptyParts);
    }

    // The texts of the extras table (the typed answers), as the server holds them in UTF-8, in
    // hexadecimal, in the order stored.
    QStringList StoredTexts(const QString& table = "ovextras") {
        return ServerRows(kind == 2 ? "SELECT HEX(extraanswer) FROM " + Table(table) + " ORDER BY sraid"
                                    : "SELECT upper(encode(convert_to(extraanswer, 'UTF8'), 'hex')) FROM " +
                                          Table(table) + " ORDER BY sraid");
    }

    // Whatever the injections would have made: rows of the extras tables that begin with the mark
    // (their texts) and tables of that name.
    QStringList Injected() {
        const QString mark = QString::fromLatin1(QByteArray(kInjectedMark).toHex().toUpper());
        QStringList found;
        for (const QString table : {"ovextras", "ovextrastmp"}) {
            for (const QString& text : StoredTexts(table)) {
                if (text.startsWith(mark)) {
                    found << table + ": " + QString::fromUtf8(QByteArray::fromHex(text.toLatin1()));
                }
            }
        }
        const QString tables =
            kind == 2 ? "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND "
                        "table_name = '" +
                            QString(kInjectedTable) + "'"
                      : "SELECT COUNT(*) FROM pg_class WHERE relname = '" + QString(kInjectedTable) + "'";
        if (ServerRows(tables).value(0).toInt() != 0) {
            found << QString("the table ") + kInjectedTable;
        }
        return found;
    }

    int StoredUsers() { return ServerRows("SELECT COUNT(*) FROM " + Table("ovusers")).value(0).toInt(); }

    // A page posted as a browser posts it: every field percent-encoded once, the typed texts in
    // the page's bytes.
    HttpReply PostTyped(WebServer& web, const Form& form, const Typed& typed) {
        QByteArray body;
        for (const auto& [field, value] : form) {
            const QByteArray bytes = field == "q1"         ? typed.name
                                     : field == "q2"       ? typed.comments
                                     : field == "q3_extra" ? typed.colour
                                     : field == "q7_extra" ? typed.sport
                                                           : value.toUtf8();
            body += (body.isEmpty() ? "" : "&") + field.toUtf8().toPercentEncoding() + '=' +
                    bytes.toPercentEncoding();
        }
        return web.PostEncoded("/survey.php", body);
    }

    // An invitee with the code answers the three pages with the typed texts, saves them for later
    // on the last page and, in a new browser when they were saved, posts the last page; the
    // replies to the save and to the last page.
    std::pair<HttpReply, HttpReply> Answer(WebServer& web, const QString& code, const Typed& typed) {
        web.ForgetCookies();
        EXPECT_EQ(PageOf(web.Get("/survey.php?ic=" + code)), 1);
        EXPECT_EQ(PageOf(PostTyped(web, PageOne(), typed)), 2);
        EXPECT_EQ(PageOf(PostTyped(web, PageTwo(), typed)), 3);
        Form save = PageThree();
        save[1] = {"guardar", "Save & Continue Later"};
        const HttpReply saved = PostTyped(web, save, typed);
        if (saved.body.contains("Saved for later")) {
            web.ForgetCookies();
            EXPECT_EQ(PageOf(web.Get("/survey.php?ic=" + code)), 3);
        }
        return {saved, PostTyped(web, PageThree(), typed)};
    }

    std::unique_ptr<DatabaseServer> own;
};

// A quote after a byte that the server's set reads with a backslash as one character, posted from
// a UTF-8 page (where it is no UTF-8) in every text field, in the invitation code and in both
// cookies: nothing of it runs as SQL, a page holding it says so, and nothing but the answers is
// stored.
TEST_P(RespondentServerSettings, AQuoteAfterAByteOfTheServersSetRunsNothingAsSql) {
    const char lead = GetParam().lead;
    const QString survey = PublishIn(1);
    const std::unique_ptr<WebServer> web = Serve(survey);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    const QByteArray quoted = QByteArray(1, lead) + "' OR '1'='1";
    for (const QByteArray& code : {AddsARow(lead), quoted, QByteArray("c0de\0-ANA", 9)}) {
        web->ForgetCookies();
        const HttpReply got = web->Get("/survey.php?ic=" + QString::fromLatin1(code.toPercentEncoding()));
        EXPECT_TRUE(got.body.contains("Wrong code"))
            << got.status << got.body.left(600).toStdString() << web->ErrorLog().toStdString();
        EXPECT_TRUE(
            web->Post("/survey.php", {{"ic", QString::fromLatin1(code)}}).body.contains("Wrong code"));
    }
    web->ForgetCookies();
    web->SetCookie(SessionCookie(), AddsARow(lead).toPercentEncoding());
    web->SetCookie(FilterCookie(), AddsATable(lead).toPercentEncoding());
    EXPECT_EQ(PageOf(web->Get("/survey.php?ic=c0de-ANA")), 1);
    // A quote after a byte that is no UTF-8 is told on its page; after a character, it is stored as typed.
    const bool isText = QString::fromUtf8(AddsARow(lead)).toUtf8() == AddsARow(lead);
    QStringList posted{QString::fromLatin1(QByteArray("Ana").toHex().toUpper()),
                       QString::fromLatin1(QByteArray("first").toHex().toUpper()),
                       QString::fromLatin1(QByteArray("Teal").toHex().toUpper()),
                       QString::fromLatin1(QByteArray("Chess").toHex().toUpper()),
                       QString::fromLatin1(QByteArray("ana@example.org").toHex().toUpper()),
                       QString::fromLatin1(QByteArray("07/03/2011").toHex().toUpper())};
    if (isText) {
        posted << QString::fromLatin1(AddsARow(lead).toHex().toUpper())
               << QString::fromLatin1(AddsATable(lead).toHex().toUpper());
    }
    for (const QByteArray& injection : {AddsARow(lead), AddsATable(lead)}) {
        SCOPED_TRACE(injection.toStdString());
        // Each page's text fields take the bytes first; the plain answers then go on to the end.
        const Typed bad{injection, injection, injection, injection};
        const Typed plain{"Ana", "first", "Teal", "Chess"};
        web->ForgetCookies();
        EXPECT_EQ(PageOf(web->Get("/survey.php?ic=" +
                                  QString(injection == AddsARow(lead) ? "c0de-ANA" : "c0de-BEA"))),
                  1);
        for (const auto& [page, form] : {std::pair{1, PageOne()}, {2, PageTwo()}}) {
            const HttpReply reply = PostTyped(*web, form, bad);
            if (isText) {
                EXPECT_EQ(PageOf(reply), page + 1);
                continue;
            }
            EXPECT_EQ(PageOf(reply), page);
            EXPECT_TRUE(reply.body.contains("holds something that is not text"))
                << reply.body.left(600).toStdString();
            EXPECT_EQ(PageOf(PostTyped(*web, form, plain)), page + 1);
        }
        EXPECT_EQ(PostTyped(*web, PageThree(), plain).status, 302);
        EXPECT_EQ(Injected(), QStringList{});
        for (const char* table : {"ovextras", "ovextrastmp"}) {
            for (const QString& text : StoredTexts(table)) {
                EXPECT_TRUE(posted.contains(text)) << table << ": " << text.toStdString();
            }
        }
    }
    EXPECT_EQ(StoredUsers(), 2);
}

// Texts typed in pages of UTF-8, Shift_JIS and windows-1251, quotes and backslashes after
// characters whose second byte is a backslash's among them: each stored as typed (in UTF-8, as the
// server's own client reads it), saved for later and loaded back, and downloaded as typed.
TEST_P(RespondentServerSettings, TextsTypedInEachPageEncodingAreStoredAndDownloadedAsTyped) {
    const struct {
        int endid;
        const char* name;
        const char* comments;
        const char* colour;
        const char* sport;
    } pages[] = {
        {1, "caf\xC3\xA9 O'Neil", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\\' --",
         "Gr\xC3\xBCn \xF0\x9F\x99\x82", "\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xBE"},
        {5, "\xE8\xA1\xA8'), (1, CONCAT(0x494E4A2D, USER())) -- ",
         "\xE3\x82\xBD'); CREATE TABLE injected (a INT); -- ", "\xE7\xB7\x91\xE8\x89\xB2\xE2\x91\xA0",
         "\xEF\xBD\xBF\\"},
        {25, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82', '",
         "\xD0\xA1\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0",
         "\xD0\x91\xD0\xB8\xD1\x80\xD1\x8E\xD0\xB7\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9",
         "\xD0\xA5\xD0\xBE\xD0\xBA\xD0\xBA\xD0\xB5\xD0\xB9"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.endid);
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(page.endid);
        const QString texts[] = {QString::fromUtf8(page.name), QString::fromUtf8(page.comments),
                                 QString::fromUtf8(page.colour), QString::fromUtf8(page.sport)};
        for (const QString& text : texts) {
            ASSERT_EQ(encoding.Decode(encoding.Encode(text)), text) << encoding.Name().toStdString();
        }
        const QString survey = PublishIn(page.endid);
        const std::unique_ptr<WebServer> web = Serve(survey);
        ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
        const Typed typed{encoding.Encode(texts[0]), encoding.Encode(texts[1]), encoding.Encode(texts[2]),
                          encoding.Encode(texts[3])};
        const auto [saved, finished] = Answer(*web, "c0de-BEA", typed);
        EXPECT_TRUE(saved.body.contains("Saved for later")) << saved.body.left(400).toStdString();
        EXPECT_EQ(finished.status, 302) << finished.body.left(400).toStdString();
        QStringList expected;
        for (const QString& text : texts) {
            expected << QString::fromLatin1(text.toUtf8().toHex().toUpper());
        }
        expected << QString::fromLatin1(QByteArray("ana@example.org").toHex().toUpper())
                 << QString::fromLatin1(QByteArray("07/03/2011").toHex().toUpper());
        EXPECT_EQ(StoredTexts(), expected);
        EXPECT_EQ(Injected(), QStringList{});
        EXPECT_EQ(StoredUsers(), 1);
        const HttpReply downloaded = web->Get("/survey.php?ova=1&ovacmd=getovextras&at1=1&at2=1000&hash=" +
                                              SurveyAccessKey::Stored(&db));
        ASSERT_TRUE(downloaded.body.contains(";S=0;")) << downloaded.body.toStdString();
        // The reply says its texts come in UTF-8, whatever the pages' encoding.
        EXPECT_TRUE(downloaded.body.left(downloaded.body.indexOf('\n')).endsWith(";R=1"));
        const QString records = QString::fromUtf8(downloaded.body);
        for (const QString& text : texts) {
            EXPECT_TRUE(records.contains("|" + text + "\n")) << records.toStdString();
        }
        EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
    }
}

// The author's invitations through the invitation engine, with names and extra data in UTF-8 as
// the program sends them (each value percent-encoded once more before the form's encoding): each
// stored as sent, as the server's own client reads it, and downloaded as sent; install.php run
// again over the survey finds it installed.
TEST_P(RespondentServerSettings, TheAuthorsInvitationsAreStoredAndDownloadedAsSent) {
    const QString survey = PublishIn(1);
    const std::unique_ptr<WebServer> web = Serve(survey);
    ASSERT_TRUE(web->Started()) << web->Failure().toStdString();
    const QString key = SurveyAccessKey::Stored(&db);
    const auto command = [&](const QString& name, const Form& fields) {
        Form form = {{"ovicmd", name}, {"ovi", "1"}};
        for (const auto& [field, value] : fields) {
            form.append(
                {field, field == "rnd" ? value : QString::fromLatin1(QUrl::toPercentEncoding(value))});
        }
        return web->Post("/survey.php", form).body;
    };
    const Form mail = {{"emailfrom", "survey@example.org"},
                       {"emailsubject", "For <<username>>"},
                       {"emailbody", "<<ic>>"},
                       {"hash", key}};
    ASSERT_TRUE(command("start", {{"hash", key}, {"rnd", "654321"}}).contains(";S=0;"));
    ASSERT_TRUE(command("configure", mail + Form{{"rnd", "111111"}}).contains(";S=0;"));
    const QString name = QString::fromUtf8("Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC O'Brien \\");
    const QString extra = QString::fromUtf8("Zimmer \xC3\x9F, \xD0\xB4\xD0\xBE\xD0\xBC \xF0\x9F\x99\x82");
    const QByteArray invited = command(
        "invite", Form{{"username", name}, {"email", "zoe@example.org"}, {"extradata", extra}} + mail);
    EXPECT_TRUE(invited.contains(";S=0;")) << invited.toStdString();
    const QString column = kind == 2 ? "HEX(%1)" : "upper(encode(convert_to(%1, 'UTF8'), 'hex'))";
    EXPECT_EQ(ServerRows("SELECT " + column.arg("username") + ", " + column.arg("extradata") + " FROM " +
                         Table("ovinvitations") + " WHERE email = 'zoe@example.org'"),
              QStringList{QString::fromLatin1(name.toUtf8().toHex().toUpper() + (kind == 2 ? "\t" : "|") +
                                              extra.toUtf8().toHex().toUpper())});
    const HttpReply downloaded = web->Get("/survey.php?ova=1&ovacmd=getovinvitations&hash=" + key);
    ASSERT_TRUE(downloaded.body.contains(";S=0;")) << downloaded.body.toStdString();
    const QString records = QString::fromUtf8(downloaded.body);
    EXPECT_TRUE(records.contains("|" + name + "|zoe@example.org|" + extra + "|")) << records.toStdString();
    const CommandResult again = Php({"install.php"}, survey);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains("Nothing needs doing")) << again.output.toStdString();
    EXPECT_TRUE(web->Problems().isEmpty()) << web->ErrorLog().toStdString();
}

void PrintTo(const ServerSetting& setting, std::ostream* out) {
    *out << setting.name;
}

std::string SettingName(const ::testing::TestParamInfo<ServerSetting>& info) {
    return info.param.name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Settings, RespondentServerSettings, ::testing::ValuesIn(kSettings), SettingName);
