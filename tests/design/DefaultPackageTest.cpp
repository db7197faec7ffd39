// The default package: re-created in the user's templates folder from the program's Base64 texts,
// which are read once per run, and the package that the build packs from resources/templates.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "TemplateFixtures.h"
#include "app/AppStartup.h"
#include "common/platform/SafeFileWriter.h"
#include "design/DefaultTemplatePackage.h"
#include "design/DefaultTemplateTexts.h"
#include "design/clsHTMLTemplatesXML.h"

namespace {

using DefaultPackage = TemplateTest;

// A package that cannot be built comes back as empty bytes and its error text is dropped, so a
// failure here shows up later as a wrong comparison.
QByteArray PackageFile(const PackageRows& rows) {
    QString error;
    return TemplatePackageWriter::PackageBytes(rows, &error).value_or(QByteArray());
}

}  // namespace

TEST_F(DefaultPackage, MissingFolderOrFileIsWrittenFromTheTextOfItsLanguage) {
    // The two languages give different packages, so the byte comparisons below also tell which
    // text was used.
    const QByteArray english = PackageFile(StandardRows("English"));
    const QByteArray spanish = PackageFile(StandardRows("Spanish"));
    // Line ends inside the text are allowed.
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEng.pht", TemplatePackageWriter::Base64Text(english)), "");
    // toBase64 gives one unbroken line, so the Spanish text covers the form without line ends.
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEsp.pht", spanish.toBase64()), "");

    // Both the folder and the file are missing at this point, so the next call has to make both.
    ASSERT_FALSE(QDir(UserTemplates()).exists());
    EXPECT_EQ(DefaultTemplatePackage::VerificarExistenciaTemplatesHTML(), "");
    EXPECT_EQ(FileBytes(UserTemplates() + "/Default.pht"), english);

    // An existing file is left as it is, whatever it holds.
    ASSERT_EQ(WriteWholeFile(UserTemplates() + "/Default.pht", "damaged"), "");
    // An empty result means success: the check goes by the file's presence, so content that is no
    // package raises no error.
    EXPECT_EQ(DefaultTemplatePackage::VerificarExistenciaTemplatesHTML(), "");
    EXPECT_EQ(FileBytes(UserTemplates() + "/Default.pht"), "damaged");

    // Another localised name takes the Spanish text.
    scope.texts->translations["ModConstantesNombreArchivoDiseno.kArchivoPlantillaHTMLDefecto"] =
        "Predeterminada.pht";
    // The folder already exists now and only the file of the new name is missing, so the package
    // is written beside Default.pht.
    EXPECT_EQ(DefaultTemplatePackage::VerificarExistenciaTemplatesHTML(), "");
    EXPECT_EQ(FileBytes(UserTemplates() + "/Predeterminada.pht"), spanish);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(DefaultPackage, AnEmptyOrUndecodableTextIsAnInstallationError) {
    const struct {
        const char* what;
        // A null array means that no file is written. The "empty" case holds a line end, so it is
        // not null and its file does exist.
        QByteArray text;
    } cases[] = {
        {"missing", QByteArray()},
        {"empty", "\n"},
        {"not Base64", "this is *not* Base64!"},
        {"not a package", QByteArray("just some bytes that are no database").toBase64()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the text kept from the first case would serve the later ones, and their own
        // files would not be read.
        DefaultTemplateTexts::ForgetReadTextsForTests();
        // Takes away the previous case's file, so that a missing text is really missing whatever
        // the order of the cases.
        QFile::remove(paths.data + "/DefaultEng.pht");
        if (!c.text.isNull()) {
            ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEng.pht", c.text), "");
        }
        EXPECT_NE(DefaultTemplatePackage::VerificarExistenciaTemplatesHTML(), "");
        // Hidden files are listed too, so a leftover with a leading dot would be noticed. A folder
        // that does not exist also lists as empty, so the check holds whether or not the call made
        // it.
        EXPECT_EQ(QDir(UserTemplates()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    // At start-up the user is told, and the program must quit.
    QString reason;
    QString notice;
    // The last case's file is still in place, so start-up meets a text that decodes but is no
    // package. False means the program must quit; the reason is then filled, while the notice,
    // used when the program goes on without its template, stays empty.
    EXPECT_FALSE(AppStartup::VerificarTemplatesHTMLAlIniciar(&reason, &notice));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(notice, "");
    for (const MessageBoxRequest& box : AppStartup::AvisosTemplatesHTML()) {
        scope.boxes().Show(box);
    }
    // Asserted rather than expected, because the checks below read the second box.
    ASSERT_EQ(scope.boxes().shown.size(), 2u);
    EXPECT_EQ(scope.boxes().shown.at(0).text, "Error: Unable to create the HTML template file.");
    EXPECT_EQ(
        scope.boxes().shown.at(1).text,
        "ERROR: Orvenda Survey is not correctly installed\n\nThe Orvenda Survey folder must be installed "
        "inside the Application directory in your Mac in order to perform correctly.");
    EXPECT_EQ(scope.boxes().shown.at(1).action.caption, "Quit");
    EXPECT_FALSE(scope.boxes().shown.at(1).alternate.shown || scope.boxes().shown.at(1).cancel.shown);
}

// A folder on the way to the user's templates folder that others may change keeps the package out
// by the program's own rule, not the system's: nothing is made on that way, and the program starts,
// told which folder and why. The package comes once the folder is mended.
TEST_F(DefaultPackage, AFolderOthersMayChangeOnTheWayIsToldAndTheProgramStarts) {
    // A good text is in place, so what keeps the package out is the folder's mode and not its
    // content.
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEng.pht", PackageFile(StandardRows("English")).toBase64()),
              "");
    // The folder changed below must lie above the templates folder, or its mode would have no
    // bearing on the outcome.
    ASSERT_TRUE(UserTemplates().startsWith(paths.user + "/")) << UserTemplates().toStdString();
    ASSERT_TRUE(QDir().mkpath(paths.user));
    // chmod takes a path in bytes. The encoded name is held in a variable because both chmod calls
    // use its pointer.
    const QByteArray open = QFile::encodeName(paths.user);
    // chmod sets the mode exactly, whereas the mode given when a folder is made is cut down by the
    // umask.
    ASSERT_EQ(::chmod(open.constData(), 0777), 0);
    QString reason;
    QString notice;
    // True with a filled reason and notice is the middle outcome: no template was written, yet the
    // program may start.
    EXPECT_TRUE(AppStartup::VerificarTemplatesHTMLAlIniciar(&reason, &notice));
    EXPECT_TRUE(reason.contains("(its mode is 0777, without the sticky bit)")) << reason.toStdString();
    EXPECT_EQ(notice,
              QStringLiteral("Orvenda Survey keeps its default HTML template in the folder \"%1\", and does "
                             "not write it there: %2. Orvenda Survey starts without it: a new survey gets "
                             "no HTML template, and the templates that come with Orvenda Survey can still "
                             "be chosen. Once nobody but you (or the system's administrator) may change "
                             "that folder and every folder above it (chmod go-w on a folder of yours), "
                             "Orvenda Survey makes the default template again at its next start.")
                  .arg(UserTemplates(), reason));
    // The folder is still empty, hidden entries included: neither a subfolder nor a partly written
    // file was left on the way.
    EXPECT_EQ(QDir(paths.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());

    ASSERT_EQ(::chmod(open.constData(), 0755), 0);
    // Only the notice is cleared here. The reason still holds the earlier text, so finding it
    // empty below shows that the call itself resets it.
    notice.clear();
    EXPECT_TRUE(AppStartup::VerificarTemplatesHTMLAlIniciar(&reason, &notice));
    EXPECT_EQ(reason, "");
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(QFileInfo(UserTemplates() + "/Default.pht").isFile());
}

TEST_F(DefaultPackage, TextsAreReadOnceAndKeptForTheRun) {
    // The mixed line ends are there to show that the text comes back byte for byte, neither
    // trimmed nor decoded.
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEng.pht", "QUJD\r\nREVG\n"), "");
    EXPECT_EQ(DefaultTemplateTexts::DefaultEng(), "QUJD\r\nREVG\n");
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEng.pht", "changed"), "");
    EXPECT_EQ(DefaultTemplateTexts::DefaultEng(), "QUJD\r\nREVG\n");

    // A missing file reads as an empty text, and that result is kept as well: the file written
    // next goes unnoticed.
    EXPECT_EQ(DefaultTemplateTexts::DefaultEsp(), "");
    ASSERT_EQ(WriteWholeFile(paths.data + "/DefaultEsp.pht", "late"), "");
    EXPECT_EQ(DefaultTemplateTexts::DefaultEsp(), "");
}

// The packages the build made from resources/templates: whole packages, with the page that the web
// survey fills and the options its HTML engine reads.
TEST(BuiltDefaultPackage, BothLanguagesArePackagesWithEveryPlaceholder) {
    PlatformScope platform;
    TempFolder folder;
    const QString dataFolder = AppPaths().DataFolder();
    const struct {
        const char* file;
        const char* next;
        const char* language;
    } cases[] = {{"DefaultEng.pht", "Next", "en"}, {"DefaultEsp.pht", "Siguiente", "es"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // By default fromBase64 skips characters outside the alphabet instead of failing, so the
        // check of the SQLite header that follows is what catches a bad text.
        const QByteArray package = QByteArray::fromBase64(FileBytes(QDir(dataFolder).filePath(c.file)));
        ASSERT_TRUE(package.startsWith("SQLite format 3")) << dataFolder.toStdString();
        ASSERT_EQ(WriteWholeFile(folder.file("Default.pht"), package), "");
        clsHTMLTemplatesXML reader;
        ASSERT_EQ(reader.CargarXML(folder.file("Default.pht")), 1);
        EXPECT_EQ(reader.ObtenerNombreTemplate(), "Default");
        EXPECT_EQ(reader.ObtenerPreview().size(), QSize(800, 600));
        EXPECT_EQ(reader.ObtenerThumbnail().size(), QSize(160, 120));

        QStringList names, tags, defaults, captions, fileNames, types;
        QVariantList values;
        QList<bool> privates;
        reader.ObtenerDatosTextField(names, tags, defaults, privates);
        // The lists run parallel: the position of a name is the position of its default. These
        // checks come before the colour options are read, because that call is handed the same
        // defaults list.
        EXPECT_EQ(defaults.at(names.indexOf("nextbutton")), c.next);
        EXPECT_EQ(defaults.at(names.indexOf("language")), c.language);
        EXPECT_TRUE(names.contains("requiredvalue"));
        // Gathers the names from the three kinds of option, since the same names list is passed to
        // each call.
        QStringList all = names;
        reader.ObtenerDatosFileSelect(names, tags, captions, fileNames, values, privates, types);
        all << names;
        EXPECT_EQ(fileNames, (QStringList{"header.jpg", "survey.css"}));
        // The values follow the order of fileNames: index 0 is the picture and index 1 the style
        // sheet's bytes.
        EXPECT_FALSE(values.at(0).value<QImage>().isNull());
        EXPECT_TRUE(values.at(1).toByteArray().contains(".ovs-card"));
        reader.ObtenerDatosColorPicker(names, tags, captions, defaults, privates);
        all << names;

        const QString html = reader.ObtenerHTML();
        for (const char* placeholder :
             {"%%OVS_PageTitle%%", "%%OVS_JSValidation%%", "%%OVS_ProgressBar%%", "%%OVS_ValidationErrors%%",
              "%%OVS_JSOnLoad%%", "%%OVS_PageSurvey%%"}) {
            EXPECT_TRUE(html.contains(QLatin1String(placeholder))) << placeholder;
        }
        // Every option the page refers to exists, and every placeholder of the page is filled by
        // an option or by the web survey.
        const QRegularExpression placeholder("%%(\\w+)%%");
        for (auto it = placeholder.globalMatch(html); it.hasNext();) {
            // The capture leaves out the percent signs: %%OVS_PageTitle%% gives OVS_PageTitle,
            // which passes by its prefix, while %%nextbutton%% would give nextbutton, which has to
            // be among the gathered names.
            const QString name = it.next().captured(1);
            EXPECT_TRUE(name.startsWith("OVS_") || all.contains(name)) << name.toStdString();
        }
    }
}
