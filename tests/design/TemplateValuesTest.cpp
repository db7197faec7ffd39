// A new survey takes the default package's rows, and the survey readers fill the chosen package's
// page with the survey's values: texts, web colours and references to published files.
#include <sys/resource.h>
#include <QDir>
#include <QFile>

#include "TemplateFixtures.h"
#include "common/platform/SafeFileWriter.h"
#include "common/text/FileHandler.h"
#include "design/RespuestaParametrosTemplateHTML.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Encuestas.h"
#include "webgen/CrearScript.h"
#include "webgen/cEncuesta.h"

namespace {

using DefaultTemplate = TemplateTest;
using TemplateValues = TemplateTest;

QStringList TemplateRows(Database& db) {
    return Rows(db, "SELECT descripcion, valor, privado FROM htmdtemplate ORDER BY temid");
}

QString Encoded(const char* text) {
    return QString::fromLatin1(QByteArray(text).toBase64());
}

// A package of `count` file options, each with a default file of its own (every fourth a
// picture, the others style sheets), and a page that names every one.
PackageRows FileOptionsPackage(const QString& name, int count) {
    QString options, html;
    PackageRows files;
    for (int i = 0; i < count; ++i) {
        const bool picture = i % 4 == 0;
        const QString option = QStringLiteral("f%1").arg(i);
        options += QStringLiteral(
                       "<fileselect type=\"%2\"><name>%1</name><tag>t</tag><caption>c</caption>"
                       "<default>%1.%3</default></fileselect>\n")
                       .arg(option, picture ? "image" : "css", picture ? "jpg" : "css");
        html += QStringLiteral("<link href=\"%%%1%%\">").arg(option);
        files.append({option, picture ? PictureBytes(QColor(i % 256, 0, 0), {4, 3})
                                      : QStringLiteral("p { order: %1; }").arg(i).toUtf8()});
    }
    PackageRows rows = WithRow(StandardRows(name), "templatexml", DescriptorXml(name, options));
    rows = WithRow(rows, "templatehtml", html.toUtf8());
    return rows + files;
}

// The web survey's own files as the smallest texts: only the template's part is the writer's.
class TemplateOnlyParts final : public WebSurveyParts {
  public:
    TemplateOnlyParts() : WebSurveyParts(nullptr) {}
    std::optional<QString> SurveyScript() override { return QStringLiteral("<?php\n"); }
    std::optional<QString> ClassFile() override { return QStringLiteral("<?php\n"); }
    std::optional<QString> InstallScript() override { return QStringLiteral("<?php\n"); }
    std::optional<QString> CheckScript() override { return QString(); }
    std::optional<QList<JavaScriptEngine::CalendarFile>> CalendarFiles() override { return {}; }
};

// The processor time the program itself has spent so far, without the system's: writing a file
// costs the file system time of its own, which grows with what else the disk went through.
double UserSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
}

}  // namespace

TEST_F(DefaultTemplate, ANewSurveyHoldsTheTemplateRows) {
    InstallDefault(StandardRows("Blue Sky"));
    NewSurvey();
    // The name, then the text, file and colour options in the package's order; file options have
    // no value (the package's own file), private options carry their flag.
    EXPECT_EQ(TemplateRows(db), (QStringList{
                                    "template|" + Encoded("Blue Sky") + "|0",
                                    "Title|" + Encoded("Hello") + "|0",
                                    "Key|" + Encoded("k1") + "|1",
                                    "Logo|NULL|0",
                                    "Styles|NULL|0",
                                    "Ink|" + Encoded("10,20,30") + "|0",
                                }));

    // Once a survey holds any template row, nothing changes.
    clsControlVersionTemplateDefecto again(&db);
    EXPECT_EQ(again.InsertarTemplateHTMLDefecto(), 1);
    ASSERT_TRUE(db.Execute("DELETE FROM htmdtemplate WHERE descripcion <> 'Ink'"));
    EXPECT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    EXPECT_EQ(TemplateRows(db), QStringList{"Ink|" + Encoded("10,20,30") + "|0"});
}

TEST_F(DefaultTemplate, AnUnreadableOrEmptyDefaultPackageStoresNothing) {
    InstallDefault(StandardRows("Unused"));
    NewSurvey();
    const struct {
        const char* what;
        PackageRows rows;
        int result;
    } cases[] = {
        {"not a package", {{"nothing", "here"}}, -1},
        {"no options", {{"templatexml", DescriptorXml("Bare", "")}}, -2},
        {"no name",
         {{"templatexml",
           DescriptorXml("", "<textfield><name>a</name><tag>a</tag><default>a</default></textfield>")}},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.Execute("DELETE FROM htmdtemplate"));
        InstallDefault(c.rows);
        EXPECT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), c.result);
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM htmdtemplate"), "0");
    }
    // No default package and no text to make one from.
    ASSERT_TRUE(QFile::remove(clsControlVersionTemplateDefecto::DefaultPackageFile()));
    EXPECT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), -1);
}

TEST_F(TemplateValues, ThePageIsFilledWithTextsColoursAndFileReferences) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    Encuestas survey(&db);
    ASSERT_EQ(survey.BorrarHTMLTemplate(), 1);
    // The template name in another letter case still finds the package.
    ASSERT_EQ(survey.InsertarHTMLTemplate(
                  "BLUE", {"Title", "Logo", "Styles", "Ink"},
                  {QString("Welcome <b>all</b>"), QVariant(), QVariant(), QString("255,128,0")},
                  {"textfield", "fileselect", "fileselect", "colorpicker"}, {false, false, false, false}),
              1);
    // A text option is text, not markup.
    const QString page = cEncuesta(&db).PlantillaHTML();
    EXPECT_EQ(page,
              "<h1>Welcome &lt;b&gt;all&lt;/b&gt;</h1><img src=\"resources/logo.jpg\">"
              "<link href=\"resources/styles.css\">"
              "<p style=\"color:#FF8000\">%%OVS_PageSurvey%%</p>");

    // The files the references name: the picture written anew as a JPEG, other files byte for byte.
    RespuestaParametrosTemplateHTML values(&db);
    ASSERT_TRUE(values.TienePaquete());
    const QString logo = values.ObtenerParametrosFileSelect("logo");
    EXPECT_EQ(logo, QDir(RespuestaParametrosTemplateHTML::DefaultFilesFolder()).filePath("logo.jpg"));
    EXPECT_TRUE(logo.startsWith(paths.temp + "/")) << logo.toStdString();
    const QImage picture(logo, "JPEG");
    EXPECT_EQ(picture.size(), QSize(8, 6));
    EXPECT_EQ(FileBytes(values.ObtenerParametrosFileSelect("Styles")), StandardStyles());

    QStringList names, kinds;
    values.ObtenerTodosLosParametros(names, kinds);
    EXPECT_EQ(names, (QStringList{"Title", "Key", "Logo", "Styles", "Ink"}));
    EXPECT_EQ(kinds, (QStringList{"textfield", "textfield", "fileselect", "fileselect", "colorpicker"}));
    // Values come from the survey alone: Key is the package's but not the survey's.
    EXPECT_EQ(values.ObtenerParametrosTextField("Key"), "");
    EXPECT_EQ(values.ObtenerParametrosColorPicker("ink"), "255,128,0");
    EXPECT_EQ(values.ObtenerParametrosFileSelect("Key"), "");
}

TEST_F(TemplateValues, AFileOfTheSurveysOwnIsUsedWhileItExists) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    const QString own = folder.file("my logo.png");
    ASSERT_EQ(WriteWholeFile(own, PictureBytes(Qt::yellow, {3, 3}, "png")), QString());
    ASSERT_TRUE(db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'Logo'",
                           {QString::fromLatin1(own.toUtf8().toBase64())}));
    RespuestaParametrosTemplateHTML values(&db);
    EXPECT_EQ(values.ObtenerParametrosFileSelect("Logo"), own);
    ASSERT_TRUE(QFile::remove(own));
    EXPECT_EQ(QFileInfo(values.ObtenerParametrosFileSelect("Logo")).fileName(), "logo.jpg");
}

TEST_F(TemplateValues, DefaultFileNamesFromThePackageStayInsideTheirFolder) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    for (const char* name : {"../../evil.css", "sub/evil.css", ".htaccess", "..", ""}) {
        SCOPED_TRACE(name);
        const QString options = QStringLiteral(
                                    "<fileselect><name>Styles</name><tag>s</tag><caption>c</caption>"
                                    "<default>%1</default></fileselect>")
                                    .arg(QLatin1String(name));
        InstallDefault(WithRow(StandardRows("x"), "templatexml", DescriptorXml("Evil", options)));
        ASSERT_TRUE(db.Execute("DELETE FROM htmdtemplate"));
        ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
        RespuestaParametrosTemplateHTML values(&db);
        ASSERT_TRUE(values.TienePaquete());
        EXPECT_EQ(values.ObtenerParametrosFileSelect("Styles"), "");
    }
    EXPECT_FALSE(QFile::exists(folder.file("evil.css")));
    EXPECT_FALSE(QFile::exists(paths.temp + "/evil.css"));
    EXPECT_FALSE(QFile::exists(RespuestaParametrosTemplateHTML::DefaultFilesFolder() + "/.htaccess"));
}

TEST_F(TemplateValues, WithoutTheChosenPackageThereIsNoPage) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    ASSERT_TRUE(
        db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = 'template'", {Encoded("Gone")}));
    RespuestaParametrosTemplateHTML values(&db);
    EXPECT_FALSE(values.TienePaquete());
    EXPECT_EQ(values.ObtenerArchivoHTMLTemplate(), "");
    QStringList names{"x"}, kinds{"y"};
    values.ObtenerTodosLosParametros(names, kinds);
    EXPECT_TRUE(names.isEmpty() && kinds.isEmpty());
    // The stored values still answer; a file without a package has nothing to fall back on.
    EXPECT_EQ(values.ObtenerParametrosTextField("title"), "Hello");
    EXPECT_EQ(values.ObtenerParametrosFileSelect("Logo"), "");
    EXPECT_EQ(cEncuesta(&db).PlantillaHTML(), "");
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(TemplateValues, AMissingTemplatesFolderIsReported) {
    InstallDefault(StandardRows("Blue"));
    NewSurvey();
    // The user's data folder is a file: the templates folder cannot be made.
    ASSERT_TRUE(QDir(paths.user).removeRecursively());
    ASSERT_EQ(WriteWholeFile(paths.user, "in the way"), QString());
    RespuestaParametrosTemplateHTML values(&db);
    EXPECT_FALSE(values.TienePaquete());
    ShowMessages(values.Messages());
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    EXPECT_EQ(scope.boxes().shown.at(0).text, "Error: Unable to create the HTML template file.");
    EXPECT_EQ(scope.boxes().shown.at(0).title, "Orvenda Survey");
}

// Create Script with a template of many file options: every option's file published, the page
// naming each, and the work in step with their number (four times the options, about four times
// the processor time; it grew with the square and more of their number).
TEST_F(TemplateValues, ManyFileOptionsArePublishedInTimeInStepWithTheirNumber) {
    // The generated forms come from the build's named-text store.
    FileHandler::ReloadDictionary(AppPaths().FrameworkFile());
    double seconds[2] = {};
    const int sizes[2] = {150, 600};
    for (int run = 0; run < 2; ++run) {
        const int count = sizes[run];
        SCOPED_TRACE(count);
        document.Close();
        QFile::remove(folder.file("survey.ovs"));
        InstallDefault(FileOptionsPackage("Many", count));
        NewSurvey();
        // Two options with a file of the survey's own, which is published as it is.
        for (const char* option : {"f1", "f2"}) {
            const QString own = folder.file(QStringLiteral("own-%1.css").arg(option));
            ASSERT_EQ(WriteWholeFile(own, "own { }"), QString());
            ASSERT_TRUE(db.Execute("UPDATE htmdtemplate SET valor = ? WHERE descripcion = ?",
                                   {QString::fromLatin1(own.toUtf8().toBase64()), QString(option)}));
        }
        const QString site = folder.file(QStringLiteral("site%1").arg(count));

        const double start = UserSeconds();
        const OutcomeWith<CrearScript::Escritura> result =
            CrearScript(&db, std::make_unique<TemplateOnlyParts>()).CrearScript_PHP(site);
        seconds[run] = UserSeconds() - start;
        ASSERT_TRUE(result.Written()) << result.value.problemas.join("\n").toStdString();

        QString page;
        for (int i = 0; i < count; ++i) {
            const bool picture = i % 4 == 0;
            const QString name = i == 1 || i == 2
                                     ? QStringLiteral("own-f%1.css").arg(i)
                                     : QStringLiteral("f%1.%2").arg(i).arg(picture ? "jpg" : "css");
            page += QStringLiteral("<link href=\"resources/%1\">").arg(name);
            const QByteArray bytes = FileBytes(site + "/resources/" + name);
            if (i == 1 || i == 2) {
                EXPECT_EQ(bytes, "own { }");
            } else if (picture) {
                EXPECT_EQ(QImage::fromData(bytes, "JPEG").size(), QSize(4, 3)) << name.toStdString();
            } else {
                EXPECT_EQ(bytes, QStringLiteral("p { order: %1; }").arg(i).toUtf8()) << name.toStdString();
            }
        }
        EXPECT_EQ(QString::fromUtf8(FileBytes(site + "/resources/htmltemplate.html")), page);
    }
    std::printf("Create Script with %d and %d file options: %.2f and %.2f s of user time, ratio %.2f\n",
                sizes[0], sizes[1], seconds[0], seconds[1], seconds[1] / seconds[0]);
    EXPECT_LT(seconds[1] / seconds[0], 8.0);
}
