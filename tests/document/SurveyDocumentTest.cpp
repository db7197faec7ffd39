// The document as a window holds it: one connection inside its kept transaction, the modified
// mark, Save (version stamp, checked commit), Revert and Close.
#include <gtest/gtest.h>
#include <QFile>

#include "document/DocumentFixtures.h"
#include "document/Paginas.h"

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
    const SurveyDocument::SaveResult saved = document.Save();
    EXPECT_TRUE(saved.saved) << saved.message.toStdString();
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
    SurveyDocument::SaveResult result;
    {
        FileSizeLimitScope full(before.size() + 4096);
        result = document.Save();
    }
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.changesLost);
    EXPECT_TRUE(result.noRoom);
    EXPECT_EQ(result.message, SurveyDocument::kErrorSinEspacio());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(FileBytes(path), before);
    // The work is still there, and a save with room keeps it.
    EXPECT_EQ(Rows(document.Connection(), "SELECT length(b) FROM big"), QStringList{"400000"});
    EXPECT_TRUE(document.Save().saved);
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

}  // namespace
