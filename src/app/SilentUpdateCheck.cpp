/*
 * Sends one version request per Run, judges the reply and reports through signals. The finished
 * reply goes to PageReceived, which passes status and body to NewerVersion; that brings both
 * versions to dotted numbers with VersionNumbers and compares them. The two static functions keep
 * no state and need no network.
 */
#include "app/SilentUpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include "app/gRutinasGlobales.h"
#include "common/platform/MakerSite.h"
#include "document/clsVersiones.h"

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
    // Made for the first request that is really sent, then reused; as a child it goes with this
    // object.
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
    // Deletion has to wait for the event loop: this runs inside the reply's own finished signal.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // One byte above the limit is asked for, so a body that is too long shows as 4097 bytes
    // without being read whole. A failed request gives an empty body, which names no version.
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->read(kLargestReply + 1) : QByteArray();
    if (body.size() <= kLargestReply) {
        if (const std::optional<QString> shown = NewerVersion(status, body, programVersion_)) {
            emit NewVersion(*shown);
        }
    }
    emit Finished();
}

std::optional<QString> SilentUpdateCheck::VersionNumbers(const QString& text) {
    static const QRegularExpression kNineDigits(QStringLiteral("^\\d{9}$"));
    static const QRegularExpression kDotted(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    // Tested first because nine digits also fit the dotted pattern and would pass as one huge
    // number. toInt drops the leading zeros: "010002000" gives "10.2.0".
    if (kNineDigits.match(text).hasMatch()) {
        return QStringLiteral("%1.%2.%3")
            .arg(text.mid(0, 3).toInt())
            .arg(text.mid(3, 3).toInt())
            .arg(text.mid(6, 3).toInt());
    }
    if (kDotted.match(text).hasMatch()) {
        return text;
    }
    return std::nullopt;
}

std::optional<QString> SilentUpdateCheck::NewerVersion(int status, const QByteArray& body,
                                                       const QString& programVersion) {
    const QStringList fields = QString::fromUtf8(body).split(QLatin1Char('|'));
    if (status != 200) {
        return std::nullopt;
    }
    // By their numbers: 10.0.0 comes after 2.1.0, though "10" sorts before "2" as text.
    const std::optional<QString> latest = VersionNumbers(fields.value(0).trimmed());
    // A program that knows no version of its own takes any version as newer.
    const QString running = VersionNumbers(programVersion).value_or(QStringLiteral("0"));
    if (!latest || clsVersiones::CompareVersionTexts(*latest, running) <= 0) {
        return std::nullopt;
    }
    // Without a "|" in the body the shown version is an empty text, yet the newer version is still
    // announced.
    return fields.value(1).trimmed();
}
