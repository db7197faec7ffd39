// The package reader and the package search on packages built in the tests: what a package holds,
// and every kind of damaged, foreign or hostile file, which is treated as absent and never crashes
// or hangs.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "TemplateFixtures.h"
#include "common/platform/Exceptions.h"
#include "design/BusquedaTemplatesXML.h"
#include "design/clsHTMLTemplatesXML.h"
#include "webgen/SurveyTemplateValues.h"

namespace {

using PackageReader = TemplateTest;
using PackageSearch = TemplateTest;

// ObtenerDatosFileSelect hands back values of two kinds in one list, a QImage for a picture option
// and plain bytes for the others; this reads the second kind.
QByteArray Bytes(const QVariant& value) {
    return value.toByteArray();
}

}  // namespace

// The first load is an ASSERT because the reads below raise NilObjectException on a package
// without a descriptor.
TEST_F(PackageReader, LoadsNamesOptionsHtmlAndDecodedPictures) {
    const QString file = folder.file("Blue.pht");
    WritePackage(file, StandardRows("Blue"));
    clsHTMLTemplatesXML package;
    ASSERT_EQ(package.CargarXML(file), 1);
    EXPECT_EQ(package.ObtenerNombreTemplate(), "Blue");
    EXPECT_EQ(package.ObtenerDescripcionTemplate(), "About Blue");
    EXPECT_EQ(package.ObtenerHTML(), StandardHtml());
    EXPECT_EQ(package.ObtenerPreview().size(), QSize(40, 30));
    EXPECT_EQ(package.ObtenerThumbnail().size(), QSize(16, 12));

    // Lists handed in with entries are emptied first.
    QStringList names{"stale"}, tags{"stale"}, captions{"stale"}, defaults{"stale"}, fileNames, types;
    // One value and three private marks match neither list expected below, which has two entries,
    // so an entry of the caller's that survived would show in the sizes or the order.
    QVariantList values{1};
    QList<bool> privates{true, true, true};
    ASSERT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), 1);
    EXPECT_EQ(names, (QStringList{"Title", "Key"}));
    EXPECT_EQ(tags, (QStringList{"Title tag", "Key tag"}));
    EXPECT_EQ(defaults, (QStringList{"Hello", "k1"}));
    EXPECT_EQ(privates, (QList<bool>{false, true}));

    // The lists still hold Title and Key here, so getting Ink alone shows that this method empties
    // them as well.
    ASSERT_EQ(package.ObtenerDatosColorPicker(names, tags, captions, defaults, privates), 1);
    EXPECT_EQ(names, QStringList{"Ink"});
    EXPECT_EQ(captions, QStringList{"Ink caption"});
    EXPECT_EQ(defaults, QStringList{"10,20,30"});

    // The lists run in step, one index for one option: 0 is Logo, decoded to a picture of 8 by 6,
    // and 1 is Styles, whose bytes come back unchanged.
    ASSERT_EQ(package.ObtenerDatosFileSelect(names, tags, captions, fileNames, values, privates, types), 1);
    EXPECT_EQ(names, (QStringList{"Logo", "Styles"}));
    EXPECT_EQ(captions, (QStringList{"Logo caption", "Styles caption"}));
    EXPECT_EQ(fileNames, (QStringList{"logo.jpg", "styles.css"}));
    EXPECT_EQ(types, (QStringList{"image", "css"}));
    EXPECT_EQ(privates, (QList<bool>{false, false}));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0).value<QImage>().size(), QSize(8, 6));
    EXPECT_EQ(Bytes(values.at(1)), StandardStyles());
    // The six-list form holds the same values without the file names.
    QVariantList sixValues;
    ASSERT_EQ(package.ObtenerDatosFileSelect(names, tags, captions, sixValues, privates, types), 1);
    EXPECT_EQ(Bytes(sixValues.at(1)), StandardStyles());

    // An option is found whatever the letter case of the name asked for, and the answer is its
    // kind in lower case. An unknown name gives empty text, not a failure.
    EXPECT_EQ(package.ObtenerTipoDato("styles"), "fileselect");
    EXPECT_EQ(package.ObtenerTipoDato("INK"), "colorpicker");
    EXPECT_EQ(package.ObtenerTipoDato("Title"), "textfield");
    EXPECT_EQ(package.ObtenerTipoDato("Nothing"), "");
}

// CargarXML tells its outcomes apart by number: 1 is loaded, -1 an empty path or no such file, -2
// a name that does not end in .pht, and -3 a .pht file that holds no usable package.
TEST_F(PackageReader, LoadingReportsMissingMisnamedAndForeignFiles) {
    const PackageRows valid = StandardRows("Blue");
    WritePackage(folder.file("upper.PHT"), valid);
    // Holds the same rows as upper.PHT, so only the ending of its name can be the reason for -2.
    WritePackage(folder.file("valid.db"), valid);
    QFile text(folder.file("text.pht"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database at all, only some text that is long enough to look like a file");
    // QFile buffers what it writes, so the text must be closed before the reader opens the same
    // path.
    text.close();
    Database other;
    ASSERT_TRUE(other.Connect(folder.file("other.pht"), Database::OpenMode::Create));
    // A genuine database that opens without error but has no plantilla table, so the refusal has
    // to come from what it contains.
    ASSERT_TRUE(other.Execute("CREATE TABLE something(a)"));
    other.Close();
    WritePackage(folder.file("notxml.pht"), WithRow(valid, "templatexml", "<template><nametemplate>x"));
    WritePackage(folder.file("nodescriptor.pht"), WithRow(valid, "templatexml", QByteArray()));

    const struct {
        QString file;
        int result;
    } cases[] = {
        {"", -1},
        {folder.file("missing.pht"), -1},
        {folder.file("valid.db"), -2},
        {folder.file("upper.PHT"), 1},
        {folder.file("text.pht"), -3},
        {folder.file("other.pht"), -3},
        {folder.file("notxml.pht"), -3},
        {folder.file("nodescriptor.pht"), -3},
        {folder.file("pipe.pht"), -3},
    };
    // Nothing ever writes into the pipe: reading it as a package would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("pipe.pht")).constData(), 0600), 0);
    // Each path gets a reader of its own, so that a descriptor loaded for one case cannot answer
    // for the next.
    for (const auto& c : cases) {
        clsHTMLTemplatesXML package;
        EXPECT_EQ(package.CargarXML(c.file), c.result) << c.file.toStdString();
        if (c.file.endsWith("pipe.pht")) {
            EXPECT_TRUE(package.Motivo().contains("\"pipe.pht\" is a pipe, not a file"))
                << package.Motivo().toStdString();
        }
    }
}

// Damage to single rows does not fail the load. CargarXML still gives 1, and the loss shows only
// in the value concerned.
TEST_F(PackageReader, DamagedRowsGiveNoPictureOrEmptyTextAndKeepTheListsInStep) {
    // The type decides how a row is read: "Image" and "image" both ask for a picture, while the
    // option without a type gets its bytes as they are. For private, "true" and "TRUE" count as
    // true and "yes" as false.
    const QString options = QStringLiteral(
        "<fileselect type=\"Image\"><name>Png</name><tag>a</tag><caption>b</caption><default>p.png</default>"
        "</fileselect>"
        "<fileselect type=\"image\"><name>Gone</name><tag>c</tag><caption>d</caption><default>g.jpg</default>"
        "</fileselect>"
        "<fileselect><name>Data</name><tag>e</tag><caption>f</caption><default>d.bin</default></fileselect>"
        "<textfield private=\"true\"><name>A</name><tag>t</tag><default>1</default></textfield>"
        "<textfield private=\"TRUE\"><name>B</name><tag>t</tag><default>2</default></textfield>"
        "<textfield private=\"yes\"><name>C</name><tag>t</tag><default>3</default></textfield>");
    // Rows are matched to options by name: Png has a row of the wrong picture format, Gone has
    // none, and Data has three bytes that are not a picture.
    PackageRows rows{{"templatexml", DescriptorXml("Odd", options, false)},
                     {"templatehtml", "<p>page</p>"},
                     {"preview", PictureBytes(Qt::red, QSize(4, 4))},
                     {"thumbnail", PictureBytes(Qt::red, QSize(4, 4), "png")},
                     {"Png", PictureBytes(Qt::red, QSize(4, 4), "png")},
                     {"Data", "raw"}};
    WritePackage(folder.file("odd.pht"), rows);
    clsHTMLTemplatesXML package;
    ASSERT_EQ(package.CargarXML(folder.file("odd.pht")), 1);
    // The rows are there but the descriptor names no page, preview or thumbnail.
    EXPECT_EQ(package.ObtenerHTML(), "");
    EXPECT_TRUE(package.ObtenerPreview().isNull());

    QStringList names, tags, captions, fileNames, types;
    QVariantList values;
    QList<bool> privates;
    ASSERT_EQ(package.ObtenerDatosFileSelect(names, tags, captions, fileNames, values, privates, types), 1);
    EXPECT_EQ(names, (QStringList{"Png", "Gone", "Data"}));
    EXPECT_EQ(types, (QStringList{"Image", "image", ""}));
    // A picture that cannot be had leaves a null QImage in its place. If it were skipped, the
    // bytes of Data would move to index 1 and be taken for the value of Gone.
    ASSERT_EQ(values.size(), 3);
    EXPECT_TRUE(values.at(0).value<QImage>().isNull()) << "a PNG is no JPEG";
    EXPECT_TRUE(values.at(1).value<QImage>().isNull()) << "no row";
    EXPECT_EQ(Bytes(values.at(2)), "raw");

    QStringList defaults;
    ASSERT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), 1);
    EXPECT_EQ(privates, (QList<bool>{true, true, false}));

    // With the elements but a thumbnail that is no JPEG: no picture either.
    WritePackage(folder.file("png.pht"),
                 WithRow(StandardRows("Png"), "thumbnail", PictureBytes(Qt::red, {4, 4}, "png")));
    // The same object is loaded a second time, and the new package replaces the old:
    // ObtenerPreview was null for odd.pht and gives a picture now.
    ASSERT_EQ(package.CargarXML(folder.file("png.pht")), 1);
    EXPECT_TRUE(package.ObtenerThumbnail().isNull());
    EXPECT_FALSE(package.ObtenerPreview().isNull());
}

// Before any load the methods fall into two groups. The list methods return -1, yet still empty
// the caller's lists, and ObtenerTipoDato gives empty text; the reads of a single value have no
// code to return and raise.
TEST_F(PackageReader, WithoutADescriptorListsRefuseAndReadsRaise) {
    clsHTMLTemplatesXML package;
    QStringList names{"kept?"}, tags, defaults;
    QList<bool> privates;
    EXPECT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), -1);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(package.ObtenerTipoDato("Title"), "");
    EXPECT_THROW(package.ObtenerNombreTemplate(), NilObjectException);
    EXPECT_THROW(package.ObtenerHTML(), NilObjectException);
    EXPECT_THROW(package.ObtenerPreview(), NilObjectException);
    // Caught by hand because the message, which names the method called, is part of the check.
    // FAIL covers a call that returns normally.
    try {
        package.ObtenerDescripcionTemplate();
        FAIL() << "no failure";
    } catch (const RuntimeException& failure) {
        EXPECT_EQ(failure.Message(),
                  "Fatal Error: DocumentoXML Is Nil @ clsHTMLTemplatesXML.ObtenerDescripcionTemplate");
    }
    // A descriptor that does not parse leaves an empty one: every search finds nothing.
    WritePackage(folder.file("bad.pht"), WithRow(StandardRows("Bad"), "templatexml", "not xml"));
    EXPECT_EQ(package.CargarXML(folder.file("bad.pht")), -3);
    // A failed load still changes the object: this call raised above and gives empty text now, and
    // the list method goes from -1 to 1. Only the result of CargarXML tells that the package was
    // bad.
    EXPECT_EQ(package.ObtenerNombreTemplate(), "");
    EXPECT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), 1);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(PackageSearch, FirstValidPackageOfANameWinsWhateverItsLetterCase) {
    const QString root = folder.file("templates");
    // Met first (names sort before), but without its preview: left out.
    WritePackage(root + "/0-broken.pht", WithRow(StandardRows("Blue"), "preview", QByteArray()));
    // The order of these two depends on letter case: 'B' (66) sorts before 'b' (98), so Blue.pht
    // is met first. With case ignored, '-' (45) would come before '.' (46) and blue-too.pht would
    // win.
    WritePackage(root + "/Blue.pht", StandardRows("Blue"));
    WritePackage(root + "/blue-too.pht", StandardRows("blue"));
    QFile junk(root + "/junk.pht");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();

    const std::optional<TemplatePackageFiles> found = BusquedaTemplatesXML().BusquedaXML(root);
    ASSERT_TRUE(found.has_value());
    // One entry for four files: the package without a preview and the junk are passed by without
    // failing the search, and "blue" counts as the same name as "Blue".
    ASSERT_EQ(found->Entries().size(), 1);
    EXPECT_EQ(found->Entries().at(0).name, "Blue");
    EXPECT_EQ(found->File("BLUE"), root + "/Blue.pht");
}

// The expected list gives the order of the walk: a/deep/inner is finished before a/x.pht is
// tested, and folder a before b and c.
TEST_F(PackageSearch, WalksSubFoldersDepthFirstAndTestsEveryCandidate) {
    const QString root = folder.file("templates");
    WritePackage(root + "/a/deep/inner/Nested.pht", StandardRows("Nested"));
    WritePackage(root + "/a/x.pht", StandardRows("Later"));
    WritePackage(root + "/b/notes.PHT.txt", StandardRows("Notes"));
    WritePackage(root + "/b/plain.db", StandardRows("Plain"));
    // A package without options is valid, and so are a thumbnail and a preview that are not
    // pictures: the search wants those rows to be present but does not reject them for failing to
    // decode.
    PackageRows noOptions{{"templatexml", DescriptorXml("Bare", "")},
                          {"templatehtml", "<p></p>"},
                          {"thumbnail", "x"},
                          {"preview", "y"}};
    WritePackage(root + "/c/bare.pht", noOptions);
    // The descriptor still names the Styles option while its row is taken away, and that alone
    // keeps the package out of the list.
    WritePackage(root + "/c/nofile.pht", WithRow(StandardRows("NoFile"), "Styles", QByteArray()));
    // The name element placed among the options counts instead of "First". Being empty, it leaves
    // this package out, while twonames.pht is listed as Second.
    WritePackage(root + "/c/emptyname.pht", WithRow(StandardRows("x"), "templatexml",
                                                    DescriptorXml("First", "<nametemplate></nametemplate>")));
    WritePackage(root + "/c/twonames.pht",
                 WithRow(StandardRows("x"), "templatexml",
                         DescriptorXml("First", "<nametemplate>Second</nametemplate>")));
    // A link back up the tree is searched once.
    ASSERT_TRUE(QFile::link(root, root + "/c/loop"));

    const std::optional<TemplatePackageFiles> found = BusquedaTemplatesXML().BusquedaXML(root);
    ASSERT_TRUE(found.has_value());
    QStringList names;
    // The entries are compared in the order they come, so one comparison checks both what was left
    // out and the order of the walk.
    for (const TemplatePackageFiles::Entry& entry : found->Entries()) {
        names << entry.name;
    }
    // "notes.PHT.txt" is tested (and is a valid package); "plain.db" never is.
    EXPECT_EQ(names, (QStringList{"Nested", "Later", "Notes", "Bare", "Second"}));
}

// A folder that exists but holds nothing gives a result without entries; a missing folder or a
// null path gives no result at all. Callers have to test for both.
TEST_F(PackageSearch, EmptyAndMissingFolders) {
    QDir().mkpath(folder.file("empty"));
    const std::optional<TemplatePackageFiles> empty =
        BusquedaTemplatesXML().BusquedaXML(folder.file("empty"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_FALSE(BusquedaTemplatesXML().BusquedaXML(folder.file("missing")).has_value());
    EXPECT_FALSE(BusquedaTemplatesXML().BusquedaXML(QString()).has_value());
    // The shipped packages come before the user's.
    WritePackage(ShippedTemplates() + "/Shipped.pht", StandardRows("Same"));
    // "Same" and "same" are one name, so this file loses to the shipped one met before it, while
    // Other, which has no rival, is still found.
    WritePackage(UserTemplates() + "/Mine.pht", StandardRows("same"));
    WritePackage(UserTemplates() + "/Other.pht", StandardRows("Other"));
    const std::optional<TemplatePackageFiles> both =
        BusquedaTemplatesXML().BusquedaXML(BusquedaTemplatesXML::TemplateFolders());
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->File("same"), ShippedTemplates() + "/Shipped.pht");
    EXPECT_EQ(both->File("other"), UserTemplates() + "/Other.pht");
}

namespace {

// A package of `count` file options, each with its default file unless told otherwise.
PackageRows ManyFileOptions(const QString& name, int count, bool withFiles = true) {
    // For i = 2 the option is f2, its default file f2.css and its row f2 with the bytes "f2", so a
    // value read for the wrong option can be told by its content.
    QString options;
    PackageRows files;
    for (int i = 0; i < count; ++i) {
        const QString option = QStringLiteral("f%1").arg(i);
        // One arg call is enough, since it replaces both places marked %1.
        options += QStringLiteral(
                       "<fileselect><name>%1</name><tag>t</tag><caption>c</caption>"
                       "<default>%1.css</default></fileselect>\n")
                       .arg(option);
        // Without the rows the file is quick to write, which suits a package that is refused for
        // its description alone.
        if (withFiles) {
            files.append({option, option.toUtf8()});
        }
    }
    // Only the descriptor is exchanged. The standard page, preview and thumbnail rows stay,
    // because the search leaves out a package that lacks its preview.
    PackageRows rows = WithRow(StandardRows(name), "templatexml", DescriptorXml(name, options));
    return rows + files;
}

// A descriptor of elements nested `depth` deep inside its template.
QByteArray Nested(const QString& name, int depth) {
    return DescriptorXml(name, QString("<a>").repeated(depth) + QString("</a>").repeated(depth));
}

// Writes the package, then changes it with the statements.
void WriteAltered(const QString& path, const PackageRows& rows, const QString& sql) {
    // The package is first written in the ordinary way, so the statements find a plantilla table
    // to rename or extend. A failed ASSERT leaves only this helper, not the test that called it.
    WritePackage(path, rows);
    Database package;
    ASSERT_TRUE(package.Connect(path));
    ASSERT_TRUE(package.Execute(sql)) << package.ErrorMessage().toStdString();
}

}  // namespace

// Packages made to hang the program or crash its XML reader: each is refused with its reason, or
// read whole, in time that grows with its size; the search passes the refused ones by, and a
// survey that chose one writes its web survey without the template instead of waiting forever.
TEST_F(PackageSearch, HostilePackagesAreRefusedOrReadAndNeverHang) {
    const QString root = UserTemplates();
    // The recursion has no end condition: n grows by one for ever, so a reader that fetched rows
    // until the last one would never return.
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
    // The view takes the name and the columns of the renamed table. It must be recognised from its
    // definition, since selecting from it already starts the endless query.
    WriteAltered(root + "/view.pht", StandardRows("View"),
                 "ALTER TABLE plantilla RENAME TO kept; CREATE VIEW plantilla (descripcion, valor) AS " +
                     endless + "SELECT 'row ' || n, 'x' FROM r");
    WriteAltered(
        root + "/trigger.pht", StandardRows("Trigger"),
        "CREATE TABLE log (a); CREATE TRIGGER t AFTER INSERT ON plantilla BEGIN INSERT INTO log VALUES "
        "(1); END");
    // The values equal those of a good package, as valor only repeats stored. It is refused
    // because valor is computed on reading, and a computed column could hold any expression.
    WriteAltered(
        root + "/computed.pht", StandardRows("Computed"),
        "ALTER TABLE plantilla RENAME TO kept; CREATE TABLE plantilla (descripcion text, stored text, "
        "valor text GENERATED ALWAYS AS (stored));"
        "INSERT INTO plantilla (descripcion, stored) SELECT descripcion, valor FROM kept");
    // Each option takes about 100 bytes of XML, so 20,000 make roughly 2 MB, over the limit of
    // 1024 KB (1,048,576 bytes). The 5,000 below make about 518,000 and pass.
    WritePackage(root + "/options20000.pht", ManyFileOptions("Options20000", 20000, false));
    // A level takes 7 bytes, "<a>" and "</a>", so 200,000 levels are 1,400,000 bytes and meet the
    // size limit first. The 10,000 levels of the next package are only 70,000 bytes, so it is the
    // limit on depth that stops them.
    WritePackage(root + "/deep200000.pht",
                 WithRow(StandardRows("Deep200000"), "templatexml", Nested("Deep200000", 200000)));
    WritePackage(root + "/deep10000.pht",
                 WithRow(StandardRows("Deep10000"), "templatexml", Nested("Deep10000", 10000)));
    WritePackage(root + "/options5000.pht", ManyFileOptions("Options5000", 5000));

    const QString notAPackage = "This file is not an HTML template package: ";
    const struct {
        const char* file;
        int result;
        QString reason;
    } cases[] = {
        {"view.pht", -3, notAPackage + "its plantilla is a view or a virtual table."},
        {"trigger.pht", -3, notAPackage + "it carries triggers."},
        {"computed.pht", -3, notAPackage + "its plantilla has computed columns."},
        {"options20000.pht", -3,
         "The package's description is larger than 1024 KB, more than a template can need."},
        {"deep200000.pht", -3,
         "The package's description is larger than 1024 KB, more than a template can need."},
        {"deep10000.pht", -3,
         "The package's description nests its elements more than 32 deep, more than a template can need."},
        {"options5000.pht", 1, ""},
    };
    // The reason is compared in full, so a package refused by the wrong check fails even though
    // the result is -3 either way. A package that loads leaves the reason empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        clsHTMLTemplatesXML package;
        EXPECT_EQ(package.CargarXML(root + "/" + c.file), c.result);
        EXPECT_EQ(package.Motivo(), c.reason);
    }

    // The package of 5,000 options is read whole, each option with its own file.
    clsHTMLTemplatesXML many;
    ASSERT_EQ(many.CargarXML(root + "/options5000.pht"), 1);
    QStringList names, tags, captions, fileNames, types;
    QVariantList values;
    QList<bool> privates;
    ASSERT_EQ(many.ObtenerDatosFileSelect(names, tags, captions, fileNames, values, privates, types), 1);
    ASSERT_EQ(values.size(), 5000);
    EXPECT_EQ(names.at(4999), "f4999");
    EXPECT_EQ(fileNames.at(4999), "f4999.css");
    EXPECT_EQ(Bytes(values.at(4999)), "f4999");

    const std::optional<TemplatePackageFiles> found = BusquedaTemplatesXML().BusquedaXML(root);
    ASSERT_TRUE(found.has_value());
    // The search applies the same refusals as the loader: six of the seven files are passed by,
    // and the walk still reaches its end.
    QStringList listed;
    for (const TemplatePackageFiles::Entry& entry : found->Entries()) {
        listed << entry.name;
    }
    EXPECT_EQ(listed, QStringList{"Options5000"});

    // A survey that chose the endless one: its template cannot be loaded, and that is all.
    NewSurvey();
    // View is the template name inside view.pht, so the survey now asks for the package whose rows
    // never end.
    ASSERT_TRUE(db.Execute("UPDATE htmdtemplate SET valor = 'View' WHERE descripcion = 'template'"));
    EXPECT_EQ(SurveyTemplateValues::Open(&db), nullptr);
}
