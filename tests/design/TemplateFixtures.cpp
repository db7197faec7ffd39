/*
 * Builds template packages as lists of keyed rows, writes them to disk, and gives each test
 * private folders to use them in. StandardRows joins a descriptor, a page and small pictures;
 * WithRow changes one row, and WritePackage encodes the rows and saves them. TemplateTest points
 * the process-wide Platform paths into its temporary folder before the template services are
 * installed. A test calls InstallDefault before NewSurvey, because a new survey takes its template
 * rows from the default package present when it is made.
 */
#include "TemplateFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include "common/platform/SafeFileWriter.h"
#include "design/DefaultTemplateTexts.h"
#include "design/TemplatePackageServices.h"
#include "document/clsEstructura.h"
#include "webgen/SurveyTemplateValues.h"

QByteArray PictureBytes(const QColor& colour, const QSize& size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

QByteArray DescriptorXml(const QString& name, const QString& options, bool fixedElements) {
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\"?>\n<template>\n<nametemplate>%1</nametemplate>\n"
                      "<descriptiontemplate>About %1</descriptiontemplate>\n")
                      .arg(name);
    if (fixedElements) {
        xml += QStringLiteral(
            "<htmlname>page.html</htmlname><preview>p.jpg</preview><thumbnail>t.jpg</thumbnail>\n");
    }
    // The options are joined on after arg() has run, so a "%1" inside them stays as it is.
    return (xml + options + QStringLiteral("\n</template>\n")).toUtf8();
}

QString StandardHtml() {
    // The letter case of logo and INK differs on purpose from the options Logo and Ink: names are
    // matched without regard to case. OVS_PageSurvey is no option and stays in the filled page.
    return QStringLiteral(
        "<h1>%%Title%%</h1><img src=\"%%logo%%\"><link href=\"%%Styles%%\"><p style=\"color:%%INK%%\">"
        "%%OVS_PageSurvey%%</p>");
}

QByteArray StandardStyles() {
    // The literal's length is taken at compile time, so the zero byte does not end the data. The
    // space after \xff is needed: the b of "binary" would otherwise count as another hex digit.
    return QByteArrayLiteral("body { color: red; }\n\x00\xff binary tail");
}

PackageRows StandardRows(const QString& name) {
    const QString options = QStringLiteral(
        "<textfield><name>Title</name><tag>Title tag</tag><default>Hello</default></textfield>"
        "<textfield private=\"True\"><name>Key</name><tag>Key tag</tag><default>k1</default></textfield>"
        "<fileselect type=\"image\"><name>Logo</name><tag>Logo tag</tag><caption>Logo caption</caption>"
        "<default>logo.jpg</default></fileselect>"
        "<fileselect type=\"css\"><name>Styles</name><tag>Styles tag</tag><caption>Styles caption</caption>"
        "<default>styles.css</default></fileselect>"
        "<colorpicker><name>Ink</name><tag>Ink tag</tag><caption>Ink caption</caption>"
        "<default>10,20,30</default></colorpicker>");
    // The rows Logo and Styles carry the contents for the file options of the same names; the
    // <default> elements give only the file names.
    return {{QStringLiteral("templatexml"), DescriptorXml(name, options)},
            {QStringLiteral("templatehtml"), StandardHtml().toUtf8()},
            {QStringLiteral("preview"), PictureBytes(Qt::red, QSize(40, 30))},
            {QStringLiteral("thumbnail"), PictureBytes(Qt::green, QSize(16, 12))},
            {QStringLiteral("Logo"), PictureBytes(Qt::blue, QSize(8, 6))},
            {QStringLiteral("Styles"), StandardStyles()}};
}

void WritePackage(const QString& path, const PackageRows& rows) {
    QString error;
    const std::optional<QByteArray> bytes = TemplatePackageWriter::PackageBytes(rows, &error);
    // A fatal assertion leaves only this function, so the caller runs on with the test already
    // marked as failed.
    ASSERT_TRUE(bytes.has_value()) << error.toStdString();
    // The user's templates folder may not exist yet: the fixture's constructor makes only the data
    // and temp folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(WriteWholeFile(path, *bytes), QString());
}

PackageRows WithRow(PackageRows rows, const QString& key, const QByteArray& content) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).key == key) {
            // Null and empty differ here: QByteArray() removes the row, while QByteArray("") keeps
            // it with no content.
            if (content.isNull()) {
                rows.removeAt(i);
            } else {
                rows[i].content = content;
            }
            return rows;
        }
    }
    if (!content.isNull()) {
        rows.append({key, content});
    }
    return rows;
}

TemplateTest::TemplateTest()
    : paths{.data = folder.file(QStringLiteral("data")),
            .user = folder.file(QStringLiteral("user")),
            .temp = folder.file(QStringLiteral("temp"))} {
    QDir().mkpath(paths.data);
    QDir().mkpath(paths.temp);
    Platform::SetPaths(std::make_shared<TestPaths>(paths));
    TemplatePackageServices::Install();
    DefaultTemplateTexts::ForgetReadTextsForTests();
}

TemplateTest::~TemplateTest() {
    document.Close();
    SurveyTemplateValues::SetOpener({});
    DefaultTemplateTexts::ForgetReadTextsForTests();
}

void TemplateTest::InstallDefault(const PackageRows& rows) {
    WritePackage(QDir(UserTemplates()).filePath(QStringLiteral("Default.pht")), rows);
}

void TemplateTest::NewSurvey() {
    const QString file = folder.file(QStringLiteral("survey.ovs"));
    {
        // The inner block ends this object before the document opens the same file.
        clsEstructura structure;
        const bool made = structure.NuevoArchivo(file);
        // Shown before the assertion, so that the failure text can quote the recorded messages.
        ShowMessages(structure.Messages());
        ASSERT_TRUE(made) << MessageTexts().join(" / ").toStdString();
    }
    const bool opened = document.Open(file);
    ShowMessages(document.OpenMessages());
    ASSERT_TRUE(opened) << MessageTexts().join(" / ").toStdString();
}
