// A new empty survey: its schema against the hand-written list, its catalogue rows, its default
// contents and version rows, and the rebuild of a database that already holds tables.
#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>

#include "common/platform/Exceptions.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/Savepoint.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyIndices.h"
#include "document/clsEstructura.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

// Reaches the private schema builder for the rebuild case, which no public operation exposes.
struct clsEstructuraTestAccess {
    // The caller supplies the transaction scope: the rebuild case wraps this call in a Savepoint.
    static void CrearTablas(clsEstructura& structure) { structure.CrearTablas(); }
};

namespace {

// Pins the clock and the program version and picks a path, but makes no survey. Each test makes
// its own, because preferences, translations and the template installer have to be in place before
// the build reads them.
class NewSurvey : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two seconds before midnight on a leap day, so a stored time that slipped forward would
        // show as 2024-03-01. The version rows are compared with this date and with 3.4.12 from
        // the next line.
        Platform::SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))));
        Platform::SetApplication(std::make_shared<FixedAppInfo>(3, 4, 12));
        path = folder.file(QStringLiteral("Poll.ovs"));
    }
    // Read-only, so the checks cannot alter the file they inspect. A failed ASSERT here returns
    // from this helper only; the test body carries on with an unconnected db.
    void Open() { ASSERT_TRUE(db.Connect(path, Database::OpenMode::ReadOnly)); }

    // Members are destroyed in reverse order: db first, then folder, and scope last, so the
    // connection object does not outlive the folder that holds its file.
    DocumentScope scope;
    TempFolder folder;
    QString path;
    Database db;
};

TEST_F(NewSurvey, SchemaIsExactlyTheListedTablesAndIndices) {
    MakeSurvey(path);
    Open();
    const QStringList expected = GoldenSchema();
    // Pins the length of the expected list itself. Without it, an entry lost from both the list
    // and the schema would still compare equal below.
    ASSERT_EQ(expected.size(), 76);
    EXPECT_EQ(SchemaLines(db), expected);
    // SQLite answers with the single row "ok" only when it finds no damage, so any other text is
    // the first problem reported.
    EXPECT_EQ(Scalar(db, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(scope.MessageTexts().isEmpty());
    // Nothing but the survey itself is left in the folder.
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
}

TEST_F(NewSurvey, SharedIndexListNamesEachIndexOnItsTable) {
    // The upgrade rebuilds indices from the same list: each entry must describe itself.
    for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
        // Index names and tables are stored beside the SQL rather than parsed from it, so the two
        // could drift apart; the checks below tie them together.
        const QString sql = QString::fromLatin1(index.sql);
        // The blanks on both sides make the name match whole: i_t_a would not be found in a
        // statement that creates i_t_ab. Requiring IF NOT EXISTS also keeps each statement
        // repeatable over an index that is already there.
        EXPECT_TRUE(sql.contains(QStringLiteral(" IF NOT EXISTS %1 ").arg(index.name))) << index.sql;
        // Both spellings of the column list are accepted, with and without a blank before the
        // parenthesis. The leading blank keeps a table from matching the tail of a longer name.
        EXPECT_TRUE(sql.contains(QStringLiteral(" %1 (").arg(index.table)) ||
                    sql.contains(QStringLiteral(" %1(").arg(index.table)))
            << index.sql;
        EXPECT_TRUE(QString::fromLatin1(index.name).startsWith(QStringLiteral("i_%1_").arg(index.table)));
    }
}

TEST_F(NewSurvey, CatalogueRows) {
    MakeSurvey(path);
    Open();
    struct Count {
        const char* table;
        int rows;
    };
    // Row counts catch a missing or doubled catalogue row; the probes further down then sample the
    // contents of those rows.
    const Count counts[] = {{"bddctipos", 8},    {"bdddconexionoriginal", 23},
                            {"vercphp", 1},      {"prectipos", 10},
                            {"valctipos", 7},    {"valctipospregunta", 17},
                            {"endctipos", 35},   {"invdparametros", 16},
                            {"filctipos", 8},    {"detccampos", 6},
                            {"detdcolumnas", 1}, {"forcfecha", 8}};
    int total = 0;
    for (const Count& c : counts) {
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), QString::number(c.rows))
            << c.table;
        total += c.rows;
    }
    // Adds up the expected numbers, not the database's: 8 + 23 + 1 + 10 + 7 + 17 + 35 + 16 + 8 + 6
    // + 1 + 8 = 140. Changing one count above therefore needs this total changed too.
    EXPECT_EQ(total, 140);

    // Each statement must yield a single value, since Scalar compares one text; lists are folded
    // into one with group_concat over an ordered subquery.
    struct Probe {
        const char* sql;
        QString expected;
    };
    // IS NOT also counts NULL, which <> would skip, so the 0 for endctipos.value proves empty
    // strings in every row. The blank that ends "MySQL 3.23.x - 4.0.x " is part of the stored
    // text. In invdparametros 16 rows less the three e-mail rows 4, 5 and 6 leave the 13 empty
    // ones. In the LIKE pattern each underscore demands one character, so the sender needs
    // something before and after the @ and after the dot.
    const Probe probes[] = {
        {"SELECT nombre FROM endctipos WHERE endid = 23", "Cyrillic (ISO-8859-5)"},
        {"SELECT nombre FROM endctipos WHERE endid = 1", "Unicode (UTF-8)"},
        {"SELECT nombre FROM endctipos WHERE endid = 35", "Central European (Windows-1250)"},
        {"SELECT count(*) FROM endctipos WHERE value IS NOT ''", "0"},
        {"SELECT tipofiltro FROM filctipos WHERE fitid = 8", "invitationdata"},
        {"SELECT tipofiltro FROM filctipos WHERE fitid = 1", "registros"},
        {"SELECT phpid || ' ' || version FROM vercphp", "1 410"},
        {"SELECT count(*) FROM prectipos WHERE tipid = 2", "0"},
        {"SELECT tipopregunta FROM prectipos WHERE tipid = 10", "CLASIFICACION"},
        {"SELECT tipo FROM bddctipos WHERE tdbid = 1", "MySQL 3.23.x - 4.0.x "},
        {"SELECT tipo FROM bddctipos WHERE tdbid = 8", "SQLite"},
        {"SELECT tipovalidacion FROM valctipos WHERE valid = 0", "valorrequerido"},
        {"SELECT tipovalidacion FROM valctipos WHERE valid = 6", "rangofecha"},
        {"SELECT group_concat(valid) FROM (SELECT valid FROM valctipospregunta WHERE tipid = 11 ORDER BY "
         "valid)",
         "5,6"},
        {"SELECT group_concat(valid) FROM (SELECT valid FROM valctipospregunta WHERE tipid = 1 ORDER BY "
         "valid)",
         "0,1,2,4"},
        {"SELECT group_concat(DISTINCT valid) FROM valctipospregunta WHERE tipid IN (3, 4, 5, 9, 10)", "0"},
        {"SELECT group_concat(valid) FROM (SELECT valid FROM valctipospregunta WHERE tipid = 8 ORDER BY "
         "valid)",
         "0,3"},
        {"SELECT count(*) FROM bdddconexionoriginal WHERE valor IS NOT NULL", "0"},
        {"SELECT group_concat(atributo, ',') FROM (SELECT atributo FROM bdddconexionoriginal ORDER BY rowid)",
         "databasetype,mysql323host,mysql323user,mysql323pass,mysql323port,mysql323db,mysql41xhost,"
         "mysql41xuser,mysql41xpass,mysql41xport,mysql41xdb,postgrehost,postgreuser,postgrepass,postgreport,"
         "postgredb,accessdsn,accessdsnpass,accesspath,accesspathpass,mssqldsn,sqlitedb,prefix"},
        {"SELECT group_concat(descripcion, ',') FROM (SELECT descripcion FROM invdparametros ORDER BY inpid)",
         "url,urluser,urlpass,emailfrom,emailsubject,emailbody,tipobdid,host,user,pass,database,port,name,"
         "email,extra,table"},
        {"SELECT count(*) FROM invdparametros WHERE valor = '' AND inpid NOT IN (4, 5, 6)", "13"},
        {"SELECT valor FROM invdparametros WHERE descripcion = 'emailsubject'", "Survey Invitation"},
        {"SELECT valor FROM invdparametros WHERE descripcion = 'emailbody'",
         "You are invited to take this survey  \"Your URL HERE\".   Write this code: <<ic>> to answer the "
         "survey."},
        {"SELECT valor LIKE '%_@_%._%' FROM invdparametros WHERE descripcion = 'emailfrom'", "1"},
        {"SELECT group_concat(detid || ' ' || descripcion, ',') FROM (SELECT * FROM detccampos ORDER BY "
         "rowid)",
         "-1 susid,-2 direccion IP,-3 nombre,-4 email,-5 puntos,-6 extradata"},
        {"SELECT detid || ' ' || ordenado FROM detdcolumnas", "-1 asc"},
        {"SELECT tipoformato FROM forcfecha WHERE forid = 8", "yyddmm"},
        {"SELECT tipoformato FROM forcfecha WHERE forid = 1", "mmddyyyy"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(Scalar(db, QString::fromUtf8(p.sql)), p.expected) << p.sql;
    }
}

TEST_F(NewSurvey, DefaultContentsAndVersionRows) {
    MakeSurvey(path);
    Open();
    // Columns are joined with a bar, so "2|paginacss|" ends in an empty string; a NULL would read
    // as the word NULL, as it does in the page rows below. The ids are compared too, because other
    // rows and tests address these settings by number.
    EXPECT_EQ(
        Rows(db, "SELECT atrid, descripcion, valor FROM htmdatributos ORDER BY atrid"),
        (QStringList{
            "1|htmlplantilla|", "2|paginacss|", "3|preguntacss|", "4|respuestacss|", "5|phpversion|1",
            "6|phpendofline|UNIX", "7|paginafuente|Arial, Helvetica, sans-serif", "8|paginacolor|0,0,0",
            "9|paginatamano|+0", "10|preguntafuente|Arial, Helvetica, sans-serif", "11|preguntacolor|0,0,0",
            "12|preguntatamano|+0", "13|respuestafuente|Arial, Helvetica, sans-serif",
            "14|respuestacolor|0,0,0", "15|respuestatamano|+0", "16|encabezadoevaluacioncolor|196,220,235",
            "17|fondoevaluacioncolor1|221,221,221", "18|fondoevaluacioncolor2|255,255,255"}));
    // The comparison is exact, so it also fixes the spelling of each flag: some are stored as
    // "false" and others as "False".
    EXPECT_EQ(
        Rows(db, "SELECT encid, descripcion, valor FROM encdatributo ORDER BY encid"),
        (QStringList{"1|nombrearchivo|survey.php",
                     "2|botonsiguiente|Continue",
                     "3|filtroip|false",
                     "4|filtrocookie|false",
                     "5|fechadesde|",
                     "6|fechahasta|",
                     "7|filtroerrorfecha|",
                     "8|filtroerrorcookieip|",
                     "9|progreso|false",
                     "10|filtrofecha|false",
                     "11|valorrequerido|Required Value",
                     "12|invitacion|False",
                     "13|cuestionario|False",
                     "14|filtroerrorlogininvitacion|You wrote an invalid invitation code, please try again.",
                     "15|filtroerrorcontestoinvitacion|You already took this survey.",
                     "16|filtromensajeantescampo|Invitation code:",
                     "17|filtromensajeparainvitar|Welcome, this survey is by invitation only.",
                     "18|fechaultimaactualizacion|",
                     "19|preguntasenumeradas|False",
                     "20|continuarencuesta|False",
                     "21|usarencoding|False",
                     "22|endid|2"}));
    // SELECT * takes in every column, so a column added to pagddatos changes these lines as well
    // as the schema list.
    EXPECT_EQ(Rows(db, "SELECT * FROM pagddatos ORDER BY orden"),
              (QStringList{"1|Welcome|Welcome|Welcome to the survey|1|0|NULL|NULL|NULL",
                           "2|Thank You|Thank You|Thank you for completing the survey.|2|1|NULL|NULL|NULL"}));
    // The survey's secret, new for each survey made, whose mark its web survey names.
    const QString id = Scalar(db, "SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'");
    // The value differs for each survey, so only its form can be checked: 32 lower-case
    // hexadecimal digits. The value read is then spliced into the expected rows below.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch()) << id.toStdString();
    // typeof shows that even 1041 is stored as text, not as a number. The first three rows keep
    // the date alone, while the surveysecret row keeps the time as well.
    EXPECT_EQ(
        Rows(db, "SELECT verid, descripcion, valor, typeof(valor), fecha FROM verdcontrol ORDER BY verid"),
        (QStringList{"1|estructura|1041|text|2024-02-29", "2|versionprograma|3.4.12|text|2024-02-29",
                     "3|locked|False|text|2024-02-29",
                     "4|surveysecret|" + id + "|text|2024-02-29 23:59:58"}));
    // The settings point at catalogue rows that exist.
    EXPECT_EQ(Scalar(db,
                     "SELECT version FROM vercphp WHERE phpid = (SELECT valor FROM htmdatributos WHERE "
                     "descripcion = 'phpversion')"),
              "410");
    // Setting 22 above holds 2, and row 2 of endctipos must be the Latin-1 entry. Renumbering the
    // catalogue would leave the setting naming another encoding although each table looked right
    // by itself.
    EXPECT_EQ(Scalar(db,
                     "SELECT nombre FROM endctipos WHERE endid = (SELECT valor FROM encdatributo WHERE "
                     "descripcion = 'endid')"),
              "Western (ISO-8859-1)");
    // htmdtemplate is among them: with the services this fixture leaves in place, the build stores
    // no template.
    const char* emptyTables[] = {"preddatos",     "resddatos",   "ovusers",      "ovanswers", "ovextras",
                                 "ovinvitations", "resdresumen", "htmdtemplate", "bdddhttp",  "filddatos"};
    for (const char* table : emptyTables) {
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table)), "0") << table;
    }
}

// The three colours differ from each other, so a page, question or answer colour stored in
// another's row is noticed.
class ChosenPreferences final : public NewSurveyPreferences {
  public:
    void ConsultarFuentesFamilias(QStringList& families, QString& family) const override {
        // Only the second argument, the chosen family, may reach the survey; this entry would show
        // in rows 7, 10 and 13 if the list were used instead.
        families = {QStringLiteral("unused")};
        // The single quotes belong to the value and would end an SQL literal early if the writer
        // did not escape or bind it.
        family = QStringLiteral("'Trebuchet MS', sans-serif");
    }
    void ConsultarFuenteTamano(QString& size) const override { size = QStringLiteral("+1"); }
    void ConsultarColoresPagina(QColor& c) const override { c = QColor(0, 102, 204); }
    void ConsultarColoresPregunta(QColor& c) const override { c = QColor(7, 8, 9); }
    void ConsultarColoresRespuesta(QColor& c) const override { c = QColor(255, 255, 255); }
};

TEST_F(NewSurvey, PreferencesAndTranslationsAreStoredAsGiven) {
    DocumentServices::SetPreferences(std::make_shared<ChosenPreferences>());
    // Apostrophes and accented letters test quoting and UTF-8 on the way to the file. They must be
    // set before MakeSurvey, which stores the texts as they read at that moment.
    scope.texts->translations = {
        {"clsEstructura.kPaginaBienvenida", "L'accueil"},
        {"clsEstructura.kCorreoBodyDefecto", "Répondez à l'enquête : <<ic>>"},
        {"clsEstructura.kInvitacionYaContestoDefecto", "Vous l'avez déjà fait."},
    };
    MakeSurvey(path);
    Open();
    // Rows 7 to 15 run in threes, font, colour and size, for page, question and answer in turn.
    // QColor(0, 102, 204) is stored as "0,102,204", and the single size is repeated in rows 9, 12
    // and 15.
    EXPECT_EQ(Rows(db, "SELECT valor FROM htmdatributos WHERE atrid BETWEEN 7 AND 15 ORDER BY atrid"),
              (QStringList{"'Trebuchet MS', sans-serif", "0,102,204", "+1", "'Trebuchet MS', sans-serif",
                           "7,8,9", "+1", "'Trebuchet MS', sans-serif", "255,255,255", "+1"}));
    EXPECT_EQ(Scalar(db, "SELECT nombre FROM pagddatos WHERE pagid = 1"), "L'accueil");
    EXPECT_EQ(Scalar(db, "SELECT valor FROM invdparametros WHERE descripcion = 'emailbody'"),
              QString::fromUtf8("Répondez à l'enquête : <<ic>>"));
    EXPECT_EQ(
        Scalar(db, "SELECT valor FROM encdatributo WHERE descripcion = 'filtroerrorcontestoinvitacion'"),
        QString::fromUtf8("Vous l'avez déjà fait."));
    // A translated body gets the marker the invitation runs look for in the words of its own key.
    scope.texts->translations = {
        {"clsEstructura.kCorreoBodyDefecto", "Répondez sur \"%1\" : <<ic>>"},
        {"clsEstructura.kMarcadorURL", "Votre adresse ICI"},
    };
    // Called directly, with no new survey, since the texts follow the translations in force at the
    // call. The body's %1 is filled from kMarcadorURL, so text and marker agree; a marker left in
    // another language would not be found in the body.
    EXPECT_EQ(clsEstructura::kCorreoBodyDefecto(),
              QString::fromUtf8("Répondez sur \"Votre adresse ICI\" : <<ic>>"));
    EXPECT_EQ(clsEstructura::kMarcadorURL(), "Votre adresse ICI");
}

TEST_F(NewSurvey, TakesTheProgramsPreferencesWithoutAnAdapter) {
    auto preferences = std::make_shared<clsPreferencias>();
    preferences->LoadFile(QString());
    preferences->AsignarFuentesFamilias({QStringLiteral("Georgia, serif")}, QStringLiteral("Georgia, serif"));
    // Page, question and answer colours in that order, which the check below finds in rows 8, 11
    // and 14.
    preferences->AsignarColores(QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9));
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    MakeSurvey(path);
    // The holder is shared by the whole program and outlives this test, so it is emptied as soon
    // as the survey is made and later tests do not inherit these preferences.
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
    Open();
    EXPECT_EQ(Rows(db, "SELECT valor FROM htmdatributos WHERE atrid IN (7, 8, 11, 14) ORDER BY atrid"),
              (QStringList{"Georgia, serif", "1,2,3", "4,5,6", "7,8,9"}));
}

TEST_F(NewSurvey, RebuildDropsWhateverTheDatabaseHeld) {
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::Create));
    // Each table is a separate obstacle to dropping: one with an index, one whose name holds a
    // blank and a quote and so must be quoted, one whose AUTOINCREMENT makes SQLite add
    // sqlite_sequence, which cannot be dropped, and one that has a survey table's name but other
    // columns.
    ASSERT_TRUE(
        db.Execute("CREATE TABLE stray(a integer, b text);"
                   "CREATE INDEX i_stray_a ON stray(a);"
                   "CREATE TABLE \"odd \"\"name\"(x);"
                   "CREATE TABLE counted(id integer primary key autoincrement, v text);"
                   "INSERT INTO counted (v) VALUES ('x');"
                   "CREATE TABLE pagddatos(pagid integer);"
                   "INSERT INTO pagddatos VALUES (77);"));
    clsEstructura structure(&db);
    // The first pass clears the foreign tables, the second the survey schema that the first one
    // built, so a rebuild must also work over its own result.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Savepoint build(&db);
        clsEstructuraTestAccess::CrearTablas(structure);
        build.Release();
        EXPECT_EQ(SchemaLines(db), GoldenSchema());
        // Neither the old row 77 nor the two default pages are there: CrearTablas creates the page
        // table but does not fill it.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM pagddatos"), "0");
        // Three rows, where a survey made by MakeSurvey has four. The same count after the second
        // pass shows that nothing was doubled.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM verdcontrol"), "3");
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM endctipos"), "35");
    }
}

// An installer that fails the way a refused statement does.
class FailingInstaller final : public DefaultTemplateInstaller {
  public:
    int InsertarTemplateHTMLDefecto(Database* db) override {
        // The table does not exist, so SQLite refuses the statement and the helper raises with the
        // given code; the return below is there for the signature only.
        ModExecutesQuerysSQLite::SQLExecutePro(db, "INSERT INTO nowhere VALUES (1)", "c33test");
        return 1;
    }
};

TEST_F(NewSurvey, FailedBuildRaisesWithTheCodeAndLeavesTheOldFile) {
    ExecuteOn(path, "CREATE TABLE precious(v text); INSERT INTO precious VALUES ('keep me')");
    // Kept as raw bytes, because reading the table back would not reveal a file that had been
    // rewritten with the same contents.
    const QByteArray before = FileBytes(path);
    DocumentServices::SetTemplateInstaller(std::make_shared<FailingInstaller>());
    // Built without a database: NuevoArchivo is given the path instead.
    clsEstructura structure;
    try {
        structure.NuevoArchivo(path);
        ShowMessages(structure.Messages());
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test, so the checks after the handler are skipped.
        FAIL() << "the build did not fail";
    } catch (const DBStructureException& failure) {
        EXPECT_TRUE(failure.Message().startsWith("c33test: ")) << failure.Message().toStdString();
    }
    // A failed build must leave the earlier file as it was, byte for byte, and the next check
    // allows no half-made file or journal beside it.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"Poll.ovs"});
}

}  // namespace
