/*
 * Runs the prefs command of the tool as a separate program on a missing, a damaged and an empty
 * file, expecting well-formed XML that a second run leaves unchanged byte for byte, and on a path
 * under /proc, expecting a one-line error.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "support/TestSupport.h"

TEST(OvstoolPrefs, WritesTheDefaultsThenRewritesTheSameBytes) {
    TempFolder folder;
    const QString file = folder.file("Orvenda Survey 2_1 Preferences.xml");
    // A null QByteArray stands for no file at all, while QByteArray("") is empty but not null and
    // so makes a file of zero bytes.
    for (const QByteArray& start : {QByteArray(), QByteArray("<not xml"), QByteArray("")}) {
        QFile::remove(file);
        if (!start.isNull()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(start);
        }
        ProgramRun first = RunProgram(OvstoolPath(), {"prefs", file});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QByteArray written = FileBytes(file);
        ASSERT_TRUE(written.startsWith("<?xml")) << written.left(60).constData();
        ProgramRun lint = RunProgram("xmllint", {"--noout", file});
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
        ProgramRun second = RunProgram(OvstoolPath(), {"prefs", file});
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_EQ(FileBytes(file), written);
    }
}

TEST(OvstoolPrefs, UnwritableFolderFailsWithOneLine) {
    ProgramRun run = RunProgram(OvstoolPath(), {"prefs", "/proc/no-such-folder/prefs.xml"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.startsWith("ovstool: prefs ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
}
