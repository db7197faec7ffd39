/*
 * Checks the dictionary of named text pieces: how it is filled, how "#>" comments are cut out on
 * reading, and how CREATE TABLE statements are found by key. The dictionary is state shared by all
 * callers, so tests that need pieces fill it through a PiecesScope. FilterMasterComment reads a
 * piece without its comments, PieceBytes reads it as stored, and both raise when the name is
 * missing. The two query functions look for a "key = statement" line in the piece of their
 * database.
 */
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "common/text/NamedTextPieces.h"
#include "support/TestSupport.h"

using namespace ModFuncionesOV;
using namespace gRutinasGlobales;

namespace {

// Fills the dictionary for one test and empties it afterwards.
class PiecesScope {
  public:
    // Replace drops whatever was there before, so two of these scopes must not overlap: the end of
    // the inner one would leave the outer one with an empty dictionary.
    explicit PiecesScope(const NamedTextPieces::Dictionary& pieces) { NamedTextPieces::Replace(pieces); }
    ~PiecesScope() { NamedTextPieces::Replace({}); }
};

}  // namespace

TEST(InternalComments, RemovedFromTheMarkerThroughTheLineFeed) {
    const struct {
        // The line feed goes with the comment, so the next line moves up: "keep #>note\nnext\n"
        // becomes "keep next\n". A carriage return before the line feed goes too, as does a second
        // marker on the same line. Without a line feed after it, a marker is left in the text.
        const char* text;
        const char* expected;
    } cases[] = {
        {"one\n#>note\nthree\n", "one\nthree\n"},
        {"keep #>note\nnext\n", "keep next\n"},
        {"a\nlast #>no line feed", "a\nlast #>no line feed"},
        {"a #>x #>y\nb", "a b"},
        {"#>x\n#>y\nz", "z"},
        {"a #>x\r\nb", "a b"},
        {"# > and #\n> are no markers\n", "# > and #\n> are no markers\n"},
        {"no comments\n", "no comments\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamedTextPieces::RemoveInternalComments(QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.expected))
            << c.text;
    }
}

TEST(NamedPieces, FilterMasterCommentReadsThePieceWithoutComments) {
    PiecesScope pieces({{"php_class", QByteArray("<?php\n#> authors' note\nclass Survey {}\n")},
                        {"blank_html", QByteArray()},
                        {"greeting", QString::fromUtf8("¡Hola! ñandú 😀\n").toUtf8()}});
    EXPECT_EQ(FilterMasterComment("php_class"), "<?php\nclass Survey {}\n");
    // Piece names are found regardless of case.
    EXPECT_EQ(FilterMasterComment("PHP_Class"), "<?php\nclass Survey {}\n");
    // An empty piece is still a piece: it reads as empty text, while a missing name raises.
    EXPECT_EQ(FilterMasterComment("blank_html"), "");
    EXPECT_EQ(FilterMasterComment("greeting"), QString::fromUtf8("¡Hola! ñandú 😀\n"));
    // Reading does not change the dictionary.
    EXPECT_EQ(PieceBytes("php_class"), QByteArray("<?php\n#> authors' note\nclass Survey {}\n"));
    try {
        FilterMasterComment("js_checkform");
        FAIL() << "a missing piece must raise";
    } catch (const ZuzidarIvedudException& e) {
        // The message carries the name that was asked for, which a check of the exception type
        // alone would not show.
        EXPECT_EQ(e.Message(), "Framework Fatal Error - js_checkform not found");
    }
    EXPECT_THROW(PieceBytes("graygif"), ZuzidarIvedudException);
}

// The literal is given its length of 13 because it holds a zero byte, at which a plain C string
// would end.
TEST(NamedPieces, PictureBytesSurviveUnchanged) {
    // Every byte value, including a "#>" followed later by a line feed.
    QByteArray picture("GIF89a#>\x01\x02\n\x00\xff", 13);
    for (int b = 0; b < 256; ++b) {
        picture.append(static_cast<char>(b));
    }
    PiecesScope pieces({{"graygif", picture}});
    // Comment removal would cut this picture from "#>" through the line feed, so binary pieces
    // have to be read with PieceBytes.
    EXPECT_EQ(PieceBytes("graygif"), picture);
    EXPECT_TRUE(NamedTextPieces::Contains("GrayGif"));
    EXPECT_EQ(NamedTextPieces::Count(), 1);
}

TEST(NamedPieces, ReplaceTakesTheWholeDictionary) {
    PiecesScope first({{"a", "1"}, {"b", "2"}});
    NamedTextPieces::Replace({{"c", "3"}});
    // Replace does not merge: the names of the earlier dictionary are gone even though the new one
    // does not mention them.
    EXPECT_FALSE(NamedTextPieces::Contains("a"));
    EXPECT_EQ(FilterMasterComment("c"), "3");
}

TEST(NamedPieces, CreateTableStatementsByKey) {
    PiecesScope pieces({
        {"MySQLCreateTable",
         "#> one line per table: key = statement\n"
         "  ovusers  =  CREATE TABLE ovusers (id INT)  \n"
         "ovanswers=CREATE TABLE ovanswers (v VARCHAR(9) DEFAULT '=')\n"
         "ovusers = CREATE TABLE second_one (id INT)\n"
         "ovcontrol\n"
         "ovextras = CREATE TABLE ovextras (id INT) #> engine chosen by install\n"
         "ovinvitations = CREATE TABLE ovinvitations (id INT)"},
        {"PostgreSQLCreateTable", "ovusers = CREATE TABLE ovusers (id SERIAL)\r\n"},
    });
    const struct {
        bool mysql;
        // A line is split at its first equals sign and both sides are trimmed, so the '=' in the
        // DEFAULT of ovanswers survives. Of two lines with the same key the first wins, a line
        // without an equals sign gives itself (ovcontrol), and an unknown key gives empty text
        // instead of raising.
        const char* key;
        const char* statement;
    } cases[] = {
        {true, "ovusers", "CREATE TABLE ovusers (id INT)"},
        {true, "OVUsers", "CREATE TABLE ovusers (id INT)"},
        {true, "ovanswers", "CREATE TABLE ovanswers (v VARCHAR(9) DEFAULT '=')"},
        {true, "ovcontrol", "ovcontrol"},
        // The comment took the line feed: the next line ran on into the statement.
        {true, "ovextras",
         "CREATE TABLE ovextras (id INT) ovinvitations = CREATE TABLE ovinvitations (id INT)"},
        {true, "ovinvitations", ""},
        {true, "ovanswerstmp", ""},
        {false, "ovusers", "CREATE TABLE ovusers (id SERIAL)"},
        {false, "ovanswerstmp", ""},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(c.mysql ? MySQLCreateTableQuery(key) : PostgreSQLCreateTableQuery(key),
                  QString::fromLatin1(c.statement))
            << c.key;
    }
}
