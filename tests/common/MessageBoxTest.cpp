/*
 * Checks how a numeric flags value turns into a message box request and how the pressed button
 * turns into the returned code. The first table calls BuildRequest directly and shows nothing. The
 * other tests call MsgBox2 inside a PlatformScope, whose boxes() takes the prepared answer and
 * keeps each request in shown for inspection, so the scope has to exist before the call.
 */
#include <gtest/gtest.h>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "support/TestSupport.h"

using Icon = MessageBoxRequest::Icon;
using ModMensajes::MsgBox2;

namespace {

// A button described as caption + default mark; an empty caption means the role is hidden.
struct Shown {
    const char* action;
    const char* alternate;
    const char* cancel;
    char defaultRole;  // 'a'ction, 'l'ternate, 'c'ancel or '-' none
};

// A hidden button is compared as an empty caption, so its stored caption does not matter. The
// default mark is compared for hidden buttons too, and the role '-' matches none of the three
// letters, so all three marks must then be off.
void ExpectButtons(const MessageBoxRequest& r, const Shown& s) {
    EXPECT_EQ(r.action.shown ? r.action.caption : QString(), QString::fromLatin1(s.action));
    EXPECT_EQ(r.alternate.shown ? r.alternate.caption : QString(), QString::fromLatin1(s.alternate));
    EXPECT_EQ(r.cancel.shown ? r.cancel.caption : QString(), QString::fromLatin1(s.cancel));
    EXPECT_EQ(r.action.isDefault, s.defaultRole == 'a');
    EXPECT_EQ(r.alternate.isDefault, s.defaultRole == 'l');
    EXPECT_EQ(r.cancel.isDefault, s.defaultRole == 'c');
}

}  // namespace

TEST(MsgBox2, FlagsDecodeIntoButtonsIconAndDefault) {
    const struct {
        // Button set, icon and default are added up in one number: 52 is 48 (Caution) plus 4 (Yes
        // and No), and adding 256 moves the default to the alternate button. Values with no button
        // set of their own, such as 6, 7, 8 and -5, fall back to a lone OK.
        int flags;
        Icon icon;
        Shown buttons;
    } cases[] = {
        {0, Icon::None, {"OK", "", "", 'a'}},
        {16, Icon::Stop, {"OK", "", "", 'a'}},
        {48, Icon::Caution, {"OK", "", "", 'a'}},
        {64, Icon::Note, {"OK", "", "", 'a'}},
        {52, Icon::Caution, {"Yes", "", "No", 'a'}},
        {68, Icon::Note, {"Yes", "", "No", 'a'}},
        {35, Icon::Question, {"Yes", "No", "Cancel", 'a'}},
        {2 + 256, Icon::None, {"Abort", "Retry", "Ignore", 'l'}},
        {4 + 256, Icon::None, {"Yes", "", "No", 'l'}},  // hidden alternate marked: no visible default
        {1 + 512, Icon::None, {"OK", "", "Cancel", 'c'}},
        {5, Icon::None, {"Retry", "", "Cancel", 'a'}},
        {6, Icon::None, {"OK", "", "", 'a'}},
        {7, Icon::None, {"OK", "", "", 'a'}},
        {8, Icon::None, {"OK", "", "", 'a'}},
        {80, Icon::Note, {"OK", "", "", 'a'}},
        {1024, Icon::Note, {"OK", "", "", '-'}},
        {-5, Icon::None, {"OK", "", "", 'a'}},
    };
    for (const auto& c : cases) {
        // Names the flags in failures reported from within ExpectButtons, which would otherwise
        // not tell which case failed.
        SCOPED_TRACE(c.flags);
        const MessageBoxRequest r = ModMensajes::BuildRequest("text", c.flags, "title");
        EXPECT_EQ(r.icon, c.icon);
        ExpectButtons(r, c.buttons);
        EXPECT_EQ(r.text, "text");
        EXPECT_EQ(r.title, "title");
    }
}

TEST(MsgBox2, PressedButtonGivesTheClassicCode) {
    using O = MessageBoxOutcome;
    const struct {
        int flags;
        // The code depends on the button set as well as on the role: Action gives 1 for flags 0
        // (OK) but 6 for 52 (Yes). Other stands for the cancel role, so it gives 2 for Cancel, 5
        // for Ignore and 7 for No, and 0 where OK is the only button.
        O pressed;
        int code;
    } cases[] = {
        {0, O::Action, 1},     {0, O::Other, 0},     {1, O::Action, 1},      {1, O::Other, 2},
        {2, O::Action, 3},     {2, O::Alternate, 4}, {2 + 256, O::Other, 5}, {35, O::Action, 6},
        {35, O::Alternate, 7}, {35, O::Other, 2},    {52, O::Action, 6},     {52, O::Other, 7},
        {5, O::Action, 4},     {5, O::Other, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // A new scope for each case keeps earlier boxes out of shown, so exactly one is expected
        // below.
        PlatformScope scope;
        scope.boxes().Answer(c.pressed);
        EXPECT_EQ(MsgBox2("question?", c.flags, "Orvenda Survey"), c.code);
        ASSERT_EQ(scope.boxes().shown.size(), 1u);
    }
}

TEST(MsgBox2, ShortFormShowsOkOnlyWithEmptyTitleAndNoIcon) {
    PlatformScope scope;
    MsgBox2("Done.");
    ASSERT_EQ(scope.boxes().shown.size(), 1u);
    const MessageBoxRequest& r = scope.boxes().shown.front();
    // Leaving the flags out is not the same as passing 0: OK is shown either way, but here it is
    // not marked as default.
    ExpectButtons(r, {"OK", "", "", '-'});
    EXPECT_EQ(r.icon, Icon::None);
    EXPECT_TRUE(r.title.isEmpty());
}

TEST(MsgBox2, CaptionsFollowTheLocalisedTexts) {
    class Spanish final : public TextLookup {
      public:
        QString Lookup(const QString& key, const QString& def) const override {
            // Other keys return the default they came with, so only the Yes caption changes.
            return key == "ModMensajes.kMsgBox2Yes" ? QStringLiteral("Sí") : def;
        }
    };
    PlatformScope scope;
    Platform::SetTexts(std::make_shared<Spanish>());
    MsgBox2("?", 52, "");
    EXPECT_EQ(scope.boxes().shown.front().action.caption, QString::fromUtf8("Sí"));
    EXPECT_TRUE(scope.boxes().shown.front().title.isEmpty());
}
