// The help pages against html-validate's standard and accessibility rules, and the help of an
// installed tree: cmake --install puts it in the data folder, and the survey window's help test
// program, run from that tree's bin folder, opens that tree's index (and says the help is not
// found once the folder is gone).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/TestSupport.h"
#include "support/peers/HtmlValidator.h"
#include "support/peers/PeerSupport.h"

namespace {

const QString kHelpFolder = QStringLiteral(ORVENDA_BUILD_DIR "/data/Help");

// Runs one test case of the help command's test program copied into the tree's bin folder.
CommandResult RunFromTree(const QString& program, const QString& testCase, const QString& index) {
    return Peers::RunCommand(program, {QStringLiteral("--gtest_filter=HelpCommandTest.") + testCase},
                             {.environment = {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                              QStringLiteral("ORVENDA_HELP_INDEX=") + index}},
                             300000);
}

}  // namespace

TEST(HelpPeer, EveryPagePassesTheStandardAndAccessibilityRules) {
    QMap<QString, QString> pages;
    for (const QString& page : QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        pages.insert(page, QString::fromUtf8(FileBytes(QDir(kHelpFolder).filePath(page))));
    }
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    QString failure;
    const QStringList problems = HtmlValidator::Check(pages, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST(HelpPeer, F1InAnInstalledTreeOpensThatTreesHelp) {
    TempFolder prefix;
    const CommandResult install =
        Peers::RunCommand("cmake", {"--install", ORVENDA_BUILD_DIR, "--prefix", prefix.path()}, {}, 120000);
    ASSERT_TRUE(install.ok()) << install.output.toStdString();
    const QDir tree(prefix.path());
    const QString help = tree.filePath("share/orvenda-survey/Help");
    for (const QString& page : QDir(kHelpFolder).entryList(QDir::Files)) {
        EXPECT_EQ(FileBytes(help + "/" + page), FileBytes(kHelpFolder + "/" + page)) << page.toStdString();
    }
    EXPECT_EQ(QDir(help + "/pictures").entryList(QDir::Files),
              QDir(kHelpFolder + "/pictures").entryList(QDir::Files));

    const QString program = tree.filePath("bin/test_help_command");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVENDA_HELP_COMMAND_TEST), program));
    const CommandResult opened =
        RunFromTree(program, "F1AndTheHelpButtonOpenTheIndexOfThisTree", help + "/index.html");
    EXPECT_TRUE(opened.ok() && opened.output.contains("[  PASSED  ] 1 test")) << opened.output.toStdString();

    ASSERT_TRUE(QDir(help).removeRecursively());
    const CommandResult missing =
        RunFromTree(program, "F1AndTheHelpButtonOpenTheIndexOfThisTree", help + "/index.html");
    EXPECT_TRUE(missing.ok() && missing.output.contains("[  PASSED  ] 1 test"))
        << missing.output.toStdString();
}
