#include "app/ManualUpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <optional>

#include "app/SilentUpdateCheck.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"

namespace {

// A version reply is a few bytes; more is not a reply of the update service.
constexpr qint64 kLargestReply = 4096;

}  // namespace

QString UpdateCheckAnswer::Message() const {
    if (kind == Kind::NotChecked) {
        return ManualUpdateCheck::kmsgVersionNoComprobada().arg(reason);
    }
    return ManualUpdateCheck::kmsgYourVersionIsUpToDate();
}

int UpdateCheckAnswer::Flags() const {
    return kind == Kind::NotChecked ? ModMensajes::kCautionIcon : ModMensajes::kNoteIcon;
}

ManualUpdateCheck::ManualUpdateCheck(QString programVersion, QObject* parent)
    : QObject(parent), programVersion_(std::move(programVersion)) {}

void ManualUpdateCheck::Run(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) {
        UpdateCheckAnswer answer;
        answer.reason = kSinDireccion();
        // Answered like a reply, after the caller has returned.
        QTimer::singleShot(0, this, [this, answer] { emit Answered(answer); });
        return;
    }
    if (network_ == nullptr) {
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { PageReceived(reply); });
}

void ManualUpdateCheck::PageReceived(QNetworkReply* reply) {
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray body = reply->isOpen() ? reply->read(kLargestReply + 1) : QByteArray();
    emit Answered(Judge(reply->error(), reply->errorString(), status.isValid() ? status.toInt() : 0, body,
                        programVersion_, timeoutMs_));
}

UpdateCheckAnswer ManualUpdateCheck::Judge(int networkError, const QString& errorText, int status,
                                           const QByteArray& body, const QString& programVersion,
                                           int timeoutMs) {
    UpdateCheckAnswer answer;
    if (status != 0 && status != 200) {
        // An error page of the server says nothing about versions, whatever its content.
        answer.reason = kRespuestaEstado().arg(status);
        return answer;
    }
    if (networkError == QNetworkReply::OperationCanceledError ||
        networkError == QNetworkReply::TimeoutError) {
        answer.reason = kSinRespuesta().arg((timeoutMs + 999) / 1000);
        return answer;
    }
    if (networkError != QNetworkReply::NoError || status == 0) {
        answer.reason = errorText.isEmpty() ? kRespuestaNoValida() : errorText;
        return answer;
    }
    if (body.size() > kLargestReply) {
        answer.reason = kRespuestaNoValida();
        return answer;
    }
    if (const std::optional<QString> shown = SilentUpdateCheck::NewerVersion(status, body, programVersion)) {
        answer.kind = UpdateCheckAnswer::Kind::Newer;
        answer.shownVersion = *shown;
        return answer;
    }
    answer.kind = UpdateCheckAnswer::Kind::UpToDate;
    return answer;
}

QString ManualUpdateCheck::kmsgYourVersionIsUpToDate() {
    return LocalText("winPreferencias.kmsgYourVersionIsUpToDate", "Your version is up to date");
}

QString ManualUpdateCheck::kmsgVersionNoComprobada() {
    return LocalText("winPreferencias.kmsgVersionNoComprobada", "The version could not be checked: %1");
}

QString ManualUpdateCheck::kSinDireccion() {
    return LocalText("winPreferencias.kSinDireccion",
                     "this copy of Orvenda Survey was built without an update "
                     "address.");
}

QString ManualUpdateCheck::kRespuestaEstado() {
    return LocalText("winPreferencias.kRespuestaEstado", "the update server answered with HTTP status %1.");
}

QString ManualUpdateCheck::kSinRespuesta() {
    return LocalText("winPreferencias.kSinRespuesta", "the update server did not answer within %1 seconds.");
}

QString ManualUpdateCheck::kRespuestaNoValida() {
    return LocalText("winPreferencias.kRespuestaNoValida",
                     "the update server's reply is not a version reply.");
}
