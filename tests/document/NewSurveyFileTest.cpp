// Creating a survey file, empty or from a template survey: the target is replaced only by a
// complete, checked survey, and targets that must not be replaced are refused.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/platform/SurveyFileLock.h"
#include "document/DocumentFixtures.h"
#include "document/StagedSurveyFile.h"
#include "document/SurveyIdentity.h"

namespace {

const QString kFuture =
    "Error: You are trying to open a file created with a more recent version of Orvenda Survey.";
const QString kAlreadyOpen = "Error: The file is already open.";
const QString kReadOnly = "Error: The chosen file is read only and cannot be replaced.";

class NewSurveyFile : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 1, 0));
        target = folder.file("Poll.ovs");
        templateFile = folder.file("Template.ovs");
    }
    // A template survey with a page of its own, last saved by an older program, that was once
    // published (it holds an access key).
    void MakeTemplate() {
        MakeSurvey(templateFile);
        ExecuteOn(
            templateFile,
            "INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (3, 'Template page', "
            "'T', 'M', 3, 0);"
            "UPDATE verdcontrol SET valor = '1.9.9' WHERE descripcion = 'versionprograma';"
            "INSERT INTO verdcontrol VALUES (9, 'accesskey', '0123456789abcdef0123456789abcdef', '2024');");
    }
    void MakeOldTarget() {
        ExecuteOn(target, "CREATE TABLE precious(v text); INSERT INTO precious VALUES ('keep')");
    }

    DocumentScope scope;
    TempFolder folder;
    QString target;
    QString templateFile;
};

TEST_F(NewSurveyFile, FromTemplateCopiesAndChecksTheCopyOnly) {
    MakeTemplate();
    MakeOldTarget();
    // Templates may be installed read-only; the new survey must not inherit that.
    ASSERT_TRUE(QFile::setPermissions(templateFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray templateBefore = FileBytes(templateFile);

    clsEstructura structure;
    ASSERT_TRUE(structure.NuevoArchivo(target, templateFile));
    ShowMessages(structure.Messages());
    ASSERT_NE(structure.DBLite(), nullptr);
    EXPECT_EQ(structure.DBLite()->FilePath(), target);
    EXPECT_TRUE(scope.MessageTexts().isEmpty());

    EXPECT_EQ(FileBytes(templateFile), templateBefore);
    Database db;
    ASSERT_TRUE(db.Connect(target, Database::OpenMode::ReadOnly));
    EXPECT_EQ(SchemaLines(db), GoldenSchema());
    EXPECT_EQ(Scalar(db, "SELECT nombre FROM pagddatos WHERE pagid = 3"), "Template page");
    // The opening checks accept an older program's survey without rewriting its version row.
    EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'versionprograma'"), "1.9.9");
    // The new survey is a survey of its own: the template's server must not know it.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM verdcontrol WHERE descripcion = 'accesskey'"), "0");
    EXPECT_TRUE(QFileInfo(target).isWritable());
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"Poll.ovs", "Template.ovs"}));
}

TEST_F(NewSurveyFile, RefusedTemplateLeavesTheOldTarget) {
    struct Case {
        const char* name;
        QByteArray templateBytes;  // empty: a survey from a newer program
        QStringList messages;
    };
    const Case cases[] = {
        {"newer program", {}, {kFuture}},
        // A template that is no database refuses without a message, as it always has.
        {"not a database", QByteArray("garbage, not SQLite\n").repeated(50), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(templateFile);
        QFile::remove(target);
        if (c.templateBytes.isEmpty()) {
            MakeSurvey(templateFile);
            ExecuteOn(templateFile,
                      "UPDATE verdcontrol SET valor = '2.1.1' WHERE descripcion = 'versionprograma'");
        } else {
            QFile file(templateFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.templateBytes);
        }
        MakeOldTarget();
        const QByteArray before = FileBytes(target);
        scope.boxes().shown.clear();

        clsEstructura structure;
        EXPECT_FALSE(structure.NuevoArchivo(target, templateFile));
        ShowMessages(structure.Messages());
        EXPECT_EQ(scope.MessageTexts(), c.messages);
        EXPECT_EQ(FileBytes(target), before);
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"Poll.ovs", "Template.ovs"}));
    }
}

TEST_F(NewSurveyFile, MissingTemplateIsReported) {
    clsEstructura structure;
    EXPECT_FALSE(structure.NuevoArchivo(target, folder.file("nowhere.ovs")));
    ShowMessages(structure.Messages());
    const QStringList messages = scope.MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Error: The database could not be created,"))
        << messages.first().toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(NewSurveyFile, EmptySurveyReplacesAnOldFileOnlyWhenComplete) {
    MakeOldTarget();
    clsEstructura structure;
    ASSERT_TRUE(structure.NuevoArchivo(target));
    ShowMessages(structure.Messages());
    Database db;
    ASSERT_TRUE(db.Connect(target, Database::OpenMode::ReadOnly));
    EXPECT_EQ(SchemaLines(db), GoldenSchema());
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
}

// Every survey made is a document of its own, which the web survey it writes names: an empty one
// and one made from a template (whose secret, and the rows of an earlier version's id and origin,
// stay with the template) each get a new secret, saved from nothing.
TEST_F(NewSurveyFile, EveryNewSurveyHasAnIdOfItsOwn) {
    MakeTemplate();
    ExecuteOn(templateFile,
              "INSERT INTO verdcontrol VALUES (10, 'savedfrom', '{\"id\":\"\",\"file\":\"/x.ovs\"}', '2024');"
              "INSERT INTO verdcontrol VALUES (11, 'surveyid', '0123456789abcdef0123456789abcdef', '2024');");
    const QString templateId = [&] {
        Database db;
        EXPECT_TRUE(db.Connect(templateFile, Database::OpenMode::ReadOnly));
        return SurveyIdentity::Stored(&db);
    }();
    ASSERT_EQ(templateId.size(), 64);
    QStringList ids{templateId};
    for (const bool fromTemplate : {false, true, false, true}) {
        SCOPED_TRACE(fromTemplate ? "from the template" : "empty");
        clsEstructura structure;
        ASSERT_TRUE(fromTemplate ? structure.NuevoArchivo(target, templateFile)
                                 : structure.NuevoArchivo(target));
        ShowMessages(structure.Messages());
        structure.DBLite()->Close();
        Database db;
        ASSERT_TRUE(db.Connect(target, Database::OpenMode::ReadOnly));
        const QString id = SurveyIdentity::Stored(&db);
        EXPECT_EQ(id.size(), 64);
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids << id;
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM verdcontrol WHERE descripcion = 'surveysecret'"), "1");
        EXPECT_EQ(
            Scalar(db, "SELECT count(*) FROM verdcontrol WHERE descripcion IN ('surveyid', 'savedfrom')"),
            "0");
        EXPECT_TRUE(SurveyIdentity::SavedFrom(&db).isEmpty());
    }
}

TEST_F(NewSurveyFile, RefusesTargetsThatMustNotBeReplaced) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("linked-to"));
    ASSERT_TRUE(QFile::link(folder.file("linked-to"), folder.file("link")));
    MakeTemplate();
    struct Case {
        const char* name;
        QString target;
        QStringList openWindows;
        bool readOnly;
        QString message;             // empty: the survey is created
        bool heldElsewhere = false;  // another copy of the program has it open
    };
    const QString inLinked = folder.file("linked-to/Poll.ovs");
    const Case cases[] = {
        {"open in a window", target, {target}, false, kAlreadyOpen},
        {"open in a window under another route",
         inLinked,
         {folder.file("link/./Poll.ovs")},
         false,
         kAlreadyOpen},
        // File names differ by case on Linux: another file, not the open one.
        {"open window shows a name differing in case", target, {folder.file("POLL.ovs")}, false, {}},
        {"read only", target, {}, true, kReadOnly},
        // It would go on writing into a file that is no longer there.
        {"open in another copy of the program", target, {}, false, kAlreadyOpen, true},
    };
    for (const bool fromTemplate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromTemplate ? " (template)" : " (empty)"));
            QFile::remove(c.target);
            ExecuteOn(c.target, "CREATE TABLE precious(v text)");
            if (c.readOnly) {
                ASSERT_TRUE(QFile::setPermissions(c.target, QFile::ReadOwner | QFile::ReadGroup));
            }
            const QByteArray before = FileBytes(c.target);
            scope.windows->paths = c.openWindows;
            scope.boxes().shown.clear();
            SurveyFileLock otherCopy;
            if (c.heldElsewhere) {
                ASSERT_EQ(otherCopy.Take(c.target), SurveyFileLock::TakeResult::Held);
            }

            clsEstructura structure;
            const bool created = structure.NuevoArchivo(c.target, fromTemplate ? templateFile : QString());
            ShowMessages(structure.Messages());
            EXPECT_EQ(created, c.message.isEmpty());
            if (c.message.isEmpty()) {
                EXPECT_TRUE(scope.MessageTexts().isEmpty());
                EXPECT_NE(FileBytes(c.target), before);
            } else {
                EXPECT_EQ(scope.MessageTexts(), QStringList{c.message});
                EXPECT_EQ(FileBytes(c.target), before);
            }
            QFile::setPermissions(c.target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

TEST_F(NewSurveyFile, UncreatableTargetShowsTheReason) {
    clsEstructura structure;
    EXPECT_FALSE(structure.NuevoArchivo(folder.file("no such folder/Poll.ovs")));
    ShowMessages(structure.Messages());
    const QStringList messages = scope.MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Error: The database could not be created,"));
    EXPECT_GT(messages.first().size(), QString("Error: The database could not be created,").size());
    EXPECT_FALSE(structure.NuevoArchivo(QString()));
    ShowMessages(structure.Messages());
    EXPECT_EQ(scope.MessageTexts().size(), 1);
}

}  // namespace

TEST(StagedSurveyFiles, TheReplacedFilesJournalGoesOnlyOnceTheNewFileIsInPlace) {
    TempFolder folder;
    const QString target = folder.file("Poll.ovs");
    const QByteArray journal("journal of the file that stands at the target");
    // The move fails: the target is a folder that holds something.
    ASSERT_TRUE(QDir(folder.path()).mkpath("Poll.ovs/inside"));
    {
        QFile file(target + "-journal");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(journal);
    }
    {
        StagedSurveyFile staged(target);
        ASSERT_TRUE(staged.Create());
        EXPECT_FALSE(staged.Commit());
        EXPECT_FALSE(staged.ErrorMessage().isEmpty());
    }
    EXPECT_EQ(FileBytes(target + "-journal"), journal);

    // The move succeeds: the old journal would be played into the new file, so it goes.
    ASSERT_TRUE(QDir(target).removeRecursively());
    StagedSurveyFile staged(target);
    ASSERT_TRUE(staged.Create());
    EXPECT_TRUE(staged.Commit());
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_FALSE(QFile::exists(target + "-journal"));
}
