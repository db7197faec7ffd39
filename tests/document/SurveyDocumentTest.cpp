// The document as a window holds it: one connection inside its kept transaction, the modified
// mark, Save (version stamp, checked commit), Revert and Close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/SafeFileWriter.h"

#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/SurveyFileLock.h"
#include "document/SurveyFiles.h"

namespace {

class Document : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
        ExecuteOn(path, "UPDATE verdcontrol SET valor = '2.8.0' WHERE descripcion = 'versionprograma'");
        ASSERT_TRUE(document.Open(path));
        QObject::connect(&document, &SurveyDocument::ModifiedChanged,
                         [this](bool modified) { marks << modified; });
    }
    void AddPage(const QString& name) {
        Paginas pages(&document.Connection());
        ASSERT_GT(pages.Insertar(name, "", "", "", false, "", false, 0), 0);
        document.SetModified(true);
    }
    // What the file holds, read through a connection of its own.
    QStringList Saved(const QString& sql) {
        Database other;
        EXPECT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
        return Rows(other, sql);
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    SurveyDocument document;
    QList<bool> marks;
};

TEST_F(Document, SaveStampsAndCommitsRevertAndCloseDiscard) {
    EXPECT_TRUE(document.IsOpen());
    EXPECT_FALSE(document.IsReadOnly());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.FilePath(), path);

    AddPage("Reverted");
    document.Revert();
    EXPECT_TRUE(document.Connection().InTransaction());
    AddPage("Saved");
    const Outcome saved = document.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_TRUE(document.Connection().InTransaction());
    AddPage("Closed");
    document.Close();
    EXPECT_FALSE(document.IsOpen());

    EXPECT_EQ(marks, (QList<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(Saved("SELECT nombre FROM pagddatos WHERE pagid > 2"), QStringList{"Saved"});
    EXPECT_EQ(Saved("SELECT valor FROM verdcontrol WHERE descripcion = 'versionprograma'"),
              QStringList{"2.9.0"});
}

TEST_F(Document, ASaveOnAFullDiskIsRefusedBeforeTheCommitAndLosesNothing) {
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(document.Connection().Execute("CREATE TABLE big (b)"));
    ASSERT_TRUE(document.Connection().Execute("INSERT INTO big VALUES (zeroblob(400000))"));
    document.SetModified(true);
    Outcome result;
    {
        FileSizeLimitScope full(before.size() + 4096);
        result = document.Save();
    }
    EXPECT_FALSE(result.Written());
    EXPECT_NE(result.code, SurveyDocument::kCambiosPerdidos);
    EXPECT_EQ(result.code, SurveyDocument::kSinEspacio);
    EXPECT_EQ(result.Text(), SurveyDocument::kErrorSinEspacio());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(FileBytes(path), before);
    // The work is still there, and a save with room keeps it.
    EXPECT_EQ(Rows(document.Connection(), "SELECT length(b) FROM big"), QStringList{"400000"});
    EXPECT_TRUE(document.Save().Written());
    EXPECT_EQ(Saved("SELECT length(b) FROM big"), QStringList{"400000"});
}

TEST_F(Document, AFileThatIsNoSurveyIsNotOpened) {
    document.Close();
    QFile::remove(path);
    ExecuteOn(path, "CREATE TABLE notes (t text)");
    EXPECT_FALSE(document.Open(path));
    ShowMessages(document.OpenMessages());
    EXPECT_FALSE(document.IsOpen());
    EXPECT_EQ(document.FilePath(), "");
    EXPECT_EQ(scope.MessageTexts(),
              QStringList{"Error: This file cannot be opened, it appears to be corrupted."});
}

// A second copy of the program (here a second document on the same file, which the lock cannot
// tell from another program) reads the survey and writes nothing; the first goes on writing and
// saving as if it were alone, and once it closes the survey opens for writing again.
TEST_F(Document, ASurveyHeldByAnotherCopyOpensReadOnlyAndNeverHoldsTheFirstBack) {
    AddPage("Unsaved");
    const QByteArray before = FileBytes(path);
    SurveyDocument second;
    ASSERT_TRUE(second.Open(path));
    ShowMessages(second.OpenMessages());
    EXPECT_EQ(
        scope.MessageTexts(),
        QStringList{"This survey is open in another copy of Orvenda Survey, perhaps of another user. It "
                    "opens read only here: to change it, close it there and open it again."});
    EXPECT_EQ(scope.boxes().shown.at(0).title, "Poll.ovs");
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.Connection().IsReadOnly());
    EXPECT_FALSE(second.Connection().InTransaction()) << "its reads would hold off the first copy's commits";
    EXPECT_EQ(Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Unsaved'"),
              QStringList{"0"});

    // Its writes are refused up front, its save with the program's read-only message.
    EXPECT_FALSE(second.Connection().Execute("UPDATE pagddatos SET nombre = 'Second'"));
    const Outcome refused = second.Save();
    EXPECT_FALSE(refused.Written());
    EXPECT_EQ(refused.Text(), SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(FileBytes(path), before);

    // The first copy saves while the second reads, and the second sees what was saved.
    const Outcome saved = document.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_EQ(Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Unsaved'"),
              QStringList{"1"});
    second.Close();
    AddPage("After");
    EXPECT_TRUE(document.Save().Written());

    document.Close();
    EXPECT_FALSE(QFile::exists(SurveyFileLock::LockPath(path)));
    scope.boxes().shown.clear();
    ASSERT_TRUE(second.Open(path));
    EXPECT_FALSE(second.IsReadOnly());
    EXPECT_TRUE(second.OpenMessages().isEmpty());
    EXPECT_TRUE(second.Connection().InTransaction());
}

TEST(SurveyFileLockTest, TheLockBesideTheSurvey) {
    using Outcome = SurveyFileLock::Outcome;
    TempFolder folder;
    const QString survey = folder.file("Poll.ovs");
    const QString lockFile = SurveyFileLock::LockPath(survey);
    EXPECT_EQ(lockFile, folder.file("Poll.ovs.lock"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Outcome outcome;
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
        {"nothing there", [] {}, Outcome::Held},
        // What a program that ended without letting go leaves: the file, and no lock on it.
        {"a file left behind", [&] { WriteWholeFile(lockFile, "stale"); }, Outcome::Held},
        {"held by another", [&] { ASSERT_EQ(other.Take(survey), Outcome::Held); }, Outcome::HeldElsewhere},
        {"held by an older copy", [&] { olderLock(true); }, Outcome::HeldElsewhere},
        {"left by an older copy", [&] { olderLock(false); }, Outcome::Held},
        {"a link at the name", [&] { ASSERT_TRUE(QFile::link(folder.file("elsewhere"), lockFile)); },
         Outcome::Unavailable},
        {"a folder at the name", [&] { ASSERT_TRUE(QDir().mkpath(lockFile)); }, Outcome::Unavailable},
        {"a pipe at the name", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0); },
         Outcome::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        SurveyFileLock lock;
        EXPECT_EQ(lock.Take(survey), c.outcome);
        EXPECT_EQ(lock.IsHeld(), c.outcome == Outcome::Held);
        lock.Release();
        other.Release();
        if (older >= 0) {
            EXPECT_EQ(QFileInfo::exists(lockFile), c.outcome == Outcome::HeldElsewhere)
                << "a held lock stays";
            ::close(older);
            older = -1;
            QFile::remove(lockFile);
        }
        if (c.outcome != Outcome::Unavailable) {
            EXPECT_FALSE(QFileInfo::exists(lockFile)) << "a lock let go leaves nothing behind";
        }
        QFile::remove(lockFile);
        QDir().rmdir(lockFile);
        EXPECT_FALSE(QFile::exists(folder.file("elsewhere")));
    }
    // Taken again after a release, by anyone.
    SurveyFileLock first;
    ASSERT_EQ(first.Take(survey), Outcome::Held);
    first.Release();
    SurveyFileLock second;
    EXPECT_EQ(second.Take(survey), Outcome::Held);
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
// locked". The file's identity takes the lock that both names share, and lets go of it with the
// document.
TEST_F(SurveyLock, AHardLinkToTheSurveyTakesTheSameLock) {
    TempFolder other;
    const QString hardLink = other.file("Poll copy.ovs");
    ASSERT_EQ(::link(QFile::encodeName(survey).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString identity = SurveyFileLock::IdentityLockPath(survey);
    ASSERT_FALSE(identity.isEmpty());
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

// Another local user who may not write the survey plants both its locks, the one beside it in a
// folder everyone may write and the one in the shared temporary folder, and holds them: neither
// counts, the author's survey opens for writing, and Save As onto it is not refused as open.
TEST_F(SurveyLock, LocksPlantedByAUserWhoMayNotWriteTheSurveyDoNotCount) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
    const QByteArray beside = QFile::encodeName(SurveyFileLock::LockPath(survey));
    const QByteArray identity = QFile::encodeName(SurveyFileLock::IdentityLockPath(survey));
    OtherUserProcess other;
    ASSERT_TRUE(other.Start([&] {
        for (const QByteArray& name : {beside, identity}) {
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
            if (fd < 0 || ::fchmod(fd, 0666) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                return false;
            }
        }
        return true;
    }));
    struct stat planted {};
    ASSERT_EQ(::lstat(identity.constData(), &planted), 0);
    ASSERT_EQ(planted.st_uid, OtherUserProcess::Uid());

    EXPECT_FALSE(SurveyFileLock::IsHeldElsewhere(survey));
    SurveyDocument document;
    ASSERT_TRUE(document.Open(survey));
    EXPECT_TRUE(document.OpenMessages().isEmpty());
    EXPECT_FALSE(document.IsReadOnly());
    EXPECT_FALSE(document.IsHeldElsewhere());
    // The author's own lock stands at both names now, and a second copy of the author's sees it.
    for (const QByteArray& name : {beside, identity}) {
        ASSERT_EQ(::lstat(name.constData(), &planted), 0);
        EXPECT_EQ(planted.st_uid, ::geteuid());
        EXPECT_EQ(planted.st_mode & 0777, 0600u) << "nobody else may open it";
    }
    SurveyDocument second;
    ASSERT_TRUE(second.Open(survey));
    EXPECT_TRUE(second.IsHeldElsewhere());
}

// A run that was killed leaves its lock in the shared temporary folder; the sweep that the
// first lock of a run makes removes every one of this user's that nobody holds, and leaves a held
// one alone.
TEST_F(SurveyLock, LocksOfKilledRunsDoNotPileUp) {
    const QString left = QDir(QDir::tempPath()).filePath("orvenda-survey-fe-dcba.lock");
    WriteWholeFile(left, "");
    SurveyFileLock held;
    ASSERT_EQ(held.Take(survey), SurveyFileLock::Outcome::Held);
    const QString heldIdentity = SurveyFileLock::IdentityLockPath(survey);
    SurveyFileLock::SweepLeftIdentityLocks();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(heldIdentity)) << "a lock held stays";
    SurveyFileLock another;
    const QString other = folder.file("Other.ovs");
    MakeSurvey(other);
    ASSERT_EQ(another.Take(other), SurveyFileLock::Outcome::Held);
}

// Something planted at the lock's name turns the lock off for every copy: the survey opens read
// only and says why, and what was planted is neither followed nor replaced.
TEST_F(SurveyLock, WithoutALockTheSurveyOpensReadOnlyAndSaysWhy) {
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
        const QByteArray before = FileBytes(survey);
        scope.boxes().shown.clear();
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            ShowMessages(document.OpenMessages());
            EXPECT_TRUE(document.IsReadOnly());
            EXPECT_TRUE(document.Connection().IsReadOnly());
            EXPECT_FALSE(document.Save().Written());
        }
        EXPECT_EQ(scope.MessageTexts(),
                  QStringList{SurveyDocument::kAvisoSinBloqueo().arg("Orvenda Survey", "Poll.ovs.lock")});
        EXPECT_EQ(FileBytes(survey), before);
        EXPECT_EQ(FileBytes(target), targetBefore) << "what the link points to stays as it was";
        const QFileInfo planted(lockFile);
        EXPECT_TRUE(planted.isSymLink() || planted.isDir() || planted.exists()) << "it is left in place";
        QFile::remove(lockFile);
        QDir().rmdir(lockFile);
        QFile::remove(target);
    }
}

}  // namespace
