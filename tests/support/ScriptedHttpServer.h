// ScriptedHttpServer: a small HTTP server on 127.0.0.1 inside the test program, which answers
// each request as the test's handler says: a reply (at once, slowly, or a line at a time, with or
// without closing after it), a connection closed without one or in the middle of one, or no
// answer at all. It records every request, so a test sees what a
// client sent (headers, the form's values decoded as the survey script decodes them) and on which
// connection. Each reply closes its connection unless it keeps it for the next request.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

struct SeenRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray head;                        // the request line and the header lines, as they came
    QByteArray body;
    // The form's values after the form decoding and the second percent-decoding that the survey
    // script applies.
    QHash<QString, QString> form;
    int connection = 0;  // the connection it came on: 1 for the server's first, and so on
};

struct ScriptedAnswer {
    // Reply; Close without a reply; Truncate: the reply's head, then the connection closes before
    // its body; Hang: no answer at all.
    enum class Action { Reply, Close, Truncate, Hang };
    Action action = Action::Reply;
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // When above 0, the body goes out one byte (with dripLines, one line) at a time, one every
    // dripMs milliseconds.
    int dripMs = 0;
    bool dripLines = false;
    // After the body, the connection stays open: the server neither ends its reply nor closes.
    bool keepOpen = false;
    // The reply says the connection stays for the next request, and the server reads that one
    // from it.
    bool keepAlive = false;
    // When above 0, nothing goes out for this long after the request (a server building its reply).
    int delayMs = 0;
    // When 0 or more, the length announced instead of the body's (a transfer cut short announces
    // more than it sends).
    qint64 contentLength = -1;
};

class ScriptedHttpServer {
  public:
    using Handler = std::function<ScriptedAnswer(const SeenRequest&)>;

    explicit ScriptedHttpServer(Handler handler);
    ~ScriptedHttpServer();

    // "http://127.0.0.1:<port>" followed by the path.
    QString Url(const QString& path = QStringLiteral("/survey.php")) const;
    // A server gone: new connections are refused (those open stay) until it listens again, on
    // the same port.
    void StopListening();
    bool ListenAgain();

    QList<SeenRequest> requests;

  private:
    void Accept();
    void Read(QTcpSocket* socket);
    // Handles the request at the head of the socket's buffer, once it is whole; true when the
    // connection stays for another.
    bool ReadOne(QTcpSocket* socket);
    static void Send(QTcpSocket* socket, const ScriptedAnswer& answer);

    Handler handler_;
    std::unique_ptr<QTcpServer> server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QHash<QTcpSocket*, int> connections_;
    int accepted_ = 0;
    quint16 port_ = 0;
};
