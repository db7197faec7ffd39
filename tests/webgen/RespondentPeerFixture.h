// What the peer tests and the benchmark of the respondent's side share: the fixture survey, its
// pages one after the other (no page rules), in the program's default HTML template, written by
// the web survey writer for SQLite, MariaDB or PostgreSQL and installed there, to be served by
// php -S or nginx with php-fpm; and a PHP harness that runs SQL on the survey's own database
// through its class file.
#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <functional>

#include "webgen/InstalledSurveyFixture.h"

using Form = QList<QPair<QString, QString>>;

// What the survey's page says (as HTML) when the database kept the storing waiting longer than the
// script lets it, when it took no more connections, when the connection failed before the commit,
// and when the session's store cannot keep the visit.
inline constexpr char kWaitedTooLong[] =
    "database was busy for too long. Nothing was saved. Please send this page again.";
inline constexpr char kDatabaseFull[] =
    "database is taking no more visitors at the moment. Nothing was saved. Please send this page again";
inline constexpr char kConnectionFailed[] =
    "database failed before they were saved. Nothing was saved. Please send this page again.";
inline constexpr char kVisitNotKept[] =
    "this survey cannot keep your visit on this server, and nothing you answered was saved";

// The kinds of server that a test runs on, one test per kind (each in its own test, so that test
// programs can be split between processes): SQLite 8, MariaDB 2, PostgreSQL 3.
inline const auto kServerKinds = ::testing::Values(8, 2, 3);
// PostgreSQL reached through pgbouncer in transaction pooling mode, as hosts put it in front of
// their PHP workers: a test's parameter beside the kinds (the survey's kind is PostgreSQL's).
inline constexpr int kPooledPostgreSql = 103;
inline const auto kServerKindsAndPooler = ::testing::Values(8, 2, 3, kPooledPostgreSql);
inline std::string KindWord(int kind) {
    return kind == 8                   ? "SQLite"
           : kind == 2                 ? "MariaDB"
           : kind == kPooledPostgreSql ? "PostgreSQLBehindPgBouncer"
                                       : "PostgreSQL";
}
inline std::string ServerKindName(const ::testing::TestParamInfo<int>& info) {
    return KindWord(info.param);
}

// Each kind of server behind each web front end (php -S, nginx with php-fpm), one test each.
using KindAndFrontEnd = std::tuple<int, WebFrontEnd>;
inline const auto kKindsAndFrontEnds =
    ::testing::Combine(kServerKinds, ::testing::Values(WebFrontEnd::PhpS, WebFrontEnd::NginxFpm));
inline const auto kKindsAndFrontEndsAndPooler =
    ::testing::Combine(kServerKindsAndPooler, ::testing::Values(WebFrontEnd::PhpS, WebFrontEnd::NginxFpm));
inline std::string KindAndFrontEndName(const ::testing::TestParamInfo<KindAndFrontEnd>& info) {
    return KindWord(std::get<0>(info.param)) + "_" + WebFrontEndWord(std::get<1>(info.param));
}
// The servers whose connections a test can take away (MariaDB, PostgreSQL) behind each front end.
inline const auto kServersAndFrontEnds =
    ::testing::Combine(::testing::Values(2, 3), ::testing::Values(WebFrontEnd::PhpS, WebFrontEnd::NginxFpm));

class RespondentPeerFixture : public InstalledSurveyFixture {
  protected:
    // Pages 1 to 3 of the fixture answered, every question type once, and posted with "Next".
    Form PageOne();
    Form PageTwo();
    Form PageThree();
    // The bodies of pages 1 to 3 above, form-encoded as a browser posts them.
    QJsonArray PageBodies();
    // What the three pages above store, one row per line as StoredAnswers gives them.
    static QStringList Answered();

    void SetUp() override;
    void TearDown() override;

    // The survey on a new, empty database of the kind (8 SQLite, 2 MariaDB, 3 PostgreSQL), on
    // the shared server of the kind or on a server of the test's own; kPooledPostgreSql: on
    // PostgreSQL through the test's pgbouncer (`pooler`, started on first use), which the
    // survey's settings and `database` name. `prepare` runs on the server's new database before
    // anything else reaches it (the pooler included).
    void UseKind(int kind, DatabaseServer* own = nullptr,
                 const std::function<void(const PeerDatabase&)>& prepare = {});
    // Writes the web survey into a new folder of the test's folder, runs install.php there (unless
    // told not to) and returns the folder (the document root to serve).
    QString Publish(bool install = true);
    // The survey as the previous release writes it, for the benchmarks: the folder Publish(false)
    // writes, its survey script, class file and install.php then written again by the previous
    // release's ovstool (ORVENDA_PREVIOUS_OVSTOOL, built by scripts/build-previous-release) from
    // the document as it stands, with its key, and that install.php run (unless told not to).
    // Empty when no such ovstool is named. Call UseKind first, as for Publish.
    QString PublishPreviousRelease(bool install = true);
    // The previous release's ovstool, or empty.
    static QString PreviousOvstool();
    // A respondent comes in at `entry` and answers pages 1 and 2, which brings them to page 3.
    void ToPageThree(WebServer& php, const QString& entry = "/survey.php");
    // The position of the page whose form a reply shows, 0 for a page without one; the negated
    // status for any other reply.
    static int PageOf(const HttpReply& reply);
    // The value of the header that starts so (Qt joins the values of one name with line feeds).
    static QByteArray Header(const HttpReply& reply, const QByteArray& name,
                             const QByteArray& startingWith = {});
    // `count` respondents of the survey hash `hash` stored before, written by hand in one
    // statement: each with a cookie (EarlierCookie()) and an address of its own (10.100.x.y to
    // 10.163.x.y, which no test's request comes from), without answers.
    void FillEarlierRespondents(const QString& survey, int count, const QString& hash);
    // The cookie of the n-th of those respondents.
    static QString EarlierCookie(int n);
    // The generated class file with one of its constants set otherwise.
    void SetClassConstant(const QString& survey, const QString& name, const QString& value);
    // The storings' marks in the control table.
    int Marks(const QString& survey);
    // Holds a lock of the survey's database (argv: DSN, user, password, how, table, the row to claim,
    // a file it makes once it holds the lock, a file whose coming lets the lock go) as a transaction
    // left open by hand would: "table" the whole table (LOCK TABLES on MariaDB, ACCESS EXCLUSIVE on
    // PostgreSQL, the file's write lock on SQLite), "rows" every row and gap of it (MariaDB), "row"
    // the rows of the users table whose cookie is the row to claim, "claim" a row of the control
    // table inserted and not committed, "read" a row of the table read (on PostgreSQL in a snapshot
    // held to the end), which an index build over the table waits for. Prints "released" once it let
    // go.
    static const QByteArray kDatabaseLockHolder;
    // Starts php on the script `name` (written from `text`, kDatabaseLockHolder for one) with the DSN, user
    // and password of the survey's database, then `arguments`, a file the script makes once it
    // holds what it holds, and `after`; returns once that file is there.
    void StartHolder(QProcess& holder, const QString& name, const QByteArray& text,
                     const QStringList& arguments, const QStringList& after = {});
    int holds = 0;
    // Runs the request while kDatabaseLockHolder holds a lock of the survey's database as `how`
    // says (of `table`; with "claim" the row `claim` of it), and lets the lock go `releaseAfterMs`
    // after the request was sent, or once the reply is in when that is negative. The reply, and
    // whether the lock was still held when it came.
    std::pair<HttpReply, bool> WhileLockHeld(const QString& how, const QString& table,
                                             const std::function<HttpReply()>& request,
                                             const QString& claim = {}, int releaseAfterMs = -1);
    // The users table's rows: id, address, survey hash and filter cookie, in the order stored.
    QStringList Users(const QString& survey);
    // The survey hash the published survey stores with each respondent.
    QString Hash();
    // The server table of the kind's name, from its base name ("ovanswers").
    QString Table(const QString& base) const;
    // The rows of a query on the survey's database, fields joined by "|", line ends and "|"
    // inside a field written as "\r", "\n", "\|", NULL as "-"; a statement that returns no rows
    // gives none.
    QStringList Query(const QString& survey, const QString& sql);
    // A respondent's answer rows, one per row in the order stored: the question's name, the
    // option's label (0 for none) and the typed text on the row ("-" for none). With `saved`, the
    // rows an invitee saved to continue later, without those of the way through the survey.
    QStringList StoredAnswers(const QString& survey, int id, bool saved = false);
    // The typed texts of a respondent's answers (with `saved`, of an invitee's answers saved to
    // continue later) on the database of the last UseKind as the server's own client reads them
    // (mariadb, psql, sqlite3): their bytes in hexadecimal, in the order stored.
    QStringList StoredBytes(int id, bool saved = false);

    // A questionnaire with a progress bar whose final page "Thank You" shows the score: points
    // for Colour (Green 5, Blue 10), Size (1, 2, 3), Pets (Cat 3, Dog 4), Sports (Golf -2,
    // Polo 6), Row A (Good 2) and the ranking row First (Good 9, not counted).
    void MakeQuiz();
    // Invitation-only access with Save and Continue Later; the pages' texts name the forms.
    void ByInvitation();
    // An invitation with the code, not yet answered, on the published survey's server.
    void Invite(const QString& survey, const QString& code, const QString& email = "ana@example.org");

    // The id of an option, as a form posts it.
    QString Id(const QString& answer) const { return QString::number(Answer(answer)); }
    // The PDO data source of the database of the last UseKind (for SQLite its file).
    QString PdoDsn() const;
    // The cookie names of the last published survey's session and of its filter cookie: made from
    // the survey folder's place on the server, nothing of any key.
    QByteArray SessionCookie() const;
    QByteArray FilterCookie() const;
    // The same of the survey written into `folder`.
    static QByteArray SessionCookieOf(const QString& folder);
    // How the server plans the filters' look-up of an earlier respondent by the users table's
    // column on the survey's database, as its EXPLAIN tells it, in one line.
    QString PlannedLookUp(const QString& survey, const QString& column);

    int kind = 8;
    // The database of the last UseServer: the server's (through the pooler for
    // kPooledPostgreSql), or the SQLite file.
    PeerDatabase database;
    QString sqliteFile;
    std::unique_ptr<PgBouncerServer> pooler;

  private:
    QString lastPublished;
    int published = 0;
    int servers = 0;
};
