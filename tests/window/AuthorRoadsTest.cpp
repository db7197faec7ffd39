// The window's roads as an author who is not root meets them, each run in a child dropped to a user
// of its own with a home of its own: a survey caught in the middle of a save that changed its list
// of tables, its journal one the program does not play back (another user's, or one with a second
// name in a shared folder), opened from the command line, the start window, File > Open and a
// second copy, says the document's own words, as ovstool does, and never that it is corrupted; a
// home that every user may write, or one inside such a folder, starts the program and says which
// folder keeps the default HTML template out; a survey in a folder others may change opens for
// changing, is told so, and saves in place.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "AuthorWindowFixture.h"
#include "DesignSurvey.h"
#include "PageFixtures.h"
#include "app/SingleInstance.h"
#include "app/widgets/winInicio.h"
#include "common/sql/JournalFiles.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/OtherUsers.h"
#include "document/Paginas.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "window/widgets/winPrincipal.h"

namespace {

QByteArray Path(const QString& path) {
    return QFile::encodeName(path);
}

// The pages as SQLite reads the file (its own journal played back where it may).
QStringList Pages(const QString& survey) {
    Database db;
    if (!db.Connect(survey, Database::OpenMode::ReadOnly)) {
        return {QStringLiteral("(not read)")};
    }
    return Rows(db, "SELECT nombre FROM pagddatos ORDER BY pagid");
}

// Whether SQLite's own reading of the survey's file alone, without its journal, fails: the save cut
// short had begun to write the survey's new list of tables into it.
bool ReadsOnlyWithItsJournal(const QString& survey, const QString& scratch) {
    QFile::remove(scratch);
    if (!QFile::copy(survey, scratch)) {
        return false;
    }
    Database db;
    if (!db.Connect(scratch, Database::OpenMode::ReadOnly)) {
        return true;
    }
    auto check = db.Select(QStringLiteral("PRAGMA quick_check"));
    return !check || check->EndOfFile() || check->Column(0).StringValue() != QLatin1String("ok");
}

class AuthorRoadsTest : public AuthorWindowTest {
  protected:
    // The author's program killed while the survey is open with unsaved changes that had begun
    // to reach the file: a command that made tables (a filter's, say) changed the survey's list of
    // tables, and a cache of one page sent it there before any commit.
    void KilledInTheMiddleOfASave(const QString& survey) {
        const AsUserRun killed = RunAsUser(
            author, group,
            [&] {
                UseRuntimeFolder(runtime);
                auto* document = new SurveyDocument;  // open when the run is killed
                if (!document->Open(survey) || document->IsReadOnly()) {
                    return QByteArray("not opened for writing");
                }
                Database& db = document->Connection();
                db.Execute("PRAGMA cache_size = 1");
                for (int i = 0; i < 40; ++i) {
                    db.Execute(
                        QStringLiteral("CREATE TABLE filtro_cortado%1 (resid integer, texto text)").arg(i));
                    db.Execute(QStringLiteral("INSERT INTO filtro_cortado%1 VALUES (1, '%2')")
                                   .arg(i)
                                   .arg(QString(3000, 'x')));
                }
                Paginas(&db).Insertar("Unsaved", "Title", "", "", false, "", false, 0);
                return QByteArray("killed with unsaved changes");
            },
            true);
        ASSERT_EQ(killed.answer, "killed with unsaved changes");
        ASSERT_TRUE(JournalFiles::HasHotFileAtJournalsName(survey));
    }
};

TEST_F(AuthorRoadsTest, ASurveyCaughtMidSaveIsToldInTheDocumentsOwnWordsOnEveryRoad) {
    // The roads into a survey, each as the author takes it.
    const struct {
        const char* name;
        std::function<QByteArray(const QString& survey)> take;
    } roads[] = {
        {"the command line", [this](const QString& survey) { return Started({survey}); }},
        {"the start window",
         [this](const QString& survey) {
             return Started({}, [&] {
                 dialogs->answers = {survey};
                 app->WinInicio()->pbAceptar()->click();
             });
         }},
        {"File > Open",
         [this](const QString& survey) {
             return Started({}, [&] {
                 dialogs->answers = {survey};
                 Item(MenuItem::ArchivoAbrir)->trigger();
             });
         }},
        {"a second copy handing the file over",
         [this](const QString& survey) {
             return Started({}, [&] {
                 SingleInstance later(runtime);
                 if (!later.TryBecomeFirst()) {
                     later.HandOver({survey});
                 }
             });
         }},
    };
    const QString described = QStringLiteral("a file belonging to the user %1");
    const QString unknownRule = QStringLiteral(
        "Orvenda Survey cannot tell whether on this computer any user may give someone else's file a second "
        "name (only an administrator may read that setting)");
    const QString shared = MadeFor(folder.file("shared"), 0, 0, 01777);
    const QString own = MadeFor(home + "/surveys", author, group, 0755);
    const QString backups = MadeFor(home + "/backup", author, group, 0755);
    // What the author may read of the kernel's rule: on Debian only root reads it.
    const QByteArray rule =
        AsAuthor([] { return QByteArray::number(static_cast<int>(JournalFiles::SecondNamesRule())); });
    const struct {
        const char* name;
        QString survey;
        std::function<void(const QString& survey)> journal;
        QString words;  // the document's words; empty: played back, the survey opens
    } cases[] = {
        {"another user's journal", own + "/Poll.ovs",
         [](const QString& survey) {
             ASSERT_EQ(::chown(Path(survey + "-journal").constData(), OtherUserProcess::Uid(), NobodyGroup()),
                       0);
         },
         SurveyDocument::kErrorDiarioPendienteAjeno().arg("Orvenda Survey", "Poll.ovs-journal",
                                                          described.arg("nobody"), "nobody")},
        {"a journal with a second name in a shared folder", shared + "/Poll.ovs",
         [&](const QString& survey) {
             ASSERT_EQ(::link(Path(survey + "-journal").constData(),
                              Path(backups + "/Poll.ovs-journal").constData()),
                       0);
         },
         rule == QByteArray::number(static_cast<int>(JournalFiles::SecondNames::Guarded))
             ? QString()
             : SurveyDocument::kErrorDiarioOtroNombre().arg(
                   "Orvenda Survey", "Poll.ovs-journal", described.arg(author), QString::number(author),
                   rule == QByteArray::number(static_cast<int>(JournalFiles::SecondNames::Unknown))
                       ? unknownRule
                       : QStringLiteral(
                             "on this computer any user may give someone else's file a second name"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString survey = AuthorsSurvey(c.survey);
        const QStringList saved = Pages(survey);
        ASSERT_NO_FATAL_FAILURE(KilledInTheMiddleOfASave(survey));
        ASSERT_TRUE(ReadsOnlyWithItsJournal(survey, folder.file("scratch.ovs")))
            << "the save had begun to change the survey's list of tables";
        ASSERT_NO_FATAL_FAILURE(c.journal(survey));
        const QByteArray surveyBefore = FileBytes(survey);
        const QByteArray journalBefore = FileBytes(survey + "-journal");
        if (c.words.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(AsAuthor([&] { return Started({survey}); })),
                      "started: 1\nwindows: Poll.ovs");
            EXPECT_EQ(Pages(survey), saved) << "played back";
            continue;
        }
        EXPECT_TRUE(OvstoolOpen(survey).contains(c.words)) << OvstoolOpen(survey).toStdString();
        for (const auto& road : roads) {
            SCOPED_TRACE(road.name);
            EXPECT_EQ(QString::fromUtf8(AsAuthor([&] { return road.take(survey); })),
                      "started: 1\nbox: " + c.words + "\nwindows: Orvenda Survey");
            EXPECT_EQ(FileBytes(survey), surveyBefore) << "the survey as it was";
            EXPECT_EQ(FileBytes(survey + "-journal"), journalBefore) << "the journal as it was";
        }
    }
    // The author does as the words say: the backup's name removed, the journal is the survey's own
    // and is played back.
    ASSERT_TRUE(QFile::remove(backups + "/Poll.ovs-journal"));
    EXPECT_EQ(QString::fromUtf8(AsAuthor([&] { return Started({shared + "/Poll.ovs"}); })),
              "started: 1\nwindows: Poll.ovs");
    EXPECT_EQ(Pages(shared + "/Poll.ovs"), (QStringList{"Welcome", "Thank You"}));
    EXPECT_FALSE(QFile::exists(shared + "/Poll.ovs-journal"));
}

// The program's own rule keeps its default HTML template out of a folder others may change; the
// system lets the author write there, so the program starts and says which folder and why.
TEST_F(AuthorRoadsTest, TheProgramStartsForAnAuthorWhoseHomeOthersMayWrite) {
    const QString open = MadeFor(folder.file("open"), 0, 0, 0777);
    const struct {
        const char* name;
        QString home;
        QString refused;  // the folder every user may write
    } cases[] = {
        {"a home of 0777", MadeFor(folder.file("open-home"), author, group, 0777), folder.file("open-home")},
        {"a home inside a folder every user may write", MadeFor(open + "/ann", author, group, 0755), open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString templates = c.home + "/.local/share/Orvenda Survey/HTML Templates";
        const QStringList told = QString::fromUtf8(AsAuthor([&] { return Started({}); }, c.home)).split('\n');
        ASSERT_EQ(told.size(), 3) << told.join('\n').toStdString();
        EXPECT_EQ(told[0], "started: 1");
        EXPECT_TRUE(told[1].startsWith(
            "box: Orvenda Survey keeps its default HTML template in the folder \"" + templates +
            "\", and does not write it there: every user may write the folder \""))
            << told[1].toStdString();
        EXPECT_TRUE(told[1].contains(QFileInfo(c.refused).fileName() +
                                     "\" (its mode is 0777, without the sticky bit)"))
            << told[1].toStdString();
        EXPECT_TRUE(told[1].endsWith(
            ", and so replace whatever is put into it. Orvenda Survey starts without it: a new survey gets "
            "no HTML "
            "template, and the templates that come with Orvenda Survey can still be chosen. Once nobody but "
            "you "
            "(or the system's administrator) may change that folder and every folder above it (chmod go-w on "
            "a "
            "folder of yours), Orvenda Survey makes the default template again at its next start."))
            << told[1].toStdString();
        EXPECT_EQ(told[2], "windows: Orvenda Survey");
        EXPECT_FALSE(QFileInfo::exists(c.home + "/.local")) << "nothing made on a way others may change";
    }
}

// A survey in a folder others may change opens for changing, told so, and its changes are saved into
// it; whoever may change the folder may replace it, which the words say.
TEST_F(AuthorRoadsTest, ASurveyInAFolderOthersMayChangeOpensToldSoAndSavesInPlace) {
    const QString team = MadeFor(home + "/team", author, group, 0777);
    const QString survey = AuthorsSurvey(team + "/Poll.ovs");
    const QString told = QString::fromUtf8(AsAuthor([&] {
        QByteArray answer = Started({survey});
        auto* window = qobject_cast<winPrincipal*>(Window());
        if (window == nullptr) {
            return answer;
        }
        Paginas(window->DBLite())
            .Insertar("Added in the team's folder", "Title", "", "", false, "", false, 0);
        window->Documento().NecesarioGuardar();
        return answer + "\nsaved: " + QByteArray::number(window->Guardar());
    }));
    const QString folderWords = QStringLiteral(
        "\" (its mode is 0777, without the sticky bit), and so replace whatever is put into it");
    EXPECT_TRUE(
        told.startsWith("started: 1\nbox: This survey is kept in a folder that others may change: every user "
                        "may write the folder \""))
        << told.toStdString();
    EXPECT_TRUE(told.contains("team" + folderWords)) << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(folderWords +
                      ". Orvenda Survey opens it for changing and saves your changes into this file, but "
                      "whoever may change that folder may also replace or remove the survey, and Orvenda "
                      "Survey makes no new file there: Save As and every file Orvenda Survey would write "
                      "into that folder (exports, web surveys, exported questions) are refused. To keep the "
                      "survey safe, move it into a folder that only you may change.\nwindows: Poll.ovs\n"
                      "saved: 1"))
        << told.toStdString();
    EXPECT_TRUE(Pages(survey).contains("Added in the team's folder"));
    const struct stat status = [&] {
        struct stat found {};
        ::stat(Path(survey).constData(), &found);
        return found;
    }();
    EXPECT_EQ(status.st_uid, author) << "the survey's own file, saved in place";
}

// Export Question puts the file together in a private temporary folder first: where that folder
// takes no file, the words name it and say why, and nothing is written where the author chose.
TEST_F(AuthorRoadsTest, ExportQuestionWithATemporaryFolderThatTakesNoFileSaysWhy) {
    const QString made = folder.file("design.ovs");
    DesignSurvey ids;
    {
        PageSurvey design(made);
        ids = BuildDesignSurvey(design);
        ASSERT_TRUE(design.document.Save().Written());
    }
    const QString survey = home + "/surveys/Design.ovs";
    MadeFor(home + "/surveys", author, group, 0755);
    ASSERT_TRUE(QFile::rename(made, survey));
    ASSERT_EQ(::chown(Path(survey).constData(), author, group), 0);
    const QString closed = MadeFor(home + "/closed-tmp", author, group, 0555);
    const QString exported = home + "/surveys/Choice.ove";
    const QString told = QString::fromUtf8(AsAuthor([&] {
        const QByteArray opened = Started({survey});
        winPrincipal* window = Window();
        if (window == nullptr) {
            return opened;
        }
        clsListBoxIndice& outline = static_cast<ccDiseno*>(window->Seccion(Secciones::kDiseno))->lbEsquema();
        outline.SetListIndex(outline.RowOfTag(QStringLiteral("%1-%2").arg(ids.choice).arg(ids.intro)));
        qputenv("TMPDIR", Path(closed));
        dialogs->answers = {exported};
        window->EjecutarItem(MenuItem::ArchivoExportarItem);
        return BoxTexts().join('\n').toUtf8();
    }));
    EXPECT_EQ(
        told,
        QStringLiteral("Error: The exported-questions file could not be written.\nOrvenda Survey works on it "
                       "in the temporary folder \"%1\", and that folder takes no file: Permission denied. "
                       "Start Orvenda Survey with TMPDIR naming a folder of yours that takes files, or ask "
                       "the system's administrator to mend the temporary folder.")
            .arg(closed));
    EXPECT_FALSE(QFileInfo::exists(exported));
}

}  // namespace
