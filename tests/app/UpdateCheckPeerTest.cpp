// The start window's version check against an update service on loopback (php -S): only a newer
// version with status 200 brings the notice; the switched-off check sends nothing; a refused
// connection or a service that never answers ends the check silently.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTcpServer>

#include "app/SilentUpdateCheck.h"
#include "app/widgets/winInicio.h"
#include "app/widgets/winNuevaVersion.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "support/ModalWatch.h"
#include "support/TestSupport.h"
#include "support/peers/Peers.h"

namespace {

const char* kProgramVersion = "002001000";

// The service answers with the status on the first line of reply.txt and the body on the second,
// and notes each request's "p" in hits.txt.
const char kService[] = R"(<?php
$root = dirname(__DIR__);
file_put_contents("$root/hits.txt", ($_GET['p'] ?? '') . "\n", FILE_APPEND);
$reply = file("$root/reply.txt", FILE_IGNORE_NEW_LINES);
http_response_code((int) $reply[0]);
echo $reply[1] ?? '';
)";

// Replaced whole by a rename: a request still under way from the case before (Qt may send one
// again) must read the old reply or the new one, never a file cut to nothing.
void Write(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(text), text.size()) << path.toStdString();
    ASSERT_TRUE(file.commit()) << path.toStdString();
}

class UpdateCheckPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(site.path()).mkpath("upd"));
        Write(site.file("upd/index.php"), kService);
        preferences->LoadFile(QString());
        preferences->AsignarVersionPrograma(QStringLiteral("2.1.0"), true);
        ModFuncionesOV::SetMyclsPreferencias(preferences);
    }
    void TearDown() override { ModFuncionesOV::SetMyclsPreferencias(nullptr); }

    // Runs one check against the address; the shown versions it announced.
    QStringList Check(const QString& address, int timeoutMs = 15000) {
        SilentUpdateCheck check(address, kProgramVersion);
        check.SetTimeout(timeoutMs);
        QSignalSpy announced(&check, &SilentUpdateCheck::NewVersion);
        QSignalSpy finished(&check, &SilentUpdateCheck::Finished);
        if (!check.Run()) {
            return {QStringLiteral("(not sent)")};
        }
        EXPECT_TRUE(finished.wait(20000));
        QStringList shown;
        for (const QList<QVariant>& signal : announced) {
            shown << signal.at(0).toString();
        }
        return shown;
    }
    QString Hits() const { return QString::fromUtf8(FileBytes(site.file("hits.txt"))); }

    PlatformScope scope;
    TempFolder site;
    std::shared_ptr<clsPreferencias> preferences = std::make_shared<clsPreferencias>();
};

}  // namespace

TEST_F(UpdateCheckPeer, OnlyANewerVersionWithStatus200BringsTheNotice) {
    PhpServer php(site.path());
    ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
    const QString address = php.Url("");

    // The start window asks once, when it is made, and shows the notice after the reply.
    Write(site.file("reply.txt"), "200\n002001001|2.1.1");
    QStringList notices;
    const ModalWatch<winNuevaVersion> watch([&notices](winNuevaVersion& notice) {
        notices << notice.windowTitle() + " | " + notice.stTexto()->text();
        notice.reject();
    });
    {
        winInicio start(nullptr, address);
        for (QDeadlineTimer deadline(20000); notices.isEmpty() && !deadline.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    EXPECT_EQ(notices, QStringList{"Orvenda Survey | There is a new version of Orvenda Survey v2.1.1"});
    EXPECT_TRUE(scope.boxes().shown.empty());
    // Qt may send a GET again on a new connection when php -S drops the first one.
    const QStringList hits = Hits().split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(hits.isEmpty());
    EXPECT_EQ(hits.filter("zuzidarivedud").size(), hits.size()) << Hits().toStdString();

    const struct {
        const char* reply;
        QStringList announced;
    } cases[] = {
        {"404\n002001001|2.1.1", {}},
        {"500\n003000000|3.0", {}},
        {"200\n002001000|2.1.0", {}},
        {"200\n002000009|2.0.9", {}},
        {"200\n", {}},
        {"200\n9", {""}},
        {"200\n003000000|3.0.0|later fields", {"3.0.0"}},
        // By the numbers, not as text.
        {"200\n10.0.0|10.0.0", {"10.0.0"}},
        {"200\n1.0.0|1.0.0", {}},
    };
    for (const auto& c : cases) {
        Write(site.file("reply.txt"), c.reply);
        EXPECT_EQ(Check(address), c.announced) << c.reply;
    }
    EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();

    // Switched off: nothing is sent.
    preferences->AsignarVersionPrograma(QStringLiteral("2.1.0"), false);
    const QString before = Hits();
    EXPECT_EQ(Check(address), QStringList{"(not sent)"});
    EXPECT_EQ(Hits(), before);
    // No address set: nothing is sent either.
    preferences->AsignarVersionPrograma(QStringLiteral("2.1.0"), true);
    EXPECT_EQ(Check(QString()), QStringList{"(not sent)"});
}

TEST_F(UpdateCheckPeer, ARefusedConnectionOrASilentServiceEndsTheCheckQuietly) {
    const RefusingLoopbackPort closed;
    EXPECT_EQ(Check(closed.Url()), QStringList());

    // Accepts the connection and never answers: the time-out ends the check.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QDeadlineTimer limit(10000);
    EXPECT_EQ(Check(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()), 500), QStringList());
    EXPECT_FALSE(limit.hasExpired());
    EXPECT_TRUE(scope.boxes().shown.empty());
}
