// The writers of ovstool under strace, into a folder four levels below the root: how often a run
// walks the way from the root (each walk opens "/" first), whether any file or folder below the
// folder the author named is made, written or moved by its path instead of relative to the folder
// the walk held, and whether a staging folder of the program's is ever made inside another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "document/AgreedDestinations.h"
#include "document/DiskFaults.h"
#include "document/SurveyDocument.h"
#include "support/TestSupport.h"

namespace {

// What one traced run did.
struct Traced {
    int walks = 0;
    // Where each walk went: the last folder it held.
    QStringList walked;
    // The calls that named a place below the folder the author named by its path.
    QStringList byPath;
    // The staging folders made inside another staging folder.
    QStringList nested;
};

// The trace of a run that writes below `named`: its walks, and what it made, wrote or moved there
// by path.
Traced Read(const QString& trace, const QString& named) {
    Traced traced;
    static const QRegularExpression walk(R"re(openat\(AT_FDCWD(<[^>]*>)?, "/", [^)]*O_PATH)re");
    static const QRegularExpression held(R"re(O_PATH[^)]*\) = \d+<([^>]*)>)re");
    static const QRegularExpression writing(
        R"re(^(?:\[pid +\d+\] |\d+ +)?(openat|open|creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|fchmodat|chmod)\((?:AT_FDCWD(?:<[^>]*>)?, )?"([^"]*)")re");
    static const QRegularExpression stagingTwice(
        R"re(/\.orvenda-[A-Za-z0-9]{24}/(.*/)?\.orvenda-[A-Za-z0-9]{24})re");
    static const QRegularExpression made(
        R"re(mkdir(?:at)?\((?:[^<,]*<([^>]*)>, |AT_FDCWD[^,]*, )?"([^"]*)")re");
    for (const QString& line : trace.split('\n')) {
        if (walk.match(line).hasMatch()) {
            ++traced.walks;
            traced.walked << "/";
        } else if (const QRegularExpressionMatch step = held.match(line);
                   step.hasMatch() && traced.walks > 0) {
            traced.walked.last() = step.captured(1);
        }
        if (const QRegularExpressionMatch call = writing.match(line); call.hasMatch()) {
            const QString name = call.captured(2);
            const bool writes = call.captured(1) != QLatin1String("openat") && call.captured(1) != "open"
                                    ? true
                                    : line.contains(QRegularExpression("O_WRONLY|O_RDWR|O_CREAT"));
            // The survey's own file and journal are SQLite's, which opens them by the names it is given,
            // and the survey's lock stands beside the file by its name.
            static const QRegularExpression sqlites(R"re(\.ovs(-journal|\.lock)?$)re");
            if (writes && name.startsWith(named + QLatin1Char('/')) && !sqlites.match(name).hasMatch()) {
                traced.byPath << line;
            }
        }
        if (const QRegularExpressionMatch mkdir = made.match(line); mkdir.hasMatch()) {
            const QString at = mkdir.captured(1).isEmpty()
                                   ? mkdir.captured(2)
                                   : mkdir.captured(1) + QLatin1Char('/') + mkdir.captured(2);
            if (stagingTwice.match(at).hasMatch()) {
                traced.nested << line;
            }
        }
    }
    return traced;
}

class OneWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString why = StraceUnavailable(); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        survey = root.file("Survey.ovs");
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 4));
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        server = AgreedDestinations::ServerAddress(&document.Connection());
        deep = root.file("a/b/c/d");
        ASSERT_TRUE(QDir().mkpath(deep));
    }

    // The run under strace, the trace read for the folder the author named.
    Traced Run(const QStringList& arguments) {
        const QString log = root.file("trace");
        QFile::remove(log);
        const ProgramRun run = TracedOvstool(
            arguments, {},
            "openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,fchmodat,chmod",
            {"-y", "-s", "4096", "-o", log});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return Read(QString::fromLocal8Bit(FileBytes(log)), deep);
    }

    TempFolder root;
    QString survey;
    QString server;
    QString deep;
};

// Each run walks from the root about once per folder the author names: the web survey's folder
// (and the folder above it, where its files wait), a report's folder, Save As's and an export's
// folder; every file and folder below it is made and placed relative to the folder held.
TEST_F(OneWalk, EachRunWalksOncePerFolderNamedAndWritesNothingByPathBelowIt) {
    struct Case {
        const char* what;
        QStringList arguments;
        int most;
    };
    const QString web = deep + "/web";
    const std::vector<Case> cases = {
        {"generate", {"generate", "--database", server, survey, web}, 3},
        {"generate again over its own folder", {"generate", "--database", server, survey, web}, 3},
        {"html report", {"export", "html", survey, deep + "/report.html"}, 1},
        {"save-as", {"save-as", survey, deep + "/Copy.ovs"}, 1},
        {"csv", {"export", "csv", survey, deep + "/results.csv"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Traced traced = Run(c.arguments);
        std::printf(
            "%s: %d walks from the root, %lld writes by path below the folder, %lld staging folders inside "
            "another\n",
            c.what, traced.walks, static_cast<long long>(traced.byPath.size()),
            static_cast<long long>(traced.nested.size()));
        EXPECT_LE(traced.walks, c.most) << traced.walked.join('\n').toStdString();
        EXPECT_TRUE(traced.byPath.isEmpty()) << traced.byPath.join('\n').toStdString();
        EXPECT_TRUE(traced.nested.isEmpty()) << traced.nested.join('\n').toStdString();
    }
}

}  // namespace
