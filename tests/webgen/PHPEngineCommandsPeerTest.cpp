// The desktop program's two conversations with the generated survey, on real PHP (php -S, every
// problem logged) and on SQLite, MariaDB and PostgreSQL: the results download's replies, record by
// record, for empty and filled tables, a wrong key, an unknown command and ids that are no whole
// numbers; and an invitation run as the invitation engine posts it (values encoded twice, the
// run's cookie), with its mails captured and their markers filled, and the commands of a run
// refused outside the session that a start with the survey's key opened.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "common/net/ScriptStatusLines.h"
#include "common/platform/SafeFileWriter.h"
#include "document/SurveyAccessKey.h"
#include "support/SmallDisk.h"
#include "support/peers/Peers.h"
#include "webgen/InstalledSurveyFixture.h"
#include "webgen/PHPEngine.h"

namespace {

// A key that a loose comparison takes for the number 0, as it takes "0" and "0e1".
const QString kKey = QStringLiteral("0e462097431906509019562988736854");

using Form = QList<QPair<QString, QString>>;

// The invitation engine's form: every value but those of ovicmd, ovi and rnd percent-encoded once
// more before the form encoding, and the body's carriage returns sent as line feeds.
Form InvitationForm(const QString& command, const Form& fields) {
    Form form = {{"ovicmd", command}, {"ovi", "1"}};
    for (const auto& field : fields) {
        QString value = QString::fromLatin1(QUrl::toPercentEncoding(field.second));
        if (field.first == "emailbody") {
            value.replace("%0D", "%0A");
        }
        form.append({field.first, field.first == "rnd" ? field.second : value});
    }
    return form;
}

// The fields of an invite of one person, Ana, with the survey's key.
Form InviteAna() {
    return {{"username", "Ana"},   {"email", "ana@example.org"}, {"emailfrom", "s@example.org"},
            {"emailsubject", "s"}, {"emailbody", "<<ic>>"},      {"hash", kKey}};
}

// The status the invitation engine reads from a reply: the number after "S=" in the second field
// of the first line (0 when there is none).
int InvitationStatus(const QByteArray& reply) {
    const QString first = QString::fromUtf8(reply).section('\n', 0, 0);
    return first.section(';', 1, 1).replace(QRegularExpression("^S="), QString()).trimmed().toInt();
}

// The invitation code the engine reads: the second line from its fourth character.
QString InvitationCode(const QByteArray& reply) {
    const QString second = QString::fromUtf8(reply).section('\n', 1, 1);
    return second.size() > 3 ? second.mid(3) : QString();
}

// The records of a download reply as the import splits them: the text after the status line,
// trimmed, at line feeds and then at "|".
QList<QStringList> Records(const QByteArray& reply) {
    QList<QStringList> records;
    const QString block = QString::fromUtf8(reply).section('\n', 1).trimmed();
    for (const QString& line : block.isEmpty() ? QStringList() : block.split('\n')) {
        records << line.split('|');
    }
    return records;
}

// The cookies a reply sets, as the invitation engine keeps them: each up to its first ";".
QList<QByteArray> Cookies(const HttpReply& reply) {
    QList<QByteArray> cookies;
    for (const auto& header : reply.headers) {
        if (header.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
            cookies << header.second.split(';').first().trimmed();
        }
    }
    return cookies;
}

class CommandsPeer : public InstalledSurveyFixture {
  protected:
    void SetUp() override {
        InstalledSurveyFixture::SetUp();
        SetKey(kKey);
        SurveySetting("invitacion", "True");
    }

    // Runs statements with bound values on the survey's database, through its class file.
    void Store(const QString& survey, const QJsonArray& statements) {
        const QString harness = folder.file("store.php");
        const QString list = folder.file("statements.json");
        ASSERT_EQ(WriteWholeFile(harness, R"PHP(<?php
require $argv[1];
$survey = new ZuzidarIvedud();
if (!$survey->DatabaseConnection()) {
    echo $survey->LastError, "\n";
    exit(1);
}
foreach (json_decode(file_get_contents($argv[2]), true) as $statement) {
    $survey->db->prepare($statement[0])->execute($statement[1]);
}
)PHP"),
                  "");
        ASSERT_EQ(WriteWholeFile(list, QJsonDocument(statements).toJson()), "");
        const CommandResult run = Php({harness, survey + "/resources/ZuzidarIvedud.class.php", list});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }

    QString Table(PHPEngine::ServerTable table) { return PHPEngine(&db).NombreTabla(table); }

    static QString Status(const char* command, int status, int count = 0, int number = 0) {
        return QStringLiteral("%1=%2;S=%3;L=%4;R=%5")
            .arg(command, Platform::Application().NineDigitVersion())
            .arg(status)
            .arg(count)
            .arg(number);
    }

    // A results download request with the survey's key; the reply's body, whose status line the
    // desktop program reads as a valid one. Posted with its query as the form too (as the program
    // sends it behind an NTLM login, which the web server's network layer answers by sending the
    // form again), it gets the same reply.
    QByteArray Download(const PhpServer& php, const QString& query) {
        const QString path = "/survey.php?ova=1&ovacmd=" + query + "&hash=" + kKey;
        const HttpReply reply = php.Get(path);
        EXPECT_EQ(reply.status, 200) << reply.error.toStdString();
        EXPECT_GE(ModFuncionesOV::VerificarStatusArchivo(QString::fromUtf8(reply.body).section('\n', 0, 0)),
                  0)
            << query.toStdString() << ": " << reply.body.toStdString();
        Form form;
        for (const auto& [name, value] : QUrlQuery(QUrl(path).query()).queryItems(QUrl::FullyDecoded)) {
            form.append({name, value});
        }
        const HttpReply posted = php.Post(path, form);
        EXPECT_EQ(posted.status, 200) << posted.error.toStdString();
        EXPECT_EQ(posted.body, reply.body) << query.toStdString() << " " << posted.error.toStdString();
        return reply.body;
    }

    // Every command's reply for the rows the test stores; then refusals.
    void DownloadEverything(int kind) {
        const QString survey = Installed(kind, QStringLiteral("download%1").arg(kind));
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();

        // Empty tables.
        EXPECT_EQ(Download(php, "ovusersmax"), Status("OVA", 0, 1) + "\n\n");
        EXPECT_EQ(Download(php, "countovinvitations"), Status("OVA", 0, 1) + "\n0\n");
        for (const char* query : {"getovusers&at1=1", "getovinvitations", "getovanswers&at1=1&at2=0",
                                  "getovextras&at1=1&at2=0"}) {
            // A reply of typed texts says they come in UTF-8 (R=1).
            EXPECT_EQ(Download(php, query),
                      Status("OVA", 0, 0, QByteArray(query).startsWith("getovextras") ? 1 : 0) + "\n")
                << kind << " " << query;
        }

        // Rows stored out of their id order, with texts that hold the separators.
        const QString users = Table(PHPEngine::ServerTable::Users);
        const QString answers = Table(PHPEngine::ServerTable::Answers);
        const QString extras = Table(PHPEngine::ServerTable::Extras);
        const QString invitations = Table(PHPEngine::ServerTable::Invitations);
        const QString user = "INSERT INTO " + users +
                             " (susid, ipaddress, surveyhash, cookie, answerdate) VALUES (?, ?, ?, ?, ?)";
        const QString answer = "INSERT INTO " + answers + " (sreid, susid, preid, resid) VALUES (?, ?, ?, ?)";
        const QString extra = "INSERT INTO " + extras + " (sraid, sreid, extraanswer) VALUES (?, ?, ?)";
        const QString invitee = "INSERT INTO " + invitations +
                                " (sinid, username, email, extradata, invitationcode, invitationdate, susid)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?)";
        Store(survey, {
                          QJsonArray{user, QJsonArray{3, "10.0.0.3", kKey, "c|3\r\n", "2026-03-04 05:06:07"}},
                          QJsonArray{user, QJsonArray{1, "10.0.0.1", kKey, "c1", "2026-03-01 01:02:03"}},
                          QJsonArray{user, QJsonArray{2, "::1", kKey, "c2", "2026-03-02 01:02:03"}},
                          QJsonArray{answer, QJsonArray{6, 3, 10, 100}},
                          QJsonArray{answer, QJsonArray{4, 1, 10, 101}},
                          QJsonArray{answer, QJsonArray{7, 3, 11, 0}},
                          QJsonArray{answer, QJsonArray{5, 2, 10, 102}},
                          QJsonArray{extra, QJsonArray{10, 7, "x"}},
                          QJsonArray{extra, QJsonArray{9, 6, "a|b\r\nc\nd\re|"}},
                          QJsonArray{extra, QJsonArray{8, 4, "before"}},
                          QJsonArray{invitee, QJsonArray{2, "Ana | B\nC", "ana@example.org", "extra|1\r\n",
                                                         "code2", "2026-02-02 02:02:02", 3}},
                          QJsonArray{invitee, QJsonArray{1, "Bo", "bo@example.org", "", "code1",
                                                         "2026-02-01 02:02:02", 0}},
                      });
        EXPECT_EQ(Download(php, "ovusersmax"), Status("OVA", 0, 1) + "\n3\n");
        EXPECT_EQ(Download(php, "countovinvitations"), Status("OVA", 0, 1) + "\n2\n");
        EXPECT_EQ(Download(php, "getovusers&at1=2&at2=2"),
                  Status("OVA", 0, 1) + "\n2|::1|" + kKey + "|c2|2026-03-02 01:02:03\n");
        EXPECT_EQ(Download(php, "getovusers&at1=2"), Status("OVA", 0, 2) + "\n2|::1|" + kKey +
                                                         "|c2|2026-03-02 01:02:03\n3|10.0.0.3|" + kKey +
                                                         "|c 3  |2026-03-04 05:06:07\n");
        // At most "atn" respondents, from the first asked for on: a slice of the download.
        EXPECT_EQ(Download(php, "getovusers&at1=1&atn=2"), Status("OVA", 0, 2) + "\n1|10.0.0.1|" + kKey +
                                                               "|c1|2026-03-01 01:02:03\n2|::1|" + kKey +
                                                               "|c2|2026-03-02 01:02:03\n");
        EXPECT_EQ(Download(php, "getovusers&at1=3&at2=2147483647&atn=5000"),
                  Status("OVA", 0, 1) + "\n3|10.0.0.3|" + kKey + "|c 3  |2026-03-04 05:06:07\n");
        EXPECT_EQ(Download(php, "getovusers&at1=2&atn=0"), Status("OVA", 0, 0) + "\n");
        EXPECT_EQ(Download(php, "getovanswers&at1=2&at2=3"),
                  Status("OVA", 0, 3) + "\n5|2|10|102\n6|3|10|100\n7|3|11|0\n");
        const QByteArray extraReply = Download(php, "getovextras&at1=2&at2=3");
        EXPECT_EQ(extraReply, Status("OVA", 0, 2, 1) + "\n9|6|a|b\vc\vd\ve|\n10|7|x\n");
        EXPECT_EQ(Download(php, "getovinvitations"),
                  Status("OVA", 0, 2) +
                      "\n1|0|Bo|bo@example.org||code1|2026-02-01 02:02:02\n"
                      "2|3|Ana   B C|ana@example.org|extra 1  |code2|2026-02-02 02:02:02\n");
        // The import finds the free text whole after the second "|".
        EXPECT_EQ(Records(extraReply).first().mid(2).join('|'), "a|b\vc\vd\ve|");

        // Respondents who finish together: the ids of one's answers enclose the others'. Its
        // slice brings its own answers and texts, none of theirs.
        Store(survey, {
                          QJsonArray{user, QJsonArray{4, "10.0.0.4", kKey, "c4", "2026-03-05 01:02:03"}},
                          QJsonArray{answer, QJsonArray{3, 4, 10, 103}},
                          QJsonArray{answer, QJsonArray{11, 4, 11, 0}},
                          QJsonArray{extra, QJsonArray{11, 11, "fourth"}},
                      });
        EXPECT_EQ(Download(php, "getovanswers&at1=4&at2=4"),
                  Status("OVA", 0, 2) + "\n3|4|10|103\n11|4|11|0\n");
        EXPECT_EQ(Download(php, "getovextras&at1=4&at2=4"), Status("OVA", 0, 1, 1) + "\n11|11|fourth\n");
        EXPECT_EQ(Download(php, "getovextras&at1=2&at2=3"), extraReply);

        // Refusals: another survey's key, the structure fingerprint (which anybody who has the
        // survey's template can compute), the digest that the server's files hold, a key a loose
        // comparison would take, an unknown command, and ids that are no whole numbers.
        const struct {
            QString query;
            int status;
        } refusals[] = {
            {"ovusersmax&hash=" + SurveyAccessKey::NewKey(), -3},
            {"getovusers&at1=1&hash=" + cEncuesta(&db).SurveyHash(), -3},
            {"getovusers&at1=1&hash=" + KeyDigest(kKey), -3},
            {"ovusersmax&hash=0", -3},
            {"ovusersmax&hash=0e1", -3},
            {"ovusersmax", -3},
            {"getovusers&at1=1&hash=" + kKey.toUpper(), -3},
            {"dropall&hash=" + kKey, -1},
            {"getovusers&at1=1%20OR%201=1&hash=" + kKey, -1},
            {"getovusers&at1=abc&hash=" + kKey, -1},
            {"getovusers&at1=1&at2=&hash=" + kKey, -1},
            {"getovanswers&at1=1&hash=" + kKey, -1},
            {"getovextras&at1=1&at2[]=2&hash=" + kKey, -1},
            {"getovusers&at1=-5&hash=" + kKey, -1},
            {"getovusers&at1=1&atn=-1&hash=" + kKey, -1},
            {"getovusers&at1=1&atn=2.5&hash=" + kKey, -1},
        };
        for (const auto& refusal : refusals) {
            const HttpReply reply = php.Get("/survey.php?ova=1&ovacmd=" + refusal.query);
            EXPECT_EQ(reply.body, Status("OVA", refusal.status) + "\n")
                << kind << " " << refusal.query.toStdString();
            EXPECT_EQ(
                ModFuncionesOV::VerificarStatusArchivo(QString::fromUtf8(reply.body).section('\n', 0, 0)),
                refusal.status);
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }

    // A run of the invitation engine: start, configure, invitations, a confirm, a reminder.
    void InvitationRun(int kind) {
        const QString survey = Installed(kind, QStringLiteral("invitations%1").arg(kind));
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const auto post = [&](const QString& command, const Form& fields) {
            const HttpReply reply = php.Post("/survey.php", InvitationForm(command, fields));
            EXPECT_EQ(reply.status, 200) << reply.error.toStdString();
            return reply;
        };
        const Form mail = {
            {"emailfrom", " survey@example.org "},
            {"emailsubject", "Invitation for <<username>>"},
            {"emailbody", "Dear <<USERNAME>>,\r\nyour code: <<ic>>\r\n<<email>> / <<extradata>> 100%+"},
            {"hash", kKey}};

        // No run yet: nothing but start is answered.
        EXPECT_EQ(post("configure", mail + Form{{"rnd", "123456"}}).body, Status("OVI", -9) + "\n");
        EXPECT_EQ(post("confirm", {{"email", "ana@example.org"}}).body, Status("OVI", -9) + "\n");
        EXPECT_EQ(post("status", {{"hash", kKey}}).body, Status("OVI", -1) + "\n");
        for (const QString& key :
             {QString("0"), QString(), kKey.toUpper(), cEncuesta(&db).SurveyHash(), KeyDigest(kKey)}) {
            const HttpReply refused = post("start", {{"hash", key}, {"rnd", "123456"}});
            EXPECT_EQ(refused.body, Status("OVI", -9) + "\n") << key.toStdString();
            EXPECT_EQ(ModFuncionesOV::VerificarStatusArchivoInvitation(QString::fromUtf8(refused.body)), -3);
            EXPECT_EQ(post("configure", mail).body, Status("OVI", -9) + "\n");
        }

        // start: the status line alone, and the one cookie of the run.
        php.ForgetCookies();
        const HttpReply start = post("start", {{"hash", kKey}, {"rnd", "654321"}});
        EXPECT_EQ(start.body, Status("OVI", 0));
        EXPECT_EQ(ModFuncionesOV::VerificarStatusArchivoInvitation(QString::fromUtf8(start.body)), 1);
        EXPECT_EQ(Cookies(start).size(), 1);

        // Mail settings that could start a further header, or have no sender, are refused.
        const Form badSettings[] = {
            {{"emailfrom", "survey@example.org\r\nBcc: all@example.org"},
             {"emailsubject", "s"},
             {"emailbody", "b"}},
            {{"emailfrom", "Survey"}, {"emailsubject", "s"}, {"emailbody", "b"}},
            {{"emailfrom", "survey@example.org"},
             {"emailsubject", "s\nBcc: all@example.org"},
             {"emailbody", "b"}},
            {{"emailfrom", "survey@example.org"}, {"emailsubject", "s"}, {"emailbody", " "}},
        };
        for (const Form& settings : badSettings) {
            EXPECT_EQ(post("configure", settings + Form{{"hash", kKey}}).body, Status("OVI", -8) + "\n");
        }
        EXPECT_EQ(post("remind", {{"email", "ana@example.org"}, {"hash", kKey}}).body,
                  Status("OVI", -8) + "\n");
        EXPECT_EQ(post("configure", mail + Form{{"hash", "0"}}).body, Status("OVI", -9) + "\n");
        EXPECT_EQ(post("configure", mail + Form{{"rnd", "111111"}}).body, Status("OVI", 0) + "\n");

        // Invitations; the names come with their quotes doubled.
        const HttpReply ana = post("invite", Form{{"username", "O''Brien, Ana"},
                                                  {"email", "ana@example.org"},
                                                  {"extradata", "room 4|b"},
                                                  {"rnd", "222222"}} +
                                                 mail);
        EXPECT_TRUE(
            QRegularExpression("^" + QRegularExpression::escape(Status("OVI", 0)) + "\nIC=[0-9a-f]{32}\n$")
                .match(QString::fromUtf8(ana.body))
                .hasMatch())
            << ana.body.toStdString();
        const QString code = InvitationCode(ana.body);
        const HttpReply zoe = post(
            "invite", Form{{"username", "Zoë\nX"}, {"email", "zoe@example.org"}, {"extradata", ""}} + mail);
        EXPECT_EQ(InvitationStatus(zoe.body), 0) << zoe.body.toStdString();
        EXPECT_EQ(post("invite", Form{{"username", "Ana"}, {"email", "ANA@example.org"}} + mail).body,
                  Status("OVI", -15) + "\n");
        const HttpReply invalid =
            post("invite", Form{{"username", "X"}, {"email", "x@example.org\nBcc: y@example.org"}} + mail);
        EXPECT_EQ(invalid.body,
                  Status("OVI", -12) + "\nNot an e-mail address: x@example.org Bcc: y@example.org\n");

        // confirm finds the code of a stored invitee only; remind mails the stored invitee.
        const HttpReply confirmed = post("confirm", {{"email", "ana@example.org"}});
        EXPECT_EQ(InvitationStatus(confirmed.body), 0);
        EXPECT_EQ(InvitationCode(confirmed.body), code);
        EXPECT_EQ(post("confirm", {{"email", "nobody@example.org"}}).body,
                  Status("OVI", -12) + "\nnobody@example.org was not stored.\n");
        EXPECT_EQ(post("remind", {{"email", "ana@example.org"}, {"hash", kKey}}).body,
                  Status("OVI", 0) + "\n");
        EXPECT_EQ(post("remind", {{"email", "ana@example.org"}, {"hash", "0"}}).body,
                  Status("OVI", -9) + "\n");

        // Outside the run's session nothing but start is answered: a client without cookies, or
        // with a respondent's session.
        php.ForgetCookies();
        EXPECT_EQ(post("confirm", {{"email", "ana@example.org"}}).body, Status("OVI", -9) + "\n");
        const QList<QByteArray> respondent = Cookies(php.Get("/survey.php"));
        EXPECT_FALSE(respondent.isEmpty());
        EXPECT_EQ(post("confirm", {{"email", "ana@example.org"}}).body, Status("OVI", -9) + "\n");
        EXPECT_EQ(post("remind", {{"email", "ana@example.org"}, {"hash", kKey}}).body,
                  Status("OVI", -9) + "\n");
        // A start that brings a session along gets a new one for its run.
        const QList<QByteArray> run = Cookies(post("start", {{"hash", kKey}, {"rnd", "333333"}}));
        ASSERT_EQ(run.size(), 1);
        EXPECT_FALSE(respondent.contains(run.first()));
        EXPECT_EQ(InvitationCode(post("confirm", {{"email", "ana@example.org"}}).body), code);

        // Three mails: the two invitations and the reminder, their markers filled.
        const QStringList mails = php.Mails();
        ASSERT_EQ(mails.size(), 3) << mails.join("\n----\n").toStdString();
        const auto header = &PhpServer::MailHeader;
        const auto body = &PhpServer::MailBody;
        for (const int i : {0, 2}) {
            EXPECT_EQ(header(mails[i], "To"), "ana@example.org");
            EXPECT_EQ(header(mails[i], "From"), "survey@example.org");
            EXPECT_EQ(header(mails[i], "Subject"), "Invitation for O'Brien, Ana");
            EXPECT_EQ(header(mails[i], "Content-Type"), "text/plain; charset=UTF-8");
            EXPECT_EQ(body(mails[i]),
                      "Dear O'Brien, Ana,\n\nyour code: " + code + "\n\nana@example.org / room 4|b 100%+\n");
        }
        // A name outside ASCII reaches the subject as UTF-8 words, its line break as a blank.
        QString subject = header(mails[1], "Subject");
        QString decoded;
        for (const auto& word : QRegularExpression("=\\?UTF-8\\?B\\?([^?]*)\\?=").globalMatch(subject)) {
            decoded += QString::fromUtf8(QByteArray::fromBase64(word.captured(1).toLatin1()));
        }
        EXPECT_EQ(decoded, "Invitation for Zoë X");
        EXPECT_TRUE(body(mails[1]).startsWith("Dear Zoë\nX,\n")) << body(mails[1]).toStdString();

        // The server keeps one quote of each doubled one, the code, and no respondent yet.
        const QByteArray stored = Download(php, "getovinvitations");
        const QList<QStringList> records = Records(stored);
        ASSERT_EQ(records.size(), 2) << stored.toStdString();
        EXPECT_EQ(records[0].mid(0, 6),
                  (QStringList{"1", "0", "O'Brien, Ana", "ana@example.org", "room 4 b", code}));
        EXPECT_EQ(records[1].mid(2, 2), (QStringList{"Zoë X", "zoe@example.org"}));
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
};

// A database server without room: a real full disk under a survey's SQLite database, where the
// invite cannot store its invitee (nothing is mailed), says so with R=2 on a failure's status
// line, which the desktop program tells apart from a passing trouble (R=1); and the failures of
// PostgreSQL, MariaDB and SQLite that mean no room say 2 as well, a passing trouble 1, any other 0.
TEST_F(CommandsPeer, AServerWithoutRoomSaysSoApartFromAPassingTrouble) {
    SmallDisk disk(folder.file("full-data"));
    ASSERT_TRUE(disk.Mounted());
    const QString survey = Installed(8, "full");
    ASSERT_NO_FATAL_FAILURE(disk.Fill());
    {
        PhpServer php(survey, {"sendmail_path=/bin/false"});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_EQ(php.Post("/survey.php", InvitationForm("start", {{"hash", kKey}})).body, Status("OVI", 0));
        const Form invite = InviteAna();
        const QByteArray refused = php.Post("/survey.php", InvitationForm("invite", invite)).body;
        EXPECT_TRUE(refused.startsWith((Status("OVI", -12, 0, 2) + "\n").toUtf8())) << refused.toStdString();
        int status = 0;
        bool full = false;
        ASSERT_TRUE(ModFuncionesOV::LeerStatusInvitation(QString::fromUtf8(refused).section('\n', 0, 0),
                                                         &status, &full));
        EXPECT_EQ(status, -12);
        EXPECT_TRUE(full);
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
    ASSERT_TRUE(QFile::remove(disk.File("filler")));
    {
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_TRUE(Records(Download(php, "getovinvitations")).isEmpty()) << "nobody was stored";
    }

    const QString harness = folder.file("trouble.php");
    ASSERT_EQ(WriteWholeFile(harness, R"PHP(<?php
require $argv[1];
foreach (json_decode(file_get_contents($argv[2]), true) as $c) {
    $e = new PDOException($c[0]);
    $e->errorInfo = array($c[1], $c[2], $c[0]);
    echo ZuzidarIvedud::Trouble($e, $c[3]), "\n";
}
)PHP"),
              "");
    const struct {
        const char* message;
        const char* state;
        int code;
        const char* driver;
        int trouble;
    } cases[] = {
        {"SQLSTATE[53100]: Disk full: 7 ERROR:  could not extend file \"base/16384/16402\": No space left on "
         "device",
         "53100", 7, "pgsql", 2},
        {"SQLSTATE[53200]: Out of memory: 7 ERROR:  out of memory", "53200", 7, "pgsql", 2},
        {"SQLSTATE[53300]: Too many connections: 7 FATAL:  sorry, too many clients already", "53300", 7,
         "pgsql", 1},
        {"SQLSTATE[08006] [7] server closed the connection unexpectedly", "08006", 7, "pgsql", 1},
        {"SQLSTATE[HY000]: General error: 1021 Disk full (/tmp/#sql_1_0); waiting for someone to free some "
         "space",
         "HY000", 1021, "mysql", 2},
        {"SQLSTATE[HY000]: General error: 1114 The table 'ovinvitations' is full", "HY000", 1114, "mysql", 2},
        {"SQLSTATE[HY000]: General error: 1030 Got error 28 \"No space left on device\" from storage engine "
         "InnoDB",
         "HY000", 1030, "mysql", 2},
        {"SQLSTATE[HY000]: General error: 2006 MySQL server has gone away", "HY000", 2006, "mysql", 1},
        {"SQLSTATE[42S02]: Base table or view not found: 1146 Table 'survey.ovinvitations' doesn't exist",
         "42S02", 1146, "mysql", 0},
        {"SQLSTATE[HY000]: General error: 13 database or disk is full", "HY000", 13, "sqlite", 2},
        {"SQLSTATE[HY000]: General error: 10 disk I/O error", "HY000", 10, "sqlite", 2},
        {"SQLSTATE[HY000]: General error: 5 database is locked", "HY000", 5, "sqlite", 1},
        {"SQLSTATE[HY000]: General error: 1 no such table: ovinvitations", "HY000", 1, "sqlite", 0},
    };
    QJsonArray list;
    QStringList expected;
    for (const auto& c : cases) {
        list.append(QJsonArray{QString::fromUtf8(c.message), c.state, c.code, c.driver});
        expected << QString::number(c.trouble);
    }
    const QString file = folder.file("failures.json");
    ASSERT_EQ(WriteWholeFile(file, QJsonDocument(list).toJson()), "");
    const CommandResult run = Php({harness, survey + "/resources/ZuzidarIvedud.class.php", file});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.trimmed().split('\n'), expected);
}

}  // namespace

TEST_F(CommandsPeer, TheResultsDownloadOnSqlite) {
    DownloadEverything(8);
}
TEST_F(CommandsPeer, TheResultsDownloadOnMariaDb) {
    DownloadEverything(2);
}
TEST_F(CommandsPeer, TheResultsDownloadOnPostgreSql) {
    DownloadEverything(3);
}

TEST_F(CommandsPeer, AnInvitationRunOnSqlite) {
    InvitationRun(8);
}
TEST_F(CommandsPeer, AnInvitationRunOnMariaDb) {
    InvitationRun(2);
}
TEST_F(CommandsPeer, AnInvitationRunOnPostgreSql) {
    InvitationRun(3);
}

// A database that cannot be reached, or that lacks a table, is reported as such; an invitee whose
// mail could not be handed on is not kept.
TEST_F(CommandsPeer, FailuresOfTheServerAreReportedAndLeaveNothingHalfDone) {
    const QString survey = Installed(8, "failures");
    {
        PhpServer php(survey, {"sendmail_path=/bin/false"});
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_EQ(php.Post("/survey.php", InvitationForm("start", {{"hash", kKey}})).body, Status("OVI", 0));
        const Form invite = InviteAna();
        EXPECT_EQ(php.Post("/survey.php", InvitationForm("invite", invite)).body, Status("OVI", -13) + "\n");
        EXPECT_EQ(Download(php, "getovinvitations"), Status("OVA", 0) + "\n");
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }

    ASSERT_TRUE(
        QFile::rename(folder.file("failures-data/answers.sqlite"), folder.file("failures-data/moved")));
    SurveySetting("invitacion", "False");
    const QString withoutInvitations = folder.file("failures-plain");
    WritePhpFiles(withoutInvitations);
    for (const QString& copied : QDir(survey + "/resources").entryList(QDir::Files)) {
        if (copied != PHPEngine::kClassFileName()) {
            QFile::copy(survey + "/resources/" + copied, withoutInvitations + "/resources/" + copied);
        }
    }
    PhpServer php(withoutInvitations);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    EXPECT_EQ(php.Get("/survey.php?ova=1&ovacmd=ovusersmax&hash=" + kKey).body, Status("OVA", -2) + "\n");
    ASSERT_TRUE(
        QFile::rename(folder.file("failures-data/moved"), folder.file("failures-data/answers.sqlite")));
    EXPECT_EQ(php.Get("/survey.php?ova=1&ovacmd=ovusersmax&hash=" + kKey).body, Status("OVA", 0, 1) + "\n\n");
    {
        Database answers;
        ASSERT_TRUE(answers.Connect(folder.file("failures-data/answers.sqlite")));
        ASSERT_TRUE(answers.Execute("DROP TABLE ovinvitations"));
    }
    EXPECT_EQ(php.Get("/survey.php?ova=1&ovacmd=getovinvitations&hash=" + kKey).body,
              Status("OVA", -4) + "\n");
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}

// A text that cannot be read once the records are counted (the file's chain of pages that holds
// it is damaged) fails the download before any record has gone: the reply is the failed command's
// status line, which the desktop program reports, never a reply without one, and the reason is in
// the server's log.
TEST_F(CommandsPeer, ARecordUnreadableAfterTheCountIsAFailedCommandNotAnEmptyReply) {
    const QString survey = Installed(8, "damaged");
    const QByteArray text(20000, 'A');
    Store(survey,
          {
              QJsonArray{"INSERT INTO " + Table(PHPEngine::ServerTable::Users) +
                             " (susid, ipaddress, surveyhash, cookie, answerdate) VALUES (1, '10.0.0.1', "
                             "'k', 'c1', '2026-03-01 01:02:03')",
                         QJsonArray{}},
              QJsonArray{"INSERT INTO " + Table(PHPEngine::ServerTable::Answers) +
                             " (sreid, susid, preid, resid) VALUES (1, 1, 10, 0)",
                         QJsonArray{}},
              QJsonArray{"INSERT INTO " + Table(PHPEngine::ServerTable::Extras) +
                             " (sraid, sreid, extraanswer) VALUES (1, 1, ?)",
                         QJsonArray{QString::fromLatin1(text)}},
          });
    const QString file = folder.file("damaged-data/answers.sqlite");
    {
        Database answers;
        ASSERT_TRUE(answers.Connect(file));
        ASSERT_TRUE(answers.Execute("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // A page of the text's overflow chain that leads on to another gets a next page past the end.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    const QByteArray bytes = damaged.readAll();
    ASSERT_GE(bytes.size(), 100);
    // The page size, as the file's header holds it (1 stands for 65536).
    const int header = uchar(bytes[16]) << 8 | uchar(bytes[17]);
    const int pageSize = header == 1 ? 65536 : header;
    qint64 link = -1;
    for (qint64 page = pageSize; page + pageSize <= bytes.size() && link < 0; page += pageSize) {
        if (bytes.mid(page + 4, pageSize - 4) == QByteArray(pageSize - 4, 'A') &&
            bytes.mid(page, 4) != QByteArray(4, 0)) {
            link = page;
        }
    }
    ASSERT_GE(link, 0) << "no overflow page of the text in the file";
    ASSERT_TRUE(damaged.seek(link));
    ASSERT_EQ(damaged.write(QByteArray::fromHex("0fffffff")), 4);
    damaged.close();

    PhpServer php(survey);
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    EXPECT_EQ(Download(php, "getovanswers&at1=1&at2=1"), Status("OVA", 0, 1) + "\n1|1|10|0\n");
    const HttpReply reply = php.Get("/survey.php?ova=1&ovacmd=getovextras&at1=1&at2=1&hash=" + kKey);
    EXPECT_EQ(reply.status, 200) << reply.error.toStdString();
    EXPECT_EQ(reply.body, Status("OVA", -4) + "\n");
    EXPECT_TRUE(php.ErrorLog().contains("results download refused (-4)")) << php.ErrorLog().toStdString();
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
}
