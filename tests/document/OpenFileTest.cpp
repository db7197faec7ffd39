// Opening a survey file and the format check: what is accepted, what is refused with which
// message, and what the opening writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <functional>
#include <utility>

#include "document/DocumentFixtures.h"
#include "document/SurveyFiles.h"
#include "document/clsConvertirTipoArchivo.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"

namespace {

const QString kFuture =
    "Error: You are trying to open a file created with a more recent version of Orvenda Survey.";
const QString kCorrupt = "Error: This file cannot be opened, it appears to be corrupted.";
const QString kUnknownStructure =
    "Error: You are trying to open a survey with an older version of Orvenda Survey";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A survey whose save was cut short after SQLite had begun to write its pages into the file: a
// child writing it ends in the middle, leaving its journal hot.
void KilledInTheMiddle(const QString& path) {
    MakeSurvey(path);
    const pid_t child = ::fork();
    if (child == 0) {
        WriteHalfATransaction(path, "Unsaved");
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(FileBytes(path + "-journal").startsWith(QByteArray::fromHex("d9d505f920a163d7")));
}

class OpenSurvey : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        path = folder.file(QStringLiteral("Poll.ovs"));
    }
    DocumentScope scope;
    TempFolder folder;
    QString path;
};

TEST_F(OpenSurvey, AcceptsOrRefusesWithTheRightMessage) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        bool opens;
        QStringList messages;
    };
    const Case cases[] = {
        {"current survey", [](const QString& p) { MakeSurvey(p); }, true, {}},
        {"text file",
         [](const QString& p) { WriteFile(p, QByteArray("This is not a database at all.\n").repeated(40)); },
         false,
         {kCorrupt}},
        {"empty SQLite file", [](const QString& p) { WriteFile(p, {}); }, false, {kCorrupt}},
        {"SQLite database of something else",
         [](const QString& p) { ExecuteOn(p, "CREATE TABLE notes(t text)"); },
         false,
         {kCorrupt}},
        {"written by a newer program",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '2.9.1' WHERE descripcion = 'versionprograma'");
         },
         false,
         {kFuture}},
        {"newer by number, older as text",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '2.10.0' WHERE descripcion = 'versionprograma'");
         },
         false,
         {kFuture}},
        {"older by number, newer as text",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '2.8.10' WHERE descripcion = 'versionprograma'");
         },
         true,
         {}},
        {"newer structure",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '1042' WHERE descripcion = 'estructura'");
         },
         false,
         {kUnknownStructure + " 1042-1041"}},
        {"unsupported older structure",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '1018' WHERE descripcion = 'estructura'");
         },
         false,
         {kUnknownStructure + " 1018-1041"}},
        {"early structure number on a document without the early tables",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "UPDATE verdcontrol SET valor = '1015' WHERE descripcion = 'estructura'");
         },
         false,
         {kCorrupt}},
        {"no structure row",
         [](const QString& p) {
             MakeSurvey(p);
             ExecuteOn(p, "DELETE FROM verdcontrol WHERE descripcion = 'estructura'");
         },
         true,
         {"ErrVer01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.prepare(path);
        const QByteArray before = FileBytes(path);
        scope.boxes().shown.clear();
        clsEstructura structure;
        EXPECT_EQ(structure.AbrirArchivo(path), c.opens);
        ShowMessages(structure.Messages());
        EXPECT_EQ(scope.MessageTexts(), c.messages);
        for (const MessageBoxRequest& box : scope.boxes().shown) {
            EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Stop);
            // The version control names the document; the rest speak as the program.
            EXPECT_TRUE(box.title == "Orvenda Survey" || box.title == "Poll.ovs") << box.title.toStdString();
        }
        // None of these cases has anything to write.
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST_F(OpenSurvey, MissingProgramVersionIsStampedAndCommitted) {
    MakeSurvey(path);
    ExecuteOn(path, "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma'");
    {
        clsEstructura structure;
        EXPECT_TRUE(structure.AbrirArchivo(path));
        ShowMessages(structure.Messages());
    }
    Database db;
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
    EXPECT_EQ(Rows(db, "SELECT valor, fecha FROM verdcontrol WHERE descripcion = 'versionprograma'"),
              QStringList{"2.9.0|"});
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

// SQLite's wait for a busy file, counted: the sleeps that its busy handler asks of the system go
// through this stand-in of the system's file layer. What a wait asks for does not depend on how
// busy the machine is.
class CountedSleeps {
  public:
    CountedSleeps() {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        vfs_ = *system;
        vfs_.zName = "counted-sleeps";
        system_ = system;
        vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
            asked_ += microseconds;
            return system_->xSleep(system_, microseconds);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountedSleeps() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(system_, 1);
    }
    // The microseconds asked for since the last call.
    qint64 Take() { return std::exchange(asked_, 0); }

  private:
    sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* system_ = nullptr;
    static inline qint64 asked_ = 0;
};

TEST_F(OpenSurvey, FileLockedByAnotherConnectionIsAlreadyOpenAfterOneWait) {
    MakeSurvey(path);
    Database other;
    ASSERT_TRUE(other.Connect(path, Database::OpenMode::ReadWrite));
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    CountedSleeps sleeps;
    // What one wait asks for: a single probe of the locked file.
    {
        Database probe;
        EXPECT_EQ(SurveyFiles::ConnectAndProbe(probe, path, Database::OpenMode::ReadOnly),
                  SurveyFiles::ProbeResult::Busy);
    }
    const qint64 oneWait = sleeps.Take();
    ASSERT_GT(oneWait, 0);
    SurveyDocument document;
    EXPECT_FALSE(document.Open(path));
    ShowMessages(document.OpenMessages());
    // One wait, not a file check and then an opener that waits in turn.
    EXPECT_EQ(sleeps.Take(), oneWait);
    EXPECT_EQ(scope.MessageTexts(), QStringList{"Error: The file is already open."});
}

TEST_F(OpenSurvey, NoFileGivenRefusesQuietly) {
    clsEstructura structure;
    EXPECT_FALSE(structure.AbrirArchivo(QString()));
    ShowMessages(structure.Messages());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST(VersionTexts, CompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.0", 1},  {"2.0.0", "10.0.0", -1}, {"2.1.0", "2.1.0", 0}, {"2.1", "2.1.0", 0},
        {"2.1.3", "2.1.12", -1}, {"3", "2.99.99", 1},     {"", "0.0.0", 0},
    };
    for (const Case& c : cases) {
        const int result = clsVersiones::CompareVersionTexts(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(OpenSurvey, FormatCheck) {
    const QString earlier =
        "Error: You are trying to open a file of the previous version of Orvenda Survey. Please use the "
        "converter "
        "to open it with this version.";
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        int result;
        QString message;
    };
    const Case cases[] = {
        {"survey", [](const QString& p) { MakeSurvey(p); }, 1, {}},
        // Exported-questions files pass the same check: any database of the format will do.
        {"other database", [](const QString& p) { ExecuteOn(p, "CREATE TABLE notes(t text)"); }, 1, {}},
        // A text file is no database of any version: no converter opens it.
        {"text file",
         [](const QString& p) { WriteFile(p, QByteArray("plain text, no database\n").repeated(30)); }, -1,
         clsEstructura::kErrorArchivoCorrupto()},
        {"text with accents",
         [](const QString& p) { WriteFile(p, "Umfrage \xc3\xbc\xc3\xa4 r\xc3\xa9sum\xc3\xa9\r\n"); }, -1,
         clsEstructura::kErrorArchivoCorrupto()},
        // Binary content of another format may be a document of the earlier version.
        {"binary file",
         [](const QString& p) {
             WriteFile(p, QByteArray("\x01\x02\x03\x04"
                                     "data\0\0\x7f\xff",
                                     12)
                              .repeated(40));
         },
         -1, earlier},
        {"missing file", [](const QString&) {}, -1, earlier},
        // Cut short (a copy broken off, a full disk): damaged, not of an earlier version.
        {"damaged survey",
         [](const QString& p) {
             MakeSurvey(p);
             QFile file(p);
             ASSERT_TRUE(file.resize(file.size() / 3));
         },
         -1, clsEstructura::kErrorArchivoCorrupto()},
        // The check only reads, and cannot put back what the journal holds: the open does.
        {"a survey whose save was cut short", KilledInTheMiddle, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path + "-journal");
        QFile::remove(path);
        c.prepare(path);
        scope.boxes().shown.clear();
        clsConvertirTipoArchivo format;
        EXPECT_EQ(format.TransformarArchivo(path), c.result);
        ShowMessages(format.Messages());
        EXPECT_EQ(scope.MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_EQ(clsConvertirTipoArchivo().TransformarArchivo(QString()), -1);
}

}  // namespace
