// Every writer of ovstool (each kind of export, the web survey, a question file, the invitee list)
// run by an author who is not root, dropped to a user of their own by setpriv, beside "nobody" in
// a shared folder with the sticky bit: the modes of what each run makes under the umasks 077, 002
// and 022; another user's folder at the name or at a name the program derives, or another user's
// link to a folder of the author's there, refused in words and never written into; and a link
// nobody makes at a name after the writer's checks, just before the file goes into place, neither
// followed nor replaced. Nothing of the program's own is left behind by any of them, and a web
// survey killed before its files are placed leaves nothing inside its folder where the folder's
// parent can hold them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

#include "document/AgreedDestinations.h"
#include "document/DiskFaults.h"
#include "document/OtherUsers.h"
#include "document/SurveyDocument.h"
#include "support/FolderCases.h"
#include "support/SmallDisk.h"

namespace {

// One writer: the ovstool command for the survey and the name the author gives (OUT), the folders
// it names itself beside or inside OUT, and whether OUT is a folder the author makes first.
struct Writer {
    const char* what;
    std::function<QStringList(const QString& survey, const QString& out)> command;
    QString name;
    QStringList derived;
    // OUT is a folder, which the author makes first (namedFolder) or the writer makes.
    bool outIsFolder = false;
    bool namedFolder = false;
    // A folder at OUT is taken as the folder to write into.
    bool takesAFolder = false;
};

std::vector<Writer> Writers(const QString& server) {
    const auto exporting = [](const char* kind) {
        return [kind](const QString& survey, const QString& out) {
            return QStringList{"export", kind, survey, out};
        };
    };
    return {
        {"csv", exporting("csv"), "results.csv", {}},
        {"txt", exporting("txt"), "results.txt", {}},
        {"pdf", exporting("pdf"), "results.pdf", {}},
        {"pdf-details into one file", exporting("pdf-details"), "details.pdf", {}, false, false, true},
        {"pdf-details into a folder", exporting("pdf-details"), "details", {}, true, true},
        {"html", exporting("html"), "rep.html", {"rep_Images"}},
        {"html-pages", exporting("html-pages"), "rep.html", {"rep_Images", "rep_Pages"}},
        {"html-details", exporting("html-details"), "det.html", {"det.html_Images"}},
        {"html-details-pages", exporting("html-details-pages"), "pages", {"pages/pages_Images"}, true},
        {"web survey",
         [server](const QString& survey, const QString& out) {
             return QStringList{"generate", "--database", server, survey, out};
         },
         "web",
         {"web/resources"},
         true},
        {"question file",
         [](const QString& survey, const QString& out) {
             return QStringList{"export-question", survey, "1", out};
         },
         "question.ove",
         {}},
        {"invitee list",
         [](const QString& survey, const QString& out) {
             return QStringList{"export-invitees", survey, out};
         },
         "invitees.csv",
         {}},
    };
}

// Every writer, with Save As of `survey` and New, which write a survey file of their own.
std::vector<Writer> WritersOfFiles(const QString& server, const QString& survey) {
    std::vector<Writer> writers = Writers(server);
    writers.push_back({"Save As",
                       [survey](const QString&, const QString& out) {
                           return QStringList{"save-as", survey, out};
                       },
                       "Copy.ovs",
                       {}});
    writers.push_back({"New",
                       [](const QString&, const QString& out) {
                           return QStringList{"new", "--force", out};
                       },
                       "New.ovs",
                       {}});
    return writers;
}

// The lines of an error stream that are the program's (the sanitizer's notes left out).
QString Told(const QByteArray& err) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(err).split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith("==") && !line.startsWith("QStandardPaths: ")) {
            lines << line;
        }
    }
    return lines.join('\n');
}

QByteArray Path(const QString& path) {
    return QFile::encodeName(path);
}

// The staging folders of the program's under folder, by their names (the author's, whom
// OwnTemporaries of the test's user does not take for its own).
QStringList StagingFolders(const QString& folder) {
    return TreeEntries(folder).filter(QRegularExpression("(^|/)\\.orvenda-[A-Za-z0-9]{24}$"));
}

// A folder mounted at another for the object's lifetime (a bind mount: the same disk, another
// mount).
class BindMount {
  public:
    BindMount(const QString& from, QString at) : at_(std::move(at)) {
        mounted_ = RunProgram("mount", {"--bind", from, at_}).exitCode == 0;
    }
    ~BindMount() {
        if (mounted_) {
            RunProgram("umount", {"-l", at_});
        }
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Mounted() const { return mounted_; }

  private:
    QString at_;
    bool mounted_ = false;
};

// A child running as another user that does a swap over and over, as fast as it can, until the
// object goes or Stop is called.
class SwappingProcess {
  public:
    SwappingProcess(uid_t uid, gid_t gid, const std::function<bool()>& swap) {
        int stop[2];
        int count[2];
        if (::pipe(stop) != 0 || ::pipe(count) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(stop[1]);
            ::close(count[0]);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            long swaps = 0;
            char ignored = 0;
            if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0) {
                while (::read(stop[0], &ignored, 1) < 0 && errno == EAGAIN) {
                    swaps += swap() ? 1 : 0;
                }
            }
            (void)!::write(count[1], &swaps, sizeof(swaps));
            ::_exit(0);
        }
        ::close(stop[0]);
        ::close(count[1]);
        stop_ = stop[1];
        count_ = count[0];
    }
    ~SwappingProcess() { Stop(); }
    // Stops the child: the swaps it made.
    long Stop() {
        if (pid_ <= 0) {
            return 0;
        }
        ::close(stop_);
        long swaps = 0;
        (void)!::read(count_, &swaps, sizeof(swaps));
        ::close(count_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return swaps;
    }
    SwappingProcess(const SwappingProcess&) = delete;
    SwappingProcess& operator=(const SwappingProcess&) = delete;

  private:
    pid_t pid_ = -1;
    int stop_ = -1;
    int count_ = -1;
};

// The author is a user who is not root (an id no account has), with a home and a runtime folder
// of their own; the survey, made as this version makes one, is theirs.
class PlacedFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        author = SpareUid();
        authorGroup = SpareGid();
        ASSERT_EQ(::chmod(Path(root.path()).constData(), 0755), 0);
        authorRuntime = MadeFor(root.file("author-runtime"), author, authorGroup, 0700);
        // Made the test's own first: the survey is made there, and all of it handed to the author
        // after (no writer of the program puts a file into a folder another user owns).
        home = MadeFor(root.file("home"), 0, 0, 0700);
        survey = home + "/Survey.ovs";
        ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 6));
        {
            SurveyDocument document;
            ASSERT_TRUE(document.Open(survey));
            server = AgreedDestinations::ServerAddress(&document.Connection());
        }
        const QStringList made = TreeEntries(home) << ".";
        for (const QString& path : made) {
            ASSERT_EQ(::lchown(Path(home + "/" + path).constData(), author, authorGroup), 0)
                << path.toStdString();
        }
        // The author's own file and folder, which a link of nobody's points to.
        own = home + "/private.txt";
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the author's own\n");
        file.close();
        ASSERT_EQ(::chown(Path(own).constData(), author, authorGroup), 0);
        ownFolder = MadeFor(home + "/elsewhere", author, authorGroup, 0700);
    }

    // A folder shared with nobody: every user may write it, and the sticky bit keeps each one's
    // entries theirs.
    QString Shared(const QString& name) { return MadeFor(root.file(name), 0, 0, 01777); }

    // The author's ovstool under the umask (with the environment's further NAME=VALUE settings),
    // with what the run ended with.
    QStringList AsAuthor(mode_t mask, const QStringList& arguments,
                         const QStringList& environment = {}) const {
        return QStringList{"--reuid",
                           QString::number(author),
                           "--regid",
                           QString::number(authorGroup),
                           "--clear-groups",
                           "env",
                           "HOME=" + home,
                           "XDG_DATA_HOME=" + home + "/.local/share",
                           "XDG_CONFIG_HOME=" + home + "/.config",
                           "XDG_CACHE_HOME=" + home + "/.cache",
                           "XDG_RUNTIME_DIR=" + authorRuntime,
                           "QT_QPA_PLATFORM=offscreen"} +
               environment +
               QStringList{"sh", "-c",
                           QStringLiteral("umask %1 && exec \"$0\" \"$@\"").arg(mask, 3, 8, QChar('0')),
                           OvstoolPath()} +
               arguments;
    }
    ProgramRun Run(mode_t mask, const QStringList& arguments, const QStringList& environment = {}) const {
        return RunProgram("setpriv", AsAuthor(mask, arguments, environment));
    }

    // The entries under folder that were not in `before` and do not have what the umask gives, and
    // anything of the program's own left there.
    static QStringList Wrong(const QString& folder, const QStringList& before, mode_t mask) {
        QStringList wrong;
        for (const QString& name : TreeEntries(folder)) {
            if (before.contains(name)) {
                continue;
            }
            struct stat found {};
            if (::lstat(Path(folder + "/" + name).constData(), &found) != 0) {
                continue;
            }
            const mode_t expected = S_ISDIR(found.st_mode) ? (0777 & ~mask) : (0666 & ~mask);
            if ((found.st_mode & 07777) != expected || !(S_ISDIR(found.st_mode) || S_ISREG(found.st_mode)) ||
                name.contains(QRegularExpression("(^|/)\\.orvenda"))) {
                wrong << QStringLiteral("%1 %2").arg(name).arg(found.st_mode & 07777, 4, 8, QChar('0'));
            }
        }
        return wrong;
    }

    TempFolder root;
    uid_t author = 0;
    gid_t authorGroup = 0;
    QString authorRuntime;
    QString home;
    QString survey;
    QString server;
    QString own;
    QString ownFolder;
};

// Into a plain folder of the author's, every file a writer makes gets what the umask leaves of
// 0666 and every folder what it leaves of 0777: the web survey's class file with the database
// login, a report's pictures and the folders they stand in alike, and an export whatever the
// length of its name.
TEST_F(PlacedFiles, EveryWriterGivesWhatTheUmaskGives) {
    int round = 0;
    for (const mode_t mask : {mode_t(077), mode_t(002), mode_t(022)}) {
        for (const Writer& writer : Writers(server)) {
            SCOPED_TRACE(QStringLiteral("%1 under umask %2")
                             .arg(writer.what)
                             .arg(mask, 3, 8, QChar('0'))
                             .toStdString());
            const QString folder =
                MadeFor(root.file(QStringLiteral("plain%1").arg(++round)), author, authorGroup, 0755);
            const QString out = folder + "/" + writer.name;
            if (writer.namedFolder) {
                MadeFor(out, author, authorGroup, 0755);
            }
            const QStringList before = TreeEntries(folder);
            const ProgramRun run = Run(mask, writer.command(survey, out));
            ASSERT_EQ(run.exitCode, 0) << Told(run.err.toUtf8()).toStdString();
            EXPECT_GT(TreeEntries(folder).size(), before.size());
            EXPECT_EQ(Wrong(folder, before, mask), QStringList());
        }
        // A name that leaves no room beside it for a probe of the program's own (the staged file's
        // name is 255 bytes long at the longest) gets what any other gets.
        for (const int length : {244, 246, 248}) {
            SCOPED_TRACE(QStringLiteral("an export %1 bytes long under umask %2")
                             .arg(length)
                             .arg(mask, 3, 8, QChar('0'))
                             .toStdString());
            const QString folder =
                MadeFor(root.file(QStringLiteral("plain%1").arg(++round)), author, authorGroup, 0755);
            const ProgramRun run =
                Run(mask, {"export", "csv", survey, folder + "/" + QString(length - 4, QChar('r')) + ".csv"});
            ASSERT_EQ(run.exitCode, 0) << Told(run.err.toUtf8()).toStdString();
            EXPECT_EQ(TreeEntries(folder).size(), 1);
            EXPECT_EQ(Wrong(folder, {}, mask), QStringList());
        }
    }
}

// The author's folder carries a default access list naming nobody, which every file or folder made
// in it would take as its own whatever the umask says. One that lets nobody write is judged as the
// folder's own list: every writer, Save As and New among them, refuses the folder in words that
// name the list, and nothing is made. One that lets nobody read only takes the files, each with
// what the umask gives and no entry of nobody's (getfacl of what was made), under umask 022 and 077
// alike; the survey's journal, made by the program, follows the survey's mode.
TEST_F(PlacedFiles, AFoldersDefaultAccessListIsJudgedAsItsOwnAndHandsNothingOn) {
    if (RunProgram("setfacl", {"--version"}).exitCode != 0) {
        GTEST_SKIP() << "setfacl is not installed (package acl)";
    }
    std::vector<Writer> writers = WritersOfFiles(server, survey);
    const auto facl = [](const QString& path) {
        return RunProgram("getfacl", {"--omit-header", "--absolute-names", "-p", path}).out;
    };
    int round = 0;
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        for (const bool writes : {true, false}) {
            for (const Writer& writer : writers) {
                SCOPED_TRACE(QStringLiteral("%1 under umask %2, nobody %3 by the default list")
                                 .arg(writer.what)
                                 .arg(mask, 3, 8, QChar('0'))
                                 .arg(writes ? "writing" : "reading")
                                 .toStdString());
                const QString folder =
                    MadeFor(root.file(QStringLiteral("listed%1").arg(++round)), author, authorGroup, 0755);
                ASSERT_EQ(RunProgram("setfacl", {"-d", "-m", writes ? "u:nobody:rwx" : "u:nobody:rx", folder})
                              .exitCode,
                          0);
                const QString out = folder + "/" + writer.name;
                if (writer.namedFolder) {
                    MadeFor(out, author, authorGroup, 0755);
                }
                const QStringList before = TreeEntries(folder);
                const ProgramRun run = Run(mask, writer.command(survey, out));
                const QString told = Told(run.err.toUtf8()) + run.out;
                if (writes) {
                    EXPECT_NE(run.exitCode, 0);
                    EXPECT_TRUE(
                        told.contains(QStringLiteral("the default access list of the folder \"%1\" lets the "
                                                     "user \"nobody\" write whatever is made in it")
                                          .arg(folder),
                                      Qt::CaseInsensitive))
                        << told.toStdString();
                    EXPECT_EQ(TreeEntries(folder), before) << "nothing made there";
                    continue;
                }
                ASSERT_EQ(run.exitCode, 0) << told.toStdString();
                EXPECT_GT(TreeEntries(folder).size(), before.size());
                EXPECT_EQ(Wrong(folder, before, mask), QStringList());
                for (const QString& made : TreeEntries(folder)) {
                    if (!before.contains(made)) {
                        EXPECT_FALSE(facl(folder + "/" + made).contains("nobody"))
                            << made.toStdString() << ":\n"
                            << facl(folder + "/" + made).toStdString();
                    }
                }
            }
        }
    }
    // A survey already in such a folder, written: the journal the program makes for it has the
    // survey's mode, and no entry of nobody's.
    const QString folder = MadeFor(root.file("journal"), 0, 0, 0755);
    ASSERT_EQ(RunProgram("setfacl", {"-d", "-m", "u:nobody:rwx", folder}).exitCode, 0);
    const QString kept = folder + "/Kept.ovs";
    ASSERT_TRUE(QFile::copy(survey, kept));
    ASSERT_EQ(::chmod(Path(kept).constData(), 0640), 0);
    ASSERT_EQ(RunProgram("setfacl", {"-b", kept}).exitCode, 0);
    SurveyDocument document;
    ASSERT_TRUE(document.Open(kept));
    ASSERT_TRUE(document.Connection().Execute("UPDATE verdcontrol SET valor = valor WHERE 1"));
    struct stat journal {};
    ASSERT_EQ(::lstat(Path(kept + "-journal").constData(), &journal), 0) << "the write's journal";
    EXPECT_EQ(journal.st_mode & 0777, 0640);
    EXPECT_FALSE(facl(kept + "-journal").contains("nobody")) << facl(kept + "-journal").toStdString();
    document.Close();
}

// In the shared folder nobody makes a folder first (one every user may write, or one only nobody
// may write), or a link to a folder of the author's, at the name a writer takes or at a name it
// derives. The run fails saying whose the entry is (never only that permission was denied);
// nothing is put into nobody's folder or through the link, and nothing of the program's own is
// left.
TEST_F(PlacedFiles, AnotherUsersFolderOrLinkAtANameTakesNothingAndIsNamed) {
    int round = 0;
    for (const Writer& writer : Writers(server)) {
        QStringList names = writer.derived;
        names.prepend(writer.name);
        for (const QString& name : names) {
            for (const mode_t folderMode : {mode_t(0777), mode_t(0755), mode_t(0)}) {
                const bool link = folderMode == 0;
                SCOPED_TRACE(
                    QStringLiteral("%1, nobody's %2 at %3")
                        .arg(writer.what, link ? "link" : "folder " + QString::number(folderMode, 8), name)
                        .toStdString());
                const QString share = Shared(QStringLiteral("share%1").arg(++round));
                const QString out = share + "/" + writer.name;
                // A name inside the folder the author names: that folder shared in its turn.
                if (name.startsWith(writer.name + "/")) {
                    MadeFor(out, author, authorGroup, 01777);
                }
                const QByteArray planted = Path(share + "/" + name);
                OtherUserProcess nobody;
                ASSERT_TRUE(nobody.Start([&] {
                    return link ? ::symlink(Path(ownFolder).constData(), planted.constData()) == 0
                                : ::mkdir(planted.constData(), 0700) == 0 &&
                                      ::chmod(planted.constData(), folderMode) == 0;
                }));

                const ProgramRun run = Run(022, writer.command(survey, out));
                EXPECT_NE(run.exitCode, 0);
                const QString told = Told(run.err.toUtf8()) + run.out;
                const bool fileName = name == writer.name && !writer.outIsFolder && !writer.takesAFolder;
                const QString expected =
                    fileName ? QStringLiteral("there is %1 of another user's (\"nobody\") at that place")
                                   .arg(link ? "a link" : "a folder")
                             : QStringLiteral("the folder \"%1\" is another user's (\"nobody\")")
                                   .arg(share + "/" + name);
                EXPECT_TRUE(told.contains(expected)) << told.toStdString();
                if (!link) {
                    EXPECT_EQ(QDir(share + "/" + name)
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                              QStringList())
                        << "nothing put into nobody's folder";
                }
                EXPECT_EQ(QDir(ownFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList())
                    << "nothing written through the link";
                EXPECT_EQ(OwnTemporaries(share), QStringList());
            }
        }
    }
}

// The writer has made every check it makes before a file goes into place; then, just before the
// file or the folder made aside is put at its name, nobody makes a link there, to the author's
// own file or folder. The link is neither followed nor replaced: the run fails saying whose link
// stands there, and what it points to stays as it was.
TEST_F(PlacedFiles, ALinkNobodyMakesAtANameAfterTheChecksIsNeitherFollowedNorReplaced) {
    int round = 0;
    for (const Writer& writer : Writers(server)) {
        if (writer.outIsFolder) {
            continue;  // the author's own folder, which nobody may write in
        }
        QStringList names = writer.derived;
        names.prepend(writer.name);
        for (const QString& name : names) {
            SCOPED_TRACE(QStringLiteral("%1, nobody's link at %2").arg(writer.what, name).toStdString());
            const QString share = Shared(QStringLiteral("linked%1").arg(++round));
            const QString place = share + "/" + name;
            const bool file = name == writer.name;
            const QByteArray target = Path(file ? own : ownFolder);
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ORVENDA_OVSTOOL_HOLD_BEFORE_PLACING", "1");
            run.setProcessEnvironment(environment);
            run.start("setpriv", AsAuthor(022, writer.command(survey, share + "/" + writer.name)));
            ASSERT_TRUE(run.waitForStarted(30000));
            std::unique_ptr<OtherUserProcess> nobody;
            QByteArray pending;
            while (run.state() != QProcess::NotRunning) {
                run.waitForReadyRead(100);
                pending += run.readAllStandardOutput();
                for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                    const QString line = QString::fromUtf8(pending.left(end));
                    pending.remove(0, end + 1);
                    if (line == "placing " + place && !nobody) {
                        nobody = std::make_unique<OtherUserProcess>();
                        ASSERT_TRUE(nobody->Start(
                            [&] { return ::symlink(target.constData(), Path(place).constData()) == 0; }));
                    }
                    if (line.startsWith("placing ")) {
                        run.write("\n");
                    }
                }
            }
            run.waitForFinished(120000);
            ASSERT_TRUE(nobody) << "the run never came to place " << place.toStdString();
            EXPECT_NE(run.exitCode(), 0);
            const QString told = Told(run.readAllStandardError());
            EXPECT_TRUE(
                told.contains(QStringLiteral("there is a link of another user's (\"nobody\") at that place")))
                << told.toStdString();
            EXPECT_TRUE(QFileInfo(place).isSymLink());
            EXPECT_EQ(FileBytes(own), "the author's own\n");
            EXPECT_EQ(QDir(ownFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
            EXPECT_EQ(OwnTemporaries(share), QStringList());
        }
    }
}

// Every writer of ovstool, Save As and New among them, with the way to its place holding a folder
// that someone else may change: the folder the author names, or the one above it (where a writer
// that makes its folder makes it). A folder every user or others may write without the sticky bit,
// another user's folder, or one an access list lets another user write takes nothing: the run
// fails in words that name the folder (and whose it is, or who may write it), and nothing is made
// there. A folder with the sticky bit, or one the author's group may write, takes the files, and
// the user nobody can take over nothing of them afterwards.
TEST_F(PlacedFiles, EveryWriterJudgesTheWholeWayToItsPlace) {
    if (RunProgram("setfacl", {"--version"}).exitCode != 0) {
        GTEST_SKIP() << "setfacl is not installed (package acl)";
    }
    const uid_t nobody = OtherUserProcess::Uid();
    std::vector<Writer> writers = WritersOfFiles(server, survey);
    writers.push_back({"the PHP files",
                       [this](const QString&, const QString& out) {
                           return QStringList{"generate-php", "--database", server, survey, out};
                       },
                       "php",
                       {"php/resources"},
                       true});
    int round = 0;
    for (const FolderCases::Case& way : FolderCases::All()) {
        for (const bool above : {false, true}) {
            for (const Writer& writer : writers) {
                SCOPED_TRACE(
                    QStringLiteral("%1, the %2 %3")
                        .arg(writer.what, above ? "folder above the one named" : "folder named", way.what)
                        .toStdString());
                // The folder made so, and the place the author names in it or below it.
                const QString judged = QStringLiteral("way%1").arg(++round);
                const uid_t owner = way.nobodys ? nobody : above ? 0 : author;
                const QString folder = MadeFor(root.file(judged), owner, authorGroup, way.mode);
                if (way.acl != nullptr) {
                    ASSERT_EQ(RunProgram("setfacl", {"-m", way.acl, folder}).exitCode, 0);
                }
                QString out = folder + "/" + writer.name;
                if (above && !writer.outIsFolder) {
                    out = MadeFor(folder + "/named", author, authorGroup, 0755) + "/" + writer.name;
                }
                if (writer.namedFolder) {
                    MadeFor(out, author, authorGroup, 0755);
                } else if (writer.outIsFolder && !above) {
                    // The folder the author names is the one judged itself.
                    out = folder;
                }
                const QStringList before = TreeEntries(folder);

                const ProgramRun run = Run(022, writer.command(survey, out));
                const QString told = Told(run.err.toUtf8()) + run.out;
                if (way.refusal.isEmpty()) {
                    EXPECT_EQ(run.exitCode, 0) << told.toStdString();
                    EXPECT_GT(TreeEntries(folder).size(), before.size());
                    // Nothing of it is nobody's to take: the place, nor the folder named above it.
                    const QByteArray place = Path(out);
                    const QByteArray named = Path(QFileInfo(out).absolutePath());
                    OtherUserProcess taker;
                    EXPECT_TRUE(taker.Start([&] {
                        return ::rename(place.constData(), (place + ".taken").constData()) != 0 &&
                               ::unlink(place.constData()) != 0 &&
                               (!above || ::rename(named.constData(), (named + ".taken").constData()) != 0);
                    })) << "nobody took it over";
                } else {
                    EXPECT_NE(run.exitCode, 0);
                    EXPECT_TRUE(told.contains(way.refusal.arg(root.file(judged)), Qt::CaseInsensitive))
                        << told.toStdString();
                    EXPECT_EQ(TreeEntries(folder), before) << "nothing made there";
                }
                EXPECT_EQ(StagingFolders(root.path()), QStringList());
            }
        }
    }
}

// Someone else's process swaps the author's folder for a link to a folder of their own, and back,
// over and over, while the author's writers run into it: in a folder every user may write, or in
// nobody's, which is on the way to the author's folder, nothing is written, told in the words
// that name that folder; in a folder with the sticky bit nobody can swap anything and the files
// are written. In no round does anything land in nobody's folder.
TEST_F(PlacedFiles, AFolderOfTheWaySwappedForALinkDuringTheRunTakesNothingElsewhere) {
    const uid_t nobody = OtherUserProcess::Uid();
    const QString theirs = MadeFor(root.file("theirs"), nobody, NobodyGroup(), 0777);
    const struct {
        const char* what;
        uid_t owner;
        mode_t mode;
        QString refusal;  // %1 the folder; empty: written
    } parents[] = {
        {"every user may write", 0, 0777,
         "every user may write the folder \"%1\" (its mode is 0777, without the sticky bit)"},
        {"nobody's", nobody, 0755, "the folder \"%1\" is another user's (\"nobody\")"},
        {"with the sticky bit", 0, 01777, {}},
    };
    const struct {
        const char* what;
        QString name;  // in the author's folder
        std::function<QStringList(const QString& out)> command;
    } writers[] = {
        {"the web survey", "web",
         [&](const QString& out) {
             return QStringList{"generate", "--database", server, survey, out};
         }},
        {"a report with its pictures", "rep.html",
         [&](const QString& out) {
             return QStringList{"export", "html", survey, out};
         }},
        {"delimited text", "results.csv",
         [&](const QString& out) {
             return QStringList{"export", "csv", survey, out};
         }},
        {"Save As", "Copy.ovs",
         [&](const QString& out) {
             return QStringList{"save-as", survey, out};
         }},
    };
    constexpr int kRounds = 6;
    int round = 0;
    for (const auto& parent : parents) {
        long swaps = 0;
        for (const auto& writer : writers) {
            for (int i = 0; i < kRounds; ++i) {
                SCOPED_TRACE(QStringLiteral("%1 into the author's folder in a folder %2, round %3")
                                 .arg(writer.what, parent.what)
                                 .arg(i + 1)
                                 .toStdString());
                const QString name = QStringLiteral("race%1").arg(++round);
                const QString folder = MadeFor(root.file(name), parent.owner, authorGroup, parent.mode);
                const QString authors = MadeFor(folder + "/author", author, authorGroup, 0755);
                const QByteArray at = Path(authors);
                const QByteArray aside = Path(authors + ".aside");
                const QByteArray to = Path(theirs);
                ProgramRun run;
                {
                    SwappingProcess racer(nobody, NobodyGroup(), [&] {
                        if (::rename(at.constData(), aside.constData()) != 0) {
                            return false;
                        }
                        const bool linked = ::symlink(to.constData(), at.constData()) == 0;
                        ::usleep(200);
                        if (linked) {
                            ::unlink(at.constData());
                        }
                        ::rename(aside.constData(), at.constData());
                        return true;
                    });
                    run = Run(022, writer.command(authors + "/" + writer.name));
                    swaps += racer.Stop();
                }
                const QString told = Told(run.err.toUtf8()) + run.out;
                if (parent.refusal.isEmpty()) {
                    EXPECT_EQ(run.exitCode, 0) << told.toStdString();
                    EXPECT_TRUE(QFileInfo::exists(authors + "/" + writer.name));
                } else {
                    EXPECT_NE(run.exitCode, 0);
                    EXPECT_TRUE(told.contains(parent.refusal.arg(root.file(name)), Qt::CaseInsensitive))
                        << told.toStdString();
                }
                ASSERT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList())
                    << "nothing in nobody's folder";
            }
        }
        // The swaps happened, where nobody may make them, during the runs.
        EXPECT_EQ(swaps > 0, !parent.refusal.isEmpty()) << swaps << " swaps in a folder " << parent.what;
    }
}

// Create Script killed with every file of the web survey made and none placed yet: the files
// (the class file with the database login among them) wait beside the survey's folder, which the
// author uploads as it stands, wherever its parent takes a staging folder of the author's and a
// rename reaches the folder from there; nothing of the program's own stands inside it. Where the
// parent takes none (the author may not write it) or a rename cannot reach the folder (it is a
// mount point, a bind mount of a folder elsewhere on the same disk among them), they wait inside,
// as the only place left. Either way the next run sweeps what the killed one left and writes the
// whole web survey. A parent every user may write without the sticky bit is on the way to the
// folder: nothing is made, beside the folder or inside it, and nothing written.
TEST_F(PlacedFiles, AKilledWebSurveyLeavesNothingInsideItsFolderWhereItsParentTakesTheFiles) {
    enum class Folder { Plain, FileSystem, BindMount };
    const struct {
        const char* what;
        uid_t parentOwner;
        mode_t parentMode;
        Folder folder;
        bool beside;
        bool refused = false;
    } cases[] = {
        {"in a folder of the author's", author, 0755, Folder::Plain, true},
        {"in a shared folder with the sticky bit", 0, 01777, Folder::Plain, true},
        {"in a folder the author may not write", 0, 0755, Folder::Plain, false},
        {"in a folder every user may write without the sticky bit", 0, 0777, Folder::Plain, false, true},
        {"that is a file system of its own", author, 0755, Folder::FileSystem, false},
        {"that is a bind mount of a folder on the same disk", author, 0755, Folder::BindMount, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("the survey's folder %1").arg(c.what).toStdString());
        const QString parent = MadeFor(root.file(QStringLiteral("parent%1").arg(++round)), c.parentOwner,
                                       authorGroup, c.parentMode);
        const QString web = MadeFor(parent + "/web", author, authorGroup, 0755);
        std::unique_ptr<SmallDisk> disk;
        std::unique_ptr<BindMount> bound;
        if (c.folder == Folder::FileSystem) {
            disk = std::make_unique<SmallDisk>(web, "16m");
            ASSERT_TRUE(disk->Mounted());
            ASSERT_EQ(::chmod(Path(web).constData(), 0755), 0);
        } else if (c.folder == Folder::BindMount) {
            bound = std::make_unique<BindMount>(
                MadeFor(root.file(QStringLiteral("elsewhere%1").arg(round)), author, authorGroup, 0755), web);
            ASSERT_TRUE(bound->Mounted());
        }
        ASSERT_EQ(::chown(Path(web).constData(), author, authorGroup), 0);
        const QStringList command{"generate", "--database", server, survey, web};

        const ProgramRun killed = Run(022, command, {"ORVENDA_OVSTOOL_KILL_BEFORE_PLACING=1"});
        if (c.refused) {
            EXPECT_NE(killed.exitCode, 9) << "refused before anything was made to be placed";
            EXPECT_NE(killed.exitCode, 0);
            EXPECT_TRUE(Told(killed.err.toUtf8())
                            .contains(QStringLiteral("every user may write the folder \"%1\"").arg(parent)))
                << Told(killed.err.toUtf8()).toStdString();
            EXPECT_EQ(TreeEntries(parent), QStringList{"web"});
            continue;
        }
        ASSERT_EQ(killed.exitCode, 9) << Told(killed.err.toUtf8()).toStdString();
        const QStringList left = StagingFolders(parent);
        ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
        EXPECT_EQ(QFileInfo(left.first()).path().toStdString(), c.beside ? "." : "web");
        EXPECT_EQ(
            TreeEntries(parent + "/" + left.first()).filter(QRegularExpression("\\.class\\.php$")).size(), 1)
            << "the class file waits there";
        if (c.beside) {
            EXPECT_EQ(TreeEntries(web).filter(QRegularExpression("(^|/)\\.")), QStringList())
                << "nothing of the program's own inside the survey's folder";
        }

        const ProgramRun again = Run(022, command);
        ASSERT_EQ(again.exitCode, 0) << Told(again.err.toUtf8()).toStdString();
        EXPECT_EQ(StagingFolders(parent), QStringList()) << "the killed run's files are swept";
        EXPECT_EQ(TreeEntries(web).filter(QRegularExpression("(^|/)\\.")), QStringList());
        EXPECT_TRUE(QFileInfo(web + "/install.php").isFile());
        EXPECT_EQ(QDir(web + "/resources").entryList({"*.class.php"}, QDir::Files).size(), 1);
    }
}

// Save As and New in the shared folder, where nobody's file or link stands at the chosen name:
// the author is told what stands there and whose it is, and nobody's entry stays as it was.
TEST_F(PlacedFiles, SaveAsAndNewNameAnotherUsersEntryAtTheName) {
    const struct {
        const char* what;
        QStringList command;  // before the chosen name
        QString said;
    } commands[] = {
        {"Save As", {"save-as", survey}, "Error: Unable to save this survey. There"},
        {"New", {"new", "--force"}, "Error: The database could not be created,there"},
    };
    const QByteArray ownPath = Path(own);
    const std::pair<const char*, std::function<bool(const QByteArray&)>> entries[] = {
        {"a file",
         [](const QByteArray& name) {
             const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
             return fd >= 0 && ::close(fd) == 0 && ::chmod(name.constData(), 0666) == 0;
         }},
        {"a link",
         [&](const QByteArray& name) { return ::symlink(ownPath.constData(), name.constData()) == 0; }},
    };
    int round = 0;
    for (const auto& command : commands) {
        for (const auto& [kind, plant] : entries) {
            SCOPED_TRACE(QStringLiteral("%1 over %2 of nobody's").arg(command.what, kind).toStdString());
            const QString chosen = Shared(QStringLiteral("saved%1").arg(++round)) + "/Copy.ovs";
            OtherUserProcess nobody;
            ASSERT_TRUE(nobody.Start([&] { return plant(Path(chosen)); }));
            struct stat planted {};
            ASSERT_EQ(::lstat(Path(chosen).constData(), &planted), 0);

            const ProgramRun run = Run(022, command.command + QStringList{chosen});
            EXPECT_NE(run.exitCode, 0);
            EXPECT_TRUE(
                Told(run.err.toUtf8())
                    .contains(command.said + QStringLiteral(" is %1 of another user's (\"nobody\") at "
                                                            "that place, and this folder lets only its "
                                                            "owner replace it")
                                                 .arg(kind)))
                << Told(run.err.toUtf8()).toStdString();
            struct stat after {};
            ASSERT_EQ(::lstat(Path(chosen).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, planted.st_ino);
            EXPECT_EQ(FileBytes(own), "the author's own\n");
            EXPECT_EQ(OwnTemporaries(QFileInfo(chosen).absolutePath()), QStringList());
        }
    }
}

}  // namespace
