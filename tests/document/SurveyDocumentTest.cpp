// The document as a window holds it: one connection inside its kept transaction, the modified
// mark, Save (version stamp, checked commit), Revert and Close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/SafeFileWriter.h"

#include "common/platform/SurveyFileLock.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/SurveyFiles.h"

namespace {

class Document : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
        ExecuteOn(path, "UPDATE verdcontrol SET valor = '2.8.0' WHERE descripcion = 'versionprograma'");
        ASSERT_TRUE(document.Open(path));
        QObject::connect(&document, &SurveyDocument::ModifiedChanged,
                         [this](bool modified) { marks << modified; });
    }
    void AddPage(const QString& name) {
        Paginas pages(&document.Connection());
        ASSERT_GT(pages.Insertar(name, "", "", "", false, "", false, 0), 0);
        document.SetModified(true);
    }
    // What the file holds, read through a connection of its own.
    QStringList Saved(const QString& sql) {
        Database other;
        EXPECT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
        return Rows(other, sql);
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    SurveyDocument document;
    QList<bool> marks;
};

TEST_F(Document, SaveStampsAndCommitsRevertAndCloseDiscard) {
    EXPECT_TRUE(document.IsOpen());
    EXPECT_FALSE(document.IsReadOnly());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.FilePath(), path);

    AddPage("Reverted");
    document.Revert();
    EXPECT_TRUE(document.Connection().InTransaction());
    AddPage("Saved");
    const Outcome saved = document.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_TRUE(document.Connection().InTransaction());
    AddPage("Closed");
    document.Close();
    EXPECT_FALSE(document.IsOpen());

    EXPECT_EQ(marks, (QList<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(Saved("SELECT nombre FROM pagddatos WHERE pagid > 2"), QStringList{"Saved"});
    EXPECT_EQ(Saved("SELECT valor FROM verdcontrol WHERE descripcion = 'versionprograma'"),
              QStringList{"2.9.0"});
}

TEST_F(Document, ASaveOnAFullDiskIsRefusedBeforeTheCommitAndLosesNothing) {
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(document.Connection().Execute("CREATE TABLE big (b)"));
    ASSERT_TRUE(document.Connection().Execute("INSERT INTO big VALUES (zeroblob(400000))"));
    document.SetModified(true);
    Outcome result;
    {
        FileSizeLimitScope full(before.size() + 4096);
        result = document.Save();
    }
    EXPECT_FALSE(result.Written());
    EXPECT_NE(result.code, SurveyDocument::kCambiosPerdidos);
    EXPECT_EQ(result.code, SurveyDocument::kSinEspacio);
    EXPECT_EQ(result.Text(), SurveyDocument::kErrorSinEspacio());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(FileBytes(path), before);
    // The work is still there, and a save with room keeps it.
    EXPECT_EQ(Rows(document.Connection(), "SELECT length(b) FROM big"), QStringList{"400000"});
    EXPECT_TRUE(document.Save().Written());
    EXPECT_EQ(Saved("SELECT length(b) FROM big"), QStringList{"400000"});
}

TEST_F(Document, AFileThatIsNoSurveyIsNotOpened) {
    document.Close();
    QFile::remove(path);
    ExecuteOn(path, "CREATE TABLE notes (t text)");
    EXPECT_FALSE(document.Open(path));
    ShowMessages(document.OpenMessages());
    EXPECT_FALSE(document.IsOpen());
    EXPECT_EQ(document.FilePath(), "");
    EXPECT_EQ(scope.MessageTexts(),
              QStringList{"Error: This file cannot be opened, it appears to be corrupted."});
}

// A second copy of the program (here a second document on the same file, which the lock cannot
// tell from another program) reads the survey and writes nothing; the first goes on writing and
// saving as if it were alone, and once it closes the survey opens for writing again.
TEST_F(Document, ASurveyHeldByAnotherCopyOpensReadOnlyAndNeverHoldsTheFirstBack) {
    AddPage("Unsaved");
    const QByteArray before = FileBytes(path);
    SurveyDocument second;
    ASSERT_TRUE(second.Open(path));
    ShowMessages(second.OpenMessages());
    EXPECT_EQ(
        scope.MessageTexts(),
        QStringList{"This survey is open in another copy of Orvenda Survey, perhaps of another user. It "
                    "opens read only here: to change it, close it there and open it again."});
    EXPECT_EQ(scope.boxes().shown.at(0).title, "Poll.ovs");
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_TRUE(second.Connection().IsReadOnly());
    EXPECT_FALSE(second.Connection().InTransaction()) << "its reads would hold off the first copy's commits";
    EXPECT_EQ(Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Unsaved'"),
              QStringList{"0"});

    // Its writes are refused up front, its save with the program's read-only message.
    EXPECT_FALSE(second.Connection().Execute("UPDATE pagddatos SET nombre = 'Second'"));
    const Outcome refused = second.Save();
    EXPECT_FALSE(refused.Written());
    EXPECT_EQ(refused.Text(), SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(FileBytes(path), before);

    // The first copy saves while the second reads, and the second sees what was saved.
    const Outcome saved = document.Save();
    EXPECT_TRUE(saved.Written()) << saved.Text().toStdString();
    EXPECT_EQ(Rows(second.Connection(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Unsaved'"),
              QStringList{"1"});
    second.Close();
    AddPage("After");
    EXPECT_TRUE(document.Save().Written());

    document.Close();
    EXPECT_FALSE(QFile::exists(SurveyFileLock::LockPath(path)));
    scope.boxes().shown.clear();
    ASSERT_TRUE(second.Open(path));
    EXPECT_FALSE(second.IsReadOnly());
    EXPECT_TRUE(second.OpenMessages().isEmpty());
    EXPECT_TRUE(second.Connection().InTransaction());
}

}  // namespace
