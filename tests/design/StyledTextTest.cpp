// Formatted texts as the page renderer draws them (page messages, question texts, group titles):
// where each styled run lands with text metrics of fixed numbers (6 pixels a character, lines 15
// apart), the required mark and the number, and the style strings of damaged documents.
#include <gtest/gtest.h>

#include "design/PageFixtures.h"

namespace {

struct Drawn {
    QString text;
    QPoint at;
    bool bold;
};

class StyledTextPicture : public ::testing::Test {
  protected:
    StyledTextPicture() : renderer(RealSkin(), std::make_shared<FixedPageMetrics>()) {
        renderer.ValidarDatos();  // fills the fonts and sizes the picture uses
    }

    std::shared_ptr<RecordedPicture> Picture(const QString& text, const QString& style, int width,
                                             bool required = false, bool numbered = false,
                                             const QString& number = QString()) {
        return renderer.ColocarEstiloTexto(StyledText::Stored(text, style), width, Qt::black, required,
                                           numbered, number);
    }

    static std::vector<Drawn> Lines(const RecordedPicture& picture) {
        std::vector<Drawn> drawn;
        for (const RecordedPicture::Operation& operation : picture.Operations()) {
            if (operation.kind == RecordedPicture::Operation::Kind::Text) {
                drawn.push_back({operation.text, operation.rect.topLeft(), operation.font.bold});
            }
        }
        return drawn;
    }

    DibujarPagina renderer;
};

TEST_F(StyledTextPicture, RunsFlowAsTheirLineBreaksAndTheRoomLeftSay) {
    struct Case {
        const char* what;
        QString text;
        QString style;
        int width;
        QStringList lines;  // "text@x,y"
    };
    const std::vector<Case> cases = {
        {"one plain run, wrapped by its drawing", "aaaa bbbb cccc", "", 60, {"aaaa bbbb@1,15", "cccc@1,30"}},
        // Bold A, then B, a line break and C plain: B beside A, C below B; D goes on after C.
        {"a run's own line break starts below its start",
         "AB\nCD",
         "B=0;1:B=4;1",
         200,
         {"A@1,15", "B@7,15", "C@7,30", "D@13,30"}},
        // A run that ends with a line break moves to a new line, and its break moves the next.
        {"a run ending a line", "AB\nC", "B=0;1:B=3;1", 200, {"A@1,15", "B@1,30", "C@1,45"}},
        {"a run beginning a line leaves one empty", "A\nB", "B=0;1", 200, {"A@1,15", "B@1,45"}},
        {"text ending with a line break starts on the second line", "Hi\n", "", 200, {"Hi@1,30"}},
        {"text beginning with a line break starts on the third", "\nHi", "", 200, {"Hi@1,45"}},
        // "Hello " is 36 wide: "wonderful" (54) passes a width of 60 and moves whole, fits 91.
        {"a run that does not fit moves whole",
         "Hello wonderful",
         "B=0;6",
         60,
         {"Hello @1,15", "wonderful@1,30"}},
        {"a run that just fits stays", "Hello wonderful", "B=0;6", 91, {"Hello @1,15", "wonderful@37,15"}},
        // A run wrapped by its drawing: the next run goes on after its last line, not over it.
        {"a wrapped run pushes the next below it",
         "aaaa bbbb cccc dd",
         "B=15;2",
         60,
         {"aaaa bbbb@1,15", "cccc @1,30", "dd@31,30"}},
        {"an empty text draws nothing", "", "", 200, {}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (const Drawn& drawn : Lines(*Picture(c.text, c.style, c.width))) {
            lines << QStringLiteral("%1@%2,%3").arg(drawn.text).arg(drawn.at.x()).arg(drawn.at.y());
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST_F(StyledTextPicture, HeightIsOneBoldLineMoreThanTheWholeTextInBold) {
    EXPECT_EQ(Picture("", "", 200)->Size(), QSize(200, 30));
    EXPECT_EQ(Picture("aaaa bbbb cccc", "", 60)->Size(), QSize(60, 45));
    EXPECT_EQ(Picture("Hello", "", 0)->Width(), 1) << "a width below 1 counts as 1";
    EXPECT_EQ(Picture("Hello", "", -20)->Width(), 1);
    // Empty lines made by runs that begin or end a line are not counted: they may fall below.
    EXPECT_EQ(Picture("A\nB", "B=0;1", 200)->Height(), 45);
}

TEST_F(StyledTextPicture, TheRequiredMarkAndTheNumberComeWithTheText) {
    const auto required = Lines(*Picture("", "", 200, true));
    ASSERT_EQ(required.size(), 1u);
    EXPECT_EQ(required.front().text, " *");

    // The mark follows a plain end in the same run; after a styled end it stands plain on its own.
    const auto plain = Lines(*Picture("Yes", "", 200, true));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain.front().text, "Yes *");
    const auto styled = Lines(*Picture("Yes", "B=0;3", 200, true));
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_TRUE(styled.at(0).bold);
    EXPECT_EQ(styled.at(1).text, " *");
    EXPECT_EQ(styled.at(1).at, QPoint(19, 15));
    EXPECT_FALSE(styled.at(1).bold);

    // The number and ") " in bold on the first line; the text after it.
    const auto numbered = Lines(*Picture("Hello", "", 200, false, true, "7"));
    ASSERT_EQ(numbered.size(), 2u);
    EXPECT_EQ(numbered.at(0).text, "7) ");
    EXPECT_TRUE(numbered.at(0).bold);
    EXPECT_EQ(numbered.at(1).text, "Hello");
    EXPECT_EQ(numbered.at(1).at, QPoint(19, 15));
    EXPECT_EQ(Lines(*Picture("Hi", "", 200, false, true, "")).front().text, ") ");
    // A first run that does not fit beside the number starts on the second line.
    const auto alone = Lines(*Picture("Hello", "B=0;5", 40, false, true, "12"));
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone.at(1).at, QPoint(1, 30));
}

TEST_F(StyledTextPicture, StyleStringsOfDamagedDocumentsAreClampedToTheText) {
    struct Case {
        const char* style;
        QStringList bold;
    };
    const std::vector<Case> cases = {
        {"B=3", {}},                // no length
        {"X=1;2", {}},              // no such style
        {"B=-1;4", {}},             // negative start
        {"B=2;999", {"llo"}},       // past the end
        {"B=99;2", {}},             // after the end
        {"B=0;2::I=junk", {"He"}},  // good entries among bad ones
    };
    for (const Case& c : cases) {
        QStringList bold;
        for (const Drawn& drawn : Lines(*Picture("Hello", c.style, 200))) {
            if (drawn.bold) {
                bold << drawn.text;
            }
        }
        EXPECT_EQ(bold, c.bold) << c.style;
    }
}

TEST(StyledTextTrimming, StylesStayOnTheirWordsWhenBlanksAreTrimmed) {
    // The style counts the stored text's characters, blanks included.
    const StyledText trimmed = StyledText::Trimmed("  Hello bold\n", "B=8;4");
    EXPECT_EQ(trimmed.text, "Hello bold");
    ASSERT_EQ(trimmed.runs.size(), 2);
    EXPECT_EQ(trimmed.text.mid(trimmed.runs.at(1).start, trimmed.runs.at(1).length), "bold");
    EXPECT_TRUE(trimmed.runs.at(1).bold);
    EXPECT_FALSE(trimmed.runs.at(0).bold);
    // A style over the trimmed blanks alone styles nothing.
    const StyledText blanks = StyledText::Trimmed("  Hi", "U=0;2");
    ASSERT_EQ(blanks.runs.size(), 1);
    EXPECT_FALSE(blanks.runs.at(0).underline);
}

}  // namespace
