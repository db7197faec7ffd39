/*
 * Drives live widgets with key presses, focus changes, menu triggers and mouse clicks, then
 * compares the text, caret, style string and enabled state that result. The tests of editing
 * fields share FieldWindow, whose second control gives the focus somewhere to go, because the undo
 * step and the menu state both follow the focus. They process pending events after a focus change,
 * before going on. Style strings list runs as letter, start and length: B=6;4 is bold for four
 * characters from position 6.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "common/text/StyleStrings.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"

namespace {

// A window with the field and a second control to move the focus to.
struct FieldWindow {
    // Must stay the first member: the field and the line edit are constructed with its address as
    // parent, and as children they are deleted by it.
    QWidget window;
    SuperTextArea* field = new SuperTextArea(&window);
    QLineEdit* other = new QLineEdit(&window);

    // Focus needs a window on screen, hence the wait. ASSERT returns from its function, which a
    // constructor does not allow, so this is an EXPECT.
    FieldWindow() {
        other->move(0, 120);
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void Focus() {
        field->setFocus();
        QCoreApplication::processEvents();
    }
    // setPlainText leaves the caret at 0. textCursor() returns a copy, so the move takes effect
    // only once the copy is set back.
    void CaretAtEnd() {
        QTextCursor caret = field->textCursor();
        caret.movePosition(QTextCursor::End);
        field->setTextCursor(caret);
    }
    int Caret() const { return field->textCursor().position(); }
};

}  // namespace

// Undo and redo switch between two states, text and caret together: xy with the caret at 2, and
// xya with the caret at 3.
TEST(SuperTextArea, UndoAndRedoOneKeyInTurn) {
    FieldWindow w;
    w.field->setPlainText(QStringLiteral("xy"));
    w.Focus();
    w.CaretAtEnd();
    QTest::keyClick(w.field, Qt::Key_A);
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("xya"));
    QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("xy"));
    EXPECT_EQ(w.Caret(), 2);
    QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("xya"));
    EXPECT_EQ(w.Caret(), 3);
    w.field->HacerUndo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("xy"));

    // After an arrow key there is nothing left to undo.
    QTest::keyClick(w.field, Qt::Key_B);
    // B gave xyb, so the undo before it had also put the caret back at 2. Left changes no text,
    // yet as the latest key it ends the step that B made.
    QTest::keyClick(w.field, Qt::Key_Left);
    w.field->HacerUndo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("xyb"));
}

TEST(SuperTextArea, LeavingTheFieldForgetsTheStepAndOwnersMayConsumeKeys) {
    FieldWindow w;
    w.Focus();
    QTest::keyClicks(w.field, QStringLiteral("ab"));
    w.other->setFocus();
    QCoreApplication::processEvents();
    w.Focus();
    w.field->HacerUndo();
    w.field->HacerRedo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("ab"));

    // Digits only: a refused key changes nothing, and leaves nothing to undo.
    w.field->OnKeyDown = [](const QString& key) { return !key.at(0).isDigit() && key.at(0).unicode() >= 32; };
    // Returning true consumes the key: x is no digit and its code is at least 32, so it is
    // refused, while 5 and control characters pass.
    QTest::keyClick(w.field, Qt::Key_X);
    QTest::keyClick(w.field, Qt::Key_5);
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("ab5"));
    // The refused y still ends the step made by 5, so undo leaves ab5 and does not go back to ab.
    QTest::keyClick(w.field, Qt::Key_Y);
    w.field->HacerUndo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("ab5"));
}

TEST(SuperTextArea, AChangeWithoutAKeyIsUndoneWithTheLastKey) {
    FieldWindow w;
    w.Focus();
    QTest::keyClick(w.field, Qt::Key_A);
    // No key comes with this insertion, so undo still leads to the empty text from before A, while
    // redo leads to the latest text.
    w.field->insertPlainText(QStringLiteral(" pasted"));
    w.field->HacerUndo();
    EXPECT_EQ(w.field->toPlainText(), QString());
    w.field->HacerRedo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("a pasted"));
}

TEST(SuperTextArea, UndoAndRedoRestoreTheStyles) {
    FieldWindow w;
    w.field->setPlainText(QStringLiteral("word"));
    ModFuncionesGenerales::StyleEditField(w.field->document(), QStringLiteral("B=0;4"));
    w.Focus();
    w.CaretAtEnd();
    QTest::keyClicks(w.field, QStringLiteral("s"));
    w.field->selectAll();
    // Italic is set without a key in the field, so it joins the step of the typed s: one undo
    // takes back both, one redo restores both.
    w.field->ToggleSelectionItalic();
    EXPECT_EQ(w.field->Content().styles, QStringLiteral("B=0;5:I=0;5"));
    w.field->HacerUndo();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("word"));
    EXPECT_EQ(w.field->Content().styles, QStringLiteral("B=0;4"));
    w.field->HacerRedo();
    EXPECT_EQ(w.field->Content().styles, QStringLiteral("B=0;5:I=0;5"));
}

TEST(SuperTextArea, TheEditMenuActsOnTheFocusedField) {
    FieldWindow w;
    QAction selectAll;
    QAction undo;
    QAction redo;
    // A new QAction is enabled, so it is switched off here for the later check to prove that
    // focusing the field enables it.
    undo.setEnabled(false);
    SuperTextArea::ConnectEditMenu(&selectAll, &undo, &redo);
    w.other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(undo.isEnabled());
    w.Focus();
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    QTest::keyClick(w.field, Qt::Key_Q);
    undo.trigger();
    EXPECT_EQ(w.field->toPlainText(), QString());
    redo.trigger();
    EXPECT_EQ(w.field->toPlainText(), QStringLiteral("q"));
    w.other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(redo.isEnabled());
}

TEST(SuperLineUndo, AOneLineFieldUndoesOneKeyByItsKeysAndTheEditMenuUntilItIsLeft) {
    FieldWindow w;
    auto* line = new QLineEdit(&w.window);
    line->move(0, 150);
    // A child added after its parent was shown stays hidden until shown itself, and a hidden
    // widget cannot take the focus.
    line->show();
    SuperLineUndo::Attach(line);
    QAction selectAll;
    QAction undo;
    QAction redo;
    SuperTextArea::ConnectEditMenu(&selectAll, &undo, &redo);
    line->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(undo.isEnabled());
    QTest::keyClicks(line, QStringLiteral("qr"));
    undo.trigger();
    EXPECT_EQ(line->text(), QStringLiteral("q"));
    redo.trigger();
    EXPECT_EQ(line->text(), QStringLiteral("qr"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("q"));
    EXPECT_EQ(line->cursorPosition(), 1);

    // The step is forgotten once the field is left; a plain field keeps the menu off.
    QTest::keyClick(line, Qt::Key_S);
    w.other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(undo.isEnabled());
    line->setFocus();
    QCoreApplication::processEvents();
    undo.trigger();
    EXPECT_EQ(line->text(), QStringLiteral("qs"));
}

TEST(ccStyle, TogglesFollowTheSelectionAndSwitchItsStyle) {
    QWidget window;
    auto* bar = new ccStyle(&window);
    bar->resize(311, 150);
    window.resize(320, 160);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(bar->bbScore()->isHidden());
    SuperTextArea* ef = bar->ef();
    ef->setPlainText(QStringLiteral("plain bold"));
    ModFuncionesGenerales::StyleEditField(ef->document(), QStringLiteral("B=6;4"));
    ef->setFocus();
    QSignalSpy selChanges(bar, &ccStyle::efSelChange);

    QTextCursor cursor = ef->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    ef->setTextCursor(cursor);
    EXPECT_TRUE(bar->bbBold()->isChecked());
    EXPECT_FALSE(bar->bbItalic()->isChecked());
    // Without KeepAnchor the anchor moves too, so the selection collapses to a caret inside the
    // plain word.
    cursor.setPosition(2);
    ef->setTextCursor(cursor);
    EXPECT_FALSE(bar->bbBold()->isChecked());
    EXPECT_GE(selChanges.count(), 2);

    // A click on a toggle leaves the focus and the selection in the text.
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    ef->setTextCursor(cursor);
    QTest::mouseClick(bar->bbUnderline(), Qt::LeftButton);
    EXPECT_TRUE(ef->hasFocus());
    EXPECT_EQ(ef->textCursor().selectedText(), QStringLiteral("plain"));
    EXPECT_EQ(ef->Content().styles, QStringLiteral("U=0;5:B=6;4"));
}

TEST(ccStyle, ScorePlaceholdersGoInAtTheCaretKeepingTheStyles) {
    ccStyle bar;
    SuperTextArea* ef = bar.ef();
    // start is the anchor, end the caret. Rows 0 to 2 each choose a placeholder; row 7 chooses
    // none and changes nothing. In the third case the selected ab is kept: the placeholder goes in
    // before it, and the caret ends after its 18 characters.
    const struct {
        const char* text;
        int start, end, row;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, 0, "%%OVS_Score%%", 13},
        {"ab", 1, 1, 1, "a%%OVS_ScorePercentage%%b", 24},
        {"ab", 0, 2, 2, "%%OVS_ScoreTotal%%ab", 18},
        {"ab", 1, 1, 7, "ab", 1},
    };
    for (const auto& c : cases) {
        ef->setPlainText(QString::fromLatin1(c.text));
        QTextCursor cursor = ef->textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        ef->setTextCursor(cursor);
        bar.InsertScore(c.row);
        EXPECT_EQ(ef->toPlainText(), QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(ef->textCursor().position(), c.caret) << c.text;
        EXPECT_FALSE(ef->textCursor().hasSelection());
    }
    ef->setPlainText(QStringLiteral("bold plain"));
    ModFuncionesGenerales::StyleEditField(ef->document(), QStringLiteral("B=0;4:I=5;5"));
    QTextCursor cursor = ef->textCursor();
    cursor.setPosition(4);
    ef->setTextCursor(cursor);
    // The 13 characters go in at the end of the bold run and become bold, so its length grows to 4
    // + 13 = 17. The italic run moves from 5 to 18.
    bar.InsertScore(0);
    EXPECT_EQ(ef->toPlainText(), QStringLiteral("bold%%OVS_Score%% plain"));
    EXPECT_EQ(ef->Content().styles, QStringLiteral("B=0;17:I=18;5"));
}

TEST(SmallControls, ArrowCornersAndRightAlignedLabels) {
    // Orientations 0 to 3 point right, left, up and down. Other values give three equal points, a
    // triangle without area.
    const struct {
        int orientation;
        QPolygon corners;
    } cases[] = {
        {0, QPolygon({QPoint(0, 0), QPoint(7, 5), QPoint(0, 10)})},
        {1, QPolygon({QPoint(0, 5), QPoint(8, 0), QPoint(8, 10)})},
        {2, QPolygon({QPoint(5, 0), QPoint(10, 8), QPoint(0, 8)})},
        {3, QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(5, 8)})},
        {4, QPolygon({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)})},
        {-1, QPolygon({QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopupArrowSuper::Corners(c.orientation), c.corners) << c.orientation;
    }
    PopupArrowSuper arrow;
    EXPECT_EQ(arrow.Orientacion(), 0);
    arrow.SetOrientacion(3);
    EXPECT_EQ(arrow.Orientacion(), 3);
    clsSuperStaticText label(QStringLiteral("Name:"));
    EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}
