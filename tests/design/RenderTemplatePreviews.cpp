// Renders what the template packages are made of and what shows them, from their sources:
//   orvenda_render_template_previews <templates folder> <screenshots folder>
// the header picture from its drawing, the preview and thumbnail of every package from its page
// with the sample content in headless Chromium, and the screenshots of the default package's
// page at 1280 and 375 pixels wide.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "TemplatePreviews.h"

namespace {

int Fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        return Fail(QStringLiteral(
            "usage: orvenda_render_template_previews <templates folder> <screenshots folder>"));
    }
    const QString templates = args.at(1);
    const QDir screenshots(args.at(2));
    QString error;
    const QString shared = TemplatePreviews::SharedFolders(templates).first();
    const QImage header =
        TemplatePreviews::HeaderPicture(QDir(shared).filePath(QStringLiteral("header.svg")));
    if (header.isNull() ||
        !TemplatePreviews::WriteJpeg(header, QDir(shared).filePath(QStringLiteral("header.jpg")), &error)) {
        return Fail(QStringLiteral("header.jpg: ") + error);
    }
    TempFolder work;
    bool first = true;
    for (const TemplateSource& source : TemplatePreviews::Sources(templates)) {
        // A package carries its pictures: a new package gets stand-ins until its first rendering.
        for (const QString& picture : {source.preview, source.thumbnail}) {
            if (!QFile::exists(picture) &&
                !TemplatePreviews::WriteJpeg(QImage(1, 1, QImage::Format_RGB32), picture, &error)) {
                return Fail(picture + QStringLiteral(": ") + error);
            }
        }
        const std::optional<QByteArray> package = TemplatePreviews::BuildPackage(source, templates, &error);
        if (!package) {
            return Fail(source.descriptor + QStringLiteral(": ") + error);
        }
        SampleSurvey survey(*package);
        const QString folder = work.file(QFileInfo(source.preview).completeBaseName());
        const QString page = survey.Ok() ? survey.WritePage(source.sample, folder, &error) : QString();
        if (page.isEmpty()) {
            return Fail(source.descriptor + QStringLiteral(": ") + survey.Error() + error);
        }
        const QString png = work.file(QStringLiteral("shot.png"));
        const TemplatePreviews::PageShot shot = TemplatePreviews::Shoot(page, 1024, 768, false, png);
        const QImage screenshot(png);
        if (!shot.ok || screenshot.isNull()) {
            return Fail(shot.log);
        }
        if (!TemplatePreviews::WriteJpeg(TemplatePreviews::Preview(screenshot), source.preview, &error) ||
            !TemplatePreviews::WriteJpeg(TemplatePreviews::Thumbnail(screenshot), source.thumbnail, &error)) {
            return Fail(error);
        }
        if (first) {
            for (const int width : {1280, 375}) {
                const QString file =
                    screenshots.filePath(QStringLiteral("template-default-%1.png").arg(width));
                const TemplatePreviews::PageShot full = TemplatePreviews::Shoot(page, width, 800, true, file);
                if (!full.ok) {
                    return Fail(full.log);
                }
            }
            first = false;
        }
        std::printf("%s: preview and thumbnail rendered\n", qPrintable(source.descriptor));
    }
    return 0;
}
