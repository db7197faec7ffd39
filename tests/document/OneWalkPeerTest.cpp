// The writers of ovstool under strace, into a folder four levels below the root: how often a run
// walks the way from the root (each walk opens "/" first), whether any file or folder below the
// folder the author named is made, written or moved by its path instead of relative to the folder
// the walk held, and whether a staging folder of the program's is ever made inside another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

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
    static const QRegularExpression walk(
        R"re(openat\(AT_FDCWD(<[^>]*>)?, "/", [^)]*O_PATH[^)]*\) = (\d+))re");
    // A step of a walk goes on from the folder its last step held.
    static const QRegularExpression held(
        R"re(openat\((\d+)<[^>]*>, "[^"]*", [^)]*O_PATH[^)]*\) = (\d+)<([^>]*)>)re");
    QString walking;
    static const QRegularExpression writing(
        R"re(^(?:\[pid +\d+\] |\d+ +)?(openat|open|creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|fchmodat|chmod)\((?:AT_FDCWD(?:<[^>]*>)?, )?"([^"]*)")re");
    static const QRegularExpression stagingTwice(
        R"re(/\.orvenda-[A-Za-z0-9]{24}/(.*/)?\.orvenda-[A-Za-z0-9]{24})re");
    static const QRegularExpression made(
        R"re(mkdir(?:at)?\((?:[^<,]*<([^>]*)>, |AT_FDCWD[^,]*, )?"([^"]*)")re");
    for (const QString& line : trace.split('\n')) {
        if (const QRegularExpressionMatch start = walk.match(line); start.hasMatch()) {
            ++traced.walks;
            traced.walked << "/";
            walking = start.captured(2);
        } else if (const QRegularExpressionMatch step = held.match(line);
                   step.hasMatch() && traced.walks > 0 && step.captured(1) == walking) {
            traced.walked.last() = step.captured(3);
            walking = step.captured(2);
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
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            server = AgreedDestinations::ServerAddress(&document.Connection());
        }
        deep = root.file("a/b/c/d");
        ASSERT_TRUE(QDir().mkpath(deep));
        // The program's default template package is made once, at its first start on the
        // computer; the runs below find it there, as every later run does.
        const ProgramRun first =
            RunProgram(OvstoolPath(), {"generate", "--database", server, survey, root.file("first")});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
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

// Each run walks from the root once per folder it judges, and once in all to the folder the
// author named for what it writes: the web survey's folder (through the folder above it, where its
// files wait), a report's folder, Save As's and an export's folder. Besides: the survey's own
// folder, judged once as it opens (whoever may change it may replace the survey), and the
// program's own folders where a run writes there (the agreed destinations and a template's
// default files for a web survey, this computer's record of a copy for Save As). Every file and
// folder below the named folder is made and placed relative to the folder held.
TEST_F(OneWalk, EachRunWalksOncePerFolderNamedAndWritesNothingByPathBelowIt) {
    struct Case {
        const char* what;
        QStringList arguments;
        // The walks to the program's own folders.
        int own;
    };
    const QString web = deep + "/web";
    const std::vector<Case> cases = {
        {"generate", {"generate", "--database", server, survey, web}, 2},
        {"generate again over its own folder", {"generate", "--database", server, survey, web}, 2},
        {"html report", {"export", "html", survey, deep + "/report.html"}, 0},
        {"save-as", {"save-as", survey, deep + "/Copy.ovs"}, 1},
        {"csv", {"export", "csv", survey, deep + "/results.csv"}, 0},
    };
    const QString surveys = QFileInfo(survey).absolutePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Traced traced = Run(c.arguments);
        const qsizetype named =
            traced.walked.filter(QRegularExpression("^" + QRegularExpression::escape(deep) + "(/|$)")).size();
        const qsizetype opened = traced.walked.count(surveys);
        std::printf(
            "%s: %d walks from the root (%lld to the folder named, %lld to the survey's as it opens, %lld to "
            "the "
            "program's own), %lld writes by path below the folder, %lld staging folders inside another\n",
            c.what, traced.walks, static_cast<long long>(named), static_cast<long long>(opened),
            static_cast<long long>(traced.walks - named - opened),
            static_cast<long long>(traced.byPath.size()), static_cast<long long>(traced.nested.size()));
        EXPECT_EQ(named, 1) << traced.walked.join('\n').toStdString();
        EXPECT_EQ(opened, 1) << traced.walked.join('\n').toStdString();
        EXPECT_EQ(traced.walks - named - opened, c.own) << traced.walked.join('\n').toStdString();
        EXPECT_EQ(QSet<QString>(traced.walked.begin(), traced.walked.end()).size(), traced.walked.size())
            << "a folder walked twice:\n"
            << traced.walked.join('\n').toStdString();
        EXPECT_TRUE(traced.byPath.isEmpty()) << traced.byPath.join('\n').toStdString();
        EXPECT_TRUE(traced.nested.isEmpty()) << traced.nested.join('\n').toStdString();
    }
}

}  // namespace
