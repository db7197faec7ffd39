#include "support/peers/PhpServer.h"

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

#include "support/peers/PeerSupport.h"

namespace {

bool WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

PhpServer::PhpServer(const QString& documentRoot, const QStringList& extraSettings, int workers,
                     const QStringList& environment)
    : folder_(QDir::tempPath() + QStringLiteral("/orvenda-php-XXXXXX")) {
    const QDir folder(folder_.path());
    const QString capture = folder.filePath(QStringLiteral("capture-mail"));
    folder.mkpath(QStringLiteral("mail"));
    folder.mkpath(QStringLiteral("sessions"));
    // Each message goes to its own file, renamed into place once complete.
    const QByteArray script = "#!/bin/sh\nset -e\nname=\"" +
                              folder.filePath(QStringLiteral("mail")).toLocal8Bit() +
                              "/$(date +%s%N)-$$.eml\"\ncat > \"$name.part\"\nmv \"$name.part\" \"$name\"\n";
    if (!folder_.isValid() || !WriteText(capture, script) ||
        !QFile::setPermissions(capture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        failure_ = QStringLiteral("cannot prepare the private folder of php -S");
        return;
    }
    QStringList settingArguments;
    const QStringList settings =
        QStringList{QStringLiteral("error_reporting=E_ALL"),
                    QStringLiteral("display_errors=0"),
                    QStringLiteral("display_startup_errors=1"),
                    QStringLiteral("log_errors=1"),
                    QStringLiteral("html_errors=0"),
                    QStringLiteral("error_log=") + folder.filePath(QStringLiteral("php-errors.log")),
                    QStringLiteral("sendmail_path=") + capture,
                    QStringLiteral("session.save_path=") + folder.filePath(QStringLiteral("sessions"))} +
        extraSettings;
    for (const QString& setting : settings) {
        settingArguments << QStringLiteral("-d") << setting;
    }
    const QString log = folder.filePath(QStringLiteral("server.log"));
    // A free port can be taken by another test's server between the moment it is found free and
    // the moment php binds it; the other server would then answer the check below. So the server
    // counts as started only once its own log says it listens, and a port lost that way is
    // replaced by another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile::remove(log);
        port_ = Peers::FreeLoopbackPort();
        const QStringList arguments =
            settingArguments + QStringList{QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port_),
                                           QStringLiteral("-t"), documentRoot};
        const QByteArray listening = QStringLiteral("127.0.0.1:%1) started").arg(port_).toUtf8();
        failure_ = Peers::StartServer(
            server_, QStringLiteral("php -S on port %1").arg(port_), QStringLiteral("php"), arguments,
            {.logFile = log,
             .environment =
                 environment + (workers > 1
                                    ? QStringList{QStringLiteral("PHP_CLI_SERVER_WORKERS=%1").arg(workers)}
                                    : QStringList{})},
            [this, &log, &listening] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains(listening) &&
                       Peers::LoopbackPortOpen(port_);
            },
            60000);
        if (failure_.isEmpty() || !failure_.contains(QLatin1String("Failed to listen"))) {
            break;
        }
    }
}

QString PhpServer::MailCapture() const {
    return QDir(folder_.path()).filePath(QStringLiteral("capture-mail"));
}

QString PhpServer::Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

HttpReply PhpServer::Get(const QString& path, int timeoutMs) const {
    return Send(path, nullptr, timeoutMs);
}

HttpReply PhpServer::Post(const QString& path, const QList<QPair<QString, QString>>& form,
                          int timeoutMs) const {
    QByteArray body;
    for (const auto& field : form) {
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(field.first) + '=' +
                QUrl::toPercentEncoding(field.second);
    }
    return Send(path, &body, timeoutMs);
}

HttpReply PhpServer::Send(const QString& path, const QByteArray* form, int timeoutMs) const {
    HttpReply result;
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(Url(path))};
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
    if (!reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("no complete reply within %1 ms").arg(timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError &&
               reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
        result.error = reply->errorString();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    for (const auto& header : result.headers) {
        if (header.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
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

QString PhpServer::SessionsFolder() const {
    return QDir(folder_.path()).filePath(QStringLiteral("sessions"));
}

void PhpServer::SetCookie(const QByteArray& name, const QByteArray& value) {
    cookies_.remove(name);
    if (!value.isEmpty()) {
        cookies_.insert(name, value);
    }
}

QString PhpServer::ErrorLog() const {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("php-errors.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList PhpServer::Problems() const {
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

QStringList PhpServer::Mails() const {
    QStringList mails;
    const QDir folder(QDir(folder_.path()).filePath(QStringLiteral("mail")));
    for (const QString& name : folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            mails << QString::fromUtf8(file.readAll());
        }
    }
    return mails;
}

QString PhpServer::MailHeader(const QString& mail, const QString& name) {
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(name) +
            QStringLiteral(": ?(.*(?:\r?\n[ \t].*)*)\r?$"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return line.match(mail).captured(1).trimmed();
}

QString PhpServer::MailBody(const QString& mail) {
    QByteArray text = mail.section(QRegularExpression(QStringLiteral("\r?\n\r?\n")), 1).toUtf8();
    text.replace("\r\n", "\n").replace("=\n", "");
    QByteArray decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            decoded += QByteArray::fromHex(text.mid(i + 1, 2));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return QString::fromUtf8(decoded);
}
