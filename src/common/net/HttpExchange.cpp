#include "common/net/HttpExchange.h"

#include <QAuthenticator>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cstring>

#include "common/net/HttpLogin.h"
#include "common/net/RequestChecks.h"
#include "common/platform/PlatformServices.h"

// The form of a POST as the network layer reads it: from the start again only to answer a login
// challenge. When a connection closes before any byte of the reply, the network layer would
// otherwise send the form again by itself, and the script may have acted on it already (an
// invitee stored and mailed): such a request ends as a failed connection instead.
class HttpExchange::FormBody final : public QIODevice {
  public:
    FormBody(QByteArray form, QObject* parent) : QIODevice(parent), form_(std::move(form)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    void AllowOneRewind() { rewindAllowed_ = true; }

    bool isSequential() const override { return true; }
    qint64 size() const override { return form_.size(); }
    qint64 bytesAvailable() const override { return form_.size() - read_; }
    bool atEnd() const override { return read_ >= form_.size(); }
    bool reset() override {
        // Nothing sent yet since the last rewind: nothing can be sent twice.
        if (read_ > 0 && !rewindAllowed_) {
            return false;
        }
        rewindAllowed_ = false;
        read_ = 0;
        return true;
    }

  protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 count = std::min(most, form_.size() - read_);
        std::memcpy(data, form_.constData() + read_, static_cast<size_t>(count));
        read_ += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray form_;
    qint64 read_ = 0;
    bool rewindAllowed_ = false;
};

namespace {

// What a Digest answer to the request covers: its method, its target as the network layer writes
// it on the request line, and a new client nonce.
HttpLogin::DigestUse DigestUseOf(const HttpExchange::Request& request) {
    HttpLogin::DigestUse use;
    use.method = request.post ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    QUrl target = request.url;
    QUrl::FormattingOptions format = QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment;
    if (target.path().isEmpty()) {
        target.setPath(QStringLiteral("/"));
    } else {
        format |= QUrl::NormalizePathSegments;
    }
    use.uri = target.toEncoded(format);
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    use.clientNonce = QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex();
    return use;
}

}  // namespace

QList<QByteArray> HttpExchange::Response::HeaderValues(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            // The network layer joins repeated Set-Cookie lines with line feeds.
            values += header.second.split('\n');
        }
    }
    return values;
}

HttpExchange::HttpExchange(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, &HttpExchange::IdleTimeout);
    connect(&stall_, &QTimer::timeout, this, &HttpExchange::StallCheck);
    refused_.setSingleShot(true);
    connect(&refused_, &QTimer::timeout, this, [this] {
        Response response;
        response.failure = Response::Failure::Refused;
        response.errorText = refusal_;
        response.unreached = true;
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) {
            done(response);
        }
    });
    connect(network_, &QNetworkAccessManager::authenticationRequired, this, &HttpExchange::Challenged);
    // A proxy's challenge is declined: no handler fills its authenticator.
}

HttpExchange::~HttpExchange() {
    Abort();
}

void HttpExchange::Send(const Request& request, std::function<void(const Response&)> done) {
    Abort();
    request_ = request;
    done_ = std::move(done);
    loginOffers_ = 0;
    loginMissing_ = false;
    loginUnanswerable_.clear();
    authorization_.clear();
    answered_.reset();
    networkAnswers_ = false;
    // The check every reader of an address and a login made: a caller that skipped it sends
    // nothing either.
    if (!RequestChecks::SendsTo(request.url)) {
        Refuse(QStringLiteral("%1: %2").arg(
            RequestChecks::Visible(request.url.toString()),
            LocalText("HttpExchange.kNoEsDireccion", "not an http or https address")));
        return;
    }
    // The address's own user name goes to the host as a login too.
    for (const QString& user : {request.user, request.url.userName(QUrl::FullyDecoded)}) {
        if (const QString refusal = RequestChecks::LoginRefusal(user); !refusal.isEmpty()) {
            Refuse(refusal);
            return;
        }
    }
    // A login the address names is answered as the stored one is (when none is stored), never by
    // the network layer on its own.
    if (request_.user.isEmpty()) {
        request_.user = request.url.userName(QUrl::FullyDecoded);
        request_.password = request.url.password(QUrl::FullyDecoded);
    }
    request_.url.setUserInfo(QString());
    if (accepted_ && acceptedFor_ == LoginSpace()) {
        answered_ = accepted_;
        authorization_ = AnswerTo(*accepted_);
    } else {
        accepted_.reset();
    }
    Dispatch();
}

QString HttpExchange::LoginSpace() const {
    return request_.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + QLatin1Char('\n') +
           request_.user + QLatin1Char('\n') + request_.password;
}

QByteArray HttpExchange::AnswerTo(const HttpLogin::Challenge& challenge) {
    HttpLogin::DigestUse use = DigestUseOf(request_);
    use.nonceCount = ++nonceUses_[challenge.params.value("nonce")];
    return HttpLogin::Authorization(challenge, request_.user, request_.password, use);
}

void HttpExchange::Refuse(const QString& why) {
    refusal_ = why;
    refused_.start(0);
}

void HttpExchange::Dispatch() {
    timedOut_ = false;
    requestSent_ = false;
    replying_ = false;
    body_.clear();
    whole_ = -1;
    checkedBytes_ = 0;
    stalled_ = false;
    endedWhole_ = false;
    stall_.stop();

    QNetworkRequest networkRequest(request_.url);
    // Cookies are the caller's, redirects are not followed (a login must not travel elsewhere).
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto& header : request_.headers) {
        networkRequest.setRawHeader(header.first, header.second);
    }
    if (!authorization_.isEmpty()) {
        networkRequest.setRawHeader(QByteArrayLiteral("Authorization"), authorization_);
    }
    if (request_.post) {
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArrayLiteral("application/x-www-form-urlencoded"));
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request_.form.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        formBody_ = new FormBody(request_.form, this);
        reply_ = network_->post(networkRequest, formBody_);
        formBody_->setParent(reply_);
    } else {
        reply_ = network_->get(networkRequest);
    }
    connect(reply_, &QNetworkReply::finished, this, &HttpExchange::Finished);
    connect(reply_, &QNetworkReply::requestSent, this, &HttpExchange::RequestSent);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        replying_ = true;
        Progressed();
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        replying_ = true;
        Progressed();
        BodyArrived();
    });
    connect(reply_, &QNetworkReply::uploadProgress, this, &HttpExchange::Progressed);
    connect(reply_, &QNetworkReply::downloadProgress, this, &HttpExchange::Progressed);
    connect(reply_, &QNetworkReply::downloadProgress, this, &HttpExchange::Received);
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, &HttpExchange::Progressed);
    silentMs_ = request_.idleTimeoutMs;
    idle_.start(request_.idleTimeoutMs);
}

void HttpExchange::Abort() {
    done_ = nullptr;
    Release();
}

void HttpExchange::Release() {
    idle_.stop();
    stall_.stop();
    refused_.stop();
    if (reply_ != nullptr) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        formBody_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpExchange::Challenged(QNetworkReply* reply, QAuthenticator* authenticator) {
    if (reply != reply_) {
        return;
    }
    if (request_.user.isEmpty()) {
        loginMissing_ = true;
        return;
    }
    // Leaving the authenticator empty declines: the reply ends with the server's refusal, and a
    // Basic or Digest login is answered by hand once it is in (AnswerChallenge). NTLM encodes
    // the login itself, in UTF-16, and is given it as typed.
    if (networkAnswers_ && loginOffers_ < request_.maxLoginOffers) {
        ++loginOffers_;
        authenticator->setUser(request_.user);
        authenticator->setPassword(request_.password);
        if (formBody_ != nullptr) {
            formBody_->AllowOneRewind();
        }
    }
}

bool HttpExchange::AnswerChallenge(QNetworkReply* reply) {
    QList<QByteArray> offered;
    for (const auto& header : reply->rawHeaderPairs()) {
        if (header.first.compare("WWW-Authenticate", Qt::CaseInsensitive) == 0) {
            offered << header.second;
        }
    }
    const QList<HttpLogin::Challenge> challenges = HttpLogin::ParseChallenges(offered);
    if (challenges.isEmpty()) {
        return false;
    }
    // A login the program cannot give is told as such, typed or not: entering one would not help.
    loginUnanswerable_ = HttpLogin::Unanswerable(challenges);
    if (!loginUnanswerable_.isEmpty()) {
        return false;
    }
    if (request_.user.isEmpty()) {
        loginMissing_ = true;
        return false;
    }
    const HttpLogin::Challenge* chosen = HttpLogin::Choose(challenges);
    if (chosen == nullptr) {
        // Only a login the network layer answers: asked once more, it gives it.
        const bool network = std::any_of(challenges.begin(), challenges.end(), [](const auto& challenge) {
            return challenge.scheme == "ntlm" || challenge.scheme == "negotiate";
        });
        if (network && !networkAnswers_) {
            networkAnswers_ = true;
            return true;
        }
        return false;
    }
    if (networkAnswers_ || loginOffers_ >= request_.maxLoginOffers) {
        return false;
    }
    ++loginOffers_;
    answered_ = *chosen;
    authorization_ = AnswerTo(*chosen);
    return true;
}

void HttpExchange::Progressed() {
    // Before the reply begins, only the server's first byte ends its wait.
    if (reply_ != nullptr && (replying_ || !requestSent_)) {
        silentMs_ = request_.idleTimeoutMs;
        idle_.start(request_.idleTimeoutMs);
    }
}

void HttpExchange::BodyArrived() {
    if (reply_ == nullptr) {
        return;
    }
    if (request_.stallWindowMs > 0 && !stall_.isActive()) {
        checkedBytes_ = body_.size();
        stall_.start(request_.stallWindowMs);
    }
    body_ += reply_->readAll();
    // A refusal that asks for the login is no part of the reply to judge.
    const bool challenge = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401;
    if (whole_ < 0 && request_.wholeAt && !challenge) {
        whole_ = request_.wholeAt(body_);
    }
    if (whole_ >= 0 && body_.size() > whole_) {
        // More than the reply said of itself: it ends here, for the caller to judge.
        endedWhole_ = true;
        reply_->abort();
    }
}

void HttpExchange::StallCheck() {
    if (reply_ == nullptr) {
        return;
    }
    if (whole_ < 0 && body_.size() - checkedBytes_ < request_.stallBytes) {
        stalled_ = true;
        reply_->abort();
        return;
    }
    checkedBytes_ = body_.size();
}

void HttpExchange::RequestSent() {
    if (reply_ != nullptr) {
        requestSent_ = true;
        replying_ = false;
        // The reply to the request sent again is the one that counts.
        body_.clear();
        whole_ = -1;
        stall_.stop();
        silentMs_ = std::max(request_.idleTimeoutMs, request_.replyWaitMs);
        idle_.start(silentMs_);
    }
}

void HttpExchange::IdleTimeout() {
    if (reply_ != nullptr) {
        // A body whole by its own account ends as complete: its server only kept the connection.
        endedWhole_ = whole_ >= 0 && body_.size() >= whole_;
        timedOut_ = !endedWhole_;
        // Aborting finishes the reply, which reports what arrived so far.
        reply_->abort();
    }
}

void HttpExchange::Finished() {
    QNetworkReply* reply = reply_;
    if (reply == nullptr) {
        return;
    }
    idle_.stop();
    stall_.stop();
    Response response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.httpStatus = status.isValid() ? status.toInt() : 0;
    response.body = std::move(body_);
    body_.clear();
    if (reply->isReadable()) {
        response.body += reply->readAll();
    }
    response.headers = reply->rawHeaderPairs();
    // A compressed body is announced by its compressed length; the network layer unpacks it.
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (response.httpStatus != 0 && length.isValid() &&
        (coding.isEmpty() || coding.compare("identity", Qt::CaseInsensitive) == 0)) {
        response.announcedLength = length.toLongLong();
    }
    // Errors below the HTTP ones are the connection's (refused, closed before the reply was
    // complete, proxy): what came is not the whole reply.
    const QNetworkReply::NetworkError error = reply->error();
    const bool transportError = error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
    if (response.httpStatus == 401 && !endedWhole_ && !timedOut_ && !stalled_ && AnswerChallenge(reply)) {
        // The same request again, with the login: this reply is done with.
        reply_ = nullptr;
        formBody_ = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
        Dispatch();
        return;
    }
    // A login the server took goes with the next request at once; one it refused does not.
    if (answered_ && response.httpStatus != 0) {
        accepted_ = response.httpStatus == 401 ? std::nullopt : answered_;
        acceptedFor_ = LoginSpace();
    }
    if (endedWhole_) {
        response.failure = Response::Failure::None;
    } else if (timedOut_ || stalled_) {
        response.failure = Response::Failure::TimedOut;
        response.stalled = stalled_;
        response.silentMs = stalled_ ? request_.stallWindowMs : silentMs_;
    } else if (!loginUnanswerable_.isEmpty() && response.httpStatus == 401) {
        response.failure = Response::Failure::LoginUnanswerable;
    } else if (loginMissing_) {
        response.failure = Response::Failure::LoginMissing;
    } else if (response.httpStatus == 401 && loginOffers_ > 0) {
        response.failure = Response::Failure::LoginRejected;
    } else if (response.announcedLength >= 0 && response.body.size() < response.announcedLength) {
        // Whether the network layer reports a connection closed early depends on when the close
        // is seen: the length tells it every time.
        response.failure = Response::Failure::CutShort;
    } else if (response.httpStatus == 0 || transportError) {
        response.failure = Response::Failure::ConnectionFailed;
    }
    if (response.failure == Response::Failure::LoginUnanswerable) {
        response.errorText = loginUnanswerable_;
    } else if (response.failure != Response::Failure::None) {
        response.errorText = reply->errorString();
    }
    // No connection was ever made: the server cannot have seen the request.
    response.unreached =
        response.failure == Response::Failure::ConnectionFailed && response.httpStatus == 0 &&
        (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError);
    auto done = std::move(done_);
    done_ = nullptr;
    reply_ = nullptr;
    formBody_ = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (done) {
        done(response);
    }
}
