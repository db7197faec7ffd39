// The web survey writer: the files of a complete web survey in their places and order, the lock
// after a complete write only, the parts that are not available named and not written, a refused
// script file name, a folder that fails part way, a new access key that cannot be saved, a folder
// that holds another survey's web survey, and the preview in the private temporary folder.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <functional>

#include "common/platform/SafeFileWriter.h"
#include "common/text/NamedTextPieces.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"
#include "document/clsVersiones.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "webgen/CrearScript.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/WebSurveyFixture.h"
#include "webgen/WebSurveyFolder.h"

namespace {

// No generator available.
class NoParts final : public WebSurveyParts {
  public:
    NoParts() : WebSurveyParts(nullptr) {}
    std::optional<QString> SurveyScript() override { return std::nullopt; }
    std::optional<QString> ClassFile() override { return std::nullopt; }
    std::optional<QString> InstallScript() override { return std::nullopt; }
    std::optional<QString> CheckScript() override { return std::nullopt; }
    std::optional<QList<JavaScriptEngine::CalendarFile>> CalendarFiles() override { return std::nullopt; }
};

// Every part available, each text naming its file; `partWay` runs when the class file is asked for.
class AllParts final : public WebSurveyParts {
  public:
    AllParts() : WebSurveyParts(nullptr) {}
    std::optional<QString> SurveyScript() override { return QStringLiteral("<?php // survey\n"); }
    std::optional<QString> ClassFile() override {
        if (partWay) {
            partWay();
        }
        return QStringLiteral("<?php // class\n");
    }
    std::optional<QString> InstallScript() override { return QStringLiteral("<?php // install\n"); }
    std::optional<QString> CheckScript() override { return checkScript; }
    std::optional<QList<JavaScriptEngine::CalendarFile>> CalendarFiles() override {
        QList<JavaScriptEngine::CalendarFile> files;
        if (withButton) {
            files.append(JavaScriptEngine::CalendarFile{"calbtn.png", "PNG"});
            for (const char* name :
                 {"normalcss.css", "plugins.js", "agenda.js", "ipopeng.html", "normal.js"}) {
                files.append(JavaScriptEngine::CalendarFile{name, "/* " + QByteArray(name) + " */\n"});
            }
        }
        return files;
    }

    std::optional<QString> checkScript = QStringLiteral("function check_form(page) { return true; }\n");
    std::function<void()> partWay;
    bool withButton = true;
};

class WebSurveyWriter : public WebSurveyFixture {
  public:
    QString Site() const { return folder.file("site"); }
    QString At(const QString& name) const { return Site() + "/" + name; }
    OutcomeWith<CrearScript::Escritura> Write(std::unique_ptr<WebSurveyParts> parts) {
        return CrearScript(&db, std::move(parts)).CrearScript_PHP(Site());
    }
    bool Locked() { return clsVersiones().ObtenerBasedeDatosLocked(&db); }
    // Every file under the site, as paths relative to it.
    QStringList Files() const {
        QStringList files;
        for (const QString& name : QDir(Site()).entryList(QDir::Files)) {
            files << name;
        }
        for (const QString& name : QDir(At("resources")).entryList(QDir::Files)) {
            files << "resources/" + name;
        }
        return files;
    }
    QStringList Relative(const QStringList& paths) const {
        QStringList relative;
        for (const QString& path : paths) {
            relative << QDir(Site()).relativeFilePath(path);
        }
        return relative;
    }
};

// A picture as a template package holds one: the only kind of file, with style sheets, that the
// web survey publishes for a template's file option.
QByteArray Picture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QStringList kCalendarFiles = {"resources/calbtn.png", "resources/normalcss.css", "resources/plugins.js",
                                    "resources/agenda.js",  "resources/ipopeng.html",  "resources/normal.js"};

}  // namespace

TEST_F(WebSurveyWriter, EveryFileInItsPlaceAndOrderThenTheSurveyIsLocked) {
    auto preferences = std::make_shared<clsPreferencias>();
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    ASSERT_EQ(Encuestas(&db).ActualizarProgreso(true), 1);
    templateLogo = folder.file("logo.png");
    ASSERT_EQ(WriteWholeFile(templateLogo, Picture()), "");
    MakeTextsHostile();
    ASSERT_FALSE(Locked());
    const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
    ModFuncionesOV::SetMyclsPreferencias(nullptr);

    EXPECT_TRUE(result.value.problemas.isEmpty()) << result.value.problemas.join("\n").toStdString();
    EXPECT_EQ(Relative(result.value.escritos),
              QStringList({"resources/index.html", "survey.php", "resources/ZuzidarIvedud.class.php",
                           "install.php", "resources/SurveyValidations.js", "resources/htmlforms.php",
                           "resources/htmltemplate.html", "resources/logo.png"}) +
                  kCalendarFiles + QStringList({"resources/empty.gif", "resources/gray.gif"}));
    EXPECT_TRUE(result.value.bloqueada);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(preferences->ConsultarCarpetaGuardarScript(), Site());

    EXPECT_EQ(FileBytes(At("survey.php")), "<?php // survey\n");
    EXPECT_EQ(FileBytes(At("resources/plugins.js")), "/* plugins.js */\n");
    EXPECT_EQ(FileBytes(At("resources/logo.png")), Picture());
    EXPECT_EQ(FileBytes(At("resources/gray.gif")), ModFuncionesOV::PieceBytes("graygif"));
    EXPECT_TRUE(FileBytes(At("resources/index.html")).startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(
        FileBytes(At("resources/htmlforms.php")).startsWith("<?PHP\n$SurveyHTMLForm[1] = <<<'EOS_1'\n"));
    // No placeholder is left, author texts included; the page template keeps those the survey
    // script fills when it serves a page.
    for (const QString& file : result.value.escritos) {
        QString text = QString::fromLatin1(FileBytes(file));
        for (const char* served : {"%%OVS_PageTitle%%", "%%OVS_JSValidation%%", "%%OVS_ProgressBar%%",
                                   "%%OVS_ValidationErrors%%", "%%OVS_JSOnLoad%%", "%%OVS_PageSurvey%%"}) {
            EXPECT_EQ(text.count(served), file.endsWith("htmltemplate.html") ? 1 : 0) << served;
            text.remove(served);
        }
        EXPECT_FALSE(text.contains("%%")) << file.toStdString();
    }
}

// The web survey in the folder is another survey's when another document wrote it (whatever key
// and database the two share: a Save As copy keeps both), or when its files answer to another key
// than the survey holds (its own, or the one its New Key replaced) or store the answers on another
// database (a server's host, port, database, user or tables, or another SQLite file); the password
// is none of that. Such a folder takes nothing, byte for byte, unless the author says to replace
// it, and the folder dialog opens beside it instead. A folder written by an earlier version (its
// class file names no document, or names it by an id any file can carry) is asked about whichever
// document writes there, its writer too, until a run replaces it.
TEST_F(WebSurveyWriter, AFolderOfAnotherSurveysWebSurveyTakesNothingUnlessTheAuthorSaysSo) {
    ParametrosDataBase server(&db);
    const auto mysql = [&](const QString& database, const QString& password, const QString& prefix) {
        ASSERT_EQ(server.InsertarConexionMySQL41xOriginal("db.example.org", "o'brien\\x", password, database,
                                                          "3306", prefix),
                  1);
    };
    mysql("answers", "pw", "t1");
    ASSERT_TRUE(CrearScript(&db).CrearScript_PHP(Site()).Written());
    const QString first = SurveyAccessKey::Stored(&db);
    // The class file names the document that wrote it by the mark of its secret, never the secret.
    const QString writer = SurveyIdentity::Stored(&db);
    ASSERT_EQ(writer.size(), 64);
    const QString secret = One("SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'");
    EXPECT_TRUE(FileBytes(At("resources/ZuzidarIvedud.class.php"))
                    .contains("const SURVEY_DOCUMENT = '" + writer.toLatin1() + "';"));
    EXPECT_FALSE(FileBytes(At("resources/ZuzidarIvedud.class.php")).contains(secret.toLatin1()));
    const auto putBackWriter = [&] {
        Sql("DELETE FROM verdcontrol WHERE descripcion IN ('surveysecret', 'surveyid', 'savedfrom', "
            "'accesskeyearlier')");
        Sql("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (900, 'surveysecret', '" + secret +
            "')");
    };
    QHash<QString, QByteArray> before;
    for (const QString& file : Files()) {
        before.insert(file, FileBytes(At(file)));
    }
    const QString theirs =
        "on the MySQL server db.example.org:3306, database answers, user o'brien\\x, control table "
        "t1_ovcontrol";
    const auto words = [&](const char* key, const QString& ours) {
        return "Nothing was written. The folder " + Site() + " holds a web survey whose files answer to " +
               key + " and store the answers " + theirs + "; this survey stores them " + ours +
               ".\n\nIf that is another survey (the one this file was copied from, say), writing this "
               "survey's web survey there replaces its files: uploaded, the address that serves them would "
               "serve this survey instead, and that survey could no longer download its results or send its "
               "invitations.\n\nCreate Script writes over those files only when you say so.";
    };
    const auto documentWords = [&](const QString& who) {
        return "Nothing was written. The folder " + Site() + " holds the web survey that " + who +
               " wrote. Its files answer to this survey's access key and store the answers " + theirs +
               "; this survey stores them " + theirs +
               ".\n\nThis file is a survey of its own, whatever access key and database it shares with "
               "that one: writing its web survey there replaces that survey's files. Uploaded, the address "
               "that serves them would serve this survey instead, and with a new access key (New Key, which "
               "Create Script always gives a survey without respondents or invitees) that survey's downloads "
               "and invitations there would be refused.\n\nCreate Script writes over those files only when "
               "you say so.";
    };
    const QString anotherFile =
        "another survey file (a copy of this survey, or the survey it was copied from, say)";
    const QString otherKey = "another access key than this survey's";
    const QString sameKey = "this survey's access key";
    const struct {
        const char* what;
        std::function<void()> change;
        QString refusal;  // empty: this survey's own folder
    } cases[] = {
        {"the same survey", [] {}, {}},
        {"another password", [&] { mysql("answers", "new secret", "t1"); }, {}},
        {"another key", [&] { SurveyAccessKey::PutBack(&db, SurveyAccessKey::NewKey()); },
         words("another access key than this survey's", theirs)},
        {"another database", [&] { mysql("answers2", "pw", "t1"); },
         words("this survey's access key",
               "on the MySQL server db.example.org:3306, database answers2, user o'brien\\x, control table "
               "t1_ovcontrol")},
        {"other tables", [&] { mysql("answers", "pw", "t2"); },
         words("this survey's access key",
               "on the MySQL server db.example.org:3306, database answers, user o'brien\\x, control table "
               "t2_ovcontrol")},
        {"an SQLite file", [&] { ASSERT_EQ(server.InsertarConexionSQLiteOriginal("/srv/copy.sqlite"), 1); },
         words("this survey's access key", "in the SQLite file /srv/copy.sqlite")},
        // New Key written elsewhere: the folder holds the files of the key it replaced.
        {"the key New Key replaced", [&] { SurveyAccessKey::ForPublication(&db, false); }, {}},
        // A Save As copy of the document that wrote the folder, with its key and database.
        {"a copy of the writer", [&] { SurveyIdentity::MarkCopy(&db, &db, folder.file("First survey.ovs")); },
         documentWords("the survey file " + folder.file("First survey.ovs") +
                       ", from which this file was saved as a copy,")},
        // Another document, with the same key and database, of which this one knows nothing.
        {"another document",
         [&] {
             Sql("UPDATE verdcontrol SET valor = '" + SurveyIdentity::NewId() +
                 "' WHERE descripcion = 'surveysecret'");
         },
         documentWords(anotherFile)},
        // One that carries what the folder shows of its writer and of its key, as rows a sender
        // writes: the mark as an id, the key's digest as the one a New Key replaced, a recorded
        // origin naming the writer's file.
        {"another document with the folder's marks",
         [&] {
             Sql("UPDATE verdcontrol SET valor = '" + SurveyIdentity::NewId() +
                 "' WHERE descripcion = 'surveysecret'");
             Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('surveyid', '" + writer +
                 "'), ('accesskeyearlier', '" + SurveyAccessKey::Digest(first) +
                 "'), ('savedfrom', '{\"id\":\"" + writer + "\",\"file\":\"" +
                 folder.file("First survey.ovs") + "\"}')");
         },
         documentWords(anotherFile)},
        // A document of an earlier version, which has no secret yet, never wrote a folder that
        // names one.
        {"a document without a secret",
         [&] { Sql("DELETE FROM verdcontrol WHERE descripcion = 'surveysecret'"); },
         documentWords(anotherFile)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SurveyAccessKey::PutBack(&db, first);
        putBackWriter();
        mysql("answers", "pw", "t1");
        c.change();
        // The author's own server, whatever the key.
        AgreedDestinations::Agree(&db, AgreedDestinations::Destination::AnswerServer);
        const QString key = SurveyAccessKey::Stored(&db);
        EXPECT_EQ(WebSurveyFolder::OtherSurvey(&db, Site()).isEmpty(), c.refusal.isEmpty());
        EXPECT_EQ(WebSurveyFolder::StartFolder(&db, Site()), c.refusal.isEmpty() ? Site() : folder.path());
        if (c.refusal.isEmpty()) {
            continue;
        }
        const OutcomeWith<CrearScript::Escritura> refused = CrearScript(&db).CrearScript_PHP(Site());
        EXPECT_FALSE(refused.Written());
        EXPECT_EQ(refused.value.problemas, QStringList{c.refusal});
        EXPECT_TRUE(refused.value.escritos.isEmpty());
        EXPECT_FALSE(refused.value.claveNueva);
        EXPECT_TRUE(refused.value.otraEncuesta);
        EXPECT_FALSE(refused.value.documentoNuevo);
        EXPECT_EQ(SurveyAccessKey::Stored(&db), key);
        for (auto file = before.cbegin(); file != before.cend(); ++file) {
            EXPECT_EQ(FileBytes(At(file.key())), file.value()) << file.key().toStdString();
        }
        EXPECT_EQ(Files().size(), before.size());
    }
    // A folder written by an earlier version names no document, or names it by the id it kept as
    // it was: nothing there proves its writer, so its writer is asked about too, as is a copy.
    SurveyAccessKey::PutBack(&db, first);
    putBackWriter();
    const QByteArray written = FileBytes(At("resources/ZuzidarIvedud.class.php"));
    const QString oldId = SurveyIdentity::NewId();
    QByteArray named = written;
    named.replace("    const SURVEY_DOCUMENT = '" + writer.toLatin1() + "';\n",
                  "    const SURVEY_DOCUMENT = '" + oldId.toLatin1() + "';\n");
    QByteArray unnamed = written;
    unnamed.replace("    const SURVEY_DOCUMENT = '" + writer.toLatin1() + "';\n", "");
    ASSERT_FALSE(unnamed.contains("SURVEY_DOCUMENT"));
    const auto earlierWords = [&](const QString& ours) {
        return "The folder " + Site() +
               " holds a web survey that an earlier version of this program wrote. "
               "Its files answer to this survey's access key and store the answers " +
               theirs + "; this survey stores them " + ours +
               ".\n\nNothing in those files proves which survey file wrote them: what they name of it, any "
               "other file can carry as well. If they are another survey's (the one this file was copied "
               "from, or one whose files somebody copied into a survey file they sent you, say), writing "
               "this survey's web survey there replaces them: uploaded, the address that serves them would "
               "serve this survey instead, and that survey could no longer download its results or send its "
               "invitations. If this file wrote them, replace them: the files written then name this file in "
               "a way no other file can copy.";
    };
    for (const QByteArray& earlier : {named, unnamed}) {
        SCOPED_TRACE(earlier.contains("SURVEY_DOCUMENT") ? "an id of an earlier version" : "no document");
        ASSERT_EQ(WriteWholeFile(At("resources/ZuzidarIvedud.class.php"), earlier), "");
        putBackWriter();
        // The id of the earlier version, as that version kept it in the document that wrote the folder.
        Sql("INSERT INTO verdcontrol (descripcion, valor) VALUES ('surveyid', '" + oldId + "')");
        EXPECT_EQ(WebSurveyFolder::OtherSurvey(&db, Site(), WebSurveyFolder::Advice::None),
                  earlierWords(theirs));
        EXPECT_EQ(WebSurveyFolder::StartFolder(&db, Site()), folder.path());
        SurveyIdentity::MarkCopy(&db, &db, folder.file("First survey.ovs"));
        EXPECT_EQ(WebSurveyFolder::OtherSurvey(&db, Site(), WebSurveyFolder::Advice::None),
                  earlierWords(theirs));
        mysql("answers2", "pw", "t1");
        EXPECT_EQ(WebSurveyFolder::OtherSurvey(&db, Site(), WebSurveyFolder::Advice::None),
                  earlierWords("on the MySQL server db.example.org:3306, database answers2, user o'brien\\x, "
                               "control table t1_ovcontrol"));
        mysql("answers", "pw", "t1");
    }
    putBackWriter();

    // Said to, the run replaces them, and the folder is this survey's from then on.
    EXPECT_TRUE(
        CrearScript(&db)
            .CrearScript_PHP(Site(), CrearScript::Clave::Nueva, {}, CrearScript::Carpeta::SobreOtraEncuesta)
            .Written());
    EXPECT_EQ(WebSurveyFolder::OtherSurvey(&db, Site()), QString());
    EXPECT_NE(FileBytes(At("resources/ZuzidarIvedud.class.php")),
              before.value("resources/ZuzidarIvedud.class.php"));
    EXPECT_TRUE(FileBytes(At("resources/ZuzidarIvedud.class.php"))
                    .contains("const SURVEY_DOCUMENT = '" + SurveyIdentity::Stored(&db).toLatin1() + "';"));
}

// A new key that cannot be kept on disk writes nothing: files naming a key the document would
// lose at its close would cut the survey off from its server. The key the document held is back.
TEST_F(WebSurveyWriter, ANewKeyThatCannotBeSavedWritesNoFileAndPutsTheOldKeyBack) {
    const QString held = QStringLiteral("0123456789abcdef0123456789abcdef");
    for (const QString& before : {QString(), held}) {
        SCOPED_TRACE(before.isEmpty() ? "no key" : "a key held");
        SurveyAccessKey::PutBack(&db, before);
        int saves = 0;
        const OutcomeWith<CrearScript::Escritura> result =
            CrearScript(&db, std::make_unique<AllParts>())
                .CrearScript_PHP(Site(), CrearScript::Clave::Nueva, [&saves] {
                    ++saves;
                    return false;
                });
        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(result.Written());
        EXPECT_FALSE(result.value.claveNueva);
        EXPECT_EQ(result.value.problemas,
                  QStringList{"The survey's access key could not be stored, so no file was written: the "
                              "survey could not be saved."});
        EXPECT_EQ(SurveyAccessKey::Stored(&db), before);
        EXPECT_FALSE(QDir(Site()).exists());
        EXPECT_FALSE(Locked());
    }
}

// A document of the previous version has no id: the first run that writes its web survey gives it
// one, kept on disk before any file names it, also where the run keeps the key; files naming an id
// the document lost would pass for another document's. A save that fails writes nothing and leaves
// the key as it was.
TEST_F(WebSurveyWriter, ADocumentWithoutAnIdGetsOneSavedBeforeAnyFileNamesIt) {
    const QString held = QStringLiteral("0123456789abcdef0123456789abcdef");
    SurveyAccessKey::PutBack(&db, held);
    Sql("INSERT INTO ovinvitations (username, email, extradata, invitationcode, invitationdate, susid) "
        "VALUES ('Ann', 'ann@example.org', '', 'c1', '2026-01-01 00:00:00', 0)");
    Sql("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (901, 'accesskeyformer', 'e')");
    Sql("DELETE FROM verdcontrol WHERE descripcion = 'surveysecret'");
    int saves = 0;
    bool saved = false;
    const auto run = [&] {
        return CrearScript(&db, std::make_unique<AllParts>())
            .CrearScript_PHP(Site(), CrearScript::Clave::LaPublicada, [&] {
                ++saves;
                EXPECT_FALSE(QFile::exists(At("resources/ZuzidarIvedud.class.php")));
                return saved;
            });
    };
    const OutcomeWith<CrearScript::Escritura> refused = run();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(refused.Written());
    EXPECT_EQ(refused.value.problemas, QStringList{"No file was written: the survey could not be saved."});
    EXPECT_FALSE(QDir(Site()).exists());
    EXPECT_EQ(SurveyAccessKey::Stored(&db), held);
    EXPECT_EQ(One("SELECT count(*) FROM verdcontrol WHERE descripcion = 'accesskeyformer'"), "1");

    saved = true;
    const OutcomeWith<CrearScript::Escritura> written = run();
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(written.Written()) << written.value.problemas.join("\n").toStdString();
    EXPECT_TRUE(written.value.documentoNuevo);
    EXPECT_FALSE(written.value.claveNueva);
    EXPECT_EQ(SurveyIdentity::Stored(&db).size(), 64);
    EXPECT_EQ(SurveyAccessKey::Stored(&db), held);

    // From then on the document has its id: nothing to keep first.
    const OutcomeWith<CrearScript::Escritura> again = run();
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(again.Written());
    EXPECT_FALSE(again.value.documentoNuevo);
}

TEST_F(WebSurveyWriter, TheFormsAndTheTemplateAreWrittenInTheSurveysEncoding) {
    UseEncoding(5);  // Shift_JIS
    templatePage = QString::fromUtf8("<p>\xe8\xaa\xbf\xe6\x9f\xbb \xc3\xa9</p>%%OVS_PageSurvey%%");
    SetText("pagddatos", "mensaje", "pagid", welcome,
            QString::fromUtf8("\xe8\xaa\xbf\xe6\x9f\xbb \xc3\xa9 \xd0\x96"));
    ASSERT_TRUE(Write(std::make_unique<AllParts>()).value.problemas.isEmpty());
    const QByteArray forms = FileBytes(At("resources/htmlforms.php"));
    // 調査 and Ж in Shift_JIS, é (which it lacks) as a reference.
    EXPECT_TRUE(forms.contains(QByteArray("\x92\xb2\x8d\xb8 &#233; \x84\x47")))
        << forms.left(300).toStdString();
    EXPECT_EQ(FileBytes(At("resources/htmltemplate.html")),
              QByteArray("<p>\x92\xb2\x8d\xb8 &#233;</p>%%OVS_PageSurvey%%"));
}

TEST_F(WebSurveyWriter, PartsNotAvailableAreNamedAndNotWrittenAndTheSurveyStaysUnlocked) {
    const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<NoParts>());
    EXPECT_EQ(Relative(result.value.escritos), QStringList({"resources/index.html", "resources/htmlforms.php",
                                                            "resources/htmltemplate.html"}));
    const QString missing =
        "The file \"%1\" was not written: this version of the program cannot make it yet.";
    QStringList expected;
    for (const char* file : {"survey.php", "resources/ZuzidarIvedud.class.php", "install.php",
                             "resources/SurveyValidations.js", "resources/plugins.js"}) {
        expected << missing.arg(file);
    }
    EXPECT_EQ(result.value.problemas, expected);
    EXPECT_EQ(Files(), QStringList({"resources/htmlforms.php", "resources/htmltemplate.html",
                                    "resources/index.html"}));
    EXPECT_FALSE(result.value.bloqueada);
    EXPECT_FALSE(Locked());

    // Without the calendar button's picture no file of the date picker is written.
    auto noButton = std::make_unique<AllParts>();
    noButton->withButton = false;
    const OutcomeWith<CrearScript::Escritura> unpictured = Write(std::move(noButton));
    EXPECT_EQ(unpictured.value.problemas,
              QStringList{"The file \"resources/calbtn.png\" could not be written: the "
                          "calendar button's picture is missing."});
    EXPECT_FALSE(QFile::exists(At("resources/plugins.js")));
    EXPECT_FALSE(Locked());

    // Without a required question the ranking's buttons still need the check script.
    Sql("UPDATE preddatos SET obligatorio = 0");
    const OutcomeWith<CrearScript::Escritura> ranking = Write(std::make_unique<AllParts>());
    EXPECT_TRUE(Relative(ranking.value.escritos).contains("resources/SurveyValidations.js"));
    // Nor a ranking: no check script is due, so none is missing.
    Sql("UPDATE preddatos SET tipid = 9 WHERE tipid = 10");
    auto parts = std::make_unique<AllParts>();
    parts->checkScript.reset();
    const OutcomeWith<CrearScript::Escritura> unrequired = Write(std::move(parts));
    EXPECT_TRUE(unrequired.value.problemas.isEmpty()) << unrequired.value.problemas.join("\n").toStdString();
    EXPECT_FALSE(Relative(unrequired.value.escritos).contains("resources/SurveyValidations.js"));
    EXPECT_TRUE(Locked());
}

TEST_F(WebSurveyWriter, ARefusedScriptFileNameStopsBeforeAnythingIsWritten) {
    for (const char* name : {"../../evil.php", "", "survey.phtml", "/tmp/x.php"}) {
        Sql(QString("UPDATE encdatributo SET valor = '%1' WHERE descripcion = 'nombrearchivo'").arg(name));
        const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
        ASSERT_EQ(result.value.problemas.size(), 1) << name;
        EXPECT_TRUE(result.value.problemas[0].startsWith(
            QString("The script file name \"%1\" cannot be used.").arg(name)));
        EXPECT_TRUE(result.value.escritos.isEmpty());
        EXPECT_FALSE(QDir(Site()).exists());
        EXPECT_FALSE(QFile::exists(folder.file("evil.php")));
        EXPECT_FALSE(Locked());
    }
}

// A template package's file goes beside the survey's own on the web server: one that would run
// there as a program (also as a Windows server reads its name), would stand in place of a file of
// the survey, or cannot stand in the folder at all, is not written, and is named.
TEST_F(WebSurveyWriter, ATemplateFileThatWouldRunOnTheServerOrReplaceTheSurveysOwnIsNotWritten) {
    const QByteArray planted = "<?php system($_GET['c']);";
    const struct {
        const char* name;
        bool file;  // a file of that name exists; otherwise the package names one it cannot give
    } cases[] = {
        {"ZuzidarIvedud.class.php", true},
        {"shell.php", true},
        {"page.PHTML", true},
        {"logo.php.png", true},
        {"run.phar", true},
        {"INDEX.html", true},
        {"htmlforms.php", true},
        {"evil.php ", true},
        {"evil.php.", true},
        {"evil.php::$DATA", true},
        {"logo.png::$DATA", true},
        {".htaccess", false},
        {"..", false},
    };
    ASSERT_TRUE(QDir().mkpath(folder.file("package")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = folder.file(QStringLiteral("package/") + c.name);
        if (c.file) {
            ASSERT_EQ(WriteWholeFile(source, planted), "");
        }
        templateLogo = c.file ? source : QString();
        templateLogoName = c.name;
        const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
        ASSERT_EQ(result.value.problemas.size(), 1);
        EXPECT_TRUE(result.value.problemas[0].startsWith(
            QString("The file \"resources/%1\" could not be written: ").arg(c.name)))
            << result.value.problemas[0].toStdString();
        for (const QString& file : Files()) {
            EXPECT_NE(FileBytes(At(file)), planted) << file.toStdString();
        }
        EXPECT_EQ(FileBytes(At("resources/ZuzidarIvedud.class.php")), "<?php // class\n");
        EXPECT_FALSE(Locked());
    }
    // A name that merely holds such a word is the package's to use.
    templateLogoName.clear();
    templateLogo = folder.file("package/php-logo.png");
    ASSERT_EQ(WriteWholeFile(templateLogo, Picture()), "");
    EXPECT_TRUE(Write(std::make_unique<AllParts>()).value.problemas.isEmpty());
    EXPECT_EQ(FileBytes(At("resources/php-logo.png")), Picture());
}

// A template's file that the disk fails to read (a read of /proc/self/mem at its start fails as a
// failing disk's does) is told as the disk's failure, not as a file of another kind.
TEST_F(WebSurveyWriter, ATemplateFileTheDiskFailsToReadIsToldAsTheDisksFailure) {
    templateLogo = "/proc/self/mem";
    const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
    EXPECT_EQ(result.value.problemas,
              QStringList{"The file \"resources/mem\" could not be made: the disk failed while the file "
                          "\"/proc/self/mem\" was read (Input/output error)."});
    EXPECT_FALSE(QFileInfo::exists(At("resources/mem")));
}

// A survey made elsewhere can point a template's file option at any file of the author's disk:
// only a picture or a style sheet is published; any other file is named and the rest written.
TEST_F(WebSurveyWriter, OnlyAPictureOrAStyleSheetIsPublishedForATemplatesFileOption) {
    ASSERT_TRUE(QDir().mkpath(folder.file("home/.ssh")));
    const QByteArray key = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n";
    const struct {
        const char* path;
        QByteArray bytes;
        bool published;
    } cases[] = {
        {"home/.ssh/id_rsa", key, false},
        {"home/notes.png", key, false},
        {"home/key.css", QByteArray("body {}\n") + '\0' + key, false},
        {"home/broken.png", Picture().left(40), false},
        {"home/page.css", "body { color: #123; } /* \xC3\xA9t\xC3\xA9 */\n", true},
        {"home/logo.png", Picture(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QDir(Site()).removeRecursively();
        templateLogo = folder.file(c.path);
        ASSERT_EQ(WriteWholeFile(templateLogo, c.bytes), "");
        const QString name = QFileInfo(templateLogo).fileName();
        const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
        if (c.published) {
            EXPECT_TRUE(result.value.problemas.isEmpty()) << result.value.problemas.join("\n").toStdString();
            EXPECT_EQ(FileBytes(At("resources/" + name)), c.bytes);
            continue;
        }
        EXPECT_EQ(
            result.value.problemas,
            QStringList{QString("The file \"resources/%1\" could not be made: the template's file \"%2\" is "
                                "neither a picture nor a style sheet.")
                            .arg(name, templateLogo)});
        EXPECT_FALSE(QFileInfo::exists(At("resources/" + name)));
        EXPECT_EQ(FileBytes(At("resources/ZuzidarIvedud.class.php")), "<?php // class\n");
        EXPECT_TRUE(QFileInfo::exists(At("resources/htmltemplate.html")));
        EXPECT_FALSE(Locked());
    }
}

TEST_F(WebSurveyWriter, AFolderThatFailsPartWayKeepsEveryFileWholeAndTheSurveyUnlocked) {
    const struct {
        const char* what;
        std::function<void(WebSurveyWriter&, std::unique_ptr<FileSizeLimitScope>&)> fail;
        QStringList notWritten;
        // What the folder holds after the run: nothing of it goes into place, neither after a full
        // disk nor where a folder of it takes nothing, since its files would stand beside the
        // earlier survey's as a survey of neither.
        QStringList left;
    } cases[] = {
        {"the disk fills up",
         [](WebSurveyWriter&, std::unique_ptr<FileSizeLimitScope>& limit) {
             limit = std::make_unique<FileSizeLimitScope>(1024);
         },
         // Told once, in words, and no later file is tried on the full disk.
         {"resources/htmlforms.php"},
         {"resources/htmlforms.php"}},
        {"the resources folder becomes a file",
         [](WebSurveyWriter& t, std::unique_ptr<FileSizeLimitScope>&) {
             ASSERT_TRUE(QDir(t.At("resources")).removeRecursively());
             QFile file(t.At("resources"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         // The run writes aside and places its files at its end: every file of the folder is named.
         QStringList({"resources/index.html", "resources/ZuzidarIvedud.class.php",
                      "resources/SurveyValidations.js", "resources/htmlforms.php",
                      "resources/htmltemplate.html"}) +
             kCalendarFiles,
         {"resources"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(Site()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(At("resources")));
        // A form module of an earlier run stays as it was.
        QFile earlier(At("resources/htmlforms.php"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run");
        earlier.close();

        std::unique_ptr<FileSizeLimitScope> limit;
        auto parts = std::make_unique<AllParts>();
        parts->partWay = [&] { c.fail(*this, limit); };
        const OutcomeWith<CrearScript::Escritura> result = Write(std::move(parts));
        limit.reset();

        QStringList failed;
        for (const QString& problem : result.value.problemas) {
            EXPECT_TRUE(problem.contains("could not be written") ||
                        problem.startsWith("Error: There is not enough room on the disk to write \""))
                << problem.toStdString();
            failed << problem.section('"', 1, 1);
        }
        EXPECT_EQ(failed, c.notWritten);
        EXPECT_FALSE(result.value.bloqueada);
        EXPECT_FALSE(Locked());
        // Nothing half-written, no temporary file left behind.
        const QStringList known =
            QStringList({"resources/index.html", "survey.php", "resources/ZuzidarIvedud.class.php",
                         "install.php", "resources/SurveyValidations.js", "resources/htmlforms.php",
                         "resources/htmltemplate.html"}) +
            kCalendarFiles + QStringList{"resources"};
        for (const QString& file : Files()) {
            EXPECT_TRUE(known.contains(file)) << file.toStdString();
        }
        if (QFileInfo(At("resources")).isDir()) {
            EXPECT_EQ(FileBytes(At("resources/htmlforms.php")), "earlier run");
        }
        EXPECT_EQ(Files(), c.left);
    }
}

TEST_F(WebSurveyWriter, ThePreviewGoesToThePrivateTemporaryFolder) {
    auto parts = std::make_unique<AllParts>();
    CrearScript writer(&db, std::move(parts));
    EXPECT_EQ(CrearScript::PreviewFile(), ProgramTemp() + "/zuzidarivedud_preview.html");

    // A page with required questions calls the check script, as the served page does.
    OutcomeWith<CrearScript::Escritura> result = writer.CrearPreview_HTML(welcome);
    EXPECT_TRUE(result.value.problemas.isEmpty());
    EXPECT_EQ(result.value.escritos,
              QStringList({CrearScript::PreviewFile(), ProgramTemp() + "/resources/SurveyValidations.js"}));
    EXPECT_EQ(FileBytes(ProgramTemp() + "/resources/SurveyValidations.js"),
              "function check_form(page) { return true; }\n");
    EXPECT_TRUE(FileBytes(CrearScript::PreviewFile())
                    .contains("<script src=\"resources/SurveyValidations.js\"></script>"));
    EXPECT_TRUE(QFileInfo(ProgramTemp() + "/resources").isDir());
    EXPECT_FALSE(QFile::exists(ProgramTemp() + "/resources/calbtn.png"));
    EXPECT_FALSE(QFile::exists(ProgramTemp() + "/resources/logo.png"));
    const QByteArray page = FileBytes(CrearScript::PreviewFile());
    EXPECT_TRUE(page.contains("<title>Welcome</title>"));
    EXPECT_FALSE(page.contains("#checked:"));

    // Each preview replaces the one before; a date page brings the calendar files, and the
    // template's files come along.
    templateLogo = folder.file("logo.png");
    ASSERT_EQ(WriteWholeFile(templateLogo, Picture()), "");
    result = writer.CrearPreview_HTML(dates);
    EXPECT_EQ(result.value.escritos.size(), 3 + kCalendarFiles.size())
        << result.value.problemas.join("\n").toStdString();
    EXPECT_EQ(FileBytes(ProgramTemp() + "/resources/logo.png"), Picture());
    EXPECT_TRUE(FileBytes(CrearScript::PreviewFile()).contains("<title>Dates</title>"));
    EXPECT_EQ(FileBytes(ProgramTemp() + "/resources/ipopeng.html"), "/* ipopeng.html */\n");
    EXPECT_TRUE(
        FileBytes(CrearScript::PreviewFile()).contains("<script src=\"resources/plugins.js\"></script>"));

    // A preview that cannot be written leaves the one before.
    ASSERT_TRUE(QFile::remove(CrearScript::PreviewFile()));
    ASSERT_TRUE(QDir().mkpath(CrearScript::PreviewFile()));
    result = writer.CrearPreview_HTML(welcome);
    ASSERT_FALSE(result.value.problemas.isEmpty());
    EXPECT_EQ(result.value.problemas[0], "Error: The preview file could not be created.");
    EXPECT_TRUE(result.value.escritos.isEmpty());
}

TEST_F(WebSurveyWriter, WithoutTheSurveysTemplateThePreviewIsNotWrittenAndSaysWhy) {
    CrearScript writer(&db, std::make_unique<AllParts>());
    ASSERT_TRUE(writer.CrearPreview_HTML(welcome).Written());
    // A survey whose template package is not installed here.
    SurveyTemplateValues::SetOpener([](Database*, UserMessages*) { return nullptr; });
    const OutcomeWith<CrearScript::Escritura> result = writer.CrearPreview_HTML(dates);
    EXPECT_EQ(result.value.problemas,
              QStringList({"Error: The preview file could not be created.",
                           "The file \"zuzidarivedud_preview.html\" was not written: the survey's HTML "
                           "template could not be loaded."}));
    EXPECT_TRUE(result.value.escritos.isEmpty());
    EXPECT_TRUE(FileBytes(CrearScript::PreviewFile()).contains("<title>Welcome</title>"));
}

TEST_F(WebSurveyWriter, AGeneratorThatFailsIsReportedWithTheFileItWasMaking) {
    NamedTextPieces::Replace({{"blank_html", "<!DOCTYPE html>"}});
    const OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
    EXPECT_TRUE(result.value.problemas.contains(
        "The file \"resources/htmlforms.php\" could not be made: Framework Fatal "
        "Error - htmlformtext_top not found"))
        << result.value.problemas.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(At("resources/htmlforms.php")));
    EXPECT_FALSE(Locked());
}

// A folder of the web survey's files that is a link (another user's, in a folder others may
// write) would take the files into whatever folder it points to, over the files there: it is
// refused in words, and nothing there is touched, nor anything of the folder (a survey script
// beside resources of another would be a survey of neither). A link at a file's own place is
// replaced by the file, and what it points to stays as it was.
TEST_F(WebSurveyWriter, ALinkAtAFilesPlaceIsReplacedAndALinkedFolderTakesNothing) {
    const QString elsewhere = folder.file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(WriteWholeFile(elsewhere + "/survey.php", "the author's other survey\n"), "");
    ASSERT_EQ(WriteWholeFile(elsewhere + "/htmlforms.php", "the author's other forms\n"), "");
    ASSERT_TRUE(QDir().mkpath(At("resources")));
    ASSERT_TRUE(QFile::link(elsewhere + "/survey.php", At("survey.php")));

    OutcomeWith<CrearScript::Escritura> result = Write(std::make_unique<AllParts>());
    EXPECT_TRUE(result.value.Completo()) << result.value.problemas.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo(At("survey.php")).isSymLink());
    EXPECT_EQ(FileBytes(At("survey.php")), "<?php // survey\n");
    EXPECT_EQ(FileBytes(elsewhere + "/survey.php"), "the author's other survey\n");

    ASSERT_TRUE(QDir(At("resources")).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, At("resources")));
    result = Write(std::make_unique<AllParts>());
    EXPECT_FALSE(result.value.Completo());
    EXPECT_EQ(FileBytes(elsewhere + "/survey.php"), "the author's other survey\n");
    EXPECT_EQ(FileBytes(elsewhere + "/htmlforms.php"), "the author's other forms\n");
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList({"htmlforms.php", "survey.php"}));
    EXPECT_EQ(FileBytes(At("survey.php")), "<?php // survey\n") << "the folder as it was";
    EXPECT_TRUE(
        result.value.problemas.contains("The file \"resources/htmlforms.php\" could not be written: there "
                                        "is a link at the place of the folder \"" +
                                        At("resources") + "\""))
        << result.value.problemas.join("\n").toStdString();
}
