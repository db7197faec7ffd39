/*
 * Prepares a private folder for PHP's settings, log, mail and sessions, then plays the client
 * against the server a subclass starts on port_. PhpSettings comes first, as it makes the
 * subfolders and the capture script that the later readers rely on. Get and Post both go through
 * Send, which attaches the stored cookies, waits for the reply and updates the cookies from it.
 * The log and mail readers go back to the disk on each call, so they show what PHP has written up
 * to that moment.
 */
#include "support/peers/WebServer.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

// The pattern is appended as it is, so it must bring its own leading slash. A folder that could
// not be made is reported later, by PhpSettings.
WebServer::WebServer(const QString& folderPattern) : folder_(QDir::tempPath() + folderPattern) {}

bool WebServer::WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QString WebServer::Place(const QString& name) const {
    return QDir(folder_.path()).filePath(name);
}

QStringList WebServer::PhpSettings(const QStringList& extraSettings) {
    const QDir folder(folder_.path());
    const QString capture = folder.filePath(QStringLiteral("capture-mail"));
    folder.mkpath(QStringLiteral("mail"));
    folder.mkpath(QStringLiteral("sessions"));
    // Each message goes to its own file, renamed into place once complete.
    const QByteArray script = "#!/bin/sh\nset -e\nname=\"" +
                              folder.filePath(QStringLiteral("mail")).toLocal8Bit() +
                              "/$(date +%s%N)-$$.eml\"\ncat > \"$name.part\"\nmv \"$name.part\" \"$name\"\n";
    // PHP runs the capture script as its sendmail program, hence the execute permission. Setting
    // failure_ is what turns Started() false.
    if (!folder_.isValid() || !WriteText(capture, script) ||
        !QFile::setPermissions(capture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        failure_ = QStringLiteral("cannot prepare the private folder of the web server");
        return {};
    }
    return QStringList{QStringLiteral("error_reporting=E_ALL"),
                       QStringLiteral("display_errors=0"),
                       QStringLiteral("display_startup_errors=1"),
                       QStringLiteral("log_errors=1"),
                       QStringLiteral("html_errors=0"),
                       QStringLiteral("error_log=") + folder.filePath(QStringLiteral("php-errors.log")),
                       QStringLiteral("sendmail_path=") + capture,
                       QStringLiteral("session.save_path=") + folder.filePath(QStringLiteral("sessions"))} +
           extraSettings;
}

QString WebServer::MailCapture() const {
    return Place(QStringLiteral("capture-mail"));
}

QString WebServer::Url(const QString& path) const {
    // The path goes in last: an escape in it such as %20 would otherwise be taken for a place
    // marker by the next arg().
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

HttpReply WebServer::Get(const QString& path, int timeoutMs) const {
    return Send(path, nullptr, timeoutMs);
}

HttpReply WebServer::Post(const QString& path, const QList<QPair<QString, QString>>& form,
                          int timeoutMs) const {
    QByteArray body;
    for (const auto& field : form) {
        // Once a field is in, body holds at least its "=", so the emptiness test puts "&" between
        // fields only. The pair "a b", "c&d" becomes a%20b=c%26d.
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(field.first) + '=' +
                QUrl::toPercentEncoding(field.second);
    }
    return Send(path, &body, timeoutMs);
}

// A null form means GET; an empty but non-null one is still a POST. The wait runs a local event
// loop, so other events of this thread are handled meanwhile.
HttpReply WebServer::Send(const QString& path, const QByteArray* form, int timeoutMs) const {
    HttpReply result;
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(Url(path))};
    // A redirect comes back as itself, with its 3xx status and Location header, so a test can
    // check it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (form != nullptr) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
    }
    QList<QByteArray> cookies;
    for (auto cookie = cookies_.cbegin(); cookie != cookies_.cend(); ++cookie) {
        cookies << cookie.key() + '=' + cookie.value();
    }
    if (!cookies.isEmpty()) {
        request.setRawHeader("Cookie", cookies.join("; "));
    }
    // The manager owns the reply and deletes it with itself.
    QNetworkReply* reply = form != nullptr ? network.post(request, *form) : network.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    // Still unfinished here means the timer ended the loop. Otherwise Qt's error codes below the
    // proxy group are connection failures: a connection closed halfway sets error even with status
    // 200, while a 404 has a code above them and leaves error empty.
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("no complete reply within %1 ms").arg(timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError &&
               (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull() ||
                reply->error() < QNetworkReply::ProxyConnectionRefusedError)) {
        // A reply cut after its status line is a transport failure too; an error status is not.
        result.error = reply->errorString();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    for (const auto& header : result.headers) {
        if (header.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
            // One header value can hold several cookies, so the parser returns a list.
            for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(header.second)) {
                // An expired cookie is the server taking it back.
                const bool expired =
                    !cookie.isSessionCookie() && cookie.expirationDate() <= QDateTime::currentDateTimeUtc();
                if (expired) {
                    cookies_.remove(cookie.name());
                } else {
                    cookies_.insert(cookie.name(), cookie.value());
                }
            }
        }
    }
    return result;
}

QString WebServer::SessionsFolder() const {
    return Place(QStringLiteral("sessions"));
}

void WebServer::SetCookie(const QByteArray& name, const QByteArray& value) {
    // Removing first is what makes an empty value forget the cookie; a reply that sets an empty
    // value, by contrast, keeps the name in Send.
    cookies_.remove(name);
    if (!value.isEmpty()) {
        cookies_.insert(name, value);
    }
}

QString WebServer::ErrorLog() const {
    QFile file(Place(QStringLiteral("php-errors.log")));
    // A log that does not exist yet reads as empty, the same as one with nothing in it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList WebServer::Problems() const {
    // The "PHP " prefix is required, so a line a script logs in its own words is not counted. The
    // match may start anywhere, since a timestamp comes before it.
    static const QRegularExpression problem(QStringLiteral(
        "PHP (Fatal error|Parse error|Warning|Notice|Deprecated|Strict Standards|Recoverable fatal error)"));
    QStringList lines;
    for (const QString& line : ErrorLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (problem.match(line).hasMatch()) {
            lines << line;
        }
    }
    return lines;
}

QStringList WebServer::Mails() const {
    QStringList mails;
    const QDir folder(Place(QStringLiteral("mail")));
    // The capture script's names begin with the time in nanoseconds, so name order is time order.
    // A message still being written ends in ".part" and does not match.
    for (const QString& name : folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            mails << QString::fromUtf8(file.readAll());
        }
    }
    return mails;
}

QString WebServer::MailHeader(const QString& mail, const QString& name) {
    // The name is escaped to match literally, in either case, at the start of a line. The value
    // runs on through following lines that begin with a space or tab.
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(name) +
            QStringLiteral(": ?(.*(?:\r?\n[ \t].*)*)\r?$"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return line.match(mail).captured(1).trimmed();
}

QString WebServer::MailBody(const QString& mail) {
    // Everything after the first blank line, later blank lines included; a mail without one gives
    // an empty body.
    QByteArray text = mail.section(QRegularExpression(QStringLiteral("\r?\n\r?\n")), 1).toUtf8();
    // Line ends are unified first, so that a soft break written as "=" and CRLF is also found and
    // removed.
    text.replace("\r\n", "\n").replace("=\n", "");
    QByteArray decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "=C3=A9" gives the two bytes of "é", so the UTF-8 conversion waits until all bytes are
        // collected. An "=" with fewer than two characters after it is kept as it is.
        if (text[i] == '=' && i + 2 < text.size()) {
            decoded += QByteArray::fromHex(text.mid(i + 1, 2));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return QString::fromUtf8(decoded);
}
