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
#include <functional>

#include "common/platform/Exceptions.h"
#include "common/platform/StorageFault.h"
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
                sqlite3* db = nullptr;
                sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
                // A cache of one page: the change reaches the file before the transaction ends.
                sqlite3_exec(db,
                             "PRAGMA cache_size = 1; BEGIN; UPDATE pagddatos SET nombre = 'Later';"
                             "CREATE TABLE filler (x);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)"
                             " INSERT INTO filler SELECT randomblob(3000) FROM n;",
                             nullptr, nullptr, nullptr);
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
        for (const UserMessage& message : document.OpenMessages()) {
            told << QStringLiteral("told: ") + message.text;
        }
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
// goes and the author's journal takes the name; where it stays (1777, or a folder with something
// in it), the survey opens read only, saying what stands there and whose it is. While the author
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
        bool removable;         // by the author, in a folder everyone may write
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
        {"a hot journal that everyone may write", "a file belonging to the user nobody", true, hot,
         [&](const QByteArray& journal, const QByteArray&) { return fileOf(journal, 0666, hot); }},
        {"a file that everyone may read", "a file belonging to the user nobody", true, "nobody's notes\n",
         [&](const QByteArray& journal, const QByteArray&) {
             return fileOf(journal, 0644, "nobody's notes\n");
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
                ASSERT_EQ(WriteWholeFile(diary, "the author's own words\n"), "");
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
                const QStringList answer = QString::fromUtf8(run.answer).split('\n');
                QStringList expected;
                if (!whileOpen && stays) {
                    expected << "read only: 1"
                             << "told: " + SurveyDocument::kAvisoDiarioAjeno().arg(
                                               "Orvenda Survey", "Poll.ovs-journal", p.described, "nobody");
                } else {
                    expected << "read only: 0"
                             << "first: saved";
                }
                if (whileOpen) {
                    expected << (stays ? answer.value(2) : QStringLiteral("second: saved"));
                }
                expected << (stays ? "beside: Poll.ovs,Poll.ovs-journal,diary.txt"
                                   : "beside: Poll.ovs,diary.txt");
                EXPECT_EQ(answer, expected);
                if (whileOpen && stays) {
                    // The refused write says what stands at the journal's name and whose it is.
                    EXPECT_TRUE(answer.value(2).startsWith("second: refused: ")) << run.answer.toStdString();
                    EXPECT_TRUE(answer.value(2).contains(
                        "its journal \"Poll.ovs-journal\" cannot be made beside it: " + QString(p.described) +
                        " stands at that name"))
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
// the program has gone without a word in it, the journal goes where the folder lets the writer,
// and the writer's own takes the name.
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
    EXPECT_EQ(writersPreparation().answer, "ready");
    EXPECT_EQ(StatusOf(journal).st_uid, OtherUserProcess::Uid()) << "the writer's own journal";
    EXPECT_TRUE(AddedPages(survey).isEmpty());
}

// A log of nobody's beside a survey in the rollback mode: SQLite's own layer reads it as part of
// the survey and puts it into the file at the close, the program never reads it. Where the author
// may remove it, it goes before the open; the author's changes are saved, no shared memory file
// is made beside the survey, and nobody's log holds what nobody put in it.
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
        EXPECT_EQ(QString::fromUtf8(run.answer).split('\n'),
                  QStringList({"read only: 0", "first: saved",
                               folderMode == 0777 ? "beside: Poll.ovs" : "beside: Poll.ovs,Poll.ovs-wal"}));
        EXPECT_EQ(AddedPages(survey), QStringList{"First page"});
        EXPECT_EQ(planter.Kept(), log);
    }
}

// The author, who is not root, is killed while the survey is open with unsaved changes that
// SQLite had begun to write into the file. The journal the run leaves is the author's and is
// played back at the next open: the survey is as it was last saved, and the journal goes with the
// close.
TEST_F(OtherUsersJournal, AKilledAuthorsOwnJournalIsPlayedBack) {
    const QString survey = SurveyIn("exchange", 01777);
    const AsUserRun killed = RunAsUser(
        author, authorGroup,
        [&] {
            UseRuntimeFolder(authorRuntime);
            // Open when the run is killed.
            auto* document = new SurveyDocument;
            if (!document->Open(survey) || AddPageAndSave(*document, "Saved page") != "saved") {
                return QByteArray("not saved");
            }
            document->Connection().Execute("PRAGMA cache_size = 1");
            Paginas pages(&document->Connection());
            for (int i = 0; i < 40; ++i) {
                pages.Insertar(QStringLiteral("Unsaved %1").arg(i), "Title", QString(3000, 'x'), "", false,
                               "", false, 0);
            }
            return QByteArray("killed with unsaved changes");
        },
        true);
    ASSERT_EQ(killed.answer, "killed with unsaved changes");
    const QString journal = survey + "-journal";
    EXPECT_EQ(StatusOf(journal).st_uid, author);
    EXPECT_TRUE(FileBytes(journal).startsWith(QByteArray::fromHex("d9d505f920a163d7")))
        << "a journal to play back";

    const AsUserRun next = RunAsUser(author, authorGroup, [&] {
        UseRuntimeFolder(authorRuntime);
        QByteArray told;
        {
            SurveyDocument document;
            if (!document.Open(survey) || document.IsReadOnly()) {
                return QByteArray("not opened for writing");
            }
            told = Rows(document.Connection(), "PRAGMA integrity_check").join(',').toUtf8();
        }
        return told;
    });
    EXPECT_EQ(next.answer, "ok");
    EXPECT_EQ(AddedPages(survey), QStringList{"Saved page"});
    EXPECT_FALSE(Exists(journal));
}

}  // namespace
