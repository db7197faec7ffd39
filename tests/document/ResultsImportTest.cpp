// The results import: replies as the web survey sends them loaded through the import tables and
// merged into the local results; repeats, discards, open answers with line breaks and quotes,
// damaged records and missing replies, slices and abandoning.
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "document/Filtros.h"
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

TEST_F(ResultsImportTest, RespondentsAndAnswersHeldAlreadyAreNeverAddedTwice) {
    ImportFixture();
    const QStringList answers = All("SELECT * FROM ovanswers ORDER BY sreid");
    const QStringList extras = All("SELECT * FROM ovextras ORDER BY sraid");

    // The same download again, and one that overlaps: respondent 7 is new, 5 and 6 are held.
    Import(FixtureReplies());
    Import({Reply({"5|10.0.0.5|h|c5|2024-03-01 10:00:00", "6|x|h|c6|2024-03-06 08:00:00",
                   "7|10.0.0.7|h|c7|2024-03-07 07:00:00", "7|10.0.0.7|h|c7|2024-03-07 07:00:00"}),
            Reply(kInvitations), Reply({"17|5|10|101", "21|7|10|102", "22|7|30|0"}),
            Reply({"9|20|a|b|", "10|22|new"})});

    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6,7");
    EXPECT_EQ(One("SELECT ipaddress FROM ovusers WHERE susid = 6"), "10.0.0.6");
    EXPECT_EQ(All("SELECT * FROM ovanswers WHERE sreid <= 20 ORDER BY sreid"), answers);
    EXPECT_EQ(Ids("SELECT sreid FROM ovanswers WHERE sreid > 20 ORDER BY sreid"), "21,22");
    EXPECT_EQ(All("SELECT * FROM ovextras WHERE sraid <= 9 ORDER BY sraid"), extras);
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras WHERE sraid = 10"), "new");
    EXPECT_EQ(Resultados(&db).LargestRespondentId(), 7);
}

TEST_F(ResultsImportTest, OpenAnswersKeepQuotesBarsAndLineBreaks) {
    // CR LF line ends leave the CR on each record's last field, as the records were always read;
    // integer last fields read as before.
    Import({Reply({"1|ip|h|c|2024-03-01 09:00:00"}, "\r\n"), std::nullopt, Reply({"1|1|30|0"}, "\r\n"),
            Reply({"1|1|first line\vsecond 'quoted' | barred|", "2|1|", "3|1|\"double\""}, "\n")});
    EXPECT_EQ(One("SELECT answerdate FROM ovusers"), "2024-03-01 09:00:00");  // the last record is trimmed
    EXPECT_EQ(One("SELECT resid FROM ovanswers"), "0");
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

    // A reply with the server's list replaces the document's, an empty one too.
    Import({Reply(kUsers), Reply({}), Reply(kAnswers), Reply(kExtras)});
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "0");
}

TEST_F(ResultsImportTest, OpenAnswersAreReadInTheDocumentsEncodingOfDownloads) {
    ParametrosDataBase(&db).InsertarConexionHTTP("http://example.com/s.php", "", "", 4);  // windows-1252
    Import({Reply({"1|ip|h|c|2024-03-01 09:00:00"}), std::nullopt, Reply({"1|1|30|0"}),
            "OVA=001001002;S=0;L=1;R=0\n1|1|caf\xe9 \x80\n"});
    EXPECT_EQ(One("SELECT extraanswer FROM ovextras"), QString::fromUtf8("café €"));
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
    ResultsImport import(&db, FixtureReplies());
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
    QStringList users = kUsers;
    users.insert(3, "9|10.0.0.9|h|2024-03-01 09:00:00");
    QStringList invitations = kInvitations;
    invitations[1] = "2|0|Bob|bob@example.com|team B|c2|2024|02|01";
    QStringList answers = kAnswers;
    answers[10] = "11|3|20|0|";
    QStringList extras = kExtras;
    extras.append("12");
    const Case cases[] = {
        {"respondents",
         {Reply(users), std::nullopt, Reply(kAnswers), Reply(kExtras)},
         5,
         "Error: Line 5 of the downloaded respondents holds 4 fields instead of 5; nothing was imported.\n"
         "Error: gft04 {{" +
             QString::fromLatin1(QByteArray("9|10.0.0.9|h|2024-03-01 09:00:00").toBase64()) + "}}"},
        {"invitations",
         {Reply(kUsers), Reply(invitations), Reply(kAnswers), Reply(kExtras)},
         3,
         "Error: Line 3 of the downloaded invitations holds 9 fields instead of 7; nothing was imported.\n"
         "Error: gft08 {{" +
             QString::fromLatin1(invitations[1].toUtf8().toBase64()) + "}}"},
        {"answers",
         {Reply(kUsers), std::nullopt, Reply(answers), Reply(kExtras)},
         12,
         "Error: Line 12 of the downloaded answers holds 5 fields instead of 4; nothing was imported.\n"
         "Error: gft12 {{" +
             QString::fromLatin1(QByteArray("11|3|20|0|").toBase64()) + "}}"},
        {"open answers",
         {Reply(kUsers), std::nullopt, Reply(kAnswers), Reply(extras)},
         11,
         "Error: Line 11 of the downloaded open answers holds 1 fields instead of at least 3; nothing was "
         "imported.\nError: gfT16; Data: 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unsaved work of the user's: an earlier download and a renamed page.
        Import({Reply(kUsers.mid(0, 1)), std::nullopt, Reply(kAnswers.mid(0, 1)), Reply({})});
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
         "Error: The download brought no reply with the respondents; nothing was imported. (gft18)"},
        {{Reply(kUsers), Reply(kInvitations), std::nullopt, Reply(kExtras)},
         "Error: The download brought no reply with the answers; nothing was imported. (gft20)"},
        {{Reply(kUsers), std::nullopt, Reply(kAnswers), std::nullopt},
         "Error: The download brought no reply with the open answers; nothing was imported. (gft22)"},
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
    EXPECT_EQ(ImportTables(), "ovanswers_temp,ovextras_temp,ovinvitations_temp,ovusers_temp");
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

TEST_F(ResultsImportTest, AMergeThatFailsIsUndoneWhole) {
    // Two invitations with one id break the invitation list's key.
    ResultsImport import(
        &db, {Reply(kUsers), Reply({kInvitations[0], kInvitations[0]}), Reply(kAnswers), Reply(kExtras)});
    Sql("INSERT INTO ovinvitations (sinid, username, susid) VALUES (9, 'kept', 0)");
    EXPECT_FALSE(import.ImportAll());
    EXPECT_EQ(import.Result(), Status::Failed);
    EXPECT_TRUE(import.Message().startsWith("c22m22q3: ")) << import.Message().toStdString();
    EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
    EXPECT_EQ(Ids("SELECT username FROM ovinvitations"), "kept");
    EXPECT_EQ(ImportTables(), "");
    EXPECT_TRUE(db.InTransaction());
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
