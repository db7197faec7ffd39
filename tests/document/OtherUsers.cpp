/*
 * Prepares tests in which another local user acts on survey files. SetUp first asks whether a
 * child can run as another user, and only then picks a spare user and group and has MadeFor create
 * that user's runtime folder. ToldLines turns an open's messages into comparable text.
 */
#include "document/OtherUsers.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "document/SurveyDocument.h"
#include "support/TestSupport.h"

QString MadeFor(const QString& path, uid_t uid, gid_t gid, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(::mkdir(name.constData(), 0700), 0);
    EXPECT_EQ(::chown(name.constData(), uid, gid), 0);
    // The umask may take bits from the mode given to mkdir, and chown may clear some, so the exact
    // mode is set last.
    EXPECT_EQ(::chmod(name.constData(), mode), 0);
    return path;
}

void UseRuntimeFolder(const QString& runtime) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.runtime = runtime}));
}

gid_t NobodyGroup() {
    return ::getpwnam("nobody")->pw_gid;
}

QStringList ToldLines(const UserMessages& messages) {
    // Only the words ahead of %2 identify the notice, whatever is filled in from there on.
    const QString folderNotice = SurveyDocument::kAvisoCarpetaAjena().section(QStringLiteral("%2"), 0, 0);
    QStringList lines;
    for (const UserMessage& message : messages) {
        lines << (message.text.startsWith(folderNotice) ? kToldFolderOthersMayChange
                                                        : QStringLiteral("told: ") + message.text);
    }
    return lines;
}

void OtherUsersTest::SetUp() {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
    author = SpareUid();
    authorGroup = SpareGid();
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    authorRuntime = MadeFor(root.file("author-runtime"), author, authorGroup, 0700);
}
