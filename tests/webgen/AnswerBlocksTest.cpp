// The answer blocks of a piece: every block expanded exactly once, whether its copies come out
// shorter or longer than the block, and the copies taken literally.
#include <gtest/gtest.h>

#include "webgen/AnswerBlocks.h"

namespace {

// Each copy: the block with %%n%% as the answer's index and %%t%% as the given texts.
QString Expanded(const QString& piece, int count, const QString& markers, const QStringList& texts = {}) {
    // The callback runs once per copy, with i counting from 0, and its result becomes that copy's
    // text. The count applies to each block separately: with 2, three blocks give "a0a1 b0b1
    // c0c1".
    return AnswerBlocks::Expand(
        piece, count,
        [&](QString copy, int i) {
            copy.replace("%%n%%", QString::number(i));
            // Runs after the index is filled in, so a %%n%% inside a text would stay as it is.
            // QStringList::value gives an empty string past the end of the list, so cases without
            // texts can leave it empty.
            copy.replace("%%t%%", texts.value(i));
            return copy;
        },
        markers);
}

}  // namespace

TEST(AnswerBlocks, EveryBlockIsExpandedOnceWhateverTheLengthOfItsCopies) {
    const struct {
        const char* what;
        QString piece;
        // With 0 only the text around the blocks is left, as in "abc"; a piece without a block
        // comes back unchanged whatever the count.
        int count;
        // Takes the place of the opening and the closing marker of every copy: "\n" puts two line
        // feeds between neighbouring copies, one from each.
        QString markers;
        QStringList texts;
        // A block ends at the first closing marker after its start, so a later unmatched one stays
        // as text: "aab{/section}".
        QString expected;
    } cases[] = {
        {"one block, markers to line feeds",
         "<ul>{section}<li>%%n%%</li>{/section}</ul>",
         3,
         "\n",
         {},
         "<ul>\n<li>0</li>\n\n<li>1</li>\n\n<li>2</li>\n</ul>"},
        {"markers removed", "[{section}(%%n%%){/section}]", 2, "", {}, "[(0)(1)]"},
        {"no answers: each block shrinks to nothing",
         "a{section}long block of text{/section}b{section}x{/section}c",
         0,
         "",
         {},
         "abc"},
        {"a shrinking block right before the next",
         "{section}a block far longer than what it becomes %%n%%{/section}{section}<%%n%%>{/section}",
         1,
         "",
         {},
         "a block far longer than what it becomes 0<0>"},
        {"a growing block before the next",
         "{section}%%t%%{/section}|{section}%%n%%{/section}",
         2,
         "",
         {"a much longer answer text", "another long one"},
         "a much longer answer textanother long one|01"},
        {"three blocks repeat",
         "{section}a%%n%%{/section} {section}b%%n%%{/section} {section}c%%n%%{/section}",
         2,
         "",
         {},
         "a0a1 b0b1 c0c1"},
        {"copies are literal", "{section}%%t%%;{/section}", 3, "", {"$1", "\\0", "\\\\$&"}, "$1;\\0;\\\\$&;"},
        {"block markers in a copy's text are markers of that copy",
         "{section}%%t%%{/section}",
         1,
         "",
         {"x{section}y"},
         "xy"},
        {"no block", "<p>plain</p>", 4, "\n", {}, "<p>plain</p>"},
        {"an empty block is no block", "{section}{/section}", 2, "", {}, "{section}{/section}"},
        {"the shortest block", "{section}a{/section}b{/section}", 2, "", {}, "aab{/section}"},
        {"line ends inside a block",
         "{section}\n<li>%%n%%</li>\n{/section}",
         2,
         "",
         {},
         "\n<li>0</li>\n\n<li>1</li>\n"},
    };
    for (const auto& c : cases) {
        // EXPECT lets the remaining cases run after a failure, and the label tells which one
        // failed.
        EXPECT_EQ(Expanded(c.piece, c.count, c.markers, c.texts), c.expected) << c.what;
    }
}
