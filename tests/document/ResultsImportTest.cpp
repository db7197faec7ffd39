// The results import: replies as the web survey sends them loaded into the local results and kept
// by the merge, or undone whole; repeats, discards, open answers with line breaks and quotes,
// damaged records, records the script cannot send, replies that are not whole and missing ones,
// slices and abandoning.
#include <gtest/gtest.h>

#include <limits>

#include "common/platform/Exceptions.h"
#include "common/sql/Savepoint.h"
#include "document/Encuestas.h"
#include "document/Filtros.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/Resultados.h"
#include "document/ResultsFixture.h"

namespace {

using Phase = ResultsImport::Phase;
using Status = ResultsImport::Status;

class ResultsImportTest : public OnResults {
  public:
    QStringList LocalResults() {
        return All("SELECT * FROM ovusers") + All("SELECT * FROM ovanswers") + All("SELECT * FROM ovextras") +
               All("SELECT * FROM ovinvitations");
    }

    QString ImportTables() {
        return All("SELECT name FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\' ORDER BY name")
            .join(',');
    }
};

TEST_F(ResultsImportTest, NewRespondentsArriveWithTheirAnswersTextsAndInvitations) {
    ImportFixture();

    EXPECT_EQ(All("SELECT * FROM ovusers ORDER BY susid"),
              QStringList({"1|10.0.0.1|h|c1|2024-03-01 09:00:00", "2|10.0.0.2|h|c2|2024-03-01 23:59:59",
                           "3|10.0.0.3|h|c3|2024-03-02 00:00:00", "4|10.0.0.4|h|c4|2024-03-05 12:00:00",
                           "5|10.0.0.5|h|c5|2024-03-01 10:00:00", "6|10.0.0.6|h|c6|2024-03-06 08:00:00"}));
    EXPECT_EQ(
        Ids("SELECT sreid || ':' || susid || ':' || preid || ':' || resid FROM ovanswers ORDER BY sreid"),
        QStringList(kAnswers).replaceInStrings("|", ":").join(','));
    EXPECT_EQ(All("SELECT sraid, sreid, extraanswer FROM ovextras ORDER BY sraid"), kExtras);
    // The file sends the respondent second; the table keeps it last.
    EXPECT_EQ(All("SELECT * FROM ovinvitations ORDER BY sinid"),
              QStringList({"1|Ann|ann@example.com|team A|c1|2024-02-01 00:00:00|4",
                           "2|Bob|bob@example.com|team B|c2|2024-02-01 00:00:00|0",
                           "3|Carl|carl@example.com|team A|c3|2024-02-01 00:00:00|2"}));
    EXPECT_EQ(One("SELECT group_concat(DISTINCT typeof(susid) || typeof(resid)) FROM ovanswers"),
              "integerinteger");
    EXPECT_EQ(ImportTables(), "");

    // The answer counts equal the answered rows.
    EXPECT_EQ(All("SELECT resid, cantidad FROM resdresumen ORDER BY resid"),
              All("SELECT resddatos.resid, count(ovanswers.resid) FROM resddatos LEFT JOIN ovanswers ON "
                  "ovanswers.resid = resddatos.resid GROUP BY resddatos.resid ORDER BY resddatos.resid"));
    EXPECT_EQ(One("SELECT cantidad FROM resdresumen WHERE resid = 101"), "3");
}

TEST_F(ResultsImportTest, OnlyRespondentsAboveTheDocumentsComeAndARepeatedOneOnce) {
    ImportFixture();
    const QStringList before = LocalResults();

    // The same download again: the script sends only respondents above the document's last one,
    // so these records are not the script's.
    ResultsImport again(&db, FixtureReplies());
    EXPECT_FALSE(again.ImportAll());
    EXPECT_EQ(again.Result(), Status::DamagedRecord);
    EXPECT_EQ(again.FailedLine(), 2);
    EXPECT_TRUE(
        again.Message().startsWith("Error: Line 2 of the downloaded respondents cannot come from the "
                                   "survey script: respondent 1 is in the document already"))
        << again.Message().toStdString();
    EXPECT_EQ(LocalResults(), before);

    // A respondent listed twice is added once.
    Import({Reply({"7|10.0.0.7|h|c7|2024-03-07 07:00:00", "7|10.0.0.7|h|c7|2024-03-07 07:00:00"}),
            Reply(kInvitations), Reply({"21|7|10|102", "22|7|30|0"}), Reply({"10|22|new"})});
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6,7");
    EXPECT_EQ(Ids("SELECT sreid FROM ovanswers WHERE sreid > 20 ORDER BY sreid"), "21,22");
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras WHERE sraid = 10"), "new");
    EXPECT_EQ(Resultados(&db).LargestRespondentId(), 7);
}

// Records that the survey script cannot send (it sends ids as whole numbers from 1 up, only the
// respondents above the document's up to the last one it announced with their answers, the open
// texts of those answers, and texts as the survey encodes them): each refuses the reply by its
// line, and nothing reaches the document.
TEST_F(ResultsImportTest, ARecordTheScriptCannotSendRefusesTheReplyByItsLine) {
    struct Case {
        const char* name;
        ResultsImport::Replies replies;
        int line;
        const char* why;
        int largest = std::numeric_limits<int>::max();
    };
    const auto users = [](const QString& record) { return Reply({kUsers[0], kUsers[1], record}); };
    const auto answers = [](const QString& record) { return Reply({"1|1|10|101", "2|2|30|0", record}); };
    // Bytes as they came, whatever their encoding.
    const auto raw = [](const QByteArrayList& records) {
        QByteArray body = "OVA=001001002;S=0;L=" + QByteArray::number(records.size()) + ";R=0\n";
        for (const QByteArray& record : records) {
            body += record + '\n';
        }
        return body;
    };
    const QByteArray one =
        Reply({"1|10.0.0.1|h|c1|2024-03-01 09:00:00", "2|10.0.0.2|h|c2|2024-03-01 23:59:59"});
    const QByteArray none = Reply({});
    const Case cases[] = {
        {"negative id",
         {users("-3|10.0.0.3|h|c3|d"), std::nullopt, none, none},
         4,
         "field 1 is not a whole number from 1 to 2147483647"},
        {"not a number",
         {users("abc|10.0.0.3|h|c3|d"), std::nullopt, none, none},
         4,
         "field 1 is not a whole number from 1 to 2147483647"},
        {"beyond 32 bits",
         {users("2147483651|10.0.0.3|h|c3|d"), std::nullopt, none, none},
         4,
         "field 1 is not a whole number from 1 to 2147483647"},
        {"id 0",
         {users("0|10.0.0.3|h|c3|d"), std::nullopt, none, none},
         4,
         "field 1 is not a whole number from 1 to 2147483647"},
        {"a fraction",
         {one, std::nullopt, answers("3|2|20|201.5"), none},
         4,
         "field 4 is not a whole number from 0 to 2147483647"},
        {"a signed option",
         {one, std::nullopt, answers("3|2|20|-201"), none},
         4,
         "field 4 is not a whole number from 0 to 2147483647"},
        {"an invitee numbered 0",
         {one, Reply({"0|0|Ann|ann@example.com|||"}), none, none},
         2,
         "field 1 is not a whole number from 1 to 2147483647"},
        {"an invitee's negative respondent",
         {one, Reply({"1|-1|Ann|ann@example.com|||"}), none, none},
         2,
         "field 2 is not a whole number from 0 to 2147483647"},
        {"an answer above the last respondent announced",
         {one, std::nullopt, answers("3|3|20|201"), none},
         4,
         "an answer of respondent 3, above 2, the last respondent announced",
         2},
        {"an open text of no downloaded answer",
         {one, std::nullopt, answers("3|2|20|201"), Reply({"1|2|x", "2|9|y"})},
         3,
         "an open text of answer 9, which the download does not hold"},
        {"an open text of an answer in a gap between the downloaded ones",
         {one, std::nullopt, Reply({"7|1|10|101", "1|1|20|201", "2|2|30|0", "6|2|10|102", "9|2|20|202"}),
          Reply({"1|1|x", "2|6|y", "3|9|z", "4|7|w", "5|8|v"})},
         6,
         "an open text of answer 8, which the download does not hold"},
        {"an open text in Latin-1 from a script that says it sends UTF-8",
         {one, std::nullopt, answers("3|2|20|201"), QByteArray(raw({"1|2|caf\xe9"})).replace(";R=0", ";R=1")},
         2,
         "its text is not valid UTF-8"},
        {"a respondent's field in Latin-1",
         {raw({"1|10.0.0.1|h|c1|d", "2|10.0.0.2|h\xe9|c2|d"}), std::nullopt, none, none},
         3,
         "field 3 is not UTF-8 text"},
        {"an invitee's name in Latin-1",
         {one, raw({"1|0|Jos\xe9|jose@example.com|||"}), none, none},
         2,
         "field 3 is not UTF-8 text"},
        {"a NUL in a respondent's cookie",
         {raw({"1|10.0.0.1|h|c1|d", QByteArray("2|10.0.0.2|h|c\0002|d", 18)}), std::nullopt, none, none},
         3,
         "field 4 holds a NUL character"},
        {"a NUL in an invitee's e-mail",
         {one, raw({QByteArray("1|0|Ann|ann\0@example.com|||", 27)}), none, none},
         2,
         "field 4 holds a NUL character"},
        {"a NUL in an open text",
         {one, std::nullopt, answers("3|2|20|201"), raw({"1|1|x", QByteArray("2|2|ab\0cd", 9)})},
         3,
         "its text holds a NUL character"},
        {"two open texts of one answer",
         {one, std::nullopt, answers("3|2|20|201"), Reply({"1|2|x", "2|3|y", "3|2|z"})},
         4,
         "a second open text of answer 2"},
    };
    // Unsaved work of the user's: a page renamed.
    Sql("UPDATE pagddatos SET nombre = 'Renamed page' WHERE pagid = 1");
    const QStringList before = LocalResults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsImport import(&db, c.replies);
        import.SetLargestRespondentId(c.largest);
        EXPECT_FALSE(import.ImportAll());
        EXPECT_EQ(import.Result(), Status::DamagedRecord);
        EXPECT_EQ(import.FailedLine(), c.line);
        const QString head = import.Message().section('\n', 0, 0);
        EXPECT_TRUE(head.contains(QString(": %1; nothing was imported.").arg(c.why))) << head.toStdString();
        EXPECT_TRUE(head.startsWith(QString("Error: Line %1 of the downloaded ").arg(c.line)))
            << head.toStdString();
        EXPECT_EQ(LocalResults(), before);
        EXPECT_EQ(ImportTables(), "");
        EXPECT_EQ(One("SELECT nombre FROM pagddatos WHERE pagid = 1"), "Renamed page");
    }
    // The same download without the impossible record comes in whole.
    ResultsImport good(&db, {one, std::nullopt, answers("3|2|20|201"), raw({"1|2|caf\xc3\xa9"})});
    EXPECT_TRUE(good.ImportAll()) << good.Message().toStdString();
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras"), QString::fromUtf8("café"));
}

// A reply cut short, or one that does not hold what its status line announces, imports nothing.
TEST_F(ResultsImportTest, AReplyThatIsNotWholeImportsNothing) {
    const QByteArray users = Reply(kUsers);
    QByteArray cutInRecord = users;
    cutInRecord.chop(5);
    QByteArray longer = Reply(kAnswers);
    longer.replace("L=20;", "L=19;");
    QByteArray shorter = Reply(kAnswers);
    shorter.replace("L=20;", "L=21;");
    const struct {
        const char* name;
        ResultsImport::Replies replies;
        const char* message;
    } cases[] = {
        {"cut inside a record",
         {cutInRecord, std::nullopt, Reply(kAnswers), Reply(kExtras)},
         "Error: The downloaded respondents end in the middle of a record: the transfer was cut short; "
         "nothing "
         "was imported."},
        {"more records than announced",
         {users, std::nullopt, longer, Reply(kExtras)},
         "Error: The downloaded answers hold 20 records, while the survey script announced 19: the transfer "
         "was "
         "cut short or the reply is damaged; nothing was imported."},
        {"fewer records than announced",
         {users, std::nullopt, shorter, Reply(kExtras)},
         "Error: The downloaded answers hold 20 records, while the survey script announced 21: the transfer "
         "was "
         "cut short or the reply is damaged; nothing was imported."},
        {"no status line",
         {users, std::nullopt, Reply(kAnswers), "1|4|Hello\n"},
         "Error: The downloaded open answers do not begin with a status line of the survey script; nothing "
         "was "
         "imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsImport import(&db, c.replies);
        EXPECT_FALSE(import.ImportAll());
        EXPECT_EQ(import.Result(), Status::IncompleteReply);
        EXPECT_EQ(import.Message(), c.message);
        EXPECT_EQ(LocalResults(), QStringList());
        EXPECT_EQ(ImportTables(), "");
    }
}

TEST_F(ResultsImportTest, OpenAnswersKeepQuotesBarsAndLineBreaks) {
    // CR LF line ends leave the CR on each record's last field, as the records were always read;
    // integer last fields read as before.
    Import({Reply({"1|ip|h|c|2024-03-01 09:00:00"}, "\r\n"), std::nullopt,
            Reply({"1|1|30|0", "2|1|31|0", "3|1|32|0"}, "\r\n"),
            Reply({"1|1|first line\vsecond 'quoted' | barred|", "2|2|", "3|3|\"double\""}, "\n")});
    EXPECT_EQ(One("SELECT answerdate FROM ovusers"), "2024-03-01 09:00:00");  // the last record is trimmed
    EXPECT_EQ(Ids("SELECT resid FROM ovanswers"), "0,0,0");
    EXPECT_EQ(All("SELECT extraanswer FROM ovextras ORDER BY sraid"),
              QStringList({"first line\rsecond 'quoted' | barred|", "", "\"double\""}));
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "0");
}

TEST_F(ResultsImportTest, ADownloadWithoutInvitationsKeepsTheDocumentsInvitees) {
    // The survey was by invitation once: its invitees stay when it is no longer.
    Sql("INSERT INTO ovinvitations (sinid, username, email, invitationcode, susid) "
        "VALUES (9, 'Ann', 'ann@example.com', 'c9', 4)");
    Import({Reply(kUsers), std::nullopt, Reply(kAnswers), Reply(kExtras)});
    EXPECT_EQ(All("SELECT sinid, username, email, invitationcode, susid FROM ovinvitations"),
              QStringList({"9|Ann|ann@example.com|c9|4"}));
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "6");

    // Doubts about mail kept for people an invitation run never heard back about: the server's
    // list tells who was stored at all; an empty list tells nothing, and they stay.
    InvitacionesParametros invitations(&db);
    for (const char* email : {"Ann@Example.com", "zed@example.com", "bob@example.com"}) {
        invitations.AnotarCorreoIncierto(email);
    }
    const QStringList doubted = {"ann@example.com", "bob@example.com", "zed@example.com"};

    // An empty list from the server replaces nothing, and says so: the server's database was
    // emptied or replaced, and the document's list would be lost for good.
    ResultsImport empty(&db, {Reply({}), Reply({}), Reply({}), Reply({})});
    ASSERT_TRUE(empty.ImportAll()) << empty.Message().toStdString();
    EXPECT_EQ(
        empty.Notice(),
        "The survey's invitation list on the server is empty; the invitees of this document were kept.");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "1");
    QStringList kept = invitations.CorreosInciertos();
    kept.sort();
    EXPECT_EQ(kept, doubted);

    // A list with invitees replaces the document's, and the doubts stay only for those it holds.
    ResultsImport listed(&db, {Reply({}), Reply(kInvitations), Reply({}), Reply({})});
    ASSERT_TRUE(listed.ImportAll()) << listed.Message().toStdString();
    EXPECT_EQ(listed.Notice(), "");
    EXPECT_EQ(Ids("SELECT sinid FROM ovinvitations ORDER BY sinid"), "1,2,3");
    kept = invitations.CorreosInciertos();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"ann@example.com", "bob@example.com"}));
}

TEST_F(ResultsImportTest, OpenAnswersAreReadInTheDocumentsEncodingOfDownloads) {
    ParametrosDataBase(&db).InsertarConexionHTTP("http://example.com/s.php", "", "", 4);  // windows-1252
    Import({Reply({"1|ip|h|c|2024-03-01 09:00:00"}), std::nullopt, Reply({"1|1|30|0"}),
            "OVA=001001002;S=0;L=1;R=0\n1|1|caf\xe9 \x80\n"});
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras"), QString::fromUtf8("café €"));

    // Bytes that the encoding does not hold refuse the reply: no text is stored with replacement
    // characters in place of what the respondent wrote.
    ParametrosDataBase(&db).ActualizarEndIDHTTP(5);  // Shift_JIS
    ResultsImport broken(&db, {Reply({"2|ip|h|c|2024-03-01 09:00:00"}), std::nullopt, Reply({"2|2|30|0"}),
                               "OVA=001001002;S=0;L=1;R=0\n2|2|\x82\xa0 \x81\x20\n"});
    EXPECT_FALSE(broken.ImportAll());
    EXPECT_EQ(broken.FailedLine(), 2);
    EXPECT_TRUE(
        broken.Message().startsWith("Error: Line 2 of the downloaded open answers is not valid Shift_JIS"))
        << broken.Message().toStdString();
    ResultsImport good(&db, {Reply({"2|ip|h|c|2024-03-01 09:00:00"}), std::nullopt, Reply({"2|2|30|0"}),
                             "OVA=001001002;S=0;L=1;R=0\n2|2|\x82\xa0\n"});
    EXPECT_TRUE(good.ImportAll()) << good.Message().toStdString();
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras WHERE sraid = 2"), QString::fromUtf8("あ"));
}

// The survey script says (R=1) when it sends the typed texts in UTF-8, and they are read so
// whatever the window names; the texts of an older script come in the pages' bytes, read as
// browsers wrote them: a character the pages' encoding lacks came as a reference, one it holds
// was typed as it stands. Where the window names another encoding than the pages', the refusal
// names the one to choose.
TEST_F(ResultsImportTest, OpenAnswersComeInUtf8WhereTheScriptSaysSoAndElseAsBrowsersWroteThem) {
    const struct Case {
        const char* name;
        int window;  // the download's encoding (-1: none stored)
        int pages;   // the pages' output encoding
        const char* r;
        QByteArray text;
        const char* stored;  // empty: refused with `refusal`
        const char* refusal;
    } cases[] = {
        {"UTF-8 as the script says, the window left as it came", -1, 5, "1",
         "\xe3\x80\x9c &#12316; \xf0\x9f\x98\x80", "〜 &#12316; 😀", ""},
        {"UTF-8 as the script says, whatever the window names", 25, 25, "1", "\xd0\x96", "Ж", ""},
        {"an older script's ISO-8859-1 pages, as windows-1252", 2, 2, "0", "\x80 \x93x\x94 &#1046; &#233;",
         "€ “x” Ж &#233;", ""},
        {"an older script's Shift_JIS pages", 5, 5, "0", "\x96\xbc\x8c\xc3\x89\xae&#12316;\x89\x68",
         "名古屋〜栄", ""},
        {"an older script's windows-1255 pages", 19, 19, "0", "\xca \xfd", "\u05BA \u200E", ""},
        {"an older script's x-mac-cyrillic pages", 24, 24, "0", "\xff", "€", ""},
        {"the window left as it came, pages in Shift_JIS", -1, 5, "0", "\x96\xbc", "",
         "Error: Line 2 of the downloaded open answers is not valid UTF-8, the Encoding chosen in the "
         "Database Settings window. The survey's pages are in Shift_JIS, and so are the texts its script "
         "sends: choose Shift_JIS as the Encoding there and update again. Nothing was imported."},
        {"bytes that are no text of the pages' encoding", 5, 5, "0", "\xd0\x96", "",
         "Error: Line 2 of the downloaded open answers is not valid Shift_JIS, the encoding of the "
         "survey's pages: the survey's script on the server"},
    };
    int susid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++susid;
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, c.pages), 1);
        Sql("DELETE FROM bdddhttp");
        if (c.window >= 0) {
            ParametrosDataBase(&db).InsertarConexionHTTP("http://example.com/s.php", "", "", c.window);
        }
        const QString id = QString::number(susid);
        ResultsImport import(
            &db, {Reply({id + "|ip|h|c|2024-03-01 09:00:00"}), std::nullopt, Reply({id + "|" + id + "|30|0"}),
                  "OVA=001001002;S=0;L=1;R=" + QByteArray(c.r) + "\n" + id.toLatin1() + "|" + id.toLatin1() +
                      "|" + c.text + "\n"});
        if (QByteArrayView(c.stored).isEmpty()) {
            EXPECT_FALSE(import.ImportAll());
            EXPECT_TRUE(import.Message().startsWith(QString::fromUtf8(c.refusal)))
                << import.Message().toStdString();
            --susid;
            continue;
        }
        ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
        EXPECT_EQ(One("SELECT extraanswer FROM ovextras WHERE sraid = " + id), QString::fromUtf8(c.stored));
    }
}

TEST_F(ResultsImportTest, DiscardedRespondentsKeepTheirRowButNoAnswersOrTexts) {
    Resultados(&db).DescartarUsuarios({2, 5}, {"test run", ""});
    Sql("INSERT INTO filddatos VALUES (1, 'all')");
    ImportFixture();
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), "1,3,4");
    EXPECT_EQ(Ids("SELECT sraid FROM ovextras ORDER BY sraid"), "1,2,5,6,7");
    // The filters are rebuilt after the merge, without them.
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers_1 ORDER BY susid"), "1,3,4");
    EXPECT_EQ(One("SELECT cantidad FROM resdresumen_1 WHERE resid = 101"), "2");
}

TEST_F(ResultsImportTest, RespondentsAboveTheAnnouncedLargestIdWaitForTheNextDownload) {
    // The script sends the respondents from the first id asked on, and their answers and texts up to
    // the last one announced.
    ResultsImport import(
        &db, {Reply(kUsers), Reply(kInvitations), Reply(kAnswers.mid(0, 16)), Reply(kExtras.mid(0, 7))});
    import.SetLargestRespondentId(4);
    ASSERT_TRUE(import.ImportAll());
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4");
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), "1,2,3,4");
}

TEST_F(ResultsImportTest, ADamagedRecordStopsBeforeTheLocalTablesAndKeepsOtherUnsavedWork) {
    struct Case {
        const char* name;
        ResultsImport::Replies replies;
        int line;
        QString message;
    };
    // Respondent 1 is downloaded already; the replies bring the others.
    const QStringList newUsers = kUsers.mid(1);
    const QStringList newAnswers = kAnswers.mid(5);
    const QStringList newExtras = kExtras.mid(2);
    QStringList users = newUsers;
    users.insert(3, "9|10.0.0.9|h|2024-03-01 09:00:00");
    QStringList invitations = kInvitations;
    invitations[1] = "2|0|Bob|bob@example.com|team B|c2|2024|02|01";
    QStringList answers = newAnswers;
    answers[5] = "11|3|20|0|";
    QStringList extras = newExtras;
    extras.append("12");
    // A server may send anything: a line of a hundred kilobytes with control characters in it.
    QStringList flooded = newUsers;
    flooded.insert(1, "9|" + QString(100000, 'x') + "\x01\x1b[2J|h");
    const Case cases[] = {
        {"a flood of a line",
         {Reply(flooded), std::nullopt, Reply(newAnswers), Reply(newExtras)},
         3,
         "Error: Line 3 of the downloaded respondents holds 3 fields instead of 5; nothing was imported.\n"
         "The line reads: 9|" +
             QString(198, 'x') + QChar(0x2026)},
        {"respondents",
         {Reply(users), std::nullopt, Reply(newAnswers), Reply(newExtras)},
         5,
         "Error: Line 5 of the downloaded respondents holds 4 fields instead of 5; nothing was imported.\n"
         "The line reads: 9|10.0.0.9|h|2024-03-01 09:00:00"},
        {"invitations",
         {Reply(newUsers), Reply(invitations), Reply(newAnswers), Reply(newExtras)},
         3,
         "Error: Line 3 of the downloaded invitations holds 9 fields instead of 7; nothing was imported.\n"
         "The line reads: " +
             invitations[1]},
        {"answers",
         {Reply(newUsers), std::nullopt, Reply(answers), Reply(newExtras)},
         7,
         "Error: Line 7 of the downloaded answers holds 5 fields instead of 4; nothing was imported.\n"
         "The line reads: 11|3|20|0|"},
        {"open answers",
         {Reply(newUsers), std::nullopt, Reply(newAnswers), Reply(extras)},
         9,
         "Error: Line 9 of the downloaded open answers holds 1 fields instead of at least 3; nothing was "
         "imported.\nThe line reads: 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unsaved work of the user's: an earlier download and a renamed page.
        Import({Reply(kUsers.mid(0, 1)), std::nullopt, Reply(kAnswers.mid(0, 5)), Reply(kExtras.mid(0, 2))});
        Sql("UPDATE pagddatos SET nombre = 'Renamed page' WHERE pagid = 1");
        const QStringList before = LocalResults();

        ResultsImport import(&db, c.replies);
        EXPECT_FALSE(import.ImportAll());
        EXPECT_EQ(import.Result(), Status::DamagedRecord);
        EXPECT_EQ(import.FailedLine(), c.line);
        EXPECT_EQ(import.Message(), c.message);
        EXPECT_FALSE(import.Merged());

        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(LocalResults(), before);
        EXPECT_EQ(One("SELECT nombre FROM pagddatos WHERE pagid = 1"), "Renamed page");
        EXPECT_EQ(ImportTables(), "");
        document.Revert();
    }
}

TEST_F(ResultsImportTest, AMissingReplyIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        ResultsImport::Replies replies;
        const char* message;
    };
    const Case cases[] = {
        {{std::nullopt, std::nullopt, Reply(kAnswers), Reply(kExtras)},
         "Error: The download brought no reply with the respondents; nothing was imported."},
        {{Reply(kUsers), Reply(kInvitations), std::nullopt, Reply(kExtras)},
         "Error: The download brought no reply with the answers; nothing was imported."},
        {{Reply(kUsers), std::nullopt, Reply(kAnswers), std::nullopt},
         "Error: The download brought no reply with the open answers; nothing was imported."},
    };
    Sql("CREATE TABLE ovusers_temp (left_over integer)");
    for (const Case& c : cases) {
        ResultsImport import(&db, c.replies);
        EXPECT_FALSE(import.ImportSome(100));
        EXPECT_EQ(import.Result(), Status::MissingReply);
        EXPECT_EQ(import.Message(), c.message);
        EXPECT_EQ(ImportTables(), "ovusers_temp");
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
    }
}

TEST_F(ResultsImportTest, EmptyRepliesAndLeftOverImportTablesImportNothing) {
    // A left-over four-column table of an interrupted import, and a filter's one-column work table.
    Sql("CREATE TABLE ovanswers_temp (susid integer); CREATE TABLE ovextras_temp (sraid, sreid, "
        "extraanswer); "
        "INSERT INTO ovextras_temp VALUES (1, 1, 'stale')");
    Import({"OVA=001001002;S=0;L=0;R=0", std::nullopt, "OVA=001001002;S=0;L=0;R=0\n",
            Reply({}, "\n") + " \r\n\n"});
    EXPECT_EQ(One("SELECT count(*) FROM ovusers") + One("SELECT count(*) FROM ovanswers") +
                  One("SELECT count(*) FROM ovextras"),
              "000");
    EXPECT_EQ(ImportTables(), "");
}

// Downloads of a few hundred records, loaded in slices of sizes around the number of rows the
// loader inserts at a time, arrive whole and in order: texts with bars, quotes, line breaks and
// non-ASCII letters, empty fields, and respondents above the last one announced left out.
TEST_F(ResultsImportTest, ManyRecordsArriveWholeWhateverTheSlices) {
    QStringList expectedUsers, expectedAnswers, expectedExtras;
    int sreid = 0;
    const int sliceSizes[] = {1, 63, 64, 65, 100, std::numeric_limits<int>::max()};
    int first = 1;
    for (const int slice : sliceSizes) {
        SCOPED_TRACE(slice);
        QStringList users, answers, extras;
        // 130 respondents; the last finished after the announcement, and its answers come next time.
        const int last = first + 129;
        for (int susid = first; susid <= last; ++susid) {
            const QString user =
                QStringLiteral("%1|10.0.%2.1|h%1||2024-03-01 09:00:00").arg(susid).arg(susid % 7);
            users << user;
            if (susid == last) {
                continue;
            }
            expectedUsers << user;
            for (const int preid : {10, 20, 40}) {
                answers << QStringLiteral("%1|%2|%3|%4")
                               .arg(++sreid)
                               .arg(susid)
                               .arg(preid)
                               .arg(preid == 40 ? 0 : preid * 10 + 1);
                expectedAnswers << answers.last();
            }
            const QString text = QStringLiteral("Año %1 | O'Neil\vline %1").arg(susid);
            extras << QStringLiteral("%1|%2|%3").arg(susid).arg(sreid).arg(text);
            expectedExtras
                << QStringLiteral("%1|%2|%3").arg(susid).arg(sreid).arg(QString(text).replace('\v', '\r'));
        }
        ResultsImport import(&db, {Reply(users), std::nullopt, Reply(answers), Reply(extras)});
        import.SetLargestRespondentId(last - 1);
        while (import.ImportSome(slice)) {
        }
        ASSERT_EQ(import.Result(), Status::Finished) << import.Message().toStdString();
        first = last + 1;
    }
    EXPECT_EQ(All("SELECT * FROM ovusers ORDER BY rowid"), expectedUsers);
    EXPECT_EQ(All("SELECT * FROM ovanswers ORDER BY rowid"), expectedAnswers);
    EXPECT_EQ(All("SELECT * FROM ovextras ORDER BY rowid"), expectedExtras);
    EXPECT_EQ(One("SELECT group_concat(DISTINCT typeof(susid) || typeof(ipaddress) || typeof(cookie)) FROM "
                  "ovusers"),
              "integertexttext");
    EXPECT_EQ(ImportTables(), "");
}

TEST_F(ResultsImportTest, SlicesKeepNoStatementOpenAndReportProgress) {
    ResultsImport import(&db, FixtureReplies());
    QStringList seen;
    int slices = 0;
    while (import.ImportSome(4)) {
        ++slices;
        seen << QStringLiteral("%1:%2/%3")
                    .arg(static_cast<int>(import.CurrentPhase()))
                    .arg(import.PhaseDone())
                    .arg(import.PhaseTotal());
        // Nothing is pending between slices: the schema can change.
        ASSERT_TRUE(db.Execute("CREATE TABLE between_slices (a); DROP TABLE between_slices"))
            << db.ErrorMessage().toStdString();
    }
    EXPECT_EQ(import.Result(), Status::Finished) << import.Message().toStdString();
    EXPECT_EQ(import.CurrentPhase(), Phase::Done);
    // Creating the tables; 6 respondents in 2 slices; 3 invitations; 20 answers in 5; 9 texts in
    // 3; the merge; the counts; no filter.
    EXPECT_EQ(seen, QStringList({"0:0/6", "0:4/6", "1:0/3", "2:0/20", "2:4/20", "2:8/20", "2:12/20",
                                 "2:16/20", "3:0/9", "3:4/9", "3:8/9", "4:0/1", "5:0/1", "6:0/0"}));
    EXPECT_EQ(slices, seen.size());
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
}

TEST_F(ResultsImportTest, AbandoningBeforeTheMergeLeavesNothingBehind) {
    ResultsImport import(&db, FixtureReplies());
    import.ImportSome(100);
    import.ImportSome(100);
    import.ImportSome(100);
    // The respondents are loaded, their answers not yet.
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "0");
    EXPECT_TRUE(import.Abandon());
    EXPECT_EQ(import.Result(), Status::Abandoned);
    EXPECT_FALSE(import.ImportSome(100));
    EXPECT_EQ(ImportTables(), "");
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");

    ResultsImport finished(&db, FixtureReplies());
    ASSERT_TRUE(finished.ImportAll());
    EXPECT_FALSE(finished.Abandon());
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "6");
}

// A row that the document's tables refuse, by the program's own keys or by a definition planted in
// them, is not left out silently: the whole import is undone, the document's other unsaved work
// stays, and the message says how many rows came, how many were taken and which definitions, as
// SQLite reads them, left the others out; only the program's own keys blame the script.
TEST_F(ResultsImportTest, ARowTheDocumentRefusesUndoesTheWholeImport) {
    const QString answers =
        "DROP TABLE ovanswers; CREATE TABLE ovanswers (sreid integer, susid integer, preid "
        "integer, resid integer";
    const struct {
        const char* name;
        QString plant;
        ResultsImport::Replies replies;
        const char* reply;
        int sent;
        int taken;
        QString refused;        // the definitions named
        bool repeated = false;  // only the program's own keys: the script sent a row twice
    } cases[] = {
        // Once the respondents are in.
        {"two invitations with one id",
         "",
         {Reply(kUsers), Reply({kInvitations[0], kInvitations[0]}), Reply(kAnswers), Reply(kExtras)},
         "invitations",
         2,
         1,
         "the key (sinid) of table “ovinvitations”",
         true},
        {"a unique index on question and option", "CREATE UNIQUE INDEX i_planted ON ovanswers (preid, resid)",
         FixtureReplies(), "answers", 20, 9,
         "the unique index “i_ovanswers_sreid” on table “ovanswers” (sreid), the unique index "
         "“i_ovanswers_susid_preid_resid” on table “ovanswers” (susid, preid, resid), the unique index "
         "“i_planted” on table “ovanswers” (preid, resid)"},
        {"the program's own index name on question and option",
         "DROP INDEX i_ovanswers_susid_preid_resid; CREATE UNIQUE INDEX i_ovanswers_susid_preid_resid ON "
         "ovanswers (preid, resid)",
         FixtureReplies(), "answers", 20, 9,
         "the unique index “i_ovanswers_sreid” on table “ovanswers” (sreid), the unique index "
         "“i_ovanswers_susid_preid_resid” on table “ovanswers” (preid, resid)"},
        {"a CHECK on the answers", answers + ", CHECK (resid % 100 <> 0))", FixtureReplies(), "answers", 20,
         11, "“CHECK (resid % 100 <> 0)” in table “ovanswers”"},
        {"another NOT NULL column", answers + ", planted integer NOT NULL)", FixtureReplies(), "answers", 20,
         0, "column “planted” of table “ovanswers”, which takes no empty value"},
        {"a CHECK on the texts",
         "DROP TABLE ovextras; CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text CHECK "
         "(length(extraanswer) < 6))",
         FixtureReplies(), "open answers", 9, 4,
         "“extraanswer text CHECK (length(extraanswer) < 6)” in table “ovextras”"},
        {"a hash that replaces the respondent who has it",
         "DROP TABLE ovusers; CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, "
         "cookie text, answerdate text, UNIQUE(surveyhash) ON CONFLICT REPLACE)",
         FixtureReplies(), "respondents", 6, 1, "the UNIQUE constraint (surveyhash) of table “ovusers”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's tables go with it.
        Savepoint planted(&db);
        if (!c.plant.isEmpty()) {
            Sql(c.plant);
        }
        Sql("INSERT INTO ovinvitations (sinid, username, susid) VALUES (9, 'kept', 0)");
        const QStringList before = LocalResults();
        ResultsImport import(&db, c.replies);
        EXPECT_FALSE(import.ImportAll());
        EXPECT_EQ(import.Result(), Status::NotStored);
        EXPECT_EQ(import.Message(),
                  ResultsImport::kErrorNoGuardado().arg(c.reply).arg(c.sent).arg(c.taken).arg(c.refused) +
                      (c.repeated ? ResultsImport::kRepetidos() : QString()));
        EXPECT_EQ(LocalResults(), before);
        EXPECT_EQ(ImportTables(), "");
        EXPECT_TRUE(db.InTransaction());
    }
}

// A statement that the document refuses for another reason is told in the program's words, never
// in SQLite's.
TEST_F(ResultsImportTest, AStatementTheDocumentRefusesIsToldWithoutSqlitesWords) {
    Savepoint planted(&db);
    Sql("DROP TABLE ovextras");
    ResultsImport import(&db, FixtureReplies());
    EXPECT_FALSE(import.ImportAll());
    EXPECT_EQ(import.Result(), Status::Failed);
    EXPECT_EQ(import.Message(), ResultsImport::kErrorRechazado());
}

TEST_F(ResultsImportTest, AReadOnlyDocumentRefusesTheImport) {
    document.Close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    ASSERT_TRUE(document.Open(path));
    ResultsImport import(&db, FixtureReplies());
    EXPECT_FALSE(import.ImportAll());
    EXPECT_EQ(import.Result(), Status::Failed);
    EXPECT_EQ(import.Message(), SurveyDocument::kErrorArchivoSoloLectura());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace
