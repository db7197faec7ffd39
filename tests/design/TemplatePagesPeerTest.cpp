// The template packages as respondents see them, in headless Chromium: each package's committed
// pictures still show its page, the default page fits a phone and a computer without sideways
// scrolling, and ovstool new gives a survey the default template.
#include <QDir>
#include <QFileInfo>

#include "TemplateFixtures.h"
#include "TemplatePreviews.h"
#include "common/sql/Database.h"

namespace {

QString Templates() {
    return QDir(SourceDir()).filePath("resources/templates");
}

// The sample page of the package, written into the folder; fails the test when it cannot be.
QString SamplePage(const TemplateSource& source, const QString& folder) {
    QString error;
    const std::optional<QByteArray> package = TemplatePreviews::BuildPackage(source, Templates(), &error);
    // EXPECT is used because ASSERT needs a void function; the empty string returned tells the
    // caller to stop.
    EXPECT_TRUE(package.has_value()) << error.toStdString();
    if (!package) {
        return {};
    }
    // The survey and its private folders end with this function. The page stays usable because
    // WritePage copies the template's files beside it in the given folder.
    SampleSurvey survey(*package);
    EXPECT_TRUE(survey.Ok()) << survey.Error().toStdString();
    const QString page = survey.Ok() ? survey.WritePage(source.sample, folder, &error) : QString();
    EXPECT_FALSE(page.isEmpty()) << error.toStdString();
    return page;
}

}  // namespace

TEST(TemplatePages, CommittedPicturesMatchTheirPages) {
    PlatformScope platform;
    TempFolder work;
    const QString shared = TemplatePreviews::SharedFolders(Templates()).first();
    // JPEG loses detail, so the committed picture can only be close to a fresh drawing, not equal
    // to it.
    EXPECT_LT(MeanPixelDifference(QImage(shared + "/header.jpg"),
                                  TemplatePreviews::HeaderPicture(shared + "/header.svg")),
              3.0);
    for (const TemplateSource& source : TemplatePreviews::Sources(Templates())) {
        SCOPED_TRACE(source.descriptor.toStdString());
        // Each page gets a folder named after its preview file, so "x/p.jpg" gives "p", which
        // keeps one package's index.html and resources apart from another's.
        const QString page = SamplePage(source, work.file(QFileInfo(source.preview).completeBaseName()));
        ASSERT_FALSE(page.isEmpty());
        // The window is 4:3, like both committed pictures, so scaling does not distort it. A
        // full-page shot would take the page's own height and be squashed.
        const TemplatePreviews::PageShot shot =
            TemplatePreviews::Shoot(page, 1024, 768, false, work.file("shot.png"));
        ASSERT_TRUE(shot.ok) << shot.log.toStdString();
        const QImage screenshot(work.file("shot.png"));
        const QImage preview(source.preview);
        const QImage thumbnail(source.thumbnail);
        // Checked before the comparison, so that pixels are compared at equal sizes. A picture
        // that is missing or cannot be read has size 0 x 0 and stops the test here.
        ASSERT_EQ(preview.size(), QSize(800, 600));
        ASSERT_EQ(thumbnail.size(), QSize(160, 120));
        EXPECT_LT(MeanPixelDifference(preview, TemplatePreviews::Preview(screenshot)), 3.0)
            << "render the previews again: cmake --build <build> --target render-template-previews";
        EXPECT_LT(MeanPixelDifference(thumbnail, TemplatePreviews::Thumbnail(screenshot)), 3.0);
    }
}

TEST(TemplatePages, DefaultPageFitsPhonesAndComputersWithoutSidewaysScrolling) {
    PlatformScope platform;
    TempFolder work;
    for (const TemplateSource& source : TemplatePreviews::Sources(Templates())) {
        const QString page = SamplePage(source, work.file(QFileInfo(source.preview).completeBaseName()));
        ASSERT_FALSE(page.isEmpty());
        for (const int width : {1280, 375}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(source.sample).arg(width).toStdString());
            const TemplatePreviews::PageShot shot =
                TemplatePreviews::Shoot(page, width, 800, true, work.file("full.png"));
            ASSERT_TRUE(shot.ok) << shot.log.toStdString();
            // Guards the next check: a width missing from the browser's answer is read as 0, and 0
            // <= 0 would pass.
            EXPECT_GT(shot.clientWidth, 0);
            // Content 400 pixels wide in a 375 pixel window gives a scrollWidth of 400, which
            // fails.
            EXPECT_LE(shot.scrollWidth, shot.clientWidth);
            EXPECT_EQ(QImage(work.file("full.png")).width(), width);
        }
    }
}

TEST(TemplatePages, OvstoolNewGivesTheSurveyTheDefaultTemplate) {
    TempFolder work;
    const QString file = work.file("new.ovs");
    // The tool runs as a process of its own, which paths set in this one would not reach, so no
    // PlatformScope is made.
    const ProgramRun run = RunProgram(OvstoolPath(), {"new", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    Database db;
    // Read-only, so that the checks see the file just as the tool left it.
    ASSERT_TRUE(db.Connect(file, Database::OpenMode::ReadOnly));
    // Values are stored as Base64 text, so the name is encoded before it is compared.
    EXPECT_EQ(Scalar(db, "SELECT valor FROM htmdtemplate WHERE descripcion = 'template'"),
              QString::fromLatin1(QByteArray("Default").toBase64()));
    // The name and the package's twenty options, its two files without a value.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM htmdtemplate"), "21");
    // NULL means that the survey has no file of its own and the package's file is used.
    EXPECT_EQ(Rows(db, "SELECT descripcion FROM htmdtemplate WHERE valor IS NULL ORDER BY temid"),
              (QStringList{"headerimage", "stylesheet"}));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM htmdtemplate WHERE privado = 1"), "5");
}
