// The package reader and the package search on packages built in the tests: what a package holds,
// and every kind of damaged or foreign file, which is treated as absent and never crashes.
#include <QDir>
#include <QFile>

#include "TemplateFixtures.h"
#include "common/platform/Exceptions.h"
#include "design/BusquedaTemplatesXML.h"
#include "design/clsHTMLTemplatesXML.h"

namespace {

using PackageReader = TemplateTest;
using PackageSearch = TemplateTest;

QByteArray Bytes(const QVariant& value) {
    return value.toByteArray();
}

}  // namespace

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
    QVariantList values{1};
    QList<bool> privates{true, true, true};
    ASSERT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), 1);
    EXPECT_EQ(names, (QStringList{"Title", "Key"}));
    EXPECT_EQ(tags, (QStringList{"Title tag", "Key tag"}));
    EXPECT_EQ(defaults, (QStringList{"Hello", "k1"}));
    EXPECT_EQ(privates, (QList<bool>{false, true}));

    ASSERT_EQ(package.ObtenerDatosColorPicker(names, tags, captions, defaults, privates), 1);
    EXPECT_EQ(names, QStringList{"Ink"});
    EXPECT_EQ(captions, QStringList{"Ink caption"});
    EXPECT_EQ(defaults, QStringList{"10,20,30"});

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

    EXPECT_EQ(package.ObtenerTipoDato("styles"), "fileselect");
    EXPECT_EQ(package.ObtenerTipoDato("INK"), "colorpicker");
    EXPECT_EQ(package.ObtenerTipoDato("Title"), "textfield");
    EXPECT_EQ(package.ObtenerTipoDato("Nothing"), "");
}

TEST_F(PackageReader, LoadingReportsMissingMisnamedAndForeignFiles) {
    const PackageRows valid = StandardRows("Blue");
    WritePackage(folder.file("upper.PHT"), valid);
    WritePackage(folder.file("valid.db"), valid);
    QFile text(folder.file("text.pht"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database at all, only some text that is long enough to look like a file");
    text.close();
    Database other;
    ASSERT_TRUE(other.Connect(folder.file("other.pht"), Database::OpenMode::Create));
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
    };
    for (const auto& c : cases) {
        clsHTMLTemplatesXML package;
        EXPECT_EQ(package.CargarXML(c.file), c.result) << c.file.toStdString();
    }
}

TEST_F(PackageReader, DamagedRowsGiveNoPictureOrEmptyTextAndKeepTheListsInStep) {
    const QString options = QStringLiteral(
        "<fileselect type=\"Image\"><name>Png</name><tag>a</tag><caption>b</caption><default>p.png</default>"
        "</fileselect>"
        "<fileselect type=\"image\"><name>Gone</name><tag>c</tag><caption>d</caption><default>g.jpg</default>"
        "</fileselect>"
        "<fileselect><name>Data</name><tag>e</tag><caption>f</caption><default>d.bin</default></fileselect>"
        "<textfield private=\"true\"><name>A</name><tag>t</tag><default>1</default></textfield>"
        "<textfield private=\"TRUE\"><name>B</name><tag>t</tag><default>2</default></textfield>"
        "<textfield private=\"yes\"><name>C</name><tag>t</tag><default>3</default></textfield>");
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
    ASSERT_EQ(package.CargarXML(folder.file("png.pht")), 1);
    EXPECT_TRUE(package.ObtenerThumbnail().isNull());
    EXPECT_FALSE(package.ObtenerPreview().isNull());
}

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
    EXPECT_EQ(package.ObtenerNombreTemplate(), "");
    EXPECT_EQ(package.ObtenerDatosTextField(names, tags, defaults, privates), 1);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(PackageSearch, FirstValidPackageOfANameWinsWhateverItsLetterCase) {
    const QString root = folder.file("templates");
    // Met first (names sort before), but without its preview: left out.
    WritePackage(root + "/0-broken.pht", WithRow(StandardRows("Blue"), "preview", QByteArray()));
    WritePackage(root + "/Blue.pht", StandardRows("Blue"));
    WritePackage(root + "/blue-too.pht", StandardRows("blue"));
    QFile junk(root + "/junk.pht");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();

    const std::optional<TemplatePackageFiles> found = BusquedaTemplatesXML().BusquedaXML(root);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->Entries().size(), 1);
    EXPECT_EQ(found->Entries().at(0).name, "Blue");
    EXPECT_EQ(found->File("BLUE"), root + "/Blue.pht");
}

TEST_F(PackageSearch, WalksSubFoldersDepthFirstAndTestsEveryCandidate) {
    const QString root = folder.file("templates");
    WritePackage(root + "/a/deep/inner/Nested.pht", StandardRows("Nested"));
    WritePackage(root + "/a/x.pht", StandardRows("Later"));
    WritePackage(root + "/b/notes.PHT.txt", StandardRows("Notes"));
    WritePackage(root + "/b/plain.db", StandardRows("Plain"));
    PackageRows noOptions{{"templatexml", DescriptorXml("Bare", "")},
                          {"templatehtml", "<p></p>"},
                          {"thumbnail", "x"},
                          {"preview", "y"}};
    WritePackage(root + "/c/bare.pht", noOptions);
    WritePackage(root + "/c/nofile.pht", WithRow(StandardRows("NoFile"), "Styles", QByteArray()));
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
    for (const TemplatePackageFiles::Entry& entry : found->Entries()) {
        names << entry.name;
    }
    // "notes.PHT.txt" is tested (and is a valid package); "plain.db" never is.
    EXPECT_EQ(names, (QStringList{"Nested", "Later", "Notes", "Bare", "Second"}));
}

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
    WritePackage(UserTemplates() + "/Mine.pht", StandardRows("same"));
    WritePackage(UserTemplates() + "/Other.pht", StandardRows("Other"));
    const std::optional<TemplatePackageFiles> both =
        BusquedaTemplatesXML().BusquedaXML(BusquedaTemplatesXML::TemplateFolders());
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->File("same"), ShippedTemplates() + "/Shipped.pht");
    EXPECT_EQ(both->File("other"), UserTemplates() + "/Other.pht");
}
