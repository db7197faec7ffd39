// Only one copy of the program runs per user: a later copy hands its files to the first through
// the local socket, and a lock left by a copy that died is taken over, while the lock of a copy
// that has been running for a long time is not.
#include <gtest/gtest.h>

#include <utime.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostInfo>
#include <QSignalSpy>

#include "app/SingleInstance.h"
#include "support/TestSupport.h"

namespace {

QStringList Received(QSignalSpy& spy) {
    for (QDeadlineTimer deadline(5000); spy.isEmpty() && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return spy.isEmpty() ? QStringList{QStringLiteral("(nothing)")} : spy.takeFirst().at(0).toStringList();
}

}  // namespace

TEST(SingleInstance, ALaterCopyHandsItsFilesToTheFirst) {
    TempFolder runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.TryBecomeFirst());
    QSignalSpy spy(&first, &SingleInstance::FilesReceived);

    SingleInstance later(runtime.path());
    EXPECT_FALSE(later.TryBecomeFirst());
    ASSERT_TRUE(later.HandOver({runtime.file("One.ovs"), QStringLiteral("relative/Two.ovs")}));
    EXPECT_EQ(Received(spy),
              (QStringList{runtime.file("One.ovs"), QDir::current().absoluteFilePath("relative/Two.ovs")}));

    // Started without files: the first copy hears of it all the same (it comes to the front).
    ASSERT_TRUE(SingleInstance(runtime.path()).HandOver({}));
    EXPECT_EQ(Received(spy), QStringList());
}

TEST(SingleInstance, OnlyTheLockOfACopyThatDiedIsTakenOver) {
    TempFolder runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.TryBecomeFirst());
        // Held for an hour by a copy that still runs: still held.
        const QByteArray path = QFile::encodeName(first.LockPath());
        const utimbuf anHourAgo{time(nullptr) - 3600, time(nullptr) - 3600};
        ASSERT_EQ(utime(path.constData(), &anHourAgo), 0);
        EXPECT_FALSE(SingleInstance(runtime.path()).TryBecomeFirst());
    }
    EXPECT_FALSE(QFile::exists(runtime.file("orvenda-survey.lock")));
    EXPECT_FALSE(QFile::exists(runtime.file("orvenda-survey.socket")));

    // A lock and a socket left by a copy that is gone.
    QFile lock(runtime.file("orvenda-survey.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483000\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QHostInfo::localHostName().toUtf8() + "\n");
    lock.close();
    QFile socket(runtime.file("orvenda-survey.socket"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    SingleInstance next(runtime.path());
    EXPECT_TRUE(next.TryBecomeFirst());
    QSignalSpy spy(&next, &SingleInstance::FilesReceived);
    ASSERT_TRUE(SingleInstance(runtime.path()).HandOver({runtime.file("Three.ovs")}));
    EXPECT_EQ(Received(spy), QStringList{runtime.file("Three.ovs")});
}
