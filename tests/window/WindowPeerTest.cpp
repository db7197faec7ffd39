// The survey window against outside programs: the sqlite3 tool reads the survey file from another
// process while the window edits, saves, discards, copies it with Save As and saves it on a full
// disk; pdfinfo and pdftoppm read what the window printed to a PDF file.
#include <gtest/gtest.h>
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>

#include "WindowFixture.h"
#include "document/DocumentFixtures.h"

namespace {

// Two equal sums mean that the file's bytes did not change at all, which is stricter than
// comparing its pages.
QByteArray Checksum(const QString& path) {
    return QCryptographicHash::hash(FileBytes(path), QCryptographicHash::Sha256).toHex();
}

// The sqlite3 tool sees only what has been committed to the file, never the window's pending
// edits, so this is the view another program has.
QStringList Pages(const QString& path) {
    return Sqlite3Lines(path, "SELECT nombre FROM pagddatos ORDER BY orden");
}

// The check prints the single line "ok" for a database in order; any other output, or none, counts
// as damage.
bool Sound(const QString& path) {
    return Sqlite3Lines(path, "PRAGMA integrity_check") == QStringList{"ok"};
}

// The share of the picture's pixels that are not white.
double Inked(const QImage& picture) {
    qint64 inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Grey runs from 0 for black to 255 for white. Counting only values below 200 leaves
            // out paper and very pale shades, so a nearly blank sheet stays near 0.
            inked += qGray(picture.pixel(x, y)) < 200 ? 1 : 0;
        }
    }
    return picture.isNull() ? 0 : static_cast<double>(inked) / (picture.width() * picture.height());
}

// Follows one edit through Save and a second through closing without saving, reading the file from
// outside after each step.
TEST_F(SurveyWindowTest, AnotherProgramSeesEditsOnlyAfterSaveAndNothingAfterDontSave) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const QStringList first = Pages(path);
    AddPage(window, "Pending");
    EXPECT_EQ(Pages(path), first) << "an edit is invisible until Save";

    Item(MenuItem::ArchivoGuardar)->trigger();
    EXPECT_EQ(Pages(path), first + QStringList{"Pending"});
    EXPECT_TRUE(Sound(path));

    // Taken after the save, so the later comparison covers only what the dropped edit and the
    // closing might have written.
    const QByteArray saved = Checksum(path);
    AddPage(window, "Dropped");
    // Alternate is the Don't Save button of the question asked on closing; the answer is queued
    // before the close that raises it.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Item(MenuItem::ArchivoCerrar)->trigger();
    ASSERT_TRUE(app->VentanasDocumento().empty());
    EXPECT_EQ(Checksum(path), saved) << "Don't Save leaves the file as it was saved";
    EXPECT_TRUE(Sound(path));
}

// The pending page must go to the copy alone: the original keeps its bytes, both now and after a
// further save.
TEST_F(SurveyWindowTest, SaveAsWhileModifiedGivesACopyWithTheEditsAndLeavesTheOriginal) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const QByteArray original = Checksum(path);
    const QStringList first = Pages(path);
    AddPage(window, "Edited");
    const QString copy = folder.file("Poll copy.ovs");
    dialogs->answers = {copy};
    Item(MenuItem::ArchivoGuardarComo)->trigger();
    // Everything below reads the copy, so the test ends here if the window did not move to it, and
    // shows the messages that appeared.
    ASSERT_EQ(window->ArchivoSurvey(), copy) << BoxTexts().join(" / ").toStdString();

    EXPECT_EQ(Pages(copy), first + QStringList{"Edited"});
    EXPECT_EQ(Pages(path), first);
    EXPECT_EQ(Checksum(path), original);
    EXPECT_TRUE(Sound(copy));
    EXPECT_TRUE(Sound(path));
    // The window works on the copy now.
    AddPage(window, "Later");
    Item(MenuItem::ArchivoGuardar)->trigger();
    EXPECT_EQ(Pages(copy), first + (QStringList{"Edited", "Later"}));
    EXPECT_EQ(Checksum(path), original);
}

// The same save is tried twice, first under a file size limit and then without it. The second
// shows that the failed attempt kept the pending changes.
TEST_F(SurveyWindowTest, ASaveOnAFullDiskKeepsTheWindowModifiedAndLosesNothing) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const QByteArray before = Checksum(path);
    AddPage(window, "Kept");
    // The blob of 600000 bytes cannot fit in the 8192 bytes of growth allowed below, so the save
    // has to run out of room.
    ASSERT_TRUE(window->DBLite()->Execute("CREATE TABLE big (b); INSERT INTO big VALUES (zeroblob(600000))"));
    {
        // The limit lasts only for this block; it must be gone before the second save, which needs
        // the room.
        FileSizeLimitScope full(FileBytes(path).size() + 8192);
        Item(MenuItem::ArchivoGuardar)->trigger();
    }
    EXPECT_EQ(BoxTexts(), QStringList{SurveyDocument::kErrorSinEspacio()});
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    EXPECT_EQ(Checksum(path), before);
    EXPECT_TRUE(Sound(path));

    Item(MenuItem::ArchivoGuardar)->trigger();
    EXPECT_EQ(window->windowTitle(), "Poll.ovs");
    EXPECT_EQ(Sqlite3Lines(path, "SELECT length(b) FROM big"), QStringList{"600000"});
    EXPECT_TRUE(Pages(path).contains("Kept"));
    EXPECT_TRUE(Sound(path));
}

// With 24 questions of three answers each, the first page is taller than a sheet. Only that page
// is printed, so every further sheet in the PDF is its continuation.
TEST_F(SurveyWindowTest, APagePrintedToPdfShowsThePagePictureAndATallPageGoesOnFurtherSheets) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 24);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    services->pdf = folder.file("Poll.pdf");
    services->fromPage = 1;
    services->toPage = 1;
    Item(MenuItem::ArchivoImprimir)->trigger();
    ASSERT_EQ(services->printDialogs, 1);

    const ProgramRun info = RunProgram("pdfinfo", {services->pdf});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // Takes what follows "Pages:" up to the end of the line and trims it, so "Pages:          2"
    // gives "2".
    const QString pages = info.out.section("Pages:", 1).section('\n', 0, 0).trimmed();
    EXPECT_GE(pages.toInt(), 2) << "the first page is taller than a sheet: " << info.out.toStdString();

    const QString prefix = folder.file("sheet");
    // At 36 dots per inch the pictures are small but still show ink. The tool numbers its files
    // after the prefix, and sorting them by name gives the order of the sheets.
    const ProgramRun render = RunProgram("pdftoppm", {"-r", "36", "-png", services->pdf, prefix});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QStringList sheets = QDir(folder.path()).entryList({"sheet*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(sheets.size(), pages.toInt());
    const QImage top(folder.file(sheets.first()));
    const QImage next(folder.file(sheets.at(1)));
    // The title and the first questions on the first sheet, more questions on the next: the
    // page went on rather than being cut off.
    EXPECT_GT(Inked(top), 0.01);
    // More than one pixel in a hundred must be dark, which a blank continuation sheet would not
    // reach.
    EXPECT_GT(Inked(next), 0.01);
    // The texts went to paper as texts, not as a picture of them.
    const ProgramRun text = RunProgram("pdftotext", {services->pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("Question number 1?")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Not sure")) << text.out.toStdString();
}

}  // namespace
