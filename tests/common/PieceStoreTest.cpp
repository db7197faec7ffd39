/*
 * Checks the way of the pieces from a source folder through the enciphered store into the
 * dictionary. ReadFolder collects the files and reports those it refuses, Build turns pieces into
 * store bytes, and ReloadDictionary reads such a store and replaces the dictionary, from which
 * FilterMasterComment and PieceBytes read. The dictionary outlives a single test, so tests that
 * fill it hold a DictionaryScope.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/AppStartup.h"
#include "common/platform/Exceptions.h"
#include "common/text/FileHandler.h"
#include "common/text/PieceStore.h"
#include "support/TestSupport.h"

using ModFuncionesOV::FilterMasterComment;
using ModFuncionesOV::PieceBytes;

namespace {

QByteArray Base64(const char* text) {
    return QByteArray(text).toBase64();
}

// Empties the dictionary when the test ends.
struct DictionaryScope {
    // Runs as well when a failed ASSERT leaves the test early, so no pieces reach the next test.
    ~DictionaryScope() { NamedTextPieces::Replace({}); }
};

// A failed ASSERT returns only from this helper, which must be void for it; the calling test goes
// on. The file is closed on return, so the bytes are written before the caller reads them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

}  // namespace

TEST(PieceStoreLoader, PairsOfNameAndContentLines) {
    // Content is Base64, so the line feed inside "alpha\n" cannot be taken for the end of its
    // line.
    const QByteArray a = Base64("alpha\n"), b = Base64("beta"), c = Base64("gamma");
    const struct {
        const char* what;
        QByteArray text;
        // Lines are read in twos. The first character of a name line is dropped, whatever it is,
        // and the name ends at the first blank. A name line that yields no name ends the reading,
        // so in "empty name line in the middle" the later "two" is never reached. A name without a
        // content line is dropped, while an empty content line makes an empty piece. Repeated
        // names are both returned here; the dictionary settles them later.
        QList<NamedTextPieces::Piece> expected;
    } cases[] = {
        {"ends with a line end", "*one\n" + a + "\n*two\n" + b + "\n", {{"one", "alpha\n"}, {"two", "beta"}}},
        {"no final line end", "*one\n" + a + "\n*two\n" + b, {{"one", "alpha\n"}, {"two", "beta"}}},
        {"mixed line ends",
         "*one\r\n" + a + "\r*two\n" + b + "\r\n*three\r" + c,
         {{"one", "alpha\n"}, {"two", "beta"}, {"three", "gamma"}}},
        {"words after the name and any marker", "#one extra words\n" + a + "\n", {{"one", "alpha\n"}}},
        {"empty content line", "*blank_html\n\n*two\n" + b, {{"blank_html", ""}, {"two", "beta"}}},
        {"repeated name", "*one\n" + a + "\n*one\n" + b, {{"one", "alpha\n"}, {"one", "beta"}}},
        {"empty name line in the middle", "*one\n" + a + "\n\n" + b + "\n*two\n" + b, {{"one", "alpha\n"}}},
        {"name line of one character", "*one\n" + a + "\n*\n" + b, {{"one", "alpha\n"}}},
        {"name line starting with a blank", "* one\n" + a, {}},
        {"last line a name", "*one\n" + a + "\n*two", {{"one", "alpha\n"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileHandler::ReadPairs(c.text), c.expected) << c.what;
    }
}

TEST(PieceStoreLoader, ReloadReplacesTheDictionaryAndKeepsTheLaterOfTwoNames) {
    DictionaryScope scope;
    TempFolder folder;
    const QString store = folder.file("store");
    WriteFile(store, PieceStore::Build({{"one", "first"}, {"ONE", "second"}, {"two", "2"}}));
    NamedTextPieces::Replace({{"left_over", "x"}});

    FileHandler::ReloadDictionary(store);
    // "one" and "ONE" are the same name, so three pairs leave two entries.
    EXPECT_EQ(NamedTextPieces::Count(), 2);
    EXPECT_EQ(FilterMasterComment("one"), "second");
    EXPECT_FALSE(NamedTextPieces::Contains("left_over"));

    // No file, or one that cannot be read, leaves the dictionary empty.
    for (const QString& path : {QString(), folder.file("missing"), folder.path()}) {
        // Filled again before each bad path, so that a count of 0 shows the failed load emptied
        // the dictionary.
        FileHandler::ReloadDictionary(store);
        FileHandler::ReloadDictionary(path);
        EXPECT_EQ(NamedTextPieces::Count(), 0) << path.toStdString();
    }
    // A wrong key reads garbage: whatever it yields is stored, nothing raises.
    WriteFile(store, PieceStore::Cipher(PieceStore::PairText({{"one", "1"}}), "another key", 5));
    FileHandler::ReloadDictionary(store);
    EXPECT_FALSE(NamedTextPieces::Contains("one"));
}

TEST(PieceStoreLoader, CipherIsItsOwnInverseAndHidesTheText) {
    QByteArray text;
    for (int i = 0; i < 1000; ++i) {
        // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, any 256 steps
        // in a row pass through all byte values.
        text.append(static_cast<char>(i * 7));
    }
    const QByteArray enciphered = PieceStore::Cipher(text, PieceStore::Key(), PieceStore::kCipherOffset);
    EXPECT_NE(enciphered, text);
    // Enciphering and deciphering are the same call, and give the text back only with the same key
    // and offset.
    EXPECT_EQ(PieceStore::Cipher(enciphered, PieceStore::Key(), PieceStore::kCipherOffset), text);
    const QByteArray store = PieceStore::Build({{"php_class", "<?php class Survey {}"}});
    EXPECT_FALSE(store.contains("php_class"));
    // The store's text holds contents as Base64, so that is the form to look for.
    EXPECT_FALSE(store.contains(QByteArray("<?php class Survey {}").toBase64()));
}

// The store that the build wrote holds every piece file of the sources, byte for byte.
TEST(PieceStoreBuild, BuiltStoreRoundTripsEveryPieceFile) {
    DictionaryScope scope;
    PlatformScope platform;
    AppStartup::CargaFramework();
    const QDir pieces(SourceDir() + "/resources/pieces");
    const QFileInfoList files = pieces.entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // Equal counts rule out extra entries, which the loop over the files would not notice.
    EXPECT_EQ(NamedTextPieces::Count(), files.size());
    for (const QFileInfo& file : files) {
        // Compared through PieceBytes because FilterMasterComment would leave out the comments. A
        // piece is named after its file without the last suffix.
        EXPECT_EQ(PieceBytes(file.completeBaseName()), FileBytes(file.filePath()))
            << file.fileName().toStdString();
    }
}

TEST(PieceStoreBuild, MissingStoreStopsStartUp) {
    DictionaryScope scope;
    PlatformScope platform;
    TempFolder folder;
    // The data folder is new and empty, so there is no store to find.
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.data = folder.path()}));
    try {
        AppStartup::CargaFramework();
        FAIL() << "a missing store must stop start-up";
    } catch (const ZuzidarIvedudException& e) {
        EXPECT_EQ(e.Message(), "Fatal Error: Orvenda Survey framework not found.");
    }
}

TEST(PieceStoreBuild, PieceFolderRefusesBadNamesAndTwoFilesOfOneName) {
    TempFolder folder;
    const QDir dir(folder.path());
    WriteFile(folder.file("php_class.php"), "<?php\n");
    WriteFile(folder.file("graygif.gif"), QByteArray("GIF89a\0\xff", 8));
    WriteFile(folder.file("Php_Class.txt"), "again");
    WriteFile(folder.file("bad-name.php"), "x");
    WriteFile(folder.file("notes.md"), "x");
    WriteFile(folder.file(".hidden.php"), "x");
    // A folder is refused even when its name looks like a piece file.
    dir.mkdir("sub.php");

    QStringList errors;
    // A refused entry does not stop the reading. Php_Class.txt clashes with php_class.php because
    // case is ignored; the clash is one error naming both files, and php_class.php is still
    // returned.
    const QList<PieceStore::Piece> pieces = PieceStore::ReadFolder(folder.path(), &errors);
    const QString all = errors.join('\n');
    EXPECT_EQ(errors.size(), 5) << all.toStdString();
    for (const char* named : {"Php_Class.txt", "bad-name.php", "notes.md", ".hidden.php", "sub.php"}) {
        EXPECT_TRUE(all.contains(named)) << named;
    }
    EXPECT_TRUE(all.contains("php_class.php and Php_Class.txt")) << all.toStdString();
    const QList<PieceStore::Piece> expected = {{"graygif", QByteArray("GIF89a\0\xff", 8)},
                                               {"php_class", "<?php\n"}};
    EXPECT_EQ(pieces, expected);

    errors.clear();
    PieceStore::ReadFolder(folder.file("none"), &errors);
    // A missing folder is reported as an error, so it can be told apart from an empty one.
    EXPECT_EQ(errors.size(), 1);
}

TEST(NamedPieces, SectionBlocksAreCutOutOfThePiece) {
    DictionaryScope scope;
    NamedTextPieces::Replace({{"piece",
                               "head\n[mail]\nline 1 #> note\nline 2\n[/mail]\n"
                               "[a.b]\ndotted\n[/a.b]\n[axb]\nno regex\n[/axb]\ntail\n"},
                              {"two", "[s]\nfirst\n[/s]\nmiddle\n[s]\nsecond\n[/s]"}});
    const struct {
        const char* piece;
        // A block is what lies between its opening and closing lines, without the line feeds next
        // to them and with comments already removed. Unlike piece names, section names are
        // case-sensitive, and one that is empty or not found gives the whole piece. The name is
        // matched literally: were the dot in "a.b" a wildcard, the longest block would run on to
        // [/axb] and take in "no regex".
        const char* section;
        const char* expected;
    } cases[] = {
        {"piece", "mail", "line 1 line 2"},
        {"piece", "a.b", "dotted"},
        {"piece", "axb", "no regex"},
        {"piece", "Mail",
         "head\n[mail]\nline 1 line 2\n[/mail]\n[a.b]\ndotted\n[/a.b]\n[axb]\nno regex\n[/axb]\ntail\n"},
        {"piece", "",
         "head\n[mail]\nline 1 line 2\n[/mail]\n[a.b]\ndotted\n[/a.b]\n[axb]\nno regex\n[/axb]\ntail\n"},
        // The longest block: from the first opening line to the last closing line.
        {"two", "s", "first\n[/s]\nmiddle\n[s]\nsecond"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterMasterComment(c.piece, c.section), QString::fromUtf8(c.expected)) << c.section;
    }
    // Only an unknown section falls back to the whole text; an unknown piece raises with or
    // without a section.
    EXPECT_THROW(FilterMasterComment("missing", "mail"), ZuzidarIvedudException);
}
