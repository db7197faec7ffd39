// HttpExchange: one HTTP request at a time to a survey script, asynchronous over
// QNetworkAccessManager, for the jobs that talk to the generated web survey (invitation runs,
// results download). It sends nothing to an address RequestChecks does not pass, nor with a user
// name it refuses. It answers the server's login challenge with the stored login at most a given
// number of times per request (Basic and Digest by hand, HttpLogin, and with the next request to
// the same script at once; NTLM's first message by hand and the network layer's answer to the
// challenge on that connection, counted as two), so that one exchange sends at most that many
// requests and one, the network layer's own among them; it names a login it cannot give, declines
// proxy challenges, follows no redirect, keeps no
// cookies of its own (the caller sends and reads them), and gives up after a time without
// progress, keeping what arrived so far (a request may give the server longer for the first byte
// of its reply, the time it needs to build it); on request it also ends a reply that comes too
// slowly ever to end, and one that is whole by what it says of itself.
//
//   HttpExchange::Request request;
//   request.url = url;
//   request.form = body;                        // a POST of form data; an empty form and post
//   request.user = user; request.password = pw; // false makes it a GET
//   exchange.Send(request, [this](const HttpExchange::Response& r) { reply_ = r; Resume(); });
//   connect(&exchange, &HttpExchange::Received, ...);  // (bytes, total) of the reply under way
//   exchange.Abort();                           // nothing is called back afterwards
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "common/net/HttpLogin.h"

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

class HttpExchange : public QObject {
    Q_OBJECT

  public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request {
        QUrl url;
        bool post = true;
        QByteArray form;  // the body, sent as application/x-www-form-urlencoded
        Headers headers;  // further request headers ("Cookie", say)
        // The login offered when the server asks for one; an empty user offers the one the
        // address names before "@", if any, or none.
        QString user;
        QString password;
        // How often the login is offered, NTLM's two messages counted each: with the first
        // request, at most this many and one go out.
        int maxLoginOffers = 2;
        // The request ends when nothing moves (no connection progress, no data) for this long.
        int idleTimeoutMs = 20000;
        // Once the request has gone out, the server may take this long before the first byte of
        // its reply, the time it needs to build it (a query); from then on idleTimeoutMs counts
        // from the last byte received. 0 (or less than idleTimeoutMs): idleTimeoutMs.
        int replyWaitMs = 0;
        // Once the reply has begun, it must bring at least stallBytes in every stallWindowMs, or
        // it ends as timed out (stalled): a server that drips its reply, a record at a time, would
        // otherwise never end. 0: no such bound.
        int stallWindowMs = 0;
        qint64 stallBytes = 0;
        // As the body grows: the length at which it is whole by what it says of itself (the
        // records its first line announces), or -1 while that is not reached or not known. A
        // reply that has reached it ends there, as complete, when nothing more comes within the
        // idle time (a server that keeps the connection open), and at once when more comes (the
        // caller judges the excess). Called with the whole body so far, in order, as it grows.
        std::function<qsizetype(const QByteArray& body)> wholeAt;
    };

    struct Response {
        enum class Failure {
            None,               // an HTTP reply came (any status)
            ConnectionFailed,   // no HTTP reply: refused, unknown host, closed, aborted
            TimedOut,           // nothing moved for the idle time
            LoginMissing,       // the server asked for a login and none is stored
            LoginRejected,      // the server refused the stored login
            LoginUnanswerable,  // the server asked only for logins the program cannot give, or
                                // for none by name, or never completed the NTLM login it asked
                                // for; no password was sent (errorText names them)
            CutShort,           // the body ended before the length the server announced
            Refused,            // nothing was sent: the address or the user name is none the
                                // program sends (errorText says why)
        };
        Failure failure = Failure::None;
        int httpStatus = 0;           // 0 when no HTTP reply came
        QByteArray body;              // what arrived, complete only without a failure
        qint64 announcedLength = -1;  // the body's length as announced; -1 when none was
        Headers headers;
        QString errorText;  // the network layer's description of a failure
        // How many requests went out for this reply, the network layer's own included.
        int requestsSent = 0;
        // TimedOut: the silence (or, when stalled, the window) that ended it, in milliseconds;
        // stalled when bytes kept coming, too few to finish.
        int silentMs = 0;
        bool stalled = false;
        // ConnectionFailed before any connection was made (refused, no such host), or Refused: the
        // request reached no server, so nothing it asks for was done.
        bool unreached = false;

        bool Succeeded() const { return failure == Failure::None && httpStatus >= 200 && httpStatus < 300; }
        // The values of every header of that name (letter case aside), one per header line.
        QList<QByteArray> HeaderValues(const QByteArray& name) const;
    };

    explicit HttpExchange(QObject* parent = nullptr);
    ~HttpExchange() override;

    // Sends the request. done is called once, from the event loop (never inside Send), unless
    // Abort comes first. A request still under way is aborted first.
    void Send(const Request& request, std::function<void(const Response&)> done);
    // Drops the request under way; its callback is never called.
    void Abort();
    bool Busy() const { return reply_ != nullptr || refused_.isActive(); }

  signals:
    // The bytes of the reply's body that have arrived so far, of the length the server announced
    // (-1 when it announced none).
    void Received(qint64 bytes, qint64 total);

  private:
    // Sends request_ as it stands, with authorization_ when one is set.
    void Dispatch();
    // Ends a request refused before it was sent, from the event loop.
    void Refuse(const QString& why);
    // The network layer asks for the login: given only for NTLM's challenge, once.
    void Challenged(QNetworkReply* reply, QAuthenticator* authenticator);
    // The server asked for a login: true when the request goes out again with one.
    bool AnswerChallenge(QNetworkReply* reply);
    // The Authorization header answering the challenge for the request under way.
    QByteArray AnswerTo(const HttpLogin::Challenge& challenge);
    // The script and the login of the request under way, for accepted_.
    QString LoginSpace() const;
    void Progressed();
    // The request has gone out: the server's turn.
    void RequestSent();
    void IdleTimeout();
    void StallCheck();
    // New bytes of the reply: kept, and the reply's end judged by what it says of itself.
    void BodyArrived();
    void Finished();
    void Release();

    QNetworkAccessManager* network_;
    class FormBody;

    QNetworkReply* reply_ = nullptr;
    FormBody* formBody_ = nullptr;  // the form of the POST under way, owned by its reply
    QTimer idle_;
    QTimer stall_;
    QTimer refused_;  // a request refused before it was sent ends when this fires
    QString refusal_;
    Request request_;
    QByteArray body_;          // what has come of the reply under way
    qsizetype whole_ = -1;     // where the body is whole by its own account; -1: not yet
    qint64 checkedBytes_ = 0;  // the body's length at the last stall check
    int silentMs_ = 0;         // the silence the idle timer measures now
    bool stalled_ = false;
    bool endedWhole_ = false;  // ended by the caller's account of a whole body
    std::function<void(const Response&)> done_;
    int loginOffers_ = 0;
    bool loginMissing_ = false;
    QString loginUnanswerable_;  // why none of the logins the server asked for can be given
    QByteArray authorization_;   // the login answered by hand, sent with the request
    // Where an NTLM login stands: its negotiate message sent, for the layer to answer the
    // challenge to it (layerAnswered_ once it was given the login); ntlmLogin_ the login it was
    // given last.
    enum class Ntlm { None, Negotiated };
    Ntlm ntlm_ = Ntlm::None;
    bool layerAnswered_ = false;
    QString ntlmLogin_;
    // The requests of this reply that went out: each one sent, and each time the network layer
    // sent one again by itself (a second requestSent of one request).
    int sends_ = 0;
    bool sentOnce_ = false;
    bool overSent_ = false;  // the network layer sent it more often than the exchange allows
    // How often each Digest nonce of the server was answered, over every request: a count that
    // starts again would read as a replay.
    QHash<QByteArray, int> nonceUses_;
    std::optional<HttpLogin::Challenge> answered_;  // the challenge the request under way answers
    // The challenge whose answer the server took last, and the script and login it was taken
    // for: the next request to that script with that login carries the answer at once (a Digest
    // one with the nonce's next count), as browsers do within what a server protects.
    std::optional<HttpLogin::Challenge> accepted_;
    QString acceptedFor_;
    bool timedOut_ = false;
    bool requestSent_ = false;  // the request has gone out (again, after a login challenge)
    bool replying_ = false;     // a byte of the reply to it has come
};
