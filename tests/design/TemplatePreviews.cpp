/*
 * Turns template sources into packages, has a throwaway survey adopt one, and photographs the
 * survey's page in a browser. Sources finds the files and BuildPackage makes the bytes; the
 * SampleSurvey constructor installs them as the default package before it creates the survey.
 * WritePage then puts a sample form into the survey's page and publishes the template's files next
 * to it, and Shoot measures and captures the result. Preview and Thumbnail scale that screenshot.
 * SampleSurvey changes process-wide paths and services, so two must not be alive at once.
 */
#include "TemplatePreviews.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

#include "TemplatePackageWriter.h"
#include "common/platform/SafeFileWriter.h"
#include "common/sql/Database.h"
#include "design/TemplatePackageServices.h"
#include "document/DocumentServices.h"
#include "document/clsEstructura.h"
#include "support/peers/ChromiumBrowser.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/cEncuesta.h"

namespace {

// The packages and the sample page each preview shows.
const struct {
    // Both paths are relative to the templates folder and are resolved in Sources.
    const char* descriptor;
    const char* sample;
} kSources[] = {
    {"Default/template.xml", "samples/sample-en.html"},
    {"Default/template-esp.xml", "samples/sample-es.html"},
    {"Meadow/template.xml", "samples/sample-en.html"},
};

QString ElementText(const QString& descriptorFile, const char* element) {
    QFile file(descriptorFile);
    QDomDocument descriptor;
    if (!file.open(QIODevice::ReadOnly) || !descriptor.setContent(file.readAll())) {
        return {};
    }
    // A missing element needs no check: Qt's null nodes pass through the chain and give an empty
    // string, the same result as an unreadable file.
    return descriptor.elementsByTagName(QLatin1String(element)).at(0).firstChild().nodeValue();
}

// The sample's part between the tags (dot matching line ends).
QString Between(const QString& text, const char* tag) {
    // The opening tag must have no attributes: <body class="x"> does not match and gives an empty
    // string. The match is greedy and runs to the last closing tag.
    const QRegularExpression pattern(QStringLiteral("<%1>(.*)</%1>").arg(QLatin1String(tag)),
                                     QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(text).captured(1).trimmed();
}

// Characters outside ASCII as numeric references, as the web survey writes texts by default.
QString NumericReferences(const QString& text) {
    QString out;
    // UTF-32 keeps a character beyond the 16-bit range whole: U+1F600 becomes &#128512; and not
    // two surrogate halves. An é becomes &#233;.
    for (const uint code : text.toUcs4()) {
        out += code < 128 ? QString(QChar(code)) : QStringLiteral("&#%1;").arg(code);
    }
    return out;
}

QString JsonString(const QString& text) {
    // Qt writes JSON documents, not bare strings, so the text is wrapped and cut out again: for a,
    // {"v":"a"} loses the five characters {"v": and the closing brace, leaving "a" with its quotes
    // and escapes, ready for use as a script literal.
    return QString::fromUtf8(
               QJsonDocument(QJsonObject{{QStringLiteral("v"), text}}).toJson(QJsonDocument::Compact))
        .mid(5)
        .chopped(1);
}

}  // namespace

namespace TemplatePreviews {

QList<TemplateSource> Sources(const QString& templatesFolder) {
    const QDir folder(templatesFolder);
    QList<TemplateSource> sources;
    for (const auto& source : kSources) {
        const QString descriptor = folder.filePath(QLatin1String(source.descriptor));
        // The descriptor names its pictures relative to its own folder, while samples are relative
        // to the templates folder.
        const QDir beside = QFileInfo(descriptor).dir();
        sources.append({descriptor, folder.filePath(QLatin1String(source.sample)),
                        beside.filePath(ElementText(descriptor, "preview")),
                        beside.filePath(ElementText(descriptor, "thumbnail"))});
    }
    return sources;
}

QStringList SharedFolders(const QString& templatesFolder) {
    return {QDir(templatesFolder).filePath(QStringLiteral("shared"))};
}

std::optional<QByteArray> BuildPackage(const TemplateSource& source, const QString& templatesFolder,
                                       QString* error) {
    const QList<TemplatePackageWriter::Row> rows =
        TemplatePackageWriter::RowsFromDescriptor(source.descriptor, SharedFolders(templatesFolder), error);
    // No rows counts as failure; error then holds whatever the row reader put there.
    return rows.isEmpty() ? std::nullopt : TemplatePackageWriter::PackageBytes(rows, error);
}

QImage HeaderPicture(const QString& svgFile) {
    QSvgRenderer drawing(svgFile);
    if (!drawing.isValid()) {
        return {};
    }
    QImage picture(drawing.defaultSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and this format has no transparency, so parts the
    // drawing leaves bare come out white.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    return picture;
}

QImage Preview(const QImage& screenshot) {
    // From 1024 x 768 both sides shrink by 0.78125. Ignoring the aspect ratio guarantees the exact
    // size for any input.
    return screenshot.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Thumbnail(const QImage& screenshot) {
    // Scaled from the screenshot and not from the preview, so the picture is smoothed only once.
    return screenshot.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool WriteJpeg(const QImage& picture, const QString& file, QString* error) {
    // Encoded in memory first, so a picture that cannot be encoded leaves an existing file
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(88);
    if (!writer.write(picture)) {
        *error = writer.errorString();
        return false;
    }
    *error = WriteWholeFile(file, bytes);
    // WriteWholeFile returns an empty text on success, which also clears an older message in
    // error.
    return error->isEmpty();
}

PageShot Shoot(const QString& pageFile, int width, int height, bool fullPage, const QString& pngFile) {
    // The window is sized before the page loads, so the layout is made for that width, and 'load'
    // waits for pictures and style sheets. The last three values go in through a single arg()
    // call: a file address may hold sequences such as %20, which separate calls could take for
    // placeholders.
    const QString script =
        QStringLiteral(
            "await page.setViewportSize({width: %1, height: %2});\n"
            "await page.goto(%3, {waitUntil: 'load'});\n"
            "const size = await page.evaluate(() => ({scroll: document.documentElement.scrollWidth,\n"
            "                                         client: document.documentElement.clientWidth}));\n"
            "await page.screenshot({path: %4, fullPage: %5});\n"
            "return size;")
            .arg(width)
            .arg(height)
            .arg(JsonString(QUrl::fromLocalFile(pageFile).toString()), JsonString(pngFile),
                 fullPage ? QStringLiteral("true") : QStringLiteral("false"));
    const BrowserRun run = ChromiumBrowser::Run(script);
    PageShot shot;
    shot.ok = run.ok;
    shot.log = run.log;
    // A failed run has no such values and gives 0 for both widths, so callers check ok first.
    shot.scrollWidth = run.value[QStringLiteral("scroll")].toInt();
    shot.clientWidth = run.value[QStringLiteral("client")].toInt();
    return shot;
}

}  // namespace TemplatePreviews

SampleSurvey::SampleSurvey(const QByteArray& package) {
    // No shipped packages and no default texts: the survey can only take the sample's package.
    Platform::SetPaths(
        std::make_shared<TestPaths>(TestPaths::Folders{.data = work_.file(QStringLiteral("data")),
                                                       .user = work_.file(QStringLiteral("user")),
                                                       .temp = work_.file(QStringLiteral("temp"))}));
    const QString templates = Platform::Paths().UserHtmlTemplatesFolder();
    QDir().mkpath(templates);
    QDir().mkpath(Platform::Paths().TempFolder());
    error_ = WriteWholeFile(QDir(templates).filePath(QStringLiteral("Default.pht")), package);
    // Failures are kept in error_ and not thrown: the constructor completes, so the destructor
    // still runs and puts the paths back.
    if (!error_.isEmpty()) {
        return;
    }
    TemplatePackageServices::Install();
    const QString file = work_.file(QStringLiteral("sample.ovs"));
    // The package must already be in place, because the survey's template rows are written here.
    // The temporary object is gone before the document opens the same file.
    if (!clsEstructura().NuevoArchivo(file)) {
        error_ = QStringLiteral("the sample survey could not be made");
        return;
    }
    if (!document_.Open(file)) {
        error_ = QStringLiteral("the sample survey could not be opened");
    }
}

SampleSurvey::~SampleSurvey() {
    // Closed while the services are still set and the work folder, which is destroyed after the
    // document, still exists.
    document_.Close();
    SurveyTemplateValues::SetOpener({});
    DocumentServices::ResetAll();
    // Sets the program's standard paths, not those in force before construction; a caller that had
    // set others must set them again.
    Platform::SetPaths(std::make_shared<AppPaths>());
}

QString SampleSurvey::WritePage(const QString& sampleFile, const QString& folder, QString* error) {
    const QString sample = QString::fromUtf8(FileBytes(sampleFile));
    // The template's own options are already filled in here; the %%OVS_...%% marks remain for the
    // replacements below.
    QString page = cEncuesta(&Db()).PlantillaHTML();
    if (sample.isEmpty() || page.isEmpty()) {
        *error = QStringLiteral("no sample in %1, or no page template").arg(sampleFile);
        return {};
    }
    // The template's files go where the page refers to them, as the web survey publishes them.
    const QDir resources(QDir(folder).filePath(QStringLiteral("resources")));
    QDir().mkpath(resources.path());
    const std::unique_ptr<SurveyTemplateValues> values = SurveyTemplateValues::Open(&Db());
    for (const SurveyTemplateValues::Parameter& parameter : values->Parameters()) {
        if (parameter.kind != QLatin1String("fileselect")) {
            continue;
        }
        const QString file = values->FileSelectPath(parameter.name);
        // Only the file name is kept, to match the page's references: a logo.jpg from any folder
        // becomes resources/logo.jpg.
        const QString target = resources.filePath(QFileInfo(file).fileName());
        // QFile::copy does not overwrite, so a file left by an earlier run into the same folder
        // would make it fail.
        QFile::remove(target);
        if (file.isEmpty() || !QFile::copy(file, target)) {
            *error = QStringLiteral("the file of %1 could not be published").arg(parameter.name);
            return {};
        }
    }
    // The placeholders the preview fills, in its order.
    page.replace(QStringLiteral("%%OVS_PageTitle%%"), Between(sample, "title"));
    // A still sample page has no validation or progress bar; the marks are emptied so that they do
    // not show up as text in the screenshot.
    page.replace(QStringLiteral("%%OVS_JSValidation%%"), QString());
    page.replace(QStringLiteral("%%OVS_ProgressBar%%"), QString());
    page.replace(QStringLiteral("%%OVS_ValidationErrors%%"), QString());
    page.replace(QStringLiteral("%%OVS_JSOnLoad%%"), QStringLiteral(" onload=\"\""));
    // The form goes in last, so the replacements above cannot alter its text.
    page.replace(QStringLiteral("%%OVS_PageSurvey%%"), Between(sample, "body"));
    // References are made once everything is filled in, so they cover the title and the form too.
    // The file is then pure ASCII and reads the same whichever common character set the browser
    // assumes.
    const QString pageFile = QDir(folder).filePath(QStringLiteral("index.html"));
    *error = WriteWholeFile(pageFile, NumericReferences(page).toUtf8());
    return error->isEmpty() ? pageFile : QString();
}
