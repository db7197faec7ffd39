#include "app/SilentUpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/gRutinasGlobales.h"
#include "common/platform/MakerSite.h"

namespace {

// A version reply is a few bytes; more is not a reply of the update service.
constexpr qint64 kLargestReply = 4096;

}  // namespace

SilentUpdateCheck::SilentUpdateCheck(QString address, QString programVersion, QObject* parent)
    : QObject(parent), address_(std::move(address)), programVersion_(std::move(programVersion)) {}

bool SilentUpdateCheck::Run() {
    const QUrl url = MakerSite::UpdateCheckUrl(address_);
    if (!url.isValid() || !gRutinasGlobales::ChequeoAutomaticoActivo()) {
        return false;
    }
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { PageReceived(reply); });
    return true;
}

void SilentUpdateCheck::PageReceived(QNetworkReply* reply) {
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->read(kLargestReply + 1) : QByteArray();
    if (body.size() <= kLargestReply) {
        if (const std::optional<QString> shown = NewerVersion(status, body, programVersion_)) {
            emit NewVersion(*shown);
        }
    }
    emit Finished();
}

std::optional<QString> SilentUpdateCheck::NewerVersion(int status, const QByteArray& body,
                                                       const QString& programVersion) {
    const QStringList fields = QString::fromUtf8(body).split(QLatin1Char('|'));
    const QString latest = fields.value(0).trimmed();
    if (status != 200 || latest.compare(programVersion) <= 0) {
        return std::nullopt;
    }
    return fields.value(1).trimmed();
}
