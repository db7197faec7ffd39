// The web survey's settings as their windows edit them, without the windows: the PHP version and
// line ends, the database server with its checks in the order OK runs them, and the HTML template
// chooser with its options, each read back from the document with SQL.
#include <QDir>

#include "TemplateFixtures.h"
#include "common/platform/SafeFileWriter.h"
#include "design/DatabaseSettingsForm.h"
#include "design/PhpSettingsForm.h"
#include "design/TemplateChooser.h"
#include "design/TemplateOptions.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"

namespace {

using WebSurveySettings = TemplateTest;
using namespace DatabaseSettingsForm;

// Reads one connection setting. The key goes into the SQL as it stands, so it must be a plain word
// without quotes. A NULL value comes back as the text "NULL", which keeps it apart from a stored
// empty text.
QString Setting(Database& db, const char* key) {
    return Scalar(db,
                  QStringLiteral("SELECT valor FROM bdddconexionoriginal WHERE atributo = '%1'").arg(key));
}

// Both PHP settings in one string. The descending order puts phpversion before phpendofline, so
// version 1 with Windows line ends reads "1|Windows".
QString Php(Database& db) {
    return Scalar(db,
                  "SELECT group_concat(valor, '|') FROM (SELECT valor FROM htmdatributos WHERE descripcion "
                  "IN ('phpversion', 'phpendofline') ORDER BY descripcion DESC)");
}

// The survey's whole template in the order of its ids, one text per row with "|" between the
// columns. Comparing two such lists shows whether a step changed, added or reordered anything.
QStringList TemplateRows(Database& db) {
    return Rows(db, "SELECT descripcion, valor, privado FROM htmdtemplate ORDER BY temid");
}

// Template values are kept as the Base64 of their UTF-8 text, so every expected or planted value
// in htmdtemplate goes through here.
QString Encoded(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// A complete set that engines 1, 2, 3 and 8 all accept, so a case that alters one value can be
// refused for that value only. The port is empty by default, which is allowed; passing {} as the
// prefix means an empty one, not the default.
Fields Server(const QString& port = {}, const QString& prefix = QStringLiteral("svy")) {
    Fields fields;
    fields.host = QStringLiteral("db.example.org");
    fields.user = QStringLiteral("ann");
    fields.password = QStringLiteral("s3cret!");
    fields.database = QStringLiteral("answers");
    fields.port = port;
    fields.sqliteDb = QStringLiteral("answers.sqlite");
    fields.prefix = prefix;
    return fields;
}

}  // namespace

TEST_F(WebSurveySettings, PhpSettingsShowTheStoredValuesAndStoreTheChosenOnes) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // The form holds positions in its two lists, not the stored values: endOfLine 1 is "UNIX", the
    // second entry, and version 0 is the only version on offer, stored as 1.
    PhpSettingsForm form = PhpSettingsForm::Load(&db);
    ASSERT_EQ(form.versions.size(), 1);
    EXPECT_EQ(form.versions.at(0).caption, "4.1.0 or higher");
    EXPECT_EQ(form.endsOfLine, (QStringList{"Windows", "UNIX"}));
    EXPECT_EQ(form.version, 0);
    EXPECT_EQ(form.endOfLine, 1);
    form.endOfLine = 0;
    // An empty text is how Save reports success here and in the database settings.
    EXPECT_EQ(form.Save(&db).Text(), "");
    EXPECT_EQ(Php(db), "1|Windows");

    // What the popups show for what the document holds; OK stays off without a version.
    const struct {
        // For each case: the statement that alters the document, then the positions Load should
        // give and whether OK is offered. A stored value that is not in its list falls back to
        // entry 0; a version that cannot be chosen at all is -1, and that alone turns OK off.
        const char* what;
        const char* sql;
        int version, endOfLine;
        bool accept;
    } cases[] = {
        {"an unknown line end", "UPDATE htmdatributos SET valor = 'Mac' WHERE descripcion = 'phpendofline'",
         0, 0, true},
        {"an unknown version", "UPDATE htmdatributos SET valor = '7' WHERE descripcion = 'phpversion'", 0, 0,
         true},
        {"no settings rows", "DELETE FROM htmdatributos WHERE descripcion LIKE 'php%'", -1, 0, false},
        {"no versions", "DELETE FROM vercphp", -1, 0, false},
    };
    // The changes add up, as nothing is restored between the cases. Their order therefore matters,
    // and the document stays without versions after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.Execute(c.sql));
        form = PhpSettingsForm::Load(&db);
        EXPECT_EQ(form.version, c.version);
        EXPECT_EQ(form.endOfLine, c.endOfLine);
        EXPECT_EQ(form.CanAccept(), c.accept);
    }
    // The form is still the one from the last case, with version -1, so Save itself refuses even
    // when the disabled OK is bypassed.
    EXPECT_EQ(form.Save(&db).Text(), PhpSettingsForm::kErrorGuardarPHP());
}

TEST_F(WebSurveySettings, TheEngineListAndEachEnginesPage) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    QStringList names;
    for (const Engine& engine : Engines(&db)) {
        names << QStringLiteral("%1 %2").arg(engine.id).arg(engine.name);
    }
    // The blank at the end of the first entry is part of the engine's name and must match. Numbers
    // 4 to 7 are not on offer, though some of them still have a page below.
    EXPECT_EQ(names,
              (QStringList{"1 MySQL 3.23.x - 4.0.x ", "2 MySQL 4.1.x - 5.x", "3 PostgreSQL", "8 SQLite"}));
    // Engines with the same fields share a page: 1 and 3 use page 0, 4 and 5 use page 1. A number
    // without a page, such as 7 or 0, gives -1.
    EXPECT_EQ((QList<int>{Page(1), Page(3), Page(4), Page(5), Page(6), Page(7), Page(8), Page(0)}),
              (QList<int>{0, 0, 1, 1, 2, -1, 3, -1}));
    EXPECT_FALSE(ShowsPrefix(8));
    EXPECT_TRUE(ShowsPrefix(2));
    // The proposal is made of the first three letters in lower case. In "2024 Census.ovs" the
    // digits and the blank are passed over, which gives "cen" and so a prefix that begins with a
    // letter.
    EXPECT_EQ(DefaultPrefix("Customer Survey.ovs"), "cus");
    EXPECT_EQ(DefaultPrefix("2024 Census.ovs"), "cen");
}

// OK's checks in their order, then the storing's own refusals; the first fault alone is told.
TEST_F(WebSurveySettings, DatabaseSettingsAreCheckedInOrder) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // Takes the fields by value and returns the altered copy, so calls can be nested to change two
    // members, as the case with neither host nor database does.
    const auto with = [](Fields fields, QString Fields::*field, const QString& value) {
        fields.*field = value;
        return fields;
    };
    const QString prefixMissing = kErrorPrefijoBD();
    const QString port = kErrorPuertoEntreValores();
    const QString prefix = kErrorPrefijoValido();
    const QString letterFirst = kErrorPrefijoEmpiezaConLetra();
    // An empty refusal means the values are stored. Cases that break two rules fix the order: a
    // missing prefix is told before port 99999, and "2a-b" is told for its digit before its
    // hyphen. The limits are tried on both sides: 1023 and 1024, 65535 and 65536, 32 and 33
    // characters. SQLite may leave the prefix empty, but a typed port or prefix is checked there
    // too. Engine 7 gets through the checks and is refused by the storing.
    const struct {
        const char* what;
        int engine;
        Fields fields;
        QString refusal;
    } cases[] = {
        {"empty prefix", 2, Server({}, {}), prefixMissing},
        {"empty prefix before a bad port", 3, Server("99999", {}), prefixMissing},
        {"empty prefix on SQLite", 8, Server({}, {}), ""},
        {"port 1023", 2, Server("1023"), port},
        {"port 1024", 2, Server("1024"), ""},
        {"port 65535", 1, Server("65535"), ""},
        {"port 65536", 2, Server("65536"), port},
        {"port 0", 2, Server("0"), port},
        {"port 99999", 3, Server("99999"), port},
        {"port 08080", 3, Server("08080"), ""},
        {"a bad port on SQLite", 8, Server("70000"), port},
        {"prefix svy_2024", 2, Server({}, "svy_2024"), ""},
        {"prefix SVY2024", 2, Server({}, "SVY2024"), ""},
        // "2ab" holds only allowed characters: the refusal names the rule it breaks.
        {"prefix starting with a digit", 3, Server({}, "2ab"), letterFirst},
        {"prefix starting with a digit and a hyphen", 2, Server({}, "2a-b"), letterFirst},
        {"prefix starting with an underscore", 2, Server({}, "_ab"), prefix},
        {"prefix of 32 characters", 2, Server({}, QString(32, 'p')), ""},
        {"prefix of 33 characters", 2, Server({}, QString(33, 'p')), kErrorPrefijoLargo()},
        {"prefix with a hyphen", 2, Server({}, "a-b"), prefix},
        {"prefix of a blank", 2, Server({}, " "), prefix},
        {"prefix with a point", 2, Server({}, "a.b"), prefix},
        {"prefix with an accent", 2, Server({}, QString::fromUtf8("caf\u00e9")), prefix},
        {"bad prefix on SQLite", 8, Server({}, "a-b"), prefix},
        {"empty host", 2, with(Server(), &Fields::host, {}), kErrorHostNoPuedeSerVacioText()},
        {"empty database", 1, with(Server(), &Fields::database, {}), kErrorNombreBDNoPuedeSerVacioText()},
        {"empty host and database", 3, with(with(Server(), &Fields::host, {}), &Fields::database, {}),
         kErrorHostNoPuedeSerVacioText()},
        {"empty SQLite file", 8, with(Server(), &Fields::sqliteDb, {}), kErrorNombreBDNoPuedeSerVacioText()},
        {"an engine without settings", 7, Server(), kErrorInsertandoBaseDatos()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case stored; otherwise its engine number would still be there and
        // a refused case could not be told from an accepted one.
        ASSERT_TRUE(db.Execute("UPDATE bdddconexionoriginal SET valor = NULL"));
        EXPECT_EQ(Save(&db, c.engine, c.fields).Text(), c.refusal);
        const QString kind = Setting(db, "databasetype");
        // A refused case must leave even the engine number unwritten, while an accepted one holds
        // its own: port "08080" on engine 3 ends with "3".
        EXPECT_EQ(kind, c.refusal.isEmpty() ? QString::number(c.engine) : QString("NULL"));
    }
    // The cases compare with the same functions that Save uses, so a changed wording would pass
    // them; these two lines pin the texts themselves.
    EXPECT_EQ(kErrorPuertoEntreValores(), "Error: Port number must be from 1024 to 65535.");
    EXPECT_EQ(letterFirst,
              "Error: The table prefix must begin with a letter from \"a\" to \"z\", not with a digit.");
}

TEST_F(WebSurveySettings, DatabaseSettingsAreStoredAsTypedAndLoadedPerEngine) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    Fields shown;
    int engine = 0;
    // Load returns the stored engine, 0 when there is none. The engine passed in says whose values
    // to show, and 0 asks for the stored one. With nothing stored it stays 0 and only a prefix is
    // proposed, taken from the file name.
    EXPECT_EQ(Load(&db, &engine, "Customer Survey.ovs", shown), 0);
    EXPECT_EQ(engine, 0);
    EXPECT_EQ(shown.prefix, "cus");

    // The port keeps its leading zero: it is checked as a number, 8080, but stored as the text
    // that was typed.
    ASSERT_EQ(Save(&db, 2, Server("08080", "srv")).Text(), "");
    EXPECT_EQ(
        Rows(db, "SELECT atributo, valor FROM bdddconexionoriginal WHERE valor <> '' ORDER BY atributo"),
        (QStringList{"databasetype|2", "mysql41xdb|answers", "mysql41xhost|db.example.org",
                     "mysql41xpass|s3cret!", "mysql41xport|08080", "mysql41xuser|ann", "prefix|srv"}));
    Fields postgres = Server({}, "pg1");
    postgres.host = "pg.example.org";
    ASSERT_EQ(Save(&db, 3, postgres).Text(), "");
    // The MySQL values stay; the prefix is shared.
    EXPECT_EQ(Setting(db, "mysql41xhost"), "db.example.org");
    // Each engine has keys of its own, so saving PostgreSQL adds postgrehost beside mysql41xhost.
    // Switching back later finds the earlier values.
    EXPECT_EQ(Setting(db, "postgrehost"), "pg.example.org");

    // The stored engine, then another one chosen: its own values with the stored prefix.
    shown = {};
    // Starting from 0, Load must also write the stored engine back into the variable, which is 3
    // after the call.
    engine = 0;
    EXPECT_EQ(Load(&db, &engine, "x.ovs", shown), 3);
    EXPECT_EQ(engine, 3);
    EXPECT_EQ(QStringList({shown.host, shown.port, shown.prefix}),
              QStringList({"pg.example.org", "", "pg1"}));
    // Now an engine is asked for that is not the stored one: the result still names 3, while the
    // fields hold what was saved for 2. The prefix is "pg1" and not the "srv" saved with MySQL,
    // because there is just one.
    engine = 2;
    EXPECT_EQ(Load(&db, &engine, "x.ovs", shown), 3);
    EXPECT_EQ(QStringList({shown.host, shown.port, shown.prefix}),
              QStringList({"db.example.org", "08080", "pg1"}));

    // SQLite empties the stored prefix; nothing stored keeps a typed SQLite file and proposes the
    // default prefix.
    ASSERT_EQ(Save(&db, 8, Server({}, "ok1")).Text(), "");
    // The typed "ok1" is dropped. The row holds an empty text here and not NULL, which Setting
    // would show as "NULL".
    EXPECT_EQ(Setting(db, "prefix"), "");
    ASSERT_TRUE(db.Execute("UPDATE bdddconexionoriginal SET valor = NULL"));
    // The fields are filled beforehand to show what Load clears: the host and password go, the
    // typed file name stays, and the prefix "svy" gives way to "pol" from "Poll.ovs".
    shown = Server();
    engine = 8;
    EXPECT_EQ(Load(&db, &engine, "Poll.ovs", shown), 0);
    EXPECT_EQ(QStringList({shown.host, shown.password, shown.sqliteDb, shown.prefix}),
              QStringList({"", "", "answers.sqlite", "pol"}));

    // A stored engine the list does not offer still fills its fields.
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionAccessDSNOriginal("dsn1", "pw", "acc"), 1);
    // Engine 4 was stored directly through ParametrosDataBase, because the list does not offer it.
    // Asking with 0 must still find it and fill the two fields only it uses here.
    engine = 0;
    EXPECT_EQ(Load(&db, &engine, "x.ovs", shown), 4);
    EXPECT_EQ(QStringList({shown.access, shown.accessPassword, shown.prefix}),
              QStringList({"dsn1", "pw", "acc"}));
}

TEST_F(WebSurveySettings, AFailedWriteIsToldWithoutTheEnteredValues) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // Gives the survey known values first, so that the end of the test can tell an undone write
    // from one that never happened.
    ASSERT_EQ(Save(&db, 2, Server()).Text(), "");
    // Makes the database refuse one row, the prefix, even though its value does not change. ABORT
    // takes back only the statement that failed, so undoing the rows written before it is up to
    // Save. A temporary trigger belongs to this connection and does not enter the survey's file.
    ASSERT_TRUE(
        db.Execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON bdddconexionoriginal "
                   "WHEN new.atributo = 'prefix' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Fields changed = Server();
    changed.password = "n3w-pass";
    changed.host = "new.example.org";
    const QString failure = Save(&db, 2, changed).Text();
    // Only the beginning is compared, as more detail may follow it. That detail is why the next
    // line looks for the new password in the message.
    EXPECT_TRUE(failure.startsWith(kErrorInsertandoBaseDatos())) << failure.toStdString();
    EXPECT_FALSE(failure.contains("n3w-pass"));
    // All or nothing: the host written before the refusal is undone.
    EXPECT_EQ(Setting(db, "mysql41xhost"), "db.example.org");
    EXPECT_EQ(Setting(db, "mysql41xpass"), "s3cret!");
}

TEST_F(WebSurveySettings, TheChooserShowsTheSurveysPackageWithItsStoredValues) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // Placed in a subfolder, so finding it shows that the search goes below the templates folder.
    WritePackage(QDir(UserTemplates()).filePath("more/Green.pht"), StandardRows("Green"));
    // Makes the survey's title differ from the package's "Hello"; from here on the title tells
    // whether stored values or package defaults are shown.
    ASSERT_TRUE(
        db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'Title'", {Encoded("Hi there")}));

    TemplateChooser chooser(&db);
    EXPECT_EQ(chooser.Abrir(), "");
    QStringList names;
    for (const TemplateChooser::Package& package : chooser.Paquetes()) {
        names << package.name + "|" + QString::number(package.thumbnail.width());
    }
    // The first package is called "Blue" although its file is Default.pht: the name comes from the
    // package's contents, not from the file name.
    EXPECT_EQ(names, (QStringList{"Blue|16", "Green|16"}));
    EXPECT_TRUE(chooser.AceptarActivo());
    EXPECT_TRUE(chooser.PersonalizarActivo());
    EXPECT_EQ(chooser.FilaGuardada(), 0);
    EXPECT_EQ(chooser.NombreTemplate, "Blue");
    // The Arreglo lists run in parallel: the same index means the same option in each. Index 1 is
    // "Key", a text field with the value "k1", and the only private one.
    EXPECT_EQ(chooser.ArregloNombre, (QStringList{"Title", "Key", "Logo", "Styles", "Ink"}));
    EXPECT_EQ(chooser.ArregloTipo,
              (QStringList{"textfield", "textfield", "fileselect", "fileselect", "colorpicker"}));
    EXPECT_EQ(chooser.ArregloCaptions,
              (QStringList{"", "", "Logo caption", "Styles caption", "Ink caption"}));
    EXPECT_EQ(chooser.ArregloValores.at(0).toString(), "Hi there");
    EXPECT_EQ(chooser.ArregloValores.at(1).toString(), "k1");
    EXPECT_EQ(chooser.ArregloPrivados, (QList<bool>{false, true, false, false, false}));
    EXPECT_EQ(chooser.Preview(1).size(), QSize(40, 30));

    // Another package comes with its defaults; back on the survey's own, the stored values return.
    ASSERT_TRUE(chooser.CargarDatosArreglos(1));
    EXPECT_EQ(chooser.NombreTemplate, "Green");
    EXPECT_EQ(chooser.ArregloValores.at(0).toString(), "Hello");
    ASSERT_TRUE(chooser.CargarDatosArreglos(0));
    EXPECT_EQ(chooser.ArregloValores.at(0).toString(), "Hi there");
    // Two packages make rows 0 and 1 valid; 2 is just past the end and is refused with false.
    EXPECT_FALSE(chooser.CargarDatosArreglos(2));

    // OK on Green, recoloured: the rows name it, with every value.
    ASSERT_TRUE(chooser.CargarDatosArreglos(1));
    // Five options give four rows, since the private "Key" is not offered for editing. Row numbers
    // therefore run one behind the list positions after it: row 3 is "Ink", at position 4.
    QList<TemplateOptions::Row> rows = TemplateOptions::Rows(chooser);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(3).color, QColor(10, 20, 30));
    rows[3].color = QColor(200, 0, 50);
    rows[0].text = "Welcome";
    // The rows are copies; without Apply the new colour and title would not reach the chooser, and
    // GuardarDatos would store the package's defaults.
    TemplateOptions::Apply(rows, chooser);
    const TemplateChooser::Stored stored = chooser.GuardarDatos();
    EXPECT_TRUE(stored.ok && stored.wrote && stored.failure.isEmpty());
    // The first row names the package and the options follow in their order. "Key" is written too,
    // marked 1 as private, although it had no row to edit. A file option without a file is stored
    // as NULL, and the colour as the text "200,0,50" before encoding.
    EXPECT_EQ(TemplateRows(db),
              (QStringList{"template|" + Encoded("Green") + "|0", "Title|" + Encoded("Welcome") + "|0",
                           "Key|" + Encoded("k1") + "|1", "Logo|NULL|0", "Styles|NULL|0",
                           "Ink|" + Encoded("200,0,50") + "|0"}));
}

TEST_F(WebSurveySettings, APackageNotInstalledHereKeepsTheSurveysRows) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    ASSERT_TRUE(
        db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'template'", {Encoded("Gone")}));
    // Taken after the name was changed, so the comparison covers only what the chooser does.
    const QStringList before = TemplateRows(db);
    {
        TemplateChooser chooser(&db);
        // Opening reports the missing package by its name instead of returning an empty text. No
        // row counts as the survey's own, hence -1, and there are no options to customise.
        EXPECT_EQ(chooser.Abrir(), TemplateChooser::kTemplateNoInstalado().arg("Gone"));
        EXPECT_EQ(chooser.FilaGuardada(), -1);
        EXPECT_FALSE(chooser.PersonalizarActivo());
        // OK without a choice writes nothing.
        const TemplateChooser::Stored stored = chooser.GuardarDatos();
        EXPECT_FALSE(stored.wrote);
    }
    EXPECT_EQ(TemplateRows(db), before);

    // Without any package OK stays off; without any folder the opening says so.
    ASSERT_TRUE(QFile::remove(QDir(UserTemplates()).filePath("Default.pht")));
    // A second chooser is opened on a folder that does not exist, given in place of the usual
    // ones. With no package to choose OK is off, and merely opening it leaves the survey's rows as
    // they were.
    TemplateChooser empty(&db);
    empty.Abrir({folder.file("nowhere")});
    EXPECT_FALSE(empty.AceptarActivo());
    EXPECT_EQ(TemplateRows(db), before);
}

TEST_F(WebSurveySettings, AFailedTemplateWriteIsToldAndUndone) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    const QStringList before = TemplateRows(db);
    // "Ink" is the last option to be written, so the refusal comes when the new rows before it are
    // already in. They have to be taken back and the former ones restored for the final comparison
    // to hold.
    ASSERT_TRUE(
        db.Execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON htmdtemplate "
                   "WHEN new.descripcion = 'Ink' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TemplateChooser chooser(&db);
    chooser.Abrir();
    ASSERT_TRUE(chooser.CargarDatosArreglos(0));
    const TemplateChooser::Stored stored = chooser.GuardarDatos();
    EXPECT_FALSE(stored.ok);
    EXPECT_FALSE(stored.wrote);
    // The fixed text comes first and may be followed by the database's own words, so only the
    // start is compared.
    EXPECT_TRUE(stored.failure.startsWith(TemplateChooser::kErrorGuardarTemplate()))
        << stored.failure.toStdString();
    EXPECT_EQ(TemplateRows(db), before);
}

TEST_F(WebSurveySettings, OptionRowsKeepAFileTheyCannotFind) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // Two references are planted: "Logo" points to a picture that really exists, "Styles" to a
    // path that does not. The rows must treat them differently.
    const QString own = folder.file("mine.png");
    ASSERT_EQ(WriteWholeFile(own, PictureBytes(Qt::yellow, {3, 3}, "png")), QString());
    ASSERT_TRUE(db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'Logo'", {Encoded(own)}));
    ASSERT_TRUE(db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'Styles'",
                           {Encoded("/elsewhere/site.css")}));
    TemplateChooser chooser(&db);
    chooser.Abrir();
    QList<TemplateOptions::Row> rows = TemplateOptions::Rows(chooser);
    QStringList shown;
    for (const TemplateOptions::Row& row : rows) {
        shown << row.kind + "|" + row.tag + "|" + row.text + "|" + row.file;
    }
    // The existing picture is shown with its path, while the missing style sheet leaves its file
    // empty. The row alone thus looks the same as one that never had a file.
    EXPECT_EQ(shown, (QStringList{"textfield|Title tag|Hello|", "fileselect|Logo tag||" + own,
                                  "fileselect|Styles tag||", "colorpicker|Ink tag||"}));
    // Left alone, the file that is not found here keeps its stored reference.
    TemplateOptions::Apply(rows, chooser);
    // Apply must not take the empty file of an untouched row for a new value; doing so would erase
    // a reference that may be valid on another computer.
    ASSERT_TRUE(chooser.GuardarDatos().wrote);
    EXPECT_EQ(Scalar(db, "SELECT valor FROM htmdtemplate WHERE descripcion = 'Styles'"),
              Encoded("/elsewhere/site.css"));
    EXPECT_EQ(Scalar(db, "SELECT valor FROM htmdtemplate WHERE descripcion = 'Logo'"), Encoded(own));
    // Chosen anew, it is replaced.
    rows[2].file = own;
    // The mark, and not just the path, tells Apply that the user picked a file. Row 2 is "Styles",
    // after the title and the logo.
    rows[2].fileChosen = true;
    TemplateOptions::Apply(rows, chooser);
    ASSERT_TRUE(chooser.GuardarDatos().wrote);
    EXPECT_EQ(Scalar(db, "SELECT valor FROM htmdtemplate WHERE descripcion = 'Styles'"), Encoded(own));
}

TEST(TemplateOptionColours, ColourTextsAreReadPieceByPiece) {
    // Pins how incomplete or odd texts are read, without any of them being refused. Values are
    // held to 0 to 255 and a piece that is no number counts as 0, so "300,-1,x" becomes 255, 0, 0.
    // A leading blank spoils its piece: " 1,2,3" gives red 0. With fewer than three pieces the
    // result is less obvious: "77" ends up in blue, and "12,34" gives 12 for red and blue.
    const struct {
        const char* text;
        QColor colour;
    } cases[] = {
        {"255,128,0", QColor(255, 128, 0)}, {"", QColor(0, 0, 0)},       {"77", QColor(0, 0, 77)},
        {"12,34", QColor(12, 0, 12)},       {" 1,2,3", QColor(0, 2, 3)}, {"300,-1,x", QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TemplateOptions::ColorFromText(c.text), c.colour);
    }
    // The written form has no blanks and no padding, so each of its three pieces can be read back
    // as a number.
    EXPECT_EQ(TemplateOptions::ColorText(QColor(1, 22, 255)), "1,22,255");
}
