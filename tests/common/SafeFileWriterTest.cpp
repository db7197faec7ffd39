#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/SafeFileWriter.h"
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
