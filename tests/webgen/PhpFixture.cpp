/*
 * Prepares what the PHP generator needs and writes its output to disk. ProgramPieces loads the
 * shared text pieces for its own lifetime, and SetUp stores a fingerprint and server settings in
 * the survey database. The setters then change single rows that PHPEngine may read, so they have
 * to run before WritePhpFiles, which generates the scripts from the database as it is at that
 * moment. WriteResources adds the remaining files to the resources folder that WritePhpFiles
 * creates.
 */
#include "webgen/PhpFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMessageAuthenticationCode>

#include "common/platform/SafeFileWriter.h"
#include "common/text/FolderFileNames.h"
#include "common/text/NamedTextPieces.h"
#include "common/text/PieceStore.h"
#include "document/AgreedDestinations.h"
#include "document/Reglas.h"
#include "document/SurveyAccessKey.h"
#include "document/clsVersiones.h"
#include "support/TestSupport.h"
#include "webgen/PHPEngine.h"

ProgramPieces::ProgramPieces(const QHash<QString, QByteArray>& replaced) {
    QStringList errors;
    QList<NamedTextPieces::Piece> pieces = PieceStore::ReadFolder(SourceDir() + "/resources/pieces", &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The replacements go after the pieces from the folder because the store order decides which
    // piece of a name counts. QHash yields its entries in no fixed order, which does no harm here
    // since its keys are unique.
    for (auto piece = replaced.cbegin(); piece != replaced.cend(); ++piece) {
        pieces.append({piece.key(), piece.value()});
    }
    NamedTextPieces::ReplaceInStoreOrder(pieces);
}

// Leaves the shared set empty and does not bring back what was there before, so two of these
// objects should not overlap: the end of one also takes the pieces from the other.
ProgramPieces::~ProgramPieces() {
    NamedTextPieces::Replace({});
}

// The base class must run first, since the database and the folder used here come from it.
void PhpSurveyFixture::SetUp() {
    SurveyFixture::SetUp();
    ASSERT_TRUE(clsVersiones().GenerarClaveMD5(&db));
    Server(8, QString());
    ServerValue("sqlitedb", folder.file("answers.sqlite"));
}

void PhpSurveyFixture::Server(int kind, const QString& prefix) {
    ServerValue("databasetype", QString::number(kind));
    ServerValue("prefix", prefix);
}

// A failed ASSERT returns from this helper only, and the calling test goes on. The agreement is
// renewed after each write, so a call of Server ends with both of its values stored and agreed.
void PhpSurveyFixture::ServerValue(const QString& atributo, const QString& valor) {
    ASSERT_TRUE(db.Execute("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = ?", {valor, atributo}))
        << db.ErrorMessage().toStdString();
    // The author's own server, as one stored through the Database Settings window is.
    AgreedDestinations::Agree(&db, AgreedDestinations::Destination::AnswerServer);
}

void PhpSurveyFixture::SurveySetting(const QString& descripcion, const QString& valor) {
    ASSERT_TRUE(db.Execute("UPDATE encdatributo SET valor = ? WHERE descripcion = ?", {valor, descripcion}))
        << db.ErrorMessage().toStdString();
    // An UPDATE that matches no row still succeeds, so the count catches a setting name that does
    // not exist or exists twice.
    ASSERT_EQ(One("SELECT COUNT(*) FROM encdatributo WHERE descripcion = '" + descripcion + "'"), "1");
}

void PhpSurveyFixture::SetHash(const QString& hash) {
    ASSERT_TRUE(db.Execute("UPDATE verdcontrol SET valor = ? WHERE descripcion = 'clave'", {hash}))
        << db.ErrorMessage().toStdString();
}

void PhpSurveyFixture::SetKey(const QString& key) {
    // The old key has to be read before the DELETE, because CarryToNewKey needs it at the end to
    // find what was agreed under it.
    const QString earlier = SurveyAccessKey::Stored(&db);
    ASSERT_TRUE(db.Execute("DELETE FROM verdcontrol WHERE descripcion = 'accesskey'"))
        << db.ErrorMessage().toStdString();
    // Deleting first keeps a single accesskey row, and an empty key stops there. The new verid is
    // worked out after the deletion: if the highest one left is 4, the row gets 5.
    if (!key.isEmpty()) {
        ASSERT_TRUE(
            db.Execute("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES ((SELECT max(verid) + 1 "
                       "FROM verdcontrol), 'accesskey', ?)",
                       {key}))
            << db.ErrorMessage().toStdString();
    }
    // What the author agreed to stays agreed for the key, as with a key that Create Script makes.
    AgreedDestinations::CarryToNewKey(&db, earlier);
}

QString PhpSurveyFixture::KeyDigest(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The fixed text is the message and the survey key is the HMAC key; swapping the two arguments
// would give another proof.
QString PhpSurveyFixture::HandoverProofOf(const QString& key) {
    return QString::fromLatin1(QMessageAuthenticationCode::hash("install.php: hand the tables over",
                                                                key.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex());
}

// The second hash runs over the proof's 64 hexadecimal characters, not its 32 raw bytes, so
// whatever compares against it must hash the same text.
QString PhpSurveyFixture::HandoverCheckOf(const QString& key) {
    return KeyDigest(HandoverProofOf(key));
}

// Builds three rules on Dates with Thanks as the fallback. Cat and Dog together lead to Welcome,
// and Polo or Saw to Closed; Cat alone meets neither rule and ends at Thanks.
void PhpSurveyFixture::RulesOnBoxes() {
    Reglas rules(&db);
    const int conid = rules.InsertarPorRespuesta(dates, thanks);
    ASSERT_GT(conid, 0);
    ASSERT_GT(rules.InsertarReglaAPagina(conid, welcome, 1, "both", "and",
                                         {Answer("Pets/Cat"), Answer("Pets/Dog")}),
              0);
    // The rule is inserted with one condition, which is then deleted, leaving a rule row that has
    // none.
    const int empty = rules.InsertarReglaAPagina(conid, choices, 2, "none", "or", {Answer("Pets/Cat")});
    ASSERT_GT(empty, 0);
    Sql(QStringLiteral("DELETE FROM regdcondicion WHERE regid = %1").arg(empty));
    ASSERT_GT(rules.InsertarReglaAPagina(conid, closed, 3, "any", "or",
                                         {Answer("Sports/Polo"), Answer("Tools/Saw")}),
              0);
}

// Uses EXPECT throughout because a fatal ASSERT cannot stand in a function that returns a value. A
// failed write is therefore reported, and the path is returned all the same.
QString PhpSurveyFixture::WritePhpFiles(const QString& folderPath) {
    PHPEngine engine(&db);
    const QDir survey(folderPath);
    const QString resources = survey.filePath(gFoldersFilesNames::kFolderName_Resources());
    EXPECT_TRUE(QDir().mkpath(resources));
    const QString script = survey.filePath("survey.php");
    const QString text = engine.CrearPHPSurvey();
    EXPECT_EQ(WriteWholeFile(script, text.toUtf8()), "");
    EXPECT_EQ(WriteWholeFile(QDir(resources).filePath(PHPEngine::kClassFileName()),
                             engine.CrearPHPClass().toUtf8()),
              "");
    EXPECT_EQ(WriteWholeFile(survey.filePath("install.php"), engine.CrearPHPInstall().toUtf8()), "");
    return script;
}

QByteArray PhpSurveyFixture::FormsModule(const QStringList& pages) {
    QByteArray module = "<?php\n";
    for (int page = 1; page <= pages.size(); ++page) {
        // The first arg fills all three %1 marks with the page number, and the insides go in last,
        // so a %1 within them stays as written. The quoted 'EOS' keeps PHP from expanding
        // variables in the form, but a line in the insides that starts with EOS would end the text
        // early.
        module += QStringLiteral(
                      "$SurveyHTMLForm[%1] = <<<'EOS'\n<form name=\"zuzidarivedud\" action=\"survey.php\" "
                      "method=\"post\"><p>page-%1</p>%2<input type=\"hidden\" name=\"frompage\" "
                      "value=\"%1\"></form>\nEOS;\n")
                      .arg(page)
                      .arg(pages.at(page - 1))
                      .toUtf8();
    }
    return module;
}

void PhpSurveyFixture::WriteResources(const QString& folderPath, const QByteArray& formsModule) {
    const QDir resources(QDir(folderPath).filePath(gFoldersFilesNames::kFolderName_Resources()));
    EXPECT_EQ(WriteWholeFile(resources.filePath("htmlforms.php"), formsModule), "");
    // The template holds nothing but the two marks, so a page comes out as its messages followed
    // directly by its form.
    EXPECT_EQ(
        WriteWholeFile(resources.filePath("htmltemplate.html"), "%%OVS_ValidationErrors%%%%OVS_PageSurvey%%"),
        "");
    for (const char* file : {"index.html", "SurveyValidations.js", "agenda.js", "normal.js", "plugins.js",
                             "normalcss.css", "ipopeng.html", "calbtn.png"}) {
        EXPECT_EQ(WriteWholeFile(resources.filePath(file), QByteArray()), "");
    }
}
