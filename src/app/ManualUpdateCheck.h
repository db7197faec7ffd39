// ManualUpdateCheck: the version check that the user asks for with "Check Now". It sends the same
// request as the start window's silent check and reads the reply by the same rule, but a check the
// user asked for always answers: a newer version, "up to date", or that the version could not be
// checked and why (no answer, a refused connection, a time-out, a status other than 200). It does
// not look at the automatic-check preference. The request goes out through QNetworkAccessManager
// on the GUI thread and the answer comes as the Answered signal; receivers that show a box connect
// with Qt::QueuedConnection, so that no box opens inside the reply handler. Each Run sends a
// request of its own, and each is answered.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

struct UpdateCheckAnswer {
    enum class Kind { Newer, UpToDate, NotChecked };
    Kind kind = Kind::NotChecked;
    // Newer: the version as the reply shows it to users.
    QString shownVersion;
    // NotChecked: why, as a sentence for the user.
    QString reason;

    // The message for the user of an UpToDate or NotChecked answer, with its message-box flags.
    QString Message() const;
    int Flags() const;
};

class ManualUpdateCheck : public QObject {
    Q_OBJECT

  public:
    // programVersion: the nine-digit version string of the running program.
    explicit ManualUpdateCheck(QString programVersion, QObject* parent = nullptr);

    // Sends the request; an invalid address is answered at once (through the event loop) as not
    // checked.
    void Run(const QUrl& url);
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

    // The answer to a finished request: its network error (and Qt's text of it), the HTTP status
    // (0 when none came) and the body.
    static UpdateCheckAnswer Judge(int networkError, const QString& errorText, int status,
                                   const QByteArray& body, const QString& programVersion, int timeoutMs);

    static QString kmsgYourVersionIsUpToDate();
    // "%1" stands for the reason.
    static QString kmsgVersionNoComprobada();
    static QString kSinDireccion();
    // "%1" stands for the HTTP status.
    static QString kRespuestaEstado();
    // "%1" stands for the seconds waited.
    static QString kSinRespuesta();
    static QString kRespuestaNoValida();

  signals:
    void Answered(const UpdateCheckAnswer& answer);

  private:
    void PageReceived(QNetworkReply* reply);

    QString programVersion_;
    int timeoutMs_ = 15000;
    QNetworkAccessManager* network_ = nullptr;
};
