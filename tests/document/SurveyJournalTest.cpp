// The journal beside the survey: the document's own from the open to the close, played back when
// a writer's killed run left it, and never written, read back into the survey or standing in the
// author's way for good when another local user put something at its name (or at the log's).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <functional>

#include "common/platform/Exceptions.h"
#include "common/platform/StorageFault.h"
#include "common/platform/SurveyFileLock.h"
#include "common/sql/JournalFiles.h"
#include "document/DocumentFixtures.h"
#include "document/OtherUsers.h"
#include "document/Paginas.h"

namespace {

struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Runs SQL on the file through SQLite's own file layer, as any other program would.
void ExecuteWithSqlitesOwnLayer(const QString& path, const char* sql, sqlite3** keptOpen = nullptr) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, "unix"),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (keptOpen != nullptr) {
        *keptOpen = db;
    } else {
        sqlite3_close(db);
    }
}

// The names of the pages as SQLite's own file layer reads the file, with whatever it plays back
// or reads beside it.
QStringList PagesAsSqliteReadsThem(const QString& path) {
    QStringList names;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, "unix") ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT DISTINCT nombre FROM pagddatos ORDER BY 1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

// The pages the author or nobody added, as the program reads the survey.
QStringList AddedPages(const QString& survey) {
    Database db;
    EXPECT_TRUE(db.Connect(survey, Database::OpenMode::ReadOnly));
    return Rows(db,
                "SELECT nombre FROM pagddatos WHERE nombre NOT IN ('Welcome', 'Thank You') ORDER BY pagid");
}

// Adds a page of that name and saves: what became of it.
QString AddPageAndSave(SurveyDocument& document, const QString& name) {
    try {
        Paginas(&document.Connection()).Insertar(name, "Title", "", "", false, "", false, 0);
    } catch (const RuntimeException& failure) {
        return QStringLiteral("refused: ") + StorageFault::TextoParaUsuario(failure);
    }
    const Outcome saved = document.Save();
    return saved.Written() ? QStringLiteral("saved") : QStringLiteral("not saved: ") + saved.Text();
}

// The journal is made with the open, holds its name through every commit and rollback, and goes
// with the close; a document that only reads makes none, and an empty journal a killed run left
// serves the next open and goes with its close.
TEST(KeptJournal, TheJournalHoldsItsNameFromTheOpenToTheClose) {
    DocumentScope scope;
    TempFolder folder;
    const QString survey = folder.file("Poll.ovs");
    const QString journal = survey + "-journal";
    MakeSurvey(survey);
    // Only those who may read the survey read its pages in the journal: its mode and its group.
    const gid_t group = SpareGid();
    ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), 0, group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0640), 0);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        ASSERT_FALSE(document.IsReadOnly());
        const struct stat made = StatusOf(journal);
        EXPECT_TRUE(S_ISREG(made.st_mode));
        EXPECT_EQ(made.st_mode & 07777, 0640u);
        EXPECT_EQ(made.st_gid, group);
        EXPECT_EQ(made.st_size, 0);
        EXPECT_EQ(AddPageAndSave(document, "Saved page"), "saved");
        Paginas(&document.Connection()).Insertar("Unsaved page", "", "", "", false, "", false, 0);
        EXPECT_GT(StatusOf(journal).st_size, 0) << "the transaction's pages";
        document.Revert();
        const struct stat after = StatusOf(journal);
        EXPECT_EQ(after.st_ino, made.st_ino) << "the same file all along";
        EXPECT_EQ(after.st_size, 0);
    }
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    EXPECT_EQ(AddedPages(survey), QStringList{"Saved page"});

    // Only read: a second copy while the first writes, and a file that may not be written.
    {
        SurveyDocument writer;
        ASSERT_TRUE(writer.Open(survey));
        const struct stat held = StatusOf(journal);
        SurveyDocument reader;
        ASSERT_TRUE(reader.Open(survey));
        EXPECT_TRUE(reader.IsHeldElsewhere());
        reader.Close();
        EXPECT_EQ(StatusOf(journal).st_ino, held.st_ino) << "the writer's journal stays its own";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0440), 0);
    {
        SurveyDocument reader;
        ASSERT_TRUE(reader.Open(survey));
        EXPECT_TRUE(reader.IsReadOnly());
        EXPECT_FALSE(Exists(journal));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0640), 0);

    // What a run killed between two transactions leaves: an empty journal of the user's.
    ASSERT_EQ(WriteWholeFile(journal, ""), "");
    const struct stat left = StatusOf(journal);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        EXPECT_TRUE(document.OpenMessages().isEmpty());
        EXPECT_EQ(StatusOf(journal).st_ino, left.st_ino);
        EXPECT_EQ(AddPageAndSave(document, "Another page"), "saved");
    }
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

// A survey that another program left in the log's journal mode is read in that mode, then takes
// the kept journal once the open's checks have passed: its log goes into the file, and nothing of
// that mode is left beside it after the close.
TEST(KeptJournal, ASurveyInTheLogsModeTakesTheKeptJournal) {
    DocumentScope scope;
    TempFolder folder;
    const QString survey = folder.file("Poll.ovs");
    MakeSurvey(survey);
    sqlite3* other = nullptr;
    ExecuteWithSqlitesOwnLayer(survey,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                               "UPDATE pagddatos SET nombre = 'In the log' WHERE pagid = 1;",
                               &other);
    ASSERT_TRUE(Exists(survey + "-wal"));
    // The log must outlive that connection, which would put it into the file as it closes.
    int persist = 1;
    ASSERT_EQ(sqlite3_file_control(other, "main", SQLITE_FCNTL_PERSIST_WAL, &persist), SQLITE_OK);
    sqlite3_close(other);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(survey));
        ASSERT_FALSE(document.IsReadOnly());
        EXPECT_EQ(Scalar(document.Connection(), "PRAGMA journal_mode"), "truncate");
        EXPECT_EQ(Scalar(document.Connection(), "SELECT nombre FROM pagddatos WHERE pagid = 1"),
                  "In the log");
        EXPECT_EQ(AddPageAndSave(document, "Saved page"), "saved");
    }
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
    EXPECT_EQ(FileBytes(survey).mid(18, 2), QByteArray::fromHex("0101")) << "the rollback mode in the file";
    EXPECT_EQ(AddedPages(survey), QStringList({"In the log", "Saved page"}));
}

// A file that is no survey opens nothing, and the journal made for its open goes with it.
TEST(KeptJournal, AnOpenThatFailsLeavesNoJournal) {
    DocumentScope scope;
    TempFolder folder;
    const QString file = folder.file("Notes.ovs");
    ASSERT_EQ(WriteWholeFile(file, "not a survey at all"), "");
    SurveyDocument document;
    EXPECT_FALSE(document.Open(file));
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Notes.ovs"});
}

// Another local user as they really are: "nobody", who may read the author's survey but not write
// it, in a shared folder that everyone may write (0777) or one with the sticky bit (1777), where
// the author cannot remove what others put. The author is a user who is not root.
class OtherUsersJournal : public OtherUsersTest {
  protected:
    void SetUp() override {
        OtherUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        nobodysOwn = MadeFor(root.file("nobody"), OtherUserProcess::Uid(), NobodyGroup(), 0700);
        MakeSurvey(template_);
    }

    // The author's survey, readable by everyone, in a new shared folder of the mode given.
    QString SurveyIn(const QString& name, mode_t folderMode) {
        const QString shared = MadeFor(root.file(name), 0, 0, folderMode);
        const QString path = QDir(shared).filePath("Poll.ovs");
        EXPECT_TRUE(QFile::copy(template_, path));
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), author, authorGroup), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        return path;
    }

    // A copy of the survey that nobody made their own: every page renamed "Planted by nobody".
    QString NobodysCopy(const QString& survey, const QString& name) {
        const QString copy = QDir(nobodysOwn).filePath(name);
        EXPECT_TRUE(QFile::copy(survey, copy));
        ExecuteWithSqlitesOwnLayer(copy, "UPDATE pagddatos SET nombre = 'Planted by nobody'");
        EXPECT_EQ(::chown(QFile::encodeName(copy).constData(), OtherUserProcess::Uid(), NobodyGroup()), 0);
        return copy;
    }

    // A journal made for real: nobody renames the pages of their copy again in a transaction
    // that writes part of itself into the file before it is killed. The journal left is hot and
    // holds nobody's pages, which SQLite plays back into whichever survey it finds them beside.
    QByteArray NobodysHotJournal(const QString& survey) {
        const QString copy = NobodysCopy(survey, "Hot.ovs");
        const AsUserRun killed = RunAsUser(
            OtherUserProcess::Uid(), NobodyGroup(),
            [&] {
                WriteHalfATransaction(copy, "Later");
                return QByteArray("killed in the middle");
            },
            true);
        EXPECT_EQ(killed.answer, "killed in the middle");
        const QByteArray hot = FileBytes(copy + "-journal");
        EXPECT_TRUE(hot.startsWith(QByteArray::fromHex("d9d505f920a163d7"))) << "a journal to be played back";
        // SQLite's own layer plays it into a copy of the author's survey.
        const QString check = root.file("check-journal.ovs");
        EXPECT_TRUE(QFile::copy(survey, check));
        EXPECT_EQ(WriteWholeFile(check + "-journal", hot), "");
        EXPECT_EQ(PagesAsSqliteReadsThem(check), QStringList{"Planted by nobody"});
        return hot;
    }

    // A log made for real: nobody's copy in the log's journal mode, its change still in the log.
    // SQLite's own layer reads it as part of whichever database it finds it beside, even one in
    // the rollback mode.
    QByteArray NobodysLog(const QString& survey) {
        const QString copy = NobodysCopy(survey, "Log.ovs");
        sqlite3* db = nullptr;
        ExecuteWithSqlitesOwnLayer(copy, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", &db);
        sqlite3_exec(db, "UPDATE pagddatos SET nombre = 'Logged by nobody'", nullptr, nullptr, nullptr);
        const QByteArray log = FileBytes(copy + "-wal");
        sqlite3_close(db);
        const QString check = root.file("check-log.ovs");
        EXPECT_TRUE(QFile::copy(survey, check));
        EXPECT_EQ(WriteWholeFile(check + "-wal", log), "");
        EXPECT_EQ(PagesAsSqliteReadsThem(check), QStringList{"Logged by nobody"});
        QFile::remove(check + "-shm");
        return log;
    }

    // Every survey of a test is a copy of this one, so that what nobody made of a copy of their
    // own would go into any of them.
    const QString template_ = root.file("template.ovs");
    QString nobodysOwn;
};

// A child running as nobody (or as the user given) that plants something, at once or once it is
// cued, and tells when it has; it keeps the file it planted open, as one who reads whatever lands
// in it would, and whatever else it opened, until the object goes.
class Planter {
  public:
    // The descriptor of the file to keep, -1 for none, -2 when nothing could be planted.
    using Plant = std::function<int()>;
    static constexpr int kKept = 100;

    Planter() : uid_(OtherUserProcess::Uid()), gid_(NobodyGroup()) {}
    Planter(uid_t uid, gid_t gid) : uid_(uid), gid_(gid) {}
    Planter(const Planter&) = delete;
    Planter& operator=(const Planter&) = delete;

    ~Planter() {
        if (release_ >= 0) {
            ::close(release_);
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    // cue: a byte is awaited there first; told: a byte is written there once planted (or not).
    void Start(const Plant& plant, int cue = -1, int told = -1) {
        int done[2];
        int release[2];
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(release), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(release[1]);
            char byte = 0;
            int kept = -2;
            if (::setgroups(0, nullptr) == 0 && ::setgid(gid_) == 0 && ::setuid(uid_) == 0 &&
                (cue < 0 || ::read(cue, &byte, 1) == 1)) {
                kept = plant();
            }
            if (kept >= 0) {
                ::dup2(kept, kKept);
            }
            const char planted = kept >= -1 ? '1' : '0';
            (void)!::write(done[1], &planted, 1);
            if (told >= 0) {
                (void)!::write(told, &planted, 1);
            }
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(done[1]);
        ::close(release[0]);
        done_ = done[0];
        release_ = release[1];
    }

    // Whether it planted; waits for it.
    bool Planted() {
        if (done_ >= 0) {
            char answer = '0';
            planted_ = ::read(done_, &answer, 1) == 1 && answer == '1';
            ::close(done_);
            done_ = -1;
        }
        return planted_;
    }

    // What the file it keeps holds now, whatever name it has lost.
    QByteArray Kept() const { return FileBytes(QStringLiteral("/proc/%1/fd/%2").arg(pid_).arg(kKept)); }

  private:
    uid_t uid_;
    gid_t gid_;
    pid_t pid_ = -1;
    int done_ = -1;
    int release_ = -1;
    bool planted_ = false;
};

// What the author's run met: opened read only or not, what it was told, what became of a page
// added and saved (and, once cued, of a second one), and what stood beside the survey after the
// close.
QByteArray AuthorsRun(const QString& runtime, const QString& survey, int saved = -1, int planted = -1) {
    UseRuntimeFolder(runtime);
    QStringList told;
    {
        SurveyDocument document;
        if (!document.Open(survey)) {
            return "not opened";
        }
        told << QStringLiteral("read only: %1").arg(document.IsReadOnly());
        told << ToldLines(document.OpenMessages());
        if (!document.IsReadOnly()) {
            told << QStringLiteral("first: ") + AddPageAndSave(document, "First page");
        }
        if (saved >= 0) {
            char byte = '1';
            (void)!::write(saved, &byte, 1);
            (void)!::read(planted, &byte, 1);
            told << QStringLiteral("second: ") + AddPageAndSave(document, "Second page");
        }
    }
    const QStringList beside =
        QDir(QFileInfo(survey).absolutePath())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    told << QStringLiteral("beside: ") + beside.join(',');
    return told.join('\n').toUtf8();
}

// Nobody plants something at the journal's name, before the author opens the survey or while the
// author has it open for writing, between two saves. Nothing planted is ever written or read back:
// what a link points to stays as it was, nobody's files hold what nobody put in them, and the
// survey holds the author's pages and never nobody's. Where the author may remove it (0777) it
// goes and the author's journal takes the name; where it stays (1777, a folder, or a file with
// something to write back, which is never removed), the survey opens read only, saying what
// stands there and whose it is. While the author
// writes, the journal's name is the author's: in a sticky folder the user nobody can neither
// remove it nor take its name; in a folder everyone may write they can, and what they put in its
// place is removed before the author's next write, or stops that write in words where it cannot be.
TEST_F(OtherUsersJournal, NothingPlantedAtTheJournalsNameIsWrittenReadBackOrLocksTheAuthorOut) {
    const QByteArray hot = NobodysHotJournal(template_);
    const auto fileOf = [](const QByteArray& journal, mode_t mode, const QByteArray& bytes) {
        const int fd = ::open(journal.constData(), O_RDWR | O_CREAT | O_EXCL, mode);
        return fd >= 0 && ::fchmod(fd, mode) == 0 &&
                       ::write(fd, bytes.constData(), bytes.size()) == bytes.size()
                   ? fd
                   : -2;
    };
    const struct {
        const char* name;
        const char* described;  // as the author is told
        bool removable;         // by the author, in a folder everyone may write: nothing to write back
        QByteArray holds;       // what nobody put in the file they keep
        std::function<int(const QByteArray& journal, const QByteArray& diary)> plant;
    } plants[] = {
        {"a link to the author's diary",
         "a link belonging to the user nobody",
         true,
         {},
         [](const QByteArray& journal, const QByteArray& diary) {
             return ::symlink(diary, journal) == 0 ? -1 : -2;
         }},
        {"a file that everyone may write",
         "a file belonging to the user nobody",
         true,
         {},
         [&](const QByteArray& journal, const QByteArray&) { return fileOf(journal, 0666, {}); }},
        {"a hot journal that everyone may write", "a file belonging to the user nobody", false, hot,
         [&](const QByteArray& journal, const QByteArray&) { return fileOf(journal, 0666, hot); }},
        {"a file that everyone may read", "a file belonging to the user nobody", false, "nobody's notes\n",
         [&](const QByteArray& journal, const QByteArray&) {
             return fileOf(journal, 0644, "nobody's notes\n");
         }},
        {"a file whose first byte is zero", "a file belonging to the user nobody", true,
         QByteArray("\0nobody's notes\n", 16),
         [&](const QByteArray& journal, const QByteArray&) {
             return fileOf(journal, 0644, QByteArray("\0nobody's notes\n", 16));
         }},
        {"a folder with a file in it",
         "a folder belonging to the user nobody",
         false,
         {},
         [](const QByteArray& journal, const QByteArray&) {
             return ::mkdir(journal, 0755) == 0 && ::close(::creat(journal + "/kept", 0644)) == 0 ? -1 : -2;
         }},
    };
    int round = 0;
    for (const bool whileOpen : {false, true}) {
        for (const mode_t folderMode : {mode_t(0777), mode_t(01777)}) {
            for (const auto& p : plants) {
                SCOPED_TRACE(QStringLiteral("%1 in a %2 folder, %3")
                                 .arg(p.name)
                                 .arg(folderMode, 0, 8)
                                 .arg(whileOpen ? "between two saves" : "before the open")
                                 .toStdString());
                const QString survey = SurveyIn(QStringLiteral("shared%1").arg(++round), folderMode);
                const QString diary = QDir(QFileInfo(survey).absolutePath()).filePath("diary.txt");
                ASSERT_TRUE(PutFile(diary, "the author's own words\n"));
                ASSERT_EQ(::chown(QFile::encodeName(diary).constData(), author, authorGroup), 0);
                const QString journal = survey + "-journal";
                const QByteArray name = QFile::encodeName(journal);
                const QByteArray surveyBefore = FileBytes(survey);
                Planter planter;
                AsUserRun run;
                if (!whileOpen) {
                    planter.Start([&] { return p.plant(name, QFile::encodeName(diary)); });
                    ASSERT_TRUE(planter.Planted());
                    run = RunAsUser(author, authorGroup, [&] { return AuthorsRun(authorRuntime, survey); });
                } else {
                    int saved[2];
                    int planted[2];
                    ASSERT_EQ(::pipe(saved), 0);
                    ASSERT_EQ(::pipe(planted), 0);
                    // Where everyone may write the folder, nobody first removes the author's journal.
                    planter.Start(
                        [&] {
                            ::unlink(name.constData());
                            return p.plant(name, QFile::encodeName(diary));
                        },
                        saved[0], planted[1]);
                    run = RunAsUser(author, authorGroup,
                                    [&] { return AuthorsRun(authorRuntime, survey, saved[1], planted[0]); });
                    for (const int fd : {saved[0], saved[1], planted[0], planted[1]}) {
                        ::close(fd);
                    }
                    EXPECT_EQ(planter.Planted(), folderMode == 0777)
                        << "in a sticky folder the author's journal holds the name";
                }
                ASSERT_TRUE(run.ran);
                const bool stays = planter.Planted() && (folderMode == 01777 || !p.removable);
                const bool writesBack = !p.holds.isEmpty() && p.holds.front() != '\0';
                const QStringList answer = QString::fromUtf8(run.answer).split('\n');
                const QString second = answer.filter(QRegularExpression("^second: ")).value(0);
                QStringList expected;
                if (!whileOpen && stays) {
                    expected << "read only: 1"
                             << "told: " +
                                    (writesBack ? SurveyDocument::kAvisoDiarioPendienteAjeno()
                                                : SurveyDocument::kAvisoDiarioAjeno())
                                        .arg("Orvenda Survey", "Poll.ovs-journal", p.described, "nobody");
                } else {
                    expected << "read only: 0";
                    if (folderMode == 0777) {
                        expected << kToldFolderOthersMayChange;
                    }
                    expected << "first: saved";
                }
                if (whileOpen) {
                    expected << (stays ? second : QStringLiteral("second: saved"));
                }
                expected << (stays ? "beside: Poll.ovs,Poll.ovs-journal,diary.txt"
                                   : "beside: Poll.ovs,diary.txt");
                EXPECT_EQ(answer, expected);
                if (whileOpen && stays) {
                    // The refused write says what stands at the journal's name and whose it is.
                    EXPECT_TRUE(second.startsWith("second: refused: ")) << run.answer.toStdString();
                    EXPECT_TRUE(second.contains(
                        "its journal \"Poll.ovs-journal\" cannot be made beside it: " + QString(p.described) +
                        (writesBack ? " stands at that name, which holds what would be written back"
                                    : " stands at that name, which can neither")))
                        << run.answer.toStdString();
                }

                EXPECT_EQ(FileBytes(diary), "the author's own words\n") << "never written through the link";
                if (planter.Planted()) {
                    EXPECT_EQ(planter.Kept(), p.holds) << "nothing of the survey in nobody's file";
                }
                EXPECT_EQ(Exists(journal), stays);
                if (!whileOpen && stays) {
                    EXPECT_EQ(FileBytes(survey), surveyBefore) << "the survey as it was";
                } else {
                    EXPECT_EQ(AddedPages(survey), whileOpen && !stays
                                                      ? QStringList({"First page", "Second page"})
                                                      : QStringList{"First page"});
                }
            }
        }
    }
}

// The words of a survey that opens read only, as the author reads them.
TEST_F(OtherUsersJournal, TheAuthorIsToldWhatStandsAtTheJournalsNameAndWhoseItIs) {
    const QString survey = SurveyIn("exchange", 01777);
    Planter planter;
    planter.Start(
        [&] { return ::symlink("/etc/passwd", QFile::encodeName(survey + "-journal")) == 0 ? -1 : -2; });
    ASSERT_TRUE(planter.Planted());
    const AsUserRun run = RunAsUser(author, authorGroup, [&] {
        UseRuntimeFolder(authorRuntime);
        SurveyDocument document;
        if (!document.Open(survey) || document.OpenMessages().size() != 1) {
            return QByteArray("not as expected");
        }
        return (document.OpenMessages().front().text + '\n' + document.ReadOnlyReason()).toUtf8();
    });
    EXPECT_EQ(
        QString::fromUtf8(run.answer),
        "This survey opens read only: Orvenda Survey keeps the survey's journal beside it while it is "
        "changed, as \"Poll.ovs-journal\", and at that name stands a link belonging to the user nobody, "
        "which Orvenda Survey can neither use as the journal nor remove. The user nobody or an "
        "administrator can remove it; after that the survey opens for changing again. Nothing was "
        "changed.\n"
        "Something that is not this survey's journal stands at the journal's name beside it: here the "
        "survey can only be read, and nothing in this window is stored.");
}

// The survey is written by its owner, who is not in its group, and by the group, of which nobody
// is a member. The owner's run is killed while the survey is open: the journal it leaves cannot be
// in the survey's group, and in a folder with the sticky bit the group writer cannot remove it;
// the journal's access list gives that group what the survey's mode gives it, and nobody else more.
// The writer's copy writes the survey with it and leaves it to its owner, whose next copy takes it
// along.
TEST_F(OtherUsersJournal, AGroupWriterWritesWithTheJournalAKilledOwnerOutsideTheGroupLeft) {
    const QString survey = SurveyIn("exchange", 01777);
    ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), author, NobodyGroup()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0664), 0);
    const AsUserRun killed = RunAsUser(
        author, authorGroup,
        [&] {
            UseRuntimeFolder(authorRuntime);
            // Open when the run is killed.
            auto* document = new SurveyDocument;
            return QByteArray(document->Open(survey) && !document->IsReadOnly() ? "writing" : "not writing");
        },
        true);
    ASSERT_EQ(killed.answer, "writing");
    const QString journal = survey + "-journal";
    const struct stat left = StatusOf(journal);
    EXPECT_EQ(left.st_uid, author);
    EXPECT_EQ(left.st_gid, authorGroup) << "the owner's own group, which the owner is in";
    EXPECT_EQ(left.st_mode & 07777, 0664u) << "the most a group may do, and everyone else's";
    // The access list as the system reads it back: the survey's group writes, the owner's reads not.
    char list[64];
    const ssize_t size =
        ::getxattr(QFile::encodeName(journal).constData(), "system.posix_acl_access", list, sizeof(list));
    ASSERT_EQ(size, 4 + 5 * 8);
    const QByteArray entries(list + 4, 40);
    EXPECT_EQ(entries.mid(8, 4), QByteArray::fromHex("04000000")) << "the owner's group: nothing";
    EXPECT_EQ(entries.mid(16, 8).left(4), QByteArray::fromHex("08000600"))
        << "the survey's group: read and write";

    const QString writerRuntime =
        MadeFor(root.file("writer-runtime"), OtherUserProcess::Uid(), NobodyGroup(), 0700);
    const AsUserRun writers =
        RunAsUser(OtherUserProcess::Uid(), NobodyGroup(), [&] { return AuthorsRun(writerRuntime, survey); });
    EXPECT_EQ(
        QString::fromUtf8(writers.answer).split('\n'),
        QStringList({"read only: 0", "first: saved", "beside: Poll.ovs,Poll.ovs-journal,Poll.ovs.lock"}));
    EXPECT_EQ(StatusOf(journal).st_ino, left.st_ino) << "left to its owner";
    const AsUserRun owners =
        RunAsUser(author, authorGroup, [&] { return AuthorsRun(authorRuntime, survey); });
    EXPECT_EQ(QString::fromUtf8(owners.answer).split('\n'),
              QStringList({"read only: 0", "first: saved", "beside: Poll.ovs"}));
    EXPECT_EQ(AddedPages(survey), QStringList({"First page", "First page"}));
}

// The survey's owner writes it with another program, whose journal the survey's group may not
// write (SQLite gives it the owner's own group). While that program is in the middle of its
// transaction, the group writer's open leaves the journal alone, however little it holds yet; once
// the program has gone without a word in it, the writer's first write puts the writer's own
// journal in its place, under SQLite's write lock, where the folder lets the writer.
TEST_F(OtherUsersJournal, AWritersJournalThatAnotherProgramIsWritingWithIsLeftAlone) {
    const QString survey = SurveyIn("shared", 0777);
    ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), author, NobodyGroup()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0664), 0);
    const QString journal = survey + "-journal";
    auto other = std::make_unique<Planter>(author, authorGroup);
    other->Start([&] {
        // Left open in the middle of its transaction until the child goes.
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(survey).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
        return sqlite3_exec(db, "BEGIN; UPDATE pagddatos SET nombre = 'Unsaved';", nullptr, nullptr,
                            nullptr) == SQLITE_OK
                   ? -1
                   : -2;
    });
    ASSERT_TRUE(other->Planted());
    const struct stat used = StatusOf(journal);
    ASSERT_EQ(used.st_uid, author);
    ASSERT_EQ(used.st_gid, authorGroup);
    const auto writersPreparation = [&] {
        return RunAsUser(OtherUserProcess::Uid(), NobodyGroup(),
                         [&] { return QByteArray(JournalFiles::Prepare(survey) ? "in the way" : "ready"); });
    };
    EXPECT_EQ(writersPreparation().answer, "ready");
    EXPECT_EQ(StatusOf(journal).st_ino, used.st_ino) << "the journal in use stays";

    other.reset();
    const QString writerRuntime =
        MadeFor(root.file("writer-runtime"), OtherUserProcess::Uid(), NobodyGroup(), 0700);
    const AsUserRun writers =
        RunAsUser(OtherUserProcess::Uid(), NobodyGroup(), [&] { return AuthorsRun(writerRuntime, survey); });
    EXPECT_EQ(QString::fromUtf8(writers.answer).split('\n'),
              QStringList({"read only: 0", kToldFolderOthersMayChange, "first: saved", "beside: Poll.ovs"}));
    EXPECT_EQ(AddedPages(survey), QStringList{"First page"});
}

// A child as the user given that serves each byte cued at `cue` with the byte `serve` answers, told
// at `answer`, until it is killed.
pid_t Serving(uid_t uid, gid_t gid, int cue, int answer, const std::function<char()>& serve) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            ::_exit(3);
        }
        char byte = 0;
        while (::read(cue, &byte, 1) == 1) {
            byte = serve();
            if (::write(answer, &byte, 1) != 1) {
                break;
            }
        }
        ::_exit(0);
    }
    return pid;
}

// Cues a serving child and waits for its answer.
char Ask(const int pipes[4]) {
    char byte = '?';
    if (::write(pipes[1], &byte, 1) != 1 || ::read(pipes[2], &byte, 1) != 1) {
        return '?';
    }
    return byte;
}

// The survey is written by its owner, the author, and by its group, of which nobody is a member
// and the author is not. Before each of the author's transactions nobody leaves an empty journal
// of theirs at the journal's name (a killed run's), which the author may not write, so that the
// author's first write puts the author's own in its place. Inside each transaction, after the
// author's copy has also asked whether another copy holds the survey and opened and closed a
// second document on it, a second process tries SQLite's write lock on the survey without
// waiting: it never gets it, and every save lands.
TEST_F(OtherUsersJournal, NoOtherProcessTakesSqlitesWriteLockInsideTheAuthorsTransaction) {
    const QString survey = SurveyIn("shared", 0777);
    ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), author, NobodyGroup()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0664), 0);
    const QByteArray journal = QFile::encodeName(survey + "-journal");
    const QByteArray file = QFile::encodeName(survey);
    // Each: the cue's ends to read and to write, then the answer's.
    int replant[4];
    int probe[4];
    for (int* pipes : {replant, probe}) {
        ASSERT_EQ(::pipe(pipes), 0);
        ASSERT_EQ(::pipe(pipes + 2), 0);
    }
    const pid_t replanter = Serving(OtherUserProcess::Uid(), NobodyGroup(), replant[0], replant[3], [&] {
        ::unlink(journal.constData());
        const int fd = ::open(journal.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && ::close(fd) == 0 ? '1' : '0';
    });
    const pid_t prober = Serving(0, 0, probe[0], probe[3], [&] {
        const int fd = ::open(file.constData(), O_RDWR);
        struct flock reserved {};
        reserved.l_type = F_WRLCK;
        reserved.l_whence = SEEK_SET;
        reserved.l_start = 0x40000001;  // SQLite's reserved byte, which only a writer takes
        reserved.l_len = 1;
        const char taken = fd >= 0 && ::fcntl(fd, F_SETLK, &reserved) == 0 ? '1' : '0';
        ::close(fd);
        return taken;
    });
    constexpr int kRounds = 20;
    const AsUserRun run = RunAsUser(author, authorGroup, [&] {
        UseRuntimeFolder(authorRuntime);
        SurveyDocument document;
        if (!document.Open(survey) || document.IsReadOnly()) {
            return QByteArray("not opened for writing");
        }
        int saved = 0;
        int own = 0;
        int taken = 0;
        for (int round = 0; round < kRounds; ++round) {
            if (Ask(replant) != '1') {
                return QByteArray("nobody's journal not planted");
            }
            Paginas(&document.Connection())
                .Insertar(QStringLiteral("Page %1").arg(round), "", "", "", false, "", false, 0);
            struct stat used {};
            own += ::lstat(journal.constData(), &used) == 0 && used.st_uid == ::geteuid();
            SurveyFileLock::IsHeldElsewhere(survey);
            SurveyDocument second;
            second.Open(survey);
            second.Close();
            taken += Ask(probe) == '1';
            saved += document.Save().Written();
        }
        return QStringLiteral("saved %1, the author's journal in %2, the write lock taken elsewhere %3")
            .arg(saved)
            .arg(own)
            .arg(taken)
            .toUtf8();
    });
    for (const pid_t child : {replanter, prober}) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    for (const int fd :
         {replant[0], replant[1], replant[2], replant[3], probe[0], probe[1], probe[2], probe[3]}) {
        ::close(fd);
    }
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(QString::fromUtf8(run.answer),
              QStringLiteral("saved %1, the author's journal in %1, the write lock taken elsewhere 0")
                  .arg(kRounds));
    EXPECT_EQ(AddedPages(survey).size(), kRounds);
}

// A log of nobody's beside a survey in the rollback mode: SQLite's own layer reads it as part of
// the survey and puts it into the file at the close, the program never reads it, nor removes it
// (it holds what SQLite would read). The author's changes are saved, no shared memory file is made
// beside the survey, and nobody's log holds what nobody put in it.
TEST_F(OtherUsersJournal, ALogPlantedBesideTheSurveyIsNeverReadIntoIt) {
    const QByteArray log = NobodysLog(template_);
    int round = 0;
    for (const mode_t folderMode : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(QStringLiteral("in a %1 folder").arg(folderMode, 0, 8).toStdString());
        const QString survey = SurveyIn(QStringLiteral("logs%1").arg(++round), folderMode);
        Planter planter;
        planter.Start([&] {
            const int fd =
                ::open(QFile::encodeName(survey + "-wal").constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && ::write(fd, log.constData(), log.size()) == log.size() ? fd : -2;
        });
        ASSERT_TRUE(planter.Planted());
        const AsUserRun run =
            RunAsUser(author, authorGroup, [&] { return AuthorsRun(authorRuntime, survey); });
        QStringList expected{"read only: 0", "first: saved", "beside: Poll.ovs,Poll.ovs-wal"};
        if (folderMode == 0777) {
            expected.insert(1, kToldFolderOthersMayChange);
        }
        EXPECT_EQ(QString::fromUtf8(run.answer).split('\n'), expected);
        EXPECT_EQ(AddedPages(survey), QStringList{"First page"});
        EXPECT_EQ(planter.Kept(), log);
    }
}

// What a run of the program made of the survey at its open: read only or not (or not opened),
// what it was told, and where it opened, the pages it reads and SQLite's word on the file.
QByteArray ProgramsOpen(const QString& runtime, const QString& survey) {
    UseRuntimeFolder(runtime);
    SurveyDocument document;
    const bool opened = document.Open(survey);
    QStringList told{opened ? QStringLiteral("read only: %1").arg(document.IsReadOnly())
                            : QStringLiteral("not opened")};
    told << ToldLines(document.OpenMessages());
    if (opened) {
        told << QStringLiteral("pages: ") +
                    Rows(document.Connection(), "SELECT nombre FROM pagddatos ORDER BY pagid").join(',');
        told << QStringLiteral("integrity: ") +
                    Rows(document.Connection(), "PRAGMA integrity_check").join(',');
    }
    return told.join('\n').toUtf8();
}

// The same through SQLite's own file layer, as any other program would read the survey: its pages
// and its integrity, or SQLite's error.
QByteArray SqlitesOwnOpen(const QString& survey) {
    sqlite3* db = nullptr;
    QStringList told;
    if (sqlite3_open_v2(QFile::encodeName(survey).constData(), &db, SQLITE_OPEN_READWRITE, "unix") ==
        SQLITE_OK) {
        for (const char* sql : {"SELECT nombre FROM pagddatos ORDER BY pagid", "PRAGMA integrity_check"}) {
            sqlite3_stmt* stmt = nullptr;
            QStringList rows;
            int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                rc = SQLITE_OK;
            }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE) {
                told << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
                break;
            }
            told << QString(sql[0] == 'S' ? "pages: " : "integrity: ") + rows.join(',');
        }
    } else {
        told << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return told.join('\n').toUtf8();
}

// The author (or another writer) is killed while the survey is open with unsaved changes that SQLite
// had begun to write into the file: a cache of one page sends them there before the commit. The
// journal left is hot, its first byte the journal's own.
QByteArray KilledInTheMiddleOfASave(const QString& runtime, const QString& survey) {
    UseRuntimeFolder(runtime);
    // Open when the run is killed.
    auto* document = new SurveyDocument;
    if (!document->Open(survey) || document->IsReadOnly()) {
        return "not opened for writing";
    }
    document->Connection().Execute("PRAGMA cache_size = 1");
    Paginas pages(&document->Connection());
    for (int i = 0; i < 40; ++i) {
        pages.Insertar(QStringLiteral("Unsaved %1").arg(i), "Title", QString(3000, 'x'), "", false, "", false,
                       0);
    }
    return "killed with unsaved changes";
}

// The kernel's fs.protected_hardlinks as the program reads it, answered by the test for the
// object's lifetime (forked children answer alike): the value, or -1 for a setting that cannot be
// read. The machine's own setting is never changed.
class KernelSetting {
  public:
    explicit KernelSetting(int value) : saved_(JournalFiles::protectedHardlinks) {
        answer_ = value;
        JournalFiles::protectedHardlinks = [] { return answer_; };
    }
    ~KernelSetting() { JournalFiles::protectedHardlinks = saved_; }
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;

  private:
    static inline int answer_ = 1;
    int (*saved_)();
};

// A copy of the file at `from` at `to`, of the same owner and mode.
void CopyAsItIs(const QString& from, const QString& to) {
    const struct stat status = StatusOf(from);
    ASSERT_TRUE(QFile::copy(from, to));
    ASSERT_EQ(::chown(QFile::encodeName(to).constData(), status.st_uid, status.st_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(to).constData(), status.st_mode & 07777), 0);
}

// A run killed in the middle of a save leaves the survey and its hot journal; then one thing
// changes about them, as it does in ordinary use. The same two files are opened twice: by the
// program, and, copied beside, by SQLite's own file layer, each by the author, who is not root.
// Wherever SQLite's own layer puts the survey back, the program does too, with the same pages and
// a sound file; where the program may not, it refuses in words or reads only, and every file is
// left as it was. It never removes the journal and never calls the survey damaged. Where a survey
// or its folder may not be written, both put it back once they may.
TEST_F(OtherUsersJournal, AKilledSavesJournalIsPlayedBackWhereverSqliteWouldPlayItBack) {
    // Debian's own setting: only a file's owner gives it a second name (a backup's hard link).
    const KernelSetting guarded(1);
    const uid_t member = OtherUserProcess::Uid();
    const QString membersRuntime = MadeFor(root.file("member-runtime"), member, NobodyGroup(), 0700);
    const auto chmodOf = [](const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };
    using Change = std::function<void(const QString& folder, const QString& survey)>;
    const Change none = [](const QString&, const QString&) {};
    const QString restored = "pages: Welcome,Thank You\nintegrity: ok";
    const QString waits =
        "not opened\ntold: " + clsEstructura::kErrorDiarioPendiente().arg("Poll.ovs-journal");
    // Read only, or where the survey does not read whole without it, not opened.
    const auto foreignHotWords = [](const QString& words) {
        return words.arg("Orvenda Survey", "Poll.ovs-journal", "a file belonging to the user nobody",
                         "nobody");
    };
    const QString foreignHot =
        "read only: 1\ntold: " + foreignHotWords(SurveyDocument::kAvisoDiarioPendienteAjeno()) +
        "|not opened\ntold: " + foreignHotWords(SurveyDocument::kErrorDiarioPendienteAjeno());
    const struct {
        const char* name;
        bool membersRun;    // killed: another writer's run, in the survey's group, else the author's
        mode_t surveyMode;  // when the run was killed
        Change change;      // then, on either side
        QString program;    // what the program makes of it: empty for put back
        const char* sqlites;
        Change mend;  // after which both put it back
    } cases[] = {
        {"as the run left it", false, 0644, none, {}, "put back", nullptr},
        {"the group's write bit taken off the survey",
         false,
         0664,
         [&](const QString&, const QString& survey) { chmodOf(survey, 0644); },
         {},
         "put back",
         nullptr},
        {"the journal hard-linked into a backup",
         false,
         0644,
         [](const QString& folder, const QString& survey) {
             ASSERT_TRUE(QDir(folder).mkdir("backup"));
             ASSERT_EQ(::link(QFile::encodeName(survey + "-journal").constData(),
                              QFile::encodeName(folder + "/backup/Poll.ovs-journal").constData()),
                       0);
         },
         {},
         "put back",
         nullptr},
        {"another writer's journal, the author in the survey's group",
         true,
         0664,
         none,
         {},
         "put back",
         nullptr},
        {"another writer's journal, the group's write bit taken off after", true, 0664,
         [&](const QString&, const QString& survey) { chmodOf(survey, 0644); }, foreignHot, "put back",
         nullptr},
        {"another writer's journal that the author may not write", true, 0664,
         [&](const QString&, const QString& survey) { chmodOf(survey + "-journal", 0644); },
         "not opened\ntold: " + clsEstructura::kErrorDiarioPendienteAjeno().arg("Poll.ovs-journal", "nobody"),
         "error: unable to open database file", nullptr},
        {"the journal another user's", false, 0644,
         [](const QString&, const QString& survey) {
             ASSERT_EQ(::chown(QFile::encodeName(survey + "-journal").constData(), OtherUserProcess::Uid(),
                               NobodyGroup()),
                       0);
         },
         foreignHot, "error: unable to open database file", nullptr},
        {"the survey file read only", false, 0644,
         [&](const QString&, const QString& survey) { chmodOf(survey, 0444); }, waits,
         "error: attempt to write a readonly database",
         [&](const QString&, const QString& survey) { chmodOf(survey, 0644); }},
        {"its folder read only", false, 0644,
         [&](const QString& folder, const QString&) { chmodOf(folder, 0555); }, waits,
         "error: disk I/O error", [&](const QString& folder, const QString&) { chmodOf(folder, 0755); }},
        {"both read only", false, 0644,
         [&](const QString& folder, const QString& survey) {
             chmodOf(survey, 0444);
             chmodOf(folder, 0555);
         },
         waits, "error: attempt to write a readonly database",
         [&](const QString& folder, const QString& survey) {
             chmodOf(survey, 0644);
             chmodOf(folder, 0755);
         }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // The author is in the survey's group where another writer shares it.
        const gid_t group = c.membersRun ? NobodyGroup() : authorGroup;
        const mode_t folderMode = c.membersRun ? 0775 : 0755;
        const QString programs =
            MadeFor(root.file(QStringLiteral("program%1").arg(round)), author, group, folderMode);
        const QString sqlites =
            MadeFor(root.file(QStringLiteral("sqlite%1").arg(round)), author, group, folderMode);
        const QString survey = programs + "/Poll.ovs";
        const QString copy = sqlites + "/Poll.ovs";
        ASSERT_TRUE(QFile::copy(template_, survey));
        ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), author, group), 0);
        chmodOf(survey, c.surveyMode);
        const AsUserRun killed =
            c.membersRun
                ? RunAsUser(
                      member, NobodyGroup(), [&] { return KilledInTheMiddleOfASave(membersRuntime, survey); },
                      true)
                : RunAsUser(
                      author, group, [&] { return KilledInTheMiddleOfASave(authorRuntime, survey); }, true);
        ASSERT_EQ(killed.answer, "killed with unsaved changes");
        ASSERT_TRUE(FileBytes(survey + "-journal").startsWith(QByteArray::fromHex("d9d505f920a163d7")))
            << "a journal to play back";
        ASSERT_NO_FATAL_FAILURE(CopyAsItIs(survey, copy));
        ASSERT_NO_FATAL_FAILURE(CopyAsItIs(survey + "-journal", copy + "-journal"));
        ASSERT_NO_FATAL_FAILURE(c.change(programs, survey));
        ASSERT_NO_FATAL_FAILURE(c.change(sqlites, copy));
        const QByteArray surveyBefore = FileBytes(survey);
        const QByteArray journalBefore = FileBytes(survey + "-journal");

        const AsUserRun program =
            RunAsUser(author, group, [&] { return ProgramsOpen(authorRuntime, survey); });
        const AsUserRun sqlite = RunAsUser(author, group, [&] { return SqlitesOwnOpen(copy); });
        ASSERT_TRUE(program.ran && sqlite.ran);
        EXPECT_EQ(QString::fromUtf8(sqlite.answer),
                  c.sqlites == QStringLiteral("put back") ? restored : c.sqlites);
        if (c.program.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(program.answer), "read only: 0\n" + restored);
            EXPECT_FALSE(Exists(survey + "-journal"));
        } else {
            const QString told = QString::fromUtf8(program.answer);
            const QStringList either = c.program.split('|');
            EXPECT_TRUE(std::any_of(either.begin(), either.end(), [&](const QString& expected) {
                return told.startsWith(expected);
            })) << told.toStdString();
            EXPECT_EQ(FileBytes(survey), surveyBefore) << "the survey as it was";
            EXPECT_EQ(FileBytes(survey + "-journal"), journalBefore) << "the journal as it was";
        }
        if (c.mend) {
            c.mend(programs, survey);
            c.mend(sqlites, copy);
            const AsUserRun again =
                RunAsUser(author, group, [&] { return ProgramsOpen(authorRuntime, survey); });
            EXPECT_EQ(QString::fromUtf8(again.answer), "read only: 0\n" + restored);
            EXPECT_EQ(
                QString::fromUtf8(RunAsUser(author, group, [&] { return SqlitesOwnOpen(copy); }).answer),
                restored);
        }
    }
}

// A hot journal of the author's own with a second name, beside the survey: the author's own
// crash's, hard-linked into a backup, or that of another survey of the author's, given the
// survey's journal name in a shared folder with the sticky bit (as anyone may where the kernel
// lets anyone give a second name; root makes it here, as the kernel allows under either value).
// The same two files are opened by the program and, copied beside, by SQLite's own file layer,
// under each value of the kernel's setting. Where only a file's owner may give it a second name
// (1), or nobody but the author makes names in the survey's folder, it is the author's journal:
// the program plays it back as SQLite's layer does, and the two files then read alike. Where
// anyone may (0), or the setting cannot be read (as an author who is not root finds it), the
// survey in the shared folder opens read only (or, where it does not read whole without it, not at
// all), told what stands at the journal's name, what the program knows of the setting, how the
// author puts it back and that nothing was changed; every file is left as it was.
TEST_F(OtherUsersJournal, AHotJournalWithASecondNameIsPlayedBackWhereOnlyTheAuthorCouldHaveNamedIt) {
    const QString described = QStringLiteral("a file belonging to the user %1").arg(author);
    const auto words = [&](const QString& text, int setting) {
        const QString rule =
            setting == 0 ? "on this computer any user may give someone else's file a second name"
                         : "Orvenda Survey cannot tell whether on this computer any user may give someone "
                           "else's file a second name (only an administrator may read that setting)";
        return text.arg("Orvenda Survey", "Poll.ovs-journal", described, QString::number(author), rule);
    };
    // The survey's folder, and the file its journal's name is given to.
    using Make = std::function<QString(const QString& survey)>;
    const struct {
        const char* name;
        mode_t folderMode;
        Make journal;
        bool readsWholeWithout;  // the survey reads whole without the journal
        // Nobody but the author makes names in the survey's folder: the journal at its name is
        // the author's own doing, whatever the kernel's setting.
        bool onlyTheAuthorsNames;
    } cases[] = {
        {"the author's own crash, its journal hard-linked into a backup", 0755,
         [&](const QString& survey) {
             const AsUserRun killed = RunAsUser(
                 author, authorGroup, [&] { return KilledInTheMiddleOfASave(authorRuntime, survey); }, true);
             EXPECT_EQ(killed.answer, "killed with unsaved changes");
             const QString backup = QFileInfo(survey).absolutePath() + "/backup";
             EXPECT_TRUE(QDir().mkdir(backup));
             EXPECT_EQ(::link(QFile::encodeName(survey + "-journal").constData(),
                              QFile::encodeName(backup + "/Poll.ovs-journal").constData()),
                       0);
             return backup + "/Poll.ovs-journal";
         },
         false, true},
        {"another survey's journal at its name in a shared folder with the sticky bit", 01777,
         [&](const QString& survey) {
             const QString other =
                 MadeFor(QFileInfo(survey).absolutePath() + "-other", author, authorGroup, 0755) +
                 "/Other.ovs";
             EXPECT_TRUE(QFile::copy(template_, other));
             ExecuteWithSqlitesOwnLayer(other, "UPDATE pagddatos SET nombre = 'Page of another survey'");
             EXPECT_EQ(::chown(QFile::encodeName(other).constData(), author, authorGroup), 0);
             const AsUserRun killed = RunAsUser(
                 author, authorGroup, [&] { return KilledInTheMiddleOfASave(authorRuntime, other); }, true);
             EXPECT_EQ(killed.answer, "killed with unsaved changes");
             EXPECT_EQ(::link(QFile::encodeName(other + "-journal").constData(),
                              QFile::encodeName(survey + "-journal").constData()),
                       0);
             return other + "-journal";
         },
         true, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        for (const int setting : {1, 0, -1}) {
            SCOPED_TRACE(QStringLiteral("%1, protected_hardlinks %2").arg(c.name).arg(setting).toStdString());
            const KernelSetting kernel(setting);
            ++round;
            const QString programs =
                MadeFor(root.file(QStringLiteral("program%1").arg(round)), c.folderMode == 0755 ? author : 0,
                        c.folderMode == 0755 ? authorGroup : 0, c.folderMode);
            const QString sqlites =
                MadeFor(root.file(QStringLiteral("sqlite%1").arg(round)), author, authorGroup, 0755);
            const QString survey = programs + "/Poll.ovs";
            const QString copy = sqlites + "/Poll.ovs";
            ASSERT_TRUE(QFile::copy(template_, survey));
            ASSERT_EQ(::chown(QFile::encodeName(survey).constData(), author, authorGroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(survey).constData(), 0644), 0);
            const QString named = c.journal(survey);
            ASSERT_GE(StatusOf(survey + "-journal").st_nlink, 2U) << "a second name";
            ASSERT_TRUE(FileBytes(survey + "-journal").startsWith(QByteArray::fromHex("d9d505f920a163d7")))
                << "a journal to play back";
            ASSERT_NO_FATAL_FAILURE(CopyAsItIs(survey, copy));
            ASSERT_NO_FATAL_FAILURE(CopyAsItIs(survey + "-journal", copy + "-journal"));
            const QByteArray surveyBefore = FileBytes(survey);
            const QByteArray journalBefore = FileBytes(survey + "-journal");

            const AsUserRun program =
                RunAsUser(author, authorGroup, [&] { return ProgramsOpen(authorRuntime, survey); });
            const AsUserRun sqlite = RunAsUser(author, authorGroup, [&] { return SqlitesOwnOpen(copy); });
            ASSERT_TRUE(program.ran && sqlite.ran);
            const QString told = QString::fromUtf8(program.answer);
            if (setting == 1 || c.onlyTheAuthorsNames) {
                EXPECT_FALSE(told.startsWith("read only: 1")) << told.toStdString();
                EXPECT_EQ(QString::fromUtf8(
                              RunAsUser(author, authorGroup, [&] { return SqlitesOwnOpen(survey); }).answer),
                          QString::fromUtf8(sqlite.answer))
                    << "played back as SQLite's own layer plays it back";
                EXPECT_FALSE(JournalFiles::HasHotJournal(survey));
            } else {
                const QString readOnly =
                    "read only: 1\ntold: " + words(SurveyDocument::kAvisoDiarioOtroNombre(), setting);
                const QString notOpened =
                    "not opened\ntold: " + words(SurveyDocument::kErrorDiarioOtroNombre(), setting);
                EXPECT_TRUE(told.startsWith(readOnly) || (!c.readsWholeWithout && told.startsWith(notOpened)))
                    << told.toStdString();
                if (c.readsWholeWithout) {
                    EXPECT_TRUE(told.contains("pages: Welcome,Thank You\nintegrity: ok"))
                        << told.toStdString();
                }
                EXPECT_EQ(FileBytes(survey), surveyBefore) << "the survey as it was";
                EXPECT_EQ(FileBytes(survey + "-journal"), journalBefore) << "the journal as it was";
                EXPECT_EQ(StatusOf(survey + "-journal").st_ino, StatusOf(named).st_ino) << "both names kept";
            }
        }
    }
}

}  // namespace
