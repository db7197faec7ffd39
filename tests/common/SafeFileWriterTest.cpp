#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/FilePlacer.h"
#include "common/platform/SafeFileWriter.h"
#include "common/platform/StagedExport.h"
#include "support/TestSupport.h"

TEST(SafeFileWriter, ReplacesTheTargetOnlyWhenComplete) {
    TempFolder folder;
    const QString target = folder.file("export.csv");
    ASSERT_EQ(WriteWholeFile(target, "old contents"), "");

    {  // a full disk in the middle of the write
        FileSizeLimitScope limit(4096);
        EXPECT_NE(WriteWholeFile(target, QByteArray(64 * 1024, 'x')), "");
    }
    EXPECT_EQ(FileBytes(target), "old contents");

    {  // cancelled, or simply abandoned, halfway through
        SafeFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
        writer.Cancel();
    }
    {
        SafeFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
    }
    EXPECT_EQ(FileBytes(target), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"export.csv"}) << "no temporary left";

    EXPECT_EQ(WriteWholeFile(target, "new contents"), "");
    EXPECT_EQ(FileBytes(target), "new contents");
}

TEST(SafeFileWriter, MissingFolderIsReportedNotIgnored) {
    TempFolder folder;
    EXPECT_NE(WriteWholeFile(folder.file("no/such/folder/file.txt"), "x"), "");
}

TEST(SafeFileWriter, ReplacesOnlyARegularFileAndKeepsItsPermissions) {
    TempFolder folder;
    const QString fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = "/dev/null";
    for (const QString& path : {fifo, device, folder.path()}) {
        EXPECT_NE(WriteWholeFile(path, "x"), "") << path.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
    }

    const QString target = folder.file("private.xml");
    ASSERT_EQ(WriteWholeFile(target, "old"), "");
    const auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(target, kOwnerOnly));
    ASSERT_EQ(WriteWholeFile(target, "new"), "");
    EXPECT_EQ(FileBytes(target), "new");
    const auto kEveryone =
        kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(target).permissions() & kEveryone, kOwnerOnly);
}

// A file written into a folder the user names takes the place of whatever stands there without
// opening it: a link goes and what it points to stays as it was; what is no file to replace is
// refused in words, and a marker's own name takes the place of a pipe too.
TEST(StagedExport, WhatStandsAtThePlaceIsReplacedOrRefusedNeverWrittenThrough) {
    TempFolder folder;
    const QString place = folder.file("export.csv");
    const QString elsewhere = folder.file("kept elsewhere.txt");
    struct Case {
        const char* name;
        std::function<void()> plant;
        QString refusal;      // for a name the user chose; empty: replaced
        bool markerReplaces;  // at a marker's name
    };
    const QString notAFile = "there is something other than a file at that place";
    const Case cases[] = {
        {"a link to a file", [&] { ASSERT_TRUE(QFile::link(elsewhere, place)); }, "", true},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(folder.file("gone"), place)); }, "", true},
        {"a link to a folder", [&] { ASSERT_TRUE(QFile::link(folder.path(), place)); }, notAFile, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(place).constData(), 0600), 0); }, notAFile,
         true},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(place)); }, "there is a folder at that place, not a file",
         false},
    };
    for (const Case& c : cases) {
        for (const bool marker : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (marker ? " at a marker's name" : ""));
            ASSERT_EQ(WriteWholeFile(elsewhere, "the user's own\n"), "");
            c.plant();
            StagedExportOptions options;
            options.anyButAFolder = marker;
            const QString told = WriteWholeExport(place, "new\n", nullptr, options);
            const bool replaced = marker ? c.markerReplaces : c.refusal.isEmpty();
            EXPECT_EQ(told, replaced ? QString() : c.refusal);
            EXPECT_EQ(QFileInfo(place).isFile() && !QFileInfo(place).isSymLink(), replaced);
            if (replaced) {
                EXPECT_EQ(FileBytes(place), "new\n");
            }
            EXPECT_EQ(FileBytes(elsewhere), "the user's own\n") << "never written through";
            EXPECT_EQ(QDir(folder.path())
                          .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                          .filter(".orvenda"),
                      QStringList())
                << "nothing of the write left behind";
            QFile::remove(place);
            QDir().rmdir(place);
        }
    }
}

// Another user's file at the place: a folder every user may write without the sticky bit takes
// nothing of the author's (whoever wrote the file there could replace the export too), and in one
// with the sticky bit only the file's owner may replace it; the author is told which and whose
// (the author is a user who is not root: root may replace anything).
TEST(StagedExport, AnotherUsersFileIsRefusedWithWhoseItIsOrWhatTheFolderLetsOthersDo) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    TempFolder root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    for (const mode_t mode : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        const QString shared = root.file(QString::number(mode, 8));
        ASSERT_TRUE(QDir().mkdir(shared));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), mode), 0);
        const QString place = QDir(shared).filePath("export.csv");
        OtherUserProcess planter;
        ASSERT_TRUE(planter.Start([&] {
            const int fd = ::open(QFile::encodeName(place).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && ::write(fd, "nobody's\n", 9) == 9 && ::close(fd) == 0;
        }));
        const AsUserRun run = RunAsUser(SpareUid(), SpareGid(),
                                        [&] { return WriteWholeExport(place, "the author's\n").toUtf8(); });
        ASSERT_TRUE(run.ran);
        EXPECT_EQ(run.answer, mode == 01777
                                  ? "there is a file of another user's (\"nobody\") at that place, and "
                                    "this folder lets only its owner replace it"
                                  : "every user may write the folder \"777\" (its mode is 0777, "
                                    "without the sticky bit), and so replace whatever is put into it");
        EXPECT_EQ(FileBytes(place), "nobody's\n");
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"export.csv"});
    }
}

// The folder a file goes into, and every folder between it and the one the author named: a folder
// every user may write without the sticky bit takes nothing unless this run made it (the umask may
// leave a new folder open to all), the sticky bit keeps each user's entries theirs, a link the
// author made at the folder they named is followed, and a link among the folders the program
// names below it is refused.
TEST(FilePlacer, TheFoldersOnTheWayAreTheAuthorsOwnAndNoLinkOfTheProgramsNames) {
    TempFolder root;
    const auto folder = [&](const QString& name, mode_t mode) {
        const QString path = root.file(name);
        EXPECT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    const QString open =
        "every user may write the folder \"%1\" (its mode is 0777, without the sticky bit), "
        "and so replace whatever is put into it";
    struct Case {
        const char* what;
        std::function<QString()> make;  // the folder the author names
        QString below;                  // a folder the program names in it, or none
        QString refusal;
    };
    const Case cases[] = {
        {"the author's folder", [&] { return folder("plain", 0755); }, {}, {}},
        {"one every user may write", [&] { return folder("open", 0777); }, {}, open.arg("open")},
        {"one with the sticky bit", [&] { return folder("sticky", 01777); }, {}, {}},
        {"one this run made open to all",
         [&] {
             const UmaskScope mask(0);
             EXPECT_TRUE(FilePlacer::MakeFolder(root.file("made/open")));
             return root.file("made/open");
         },
         {},
         {}},
        {"the author's link to a folder of theirs",
         [&] {
             folder("target", 0755);
             EXPECT_TRUE(QFile::link(root.file("target"), root.file("linked")));
             return root.file("linked");
         },
         {},
         {}},
        {"a link among the program's names",
         [&] {
             const QString named = folder("report", 0755);
             folder("elsewhere", 0755);
             EXPECT_TRUE(QFile::link(root.file("elsewhere"), named + "/report_Images"));
             return named;
         },
         "report_Images", "there is a link at the place of the folder \"report_Images\""},
        {"an open folder among the program's names",
         [&] {
             const QString named = folder("pictures", 0755);
             folder("pictures/pictures_Images", 0777);
             return named;
         },
         "pictures_Images", open.arg("pictures_Images")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString named = c.make();
        const QString into = c.below.isEmpty() ? named : named + "/" + c.below;
        const QString place = into + "/picture.png";
        EXPECT_EQ(WriteWholeExport(place, "picture\n", nullptr, FilePlacer::Below(named)), c.refusal);
        EXPECT_EQ(QFileInfo(place).isFile(), c.refusal.isEmpty());
        EXPECT_EQ(QDir(root.file("elsewhere")).entryList(QDir::Files), QStringList());
    }
}
