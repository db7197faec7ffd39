// The survey's lock: taken beside the survey (or at a name of the copy's own there) and at the
// file's identity, told to every copy that opens the survey for writing, and never turned off or
// held for good by what another local user plants or a killed run leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "common/platform/SafeFileWriter.h"
#include "common/platform/SurveyFileLock.h"

#include "document/DocumentFixtures.h"
#include "document/OtherUsers.h"
#include "document/Paginas.h"
#include "document/SurveyFiles.h"

namespace {

// The lock names beside the survey at path: its own and those of copies' own.
QStringList LockNamesBeside(const QString& survey) {
    const QFileInfo info(survey);
    return QDir(info.absolutePath())
        .entryList({info.fileName() + ".lock*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

// "Poll.ovs.lock-" and twelve letters or digits: a name of a copy's own.
bool IsOwnName(const QString& name, const QString& survey) {
    return QRegularExpression("^" + QRegularExpression::escape(QFileInfo(survey).fileName()) +
                              "\\.lock-[A-Za-z0-9]{12}$")
        .match(name)
        .hasMatch();
}

class PrivateRuntime {
  public:
    PrivateRuntime()
        : saved_(qgetenv("XDG_RUNTIME_DIR")), set_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = folder.file("runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        UseRuntimeFolder(runtime);
    }
    ~PrivateRuntime() {
        if (set_) {
            qputenv("XDG_RUNTIME_DIR", saved_);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    TempFolder folder;

  private:
    QByteArray saved_;
    bool set_;
};

TEST(SurveyFileLockTest, TheLockBesideTheSurvey) {
    using TakeResult = SurveyFileLock::TakeResult;
    DocumentScope scope;
    PrivateRuntime runtime;
    TempFolder folder;
    const QString survey = folder.file("Poll.ovs");
    const QString lockFile = SurveyFileLock::LockPath(survey);
    EXPECT_EQ(lockFile, folder.file("Poll.ovs.lock"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        TakeResult outcome;
        bool ownName;  // taken at a name of its own beside the survey, what stands at the name left
    };
    SurveyFileLock other;
    // An older copy made its lock readable by all, which no longer counts as this version's lock,
    // but the copy that holds it is still writing the survey.
    int older = -1;
    const auto olderLock = [&](bool hold) {
        older = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(older, 0);
        ASSERT_EQ(::fchmod(older, 0644), 0);
        if (hold) {
            ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
        }
    };
    const Case cases[] = {
        {"nothing there", [] {}, TakeResult::Held, false},
        // What a program that ended without letting go leaves: the file, and no lock on it.
        {"a file left behind", [&] { WriteWholeFile(lockFile, "stale"); }, TakeResult::Held, false},
        {"held by another", [&] { ASSERT_EQ(other.Take(survey), TakeResult::Held); },
         TakeResult::HeldElsewhere, false},
        {"held by an older copy", [&] { olderLock(true); }, TakeResult::HeldElsewhere, false},
        {"left by an older copy", [&] { olderLock(false); }, TakeResult::Held, false},
        {"a link at the name", [&] { ASSERT_TRUE(QFile::link(folder.file("elsewhere"), lockFile)); },
         TakeResult::Held, true},
        {"a folder at the name", [&] { ASSERT_TRUE(QDir().mkpath(lockFile)); }, TakeResult::Held, true},
        {"a pipe at the name", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0); },
         TakeResult::Held, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        struct stat before {};
        const bool planted = ::lstat(QFile::encodeName(lockFile).constData(), &before) == 0;
        SurveyFileLock lock;
        EXPECT_EQ(lock.Take(survey), c.outcome);
        EXPECT_EQ(lock.IsHeld(), c.outcome == TakeResult::Held);
        EXPECT_EQ(IsOwnName(QFileInfo(lock.HeldPath()).fileName(), survey), c.ownName)
            << lock.HeldPath().toStdString();
        if (c.ownName) {
            // A second copy sees the lock at that name, and the planted thing stays as it was.
            SurveyFileLock second;
            EXPECT_EQ(second.Take(survey), TakeResult::HeldElsewhere);
            struct stat after {};
            ASSERT_TRUE(planted);
            ASSERT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        lock.Release();
        other.Release();
        if (older >= 0) {
            EXPECT_EQ(QFileInfo::exists(lockFile), c.outcome == TakeResult::HeldElsewhere)
                << "a held lock stays";
            ::close(older);
            older = -1;
            QFile::remove(lockFile);
        }
        QFile::remove(lockFile);
        QDir().rmdir(lockFile);
        EXPECT_EQ(LockNamesBeside(survey), QStringList()) << "a lock let go leaves nothing behind";
        EXPECT_FALSE(QFile::exists(folder.file("elsewhere")));
    }
    // Taken again after a release, by anyone.
    SurveyFileLock first;
    ASSERT_EQ(first.Take(survey), TakeResult::Held);
    first.Release();
    SurveyFileLock second;
    EXPECT_EQ(second.Take(survey), TakeResult::Held);
}

// The lock belongs to the file, however it is named: a link to the survey and its real path,
// or a relative name, take the same lock, so the second copy reads and the first writes.
class SurveyLock : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        MakeSurvey(survey);
    }

    DocumentScope scope;
    PrivateRuntime runtime;
    TempFolder folder;
    const QString survey = folder.file("Poll.ovs");
};

TEST_F(SurveyLock, ALinkToTheSurveyTakesTheSurveysOwnLock) {
    ASSERT_TRUE(QDir().mkpath(folder.file("links")));
    const QString link = folder.file("links/Other name.ovs");
    ASSERT_TRUE(QFile::link(survey, link));
    EXPECT_EQ(SurveyFileLock::LockPath(link), folder.file("Poll.ovs.lock"));

    SurveyDocument first;
    ASSERT_TRUE(first.Open(link));
    EXPECT_FALSE(first.IsReadOnly());
    EXPECT_TRUE(QFile::exists(folder.file("Poll.ovs.lock")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("links/Other name.ovs.lock")));
    SurveyDocument second;
    ASSERT_TRUE(second.Open(survey));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.IsHeldElsewhere());

    // The first copy writes and saves, and the second, only reading, sees what was saved.
    Paginas pages(&first.Connection());
    ASSERT_GT(pages.Insertar("Through the link", "", "", "", false, "", false, 0), 0);
    const Outcome saved = first.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_EQ(Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Through the link'"),
              QStringList{"1"});
    second.Close();
    first.Close();
    EXPECT_FALSE(QFileInfo::exists(folder.file("Poll.ovs.lock")));
}

// A hard link is the survey under a second name of its own, in another folder here: the lock
// beside each name would be two locks, and the second copy's first write would meet "database is
// locked". The file's identity takes the lock that both names share, in the user's runtime
// folder, and lets go of it with the document.
TEST_F(SurveyLock, AHardLinkToTheSurveyTakesTheSameLock) {
    TempFolder other;
    const QString hardLink = other.file("Poll copy.ovs");
    ASSERT_EQ(::link(QFile::encodeName(survey).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString identity = SurveyFileLock::IdentityLockPath(survey);
    ASSERT_FALSE(identity.isEmpty());
    EXPECT_EQ(QFileInfo(identity).absolutePath(), runtime.folder.file("runtime"));
    EXPECT_EQ(SurveyFileLock::IdentityLockPath(hardLink), identity);

    SurveyDocument first;
    ASSERT_TRUE(first.Open(hardLink));
    EXPECT_FALSE(first.IsReadOnly());
    EXPECT_TRUE(QFile::exists(identity));
    SurveyDocument second;
    ASSERT_TRUE(second.Open(survey));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.IsHeldElsewhere());
    EXPECT_TRUE(SurveyFileLock::IsHeldElsewhere(survey));

    Paginas pages(&first.Connection());
    ASSERT_GT(pages.Insertar("Through the hard link", "", "", "", false, "", false, 0), 0);
    const Outcome saved = first.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_EQ(
        Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Through the hard link'"),
        QStringList{"1"});
    second.Close();
    first.Close();
    EXPECT_FALSE(QFileInfo::exists(identity));
    EXPECT_FALSE(QFileInfo::exists(other.file("Poll copy.ovs.lock")));
    EXPECT_FALSE(SurveyFileLock::IsHeldElsewhere(survey));
    EXPECT_TRUE(SurveyFiles::SamePath(survey, hardLink)) << "one file, whichever name opened it";
}

// A run that was killed leaves its identity lock, or its lock at a name of its own beside the
// survey; the first lock of the next run removes every one of this user's that nobody holds, and
// leaves a held one alone.
TEST_F(SurveyLock, LocksOfKilledRunsDoNotPileUp) {
    const QString left = QDir(SurveyFileLock::IdentityFolder()).filePath("orvenda-survey-fe-dcba.lock");
    ASSERT_EQ(QFileInfo(left).absolutePath(), runtime.folder.file("runtime"));
    WriteWholeFile(left, "");
    const QString leftBeside = folder.file("Poll.ovs.lock-AbCdEf012345");
    WriteWholeFile(leftBeside, "");
    SurveyFileLock held;
    ASSERT_EQ(held.Take(survey), SurveyFileLock::TakeResult::Held);
    EXPECT_EQ(held.HeldPath(), folder.file("Poll.ovs.lock"));
    EXPECT_FALSE(QFileInfo::exists(leftBeside));
    const QString heldIdentity = SurveyFileLock::IdentityLockPath(survey);
    SurveyFileLock::SweepLeftIdentityLocks();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(heldIdentity)) << "a lock held stays";
    SurveyFileLock another;
    const QString other = folder.file("Other.ovs");
    MakeSurvey(other);
    ASSERT_EQ(another.Take(other), SurveyFileLock::TakeResult::Held);
}

// Something put at the lock's name (here by the author, who may write the survey: a writer's
// link, folder or pipe is not removed) is neither followed nor replaced, and the lock at a name
// of the copy's own tells every copy all the same. Only where no such name can be made either
// does the survey open read only, saying why.
TEST_F(SurveyLock, SomethingAtTheLocksNameLeavesTheLockToANameOfItsOwn) {
    const QString lockFile = folder.file("Poll.ovs.lock");
    const QString target = folder.file("target");
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a link to a file that is not there", [&] { ASSERT_TRUE(QFile::link(target, lockFile)); }},
        {"a link to a file",
         [&] {
             WriteWholeFile(target, "someone's file");
             ASSERT_TRUE(QFile::link(target, lockFile));
         }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lockFile)); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        const QByteArray targetBefore = FileBytes(target);
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            EXPECT_TRUE(document.OpenMessages().isEmpty());
            EXPECT_FALSE(document.IsReadOnly());
            SurveyDocument second;
            ASSERT_TRUE(second.Open(survey));
            EXPECT_TRUE(second.IsHeldElsewhere());
            const QStringList names = LockNamesBeside(survey);
            ASSERT_EQ(names.size(), 2) << names.join(", ").toStdString();
            EXPECT_TRUE(IsOwnName(names.at(1), survey)) << names.at(1).toStdString();
        }
        EXPECT_EQ(FileBytes(target), targetBefore) << "what the link points to stays as it was";
        EXPECT_EQ(LockNamesBeside(survey), QStringList{"Poll.ovs.lock"}) << "it is left in place";
        QFile::remove(lockFile);
        QDir().rmdir(lockFile);
        QFile::remove(target);
    }

    // A name so long that no name of its own fits beside it.
    const QString longName = folder.file(QString(236, 'P') + ".ovs");
    MakeSurvey(longName);
    ASSERT_TRUE(QDir().mkpath(SurveyFileLock::LockPath(longName)));
    const QByteArray before = FileBytes(longName);
    SurveyDocument document;
    ASSERT_TRUE(document.Open(longName));
    EXPECT_TRUE(document.IsReadOnly());
    EXPECT_FALSE(document.Save().Written());
    ShowMessages(document.OpenMessages());
    ASSERT_EQ(scope.MessageTexts().size(), 1);
    EXPECT_TRUE(
        QRegularExpression("^This survey opens read only: Orvenda Survey could not take the lock that "
                           "tells other copies that it is in use: its lock file \"P{236}\\.ovs\\.lock-"
                           "[A-Za-z0-9]{12}\" could not be made beside it \\(File name too long\\)\\. "
                           "Nothing was changed\\.$")
            .match(scope.MessageTexts().at(0))
            .hasMatch())
        << scope.MessageTexts().at(0).toStdString();
    EXPECT_EQ(FileBytes(longName), before);
}

// Other local users, as they really are: the author is a user who is not root (an id no account
// has), and whoever plants things is "nobody", who may read the author's survey but not write it.
// The test's folder lets both pass; inside it a shared folder that everyone may write (0777), or
// one with the sticky bit as /tmp has (1777), where the author cannot remove what others put.
class OtherUsersLock : public OtherUsersTest {
  protected:
    void SetUp() override {
        OtherUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        writerRuntime = MadeFor(root.file("writer-runtime"), OtherUserProcess::Uid(), NobodyGroup(), 0700);
    }

    // The author's survey in a new shared folder of the mode given.
    QString SurveyIn(const QString& name, mode_t folderMode, gid_t group, mode_t surveyMode) {
        const QString shared = MadeFor(root.file(name), 0, 0, folderMode);
        const QString path = QDir(shared).filePath("Poll.ovs");
        // Made in the test's own folder and moved in: New writes nothing into a folder every user
        // may write.
        const QString made = root.file(name + ".ovs");
        MakeSurvey(made);
        EXPECT_TRUE(QFile::rename(made, path));
        const QByteArray bytes = QFile::encodeName(path);
        EXPECT_EQ(::chown(bytes.constData(), author, group), 0);
        EXPECT_EQ(::chmod(bytes.constData(), surveyMode), 0);
        return path;
    }

    // Opens the survey as `uid` and tells what that user met: whether it opened for writing, what
    // it was told, whether a second copy saw it held, the lock names of that user's beside the
    // survey meanwhile and after, and the identity lock's place.
    static QByteArray OpenAs(uid_t uid, const QString& runtime, const QString& survey) {
        UseRuntimeFolder(runtime);
        QStringList told;
        {
            SurveyDocument first;
            if (!first.Open(survey)) {
                return "not opened";
            }
            told << QStringLiteral("read only: %1").arg(first.IsReadOnly());
            told << ToldLines(first.OpenMessages());
            SurveyDocument second;
            told << QStringLiteral("second held elsewhere: %1")
                        .arg(second.Open(survey) && second.IsHeldElsewhere());
            told << QStringLiteral("own locks: ") + OwnLockNames(uid, survey).join(',');
            told << QStringLiteral("identity: ") + SurveyFileLock::IdentityLockPath(survey);
        }
        told << QStringLiteral("left: ") + OwnLockNames(uid, survey).join(',');
        return told.join('\n').toUtf8();
    }

    // The lock names beside the survey that belong to the user, a name of a copy's own shown as
    // "<own>".
    static QStringList OwnLockNames(uid_t uid, const QString& survey) {
        QStringList names;
        for (const QString& name : LockNamesBeside(survey)) {
            struct stat found {};
            const QString path = QDir(QFileInfo(survey).absolutePath()).filePath(name);
            if (::lstat(QFile::encodeName(path).constData(), &found) == 0 && found.st_uid == uid) {
                names << (IsOwnName(name, survey) ? QStringLiteral("<own>") : name);
            }
        }
        return names;
    }

    QString writerRuntime;
};

// Nobody, who may not write the survey, plants something at its lock's name and holds what can
// be held. It never locks the author out nor turns locking off: where it can be removed (0777)
// the author's lock takes the name, where it cannot (1777, or a folder) the author's lock stands
// at a name of its own; a second copy of the author's sees the survey held either way, what the
// link points to is never written, and the planted thing is left as it was where it stays. The
// identity lock stands in the author's runtime folder, where nobody can make a name.
TEST_F(OtherUsersLock, LocksPlantedByAUserWhoMayNotWriteTheSurveyDoNotCount) {
    struct Plant {
        const char* name;
        std::function<bool(const QByteArray& lock, const QByteArray& diary)> plant;
        bool removable;  // in a folder everyone may write, the author removes it
    };
    const Plant plants[] = {
        {"a locked file of nobody's",
         [](const QByteArray& lock, const QByteArray&) {
             const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
             return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
         },
         true},
        {"a link to the author's diary",
         [](const QByteArray& lock, const QByteArray& diary) { return ::symlink(diary, lock) == 0; }, true},
        {"a folder", [](const QByteArray& lock, const QByteArray&) { return ::mkdir(lock, 0777) == 0; },
         false},
        {"a pipe", [](const QByteArray& lock, const QByteArray&) { return ::mkfifo(lock, 0666) == 0; }, true},
    };
    int round = 0;
    for (const mode_t folderMode : {mode_t(0777), mode_t(01777)}) {
        for (const Plant& p : plants) {
            SCOPED_TRACE(QStringLiteral("%1 in a %2 folder").arg(p.name).arg(folderMode, 0, 8).toStdString());
            const QString survey =
                SurveyIn(QStringLiteral("shared%1").arg(++round), folderMode, authorGroup, 0644);
            const QString diary = QDir(QFileInfo(survey).absolutePath()).filePath("diary.txt");
            ASSERT_TRUE(PutFile(diary, "the author's own words\n"));
            ASSERT_EQ(::chown(QFile::encodeName(diary).constData(), author, authorGroup), 0);
            const QByteArray lock = QFile::encodeName(SurveyFileLock::LockPath(survey));
            const QByteArray surveyBefore = FileBytes(survey);
            OtherUserProcess planter;
            ASSERT_TRUE(planter.Start([&] { return p.plant(lock, QFile::encodeName(diary)); }));
            struct stat planted {};
            ASSERT_EQ(::lstat(lock.constData(), &planted), 0);

            const AsUserRun run =
                RunAsUser(author, authorGroup, [&] { return OpenAs(author, authorRuntime, survey); });
            ASSERT_TRUE(run.ran);
            const bool stays = folderMode == 01777 || !p.removable;
            const QString identity =
                QDir(authorRuntime).filePath(QFileInfo(SurveyFileLock::IdentityLockPath(survey)).fileName());
            QStringList expected{"read only: 0", "second held elsewhere: 1",
                                 stays ? "own locks: <own>" : "own locks: Poll.ovs.lock",
                                 "identity: " + identity, "left: "};
            if (folderMode == 0777) {
                expected.insert(1, kToldFolderOthersMayChange);
            }
            EXPECT_EQ(QString::fromUtf8(run.answer), expected.join('\n'));
            EXPECT_EQ(FileBytes(diary), "the author's own words\n") << "never written through the link";
            EXPECT_EQ(FileBytes(survey), surveyBefore);
            struct stat after {};
            EXPECT_EQ(::lstat(lock.constData(), &after) == 0 && after.st_ino == planted.st_ino, stays);
            // Nobody cannot make the identity lock's name in the author's runtime folder.
            OtherUserProcess prober;
            EXPECT_FALSE(prober.Start([&] {
                return ::open(QFile::encodeName(identity).constData(), O_RDWR | O_CREAT | O_EXCL, 0666) >= 0;
            }));
        }
    }
}

// The survey is written by its owner, who is not in its group, and by the group, of which nobody
// is a member. The owner's run is killed while it has the survey open: the lock file it leaves
// cannot be in the survey's group, which its owner is not in, and in a folder with the sticky bit
// the group writer cannot remove it. It is not held, so it does not count: the writer's copy
// opens the survey for writing at a name of its own, and while it holds it the owner's next copy
// reads only, told that another copy has it open.
TEST_F(OtherUsersLock, AGroupWriterIsNotLockedOutByAKilledRunOfAnOwnerOutsideTheGroup) {
    const QString survey = SurveyIn("exchange", 01777, NobodyGroup(), 0664);
    const AsUserRun killed = RunAsUser(
        author, authorGroup,
        [&] {
            UseRuntimeFolder(authorRuntime);
            // Open when the run is killed.
            auto* open = new SurveyDocument;
            return QByteArray(open->Open(survey) && !open->IsReadOnly() ? "writing" : "not writing");
        },
        true);
    ASSERT_TRUE(killed.ran);
    EXPECT_EQ(killed.answer, "writing");
    const QByteArray lock = QFile::encodeName(SurveyFileLock::LockPath(survey));
    struct stat left {};
    ASSERT_EQ(::lstat(lock.constData(), &left), 0) << "the killed run's lock file is left";
    EXPECT_EQ(left.st_uid, author);
    EXPECT_EQ(left.st_mode & 07022, 0u) << "only its owner writes it";

    auto writer = std::make_unique<OtherUserProcess>(OtherUserProcess::Uid(), NobodyGroup());
    ASSERT_TRUE(writer->Start([&] {
        UseRuntimeFolder(writerRuntime);
        // Held until the child is let go.
        auto* held = new SurveyDocument;
        return held->Open(survey) && !held->IsReadOnly() && held->OpenMessages().isEmpty();
    }));
    const AsUserRun meanwhile =
        RunAsUser(author, authorGroup, [&] { return OpenAs(author, authorRuntime, survey); });
    ASSERT_TRUE(meanwhile.ran);
    const QStringList told = QString::fromUtf8(meanwhile.answer).split('\n');
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told.at(0), "read only: 1");
    EXPECT_EQ(told.at(1), "told: " + SurveyDocument::kAvisoAbiertoEnOtraCopia().arg("Orvenda Survey"));

    writer.reset();
    const AsUserRun after =
        RunAsUser(author, authorGroup, [&] { return OpenAs(author, authorRuntime, survey); });
    EXPECT_TRUE(QString::fromUtf8(after.answer).startsWith("read only: 0\nsecond held elsewhere: 1\n"))
        << after.answer.toStdString();
}

}  // namespace
