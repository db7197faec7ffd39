// The survey window's document without the window: the title as the document changes, Save and
// its failures (a busy file, a full disk, a read-only document), the save question before a
// command, the close prompt's three answers, the switch to a Save As copy, the window's jobs
// stopped before the connection goes, and the plain page renderer on the document.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QFile>

#include "analysis/GetFileJob.h"
#include "common/platform/Exceptions.h"
#include "common/platform/Job.h"
#include "design/PagePicture.h"
#include "design/PlainPageRenderer.h"
#include "document/DocumentChange.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "document/clsGuardarComo.h"
#include "support/QuestionRows.h"
#include "support/SmallDisk.h"
#include "window/DocumentSession.h"

namespace {

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Poll.ovs");
        MakeSurvey(path);
        session = new DocumentSession(&window, scope.boxes());
        QObject::connect(session, &DocumentSession::TitleChanged, [this](const QString& t) { titles << t; });
        ASSERT_TRUE(session->Open(path));
        saved = FileBytes(path);
    }
    int AddPage(const QString& name) {
        const int id = Paginas(session->DBLite()).Insertar(name, name, "", "", false, "", false, 0);
        session->NecesarioGuardar();
        return id;
    }
    // What the file holds, read through a connection of its own.
    QStringList OnDisk(const QString& sql) {
        Database other;
        EXPECT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
        return Rows(other, sql);
    }
    void Answer(MessageBoxOutcome outcome) { scope.boxes().Answer(outcome); }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    QStringList titles;
    QObject window;
    DocumentSession* session = nullptr;
    QByteArray saved;
};

TEST_F(Session, EditsStayInTheTransactionUntilSaveAndTheTitleFollows) {
    EXPECT_EQ(session->Titulo(), "Poll.ovs");
    AddPage("Kept");
    EXPECT_EQ(session->Titulo(), "Poll.ovs *");
    EXPECT_TRUE(OnDisk("SELECT nombre FROM pagddatos WHERE nombre = 'Kept'").isEmpty());
    EXPECT_EQ(FileBytes(path), saved);

    EXPECT_TRUE(session->Guardar());
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_EQ(OnDisk("SELECT nombre FROM pagddatos WHERE nombre = 'Kept'"), QStringList{"Kept"});
    // The structure fingerprint went with the save.
    EXPECT_NE(OnDisk("SELECT valor FROM verdcontrol WHERE descripcion = 'clave'"), QStringList{""});
    EXPECT_TRUE(session->DBLite()->InTransaction());
    session->SetBaseDatosLocked(true);
    AddPage("Later");
    EXPECT_EQ(titles, (QStringList{"Poll.ovs", "Poll.ovs *", "Poll.ovs", "Poll.ovs (Locked)",
                                   "Poll.ovs (Locked) *"}));
    EXPECT_TRUE(scope.MessageTexts().isEmpty());

    // A survey without pages saves without a word.
    ASSERT_TRUE(session->DBLite()->Execute("DELETE FROM pagddatos"));
    session->NecesarioGuardar();
    EXPECT_TRUE(session->Guardar());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(Session, TheClosePromptSavesDiscardsOrKeepsTheWindowOpen) {
    // Nothing unsaved: no question.
    EXPECT_TRUE(session->PreguntarCerrar());
    EXPECT_TRUE(scope.boxes().shown.empty());

    AddPage("Asked");
    Answer(MessageBoxOutcome::Other);
    EXPECT_FALSE(session->PreguntarCerrar());
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    const MessageBoxRequest& box = scope.boxes().shown.front();
    EXPECT_EQ(box.text, "Save changes in \"Poll.ovs\"?");
    EXPECT_EQ(box.title, "Orvenda Survey");
    EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Question);
    EXPECT_EQ(box.action.caption, "&Save");
    EXPECT_TRUE(box.action.isDefault);
    EXPECT_EQ(box.alternate.caption, "&Don't Save");
    EXPECT_EQ(box.cancel.caption, "&Cancel");
    EXPECT_EQ(box.parent, &window);
    EXPECT_TRUE(session->NecesitaGuardar()) << "Cancel keeps every change";
    EXPECT_EQ(Rows(*session->DBLite(), "SELECT count(*) FROM pagddatos WHERE nombre = 'Asked'"),
              QStringList{"1"});

    Answer(MessageBoxOutcome::Alternate);
    EXPECT_TRUE(session->PreguntarCerrar());
    session->Cerrar();
    EXPECT_EQ(FileBytes(path), saved) << "Don't Save leaves the file as it was";

    ASSERT_TRUE(session->Open(path));
    AddPage("Saved on close");
    Answer(MessageBoxOutcome::Action);
    EXPECT_TRUE(session->PreguntarCerrar());
    session->Cerrar();
    EXPECT_EQ(OnDisk("SELECT nombre FROM pagddatos WHERE nombre LIKE 'Saved%'"),
              QStringList{"Saved on close"});
}

TEST_F(Session, TheSaveQuestionBeforeACommandGoesOnOnlyWithASavedSurvey) {
    EXPECT_TRUE(session->MensajeGuardarPorObligacion("Save first?"));
    EXPECT_TRUE(scope.boxes().shown.empty());

    AddPage("Pending");
    Answer(MessageBoxOutcome::Other);
    EXPECT_FALSE(session->MensajeGuardarPorObligacion("Save first?"));
    EXPECT_TRUE(session->NecesitaGuardar());
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown[0].action.caption, "Yes");
    EXPECT_EQ(scope.boxes().shown[0].cancel.caption, "No");
    EXPECT_EQ(scope.boxes().shown[0].title, "Poll.ovs");

    Answer(MessageBoxOutcome::Action);
    EXPECT_TRUE(session->MensajeGuardarPorObligacion("Save first?"));
    EXPECT_FALSE(session->NecesitaGuardar());

    // A save that fails stops the command.
    AddPage("On a full disk");
    ASSERT_TRUE(
        session->DBLite()->Execute("CREATE TABLE big (b); INSERT INTO big VALUES (zeroblob(300000))"));
    Answer(MessageBoxOutcome::Action);
    FileSizeLimitScope full(FileBytes(path).size() + 4096);
    EXPECT_FALSE(session->MensajeGuardarPorObligacion("Save first?"));
}

TEST_F(Session, AFailedSaveKeepsTheMarkTellsWhyAndLosesNothing) {
    // Another program reads the file: the commit finds it busy.
    AddPage("Busy");
    Database reader;
    ASSERT_TRUE(reader.Connect(path, Database::OpenMode::ReadOnly));
    ASSERT_TRUE(reader.Execute("BEGIN"));
    ASSERT_EQ(Rows(reader, "SELECT count(*) FROM pagddatos"), QStringList{"2"});
    sqlite3_busy_timeout(session->DBLite()->Handle(), 50);
    EXPECT_FALSE(session->Guardar());
    EXPECT_EQ(scope.MessageTexts(),
              QStringList{"Error: The survey could not be saved: another program is reading the survey file, "
                          "and while it reads, the file cannot be written. Your changes are kept in this "
                          "window: save again once that program has let go of the file."});
    EXPECT_TRUE(session->NecesitaGuardar());
    reader.Close();
    scope.boxes().shown.clear();

    // A full disk: refused before the commit, so the work stays.
    ASSERT_TRUE(
        session->DBLite()->Execute("CREATE TABLE big (b); INSERT INTO big VALUES (zeroblob(400000))"));
    {
        FileSizeLimitScope full(FileBytes(path).size() + 4096);
        EXPECT_FALSE(session->Guardar());
    }
    EXPECT_EQ(scope.MessageTexts(), QStringList{SurveyDocument::kErrorSinEspacio()});
    EXPECT_TRUE(session->NecesitaGuardar());
    EXPECT_EQ(FileBytes(path), saved);

    EXPECT_TRUE(session->Guardar());
    EXPECT_EQ(OnDisk("SELECT nombre FROM pagddatos WHERE nombre = 'Busy'"), QStringList{"Busy"});
    EXPECT_EQ(OnDisk("SELECT length(b) FROM big"), QStringList{"400000"});
}

TEST_F(Session, APurgeWhoseCommitFailsKeepsTheWindowModifiedAndSaysWhy) {
    ASSERT_TRUE(
        session->DBLite()->Execute("CREATE TABLE big (b); INSERT INTO big VALUES (zeroblob(300000))"));
    session->NecesarioGuardar();
    ASSERT_TRUE(session->Guardar());
    ASSERT_TRUE(session->DBLite()->Execute("DROP TABLE big"));
    session->NecesarioGuardar();
    ASSERT_TRUE(session->Guardar());
    const QByteArray before = FileBytes(path);

    // Another program reads the file: the commit before the compaction finds it busy.
    Database reader;
    ASSERT_TRUE(reader.Connect(path, Database::OpenMode::ReadOnly));
    ASSERT_TRUE(reader.Execute("BEGIN"));
    ASSERT_EQ(Rows(reader, "SELECT count(*) FROM pagddatos"), QStringList{"2"});
    sqlite3_busy_timeout(session->DBLite()->Handle(), 50);
    EXPECT_FALSE(session->Compactar());
    const QStringList told = scope.MessageTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), SurveyDocument::kErrorOtroProgramaLee());
    EXPECT_TRUE(session->NecesitaGuardar());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(session->DBLite()->InTransaction());
    reader.Close();
    scope.boxes().shown.clear();

    // Saved again, the purge goes through: the file shrinks and the window goes on in a
    // transaction.
    ASSERT_TRUE(session->Guardar());
    EXPECT_TRUE(session->Compactar());
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_LT(FileBytes(path).size(), before.size() - 200000);
    EXPECT_TRUE(session->DBLite()->InTransaction());
}

// What a job must keep at once (each invitation the survey script accepted has been mailed) is
// committed without a word, the fingerprint with it; put off while a results download is under
// way, whose merged slices reach the file together; a failure is handed back, never shown.
TEST_F(Session, AJobsWritesAreKeptAtOnceUnlessADownloadIsUnderWay) {
    AddPage("Invited");
    auto* download = new GetFileJob(session->DBLite(), &window);
    download->Start();
    ASSERT_TRUE(download->IsRunning());
    EXPECT_EQ(session->GuardarEnCorrida().Text(), "");
    EXPECT_TRUE(OnDisk("SELECT nombre FROM pagddatos WHERE nombre = 'Invited'").isEmpty());
    EXPECT_TRUE(session->NecesitaGuardar());
    download->Stop();
    ASSERT_FALSE(download->IsRunning());

    EXPECT_EQ(session->GuardarEnCorrida().Text(), "");
    EXPECT_EQ(OnDisk("SELECT nombre FROM pagddatos WHERE nombre = 'Invited'"), QStringList{"Invited"});
    EXPECT_NE(OnDisk("SELECT valor FROM verdcontrol WHERE descripcion = 'clave'"), QStringList{""});
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_TRUE(session->DBLite()->InTransaction());

    // Another program reads the file: the reason comes back, the mark stays, nothing is shown.
    AddPage("Busy");
    Database reader;
    ASSERT_TRUE(reader.Connect(path, Database::OpenMode::ReadOnly));
    ASSERT_TRUE(reader.Execute("BEGIN"));
    ASSERT_EQ(Rows(reader, "SELECT count(*) FROM pagddatos"), QStringList{"3"});
    sqlite3_busy_timeout(session->DBLite()->Handle(), 50);
    EXPECT_EQ(session->GuardarEnCorrida().Text(), SurveyDocument::kErrorOtroProgramaLee());
    EXPECT_TRUE(session->NecesitaGuardar());
    reader.Close();
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_EQ(session->GuardarEnCorrida().Text(), "");
    EXPECT_EQ(OnDisk("SELECT count(*) FROM pagddatos"), QStringList{"4"});
}

TEST_F(Session, AReadOnlyDocumentRefusesUpFrontAndNeverShowsAChange) {
    session->Cerrar();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(session->Open(path));
    EXPECT_FALSE(session->ArchivoEscribible());
    EXPECT_EQ(session->Titulo(), "Poll.ovs (Read-Only)");
    session->NecesarioGuardar();
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_FALSE(session->PuedeEscribir());
    EXPECT_FALSE(session->Guardar());
    EXPECT_EQ(scope.MessageTexts(),
              QStringList(2, "Error: This file is read only, this operation is not permitted."));
    // A job has nothing to keep in it, and hears nothing of it.
    EXPECT_EQ(session->GuardarEnCorrida().Text(), "");
    EXPECT_EQ(scope.MessageTexts().size(), 2);
    EXPECT_EQ(FileBytes(path), saved);
}

// A second survey window on a file that another copy of the program holds: read-only from the
// start, with the reason in a box of its own, and never an error of the database.
TEST_F(Session, ASurveyHeldByAnotherCopyOpensReadOnlyAndSaysWhy) {
    AddPage("First copy's");
    QObject otherWindow;
    DocumentSession second(&otherWindow, scope.boxes());
    ASSERT_TRUE(second.Open(path));
    ASSERT_EQ(scope.boxes().shown.size(), 1);
    EXPECT_EQ(scope.boxes().shown[0].text,
              "This survey is open in another copy of Orvenda Survey, perhaps of another user. It opens read "
              "only here: to change it, close it there and open it again.");
    EXPECT_EQ(scope.boxes().shown[0].title, "Poll.ovs");
    EXPECT_EQ(second.Titulo(), "Poll.ovs (Read-Only)");
    EXPECT_FALSE(second.ArchivoEscribible());
    EXPECT_FALSE(second.PuedeEscribir());
    EXPECT_FALSE(second.AlternarBloqueo());
    EXPECT_FALSE(second.Guardar());
    EXPECT_TRUE(second.PreguntarCerrar()) << "nothing to save, nothing to ask";
    EXPECT_EQ(scope.MessageTexts().mid(1),
              QStringList(3, "Error: This file is read only, this operation is not permitted."));
    second.Cerrar();
    // The first copy never waited on the second.
    EXPECT_TRUE(session->Guardar());
    EXPECT_EQ(OnDisk("SELECT count(*) FROM pagddatos WHERE nombre = 'First copy''s'"), QStringList{"1"});
}

TEST_F(Session, LockSurveyWritesItsRowFirstAndTheFlagFollowsWhatWasStored) {
    const auto stored = [this] {
        return Rows(*session->DBLite(), "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'");
    };
    // The views hear of each lock kept as a survey setting, never of a refused one.
    int anunciados = 0;
    const QMetaObject::Connection escucha =
        QObject::connect(&session->Document(), &SurveyDocument::ElementChanged,
                         [&anunciados](DocumentChange::Element elemento, int) {
                             EXPECT_EQ(elemento, DocumentChange::Element::Settings);
                             ++anunciados;
                         });
    // A write that the document refuses: the lock, the title and the mark stay as they were.
    ASSERT_TRUE(session->DBLite()->Execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON verdcontrol BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_THROW(session->AlternarBloqueo(), DBStructureException);
    EXPECT_FALSE(session->BaseDatosLocked());
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_EQ(session->Titulo(), "Poll.ovs");
    EXPECT_EQ(stored(), QStringList{"False"});
    ASSERT_TRUE(session->DBLite()->Execute("DROP TRIGGER refuse"));

    EXPECT_TRUE(session->AlternarBloqueo());
    EXPECT_TRUE(session->BaseDatosLocked());
    EXPECT_EQ(stored(), QStringList{"True"});
    EXPECT_EQ(session->Titulo(), "Poll.ovs (Locked) *");
    EXPECT_TRUE(session->AlternarBloqueo());
    EXPECT_FALSE(session->BaseDatosLocked());
    EXPECT_EQ(stored(), QStringList{"False"});
    EXPECT_EQ(session->Titulo(), "Poll.ovs *");
    EXPECT_EQ(anunciados, 2);
    QObject::disconnect(escucha);

    // Locked and closed without saving: the file keeps the lock of its last save.
    EXPECT_TRUE(session->AlternarBloqueo());
    session->Cerrar();
    EXPECT_EQ(OnDisk("SELECT valor FROM verdcontrol WHERE descripcion = 'locked'"), QStringList{"False"});
    EXPECT_TRUE(scope.MessageTexts().isEmpty());

    // A read-only file refuses before writing.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(session->Open(path));
    EXPECT_FALSE(session->AlternarBloqueo());
    EXPECT_FALSE(session->BaseDatosLocked());
    EXPECT_EQ(scope.MessageTexts(),
              QStringList{"Error: This file is read only, this operation is not permitted."});
}

TEST_F(Session, SaveAsMovesToTheCopyOnlyOnceTheCopyOpened) {
    AddPage("In the copy");
    // A copy that is no survey: the session keeps its file and its change.
    const QString broken = folder.file("Broken.ovs");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a survey");
    file.close();
    EXPECT_FALSE(session->CambiarACopia(broken));
    EXPECT_TRUE(scope.MessageTexts().contains("Error in saving as"));
    EXPECT_EQ(session->ArchivoSurvey(), path);
    EXPECT_TRUE(session->NecesitaGuardar());
    EXPECT_EQ(Rows(*session->DBLite(), "SELECT count(*) FROM pagddatos WHERE nombre = 'In the copy'"),
              QStringList{"1"});

    // A sound copy (as Save As writes it, changes included).
    const QString copy = folder.file("Copy.ovs");
    {
        Database target;
        ASSERT_TRUE(target.Connect(copy, Database::OpenMode::Create));
        ASSERT_TRUE(clsGuardarComo().GuardarComo(session->DBLite(), &target, false, false));
    }
    int reloads = 0;
    QObject::connect(session, &DocumentSession::DocumentReloaded, [&reloads] { ++reloads; });
    EXPECT_TRUE(session->CambiarACopia(copy));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(session->ArchivoSurvey(), copy);
    EXPECT_EQ(session->Titulo(), "Copy.ovs");
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_EQ(FileBytes(path), saved) << "the first file keeps its last saved state";
}

// A change that a really full disk refuses after SQLite rolled back the whole transaction: the
// window's views read the file again once the command has returned, and nothing is marked unsaved
// that the file does not hold.
TEST_F(Session, UnsavedWorkThatAFullDiskTookIsToldToTheViews) {
    SmallDisk disk(folder.file("disk"));
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    session->Cerrar();
    const QString onDisk = disk.File("Poll.ovs");
    ASSERT_TRUE(QFile::copy(path, onDisk));
    ASSERT_TRUE(session->Open(onDisk));
    ASSERT_NO_FATAL_FAILURE(disk.Fill());
    int reloads = 0;
    QObject::connect(session, &DocumentSession::DocumentReloaded, [&reloads] { ++reloads; });
    bool lost = false;
    for (int i = 0; i < 200 && !lost; ++i) {
        try {
            AddPage(QString("Page %1 ").arg(i) + QString(400, 'x'));
        } catch (const DBStructureException& failure) {
            ASSERT_EQ(failure.SqliteCode(), SQLITE_FULL);
            lost = failure.TransactionLost();
            if (!lost) {
                break;
            }
        }
    }
    if (!lost) {
        GTEST_SKIP() << "SQLite kept the transaction: nothing to reload";
    }
    EXPECT_EQ(reloads, 0) << "never in the middle of the failing command";
    QCoreApplication::processEvents();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(session->NecesitaGuardar());
    EXPECT_EQ(Rows(*session->DBLite(), "SELECT count(*) FROM pagddatos"), QStringList{"2"});
    session->Cerrar();
}

// A job of the window that reads the document in every slice.
class ReadingJob final : public Job {
  public:
    ReadingJob(Database* db, QObject* owner) : Job(owner), db_(db) {}
    int slices = 0;

  protected:
    Step RunSlice() override {
        EXPECT_TRUE(db_->IsConnected()) << "a job ran on a closed connection";
        Rows(*db_, "SELECT count(*) FROM pagddatos");
        ++slices;
        return Step::Again;
    }

  private:
    Database* db_;
};

TEST_F(Session, TheWindowsJobsStopBeforeTheConnectionCloses) {
    auto* job = new ReadingJob(session->DBLite(), &window);
    bool finished = false;
    QObject::connect(job, &Job::Finished, [&finished](const Outcome& r) { finished = r.Cancelled(); });
    job->Start();
    QCoreApplication::processEvents();
    ASSERT_TRUE(job->IsRunning());
    session->Cerrar();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(job->IsRunning());
    QCoreApplication::processEvents();
}

TEST_F(Session, ThePlainRendererDrawsThePageBlocksAndGrowsWithThePage) {
    Database* db = session->DBLite();
    const int page = AddPage("Questions");
    Preguntas questions(db);
    const int first =
        questions.Insertar(QuestionRow(page, "q1", "How did you hear of us?", "", 3, "", true, 1, ""), 1, "");
    const int second =
        questions.Insertar(QuestionRow(page, "q2", "Anything else?", "", 1, "5;40", false, 1, ""), 1, "");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (const char* answer : {"A friend", "The web", "A newspaper", "Other"}) {
        ASSERT_GT(Respuestas(db).Insertar(first, answer), 0);
    }
    PlainPageRenderer renderer;
    PageRenderSettings settings;
    settings.pageId = page;
    settings.width = 480;
    settings.height = 100;
    settings.colorPagina = settings.colorPregunta = settings.colorRespuesta = "0,0,0";
    QList<int> ids;
    QList<int> heights;
    const QImage picture = renderer.Pagina(db, settings, ids, heights);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 480);
    EXPECT_GT(picture.height(), 100) << "a page taller than asked grows";
    EXPECT_EQ(ids, (QList<int>{0, first, second}));
    ASSERT_EQ(heights.size(), 3);
    EXPECT_LT(heights[0] + heights[1] + heights[2], picture.height());
    EXPECT_GT(heights[1], heights[2]) << "four answer rows take more room than a text box";

    settings.pageId = 999;
    EXPECT_TRUE(renderer.Pagina(db, settings, ids, heights).isNull());
    EXPECT_TRUE(ids.isEmpty());
    settings.pageId = page;
    settings.width = 0;
    EXPECT_TRUE(renderer.Pagina(db, settings, ids, heights).isNull());
}

}  // namespace
