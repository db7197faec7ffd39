// Pages: orders stay dense from 1 through insert, move and delete; texts survive quotes; the
// name test compares names, not patterns; a failure half-way leaves the pages as they were.
#include <gtest/gtest.h>

#include <functional>

#include "common/platform/Exceptions.h"
#include "document/Paginas.h"
#include "document/StructureFixture.h"

namespace {

// The members are public because the case lambdas reach pages and Id through a PagesTest&, which a
// class derived by TEST_F may not do with protected members.
class PagesTest : public OnSurvey {
  public:
    // Pages A, B, C at orders 1, 2, 3 in place of the two pages of a new survey.
    void ThreePages() {
        // Ids start over in an empty table, so A, B and C get ids 1, 2 and 3 and the next page
        // gets 4. The cases below count on these numbers.
        Sql("DELETE FROM pagddatos");
        for (const char* name : {"A", "B", "C"}) {
            ASSERT_GT(pages.Insertar(name, "", "", "", false, "", false, 0), 0);
        }
    }
    // The name goes into the SQL text as it stands, so it must not hold a single quote.
    int Id(const QString& name) {
        return One(QStringLiteral("SELECT pagid FROM pagddatos WHERE nombre = '%1'").arg(name)).toInt();
    }
    // The id settles the sequence should two pages share an order, so the result stays the same
    // from run to run. Names are joined with commas and must hold none themselves.
    QString InOrder() { return All("SELECT nombre FROM pagddatos ORDER BY orden, pagid").join(','); }
    QString Orders() { return All("SELECT orden FROM pagddatos ORDER BY orden").join(','); }
    // The orders wanted for count pages: Dense(3) gives "1,2,3", the form that Orders() answers
    // in.
    static QString Dense(int count) {
        QStringList orders;
        for (int i = 1; i <= count; ++i) {
            orders << QString::number(i);
        }
        return orders.join(',');
    }

    Paginas pages{&db};
};

TEST_F(PagesTest, InsertMoveAndDeleteKeepOrdersDenseFromOne) {
    struct Case {
        const char* what;
        std::function<void(PagesTest&)> action;
        QString expected;
    };
    // Insertar answers the id of the new page, hence 4 after three pages, while FijarOrden and
    // Borrar answer 1 for success. An order past the end, such as 9 or 7, is no error: the page
    // becomes the last one.
    const Case cases[] = {
        {"insert with order 0 appends",
         [](PagesTest& t) { EXPECT_EQ(t.pages.Insertar("D", "", "", "", false, "", false, 0), 4); },
         "A,B,C,D"},
        {"insert at 2 moves the pages from 2 on",
         [](PagesTest& t) { EXPECT_EQ(t.pages.Insertar("D", "", "", "", false, "", false, 2), 4); },
         "A,D,B,C"},
        {"insert at 1", [](PagesTest& t) { t.pages.Insertar("D", "", "", "", false, "", false, 1); },
         "D,A,B,C"},
        {"insert past the end ends last",
         [](PagesTest& t) { t.pages.Insertar("D", "", "", "", false, "", false, 9); }, "A,B,C,D"},
        {"move the last page first", [](PagesTest& t) { EXPECT_EQ(t.pages.FijarOrden(t.Id("C"), 1), 1); },
         "C,A,B"},
        {"move the first page past the end",
         [](PagesTest& t) { EXPECT_EQ(t.pages.FijarOrden(t.Id("A"), 7), 1); }, "B,C,A"},
        {"move a page onto its own order",
         [](PagesTest& t) { EXPECT_EQ(t.pages.FijarOrden(t.Id("B"), 2), 1); }, "A,B,C"},
        {"delete the middle page", [](PagesTest& t) { EXPECT_EQ(t.pages.Borrar(t.Id("B")), 1); }, "A,C"},
        {"delete the first page", [](PagesTest& t) { EXPECT_EQ(t.pages.Borrar(t.Id("A")), 1); }, "B,C"},
        {"orders with gaps close at the next move",
         [](PagesTest& t) {
             // The target 2 means the second place, not the stored number: B, with order 7, is
             // already second, so the move changes no place and only closes the gaps.
             t.Sql("UPDATE pagddatos SET orden = orden * orden * 2 - 1");  // 1, 7, 17
             EXPECT_EQ(t.pages.FijarOrden(t.Id("B"), 2), 1);
         },
         "A,B,C"},
        {"a move of a page that does not exist only renumbers",
         [](PagesTest& t) {
             // The orders become 5, 10 and 15. Page 99 is not found, yet the call answers 1 and
             // leaves 1, 2 and 3, unlike Borrar, which answers -101 for a missing page.
             t.Sql("UPDATE pagddatos SET orden = orden * 5");
             EXPECT_EQ(t.pages.FijarOrden(99, 1), 1);
         },
         "A,B,C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from A, B, C with ids 1 to 3, so no case depends on what an
        // earlier one did.
        ThreePages();
        c.action(*this);
        EXPECT_EQ(InOrder(), c.expected);
        // The page count is the number of commas plus one: "A,B,C,D" has three commas, so the
        // orders must read "1,2,3,4". A doubled order or a gap would fail here even if the names
        // came out in the right sequence.
        EXPECT_EQ(Orders(), Dense(c.expected.count(',') + 1));
        QList<int> ids;
        EXPECT_EQ(pages.ObtenerPaginasID(ids), 1);
        EXPECT_EQ(ids.size(), c.expected.count(',') + 1);
    }
}

TEST_F(PagesTest, FirstPageOfAnEmptyTableHasIdAndOrderOne) {
    Sql("DELETE FROM pagddatos");
    // The 7 is there to be removed: the list must come back empty even when the answer is -101 for
    // no pages.
    QList<int> ids{7};
    EXPECT_EQ(pages.ObtenerPaginasID(ids), -101);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(pages.Insertar("First", "", "", "", false, "", false, 0), 1);
    EXPECT_EQ(pages.ObtenerOrden(1), 1);
}

TEST_F(PagesTest, DeletingAPageLeavesTheOtherPagesNumbersIdsAndContent) {
    ThreePages();
    // C's id is taken before the deletion, so the checks below prove that the same id still leads
    // to the same page after its order went from 3 to 2.
    const int c = Id("C");
    ASSERT_EQ(pages.Borrar(Id("A")), 1);
    EXPECT_EQ(pages.ObtenerNombre(c), "C");
    EXPECT_EQ(pages.ObtenerOrden(c), 2);
    // A new page never reuses an id that is still in use.
    EXPECT_EQ(pages.Insertar("D", "", "", "", false, "", false, 0), 4);
}

TEST_F(PagesTest, QuotesAndOtherAwkwardCharactersSurviveInsertAndUpdate) {
    // Single and double quotes could break a statement put together as text, % and _ are wildcards
    // in a LIKE, and \\n is a backslash followed by an n, not a line break. The real line break is
    // in the message.
    const QString name = "Bob's \"page\" 50% _x_ \\n";
    const QString title = "It's ''twice''";
    const QString message = QString::fromUtf8("Ñandú's\nsecond line;");
    const QString style = "B=0;3:I=4;2";
    const QString url = "http://example.com/?a='1'&b=\"2\"";
    const int id = pages.Insertar(name, title, message, style, true, url, true, 0);
    ASSERT_GT(id, 0);
    Diccionario data;
    // A key the page does not have shows that ObtenerDatos adds to the dictionary it is given and
    // does not empty it first.
    data.insert("other", "kept");
    ASSERT_EQ(pages.ObtenerDatos(id, data), 1);
    EXPECT_EQ(data.value("paginaid").toInt(), id);
    EXPECT_EQ(data.value("nombre").toString(), name);
    EXPECT_EQ(data.value("descripcion").toString(), title);
    EXPECT_EQ(data.value("mensaje").toString(), message);
    EXPECT_EQ(data.value("estilo").toString(), style);
    EXPECT_EQ(data.value("url").toString(), url);
    // This test keeps the two pages of the new survey, so order 0 appends the page as the third.
    EXPECT_EQ(data.value("orden").toInt(), 3);
    EXPECT_TRUE(data.value("fin").toBool());
    EXPECT_TRUE(data.value("irurl").toBool());
    EXPECT_EQ(data.value("other").toString(), "kept");

    // The NUL is joined on as a QChar because a string literal converted to QString would end at
    // it.
    const QString renamed = QString("O'Neil") + QChar(0) + "'s";
    // Actualizar answers the id of the page on success, not 1 as Borrar and FijarOrden do.
    ASSERT_EQ(pages.Actualizar(id, renamed, "t'", "m'", style, false, "u'", false), id);
    EXPECT_EQ(pages.ObtenerNombre(id), "O'Neil's");  // NUL characters never reach the document
    ASSERT_EQ(pages.ObtenerDatos(id, data), 1);
    EXPECT_EQ(data.value("descripcion").toString(), "t'");
    EXPECT_EQ(data.value("url").toString(), "u'");
    EXPECT_FALSE(data.value("fin").toBool());
    EXPECT_EQ(data.value("orden").toInt(), 3);  // an update leaves the order alone
}

TEST_F(PagesTest, FinalAndAddressFlagsAsTheReadersSeeThem) {
    Sql("DELETE FROM pagddatos");
    // Written by SQL because Insertar takes these flags as bool and could not be handed 2 or 5.
    // Page 2 is the one that tells the two ways of reading apart.
    Sql("INSERT INTO pagddatos (pagid, nombre, orden, fin, irurl) VALUES (1, 'one', 1, 1, 0), "
        "(2, 'two', 2, 2, 5), (3, 'three', 3, 0, 1)");
    Diccionario data;
    ASSERT_EQ(pages.ObtenerDatos(2, data), 1);
    EXPECT_FALSE(data.value("fin").toBool());  // the dictionary takes only 1 as yes
    EXPECT_FALSE(data.value("irurl").toBool());
    EXPECT_TRUE(pages.EsFinal(1));
    EXPECT_TRUE(pages.EsFinal(2));  // the single readers take anything but 0
    EXPECT_FALSE(pages.EsFinal(3));
    EXPECT_TRUE(pages.EsURL(2));
    EXPECT_TRUE(pages.EsURL(3));
    EXPECT_FALSE(pages.EsURL(1));
    // The single readers have no error code to give: a missing page, id 0 and a negative id all
    // read as an empty name or false.
    EXPECT_EQ(pages.ObtenerNombre(9), "");
    EXPECT_FALSE(pages.EsFinal(9));
    EXPECT_FALSE(pages.EsURL(9));
    EXPECT_EQ(pages.ObtenerNombre(0), "");
    EXPECT_FALSE(pages.EsFinal(-1));
}

TEST_F(PagesTest, NameTestComparesWholeNamesWithoutRegardToCase) {
    Sql("DELETE FROM pagddatos");
    // Wildcards are tried from both sides: the stored Q_1 would match QA1 if it were taken as a
    // pattern, and the asked I% would match Intro.
    Sql("INSERT INTO pagddatos (pagid, nombre, orden, fin) VALUES (1, 'Q_1', 1, 0), (2, 'Intro', 2, 0), "
        "(3, '50%', 3, 0), (4, 'Bob''s', 4, 0)");
    // The field except is the id of the page being edited, whose own name does not count, or 0 for
    // a new page. The answer is 1 for a free name, -1 for a taken one and -117 for an empty one.
    const struct {
        QString name;
        int except;
        int expected;
    } cases[] = {
        {"QA1", 0, 1},     // "_" is no wildcard
        {"I%", 0, 1},      // nor is "%"
        {"5%", 0, 1},      //
        {"50%", 0, -1},    // the name itself
        {"q_1", 0, -1},    // letter case does not count
        {"INTRO", 0, -1},  //
        {"Intro ", 0, 1},  // a trailing blank makes another name
        {"bob's", 0, -1},  // a quote in the name
        {"intro", 2, 1},   // a case-only rename of the page being edited
        {"Intro", 2, 1},   // the page keeps its own name
        {"intro", 1, -1},  // but another page may not take it
        {"", 0, -117},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(pages.ExistenNombresIguales(c.name, c.except), c.expected);
    }
}

TEST_F(PagesTest, BadArgumentsAnswerTheirCodesAndWriteNothing) {
    ThreePages();
    const QStringList before = All("SELECT * FROM pagddatos ORDER BY pagid");
    Diccionario data;
    // Neither refused group call may touch this value, so it must still be 42 at the end. A group
    // that exists without questions also answers -5, but sets the page to 0, as the next test
    // shows.
    int page = 42;
    // The cases share one set of pages, with ids 1 to 3, so 9 is a missing page. An id below 1
    // answers -103, a missing page -101, an empty name -108. "Update without name" also passes id
    // 0 and still expects -108, so the name is checked before the id.
    const struct {
        const char* what;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {"insert without name", [&] { return pages.Insertar("", "t", "", "", false, "", false, 0); }, -108},
        {"insert before the first page",
         [&] { return pages.Insertar("N", "", "", "", false, "", false, -1); }, -109},
        {"update without name", [&] { return pages.Actualizar(0, "", "", "", "", false, "", false); }, -108},
        {"update id 0", [&] { return pages.Actualizar(0, "N", "", "", "", false, "", false); }, -103},
        {"update a missing page", [&] { return pages.Actualizar(9, "N", "", "", "", false, "", false); },
         -101},
        {"delete id 0", [&] { return pages.Borrar(0); }, -103},
        {"delete a missing page", [&] { return pages.Borrar(9); }, -101},
        {"read id -1", [&] { return pages.ObtenerDatos(-1, data); }, -103},
        {"read a missing page", [&] { return pages.ObtenerDatos(9, data); }, -101},
        {"order of id 0", [&] { return pages.ObtenerOrden(0); }, -103},
        {"order of a missing page", [&] { return pages.ObtenerOrden(9); }, -101},
        {"move id 0", [&] { return pages.FijarOrden(0, 1); }, -103},
        {"move to order 0", [&] { return pages.FijarOrden(1, 0); }, -102},
        {"page of group 0", [&] { return pages.ObtenerPaginaMatriz(0, page); }, -103},
        {"page of a missing group", [&] { return pages.ObtenerPaginaMatriz(5, page); }, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(page, 42);
    EXPECT_EQ(All("SELECT * FROM pagddatos ORDER BY pagid"), before);
}

TEST_F(PagesTest, PageOfAMatrixGroupIsThePageOfItsQuestions) {
    AddQuestion(10, 2, 9);
    AddQuestion(11, 2, 9);
    Sql("INSERT INTO predmatriznombre (matid, nombre) VALUES (3, 'Grid'), (4, 'Empty')");
    Sql("INSERT INTO predmatriz (preid, matid) VALUES (10, 3), (11, 3)");
    // Starting from a value that is no page proves that the 2 and the later 0 were written by the
    // calls.
    int page = -7;
    EXPECT_EQ(pages.ObtenerPaginaMatriz(3, page), 1);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(pages.ObtenerPaginaMatriz(4, page), -5);  // a group without questions is on no page
    EXPECT_EQ(page, 0);
}

TEST_F(PagesTest, AMoveRefusedHalfWayChangesNoOrderAndKeepsOtherUnsavedWork) {
    ThreePages();
    // The commit makes the three pages the saved state, so the title set next is the only unsaved
    // change when the move fails.
    ASSERT_TRUE(db.Commit());
    Sql("UPDATE pagddatos SET titulo = 'unsaved' WHERE nombre = 'A'");
    // Moving C to the front sends A to 2 and B to 3, so the refusal strikes on B, one step of a
    // move that changes several rows.
    RefuseOn("UPDATE", "pagddatos", "NEW.orden = 3 AND OLD.nombre = 'B'");
    try {
        pages.FijarOrden(Id("C"), 1);
        FAIL() << "the refused update did not surface";
    } catch (const DBStructureException& failure) {
        EXPECT_EQ(failure.Code(), "c4m7q3");
    }
    EXPECT_EQ(InOrder(), "A,B,C");
    EXPECT_EQ(Orders(), "1,2,3");
    // Undoing the move must not roll back the whole transaction: that would also restore the
    // orders, but lose the unsaved title checked next.
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(One("SELECT titulo FROM pagddatos WHERE nombre = 'A'"), "unsaved");

    // The same holds for an insert whose move is refused: the new page is not left behind.
    EXPECT_THROW(pages.Insertar("D", "", "", "", false, "", false, 1), DBStructureException);
    // Inserting D at 1 also sends B to 3 and meets the same refusal. Had only the shifting been
    // undone, D would still be listed here.
    EXPECT_EQ(InOrder(), "A,B,C");
}

TEST_F(PagesTest, AnObjectWithoutDocumentChecksArgumentsThenFailsAtItsFirstStatement) {
    Paginas detached(nullptr);
    EXPECT_FALSE(detached.Succeeded());
    // Bad arguments are answered with their codes before the document is needed. With good ones
    // the call reaches its first statement, and the null document surfaces as an exception, not as
    // a code.
    EXPECT_EQ(detached.Insertar("", "", "", "", false, "", false, 0), -108);
    EXPECT_EQ(detached.Borrar(0), -103);
    EXPECT_THROW(detached.Borrar(1), NilObjectException);
    EXPECT_THROW(detached.Insertar("N", "", "", "", false, "", false, 0), NilObjectException);
}

}  // namespace
