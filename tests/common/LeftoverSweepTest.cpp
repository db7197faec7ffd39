// The sweep of a killed run's leftovers: only staging folders that the program can prove its own
// go, whatever the user's entries beside them are called, and none while another run holds the
// folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "common/platform/LeftoverSweep.h"
#include "support/TestSupport.h"

namespace {

void Touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every entry under folder with what each file holds, sorted.
QStringList Tree(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString entry = QDir(folder).relativeFilePath(path);
        if (info.isSymLink()) {
            entry += " -> " + info.symLinkTarget();
        } else if (info.isFile()) {
            entry += " = " + QString::fromUtf8(FileBytes(path));
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Runs `work` in a child process that writes into folder as a run of the program does; the work
// calls `killHere` at the point where the run is to be cut off, and the child is killed there,
// with everything it holds still in place.
void KilledAt(const std::function<void(const std::function<void()>& killHere)>& work) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        work([&] {
            const char done = 1;
            (void)!::write(ready[1], &done, 1);
            for (;;) {
                ::pause();
            }
        });
        ::_exit(1);
    }
    ::close(ready[1]);
    char done = 0;
    EXPECT_EQ(::read(ready[0], &done, 1), 1) << "the child never got to the point";
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
}

const QString kLongName = QStringLiteral(".orvenda-") + QString(24, QLatin1Char('a'));

TEST(LeftoverSweep, RemovesOnlyWhatAKilledRunProvablyLeft) {
    TempFolder folder;
    const QString f = folder.path();
    TempFolder elsewhere;

    // The user's own entries, named like the program's staging and temporary names, and entries
    // that copy the program's naming without the proof.
    ASSERT_TRUE(QDir().mkpath(f + "/.orvenda-backup/2024"));
    Touch(f + "/.orvenda-backup/2024/budget.ods", "backup");
    ASSERT_TRUE(QDir().mkpath(f + "/.orvenda-drafts"));
    Touch(f + "/.orvenda-config", "config");
    Touch(f + "/.budget.xlsx.orvenda-copy01", "copy");
    ASSERT_TRUE(QDir().mkpath(f + "/.orvenda-Ab12Cd"));
    Touch(f + "/.orvenda-Ab12Cd/Survey.ovs", "an earlier version's staging");
    Touch(f + "/.report.pdf.orvenda-x9Y8z7", "an earlier version's temporary");
    ASSERT_TRUE(QDir().mkpath(f + "/" + kLongName));
    Touch(f + "/" + kLongName + "/notes.txt", "no marker");
    // A marker named after another folder, and one that is no empty file.
    const QString otherMarker = QStringLiteral(".orvenda-") + QString(24, QLatin1Char('b'));
    ASSERT_TRUE(QDir().mkpath(f + "/" + otherMarker));
    Touch(f + "/" + otherMarker + "/.orvenda-staging-" + QString(24, QLatin1Char('c')), "");
    const QString fullMarker = QStringLiteral(".orvenda-") + QString(24, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(f + "/" + fullMarker));
    Touch(f + "/" + fullMarker + "/.orvenda-staging-" + QString(24, QLatin1Char('d')), "my notes");

    // Killed runs: one with a report's temporary file, one with a private folder holding a web
    // survey's folder tree. Another run writes into the folder all the while, so that neither
    // sweeps what the other left.
    auto other = std::make_unique<LeftoverSweep>(f);
    KilledAt([&](const std::function<void()>& killHere) {
        const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(f);
        QByteArray name;
        const int fd = sweep->CreateFile(f + "/report.pdf", &name);
        if (fd >= 0) {
            (void)!::write(fd, "half a report", 13);
            ::close(fd);
        }
        killHere();
    });
    KilledAt([&](const std::function<void()>& killHere) {
        const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(f);
        const QDir privateFolder(
            QDir(sweep->StagingFolder()).filePath(QFile::decodeName(sweep->MakeFolder())));
        QDir().mkpath(privateFolder.filePath("web/resources"));
        Touch(privateFolder.filePath("web/resources/index.html"), "half a survey");
        // A link inside leads out of it: what it points to is not the run's.
        QFile::link(elsewhere.file("kept.txt"), privateFolder.filePath("web/kept.txt"));
        killHere();
    });
    Touch(elsewhere.file("kept.txt"), "the user's, out of the folder");
    // A link named as a staging folder, pointing at a marked one elsewhere, is not followed.
    QString markedElsewhere;
    KilledAt([&](const std::function<void()>& killHere) {
        const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(elsewhere.path());
        sweep->StagingFolder();
        killHere();
    });
    for (const QString& name :
         QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        markedElsewhere = name;
    }
    ASSERT_TRUE(LeftoverSweep::IsOwnLeftover(elsewhere.file(markedElsewhere)));
    ASSERT_TRUE(QFile::link(elsewhere.file(markedElsewhere), f + "/" + markedElsewhere));

    QStringList killed;
    for (const QString& name : QDir(f).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (LeftoverSweep::IsOwnLeftover(f + "/" + name)) {
            killed << name;
        }
    }
    ASSERT_EQ(killed.size(), 2) << killed.join(", ").toStdString();
    QStringList users = Tree(f);
    users.removeIf([&](const QString& entry) { return killed.contains(entry.section('/', 0, 0)); });
    const QStringList outside = Tree(elsewhere.path());

    {
        LeftoverSweep second(f);
        EXPECT_EQ(second.Removed(), 0) << "nothing is swept while another run holds the folder";
    }
    other.reset();
    {
        const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(f);
        EXPECT_EQ(sweep->Removed(), 2);
        EXPECT_EQ(Tree(f), users);
        EXPECT_EQ(Tree(elsewhere.path()), outside);
        // The run's own share of the folder: one sweep and one staging folder for all its files.
        EXPECT_EQ(LeftoverSweep::Hold(f), sweep);
        EXPECT_FALSE(sweep->StagingFolder().isEmpty());
        EXPECT_EQ(sweep->StagingFolder(), LeftoverSweep::Hold(f)->StagingFolder());
        EXPECT_TRUE(LeftoverSweep::IsOwnLeftover(sweep->StagingFolder()));
        QByteArray name;
        const int fd = sweep->CreateFile(f + "/a.pdf", &name);
        EXPECT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(name.startsWith("a.pdf.")) << name.constData();
        EXPECT_TRUE(QFileInfo(QDir(sweep->StagingFolder()).filePath(QFile::decodeName(name))).isFile());
    }
    EXPECT_EQ(Tree(f), users) << "a run that ends takes its staging folder along";
}

// A co-user who may write the folder swaps a link to a folder of someone's in for the leftover
// once the sweep has checked it: what the sweep removes is the leftover it checked, through the
// descriptor it checked it by, and the link's target keeps everything.
TEST(LeftoverSweep, ALinkSwappedInAfterTheCheckIsNotFollowed) {
    TempFolder folder;
    const QString f = folder.path();
    TempFolder victim;
    ASSERT_TRUE(QDir().mkpath(victim.file("sub")));
    Touch(victim.file("kept.txt"), "someone's");
    Touch(victim.file("sub/deeper.txt"), "someone's too");
    const QStringList before = Tree(victim.path());
    KilledAt([&](const std::function<void()>& killHere) {
        const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(f);
        Touch(QDir(sweep->StagingFolder()).filePath("half.pdf"), "half a report");
        killHere();
    });
    static QString swapFolder;
    static QString swapTarget;
    swapFolder = f;
    swapTarget = victim.path();
    LeftoverSweep::beforeRemoval = [](const QString& name) {
        const QString path = QDir(swapFolder).filePath(name);
        ASSERT_TRUE(QFile::rename(path, path + ".moved"));
        ASSERT_TRUE(QFile::link(swapTarget, path));
    };
    {
        LeftoverSweep sweep(f);
        EXPECT_EQ(sweep.Removed(), 0) << "the link at the name is no folder to remove";
    }
    LeftoverSweep::beforeRemoval = nullptr;
    EXPECT_EQ(Tree(victim.path()), before);
    // The leftover that was checked was emptied, marker and all.
    const QStringList moved = QDir(f).entryList({"*.moved"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(QDir(QDir(f).filePath(moved.first()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST(LeftoverSweep, APlaceThatTakesNoFolderGivesNoStagingFolderAndSaysWhy) {
    TempFolder folder;
    Touch(folder.file("file"));
    LeftoverSweep sweep(folder.file("file"));
    errno = 0;
    EXPECT_EQ(sweep.StagingFolder(), "");
    EXPECT_EQ(errno, ENOTDIR);
    QByteArray name;
    EXPECT_EQ(sweep.CreateFile(folder.file("file/a.pdf"), &name), -1);
    EXPECT_EQ(sweep.MakeFolder(), QByteArray());
}

}  // namespace
