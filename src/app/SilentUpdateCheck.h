// SilentUpdateCheck: the start window's question to the maker's web site whether a newer version
// exists. It runs on the GUI thread: the request goes out through QNetworkAccessManager and the
// reply comes back as an event, with a time-out. A failure of any kind ends the check silently;
// only a reply with status 200 whose first field names a version after the program's (compared
// number by number) announces a newer version, through the NewVersion signal. Receivers that show a modal
// notice connect with Qt::QueuedConnection, so that no box opens inside the reply handler.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class SilentUpdateCheck : public QObject {
    Q_OBJECT

  public:
    // address: the maker's update address (scheme and host); programVersion: the nine-digit
    // version string of the running program.
    SilentUpdateCheck(QString address, QString programVersion, QObject* parent = nullptr);

    // Sends the request when the preferences' automatic check is on and an address is set; false
    // when nothing was sent (Finished then never comes).
    bool Run();
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

    // The version text to announce for a reply, or nothing. The body is two fields separated by
    // "|": the latest version, in the nine-digit form (three digits each for major, minor and fix
    // number) or as numbers joined by dots, compared number by number with the program's, and the
    // version as shown to users; text after a second "|" is ignored; blanks and line ends around a
    // field are not part of it. A first field that is neither form announces nothing.
    static std::optional<QString> NewerVersion(int status, const QByteArray& body,
                                               const QString& programVersion);
    // A version text as numbers joined by dots ("002001010" gives "2.1.10"), or nothing for a text
    // of neither form.
    static std::optional<QString> VersionNumbers(const QString& text);

  signals:
    void NewVersion(const QString& shownVersion);
    // The check is over, whatever its outcome.
    void Finished();

  private:
    void PageReceived(QNetworkReply* reply);

    QString address_;
    QString programVersion_;
    int timeoutMs_ = 15000;
    QNetworkAccessManager* network_ = nullptr;
};
