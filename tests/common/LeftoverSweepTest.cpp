// The sweep of a killed run's leftovers: only names of the program's own temporary naming go, and
// none while another run holds the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "common/platform/LeftoverSweep.h"
#include "support/TestSupport.h"

namespace {

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList Names(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

TEST(LeftoverSweep, RemovesOnlyTheProgramsOwnTemporariesAndNoneWhileAnotherRunHoldsTheFolder) {
    TempFolder folder;
    const QString f = folder.path();
    // Another run writes there: its files are not leftovers.
    auto other = std::make_unique<LeftoverSweep>(f);
    // A killed Save As's private folder, a killed report's temporary files, and the user's own.
    ASSERT_TRUE(QDir().mkpath(f + "/.orvenda-Ab12Cd"));
    Touch(f + "/.orvenda-Ab12Cd/Survey.ovs");
    Touch(f + "/.report.pdf.orvenda-x9Y8z7");
    Touch(f + "/.report.pdf.XyZ123");
    Touch(f + "/.orvenda-short");
    Touch(f + "/orvenda-Ab12Cd");
    Touch(f + "/.bashrc.backup");
    ASSERT_TRUE(QDir().mkpath(f + "/.config.orvenda-"));
    ASSERT_TRUE(QFile::link(f + "/report.pdf", f + "/.link.orvenda-Qw12Er"));
    QStringList users = {".bashrc.backup", ".config.orvenda-",   ".link.orvenda-Qw12Er",
                         ".orvenda-short", ".report.pdf.XyZ123", "orvenda-Ab12Cd"};
    users.sort();

    {
        LeftoverSweep second(f);
        EXPECT_EQ(second.Removed(), 0);
        EXPECT_EQ(Names(f).size(), users.size() + 2);
    }
    other.reset();
    const std::shared_ptr<LeftoverSweep> sweep = LeftoverSweep::Hold(f);
    EXPECT_EQ(sweep->Removed(), 2);
    EXPECT_EQ(Names(f), users);
    // The run's own share of the folder: one sweep for all its files.
    EXPECT_EQ(LeftoverSweep::Hold(f), sweep);
    EXPECT_TRUE(LeftoverSweep::IsOwnTemporaryName(
        QFileInfo(LeftoverSweep::TemporaryFilePattern(f + "/a.pdf")).fileName().replace("XXXXXX", "a1B2c3")));
}

}  // namespace
