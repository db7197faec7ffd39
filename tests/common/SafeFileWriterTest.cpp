#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/platform/SafeFileWriter.h"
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
