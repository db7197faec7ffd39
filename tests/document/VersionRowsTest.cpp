// The version rows of a survey document: the file check before opening, the program-version
// check and stamp, the survey lock and the structure fingerprint.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "document/DocumentFixtures.h"
#include "document/SurveyAccessKey.h"
#include "document/UpgradeFixtures.h"
#include "document/clsVersiones.h"

namespace {

// The structure fingerprint, its messages shown as the window shows them.
bool MakeFingerprint(Database* db) {
    // The messages stay in the object that computed the key, so the same instance must be asked
    // for them. A second temporary clsVersiones would have none to show.
    clsVersiones versions;
    const bool made = versions.GenerarClaveMD5(db);
    ShowMessages(versions.Messages());
    return made;
}

// Written with a space because the fingerprint and access key rows store their date in this form,
// which lets tests append the constant to an expected row. The program-version row keeps only the
// day, 2024-03-05.
const QString kMoment = QStringLiteral("2024-03-05 14:07:09");

// Replaces whatever the file held. The QFile closes as the function returns, so the bytes are on
// disk before a check reads them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Fixes what the version rows depend on, the program version and the time, so that tests can
// compare whole rows as literal text. After SetUp, path is only a name in the test's own folder;
// each test creates the document there in the layout it needs.
class VersionRows : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before a survey is made, because a new document is stamped with this version.
        // A test that acts as another program version replaces it again, before or after making
        // the document.
        Platform::SetApplication(std::make_shared<FixedAppInfo>(2, 9, 0));
        SetClock(kMoment);
        path = folder.file(QStringLiteral("Poll.ovs"));
    }
    static void SetClock(const QString& moment) {
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime::fromString(moment, Qt::ISODate)));
    }
    // A new survey whose first page holds question 5 with the answer options 10 and 11.
    void MakeExample() {
        // The new survey brings pages 1 and 2, and the insert fills only page 1. Page 2 therefore
        // stays without questions and still counts in the structure text as #2#2.
        MakeSurvey(path);
        ExecuteOn(
            path,
            "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, "
            "orientacion) VALUES (5, 1, 'q5', 'Question', 3, '0', 0, 1, 1);"
            "INSERT INTO resddatos VALUES (10, 5, 1, 'Yes', 0), (11, 5, 1, 'No', 0);");
    }
    // Computes and stores the key, then reads it back from its row, so a comparison covers what
    // was written. This changes the document, and each call uses a connection of its own. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    QString Fingerprint() {
        Database db;
        EXPECT_TRUE(db.Connect(path));
        EXPECT_TRUE(MakeFingerprint(&db));
        return Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'clave'");
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
};

// The check has to judge a file without touching it: each case compares the content and the
// existence of the file before and after the call.
TEST_F(VersionRows, FileCheckTellsSurveysFromOtherFiles) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        bool good;
    };
    const Case cases[] = {
        {"survey", [](const QString& p) { MakeSurvey(p); }, true},
        {"early layout",
         [](const QString& p) {
             // The older version table is enough to be taken for a survey, even without rows and
             // without any other table.
             MakeDocument(
                 p, "CREATE TABLE control_version(verid integer primary key, descripcion text, valor text)");
         },
         true},
        {"text file",
         [](const QString& p) { WriteFile(p, QByteArray("Not a database at all.\n").repeated(50)); }, false},
        {"empty file", [](const QString& p) { WriteFile(p, {}); }, false},
        {"SQLite database of something else",
         [](const QString& p) { MakeDocument(p, "CREATE TABLE notes(t text)"); }, false},
        {"no file", [](const QString&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file. Otherwise the last case, which prepares nothing, would
        // find the document of the case before it.
        QFile::remove(path);
        c.prepare(path);
        // SQLite creates a missing file when it opens one in its default mode, so the existence is
        // compared as well as the bytes.
        const bool existed = QFile::exists(path);
        const QByteArray before = FileBytes(path);
        EXPECT_EQ(clsVersiones().VerificarArchivoBueno(path), c.good);
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(QFile::exists(path), existed);
    }
    EXPECT_FALSE(clsVersiones().VerificarArchivoBueno(QString()));
    // The caller tells the user; the check itself shows nothing.
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(VersionRows, FileHeldByAnotherConnectionPassesTheCheck) {
    MakeSurvey(path);
    Database other;
    ASSERT_TRUE(other.Connect(path));
    // The exclusive transaction locks out other connections, so the check meets a busy file. Busy
    // must not be mistaken for bad, or a survey in use elsewhere would be reported as no survey.
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    EXPECT_TRUE(clsVersiones().VerificarArchivoBueno(path));
}

TEST_F(VersionRows, ProgramVersionsCompareNumberByNumber) {
    Platform::SetApplication(std::make_shared<FixedAppInfo>(10, 0, 0));
    MakeSurvey(path);
    struct Case {
        const char* stored;
        bool accepted;
    };
    // The program is 10.0.0 here. As text \"9.5.1\" would sort after \"10.0.0\" and be refused,
    // but as numbers 9 is below 10 and it is accepted. An equal version passes, and \"10.1\" with
    // only two parts is refused because its second number 1 is above 0.
    const Case cases[] = {{"9.5.1", true},   {"2.0.0", true}, {"10.0.0", true},
                          {"10.0.1", false}, {"10.1", false}, {"9.99.99", true}};
    Database db;
    ASSERT_TRUE(db.Connect(path));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(db.Execute("UPDATE verdcontrol SET valor = ? WHERE descripcion = 'versionprograma'",
                               {QString::fromLatin1(c.stored)}));
        EXPECT_EQ(clsVersiones().CompararVersionPrograma(&db), c.accepted);
        // Comparing leaves the stored version alone, even when it is older than the program; the
        // stamp is a separate call to GuardarVersionPrograma.
        EXPECT_EQ(Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'versionprograma'"),
                  c.stored);
    }
}

TEST_F(VersionRows, ADatabaseOfSomethingElseIsNoSurveyNotAFailure) {
    MakeDocument(path, "CREATE TABLE notes(t text)");
    const QByteArray before = FileBytes(path);
    Database db;
    ASSERT_TRUE(db.Connect(path));
    clsVersiones versions;
    // CheckProgramVersion tells a foreign database apart by its own result, while the methods
    // returning bool can only answer false for it.
    EXPECT_EQ(versions.CheckProgramVersion(&db), clsVersiones::ProgramVersionCheck::NotASurvey);
    EXPECT_FALSE(versions.CompararVersionPrograma(&db));
    EXPECT_FALSE(versions.GuardarVersionPrograma(&db, true));
    EXPECT_FALSE(versions.CompararVersionEstructura(&db));
    // Handing over the collected messages is what makes the empty list below meaningful, since
    // clsVersiones does not show them itself.
    ShowMessages(versions.Messages());
    EXPECT_FALSE(versions.CompararVersionPrograma(nullptr));
    // Closed before the file is read again, so that the comparison sees the state the connection
    // leaves behind.
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(VersionRows, OldLayoutWithoutDateColumnGetsItAndTheVersionRow) {
    // This layout lacks the fecha column, which the version row needs, and has no row for the
    // program version. The comparison has to supply both before it can answer.
    MakeDocument(path,
                 "CREATE TABLE control_version(verid integer primary key, descripcion text, valor text);"
                 "INSERT INTO control_version VALUES (1, 'estructura', '1015');");
    Database db;
    ASSERT_TRUE(db.Connect(path));
    EXPECT_TRUE(clsVersiones().CompararVersionPrograma(&db));
    db.Close();
    // SQLite rolls back an open transaction on closing, so reading through a new connection shows
    // that the comparison committed its changes itself.
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
    // The old row has NULL in the added column, while the new row, numbered one above the largest
    // verid, has an empty date. Rows prints the two differently, so the test can tell them apart.
    EXPECT_EQ(Rows(db, "SELECT * FROM control_version ORDER BY verid"),
              (QStringList{"1|estructura|1015|NULL", "2|versionprograma|2.9.0|"}));
}

TEST_F(VersionRows, ReadOnlyDocumentWithoutVersionRowIsReadAsItIs) {
    MakeSurvey(path);
    ExecuteOn(path, "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma'");
    const QByteArray before = FileBytes(path);
    Database db;
    // On a writable document a missing version row is added. Here that write is impossible, and
    // the check must still accept the document instead of failing on it.
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly));
    EXPECT_TRUE(clsVersiones().CompararVersionPrograma(&db));
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(VersionRows, StampJoinsTheWindowsTransaction) {
    MakeSurvey(path);
    // Changed after the survey was made, so the document carries 2.9.0 and the stamp has something
    // to replace.
    Platform::SetApplication(std::make_shared<FixedAppInfo>(3, 0, 12));
    FakeWindow window(path);
    EXPECT_TRUE(clsVersiones().GuardarVersionPrograma(&window.db, false));
    // The window's transaction must still be open after the stamp. If stamping committed it, the
    // other unsaved edits of the window would be saved along with it.
    EXPECT_TRUE(window.db.InTransaction());
    Database other;
    ASSERT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
    const QString query = "SELECT valor, fecha FROM verdcontrol WHERE descripcion = 'versionprograma'";
    // The second connection sees only committed data, so it reads the old version until Guardar
    // commits and 3.0.12 afterwards. The day is the same in both because the clock does not move.
    EXPECT_EQ(Rows(other, query), QStringList{"2.9.0|2024-03-05"});
    window.Guardar();
    EXPECT_EQ(Rows(other, query), QStringList{"3.0.12|2024-03-05"});
}

TEST_F(VersionRows, LockFlag) {
    struct Case {
        const char* name;
        const char* change;
        bool locked;
    };
    // Only the word true locks, in either letter case shown. Any other value and a missing row
    // read as unlocked, so a damaged row does not shut the author out.
    const Case cases[] = {
        {"new survey", "", false},
        {"locked", "UPDATE verdcontrol SET valor = 'True' WHERE descripcion = 'locked'", true},
        {"locked, other letter case", "UPDATE verdcontrol SET valor = 'true' WHERE descripcion = 'locked'",
         true},
        {"a value the program never writes",
         "UPDATE verdcontrol SET valor = 'yes' WHERE descripcion = 'locked'", false},
        {"no row", "DELETE FROM verdcontrol WHERE descripcion = 'locked'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The connection of the previous pass is local to the loop body and already gone here, so
        // the file can be removed and each case starts from an untouched survey.
        QFile::remove(path);
        MakeSurvey(path);
        Database db;
        ASSERT_TRUE(db.Connect(path));
        ASSERT_TRUE(db.Execute(c.change));
        EXPECT_EQ(clsVersiones().ObtenerBasedeDatosLocked(&db), c.locked);
    }
}

TEST_F(VersionRows, LockingWritesOnlyAnExistingRow) {
    MakeSurvey(path);
    Database db;
    ASSERT_TRUE(db.Connect(path));
    const QString lockRow = "SELECT valor FROM verdcontrol WHERE descripcion = 'locked'";
    // The flag is stored as the words True and False, the same form that the lock check reads.
    clsVersiones().ActualizarBaseDatosLocked(&db, true);
    EXPECT_EQ(Scalar(db, lockRow), "True");
    clsVersiones().ActualizarBaseDatosLocked(&db, false);
    EXPECT_EQ(Scalar(db, lockRow), "False");

    ASSERT_TRUE(db.Execute("DELETE FROM verdcontrol WHERE descripcion = 'locked'"));
    // Taken after the deletion, so the comparison below shows that locking neither brings the row
    // back nor changes another one. Such a document cannot be locked and goes on reading as
    // unlocked.
    const QStringList rows = Rows(db, "SELECT * FROM verdcontrol");
    clsVersiones().ActualizarBaseDatosLocked(&db, true);
    EXPECT_EQ(Rows(db, "SELECT * FROM verdcontrol"), rows);
    EXPECT_FALSE(clsVersiones().ObtenerBasedeDatosLocked(&db));
}

TEST_F(VersionRows, LockedSurveyReadsLockedAfterSaveAndReopen) {
    MakeSurvey(path);
    {
        // The inner block ends the window's life before the file is opened again. That drops its
        // open transaction and releases the file, as closing the real window would.
        FakeWindow window(path);
        EXPECT_FALSE(clsVersiones().ObtenerBasedeDatosLocked(&window.db));
        clsVersiones().ActualizarBaseDatosLocked(&window.db, true);
        // Save: fingerprint, program version, commit.
        EXPECT_TRUE(MakeFingerprint(&window.db));
        EXPECT_TRUE(clsVersiones().GuardarVersionPrograma(&window.db, false));
        window.Guardar();
        // Unlocked again but never saved: closing the window drops it.
        clsVersiones().ActualizarBaseDatosLocked(&window.db, false);
    }
    {
        clsEstructura structure;
        // Opening goes through the whole structure check between the two windows, so the test also
        // shows that this check leaves the flag as it was saved.
        ASSERT_TRUE(structure.AbrirArchivo(path));
        ShowMessages(structure.Messages());
    }
    FakeWindow reopened(path);
    EXPECT_TRUE(clsVersiones().ObtenerBasedeDatosLocked(&reopened.db));
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
}

TEST_F(VersionRows, FingerprintOfTheExample) {
    MakeExample();
    // The first ten digits of the MD5 of "#1#1%5%1$10$$11$#2#2",
    // 20e2f0564356807d8460b84a3c432de4, in capitals.
    EXPECT_EQ(Fingerprint(), "20E2F05643");
    Database db;
    ASSERT_TRUE(db.Connect(path));
    // The columns are chosen so that one line shows the row's number, the key and the full time of
    // its computation.
    const QString keyRows = "SELECT verid, valor, fecha FROM verdcontrol WHERE descripcion = 'clave'";
    // One above the largest verid (the new survey has 1 to 4, its id last).
    EXPECT_EQ(Rows(db, keyRows), QStringList{"5|20E2F05643|" + kMoment});

    // Later computations update the row in place.
    SetClock("2024-04-01T08:00:00");
    // Option 12 adds a part to the structure text, so the next key has to differ from the first
    // one.
    ASSERT_TRUE(db.Execute("INSERT INTO resddatos VALUES (12, 5, 1, 'Maybe', 0)"));
    EXPECT_TRUE(MakeFingerprint(&db));
    const QStringList rows = Rows(db, keyRows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith("5|"));
    EXPECT_TRUE(rows.first().endsWith("|2024-04-01 08:00:00"));
    // The two checks above fix the row number and the new time, so the only part left that can
    // make the row differ from this text is the key.
    EXPECT_NE(rows.first(), "5|20E2F05643|2024-04-01 08:00:00");
}

TEST_F(VersionRows, FingerprintFollowsTheStructureAndNothingElse) {
    struct Case {
        const char* name;
        const char* change;
        bool changesKey;
    };
    // The key is built from the ids and orders of pages, questions and options, which is why
    // texts, points, settings and validations leave it alone. Setting the question's order to 2
    // turns %5%1 into %5%2, and 3 - orden swaps the orders 1 and 2 of the pages.
    const Case cases[] = {
        {"question text", "UPDATE preddatos SET pregunta = 'Other', estilo = 'b'", false},
        {"option labels and points", "UPDATE resddatos SET etiqueta = 'Maybe', valor = 3", false},
        {"settings and page texts", "UPDATE encdatributo SET valor = 'x'; UPDATE pagddatos SET titulo = 'T'",
         false},
        {"validation", "INSERT INTO predvalidacionatributo VALUES (0, 5, '', '')", false},
        {"page order", "UPDATE pagddatos SET orden = 3 - orden", true},
        {"question order", "UPDATE preddatos SET orden = 2", true},
        {"question moved to another page", "UPDATE preddatos SET pagid = 2", true},
        {"option added", "INSERT INTO resddatos VALUES (12, 5, 1, 'Maybe', 0)", true},
        {"option removed", "DELETE FROM resddatos WHERE resid = 11", true},
        {"question removed", "DELETE FROM preddatos", true},
        {"page added", "INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (3, 'p3', 3, 0)", true},
    };
    // The form is checked as well because two empty keys would be equal and let the cases that
    // expect no change pass.
    const QRegularExpression keyForm(QStringLiteral("^[0-9A-F]{10}$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        MakeExample();
        const QString before = Fingerprint();
        // Runs between two calls of Fingerprint, each with its own connection, so the second key
        // is computed from the changed document on disk.
        ExecuteOn(path, c.change);
        const QString after = Fingerprint();
        EXPECT_TRUE(keyForm.match(after).hasMatch()) << after.toStdString();
        EXPECT_EQ(after != before, c.changesKey);
    }
}

TEST_F(VersionRows, FingerprintWithoutPagesOrVersionTable) {
    MakeExample();
    Database db;
    ASSERT_TRUE(db.Connect(path));
    const QString keyRows = "SELECT verid, valor FROM verdcontrol WHERE descripcion = 'clave'";

    // No page: "ErrVer02", titled with the document, and nothing written.
    ASSERT_TRUE(db.Execute("DELETE FROM pagddatos"));
    EXPECT_FALSE(MakeFingerprint(&db));
    // ASSERT rather than EXPECT, since front() on an empty list is undefined.
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.front().text, "ErrVer02");
    EXPECT_EQ(scope.boxes().shown.front().title, "Poll.ovs");
    EXPECT_EQ(scope.boxes().shown.front().icon, MessageBoxRequest::Icon::Stop);
    // MakeExample computes no key, so a row found here could only come from the failed attempt.
    EXPECT_EQ(Rows(db, keyRows), QStringList());

    // An empty version table numbers the new row 1.
    ASSERT_TRUE(
        db.Execute("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (1, 'p', 1, 0);"
                   "DELETE FROM verdcontrol;"));
    EXPECT_TRUE(MakeFingerprint(&db));
    EXPECT_EQ(Rows(db, keyRows).size(), 1);
    EXPECT_TRUE(Rows(db, keyRows).first().startsWith("1|"));

    // Without the version table: False, silently.
    scope.boxes().shown.clear();
    // The box from the missing page has just been cleared, so the check for no messages covers
    // this case alone.
    ASSERT_TRUE(db.Execute("DROP TABLE verdcontrol"));
    EXPECT_FALSE(MakeFingerprint(&db));
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    EXPECT_FALSE(MakeFingerprint(nullptr));
}

// A publication makes a new key unless the author says that this is the survey already published
// and collecting, and the document shows it by its respondents or invitees: a key that came in a
// document from somebody else is never kept without that word. A key that could not be saved is
// put back as it was.
TEST_F(VersionRows, APublicationKeepsTheStoredKeyOnlyOnTheAuthorsWordForACollectingSurvey) {
    MakeExample();
    Database db;
    ASSERT_TRUE(db.Connect(path));
    // Well formed, 32 lower-case hexadecimal digits, so it counts as a stored key. Being fixed, it
    // also shows at once whether the key was kept or replaced.
    const QString planted = QStringLiteral("0123456789abcdef0123456789abcdef");
    const struct {
        const char* name;
        const char* rows;  // what the document holds beside the key
        bool keepAsked;
        bool kept;
    } cases[] = {
        {"nothing collected, keep asked", "", true, false},
        {"nothing collected", "", false, false},
        {"respondents, new key asked", "INSERT INTO ovusers (susid) VALUES (1)", false, false},
        {"respondents, keep asked", "INSERT INTO ovusers (susid) VALUES (1)", true, true},
        {"invitees, keep asked", "INSERT INTO ovinvitations (sinid, email) VALUES (1, 'a@example.org')", true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is shared by all cases, so respondents and invitees of the previous one
        // must go first. PutBack then overwrites the key that the previous case left.
        ASSERT_TRUE(db.Execute("DELETE FROM ovusers; DELETE FROM ovinvitations"));
        SurveyAccessKey::PutBack(&db, planted);
        const bool collecting = *c.rows != '\0';
        if (collecting) {
            ASSERT_TRUE(db.Execute(c.rows));
        }
        // MayKeep answers from the document alone: a key plus someone who has answered or been
        // invited. What the author asked for enters only in ForPublication, and the key is kept
        // only when both agree.
        EXPECT_EQ(SurveyAccessKey::MayKeep(&db), collecting);
        bool made = false;
        const QString key = SurveyAccessKey::ForPublication(&db, c.keepAsked, &made);
        EXPECT_EQ(made, !c.kept);
        EXPECT_EQ(key == planted, c.kept);
        // The key returned for the publication must also be the one stored, in a single row;
        // otherwise the published survey and the document would present different keys.
        EXPECT_EQ(Rows(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
                  QStringList{key});
    }
    // Respondents without a key: nothing to keep.
    SurveyAccessKey::Forget(&db);
    // The row that the last case inserted is still there, so the answer is false because of the
    // missing key and not for want of people.
    EXPECT_FALSE(SurveyAccessKey::MayKeep(&db));
    bool made = false;
    const QString fresh = SurveyAccessKey::ForPublication(&db, true, &made);
    EXPECT_TRUE(made);
    EXPECT_EQ(SurveyAccessKey::Stored(&db), fresh);
    // Putting back a null string removes the row, which restores a document that had no key before
    // a publication whose key could not be saved.
    SurveyAccessKey::PutBack(&db, QString());
    EXPECT_EQ(Rows(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"), QStringList());
}

// The access key: made once, random, kept beside the fingerprint and presented in its place; a
// document without a well-formed key presents the fingerprint, as surveys published before do.
TEST_F(VersionRows, AccessKeyIsMadeOnceAndPresentedInPlaceOfTheFingerprint) {
    MakeExample();
    // Computed first, because Presented falls back on the stored fingerprint and needs its row to
    // exist.
    const QString fingerprint = Fingerprint();
    Database db;
    ASSERT_TRUE(db.Connect(path));
    EXPECT_EQ(SurveyAccessKey::Stored(&db), "");
    EXPECT_EQ(SurveyAccessKey::Presented(&db), fingerprint);

    bool made = false;
    const QString key = SurveyAccessKey::Ensure(&db, &made);
    EXPECT_TRUE(made);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(SurveyAccessKey::Presented(&db), key);
    // The first call left made true, so the false expected next shows that Ensure sets the flag on
    // both outcomes, not only when it makes a key.
    EXPECT_EQ(SurveyAccessKey::Ensure(&db, &made), key);
    EXPECT_FALSE(made);
    // The new survey uses verid 1 to 4 and the fingerprint took 5, so the access key gets 6.
    EXPECT_EQ(Rows(db, "SELECT verid, fecha FROM verdcontrol WHERE descripcion = 'accesskey'"),
              QStringList{"6|" + kMoment});
    // A new fingerprint leaves the key alone.
    ASSERT_TRUE(db.Execute("INSERT INTO resddatos VALUES (12, 5, 1, 'Maybe', 0)"));
    ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
    EXPECT_EQ(SurveyAccessKey::Presented(&db), key);

    // A row the program did not write is no key: the fingerprint is presented, and the next
    // publication puts one good key in its place.
    const struct {
        const char* name;
        const char* rows;
    } damaged[] = {
        {"short", "UPDATE verdcontrol SET valor = '0123' WHERE descripcion = 'accesskey'"},
        {"capitals", "UPDATE verdcontrol SET valor = upper(valor) WHERE descripcion = 'accesskey'"},
        {"not hexadecimal",
         "UPDATE verdcontrol SET valor = replace(valor, substr(valor, 1, 1), 'g') "
         "WHERE descripcion = 'accesskey'"},
        {"NULL", "UPDATE verdcontrol SET valor = NULL WHERE descripcion = 'accesskey'"},
        {"two rows",
         "INSERT INTO verdcontrol SELECT 9, descripcion, valor, fecha FROM verdcontrol "
         "WHERE descripcion = 'accesskey'"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        // Forget and Ensure give each case a fresh good key, so the damage under test is the only
        // thing wrong with the row.
        SurveyAccessKey::Forget(&db);
        SurveyAccessKey::Ensure(&db);
        ASSERT_TRUE(db.Execute(d.rows));
        EXPECT_EQ(SurveyAccessKey::Stored(&db), "");
        // Read from the document because the fingerprint was computed again after option 12 was
        // added; the value held since the start of the test is out of date.
        EXPECT_EQ(SurveyAccessKey::Presented(&db),
                  Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'clave'"));
        const QString replaced = SurveyAccessKey::Ensure(&db, &made);
        EXPECT_TRUE(made);
        // One row must remain, also after the case with two: the replacement clears every earlier
        // row instead of updating one of them.
        EXPECT_EQ(Rows(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
                  QStringList{replaced});
    }

    // Keys come from the system's random source: none repeats, and every digit varies.
    QSet<QString> keys;
    // One set for each of the 32 positions collects the digits seen there over 200 keys. More than
    // 4 of the 16 possible digits must turn up in each, so a position that is fixed or nearly so
    // fails, as the version digit of a random UUID would.
    QList<QSet<QChar>> digits(32);
    for (int i = 0; i < 200; ++i) {
        const QString k = SurveyAccessKey::NewKey();
        keys.insert(k);
        for (int d = 0; d < 32; ++d) {
            digits[d].insert(k.at(d));
        }
    }
    EXPECT_EQ(keys.size(), 200);
    for (const QSet<QChar>& seen : digits) {
        EXPECT_GT(seen.size(), 4);
    }
}

TEST_F(VersionRows, OpeningAndStampingWriteNoFingerprint) {
    MakeExample();
    // Without this row the stamp has to add one instead of updating it, so the test covers the
    // path that inserts into the version table.
    ExecuteOn(path, "DELETE FROM verdcontrol WHERE descripcion = 'versionprograma'");
    {
        clsEstructura structure;
        ASSERT_TRUE(structure.AbrirArchivo(path));
        ShowMessages(structure.Messages());
    }
    Database db;
    ASSERT_TRUE(db.Connect(path));
    EXPECT_TRUE(clsVersiones().GuardarVersionPrograma(&db, false));
    // MakeExample leaves no fingerprint, so a count of 0 shows that neither opening nor stamping
    // made one; that takes an explicit call to GenerarClaveMD5.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM verdcontrol WHERE descripcion = 'clave'"), "0");
}

}  // namespace
