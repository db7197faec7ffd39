/*
 * Drives the list boxes with simulated clicks and keys and compares the cell texts, tags and
 * signals that come out. Clicks are aimed at places computed from the laid-out rows and headings,
 * so a list has to be given its columns and be shown before the first one. Column reads a whole
 * column at once, which lets one comparison check the order and the number of rows. For value
 * menus a scripted subclass answers in the user's place, since a real menu would wait for input;
 * dropped text is passed straight to the list's handler.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "common/text/InputChecks.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SortableListbox.h"

namespace {

// Shows a list on the offscreen screen so that its rows have their places.
template <typename List>
void Show(List& list, int columns) {
    list.setColumnCount(columns);
    list.resize(420, 300);
    list.show();
    // ASSERT_TRUE can stand only in a function that returns void, which is why Show returns
    // nothing. A failure leaves Show, but the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
}

// The click goes to the heading's viewport, the widget that receives the mouse events. The point
// lies 5 pixels inside the section at half height, and sectionViewportPosition already allows for
// scrolling. The list must be laid out first.
template <typename List>
void ClickHeading(List& list, int column) {
    QHeaderView* header = list.header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Goes by ListCount, so children of expanded folders are included, and so is the empty new-entry
// row of a constants list: three filled rows give four texts there.
QStringList Column(const ListboxBase& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.ListCount(); ++row) {
        texts << list.Cell(row, column);
    }
    return texts;
}

// A constants list whose value menu answers by caption instead of showing itself.
class ScriptedConstantsListbox : public ConstantsListbox {
  public:
    QString choose;  // the caption to choose; empty dismisses the menu
    // Grows with each menu and is not reset here. A test that wants to see that no menu opened has
    // to clear it first or check it before the first menu.
    QStringList shownCaptions;
    QStringList checkedCaptions;
    QRect shownAt;  // where the menu would stand on the screen

  protected:
    // Called in place of putting the menu on the screen. It notes the captions, the ticked ones
    // and the rectangle the menu would cover, then returns the action whose caption equals choose,
    // or null as if the user had dismissed the menu. The size is the menu's hint, because it is
    // never laid out on the screen.
    QAction* ShowValueMenu(QMenu& menu, const QPoint& globalPoint) override {
        shownAt = QRect(globalPoint, menu.sizeHint());
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shownCaptions << action->text();
            if (action->isChecked()) {
                checkedCaptions << action->text();
            }
            if (action->text() == choose) {
                chosen = action;
            }
        }
        return chosen;
    }
};

// Gives a point in viewport coordinates, xFromLeft pixels from the cell's left edge and at half
// the row's height. The index is asked for without a parent, so row counts top-level rows only; do
// not use it on lists with expanded folders.
QPoint CellPoint(const ListboxBase& list, int row, int column, int xFromLeft = 5) {
    const QRect rect = list.visualRect(list.model()->index(row, column));
    return QPoint(rect.left() + xFromLeft, rect.center().y());
}

}  // namespace

TEST(SortableListbox, HeadingClicksSortByTheColumnsTagsAndTurnTheDirection) {
    SortableListbox list;
    Show(list, 3);
    for (const QStringList& row :
         {QStringList{"10", "31/12/2009", "banana"}, QStringList{"9", "15/02/2010", "Apple"},
          QStringList{"", "01/02/2010", "cherry"}}) {
        list.AddRow(row);
    }
    // With tag 1 the empty cell counts as 0 and comes before 9 and 10; as text, "10" would come
    // before "9". Tag "23" reads the second column as day, month, year.
    list.SetColumnTag(0, 1);
    list.SetColumnTag(1, QStringLiteral("23"));
    QSignalSpy sorted(&list, &SortableListbox::SortColumn);

    ClickHeading(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"", "9", "10"}));
    ClickHeading(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"10", "9", ""}));
    // A click on another column starts ascending again, even though the last sort was descending.
    // The order is 31 December 2009, 1 February 2010, 15 February 2010, which neither the days nor
    // the plain text would give.
    ClickHeading(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList{"31/12/2009", "01/02/2010", "15/02/2010"}));
    ClickHeading(list, 2);
    EXPECT_EQ(Column(list, 2), (QStringList{"Apple", "banana", "cherry"}));
    // Rows move whole.
    EXPECT_EQ(Column(list, 0), (QStringList{"9", "10", ""}));
    // One signal for each click so far, the second click on the same heading included; its first
    // argument is the column.
    ASSERT_EQ(sorted.count(), 4);
    EXPECT_EQ(sorted.at(3).at(0).toInt(), 2);

    // An owner that orders the rows itself keeps its order.
    list.OnDespuesSort = [&list] {
        // The hook may replace the rows altogether. By returning true it claims the ordering for
        // itself, so z stays above a, as added here.
        list.DeleteAllRows();
        list.AddRow({"z"});
        list.AddRow({"a"});
        return true;
    };
    ClickHeading(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"z", "a"}));
}

TEST(SortableListbox, ColumnTagsBelongToColumnNumbers) {
    SortableListbox list;
    list.setColumnCount(4);
    list.SetColumnTag(0, 1);
    list.SetColumnTag(4, 1);  // no such column
    // The columns run from 0 to 3, so the tag set for 4 is dropped. A column outside the range and
    // one without a tag both read as an empty string, not as an invalid value.
    EXPECT_EQ(list.GetColumnTag(4), QVariant(QString()));
    EXPECT_EQ(list.GetColumnTag(3), QVariant(QString()));
    EXPECT_EQ(list.GetColumnTag(0), QVariant(1));
    // Tags describe columns, not rows, so emptying the list leaves them alone; the call with -1
    // below is what drops them.
    list.DeleteAllRows();
    EXPECT_EQ(list.GetColumnTag(0), QVariant(1));
    list.ColumnTagPositions(-1);
    EXPECT_EQ(list.GetColumnTag(0), QVariant(QString()));
}

TEST(ListboxBase, RowsAreCountedFlatThroughExpandedFolders) {
    SortableListbox list;
    Show(list, 1);
    QTreeWidgetItem* page = list.AddRow({"Page 1"});
    auto* first = new QTreeWidgetItem(page, QStringList{"Question 1"});
    new QTreeWidgetItem(page, QStringList{"Question 2"});
    list.AddRow({"Page 2"});
    EXPECT_EQ(list.ListCount(), 2);
    page->setExpanded(true);
    // Children count only while their folder is open: 2 rows before, 4 now, numbered Page 1,
    // Question 1, Question 2, Page 2 from 0 to 3.
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.RowOf(first), 1);
    EXPECT_EQ(list.Cell(3, 0), QStringLiteral("Page 2"));
    list.SetListIndex(2);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.currentItem()->text(0), QStringLiteral("Question 2"));
    // Flat row 2 is Question 2, a child of Page 1. The new row takes its place under the same
    // parent, so the page grows to three children instead of the list getting a third page.
    list.InsertRow(2, {"Question 1b"});
    EXPECT_EQ(page->childCount(), 3);
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("Question 1b"));
    EXPECT_EQ(list.RowItem(9), nullptr);
    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ConstantsListbox, PlusAddsARowAboveTheNewEntryRowAndMinusRemovesOne) {
    ConstantsListbox list;
    Show(list, 3);
    // The new-entry row is there from the start, before anything has been added.
    EXPECT_EQ(list.ListCount(), 1);
    list.ColumnasPupUp({1, 2});
    QSignalSpy added(&list, &ConstantsListbox::RowAdded);
    QList<int> asked;
    bool refuse = false;
    list.OnRowCountChange = [&](int row) {
        // The row is noted before the answer is given, so refused requests appear in the list as
        // well. Returning true refuses the change.
        asked << row;
        return refuse;
    };

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    ASSERT_EQ(list.ListCount(), 2);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toInt(), 0);
    // A row made by plus gets the popup mark in each column named in ColumnasPupUp. The new-entry
    // row, now row 1, carries none.
    EXPECT_EQ(list.CellTag(0, 1), QVariant(QStringLiteral("TienePopup")));
    EXPECT_EQ(list.CellTag(0, 2), QVariant(QStringLiteral("TienePopup")));
    EXPECT_EQ(list.CellTag(1, 1), QVariant());
    list.SetCell(0, 1, QStringLiteral("first"));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 1, 0));
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(added.at(1).at(0).toInt(), 1);
    EXPECT_EQ(Column(list, 1), (QStringList{"first", "", ""}));

    // Refused: nothing changes, for plus and for minus.
    refuse = true;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    EXPECT_EQ(list.ListCount(), 3);
    // Two plus clicks on rows 0 and 1, then the refused plus on row 2 and the refused minus on row
    // 0. The owner is asked before anything changes, for adding and for removing alike.
    EXPECT_EQ(asked, (QList<int>{0, 1, 2, 0}));
    refuse = false;

    // A press on minus, dragged to another row and released there, removes nothing.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 1, 0));
    EXPECT_EQ(list.ListCount(), 3);
    // Released on the row it went down on: the row goes.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    // Before the click the column held "first" and two empty cells. Losing row 0 leaves one empty
    // added row and the new-entry row.
    EXPECT_EQ(Column(list, 1), (QStringList{"", ""}));
    // A press on the button column selects nothing.
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ConstantsListbox, TypingIntoTheNewEntryRowAddsARow) {
    ConstantsListbox list;
    Show(list, 2);
    list.SetColumnType(1, ListboxBase::TypeEditable);
    list.ColumnasPupUp({1});
    QSignalSpy added(&list, &ConstantsListbox::RowAdded);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 1));
    // The click opens an editor inside the cell and gives it the focus, so the focus widget is how
    // the test gets hold of it. If it were still the list, the keys below would not reach an
    // editor.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &list);
    QTest::keyClicks(editor, QStringLiteral("Yes"));
    // CellText already gives the typed text while the editor is open, before Return has been
    // pressed.
    EXPECT_EQ(list.CellText(0, 1), QStringLiteral("Yes"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over once the key is done

    ASSERT_EQ(list.ListCount(), 2);
    // The typed text stays in row 0, which becomes an ordinary row, and a fresh empty new-entry
    // row appears below it.
    EXPECT_EQ(Column(list, 1), (QStringList{"Yes", ""}));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toInt(), 0);
    EXPECT_EQ(list.CellTag(0, 1), QVariant(QStringLiteral("TienePopup")));

    // A refusal leaves the new-entry row empty.
    list.OnRowCountChange = [](int) { return true; };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 1, 1));
    ASSERT_NE(QApplication::focusWidget(), &list);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("No"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Column(list, 1), (QStringList{"Yes", ""}));
}

TEST(ConstantsListbox, SortingMovesWholeRowsAndKeepsTheNewEntryRowLast) {
    ConstantsListbox list;
    Show(list, 3);
    const QStringList rows[] = {{"", "B", "2"}, {"", "A", "3"}, {"", "C", "1"}};
    for (int i = 0; i < 3; ++i) {
        // In round i there are already i filled rows, so row i is the new-entry row and the click
        // is on its plus. Afterwards row i is the added row that the calls below fill.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, i, 0));
        list.SetCell(i, 1, rows[i].at(1));
        list.SetCell(i, 2, rows[i].at(2));
        list.SetCellTag(i, 1, rows[i].at(1).toLower());
        // Cell tags, row tags and a cell type are set besides the texts, to show that sorting
        // carries them along. The row tag holds the place before sorting: A was added second, so
        // RowTag(0) must be 1 once A stands first.
        list.SetRowTag(i, i);
    }
    list.SetCellType(0, 2, ListboxBase::TypeCheckBox);

    ClickHeading(list, 1);
    // An empty text would come first in ascending order if the new-entry row took part in the
    // sort; it stays last in both directions.
    EXPECT_EQ(Column(list, 1), (QStringList{"A", "B", "C", ""}));
    EXPECT_EQ(Column(list, 2), (QStringList{"3", "2", "1", ""}));
    EXPECT_EQ(list.CellTag(0, 1), QVariant(QStringLiteral("a")));
    EXPECT_EQ(list.RowTag(0), QVariant(1));
    // The check box was set in row 0, whose text is B. B now stands in row 1, and the cell type
    // has moved with it.
    EXPECT_EQ(list.CellType(1, 2), ListboxBase::TypeCheckBox);
    ClickHeading(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList{"C", "B", "A", ""}));
    ClickHeading(list, 2);
    EXPECT_EQ(Column(list, 2), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(Column(list, 1), (QStringList{"C", "B", "A", ""}));
    EXPECT_EQ(list.Cell(3, 1), QString());

    // Drag reordering refuses the new-entry row and its place.
    list.SetListIndex(0);
    EXPECT_FALSE(list.ReorderSelectedRow(3));
    EXPECT_TRUE(list.ReorderSelectedRow(2));
    // Row 0, which held C, was taken out and put at position 2, so B and A each moved up one.
    EXPECT_EQ(Column(list, 1), (QStringList{"B", "A", "C", ""}));
    list.SetListIndex(3);
    EXPECT_FALSE(list.ReorderSelectedRow(0));
    list.SetListIndex(-1);
    EXPECT_FALSE(list.ReorderSelectedRow(0));
}

TEST(ConstantsListbox, ValueMenuWritesTheChoiceIntoTheCell) {
    ScriptedConstantsListbox list;
    Show(list, 3);
    list.ColumnasPupUp({1});
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    // Plays the owner, who fills the menu when a cell is clicked: ReiniciarItems drops the old
    // entries, then Items gives captions, the values belonging to them and the caption to tick.
    // Clicks in other columns leave the menu empty.
    QObject::connect(&list, &ConstantsListbox::CellClick, &list, [&list](int, int column) {
        list.ReiniciarItems();
        if (column == 1) {
            list.Items({"Equal to", "Tom && Jerry", "Empty"}, {1, 2, QString()}, QStringLiteral("Equal to"));
        }
    });
    QSignalSpy selected(&list, &ConstantsListbox::ItemSelected);
    // The distance from the cell's left edge to a point 4 pixels short of its right edge, where
    // the arrow takes clicks.
    const int arrowX = list.columnWidth(1) - 4;

    // Left of the arrow: only the owner's CellClick.
    list.choose = QStringLiteral("Tom && Jerry");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 1));
    EXPECT_EQ(selected.count(), 0);
    EXPECT_TRUE(list.shownCaptions.isEmpty());

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 1, arrowX));
    EXPECT_EQ(list.shownCaptions, (QStringList{"Equal to", "Tom && Jerry", "Empty"}));
    EXPECT_EQ(list.checkedCaptions, QStringList{"Equal to"});
    ASSERT_EQ(selected.count(), 1);
    // In a menu caption "&&" stands for one visible ampersand. The cell gets the text as the user
    // sees it, while the signal passes the caption on as it was given, and the cell's tag becomes
    // the value at the same place in the list, here 2.
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(selected.at(0).at(2).toString(), QStringLiteral("Tom && Jerry"));
    EXPECT_EQ(list.CellTag(0, 1), QVariant(2));

    // A value with an empty text takes the arrow away; the new-entry row opens no menu.
    list.choose = QStringLiteral("Empty");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 1, arrowX));
    EXPECT_EQ(list.CellTag(0, 1).toString(), QString());
    // The captions of the earlier menus are still in here and would hide whether the next click
    // opens one.
    list.shownCaptions.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 1, 1, arrowX));
    EXPECT_TRUE(list.shownCaptions.isEmpty());
    // Dismissed: nothing changes.
    list.choose.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 1, arrowX));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("Empty"));
    EXPECT_EQ(selected.count(), 2);

    list.ColocarPopup(0, 2);
    // ColocarPopup writes this mark with a capital U, while rows added by plus carry "TienePopup".
    // Code that compares the tag has to allow for both spellings.
    EXPECT_EQ(list.CellTag(0, 2), QVariant(QStringLiteral("TienePopUp")));
    list.QuitarPopup(0, 2);
    EXPECT_EQ(list.CellTag(0, 2).toString(), QString());
}

// The value menu of the last column opens over the list's window, ending at the column's arrow,
// and below the click; it never starts right of the window, beside it.
TEST(ConstantsListbox, TheValueMenuOpensOverItsWindowEndingAtTheArrow) {
    // Declared before the list on purpose: locals are destroyed in reverse order, so the list
    // leaves its parent first. The other way round the dialog would try to delete a child that
    // lives on the stack.
    QWidget dialog;
    dialog.resize(460, 320);
    ScriptedConstantsListbox list;
    list.setParent(&dialog);
    list.setGeometry(20, 10, 420, 300);
    list.setColumnCount(3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    list.ColumnasPupUp({2});
    list.setColumnWidth(1, 150);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 0));
    list.Items({"Yes, every day of the week", "No"}, {1, 2}, QStringLiteral("No"));
    const int width = list.columnWidth(2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellPoint(list, 0, 2, width - 4));
    ASSERT_FALSE(list.shownAt.isNull());
    const QRect column = list.visualRect(list.model()->index(0, 2));
    // The column's right edge at half the row's height, in screen coordinates: the corner at which
    // the menu's top right should stand.
    const QPoint edge = list.viewport()->mapToGlobal(QPoint(column.left() + width, column.center().y()));
    // QRect::right() is left + width - 1, the last pixel inside, hence the + 1 to compare with the
    // edge.
    EXPECT_EQ(list.shownAt.right() + 1, edge.x()) << "it ends at the arrow";
    EXPECT_EQ(list.shownAt.top(), edge.y());
    EXPECT_GE(list.shownAt.left(), dialog.geometry().left());
    EXPECT_LE(list.shownAt.right(), dialog.geometry().right());
}

TEST(ConstantsListbox, TextDroppedFromOutsideGoesToTheOwnerWhenAccepted) {
    // Qt hands drops only to the target of a running drag; the test calls the list's handler.
    struct DropTarget : ConstantsListbox {
        using ConstantsListbox::dropEvent;
    } list;
    Show(list, 2);
    QStringList dropped;
    QObject::connect(&list, &ConstantsListbox::DropObject, &list, [&dropped](const QMimeData* data) {
        // The data is read inside the handler and only the resulting list is kept. DropEnLista
        // turns the two lines of text into two entries.
        dropped = ModFuncionesGenerales::DropEnLista(data);
    });
    QMimeData data;
    data.setText(QStringLiteral("Yes\nNo"));
    const auto drop = [&] {
        // Each drop gets a new event, because an event keeps whether it was accepted and would
        // carry that into the second drop.
        QDropEvent event(QPointF(40, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        list.dropEvent(&event);
    };
    drop();
    // Drops are off until AcceptTextAndFileDrops(true); the same event then reaches the owner.
    EXPECT_TRUE(dropped.isEmpty());
    list.AcceptTextAndFileDrops(true);
    drop();
    EXPECT_EQ(dropped, (QStringList{"Yes", "No"}));
    // The list adds no rows for dropped text itself, so only the new-entry row is there. Making
    // rows of it is up to the owner.
    EXPECT_EQ(list.ListCount(), 1);
}
