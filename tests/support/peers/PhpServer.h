// PhpServer: PHP's built-in web server (php -S) serving one folder on 127.0.0.1 at a free port,
// for as long as the object lives (one test). PHP runs with error_reporting=E_ALL and logs every
// error, warning, notice and deprecation to a private log instead of the page; mail() hands each
// message to a capture script that keeps it as a file. Sessions are kept in a private folder.
// Like a browser, the object keeps the cookies that replies set (until they expire) and sends
// them with every later request.
//
//   PhpServer php(folderWithScripts);
//   ASSERT_TRUE(php.Started()) << php.Failure();           // the failure holds php's own output
//   const HttpReply reply = php.Get("/survey.php?ova=1");  // or php.Post(path, {{"ovi", "1"}})
//   EXPECT_EQ(reply.status, 200) << reply.error;
//   EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
//   const QStringList mails = php.Mails();                  // each captured message, oldest first
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/peers/ChildProcess.h"

struct HttpReply {
    int status = 0;  // 0 when no reply came
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString error;  // the transport failure, if any
};

class PhpServer {
  public:
    // Starts serving documentRoot at once; extraSettings are further "name=value" ini settings.
    // With more than one worker, that many requests are served at the same time. environment:
    // further NAME=value entries of php's environment.
    explicit PhpServer(const QString& documentRoot, const QStringList& extraSettings = {}, int workers = 1,
                       const QStringList& environment = {});

    bool Started() const { return failure_.isEmpty(); }
    const QString& Failure() const { return failure_; }
    quint16 Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path (which starts with "/").
    QString Url(const QString& path = QStringLiteral("/")) const;

    // A request to the server; waits at most timeoutMs for the whole reply. Post sends the fields
    // form-encoded (each name and value percent-encoded once).
    HttpReply Get(const QString& path, int timeoutMs = 60000) const;
    HttpReply Post(const QString& path, const QList<QPair<QString, QString>>& form,
                   int timeoutMs = 60000) const;

    // Ends php at once, as a crash or an out-of-memory kill ends it: a request it serves is cut
    // off where it stands. Its folder (the sessions in it) stays while the object lives.
    void Kill() { server_.Stop(0); }

    // Sends no cookie from now on until a reply sets one, as a client that starts afresh.
    void ForgetCookies() { cookies_.clear(); }

    // The cookie this object sends from now on, as a browser that was given it would; an empty
    // value forgets it.
    void SetCookie(const QByteArray& name, const QByteArray& value);

    // The value of the cookie this object sends now; empty when it sends none of that name.
    QByteArray CookieValue(const QByteArray& name) const { return cookies_.value(name); }
    // The folder PHP keeps its sessions in, one file "sess_<id>" each.
    QString SessionsFolder() const;

    // Everything PHP logged so far.
    QString ErrorLog() const;
    // The lines of the log that report an error, warning, notice or deprecation: a served page
    // must leave none.
    QStringList Problems() const;
    // The messages mail() sent, headers and body as PHP wrote them, oldest first.
    QStringList Mails() const;
    // The program that keeps each message mail() hands it (its standard input), for a test's own
    // sendmail_path to hand messages on to.
    QString MailCapture() const;
    // A header of a captured message, its folded lines joined (empty when it has none), and the
    // message's body as text: quoted-printable decoded, with plain line feeds.
    static QString MailHeader(const QString& mail, const QString& name);
    static QString MailBody(const QString& mail);

  private:
    HttpReply Send(const QString& path, const QByteArray* form, int timeoutMs) const;

    QTemporaryDir folder_;
    ChildProcess server_;  // after the folder: stopped before the folder goes
    quint16 port_ = 0;
    QString failure_;
    mutable QMap<QByteArray, QByteArray> cookies_;  // name to value
};
