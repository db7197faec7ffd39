// The results download against a scripted survey script on loopback: the requests it sends and
// the respondents it keeps, how each kind of reply ends it, the idle time-out, cancels before and
// after the merge, and a damaged reply that leaves the document's other unsaved work alone.
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QUrlQuery>

#include "analysis/GetFileThread.h"
#include "common/net/ScriptStatusLines.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/ResultsFixture.h"
#include "support/ScriptedHttpServer.h"

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

QByteArray StatusReply(const QByteArray& secondLine, const QByteArray& version = "002001000") {
    return "OVA=" + version + ";S=0;L=1;R=0\n" + secondLine + "\n";
}

// What the survey script holds: every respondent of the results fixture, their answers, texts and
// invitations; it answers each command as the generated script does, for the ids asked.
class FakeScript {
  public:
    // A command's reply given here replaces what the script would send.
    QHash<QString, ScriptedAnswer> replaced;
    int largest = 6;
    QByteArray version = "002001000";

    ScriptedAnswer Answer(const SeenRequest& request) {
        const QUrlQuery query(QUrl(QString::fromUtf8(request.path)).query());
        const QString command = query.queryItemValue("ovacmd");
        if (replaced.contains(command)) {
            return replaced.value(command);
        }
        ScriptedAnswer answer;
        const int at1 = query.queryItemValue("at1").toInt();
        const int at2 = query.hasQueryItem("at2") ? query.queryItemValue("at2").toInt() : largest;
        const auto inRange = [&](int susid) { return susid >= at1 && susid <= at2 && susid <= largest; };
        QStringList records;
        if (command == "ovusersmax") {
            answer.body = StatusReply(QByteArray::number(largest), version);
            return answer;
        } else if (command == "getovusers") {
            // Every respondent from at1 on, as many as have finished by now.
            for (const QString& user : kUsers) {
                if (user.section('|', 0, 0).toInt() >= at1 && user.section('|', 0, 0).toInt() <= largest) {
                    records << user;
                }
            }
        } else if (command == "getovinvitations") {
            records = kInvitations;
        } else if (command == "getovanswers") {
            for (const QString& row : kAnswers) {
                if (inRange(row.section('|', 1, 1).toInt())) {
                    records << row;
                }
            }
        } else if (command == "getovextras") {
            for (const QString& text : kExtras) {
                for (const QString& row : kAnswers) {
                    if (row.section('|', 0, 0) == text.section('|', 1, 1) &&
                        inRange(row.section('|', 1, 1).toInt())) {
                        records << text;
                    }
                }
            }
        }
        answer.body = Reply(records);
        answer.body.replace("OVA=001001002", "OVA=" + version);
        return answer;
    }
};

class Download : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        Sql("DELETE FROM verdcontrol WHERE descripcion = 'clave'");
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('clave', '" + kKey + "')");
        Address(server.Url("/survey.php"));
    }

    void Address(const QString& url) {
        ParametrosDataBase settings(&db);
        if (settings.ExisteConexionHTTP()) {
            settings.ActualizarURLHTTP(url);
        } else {
            settings.InsertarConexionHTTP(url, QString(), QString(), 1);
        }
    }

    // Runs a download to its end, keeping what it reported.
    JobResult Run(GetFileThread& run) {
        QObject::connect(&run, &Job::Progress, [this](qint64, qint64, const QString& text) {
            if (steps.isEmpty() || steps.last() != text) {
                steps << text;
            }
        });
        QObject::connect(&run, &GetFileThread::Warning, [this](const QString& text) { warnings << text; });
        return Job::RunToEnd(run);
    }
    JobResult Run() {
        GetFileThread run(&db);
        const JobResult result = Run(run);
        changed = run.DocumentChanged();
        return result;
    }

    // The command and the respondent ids of each request, as "command at1-at2".
    QStringList Requests() {
        QStringList seen;
        for (const SeenRequest& request : server.requests) {
            const QUrlQuery query(QUrl(QString::fromUtf8(request.path)).query());
            EXPECT_EQ(query.queryItemValue("hash"), kKey);
            EXPECT_EQ(query.queryItemValue("ova"), "1");
            QString line = query.queryItemValue("ovacmd");
            if (query.hasQueryItem("at1")) {
                line += ' ' + query.queryItemValue("at1");
            }
            if (query.hasQueryItem("at2")) {
                line += '-' + query.queryItemValue("at2");
            }
            seen << line;
        }
        return seen;
    }

    QString LastDownload() {
        return One("SELECT valor FROM encdatributo WHERE descripcion = 'fechaultimaactualizacion'");
    }

    FakeScript script;
    ScriptedHttpServer server{[this](const SeenRequest& request) { return script.Answer(request); }};
    QStringList steps;
    QStringList warnings;
    bool changed = false;
};

// Respondent 6 finishes while the first download runs: the server announced 5, sends 6 among the
// respondents (from at1 on), and the run keeps it out; the next run brings it with its answers.
TEST_F(Download, BringsTheRespondentsUpToTheAnnouncedLargestThenOnlyTheNewOnes) {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    script.replaced["ovusersmax"].body = StatusReply(" 0005\r", "001001001");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const JobResult first = Run();
    EXPECT_EQ(first.status, GetFileThread::kActualizado) << first.message.toStdString();
    EXPECT_EQ(first.message, "Updating process finished");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "getovusers 1", "getovinvitations", "getovanswers 1-5",
                                       "getovextras 1-5"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "9");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
    const QDateTime stored = QDateTime::fromString(LastDownload(), "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(stored >= before && stored <= QDateTime::currentDateTime()) << LastDownload().toStdString();
    // An outdated script is said once; the run goes on.
    EXPECT_EQ(warnings, QStringList{GetFileThread::kArchivosPHP()});
    EXPECT_EQ(steps, (QStringList{"Downloading data...", "Downloading data from Users...",
                                  "Downloading data from Invitations...", "Downloading data from Answers...",
                                  "Downloading data from Extra Data...", "Saving data from Users...",
                                  "Saving data from Invitations...", "Saving data from Answers...",
                                  "Saving data from Extra Data...", "Saving data...",
                                  "Saving data from Extra Data..."}));
    // The run's version stays the run's.
    ModFuncionesOV::SetVersionArchivoPHP("unchanged");

    server.requests.clear();
    script.replaced.clear();
    const JobResult second = Run();
    EXPECT_EQ(second.status, GetFileThread::kActualizado) << second.message.toStdString();
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "getovusers 6", "getovinvitations", "getovanswers 6-6",
                                       "getovextras 6-6"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(ModFuncionesOV::VersionArchivoPHP(), "unchanged");

    // In step with the server: one request, and the date of the last download is new.
    server.requests.clear();
    Sql("UPDATE encdatributo SET valor = '2000-01-01 00:00:00' WHERE descripcion = "
        "'fechaultimaactualizacion'");
    warnings.clear();
    script.version = "001001002";
    const JobResult third = Run();
    EXPECT_EQ(third.status, GetFileThread::kDataAlDia);
    EXPECT_EQ(third.message, "The data is up to date.");
    EXPECT_EQ(Requests(), QStringList{"ovusersmax"});
    EXPECT_NE(LastDownload(), "2000-01-01 00:00:00");
    EXPECT_TRUE(changed);
    EXPECT_TRUE(warnings.isEmpty());
}

// A server whose respondents end below the document's was emptied or replaced: the ids above the
// document's would bring nothing, and the new respondents below them would never come.
TEST_F(Download, AServerBehindTheDocumentIsReportedAndNothingIsAsked) {
    script.largest = 5;
    ASSERT_EQ(Run().status, GetFileThread::kActualizado);
    const QString date = LastDownload();
    server.requests.clear();

    script.largest = 2;
    const JobResult behind = Run();
    EXPECT_EQ(behind.status, GetFileThread::kServidorAtrasado);
    EXPECT_EQ(behind.message,
              "Error: The survey's database on the server holds respondents up to number 2, this document up "
              "to number 5: it was emptied or replaced since the last download, and its new respondents "
              "cannot be told apart from the document's. Nothing was downloaded.");
    EXPECT_EQ(Requests(), QStringList{"ovusersmax"});
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5");
    EXPECT_EQ(LastDownload(), date);
    EXPECT_FALSE(changed);
}

// Every end short of an import leaves the document as it was: no results, no date.
TEST_F(Download, ARefusedOrForeignReplyEndsTheRunAndChangesNothing) {
    ScriptedAnswer notFound;
    notFound.status = 404;
    notFound.body = "<!doctype html><html><body>Not Found</body></html>";
    const auto status = [](int code) {
        ScriptedAnswer answer;
        answer.body = "OVA=002001000;S=" + QByteArray::number(code) + ";L=0;R=0\n";
        return answer;
    };
    ScriptedAnswer noLargest;
    noLargest.body = StatusReply("");
    ScriptedAnswer notANumber;
    notANumber.body = StatusReply("five");
    ScriptedAnswer statusOnly;
    statusOnly.body = "OVA=002001000;S=0;L=0;R=0";
    ScriptedAnswer damaged;
    damaged.body = Reply({"1|1|10|101", "2|1|20"});
    const struct {
        const char* command;
        ScriptedAnswer answer;
        int status;
        const char* message;
        int requests;
    } cases[] = {
        {"ovusersmax", noLargest, GetFileThread::kNoHayData,
         "The database has no results for this survey or it is empty.", 1},
        {"ovusersmax", notANumber, GetFileThread::kNoHayData,
         "The database has no results for this survey or it is empty.", 1},
        {"ovusersmax", statusOnly, GetFileThread::kNoHayData,
         "The database has no results for this survey or it is empty.", 1},
        {"ovusersmax", status(-3), -3, "URL Error: Survey file not found.", 1},
        {"ovusersmax", notFound, -5, "Error: Invalid URL or connection failed", 1},
        {"getovusers", status(-2), -2, "Error: Connection failed", 2},
        {"getovanswers", status(-1), -1, "Error: Data could not be processed.", 3},
        {"getovextras", status(-4), -4,
         "Error: Invalid database structure. Try recreating the survey and running install.php again.", 4},
        {"getovanswers", damaged, GetFileThread::kImportacionFallida,
         "Error: Line 3 of the downloaded answers holds 3 fields instead of 4; nothing was imported.\n"
         "Error: gft12 {{MnwxfDIw}}",
         4},
    };
    // An unsaved change of the document's own.
    AddQuestion(50, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        server.requests.clear();
        script.replaced = {{c.command, c.answer}};
        const JobResult result = Run();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.cancelled);
        EXPECT_FALSE(changed);
        EXPECT_EQ(server.requests.size(), c.requests);
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
        EXPECT_EQ(LastDownload(), "");
        EXPECT_EQ(One("SELECT count(*) FROM preddatos WHERE preid = 50"), "1");
    }
}

TEST_F(Download, AnAddressThatIsNoneOrAServerThatIsNotThereEndsTheRun) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/survey.php").arg(closed.serverPort());
    closed.close();
    for (const QString& url : {QString(), QStringLiteral("file:///etc/passwd"), refused}) {
        Address(url);
        const JobResult result = Run();
        EXPECT_EQ(result.status, GetFileThread::kSinConexion) << url.toStdString();
        EXPECT_EQ(result.message, "Error: Invalid URL or failed connection");
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

// Five seconds (here a quarter of a second) without progress end a request; a reply that keeps
// coming may take as long as it takes.
TEST_F(Download, OnlyARequestWithoutProgressTimesOut) {
    ScriptedAnswer slow;
    slow.body = StatusReply("");
    slow.dripMs = 30;
    script.replaced = {{"ovusersmax", slow}};
    QElapsedTimer clock;
    clock.start();
    GetFileThread steady(&db);
    steady.SetIdleTimeoutMs(250);
    EXPECT_EQ(Run(steady).status, GetFileThread::kNoHayData);
    EXPECT_GT(clock.elapsed(), 500);

    ScriptedAnswer hang;
    hang.action = ScriptedAnswer::Action::Hang;
    script.replaced = {{"ovusersmax", hang}};
    GetFileThread stalled(&db);
    stalled.SetIdleTimeoutMs(250);
    const JobResult result = Run(stalled);
    EXPECT_EQ(result.status, GetFileThread::kTiempoAgotado);
    EXPECT_EQ(result.message, "Error: Connection failed");
    EXPECT_EQ(GetFileThread::kIdleTimeoutMs, 5000);
}

// A cancel during a transfer ends the run at once; one during the loading drops what was loaded;
// one after the merge lets the import finish, so that the counts and filters follow the rows.
TEST_F(Download, ACancelEndsTheRunUnlessTheResultsAreMergedAlready) {
    ScriptedAnswer hang;
    hang.action = ScriptedAnswer::Action::Hang;
    script.replaced = {{"getovanswers", hang}};
    {
        GetFileThread run(&db);
        run.SetIdleTimeoutMs(60000);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (server.requests.size() == 3) {
                poll.stop();
                run.Cancel();
            }
        });
        poll.start(10);
        QElapsedTimer clock;
        clock.start();
        const JobResult result = Run(run);
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.message, "The user cancelled updating process");
        EXPECT_FALSE(run.DocumentChanged());
    }
    script.replaced.clear();
    // The merge and the answer counts after it both say "Saving data...".
    const struct {
        QString cancelAt;
        int occurrence;
        int status;
        const char* respondents;
    } cases[] = {
        {GetFileThread::kSavingDataUsers(), 1, Job::kCancelled, "0"},
        {GetFileThread::kSavingData(), 2, GetFileThread::kActualizado, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAt.toStdString());
        script.largest = 5;
        GetFileThread run(&db);
        int seen = 0;
        QObject::connect(&run, &Job::Progress, [&](qint64, qint64, const QString& text) {
            if (text == c.cancelAt && ++seen == c.occurrence) {
                run.Cancel();
            }
        });
        const JobResult result = Run(run);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.cancelled);
        const bool merged = c.status == GetFileThread::kActualizado;
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), c.respondents);
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
        EXPECT_EQ(run.DocumentChanged(), merged);
        EXPECT_EQ(LastDownload().isEmpty(), !merged);
    }
    // The answer counts followed the rows.
    EXPECT_EQ(One("SELECT cantidad FROM resdresumen WHERE resid = 101"), "3");
}

TEST_F(Download, AReadOnlyDocumentAsksNothing) {
    ASSERT_TRUE(document.Save().saved);
    document.Close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(document.Open(path));
    ASSERT_TRUE(db.IsReadOnly());
    const JobResult result = Run();
    EXPECT_EQ(result.status, GetFileThread::kSoloLectura);
    EXPECT_EQ(result.message, SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
