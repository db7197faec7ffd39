/*
 * Serves scripted HTTP replies from the test's own event loop. Accept numbers a new socket and
 * wires its signals, Read gathers its bytes in buffers_, ReadOne cuts a whole request off the
 * front, records it and asks the handler, and Send writes the reply chosen. buffers_ and
 * connections_ are keyed by socket and drop their entries when it disconnects. Without a running
 * Qt event loop in the server's thread, no request is read and no reply goes out.
 */
#include "support/ScriptedHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

ScriptedHttpServer::ScriptedHttpServer(Handler handler)
    : handler_(std::move(handler)), server_(std::make_unique<QTcpServer>()) {
    // Port 0 lets the system pick a free port; port_ keeps the number, since ListenAgain has to
    // ask for the same one after a close.
    server_->listen(QHostAddress::LocalHost, 0);
    port_ = server_->serverPort();
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] { Accept(); });
}

void ScriptedHttpServer::StopListening() {
    server_->close();
}

bool ScriptedHttpServer::ListenAgain() {
    return server_->isListening() || server_->listen(QHostAddress::LocalHost, port_);
}

ScriptedHttpServer::~ScriptedHttpServer() = default;

QString ScriptedHttpServer::Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void ScriptedHttpServer::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // The server owns its sockets: they go with it.
        socket->setParent(server_.get());
        connections_.insert(socket, ++accepted_);
        QObject::connect(socket, &QTcpSocket::readyRead, server_.get(), [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, server_.get(), [this, socket] {
            buffers_.remove(socket);
            connections_.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::Read(QTcpSocket* socket) {
    buffers_[socket] += socket->readAll();
    // A kept connection may bring the next request at once.
    while (buffers_.contains(socket) && socket->state() == QAbstractSocket::ConnectedState &&
           ReadOne(socket)) {
    }
}

bool ScriptedHttpServer::ReadOne(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return false;
    }
    SeenRequest request;
    request.head = buffer.left(headerEnd);
    const QList<QByteArray> lines = request.head.split('\n');
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With the head ending at 100 and a length of 20, the request is whole at 124 bytes; until
    // then it waits in the buffer for the next readyRead. Without a Content-Length the body counts
    // as empty.
    if (buffer.size() < headerEnd + 4 + length) {
        return false;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    // Just this request's bytes go, so one sent right behind it stands at the front for the next
    // turn of Read's loop.
    buffer.remove(0, headerEnd + 4 + length);
    request.connection = connections_.value(socket);
    for (const auto& [name, value] :
         QUrlQuery(QString::fromLatin1(request.body)).queryItems(QUrl::FullyDecoded)) {
        // Decoded a second time: %2541 leaves QUrlQuery as %41 and is stored as A. A name sent
        // twice keeps its last value.
        request.form.insert(name, QUrl::fromPercentEncoding(value.toLatin1()));
    }
    requests << request;

    const ScriptedAnswer answer = handler_(request);
    switch (answer.action) {
        case ScriptedAnswer::Action::Hang:
            return false;
        case ScriptedAnswer::Action::Close:
            // abort emits disconnected at once, which removes the buffer entry: `buffer` must not
            // be used after it, and Read looks the socket up again before it goes on.
            socket->abort();
            return false;
        case ScriptedAnswer::Action::Reply:
        case ScriptedAnswer::Action::Truncate:
            break;
    }
    if (answer.delayMs > 0) {
        ScriptedAnswer later = answer;
        later.delayMs = 0;
        // The socket is the timer's context, so a reply still waiting is dropped when the socket
        // is deleted.
        QTimer::singleShot(answer.delayMs, socket, [socket, later] { Send(socket, later); });
        return false;
    }
    Send(socket, answer);
    return answer.keepAlive;
}

void ScriptedHttpServer::Send(QTcpSocket* socket, const ScriptedAnswer& answer) {
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
    for (const auto& [name, value] : answer.headers) {
        reply += name + ": " + value + "\r\n";
    }
    const bool truncated = answer.action == ScriptedAnswer::Action::Truncate;
    // A length given by the test wins. Otherwise Truncate adds 100: a body of 40 bytes is
    // announced as 140, so the client can tell that the reply was cut short.
    const qint64 announced =
        answer.contentLength >= 0 ? answer.contentLength : answer.body.size() + (truncated ? 100 : 0);
    reply += "Content-Type: text/html; charset=UTF-8\r\nContent-Length: " + QByteArray::number(announced) +
             (answer.keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    if (answer.dripMs <= 0) {
        socket->write(reply + answer.body);
        if (!answer.keepOpen && !answer.keepAlive) {
            socket->disconnectFromHost();
        }
        return;
    }
    socket->write(reply);
    auto* drip = new QTimer(socket);
    QObject::connect(drip, &QTimer::timeout, socket,
                     [socket, drip, body = answer.body, lines = answer.dripLines, open = answer.keepOpen,
                      sent = qsizetype(0)]() mutable {
                         // Checked before sending, so the close comes one tick after the last
                         // piece, and an empty body closes on the first tick.
                         if (sent == body.size()) {
                             drip->stop();
                             if (!open) {
                                 socket->disconnectFromHost();
                             }
                             return;
                         }
                         const qsizetype feed = lines ? body.indexOf('\n', sent) : -1;
                         // By lines, a body of "ab", a line feed and "cd" goes out as 3 bytes and
                         // then 2: the last line has no line feed, so next becomes the body's
                         // size.
                         const qsizetype next = feed >= 0 ? feed + 1 : lines ? body.size() : sent + 1;
                         socket->write(body.mid(sent, next - sent));
                         sent = next;
                     });
    drip->start(answer.dripMs);
}
