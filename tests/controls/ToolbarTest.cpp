/*
 * Drives a real DWToolbar with synthetic mouse and key events and checks its items, geometry and
 * signals, then does the same for its customise window and for bars filled from stored
 * preferences. Interactive tests build a BarWindow, add items, call Open and click at x positions
 * worked out from the item widths. Pop-up menus and modal windows are answered from timers, so a
 * MenuPicker or CustomizeWindowPlayer has to exist before the click that opens them. QSignalSpy
 * objects count what the bar emits from the moment they are made. The filling tests change a bar,
 * write its layout into a clsPreferencias and read it back from there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ToolbarModes.h"
#include "controls/widgets/DWToolBarButton.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarDynamicSpace.h"
#include "controls/widgets/DWToolBarFixedSpace.h"
#include "controls/widgets/DWToolBarSeparator.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"
#include "controls/widgets/ToolbarFilling.h"
#include "preferences/clsPreferencias.h"
#include "support/TestSupport.h"

namespace {

// An item of a fixed width, for layouts that do not depend on fonts.
class Block : public DWToolBarItem {
  public:
    // Caption and width go straight into the base class's fields, so positions can be reckoned by
    // hand: with two blocks of 40 in front, the third item starts 80 pixels after the first.
    Block(const QString& caption, int width) {
        pCaption = caption;
        pWidth = width;
    }
    int clicks = 0;

  protected:
    // Returning false leaves the bar free to raise its own signal: after one click both this
    // counter and the bar's Action count stand at 1.
    bool ActionEvent() override {
        ++clicks;
        return false;
    }
};

// Items are held by shared pointer, so a test can keep its own handle and inspect the item after
// the bar has handled a click.
std::shared_ptr<Block> MakeBlock(const char* caption, int width) {
    return std::make_shared<Block>(QString::fromLatin1(caption), width);
}

// A bar in a window, the window's other control below it.
struct BarWindow {
    // Declared before bar and below because their initialisers take its address. Both are its
    // child widgets and are deleted with it, which is why they are plain pointers.
    QWidget window;
    DWToolbar* bar = new DWToolbar(&window);
    QWidget* below = new QWidget(&window);

    explicit BarWindow(int width = 400) {
        window.resize(width, 200);
        // The bar keeps the height it chose for its mode; only the position and the width are set
        // here.
        bar->setGeometry(0, 0, width, bar->height());
        // Starts at 80, below a bar of 56, so a test can tell by how much the bar moved it: a bar
        // that shrinks by 25 leaves it at 55.
        below->setGeometry(0, 80, width, 100);
    }
    // Call this after adding the items and before clicking. A failed ASSERT_TRUE leaves this
    // function alone, not the calling test, though the test is still marked as failed.
    void Open() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Takes the width from the shown window, in case showing it changed the size asked for in
        // the constructor.
        bar->setGeometry(0, 0, window.width(), bar->height());
    }
    // Clicks halfway down the bar's present height, so the same x works in modes of different
    // heights.
    void Click(int x, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(bar, Qt::LeftButton, modifiers, QPoint(x, bar->height() / 2));
    }
};

// Answers the next pop-up menu from the event loop: picks the row that bears the text, or
// dismisses the menu (empty text); keeps the rows it offered. Gives up when it goes out of scope.
class MenuPicker {
  public:
    // The first look at the screen is queued with no delay and runs once an event loop turns,
    // which may be the menu's own loop inside the click.
    explicit MenuPicker(const QString& text) : state_(std::make_shared<State>()) {
        state_->text = text;
        Arm(state_, 0);
    }
    // A timer may still be pending here. It holds its own reference to the state, finds done set
    // and stops, so it cannot answer a menu that belongs to a later part of the test.
    ~MenuPicker() { state_->done = true; }
    const QStringList& Rows() const { return state_->rows; }
    // The rows offered with a check mark, and which rows were separators.
    const QStringList& Checked() const { return state_->checked; }
    // Needed besides Rows() because a row whose text is "-" and a separator look the same there.
    const QList<bool>& Separators() const { return state_->separators; }
    bool Shown() const { return state_->shown; }

  private:
    // Shared between the picker and its timer callbacks, so a callback that runs after the picker
    // is gone still has valid memory to read.
    struct State {
        QString text;
        QStringList rows;
        QStringList checked;
        QList<bool> separators;
        bool shown = false;
        bool done = false;
    };
    // Looks for an active pop-up menu and, while there is none, queues itself again every 10 ms.
    // It ends when a menu has been answered or the picker has set done.
    static void Arm(const std::shared_ptr<State>& state, int delay) {
        QTimer::singleShot(delay, [state] {
            if (state->done) {
                return;
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                Arm(state, 10);
                return;
            }
            // Set before the menu is touched, so one picker answers one menu at most.
            state->done = state->shown = true;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                state->rows.append(action->isSeparator() ? QStringLiteral("-") : action->text());
                state->separators.append(action->isSeparator());
                if (action->isChecked()) {
                    state->checked.append(action->text());
                }
                // Compares the action's own text, not the "-" recorded for separators above. There
                // is no early exit, because the remaining rows still have to be recorded; of two
                // rows with equal text the later one is chosen.
                if (!state->text.isEmpty() && action->text() == state->text) {
                    chosen = action;
                }
            }
            if (chosen != nullptr) {
                // Return triggers the active action, so the row has to be made active first. This
                // takes the same path as a user's keyboard choice and also closes the menu.
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // Reached with an empty text and also when no row bears the text, so a wrong
                // caption shows up as a missing choice and not as a test that hangs.
                menu->close();
            }
        });
    }
    std::shared_ptr<State> state_;
};

// Works in the next customise window from the event loop, then closes it with OK.
class CustomizeWindowPlayer {
  public:
    // The function sits behind a shared pointer that each queued timer copies, so it stays alive
    // for the callback whatever happens to the player.
    explicit CustomizeWindowPlayer(std::function<void(DWToolbarSupportCustomizeWindow&)> play)
        : play_(std::make_shared<std::function<void(DWToolbarSupportCustomizeWindow&)>>(std::move(play))) {
        Arm(play_);
    }

  private:
    using Play = std::shared_ptr<std::function<void(DWToolbarSupportCustomizeWindow&)>>;
    // Polls every 10 ms until the active modal widget is a customise window. Other modal widgets
    // are passed over, because the cast yields null for them.
    static void Arm(const Play& play) {
        QTimer::singleShot(10, [play] {
            auto* window = qobject_cast<DWToolbarSupportCustomizeWindow*>(QApplication::activeModalWidget());
            if (window == nullptr) {
                Arm(play);
                return;
            }
            (*play)(*window);
            // Runs after the test's own work has returned. Closing the window ends its modal loop
            // and lets the click that opened it return to the test.
            QTest::mouseClick(window->SaveButton(), Qt::LeftButton);
        });
    }
    Play play_;
};

// Lists the items in bar order, without the hidden ones, so comparing this list checks order and
// membership in one go.
QStringList Captions(const DWToolbar& bar) {
    QStringList captions;
    for (int i = 0; i < bar.Count(); ++i) {
        captions << bar.Item(i)->Caption();
    }
    return captions;
}

// A button's rows: their texts, and the entry ids they carry.
QStringList RowTexts(const DWToolBarButtonWithMenu& button) {
    QStringList texts;
    for (const SupportMenuRow& row : button.Rows()) {
        texts << (row.separator ? QStringLiteral("-") : row.text);
    }
    return texts;
}

// A row without a number gives 0, since QVariant::toInt returns 0 when it cannot convert.
QList<int> RowValues(const DWToolBarButtonWithMenu& button) {
    QList<int> values;
    for (const SupportMenuRow& row : button.Rows()) {
        values << row.value.toInt();
    }
    return values;
}

// The tags are the ids under which a filled bar stores its items; the filling tests expect -1
// where a separator stands.
QList<int> Tags(const DWToolbar& bar) {
    QList<int> tags;
    for (int i = 0; i < bar.Count(); ++i) {
        tags << bar.Item(i)->Tag.toInt();
    }
    return tags;
}

}  // namespace

namespace {

// A drag step with the left button held, as the window system reports it.
void Drag(DWToolbar* bar, int x, Qt::KeyboardModifiers modifiers) {
    // The event is built by hand because QTest::mouseMove takes no modifiers, and a drag with Ctrl
    // must carry them. A move event names no button of its own; the held one is in the buttons
    // argument.
    const QPoint point(x, bar->height() / 2);
    QMouseEvent move(QEvent::MouseMove, point, bar->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(bar, &move);
}

// The wait ends on the event; the limit only ends a test that would hang, however busy the
// machine is.
bool WaitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 60000);
}

}  // namespace

// Checks what a bar starts with, then the overflow. The widths decide it: 40 + 50 = 90 fits into
// 104, while 40 + 50 + 60 = 150 does not.
TEST(DWToolbar, ANewBarHoldsOnlyItsSpareSeparatorAndSpaces) {
    BarWindow w(130);
    w.Open();
    DWToolbar* bar = w.bar;
    EXPECT_EQ(bar->Count(), 0);
    ASSERT_EQ(bar->HiddenItems.size(), 3);
    EXPECT_NE(qobject_cast<DWToolBarSeparator*>(bar->HiddenItems.at(0).get()), nullptr);
    EXPECT_EQ(bar->HiddenItems.at(1)->Caption(), QStringLiteral("(Fixed Space : 20 px)"));
    EXPECT_NE(qobject_cast<DWToolBarDynamicSpace*>(bar->HiddenItems.at(2).get()), nullptr);
    // A requested width of 5 is raised to 8, and the caption reports the raised value.
    EXPECT_EQ(DWToolBarFixedSpace(5).Caption(), QStringLiteral("(Fixed Space : 8 px)"));
    EXPECT_EQ(bar->height(), 56);

    // 40 and 50 fit into the 104 pixels of a bar 130 wide; the third goes to the chevron's menu.
    bar->AddItem(MakeBlock("A", 40));
    bar->AddItem(MakeBlock("B", 50));
    {
        // While everything fits there is no chevron and no menu to open.
        MenuPicker picker{QString()};
        // Three pixels from the right edge is where the chevron is found once an item has
        // overflowed.
        w.Click(bar->width() - 3);
        // Gives the picker's timer several turns, so that Shown() being false means no menu came
        // up and not that nobody looked.
        QTest::qWait(30);
        EXPECT_FALSE(picker.Shown());
    }
    bar->AddItem(MakeBlock("C", 60));
    // Paints at once instead of at the next turn of the event loop, so the overflow is read after
    // a paint that already has C on the bar.
    bar->repaint();
    EXPECT_EQ(bar->HiddenMenuRows(), QStringList{"C"});
    QSignalSpy actions(bar, &DWToolbar::Action);
    MenuPicker picker(QStringLiteral("C"));
    w.Click(bar->width() - 3);
    EXPECT_EQ(picker.Rows(), QStringList{"C"});
    ASSERT_EQ(actions.count(), 1);
    // The index is the item's place on the bar, 2, not its row in the chevron's menu, which would
    // be 0.
    EXPECT_EQ(actions.at(0).at(0).toInt(), 2);
}

// Covers both halves of a click: press and release must meet on the same item, and that item must
// be enabled. Here x = 30 lies in A, 60 in B and 97 in the separator behind the two blocks of 40.
TEST(DWToolbar, PressAndReleaseOnOneEnabledItemRaisesActionOnce) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    auto a = MakeBlock("A", 40);
    auto b = MakeBlock("B", 40);
    bar->AddItem(a);
    bar->AddItem(b);
    bar->AddItem(std::make_shared<DWToolBarSeparator>());
    w.Open();
    QSignalSpy actions(bar, &DWToolbar::Action);

    w.Click(30);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toInt(), 0);
    // The second argument is the item's raw pointer, so it can be compared with the handle the
    // test kept.
    EXPECT_EQ(actions.at(0).at(1).value<DWToolBarItem*>(), a.get());
    EXPECT_EQ(a->clicks, 1);
    // Released one pixel past the item, over the next one.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(54, 20));
    EXPECT_EQ(actions.count(), 1);
    // Disabled items and separators raise nothing.
    b->SetEnabled(false);
    w.Click(60);
    w.Click(97);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(b->clicks, 0);
}

// Items change place during the drag, while Reordered waits for the release, so an owner that
// saves on Reordered does so once per drag. Each drag is a press, one or more Drag steps and a
// release, all with the same modifiers.
TEST(DWToolbar, CtrlDragMovesTheItemAndRaisesReorderedAtTheEnd) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    for (const char* caption : {"A", "B", "C"}) {
        bar->AddItem(MakeBlock(caption, 40));
    }
    w.Open();
    QSignalSpy reordered(bar, &DWToolbar::Reordered);
    QSignalSpy actions(bar, &DWToolbar::Action);

    QTest::mousePress(bar, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 20));
    // From A at 30 to B's slot at 70: the two change places, and A now lies under the pointer.
    Drag(bar, 70, Qt::ControlModifier);
    EXPECT_EQ(Captions(*bar), (QStringList{"B", "A", "C"}));
    // Not straight back to the slot it has just left.
    Drag(bar, 30, Qt::ControlModifier);
    EXPECT_EQ(Captions(*bar), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(reordered.count(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::ControlModifier, QPoint(70, 20));
    EXPECT_EQ(reordered.count(), 1);
    // The release that ends a drag does not count as a click on the item under it.
    EXPECT_EQ(actions.count(), 0);

    // Past the last item: to the end.
    QTest::mousePress(bar, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 20));
    // The press at 30 now takes hold of B, which the first drag left in front; moving it behind A
    // and C gives A, C, B.
    Drag(bar, 300, Qt::ControlModifier);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::ControlModifier, QPoint(300, 20));
    EXPECT_EQ(Captions(*bar), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(reordered.count(), 2);
    // A plain click reorders nothing.
    w.Click(30);
    EXPECT_EQ(reordered.count(), 2);
    // Without Ctrl a drag moves nothing.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(30, 20));
    Drag(bar, 100, {});
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(Captions(*bar), (QStringList{"A", "C", "B"}));
}

// The right-click menu is the user's way to change the mode and SetMode the program's.
// Customizable blocks the first and not the second, and ModeChanged is raised for the first and
// not the second.
TEST(DWToolbar, TheModeMenuChangesTheModeUnlessTheBarIsNotCustomizable) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    bar->AddItem(MakeBlock("A", 40));
    w.Open();
    QSignalSpy modes(bar, &DWToolbar::ModeChanged);
    QSignalSpy resized(bar, &DWToolbar::Resized);
    {
        MenuPicker picker(QStringLiteral("Small icons"));
        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(30, 20));
        EXPECT_EQ(picker.Rows(), (QStringList{"Icons and text", "Small icons and text", "Icons",
                                              "Small icons", "Text only", "-", "Customize..."}));
    }
    EXPECT_EQ(bar->Mode(), 3);
    EXPECT_EQ(bar->height(), 31);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).toInt(), 3);
    // Resized carries the change in height, not the new height: 31 - 56 = -25. The control below
    // moves by the same amount.
    EXPECT_EQ(resized.last().at(0).toInt(), -25);
    EXPECT_EQ(w.below->y(), 80 - 25);

    bar->Customizable = false;
    {
        MenuPicker picker(QStringLiteral("Icons"));
        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(30, 20));
        QTest::qWait(50);
        EXPECT_FALSE(picker.Shown());
    }
    EXPECT_EQ(bar->Mode(), 3);
    // The program may still change it.
    for (const auto& [mode, height] : {std::pair{4, 21}, {7, 56}, {-1, 0}, {1, 37}}) {
        bar->SetMode(mode);
        EXPECT_EQ(bar->height(), height) << mode;
    }
    // Still the one signal from the menu; the four SetMode calls added none.
    EXPECT_EQ(modes.count(), 1);
}

// Pressing one sticky button releases the others on the bar. The button's own Action is raised
// when its value changes, whereas the bar's Action comes with each click on an enabled button.
TEST(DWToolbar, StickyButtonsWorkAsOneChoice) {
    BarWindow w(600);
    DWToolbar* bar = w.bar;
    QList<std::shared_ptr<DWToolBarStickyButton>> sections;
    for (const char* caption : {"Design", "Analysis", "Invitations"}) {
        sections << std::make_shared<DWToolBarStickyButton>(QString::fromLatin1(caption));
        bar->AddItem(sections.last());
    }
    w.Open();
    sections.at(0)->SetValue(true);
    QSignalSpy analysis(sections.at(1).get(), &DWToolBarStickyButton::Action);
    QSignalSpy actions(bar, &DWToolbar::Action);
    // Sticky buttons are as wide as their text in the current font, so the click position is added
    // up from the real widths: the side offset, the items in front, then half of the item itself.
    const auto middle = [bar](int index) {
        int x = bar->Options.OffsetFromSides;
        for (int i = 0; i < index; ++i) {
            x += bar->Item(i)->Width(bar->Mode());
        }
        return x + bar->Item(index)->Width(bar->Mode()) / 2;
    };
    w.Click(middle(1));
    EXPECT_FALSE(sections.at(0)->Value());
    EXPECT_TRUE(sections.at(1)->Value());
    EXPECT_EQ(analysis.count(), 1);
    EXPECT_EQ(actions.count(), 1);
    // Clicking the button that is already down leaves it down: its own count stays at 1 while the
    // bar's goes to 2.
    w.Click(middle(1));
    EXPECT_TRUE(sections.at(1)->Value());
    EXPECT_EQ(analysis.count(), 1);
    EXPECT_EQ(actions.count(), 2);
    sections.at(1)->SetEnabled(false);
    w.Click(middle(1));
    EXPECT_EQ(actions.count(), 2);
}

// A button's rows show their texts as they are, whatever characters they hold, checked only when
// they say so; a choice hands back what the row carries, and the caption shows the row's text.
TEST(DWToolbar, AButtonWithAMenuShowsItsRowsAsTheyAreAndHandsBackWhatTheChosenOneCarries) {
    BarWindow w(600);
    DWToolbar* bar = w.bar;
    auto filters = std::make_shared<DWToolBarButtonWithMenu>(QStringLiteral("Select Filter"));
    filters->AddRow(QStringLiteral("Show All"), 0, true);
    filters->AddSeparator();
    // The texts hold characters that a menu written as one string could take for syntax, and
    // "North" is also the start of another row, so a match on part of the text would return 7
    // instead of 11.
    const struct {
        const char* text;
        int value;
    } rows[] = {{"North; South", 7}, {"-", 8}, {"+Top", 9}, {"Q1: yes", 10}, {"North", 11}};
    for (const auto& row : rows) {
        filters->AddRow(QString::fromUtf8(row.text), row.value);
    }
    bar->AddItem(filters);
    w.Open();
    QSignalSpy opened(filters.get(), &DWToolBarButtonWithMenu::MenuOpen);
    QStringList captionsAtAction;
    QList<int> valuesAtAction;
    // Caption and choice are copied while the signal is being handled, so the test sees what an
    // owner's handler would see. -1 stands for no choice, as none of the rows carries it.
    QObject::connect(bar, &DWToolbar::Action, bar, [&](int, DWToolBarItem* item) {
        captionsAtAction << item->Caption();
        const auto* withMenu = qobject_cast<DWToolBarButtonWithMenu*>(item);
        valuesAtAction << (withMenu->Choice ? withMenu->Choice->value.toInt() : -1);
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        {
            MenuPicker picker(QString::fromUtf8(row.text));
            w.Click(30);
            EXPECT_EQ(picker.Rows(),
                      (QStringList{"Show All", "-", "North; South", "-", "+Top", "Q1: yes", "North"}));
            // Row 3 is an ordinary row whose text is "-"; the one true separator is row 1.
            EXPECT_EQ(picker.Separators(), (QList<bool>{false, true, false, false, false, false, false}));
            // The check mark stays on "Show All" in each round, so choosing a row does not check
            // it.
            EXPECT_EQ(picker.Checked(), QStringList{"Show All"});
        }
        EXPECT_EQ(valuesAtAction.last(), row.value);
        EXPECT_EQ(captionsAtAction.last(), QStringLiteral("Select Filter : ") + QString::fromUtf8(row.text));
        // The chosen text is added to Caption() alone; ButtonText() keeps the plain text.
        EXPECT_EQ(filters->ButtonText(), QStringLiteral("Select Filter"));
    }
    EXPECT_EQ(opened.count(), 5);
    // Closed without a choice: nothing is chosen, and the caption is the button's own again.
    {
        MenuPicker dismiss{QString()};
        w.Click(30);
    }
    // Action is raised for a dismissed menu too, with Choice empty, so a handler has to test
    // Choice before reading it.
    EXPECT_EQ(valuesAtAction.last(), -1);
    EXPECT_EQ(filters->Caption(), QStringLiteral("Select Filter"));
}

// Follows items through both lists. An ordinary item is in one list at a time, while the spare
// separator and spaces stay in HiddenItems and can be put on the bar again and again.
TEST(DWToolbar, ItemsMoveBetweenTheBarAndItsHiddenItems) {
    DWToolbar bar;
    for (const char* caption : {"A", "B", "C"}) {
        bar.AddItem(MakeBlock(caption, 40));
    }
    // The item is taken out and put in at the target while the rest close up, and a target outside
    // the bar is clamped: 99 means the end, -5 the front. A source index outside the bar does
    // nothing.
    bar.SwapItemPositions(0, 99);
    EXPECT_EQ(Captions(bar), (QStringList{"B", "C", "A"}));
    bar.SwapItemPositions(2, -5);
    EXPECT_EQ(Captions(bar), (QStringList{"A", "B", "C"}));
    bar.SwapItemPositions(-1, 0);
    EXPECT_EQ(Captions(bar), (QStringList{"A", "B", "C"}));

    bar.HideItem(0);
    EXPECT_EQ(Captions(bar), (QStringList{"B", "C"}));
    // Hidden items are appended, so the three spares keep the indexes 0 to 2.
    EXPECT_EQ(bar.HiddenItems.last()->Caption(), QStringLiteral("A"));
    EXPECT_FALSE(bar.HiddenItems.last()->Visible());
    bar.ShowItem(0);
    bar.ShowItem(0);
    EXPECT_EQ(bar.Count(), 4);
    // Showing the separator twice puts the same object on the bar twice, and so one item can stand
    // at several indexes.
    EXPECT_EQ(bar.Item(2), bar.Item(3));
    EXPECT_EQ(bar.HiddenItems.size(), 4);
    bar.HideItem(2);  // a separator only leaves the bar
    EXPECT_EQ(bar.HiddenItems.size(), 4);
    // Index 3 is A, behind the three spares. Being an ordinary item it leaves HiddenItems, which
    // drops from 4 to 3.
    bar.ShowItem(3);
    EXPECT_EQ(Captions(bar).last(), QStringLiteral("A"));
    EXPECT_EQ(bar.HiddenItems.size(), 3);
    // The search by caption ignores case.
    EXPECT_EQ(bar.Item(QStringLiteral("a")), bar.Item(bar.Count() - 1));
    bar.DeleteAllItems();
    EXPECT_EQ(bar.Count(), 0);
    EXPECT_EQ(bar.HiddenItems.size(), 3);
}

TEST(DWToolbar, ButtonsMeasureTheirIconsAsDrawn) {
    DWToolbar bar;
    QImage big(32, 32, QImage::Format_ARGB32);
    big.fill(Qt::red);
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    auto button = std::make_shared<DWToolBarButton>(QStringLiteral("Save"), big);
    button->SetIcon32x32(big);
    button->SetIcon16x16(small);
    bar.AddItem(button);
    // Measured with the bar's own font, so the expected widths hold on any machine.
    const int caption = QFontMetrics(bar.CaptionFont()).horizontalAdvance(QStringLiteral("Save"));
    bar.SetMode(0);
    // With a caption 30 wide: mode 0 gives max(30, 32) + 16 = 48, mode 3 gives 16 + 8 = 24, mode 2
    // gives 30 + 16 + 11 = 57, and mode -1 with margins of 3 gives 30 + 8 + 6 = 44.
    EXPECT_EQ(button->Width(0), std::max(caption, 32) + 16);
    bar.SetMode(3);
    EXPECT_EQ(button->NormalIcon().width(), 16);
    EXPECT_EQ(button->Width(3), 16 + 8);
    EXPECT_EQ(button->Width(2), caption + 16 + 11);
    bar.Options.ItemsLeftMargin = bar.Options.ItemsRightMargin = 3;
    EXPECT_EQ(button->Width(-1), caption + 8 + 6);
    // Without a picture the button shows the placeholder silhouette.
    DWToolBarButton blank(QStringLiteral("Blank"));
    EXPECT_FALSE(blank.NormalIcon().isNull());
    EXPECT_EQ(qRed(blank.NormalIcon().pixel(blank.NormalIcon().width() / 2, blank.NormalIcon().height() / 2)),
              0);
}

// Without a layout the bar itself moves the controls below and resizes the window. IsVisible()
// changes as soon as Hide or Toggle is called, but the geometry is final when Resized arrives,
// hence the waits before each check.
TEST(DWToolbar, HideAndShowSlideTheBarAndTheControlsBelow) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    bar->AddItem(MakeBlock("A", 40));
    w.Open();
    ASSERT_EQ(bar->height(), 56);
    QSignalSpy resized(bar, &DWToolbar::Resized);
    const int windowHeight = w.window.height();

    bar->Hide();
    EXPECT_FALSE(bar->IsVisible());
    // The mode from before hiding is kept, so that showing the bar can return to it.
    EXPECT_EQ(bar->LastMode(), 0);
    ASSERT_TRUE(WaitFor([&] { return resized.count() == 1; }));
    EXPECT_EQ(resized.at(0).at(0).toInt(), -56);
    EXPECT_EQ(bar->height(), 0);
    EXPECT_EQ(w.below->y(), 80 - 56);
    EXPECT_EQ(w.window.height(), windowHeight - 56);

    bar->Toggle();
    ASSERT_TRUE(WaitFor([&] { return resized.count() == 2; }));
    EXPECT_EQ(resized.at(1).at(0).toInt(), 56);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->height(), 56);
    EXPECT_EQ(w.below->y(), 80);
    EXPECT_EQ(w.window.height(), windowHeight);

    // Hidden in the middle of the slide and shown again: it ends where it started.
    bar->Hide();
    // Long enough for the slide to have begun, so Show has to turn back a bar that is partly
    // closed.
    QTest::qWait(60);
    bar->Show();
    // The interrupted hide and the show together raise one Resized, and by then the bar is at its
    // full 56 again.
    ASSERT_TRUE(WaitFor([&] { return resized.count() == 3; }));
    EXPECT_EQ(bar->height(), 56);
    EXPECT_EQ(w.below->y(), 80);

    bar->CanBeHidden = false;
    bar->Toggle();
    EXPECT_TRUE(bar->IsVisible());
}

// The counterpart of the case without a layout: the control below follows the bar's height from 56
// to 21, but the window keeps its 200.
TEST(DWToolbar, InALayoutTheLayoutMovesTheControls) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new DWToolbar(&window);
    auto* below = new QWidget(&window);
    layout->addWidget(bar);
    layout->addWidget(below, 1);
    // With sliding off, SetMode takes effect at once and no wait for Resized is needed.
    bar->SmoothResize = false;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(below->y(), 56);
    bar->SetMode(4);
    // The layout answers a changed height through a posted event, so the control has not moved
    // until events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(below->y(), 21);
    EXPECT_EQ(window.height(), 200);
}

namespace {

QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

}  // namespace

TEST(CustomizeWindow, ArrowsAndDragsChangeTheBarAtOnce) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    for (const char* caption : {"A", "B", "C"}) {
        bar->AddItem(MakeBlock(caption, 40));
    }
    // The window works on the bar directly: each change below can be read from the bar straight
    // away, before any button closes the window.
    DWToolbarSupportCustomizeWindow window(bar);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Customize Toolbar"));
    EXPECT_EQ(Rows(window.ToolList()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Rows(window.HiddenToolList()),
              (QStringList{"Separator", "(Fixed Space : 20 px)", "(Dynamic Space)"}));

    // Nothing selected: the bar stays, the window still counts a change.
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    EXPECT_EQ(Captions(*bar), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(window.Modified);

    window.HiddenToolList()->setCurrentRow(0);
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    EXPECT_EQ(Captions(*bar), (QStringList{"A", "B", "C", "Separator"}));
    // Adding the separator leaves it in the hidden list, as it is a spare. Taking off A makes that
    // list 4 long, and taking off the separator does not lengthen it.
    EXPECT_EQ(window.HiddenToolList()->count(), 3);
    window.ToolList()->setCurrentRow(0);
    QTest::mouseClick(window.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Captions(*bar), (QStringList{"B", "C", "Separator"}));
    EXPECT_EQ(Rows(window.HiddenToolList()).last(), QStringLiteral("A"));
    // A separator taken off only leaves the bar.
    window.ToolList()->setCurrentRow(2);
    QTest::mouseClick(window.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Captions(*bar), (QStringList{"B", "C"}));
    EXPECT_EQ(window.HiddenToolList()->count(), 4);

    // Dragging a row moves the same item on the bar.
    DWToolbarSupportCustomizeWindow fresh(bar);
    // The target row of a model move is counted before the row is taken out, so 2 means behind the
    // last of two rows; 1 would leave the order as it is.
    ASSERT_TRUE(fresh.ToolList()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
    EXPECT_EQ(Rows(fresh.ToolList()), (QStringList{"C", "B"}));
    EXPECT_EQ(Captions(*bar), (QStringList{"C", "B"}));
    EXPECT_TRUE(fresh.Modified);

    // A mode picked in the popup changes the bar's mode alone.
    DWToolbarSupportCustomizeWindow modes(bar);
    EXPECT_EQ(modes.ModePopup()->currentIndex(), 0);
    // Raises the signal that a user's pick raises; setting the current index from code would not
    // emit activated.
    modes.ModePopup()->activated(3);
    EXPECT_EQ(bar->Mode(), 3);
    EXPECT_EQ(modes.Modo, 3);
    EXPECT_FALSE(modes.Modified);
}

// Runs the whole chain inside one right click: the picker chooses "Customize...", the modal window
// opens, the player works in it and presses OK. Both helpers must exist before the click, which
// returns once the window has closed.
TEST(CustomizeWindow, OpenedFromTheModeMenuItTellsTheOwnerOfTheChanges) {
    BarWindow w;
    DWToolbar* bar = w.bar;
    bar->AddItem(MakeBlock("A", 40));
    bar->AddItem(MakeBlock("B", 40));
    w.Open();
    QSignalSpy modified(bar, &DWToolbar::Modified);
    QSignalSpy reordered(bar, &DWToolbar::Reordered);
    {
        CustomizeWindowPlayer player([](DWToolbarSupportCustomizeWindow& window) {
            window.ToolList()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2);
        });
        MenuPicker picker(QStringLiteral("Customize..."));
        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(30, 20));
    }
    EXPECT_EQ(Captions(*bar), (QStringList{"B", "A"}));
    // One Modified and one Reordered for the whole visit to the window.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(reordered.count(), 1);

    // A mode change alone is no modification.
    {
        CustomizeWindowPlayer player(
            [](DWToolbarSupportCustomizeWindow& window) { window.ModePopup()->activated(4); });
        MenuPicker picker(QStringLiteral("Customize..."));
        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(30, 20));
    }
    EXPECT_EQ(bar->Mode(), 4);
    EXPECT_EQ(modified.count(), 1);
}

namespace {

class StoredToolbarFilling : public ::testing::Test {
  protected:
    StoredToolbarFilling() { preferences_.LoadFile(QString()); }

    // Declared before preferences_, so it is in place when the preferences are built and outlives
    // them.
    PlatformScope scope_;
    clsPreferencias preferences_;
};

}  // namespace

// Checks three bars filled by name from one set of preferences. Each gets its own mode and flags
// besides its items, so filling has to set these on the bar as well.
TEST_F(StoredToolbarFilling, BarsAreBuiltFromTheirStoredConfiguration) {
    DWToolbar main;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("principal"), main, preferences_);
    // The ids run from 1 to 11 in bar order, with -1 for the two separators.
    EXPECT_EQ(Tags(main), (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    EXPECT_EQ(main.Item(0)->Caption(), QStringLiteral("New"));
    EXPECT_NE(qobject_cast<DWToolBarStickyButton*>(main.Item(QStringLiteral("Design"))), nullptr);
    EXPECT_EQ(main.Mode(), 0);
    EXPECT_TRUE(main.Customizable);
    EXPECT_TRUE(main.MoveControls);
    EXPECT_FALSE(main.SmoothResize);
    EXPECT_TRUE(main.Skin.isNull());
    EXPECT_EQ(main.Options.OffsetFromSides, 5);
    EXPECT_EQ(main.Options.ItemsLeftMargin, 3);

    DWToolbar design;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("diseno"), design, preferences_);
    EXPECT_EQ(design.Mode(), 2);
    EXPECT_EQ(design.height(), 31);
    EXPECT_FALSE(design.Customizable);
    EXPECT_FALSE(design.DragReorder);
    EXPECT_EQ(design.Item(0)->Caption(), QStringLiteral("Page"));

    DWToolbar invitations;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("invitacion"), invitations, preferences_);
    auto* invite = qobject_cast<DWToolBarButtonWithMenu*>(invitations.Item(QStringLiteral("Invite Users")));
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(RowTexts(*invite), (QStringList{"Manually...", "From Text File..."}));
    // Each row carries the id of its entry, and the button has an id of its own, 3, in Tag.
    EXPECT_EQ(RowValues(*invite), (QList<int>{4, 6}));
    EXPECT_EQ(invite->Tag.toInt(), 3);
}

// A round trip: fill, change, store, then fill a second bar from the same preferences. Comparing
// the second bar shows that order, hidden items, spaces and menu rows all came through the store.
TEST_F(StoredToolbarFilling, ACustomisedBarIsStoredAndComesBackWithItsMenus) {
    DWToolbar invitations;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("invitacion"), invitations, preferences_);
    invitations.HideItem(invitations.IndexOf(QStringLiteral("Send Invitation Reminders")));
    invitations.SwapItemPositions(invitations.IndexOf(QStringLiteral("Invite Users")), 0);
    // Index 1 still is the fixed space, because the item hidden above was appended behind the
    // spares.
    invitations.ShowItem(1);  // a fixed space from the spare items
    QStringList reloaded;
    // The callback receives the name of the stored bar, once, so that its owner can reload it.
    ModuloFuncionesToolbar::ActualizarControlesToolbar(QStringLiteral("invitacion"), invitations,
                                                       preferences_,
                                                       [&reloaded](const QString& bar) { reloaded << bar; });
    EXPECT_EQ(reloaded, QStringList{"invitacion"});

    DWToolbar again;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("invitacion"), again, preferences_);
    EXPECT_EQ(Captions(again), (QStringList{"Invite Users", "Connection Setting", "E-mail Set Up",
                                            "Separator", "(Fixed Space : 20 px)"}));
    auto* invite = qobject_cast<DWToolBarButtonWithMenu*>(again.Item(0));
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(RowTexts(*invite), (QStringList{"Manually...", "From Text File..."}));
    EXPECT_EQ(RowValues(*invite), (QList<int>{4, 6}));
    EXPECT_EQ(again.HiddenItems.last()->Caption(), QStringLiteral("Send Invitation Reminders"));
}

TEST_F(StoredToolbarFilling, DefaultLayoutsCarryTheirIdsAndReplaceUnusableConfigurations) {
    // Nothing stored for the main bar: the coded layout, whose items store as their ids.
    preferences_.AsignarValoresToolbarPrincipal(QString(), 0, false, {}, {});
    DWToolbar main;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("principal"), main, preferences_);
    EXPECT_EQ(Tags(main), (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    // The offset tells the two sources apart: the stored configuration gives 5, the coded layout
    // 1.
    EXPECT_EQ(main.Options.OffsetFromSides, 1);
    EXPECT_EQ(main.Item(0)->Icon(true).size(), QSize(16, 16));
    main.HideItem(main.IndexOf(QStringLiteral("Print")));
    ModuloFuncionesToolbar::ActualizarControlesToolbar(QStringLiteral("principal"), main, preferences_);
    QString name;
    int mode = -1;
    bool hidden = true;
    QList<int> ids;
    QList<bool> flags;
    preferences_.ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(name, QStringLiteral("principal"));
    // The items on the bar come first in their order and the hidden ones after them: id 5, taken
    // off the bar, moves from the fifth place to the end. The flags run parallel to the ids, true
    // for hidden.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, -1, 6, 7, 8, -1, 9, 10, 11, 5}));
    EXPECT_TRUE(flags.last());

    // A list naming a button this program does not know: the defaults, not a broken bar.
    preferences_.AsignarValoresToolbarSecundario(QStringLiteral("diseno"), 2, false, {1, 42}, {false, false});
    DWToolbar design;
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("diseno"), design, preferences_);
    // One unknown id, 42, discards the whole list, the known 1 included, and the default items
    // take its place. The stored mode, 2, still applies.
    EXPECT_EQ(Tags(design), (QList<int>{1, -1, 2, 3, 4, 5, 9, 10, 6, 7, 8}));
    EXPECT_EQ(design.Mode(), 2);
    DWToolbar invitations;
    ModuloFuncionesToolbar::CargarBotonesPorDefecto(QStringLiteral("invitacion"), invitations);
    EXPECT_NE(qobject_cast<DWToolBarButtonWithMenu*>(invitations.Item(QStringLiteral("Invite Users"))),
              nullptr);
}
