#include <gtest/gtest.h>

#include "common/pictures/BundlePictures.h"
#include "design/CheckResultList.h"

namespace {

// The rows a list shows after Llenar: "picture: message", the picture by its getter's name.
QString Picture(CheckResultList::PictureGetter getter) {
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        if (entry.getter == getter) {
            return QString::fromLatin1(entry.name);
        }
    }
    return "none";
}

QStringList Shown(const CheckResultList& list, int rows) {
    QStringList shown;
    for (int row = 0; row < rows; ++row) {
        const CheckResultList::Cell cell = list.Row(row);
        shown << Picture(cell.picture) + ": " + cell.message;
    }
    return shown;
}

}  // namespace

TEST(CheckResultList, ErrorsAndWarningsOrOneAllClearRow) {
    const struct {
        QList<int> codes;
        QStringList messages;
        bool diagram;
        QStringList rows;
        QList<int> codesAfter;
    } cases[] = {
        {{}, {}, false, {"none: "}, {}},
        {{4, 4, 4}, {"a", "b", "c"}, false, {"ScriptOK32nsmb: c"}, {4, 4, 4}},
        {{4, 2, 4}, {"a", "b", "c"}, false, {"ScriptWarning32nsmb: b"}, {2}},
        {{1, 2, 4}, {"a", "b", "c"}, true, {"DiagramError24nsmb: a", "DiagramWarning24nsmb: b"}, {1, 2}},
        {{5}, {"x"}, true, {"DiagramOK24nsmb: x"}, {5}},
        {{3, 1}, {"m", "e"}, false, {"ScriptMessage32nsmb: m", "ScriptError32nsmb: e"}, {3, 1}},
        {{3, 5}, {"m", "n"}, true, {"DiagramWarning24nsmb: m", "DiagramWarning24nsmb: n"}, {3, 5}},
    };
    for (const auto& c : cases) {
        QList<int> codes = c.codes;
        QStringList messages = c.messages;
        CheckResultList list;
        list.SetArregloIconos(&codes);
        list.SetArregloMensajes(&messages);
        const int rows = list.Llenar(c.diagram);
        EXPECT_EQ(Shown(list, rows), c.rows) << c.messages.join(',').toStdString();
        EXPECT_EQ(codes, c.codesAfter);
        EXPECT_EQ(messages.size(), codes.size());
    }
}

TEST(CheckResultList, NoArraysShowOneBlankRow) {
    CheckResultList list;
    EXPECT_EQ(list.Llenar(true), 1);
    EXPECT_EQ(Shown(list, 1), QStringList{"none: "});
}

TEST(CheckResultList, ASecondFillAddsRowsThatStayBlank) {
    QList<int> codes{1, 4};
    QStringList messages{"e", "ok"};
    CheckResultList list;
    list.SetArregloIconos(&codes);
    list.SetArregloMensajes(&messages);
    EXPECT_EQ(list.Llenar(false), 1);
    EXPECT_EQ(list.Llenar(false), 1);
    EXPECT_EQ(Shown(list, 2), (QStringList{"ScriptError32nsmb: e", "none: "}));
}
