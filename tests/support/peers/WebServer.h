// WebServer: what every web server that runs PHP for one test has, whichever front end serves
// (php -S in PhpServer, nginx in front of php-fpm in NginxFpmServer): a private folder for as long
// as the object lives, with PHP's settings for tests (error_reporting=E_ALL, every error,
// warning, notice and deprecation logged to a private log instead of the page, mail() handed to a
// capture script that keeps each message as a file, sessions in a private folder, output in the
// log), and the client's side: like a browser, the object keeps the cookies that replies set
// (until they expire) and sends them with every later request.
//
//   PhpServer php(folderWithScripts);                      // or NginxFpmServer, or StartWebServer()
//   ASSERT_TRUE(php.Started()) << php.Failure();           // the failure holds the server's own log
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

struct HttpReply {
    int status = 0;  // 0 when no reply came
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString error;  // the transport failure, if any
};

class WebServer {
  public:
    virtual ~WebServer() = default;
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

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
    // The same with a body form-encoded already, as a browser encodes a form in its page's
    // encoding.
    HttpReply PostEncoded(const QString& path, const QByteArray& body, int timeoutMs = 60000) const {
        return Send(path, &body, timeoutMs);
    }

    // Ends PHP at once, as a crash or an out-of-memory kill ends it: a request it serves is cut
    // off where it stands. Its folder (the sessions in it) stays while the object lives.
    virtual void Kill() = 0;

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
    // The end of what the web server itself logged so far (its start, what it refused), for
    // failure messages.
    virtual QString ServerLog() const = 0;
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

  protected:
    // The private folder, made from the pattern ("/orvenda-php-XXXXXX") in the temporary folder.
    explicit WebServer(const QString& folderPattern);
    // Prepares the private folder and returns the "name=value" settings PHP runs with, those of
    // the tests and then extraSettings; sets the failure (and returns none) when it cannot.
    QStringList PhpSettings(const QStringList& extraSettings);
    // A file or folder of the private folder.
    QString Place(const QString& name) const;
    // Writes the whole file anew; false when it could not.
    static bool WriteText(const QString& path, const QByteArray& text);

    quint16 port_ = 0;
    QString failure_;

  private:
    HttpReply Send(const QString& path, const QByteArray* form, int timeoutMs) const;

    QTemporaryDir folder_;  // a subclass's servers, members of its own, stop before it goes
    mutable QMap<QByteArray, QByteArray> cookies_;  // name to value
};
