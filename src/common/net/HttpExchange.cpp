#include "common/net/HttpExchange.h"

#include <QAuthenticator>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cstring>

#include "common/net/HttpLogin.h"
#include "common/net/RequestChecks.h"
#include "common/platform/PlatformServices.h"
#include "common/text/HexCodecs.h"

// The form of a POST as the network layer reads it: from the start again only as often as the
// exchange allows (the layer's answer to NTLM's challenge). When a connection closes before any
// byte of the reply, the network layer would otherwise send the form again by itself, and the
// script may have acted on it already (an invitee stored and mailed): such a request ends as a
// failed connection instead. Each refusal is kept, for the exchange to tell why the request ended.
class HttpExchange::FormBody final : public QIODevice {
  public:
    FormBody(QByteArray form, QObject* parent) : QIODevice(parent), form_(std::move(form)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    void AllowRewinds(int count) { rewinds_ = count; }
    int Rewound() const { return rewound_; }
    bool RewindRefused() const { return refused_; }

    bool isSequential() const override { return true; }
    qint64 size() const override { return form_.size(); }
    qint64 bytesAvailable() const override { return form_.size() - read_; }
    bool atEnd() const override { return read_ >= form_.size(); }
    bool reset() override {
        // Nothing sent yet since the last rewind: nothing can be sent twice. (The layer asks more
        // than once for each time it sends the form again.)
        if (read_ > 0) {
            if (rewinds_ <= 0) {
                refused_ = true;
                return false;
            }
            --rewinds_;
            ++rewound_;
        }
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
    int rewinds_ = 0;
    int rewound_ = 0;
    bool refused_ = false;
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
    use.clientNonce = gRutinasGlobales::RandomHex(16);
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
    // Basic and Digest are answered by hand (AnswerChallenge), each with a request of its own. NTLM
    // binds its login to one connection, which the network layer closes after any challenge it
    // does not answer itself: the exchange sends NTLM's first message, and the layer answers the
    // server's challenge to it on that connection, with the login given here once (Challenged).
    // A proxy's challenge is declined: no handler fills its authenticator.
    connect(network_, &QNetworkAccessManager::authenticationRequired, this, &HttpExchange::Challenged);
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
    ntlm_ = Ntlm::None;
    layerAnswered_ = false;
    sends_ = 0;
    overSent_ = false;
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
    ++sends_;
    sentOnce_ = false;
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
    // Left to itself, the network layer answers an NTLM challenge with a request of its own,
    // without asking, and again for as long as the server asks again: it answers only the
    // challenge to NTLM's first message, once, and the form it sends again is counted (FormBody).
    networkRequest.setAttribute(
        QNetworkRequest::AuthenticationReuseAttribute,
        ntlm_ == Ntlm::Negotiated ? QNetworkRequest::Automatic : QNetworkRequest::Manual);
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
        if (ntlm_ == Ntlm::Negotiated) {
            formBody_->AllowRewinds(1);
        }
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
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 bytes, qint64 total) {
        // A refusal that asks for the login is no part of the reply under way.
        if (reply_ != nullptr && reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 401) {
            emit Received(bytes, total);
        }
    });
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
    // Only the challenge to NTLM's first message, once, and only when the layer would answer it
    // with NTLM (a Basic or Digest challenge names a realm): every other challenge is declined,
    // and the refusal comes in for AnswerChallenge.
    if (reply != reply_ || ntlm_ != Ntlm::Negotiated || layerAnswered_ ||
        authenticator->option(QStringLiteral("realm")).isValid()) {
        return;
    }
    layerAnswered_ = true;
    authenticator->setUser(request_.user);
    authenticator->setPassword(request_.password);
}

bool HttpExchange::AnswerChallenge(QNetworkReply* reply) {
    QList<QByteArray> offered;
    for (const auto& header : reply->rawHeaderPairs()) {
        if (header.first.compare("WWW-Authenticate", Qt::CaseInsensitive) == 0) {
            offered << header.second;
        }
    }
    const QList<HttpLogin::Challenge> challenges = HttpLogin::ParseChallenges(offered);
    if (ntlm_ == Ntlm::Negotiated) {
        // The login NTLM carried was refused; or the server answered its first message without
        // a challenge the layer could answer, and never completes it.
        if (formBody_ == nullptr || formBody_->Rewound() == 0) {
            loginUnanswerable_ = HttpLogin::kErrorNtlmSinCompletar();
        }
        return false;
    }
    // What the server asks for is told as such, typed or not: entering a login would not help. A
    // login that went out and is refused so is a refused login.
    if (authorization_.isEmpty()) {
        loginUnanswerable_ =
            challenges.isEmpty() ? HttpLogin::kErrorLoginSinEsquema() : HttpLogin::Unanswerable(challenges);
        if (!loginUnanswerable_.isEmpty()) {
            return false;
        }
    }
    const HttpLogin::Challenge* chosen = HttpLogin::Choose(challenges);
    if (chosen == nullptr) {
        return false;
    }
    if (request_.user.isEmpty()) {
        loginMissing_ = true;
        return false;
    }
    // NTLM's two messages are two offers: its first, then the layer's answer to the challenge.
    const int offers = chosen->scheme == "ntlm" ? 2 : 1;
    if (loginOffers_ + offers > request_.maxLoginOffers) {
        return false;
    }
    loginOffers_ += offers;
    if (chosen->scheme == "ntlm") {
        ntlm_ = Ntlm::Negotiated;
        answered_.reset();
        authorization_ = HttpLogin::NtlmNegotiate();
        // The layer sends its answer with the same request again: a form it may send again as
        // often as the exchange allows (FormBody), which a request without one is given (the
        // address's own query, which the script reads either way). An empty form is sent as "&",
        // which holds no field either, so that sending it again shows.
        if (!request_.post) {
            request_.post = true;
            request_.form = request_.url.query(QUrl::FullyEncoded).toLatin1();
        }
        if (request_.form.isEmpty()) {
            request_.form = QByteArrayLiteral("&");
        }
        // Another login than the one the layer was given last: it forgets that one.
        if (ntlmLogin_ != LoginSpace()) {
            network_->clearAccessCache();
            ntlmLogin_ = LoginSpace();
        }
        return true;
    }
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
    // The network layer may send a request again by itself (a kept connection the server closed
    // first): that is a request of the exchange too.
    if (reply_ != nullptr && sentOnce_ && ++sends_ > 1 + request_.maxLoginOffers) {
        overSent_ = true;
        reply_->abort();
        return;
    }
    if (reply_ != nullptr) {
        sentOnce_ = true;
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
    // The layer was to send NTLM's form once more than the exchange allows: the server asked
    // again and again without completing the login.
    if (ntlm_ == Ntlm::Negotiated && formBody_ != nullptr && formBody_->RewindRefused()) {
        overSent_ = true;
        loginUnanswerable_ = HttpLogin::kErrorNtlmSinCompletar();
        response.httpStatus = 401;
    }
    if (response.httpStatus == 401 && !endedWhole_ && !timedOut_ && !stalled_ && !overSent_ &&
        AnswerChallenge(reply)) {
        // The same request again, with the login: this reply is done with.
        reply_ = nullptr;
        formBody_ = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
        Dispatch();
        return;
    }
    // A login the server took goes with the next request at once; one it refused does not, nor
    // does NTLM's, which holds for its connection only.
    if ((answered_ || ntlm_ != Ntlm::None) && response.httpStatus != 0) {
        accepted_ = response.httpStatus == 401 || ntlm_ != Ntlm::None ? std::nullopt : answered_;
        acceptedFor_ = LoginSpace();
    }
    response.requestsSent = sends_;
    if (endedWhole_) {
        response.failure = Response::Failure::None;
    } else if (overSent_) {
        response.failure = loginUnanswerable_.isEmpty() ? Response::Failure::ConnectionFailed
                                                        : Response::Failure::LoginUnanswerable;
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
