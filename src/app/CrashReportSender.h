// CrashReportSender: posts one crash report to the maker's receiver and tells how it went. The
// request goes out through QNetworkAccessManager on the GUI thread and the answer comes back as
// an event, so the program goes on drawing its windows while the report travels; a transfer that
// makes no progress for the time-out ends as a failure. The receiver's reply is read as plain
// text, and only its beginning: it is shown to the user, never interpreted.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class CrashReportSender : public QObject {
    Q_OBJECT

  public:
    explicit CrashReportSender(QUrl address, QObject* parent = nullptr);

    // Posts the form body (application/x-www-form-urlencoded); Finished follows once, later.
    void Send(const QByteArray& body);
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

  signals:
    // sent: the receiver took the report (a 2xx status); text: its reply, or why it failed.
    void Finished(bool sent, const QString& text);

  private:
    void Received(QNetworkReply* reply);

    QUrl address_;
    int timeoutMs_ = 10000;
    QNetworkAccessManager* network_ = nullptr;
};
