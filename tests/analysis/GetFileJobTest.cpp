// The results download against a scripted survey script on loopback: the requests it sends and
// the respondents it keeps, how each kind of reply ends it, the idle time-out, cancels before and
// after the merge, and a damaged reply that leaves the document's other unsaved work alone.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>
#include <functional>
#include <optional>

#include "analysis/DownloadWrites.h"
#include "analysis/GetFileJob.h"
#include "common/net/ScriptStatusLines.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/Respuestas.h"
#include "document/ResultsFixture.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "support/LoginSchemes.h"
#include "support/ScriptedHttpServer.h"

namespace {

const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

QByteArray StatusReply(const QByteArray& secondLine, const QByteArray& version = "002001000") {
    return "OVA=" + version + ";S=0;L=1;R=0\n" + secondLine + "\n";
}

// What the survey script holds: every respondent of the results fixture, their answers, texts and
// invitations; it answers each command as the generated script does, for the ids asked, unless it
// is told to behave otherwise.
class FakeScript {
  public:
    // A command's reply given here replaces what the script would send.
    QHash<QString, ScriptedAnswer> replaced;
    int largest = 6;
    // The last respondent the status reply announces, when not `largest`.
    std::optional<qint64> announced;
    // A script published before the respondents' limit ("atn") was asked for sends every
    // respondent asked for.
    bool limits = true;
    // Sends the respondents from the first on, or up to the last it holds, whatever is asked.
    bool ignoresFirst = false;
    bool ignoresLast = false;
    QByteArray version = "002001000";
    // The invitees it holds; a script published before their count was asked for does not know
    // the command.
    QStringList invitations = kInvitations;
    bool countsInvitations = true;
    // Changes the reply to the command it names, as the script built it.
    QString tamperedCommand;
    std::function<void(ScriptedAnswer&)> tamper;
    // When it returns true, the answer it filled goes out instead of the script's.
    std::function<bool(const QString& command, ScriptedAnswer* answer)> intercept;

    ScriptedAnswer Answer(const SeenRequest& request) {
        const QUrlQuery query(QUrl(QString::fromUtf8(request.path)).query());
        const QString command = query.queryItemValue("ovacmd");
        if (replaced.contains(command)) {
            return replaced.value(command);
        }
        ScriptedAnswer answer;
        if (intercept && intercept(command, &answer)) {
            return answer;
        }
        const int at1 = query.queryItemValue("at1").toInt();
        const int at2 = query.hasQueryItem("at2") ? query.queryItemValue("at2").toInt() : largest;
        const auto inRange = [&](int susid) { return susid >= at1 && susid <= at2 && susid <= largest; };
        QStringList records;
        if (command == "ovusersmax") {
            answer.body = StatusReply(QByteArray::number(announced.value_or(largest)), version);
            Tamper(command, answer);
            return answer;
        } else if (command == "getovusers") {
            // Every respondent from at1 to at2, as many as have finished by now, at most atn.
            for (const QString& user : kUsers) {
                const int susid = user.section('|', 0, 0).toInt();
                if ((ignoresFirst || susid >= at1) && (ignoresLast || susid <= at2) && susid <= largest) {
                    records << user;
                }
            }
            if (limits && query.hasQueryItem("atn")) {
                records = records.mid(0, query.queryItemValue("atn").toInt());
            }
        } else if (command == "getovinvitations") {
            records = invitations;
        } else if (command == "countovinvitations") {
            if (!countsInvitations) {
                answer.body = "OVA=" + version + ";S=-1;L=0;R=0\n";
                return answer;
            }
            records = {QString::number(invitations.size())};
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
        if (command == "getovextras") {
            // As the script sends the typed texts: in UTF-8, which R says.
            answer.body.replace(";R=0\n", ";R=1\n");
        }
        Tamper(command, answer);
        return answer;
    }

    void Tamper(const QString& command, ScriptedAnswer& answer) const {
        if (command == tamperedCommand && tamper) {
            tamper(answer);
        }
    }
};

class Download : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        // The survey's access key is what goes out, never its structure fingerprint.
        Sql("DELETE FROM verdcontrol WHERE descripcion IN ('clave', 'accesskey')");
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('clave', '0123456789')");
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('accesskey', '" + kKey + "')");
        Address(server.Url("/survey.php"));
    }

    void Address(const QString& url) {
        ParametrosDataBase settings(&db);
        if (SurveySettings::Read(&db).resultsStored) {
            settings.ActualizarURLHTTP(url);
        } else {
            settings.InsertarConexionHTTP(url, QString(), QString(), 1);
        }
    }

    // Runs a download to its end, keeping what it reported.
    Outcome Run(GetFileJob& run) {
        QObject::connect(&run, &Job::Progress, [this](qint64, qint64, const QString& text) {
            if (steps.isEmpty() || steps.last() != text) {
                steps << text;
            }
        });
        QObject::connect(&run, &GetFileJob::Warning, [this](const QString& text) { warnings << text; });
        return Job::RunToEnd(run);
    }
    Outcome Run() {
        GetFileJob run(&db);
        const Outcome result = Run(run);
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
            if (query.hasQueryItem("atn")) {
                line += " max " + query.queryItemValue("atn");
            }
            seen << line;
        }
        return seen;
    }

    // Every row of every table of the document, table by table.
    QStringList Everything() {
        QStringList rows;
        for (const QString& table :
             All("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            rows << "[" + table + "]" << All("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        }
        return rows;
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
    const Outcome first = Run();
    EXPECT_EQ(first.code, GetFileJob::kActualizado) << first.Text().toStdString();
    EXPECT_EQ(first.Text(), "Updating process finished");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "getovusers 1-5 max 5000", "getovinvitations",
                                       "getovanswers 1-5", "getovextras 1-5"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "9");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
    const QDateTime stored = QDateTime::fromString(LastDownload(), "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(stored >= before && stored <= QDateTime::currentDateTime()) << LastDownload().toStdString();
    // An outdated script is said once; the run goes on.
    EXPECT_EQ(warnings, QStringList{GetFileJob::kArchivosPHP()});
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
    const Outcome second = Run();
    EXPECT_EQ(second.code, GetFileJob::kActualizado) << second.Text().toStdString();
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "getovusers 6-6 max 5000", "getovinvitations",
                                       "getovanswers 6-6", "getovextras 6-6"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(ModFuncionesOV::VersionArchivoPHP(), "unchanged");

    // In step with the server: one request, and nothing changes, the date of the last download
    // included.
    server.requests.clear();
    Sql("UPDATE encdatributo SET valor = '2000-01-01 00:00:00' WHERE descripcion = "
        "'fechaultimaactualizacion'");
    warnings.clear();
    script.version = "001001002";
    const Outcome third = Run();
    EXPECT_EQ(third.code, GetFileJob::kDataAlDia);
    EXPECT_EQ(third.Text(), "The data is up to date.");
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "countovinvitations"}));
    EXPECT_EQ(LastDownload(), "2000-01-01 00:00:00");
    EXPECT_FALSE(changed);
    EXPECT_TRUE(warnings.isEmpty());
}

// A survey by invitation whose respondents are all in the document compares its invitees on
// every download: a count that differs (a run cut off left an invitee on the server only, the
// document's list was deleted) brings the list alone, without respondents; the same count, nothing.
// A script that does not know the count sends its list instead, and an empty list on the server
// keeps the document's.
TEST_F(Download, InStepRespondentsStillBringTheInviteesWhenTheirCountDiffers) {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    const auto invitees = [this] { return One("SELECT count(*) FROM ovinvitations"); };
    const QString date = LastDownload();
    const struct {
        const char* name;
        std::function<void(FakeScript&)> setUp;
        int status;
        QStringList requests;
        const char* invitees;
        bool changed;
        QString message;
    } cases[] = {
        {"no respondent anywhere, the server's invitees only",
         [](FakeScript& s) { s.replaced["ovusersmax"].body = StatusReply(""); },
         GetFileJob::kActualizado,
         {"ovusersmax", "countovinvitations", "getovinvitations"},
         "3",
         true,
         "Updating process finished"},
        {"no respondent anywhere, the same invitees",
         [](FakeScript& s) { s.replaced["ovusersmax"].body = StatusReply(""); },
         GetFileJob::kNoHayData,
         {"ovusersmax", "countovinvitations"},
         "3",
         false,
         GetFileJob::kNoHayDataMensaje()},
        {"the respondents, with their list",
         [](FakeScript&) {},
         GetFileJob::kActualizado,
         {"ovusersmax", "getovusers 1-6 max 5000", "getovinvitations", "getovanswers 1-6", "getovextras 1-6"},
         "3",
         true,
         "Updating process finished"},
        {"one invitee more",
         [](FakeScript& s) { s.invitations << "4|0|Dee|dee@example.com||c4|2024-02-02 00:00:00"; },
         GetFileJob::kActualizado,
         {"ovusersmax", "countovinvitations", "getovinvitations"},
         "4",
         true,
         "Updating process finished"},
        {"the same count",
         [](FakeScript& s) { s.invitations << "4|0|Dee|dee@example.com||c4|2024-02-02 00:00:00"; },
         GetFileJob::kDataAlDia,
         {"ovusersmax", "countovinvitations"},
         "4",
         false,
         GetFileJob::kDataAlDiaMensaje()},
        {"an older script, the same list",
         [](FakeScript& s) {
             s.invitations << "4|0|Dee|dee@example.com||c4|2024-02-02 00:00:00";
             s.countsInvitations = false;
         },
         GetFileJob::kDataAlDia,
         {"ovusersmax", "countovinvitations", "getovinvitations"},
         "4",
         false,
         GetFileJob::kDataAlDiaMensaje()},
        {"an older script, one invitee fewer",
         [](FakeScript& s) { s.countsInvitations = false; },
         GetFileJob::kActualizado,
         {"ovusersmax", "countovinvitations", "getovinvitations"},
         "3",
         true,
         "Updating process finished"},
        {"an empty list on the server",
         [](FakeScript& s) { s.invitations.clear(); },
         GetFileJob::kDataAlDia,
         {"ovusersmax", "countovinvitations"},
         "3",
         false,
         GetFileJob::kDataAlDiaMensaje() + "\n" + ResultsImport::kAvisoInvitacionesVacias()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = FakeScript{};
        c.setUp(script);
        server.requests.clear();
        const Outcome result = Run();
        EXPECT_EQ(result.code, c.status) << result.Text().toStdString();
        EXPECT_EQ(result.Text(), c.message);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(invitees(), c.invitees);
        EXPECT_EQ(changed, c.changed);
        // The date of the last download moves only with what came.
        EXPECT_EQ(LastDownload() != date, c.changed);
        if (c.changed) {
            Sql("UPDATE encdatributo SET valor = '" + date +
                "' WHERE descripcion = 'fechaultimaactualizacion'");
        }
    }
    // The invitees came alone: every respondent once, with their answers.
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
}

// A server whose respondents end below the document's was emptied or replaced: the ids above the
// document's would bring nothing, and the new respondents below them would never come.
TEST_F(Download, AServerBehindTheDocumentIsReportedAndNothingIsAsked) {
    script.largest = 5;
    ASSERT_EQ(Run().code, GetFileJob::kActualizado);
    const QString date = LastDownload();
    server.requests.clear();

    script.largest = 2;
    const Outcome behind = Run();
    EXPECT_EQ(behind.code, GetFileJob::kServidorAtrasado);
    EXPECT_EQ(behind.Text(),
              "Error: The survey's database on the server holds respondents up to number 2, this document up "
              "to number 5: it was emptied or replaced since the last download, and its new respondents "
              "cannot be told apart from the document's. Nothing was downloaded.");
    EXPECT_EQ(Requests(), QStringList{"ovusersmax"});
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5");
    EXPECT_EQ(LastDownload(), date);
    EXPECT_FALSE(changed);
}

// Replies of a server that is not the survey script, or of a transfer cut short: each ends the run
// failed or told, the document holds what it held, the user's unsaved edit included, and a good
// download afterwards brings everything.
TEST_F(Download, HostileRepliesLeaveWhatTheDocumentHeld) {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    script.largest = 3;
    ASSERT_EQ(Run().code, GetFileJob::kActualizado);
    ASSERT_TRUE(document.Save().Written());
    script.largest = 6;

    using Tamper = std::function<void(ScriptedAnswer&)>;
    // The status line announces `by` records more than the reply holds.
    const auto miscount = [](int by) -> Tamper {
        return [by](ScriptedAnswer& answer) {
            const QRegularExpression count("L=([0-9]+);");
            const int announced = count.match(QString::fromLatin1(answer.body)).captured(1).toInt();
            answer.body.replace(QByteArray("L=") + QByteArray::number(announced) + ";",
                                QByteArray("L=") + QByteArray::number(announced + by) + ";");
        };
    };
    // The length announced is `by` bytes more than what is sent before the connection closes.
    const auto cut = [](qint64 by) -> Tamper {
        return [by](ScriptedAnswer& answer) { answer.contentLength = answer.body.size() + by; };
    };
    // One record added to the reply, counted in its status line.
    const auto added = [miscount](const QByteArray& record) -> Tamper {
        return [record, miscount](ScriptedAnswer& answer) {
            answer.body += record + '\n';
            miscount(1)(answer);
        };
    };
    const QString cutShort = "Error: The reply of the survey script was cut short (";
    const QString impossible = "cannot come from the survey script: ";
    const struct {
        const char* name;
        const char* command;
        Tamper tamper;
        int status;
        QString message;  // what the message holds
    } cases[] = {
        {"fewer records than announced", "getovusers", miscount(1), GetFileJob::kImportacionFallida,
         "Error: The downloaded respondents hold 3 records, while the survey script announced 4"},
        {"more records than announced", "getovanswers", miscount(-2), GetFileJob::kImportacionFallida,
         "Error: The downloaded answers hold 8 records, while the survey script announced 6"},
        {"the status reply cut short by a byte", "ovusersmax", cut(1), GetFileJob::kRespuestaCortada,
         cutShort},
        {"the respondents cut short", "getovusers", cut(100), GetFileJob::kRespuestaCortada, cutShort},
        {"the invitations cut short", "getovinvitations", cut(4096), GetFileJob::kRespuestaCortada, cutShort},
        {"the open answers cut short", "getovextras", cut(qint64(1) << 30), GetFileJob::kRespuestaCortada,
         cutShort},
        {"a negative respondent", "getovusers", added("-7|10.0.0.7|h|c7|d"), GetFileJob::kImportacionFallida,
         impossible + "field 1 is not a whole number from 1 to 2147483647"},
        {"a respondent that is no number", "getovusers", added("seven|10.0.0.7|h|c7|d"),
         GetFileJob::kImportacionFallida, impossible + "field 1 is not a whole number from 1 to 2147483647"},
        {"a respondent beyond 32 bits", "getovusers", added("4294967302|10.0.0.7|h|c7|d"),
         GetFileJob::kImportacionFallida, impossible + "field 1 is not a whole number from 1 to 2147483647"},
        {"an answer of a respondent downloaded before", "getovanswers", added("40|2|10|101"),
         GetFileJob::kImportacionFallida,
         impossible + "an answer of respondent 2, who is in the document already"},
        {"an open text of an unknown answer", "getovextras", added("40|99|text"),
         GetFileJob::kImportacionFallida,
         impossible + "an open text of answer 99, which the download does not hold"},
        {"an open text above the last respondent announced", "getovextras", added("40|21|text"),
         GetFileJob::kImportacionFallida,
         impossible + "an open text of answer 21, which the download does not hold"},
        {"an open text in Latin-1", "getovextras", added("40|13|caf\xe9"), GetFileJob::kImportacionFallida,
         impossible + "its text is not valid UTF-8"},
        {"a NUL in an open text", "getovextras", added(QByteArray("40|13|a\0b", 8)),
         GetFileJob::kImportacionFallida, impossible + "its text holds a NUL character"},
        {"two open texts of one answer", "getovextras", added("40|15|Goodbye"),
         GetFileJob::kImportacionFallida, impossible + "a second open text of answer 15"},
        {"a NUL in a respondent's address", "getovusers", added(QByteArray("7|10.0\0.7|h|c7|d", 16)),
         GetFileJob::kImportacionFallida, impossible + "field 2 holds a NUL character"},
        {"an invitee's name in Latin-1", "getovinvitations", added("4|0|Jos\xe9|jose@example.com|||"),
         GetFileJob::kImportacionFallida, impossible + "field 3 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An unsaved edit of the user's.
        Sql("UPDATE pagddatos SET nombre = 'Renamed page' WHERE pagid = 1");
        const QStringList before = Everything();
        script.tamperedCommand = c.command;
        script.tamper = c.tamper;
        const Outcome result = Run();
        EXPECT_EQ(result.code, c.status);
        EXPECT_TRUE(result.Text().contains(c.message)) << result.Text().toStdString();
        EXPECT_FALSE(changed);
        EXPECT_EQ(Everything(), before);
        document.Revert();
    }

    // An empty invitation list while the document holds invitees: the new results come, the
    // invitees stay, and the user is told.
    script.tamperedCommand = "getovinvitations";
    script.tamper = [](ScriptedAnswer& answer) { answer.body = Reply({}); };
    const QStringList invitees = All("SELECT * FROM ovinvitations ORDER BY sinid");
    ASSERT_EQ(invitees.size(), 3);
    const Outcome kept = Run();
    EXPECT_EQ(kept.code, GetFileJob::kActualizado);
    EXPECT_EQ(
        kept.Text(),
        "Updating process finished\nThe survey's invitation list on the server is empty; the invitees of "
        "this document were kept.");
    EXPECT_EQ(All("SELECT * FROM ovinvitations ORDER BY sinid"), invitees);
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    document.Revert();

    // The script's own replies afterwards: everything comes.
    script.tamper = nullptr;
    const Outcome good = Run();
    EXPECT_EQ(good.code, GetFileJob::kActualizado) << good.Text().toStdString();
    EXPECT_EQ(good.Text(), "Updating process finished");
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "9");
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
    const auto largest = [](const QByteArray& line) {
        ScriptedAnswer answer;
        answer.body = StatusReply(line);
        return answer;
    };
    ScriptedAnswer statusOnly;
    statusOnly.body = "OVA=002001000;S=0;L=0;R=0";
    ScriptedAnswer bodyDigest;
    bodyDigest.status = 401;
    bodyDigest.headers = {{"WWW-Authenticate", R"(Digest realm="s", nonce="n", qop="auth-int")"}};
    ScriptedAnswer damaged;
    damaged.body = Reply({"1|1|10|101", "2|1|20"});
    // A damaged status reply is the server's failure, never an empty survey.
    const QString garbled = GetFileJob::kErrorUltimoNoValido();
    const struct {
        const char* command;
        ScriptedAnswer answer;
        int status;
        QString message;
        int requests;
    } cases[] = {
        {"ovusersmax", noLargest, GetFileJob::kNoHayData,
         "The database has no results for this survey or it is empty.", 1},
        {"ovusersmax", largest("five"), GetFileJob::kFalloServidor, garbled, 1},
        {"ovusersmax", largest("99999999999"), GetFileJob::kFalloServidor, garbled, 1},
        {"ovusersmax", largest("8.9"), GetFileJob::kFalloServidor, garbled, 1},
        {"ovusersmax", largest("-3"), GetFileJob::kFalloServidor, garbled, 1},
        {"ovusersmax", largest("0x10"), GetFileJob::kFalloServidor, garbled, 1},
        {"ovusersmax", statusOnly, GetFileJob::kNoHayData,
         "The database has no results for this survey or it is empty.", 1},
        {"ovusersmax", status(-3), -3,
         GetFileJob::kErrorDireccionDeOtraEncuesta().arg(server.Url("/survey.php")), 1},
        {"ovusersmax", notFound, -5, "Error: Invalid URL or connection failed", 1},
        // A login the program cannot give is told as such, not as a wrong address.
        {"ovusersmax", bodyDigest, GetFileJob::kSinAutorizacion,
         LoginSchemes::CannotGive().arg("Digest that also protects the message body (qop \"auth-int\"), "
                                        "which the program does not do"),
         1},
        {"getovusers", status(-2), -2, "Error: Connection failed", 2},
        {"getovanswers", status(-1), -1, "Error: Data could not be processed.", 3},
        {"getovextras", status(-4), -4,
         "Error: Invalid database structure. Try recreating the survey and running install.php again.", 4},
        {"getovanswers", damaged, GetFileJob::kImportacionFallida,
         "Error: Line 3 of the downloaded answers holds 3 fields instead of 4; nothing was imported.\n"
         "The line reads: 2|1|20",
         4},
    };
    // An unsaved change of the document's own.
    AddQuestion(50, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.answer.body.toStdString());
        server.requests.clear();
        script.replaced = {{c.command, c.answer}};
        const Outcome result = Run();
        EXPECT_EQ(result.code, c.status);
        EXPECT_EQ(result.Text(), c.message);
        EXPECT_FALSE(result.Cancelled());
        EXPECT_FALSE(changed);
        EXPECT_EQ(server.requests.size(), c.requests);
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
        EXPECT_EQ(LastDownload(), "");
        EXPECT_EQ(One("SELECT count(*) FROM preddatos WHERE preid = 50"), "1");
    }
}

// An address the survey file brought (written as another program left it) gets no request, and
// so neither the key nor a chance to answer with respondents, until the author agrees to it for
// the survey's key; an agreement for another key counts for nothing.
TEST_F(Download, NothingIsAskedOfAnAddressTheAuthorHasNotAgreedTo) {
    const QString brought = server.Url("/theirs.php");
    Sql("UPDATE bdddhttp SET url = '" + brought + "'");
    const Outcome refused = Run();
    EXPECT_EQ(refused.code, GetFileJob::kSinConfirmar);
    EXPECT_EQ(refused.Text(), GetFileJob::kErrorDireccionSinConfirmar().arg(brought));
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(changed);

    using AgreedDestinations::Destination;
    Sql("UPDATE verdcontrol SET valor = 'ffffffffffffffffffffffffffffffff' WHERE descripcion = 'accesskey'");
    AgreedDestinations::Agree(&db, Destination::Results);
    Sql("UPDATE verdcontrol SET valor = '" + kKey + "' WHERE descripcion = 'accesskey'");
    EXPECT_EQ(Run().code, GetFileJob::kSinConfirmar);
    EXPECT_TRUE(server.requests.isEmpty());

    AgreedDestinations::Agree(&db, Destination::Results);
    EXPECT_EQ(Run().code, GetFileJob::kActualizado);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests.first().path.startsWith("/theirs.php?"));
}

// A script that refuses the key (status -3) is told by the cause the document knows: a key that
// Create Script made in place of the one the server still has, or no key at all (a copy saved
// without results); a key of the survey's own was refused by another survey's script, and the
// invitations' address, when it is another, is where this survey was published.
TEST_F(Download, ARefusedKeyIsToldByItsCause) {
    ScriptedAnswer refusal;
    refusal.body = "OVA=002001000;S=-3;L=0;R=0\n";
    script.replaced = {{"ovusersmax", refusal}};
    const QString address = server.Url("/survey.php");
    const struct {
        const char* why;
        std::function<void()> key;
        QString message;
    } cases[] = {
        {"a key of its own", [] {},
         "Error: The address " + address +
             " belongs to another survey: the survey script there answers to another survey's access key. "
             "Enter the address this survey was published at."},
        {"a key of its own, invited through another address",
         [this] {
             Sql("UPDATE invdparametros SET valor = 'http://127.0.0.1:1/copy/survey.php' WHERE descripcion = "
                 "'url'");
         },
         "Error: The address " + address +
             " belongs to another survey: the survey script there answers to another survey's access key. "
             "Enter the address this survey was published at; its invitations go through "
             "http://127.0.0.1:1/copy/survey.php."},
        {"a new key not uploaded", [this] { SurveyAccessKey::ForPublication(&db, false); },
         SurveyAccessKey::kClaveNuevaSinSubir().arg(address)},
        // A copy given a new key, its own address entered for its invitations: the address it came
        // with is the first survey's, and nothing is to be uploaded over that survey's files.
        {"a new key, the survey's own address beside it",
         [this] {
             AgreedDestinations::Agree(&db, AgreedDestinations::Destination::Invitations,
                                       "http://127.0.0.1:1/copy/survey.php");
         },
         "Error: The address " + address +
             " belongs to another survey: the survey script there answers to another survey's access key. "
             "Enter the address this survey was published at; its invitations go through "
             "http://127.0.0.1:1/copy/survey.php."},
        {"a copy without a key", [this] { SurveyAccessKey::Forget(&db); },
         SurveyAccessKey::kSinClaveDelPublicado().arg(address)},
    };
    for (const auto& c : cases) {
        c.key();
        AgreedDestinations::Agree(&db, AgreedDestinations::Destination::Results);
        const Outcome result = Run();
        EXPECT_EQ(result.code, -3) << c.why;
        EXPECT_EQ(result.Text(), c.message) << c.why;
    }
}

TEST_F(Download, AnAddressThatIsNoneOrAServerThatIsNotThereEndsTheRun) {
    const RefusingLoopbackPort closed;
    const QString refused = closed.Url() + "/survey.php";
    for (const QString& url : {QString(), QStringLiteral("file:///etc/passwd"), refused}) {
        Address(url);
        const Outcome result = Run();
        EXPECT_EQ(result.code, GetFileJob::kSinConexion) << url.toStdString();
        EXPECT_EQ(result.Text(), "Error: Invalid URL or failed connection");
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

// A stored address that could show the author one host and send to another, and a stored user
// name that no login can carry as typed, ask nothing, agreed to or not: the run says why.
TEST_F(Download, AStoredAddressOrLoginThatCannotGoOutAsStoredAsksNothing) {
    const QString address = server.Url("/survey.php");
    const QString forged = address + "\r\nThe survey's access key goes to this host:\nsurveys.example.org";
    const QString refusal = QStringLiteral(
        "Error: The address \"%1\" holds %2. An address with line breaks, control characters or characters "
        "that change the direction of text can show one host and send to another: nothing is sent to it. "
        "Enter your survey's address again.");
    const struct {
        QString url;
        QString user;
        int status;
        QString message;
    } cases[] = {
        {forged, "", GetFileJob::kSinConexion,
         refusal.arg(address + "[U+000D][U+000A]The survey's access key goes to this host:[U+000A]"
                               "surveys.example.org",
                     "a line break")},
        {address + "\x01", "", GetFileJob::kSinConexion,
         refusal.arg(address + "[U+0001]", "a control character")},
        {address + QStringLiteral("\u202e"), "", GetFileJob::kSinConexion,
         refusal.arg(address + "[U+202E]", "a character that changes the direction of text")},
        {address, "ana\r\nX-Injected: 1", GetFileJob::kSinAutorizacion,
         "Error: The user name \"ana[U+000D][U+000A]X-Injected: 1\" of the web server's login holds a line "
         "break, "
         "which the login cannot carry as typed: nothing is sent with it. Enter the user name again."},
        {address, "ana\"x", GetFileJob::kSinAutorizacion,
         "Error: The user name \"ana\"x\" of the web server's login holds a double quote (\"), which the "
         "login "
         "cannot carry as typed: nothing is sent with it. Enter the user name again."},
        {address, "ana:admin", GetFileJob::kSinAutorizacion,
         "Error: The user name \"ana:admin\" of the web server's login holds a colon (:), which the login "
         "cannot "
         "carry as typed: nothing is sent with it. Enter the user name again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ParametrosDataBase settings(&db);
        settings.ActualizarURLHTTP(c.url);
        settings.ActualizarUsernameHTTP(c.user);
        // Agreed or not: nothing is judged before the address and the login are.
        AgreedDestinations::Agree(&db, AgreedDestinations::Destination::Results, c.url.trimmed());
        const QStringList before = Everything();
        const Outcome result = Run();
        EXPECT_EQ(result.code, c.status);
        EXPECT_EQ(result.Text(), c.message);
        EXPECT_FALSE(changed);
        EXPECT_EQ(Everything(), before);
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
    GetFileJob steady(&db);
    steady.SetIdleTimeoutMs(250);
    EXPECT_EQ(Run(steady).code, GetFileJob::kNoHayData);
    EXPECT_GT(clock.elapsed(), 500);

    // A server that needs longer than the idle time to build its reply has it, up to the wait
    // for a reply's first byte; the idle time counts again once bytes come.
    ScriptedAnswer busy;
    busy.body = StatusReply("");
    busy.delayMs = 600;
    script.replaced = {{"ovusersmax", busy}};
    GetFileJob patient(&db);
    patient.SetIdleTimeoutMs(250);
    patient.SetReplyWaitMs(5000);
    EXPECT_EQ(Run(patient).code, GetFileJob::kNoHayData);

    ScriptedAnswer hang;
    hang.action = ScriptedAnswer::Action::Hang;
    script.replaced = {{"ovusersmax", hang}};
    GetFileJob stalled(&db);
    stalled.SetIdleTimeoutMs(250);
    stalled.SetReplyWaitMs(400);
    clock.restart();
    const Outcome result = Run(stalled);
    EXPECT_EQ(result.code, GetFileJob::kTiempoAgotado);
    EXPECT_EQ(result.Text(),
              "Error: The survey's web server did not answer for 0.4 seconds. Nothing more was imported. Try "
              "again later.\nThe document holds what it held before this download.");
    // The wait for the first byte, not the idle time (timers may fire a little early).
    EXPECT_GT(clock.elapsed(), 300);
    EXPECT_EQ(GetFileJob::kIdleTimeoutMs, 5000);
    EXPECT_EQ(GetFileJob::kReplyWaitMs, 45000);
}

// The server's trouble in the middle of a download in slices: a slice that comes empty below the
// announced last respondent, the database that does not answer (heading a reply, or ending the
// records that came before), the web server that stops, a reply that drips, one that keeps its
// connection open after what it announced, or sends more. Each is told in words, keeps exactly the
// whole slices merged before it, and the next run brings the rest.
TEST_F(Download, TroubleOnTheServerIsToldAndKeepsTheWholeSlices) {
    ASSERT_TRUE(document.Save().Written());
    const QByteArray trouble = "OVA=002001000;S=-2;L=0;R=1\n";
    // The slice of respondents 3 and 4 is the one that meets the trouble.
    const auto second = [](const SeenRequest& request) {
        return QUrlQuery(QUrl(QString::fromUtf8(request.path)).query()).queryItemValue("at1") == "3";
    };
    QByteArray manyAnswers = "OVA=002001000;S=0;L=1000;R=0\n";
    for (int i = 0; i < 1000; ++i) {
        manyAnswers += QByteArray::number(100 + i) + "|3|10|101\n";
    }
    const QString kept =
        "\nThe respondents up to number 2 are in the document; the next download goes on from there.";
    const QString noAnswer =
        "Error: The survey's database on the server did not answer: it was busy, held by another program, or "
        "stopped. Nothing more was imported. Try again later." +
        kept;
    // What a script says when its database's server has no room left (its disk full).
    const QByteArray full = "OVA=002001000;S=-2;L=0;R=2\n";
    const QString noRoom =
        "Error: The survey's database server has no room left: its disk is full, so it could not send the "
        "answers. Nothing more was imported. Asking again does not help until the server's administrator "
        "frees "
        "some space." +
        kept;
    const struct {
        const char* name;
        const char* command;
        std::function<void(ScriptedAnswer&)> change;  // of the second slice's reply
        bool everyLater;  // and of every reply after it (the network layer asks again once)
        int status;
        QString message;
        const char* kept;  // respondents, answers, open texts
    } cases[] = {
        {"empty slices after the first", "getovusers", [](ScriptedAnswer& a) { a.body = Reply({}); }, false,
         GetFileJob::kDescargaIncompleta,
         "Error: The download fell short of what the survey script announced: respondents up to number 6, "
         "but "
         "it sent none above number 2 (2 new respondents came in this download). Its reply is damaged; try "
         "again later, or check the survey's web server." +
             kept,
         "1,2 9 4"},
        {"the database does not answer", "getovanswers", [&](ScriptedAnswer& a) { a.body = trouble; }, false,
         GetFileJob::kBaseNoResponde, noAnswer, "1,2 9 4"},
        {"the database's server has no room", "getovanswers", [&](ScriptedAnswer& a) { a.body = full; },
         false, GetFileJob::kServidorSinLugar, noRoom, "1,2 9 4"},
        {"the database's server runs out of room after a record", "getovusers",
         [&](ScriptedAnswer& a) {
             a.body = "OVA=002001000;S=0;L=2;R=0\n" + kUsers.at(2).toUtf8() + "\n" + full;
         },
         false, GetFileJob::kServidorSinLugar, noRoom, "1,2 9 4"},
        {"the database stops after a record", "getovusers",
         [&](ScriptedAnswer& a) {
             a.body = "OVA=002001000;S=0;L=2;R=0\n" + kUsers.at(2).toUtf8() + "\n" + trouble;
         },
         false, GetFileJob::kBaseNoResponde, noAnswer, "1,2 9 4"},
        {"the web server stops", "getovextras",
         [](ScriptedAnswer& a) { a.action = ScriptedAnswer::Action::Close; }, true,
         GetFileJob::kServidorDetenido,
         "Error: The survey's web server stopped answering in the middle of the download, after 2 new "
         "respondents had come. Nothing more was imported. Try again later." +
             kept,
         "1,2 9 4"},
        {"a reply that drips", "getovanswers",
         [&](ScriptedAnswer& a) {
             a.body = manyAnswers;
             a.dripMs = 20;
             a.dripLines = true;
         },
         false, GetFileJob::kRespuestaEstancada,
         "Error: The survey's web server sent its reply too slowly ever to finish (less than 16384 bytes in "
         "0.2 "
         "seconds): the download stopped as stalled. Nothing more was imported. Try again later, or check "
         "the "
         "survey's web server." +
             kept,
         "1,2 9 4"},
        {"what was announced, then the connection kept open", "getovanswers",
         [](ScriptedAnswer& a) { a.keepOpen = true; }, false, GetFileJob::kActualizado,
         "Updating process finished", "1,2,3,4,5,6 20 9"},
        {"what was announced, then more", "getovanswers",
         [](ScriptedAnswer& a) {
             a.body += "99|3|10|101\n99|3|10|101\n";
             a.dripMs = 20;
             a.dripLines = true;
             a.keepOpen = true;
         },
         false, GetFileJob::kImportacionFallida,
         "Error: The downloaded answers hold 8 records, while the survey script announced 7: the transfer "
         "was "
         "cut short or the reply is damaged; nothing was imported." +
             kept,
         "1,2 9 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = FakeScript();
        bool met = false;
        bool inside = false;
        script.intercept = [&](const QString& command, ScriptedAnswer* answer) {
            if (inside || (met ? !c.everyLater : command != c.command || !second(server.requests.last()))) {
                return false;
            }
            met = true;
            inside = true;
            *answer = script.Answer(server.requests.last());
            inside = false;
            c.change(*answer);
            return true;
        };
        GetFileJob run(&db);
        run.SetRespondentsPerSlice(2);
        run.SetIdleTimeoutMs(300);
        run.SetStallBound(200, 16384);
        const Outcome result = Run(run);
        EXPECT_EQ(result.code, c.status);
        EXPECT_EQ(result.Text(), c.message);
        EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid") + " " +
                      One("SELECT count(*) FROM ovanswers") + " " + One("SELECT count(*) FROM ovextras"),
                  c.kept);
        EXPECT_TRUE(run.DocumentChanged());
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
        // The counts follow the slices kept.
        const QStringList counts = All("SELECT * FROM resdresumen ORDER BY 1, 2");
        Respuestas(&db).LlenarResumenRespuesta();
        EXPECT_EQ(All("SELECT * FROM resdresumen ORDER BY 1, 2"), counts);

        // The server well again: the next run brings the rest.
        script = FakeScript();
        GetFileJob again(&db);
        again.SetRespondentsPerSlice(2);
        const Outcome rest = Run(again);
        EXPECT_EQ(rest.code,
                  c.status == GetFileJob::kActualizado ? GetFileJob::kDataAlDia : GetFileJob::kActualizado)
            << rest.Text().toStdString();
        EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid") + " " +
                      One("SELECT count(*) FROM ovanswers") + " " + One("SELECT count(*) FROM ovextras"),
                  "1,2,3,4,5,6 20 9");
        document.Revert();
    }
    EXPECT_TRUE(GetFileJob::PassingTrouble(GetFileJob::kBaseNoResponde));
    EXPECT_FALSE(GetFileJob::PassingTrouble(GetFileJob::kDescargaIncompleta));
    EXPECT_EQ(GetFileJob::kStallWindowMs, 30000);
}

// A script that died on the server is told as the server's failure, not as a wrong address.
TEST_F(Download, AServerThatFailsIsToldAsSuch) {
    ScriptedAnswer fatal;
    fatal.status = 500;
    fatal.body =
        "<br />\n<b>Fatal error</b>:  Allowed memory size of 134217728 bytes exhausted (tried to "
        "allocate 20480 bytes) in <b>/srv/survey/resources/class.php</b> on line <b>812</b><br />\n";
    ScriptedAnswer quiet;
    quiet.status = 500;
    ScriptedAnswer gateway;
    gateway.status = 502;
    gateway.body = "<html><body>Bad Gateway</body></html>";
    ScriptedAnswer memoryAfterHeaders = fatal;
    memoryAfterHeaders.status = 200;
    // What a web server in front of the script may send with any body.
    ScriptedAnswer statusLineWithError;
    statusLineWithError.status = 500;
    statusLineWithError.body = StatusReply("6");
    const struct {
        const char* name;
        ScriptedAnswer answer;
        QString message;
    } cases[] = {
        {"out of memory", fatal, GetFileJob::kErrorSinMemoria()},
        {"out of memory after a status of 200", memoryAfterHeaders, GetFileJob::kErrorSinMemoria()},
        {"a failure PHP does not show", quiet, GetFileJob::kErrorFalloServidor().arg(500)},
        {"a failing gateway", gateway, GetFileJob::kErrorFalloServidor().arg(502)},
        {"a status line with a server error", statusLineWithError,
         GetFileJob::kErrorFalloServidor().arg(500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.replaced = {{"getovanswers", c.answer}};
        const Outcome result = Run();
        EXPECT_EQ(result.code, GetFileJob::kFalloServidor);
        EXPECT_EQ(result.Text(), c.message);
        EXPECT_FALSE(changed);
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
    }
    EXPECT_TRUE(
        GetFileJob::kErrorSinMemoria().startsWith("Error: The survey's web server ran out of memory"));
}

// A download in slices: each slice is asked for and merged in turn; a failure keeps the slices
// merged before it, with their answer counts, and the next run goes on from there to exactly the
// server's rows.
TEST_F(Download, ComesInSlicesAndResumesWhereAFailureStoppedIt) {
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "", "", "", "", ""), 1);
    ScriptedAnswer refused;
    refused.body = "OVA=002001000;S=-2;L=0;R=0\n";
    int answersAsked = 0;
    script.intercept = [&](const QString& command, ScriptedAnswer* answer) {
        if (command == "getovanswers" && ++answersAsked == 3) {
            *answer = refused;
            return true;
        }
        return false;
    };
    GetFileJob first(&db);
    first.SetRespondentsPerSlice(2);
    const Outcome stopped = Run(first);
    EXPECT_EQ(stopped.code, -2);
    EXPECT_EQ(stopped.Text(),
              "Error: Connection failed\nThe respondents up to number 4 are in the document; "
              "the next download goes on from there.");
    EXPECT_TRUE(first.DocumentChanged());
    EXPECT_EQ(Requests(),
              (QStringList{"ovusersmax", "getovusers 1-6 max 2", "getovinvitations", "getovanswers 1-2",
                           "getovextras 1-2", "getovusers 3-6 max 2", "getovanswers 3-4", "getovextras 3-4",
                           "getovusers 5-6 max 2", "getovanswers 5-6"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4");
    EXPECT_EQ(One("SELECT count(*) FROM ovinvitations"), "3");
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
    EXPECT_EQ(LastDownload(), "");
    // The answer counts follow the merged slices.
    const QStringList counts = All("SELECT * FROM resdresumen ORDER BY 1, 2");
    Respuestas(&db).LlenarResumenRespuesta();
    EXPECT_EQ(All("SELECT * FROM resdresumen ORDER BY 1, 2"), counts);

    server.requests.clear();
    GetFileJob second(&db);
    second.SetRespondentsPerSlice(2);
    const Outcome resumed = Run(second);
    EXPECT_EQ(resumed.code, GetFileJob::kActualizado) << resumed.Text().toStdString();
    EXPECT_EQ(Requests(), (QStringList{"ovusersmax", "getovusers 5-6 max 2", "getovinvitations",
                                       "getovanswers 5-6", "getovextras 5-6"}));
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), "20");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "9");
    EXPECT_FALSE(LastDownload().isEmpty());
}

// A slice of which the document took fewer rows than the script sent (a CHECK planted on the
// open answers refuses one of them) is kept not at all; the slices before it stay, and the next
// download would start from them.
TEST_F(Download, ASliceTheDocumentTookOnlyPartOfIsNotKept) {
    Sql("DROP TABLE ovextras; CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text CHECK "
        "(extraanswer <> 'with milk'))");
    GetFileJob run(&db);
    run.SetRespondentsPerSlice(2);
    const Outcome stopped = Run(run);
    EXPECT_EQ(stopped.code, GetFileJob::kImportacionFallida);
    EXPECT_EQ(
        stopped.Text(),
        ResultsImport::kErrorNoGuardado()
                .arg("open answers")
                .arg(2)
                .arg(1)
                .arg("“extraanswer text CHECK (extraanswer <> 'with milk')” in table “ovextras”") +
            "\nThe respondents up to number 4 are in the document; the next download goes on from there.");
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4");
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers ORDER BY susid"), "1,2,3,4");
    EXPECT_EQ(One("SELECT count(*) FROM ovextras"), "7");
    EXPECT_EQ(LastDownload(), "");
}

// Servers that announce a last respondent far beyond their own, send every respondent however
// few were asked for, send respondents beyond the one they announced, or send the same page again:
// every run ends after a few requests, keeping exactly the whole respondents it merged.
TEST_F(Download, EveryRunEndsWhateverTheServerAnnouncesOrSends) {
    ASSERT_TRUE(document.Save().Written());
    ScriptedAnswer serverError;
    serverError.status = 500;
    serverError.body = StatusReply("6");
    const struct {
        const char* name;
        std::function<void(FakeScript&)> setUp;
        int perSlice;
        int status;
        QStringList requests;
        const char* kept;  // respondents, answers, open texts
    } cases[] = {
        {"a last respondent far beyond the server's",
         [](FakeScript& s) {
             s.largest = 3;
             s.announced = 2147483647;
         },
         2,
         GetFileJob::kDescargaIncompleta,
         {"ovusersmax", "getovusers 1-2147483647 max 2", "getovanswers 1-2", "getovextras 1-2",
          "getovusers 3-2147483647 max 2", "getovanswers 3-3", "getovextras 3-3",
          "getovusers 4-2147483647 max 2"},
         "1,2,3 12 5"},
        {"a script that sends every respondent asked for",
         [](FakeScript& s) { s.limits = false; },
         2,
         GetFileJob::kActualizado,
         {"ovusersmax", "getovusers 1-6 max 2", "getovanswers 1-2", "getovextras 1-2", "getovusers 3-6 max 2",
          "getovanswers 3-4", "getovextras 3-4", "getovusers 5-6 max 2", "getovanswers 5-6",
          "getovextras 5-6"},
         "1,2,3,4,5,6 20 9"},
        {"respondents beyond the one announced",
         [](FakeScript& s) {
             s.announced = 4;
             s.ignoresLast = true;
         },
         5000,
         GetFileJob::kActualizado,
         {"ovusersmax", "getovusers 1-4 max 5000", "getovanswers 1-4", "getovextras 1-4"},
         "1,2,3,4 16 7"},
        {"the same page again",
         [](FakeScript& s) { s.ignoresFirst = true; },
         2,
         GetFileJob::kFalloServidor,
         {"ovusersmax", "getovusers 1-6 max 2", "getovanswers 1-2", "getovextras 1-2",
          "getovusers 3-6 max 2"},
         "1,2 9 4"},
        {"no respondent above the document's, whatever was announced",
         [](FakeScript& s) {
             s.largest = 0;
             s.announced = 5;
         },
         2,
         GetFileJob::kDescargaIncompleta,
         {"ovusersmax", "getovusers 1-5 max 2"},
         " 0 0"},
        {"a server error on every reply",
         [&serverError](FakeScript& s) {
             for (const char* command :
                  {"ovusersmax", "getovusers", "getovinvitations", "getovanswers", "getovextras"}) {
                 s.replaced[command] = serverError;
             }
         },
         2,
         GetFileJob::kFalloServidor,
         {"ovusersmax"},
         " 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script = FakeScript();
        c.setUp(script);
        server.requests.clear();
        GetFileJob run(&db);
        run.SetRespondentsPerSlice(c.perSlice);
        const Outcome result = Run(run);
        EXPECT_EQ(result.code, c.status) << result.Text().toStdString();
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid") + " " +
                      One("SELECT count(*) FROM ovanswers") + " " + One("SELECT count(*) FROM ovextras"),
                  c.kept);
        EXPECT_EQ(run.DocumentChanged(), QString(c.kept) != " 0 0");
        document.Revert();
    }

    // The page that came again is told, with how far the document came.
    script = FakeScript();
    script.ignoresFirst = true;
    GetFileJob repeated(&db);
    repeated.SetRespondentsPerSlice(2);
    EXPECT_EQ(Run(repeated).Text(), GetFileJob::kErrorSinRespondentesNuevos().arg(3).arg(6).arg(2) + "\n" +
                                        GetFileJob::kAvisoDescargaParcial().arg(2));
    EXPECT_TRUE(GetFileJob::kErrorSinRespondentesNuevos().startsWith("Error: "));
}

// A cancel during a transfer ends the run at once; one during the loading drops what was loaded;
// one after the merge lets the import finish, so that the counts and filters follow the rows.
TEST_F(Download, ACancelEndsTheRunUnlessTheResultsAreMergedAlready) {
    ScriptedAnswer hang;
    hang.action = ScriptedAnswer::Action::Hang;
    script.replaced = {{"getovanswers", hang}};
    {
        // Only the end of the idle time would end the hanging request without the cancel, and
        // it is far longer than the test may run: the run ends cancelled, asking nothing more.
        constexpr int kIdleMs = 600000;
        GetFileJob run(&db);
        run.SetIdleTimeoutMs(kIdleMs);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (server.requests.size() == 3) {
                poll.stop();
                run.Cancel();
            }
        });
        poll.start(10);
        const Outcome result = Run(run);
        EXPECT_EQ(server.requests.size(), 3);
        EXPECT_TRUE(result.Cancelled());
        EXPECT_EQ(result.Text(), "The user cancelled updating process");
        ASSERT_EQ(result.messages.size(), 1);
        EXPECT_EQ(result.messages.first().flags, 64) << "the note icon";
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
        {GetFileJob::kSavingDataUsers(), 1, Job::kCancelled, "0"},
        {GetFileJob::kSavingData(), 2, GetFileJob::kActualizado, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAt.toStdString());
        script.largest = 5;
        GetFileJob run(&db);
        int seen = 0;
        QObject::connect(&run, &Job::Progress, [&](qint64, qint64, const QString& text) {
            if (text == c.cancelAt && ++seen == c.occurrence) {
                run.Cancel();
            }
        });
        const Outcome result = Run(run);
        EXPECT_EQ(result.code, c.status);
        EXPECT_TRUE(result.Cancelled());
        const bool merged = c.status == GetFileJob::kActualizado;
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), c.respondents);
        EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_temp' ESCAPE '\\'"), "0");
        EXPECT_EQ(run.DocumentChanged(), merged);
        EXPECT_EQ(LastDownload().isEmpty(), !merged);
    }
    // The answer counts followed the rows.
    EXPECT_EQ(One("SELECT cantidad FROM resdresumen WHERE resid = 101"), "3");
}

// The local results a download is to replace (the discard window's "OK/Update Database") are
// deleted before the run and go for good only when it brings the server's in: a run that fails,
// and writes dropped before the run ended, put them back beside the document's other unsaved
// work; a document that refuses the deletion deletes nothing.
TEST_F(Download, ResultsDeletedForARunComeBackUnlessItBringsTheServersIn) {
    ImportFixture();
    // A respondent the server does not hold, and an unsaved change of the document's own.
    Sql("INSERT INTO ovusers (susid, ipaddress) VALUES (99, '10.0.0.99')");
    AddQuestion(50, 1);
    const QStringList before = Everything();
    ScriptedAnswer notFound;
    notFound.status = 404;
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "a run that fails" : "dropped before the run ended");
        auto writes = std::make_unique<DownloadWrites>(&db);
        ASSERT_TRUE(writes->DeleteOldResults().Written());
        EXPECT_EQ(One("SELECT count(*) FROM ovusers"), "0");
        if (runs) {
            script.replaced = {{"ovusersmax", notFound}};
            EXPECT_LT(Run().code, 0);
            EXPECT_TRUE(writes->Finish(false, changed, false).Written());
        }
        writes.reset();
        EXPECT_EQ(Everything(), before);
    }

    script.replaced.clear();
    {
        DownloadWrites writes(&db);
        ASSERT_TRUE(writes.DeleteOldResults().Written());
        EXPECT_EQ(Run().code, GetFileJob::kActualizado);
        EXPECT_TRUE(writes.Finish(true, changed, true).Written());
    }
    EXPECT_EQ(Ids("SELECT susid FROM ovusers ORDER BY susid"), "1,2,3,4,5,6");
    EXPECT_EQ(One("SELECT count(*) FROM preddatos WHERE preid = 50"), "1");

    // A damaged document: the deletion fails at its last table, and what it had emptied is back.
    const QString answers = One("SELECT count(*) FROM ovanswers");
    ASSERT_NE(answers, "0");
    Sql("DROP TABLE ovusers");
    DownloadWrites writes(&db);
    const Outcome refused = writes.DeleteOldResults();
    EXPECT_EQ(refused.state, Outcome::State::Failed);
    EXPECT_FALSE(refused.Text().isEmpty());
    EXPECT_EQ(One("SELECT count(*) FROM ovanswers"), answers);
    EXPECT_EQ(One("SELECT count(*) FROM preddatos WHERE preid = 50"), "1");
    EXPECT_TRUE(db.InTransaction());
}

TEST_F(Download, AReadOnlyDocumentAsksNothing) {
    ASSERT_TRUE(document.Save().Written());
    document.Close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(document.Open(path));
    ASSERT_TRUE(db.IsReadOnly());
    const Outcome result = Run();
    EXPECT_EQ(result.code, GetFileJob::kSoloLectura);
    EXPECT_EQ(result.Text(), SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
