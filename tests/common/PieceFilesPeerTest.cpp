// Every piece file stands on its own: PHP pieces pass php -l, JavaScript pieces node --check.
#include <gtest/gtest.h>

#include <QDir>

#include "support/TestSupport.h"
#include "support/peers/PeerSupport.h"

TEST(PieceFiles, EveryPhpAndJavaScriptPieceIsValid) {
    const QDir pieces(SourceDir() + "/resources/pieces");
    // With a wrong path the file lists would be empty and the test would pass without checking a
    // single piece.
    ASSERT_TRUE(pieces.exists());
    const struct {
        const char* pattern;
        const char* program;
        QStringList arguments;
    } linters[] = {{"*.php", "php", {"-l"}}, {"*.js", "node", {"--check"}}};
    for (const auto& linter : linters) {
        for (const QFileInfo& file : pieces.entryInfoList({linter.pattern}, QDir::Files)) {
            const CommandResult lint =
                Peers::RunCommand(linter.program, linter.arguments + QStringList{file.filePath()}, {}, 60000);
            // A failed expectation does not end the loop, so one run lists every invalid piece,
            // each with what its checker printed.
            EXPECT_TRUE(lint.ok()) << file.fileName().toStdString() << ":\n" << lint.output.toStdString();
        }
    }
}
