#include "app/CrashReportSender.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A thank-you is a line or two; the rest of a longer reply is not shown.
constexpr qint64 kLongestReply = 2000;

}  // namespace

CrashReportSender::CrashReportSender(QUrl address, QObject* parent)
    : QObject(parent), address_(std::move(address)) {}

void CrashReportSender::Send(const QByteArray& body) {
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(address_);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = network_->post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Received(reply); });
}

void CrashReportSender::Received(QNetworkReply* reply) {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        QString reason = reply->errorString();
        if (status > 0) {
            reason = QStringLiteral("%1 %2").arg(status).arg(
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        }
        emit Finished(false, reason.trimmed());
        return;
    }
    emit Finished(true, QString::fromUtf8(reply->read(kLongestReply)).trimmed());
}
