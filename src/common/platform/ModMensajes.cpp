/*
 * Turns a numeric flags value into a message box request, and the button pressed back into a
 * numeric code. BuildRequest splits the flags into default button, icon and button set, fills up
 * to three buttons with localized captions and hands out the set number. ResultCode needs that
 * number afterwards, because the same button position can stand for different codes in different
 * sets.
 */
#include "common/platform/ModMensajes.h"

namespace ModMensajes {

QString kMsgBox2Ok() {
    return LocalText("ModMensajes.kMsgBox2Ok", "OK");
}
QString kMsgBox2Cancel() {
    return LocalText("ModMensajes.kMsgBox2Cancel", "Cancel");
}
QString kMsgBox2Yes() {
    return LocalText("ModMensajes.kMsgBox2Yes", "Yes");
}
QString kMsgBox2No() {
    return LocalText("ModMensajes.kMsgBox2No", "No");
}
QString kMsgBox2Abort() {
    return LocalText("ModMensajes.kMsgBox2Abort", "Abort");
}
QString kMsgBox2Retry() {
    return LocalText("ModMensajes.kMsgBox2Retry", "Retry");
}
QString kMsgBox2Ignore() {
    return LocalText("ModMensajes.kMsgBox2Ignore", "Ignore");
}

namespace {

// Takes the first candidate that the flags reach, by subtraction (not bit masks).
int TakeGroup(int& flags, std::initializer_list<int> candidates) {
    // Candidates must run from largest to smallest, since the first that fits is taken: with 16
    // ahead of 64, a 64 would be read as 16 and leave 48 over. Negative flags fit no candidate,
    // not even 0, and stay unchanged.
    for (int value : candidates) {
        if (flags - value >= 0) {
            flags -= value;
            return value;
        }
    }
    return 0;
}

void Use(MessageBoxRequest::Button& button, const QString& caption) {
    button.caption = caption;
    button.shown = true;
}

}  // namespace

MessageBoxRequest BuildRequest(const QString& text, int flags, const QString& title, int* buttonSet) {
    int rest = flags;
    // The default group comes off before the icon, or a 256 would be taken for an icon of 64. For
    // example, 547 gives 512, then 32 from the remaining 35, and leaves set 3: Yes, No and Cancel
    // with a question icon and Cancel as default.
    const int defaultGroup = TakeGroup(rest, {768, 512, 256, 0});
    const int iconGroup = TakeGroup(rest, {64, 48, 32, 16, 0});
    // A remainder outside 0 to 5, such as 7 or a negative one, falls back to the single OK button.
    const int set = (rest >= 0 && rest <= 5) ? rest : 0;

    MessageBoxRequest request;
    switch (set) {
        case 1:
            Use(request.action, kMsgBox2Ok());
            Use(request.cancel, kMsgBox2Cancel());
            break;
        case 2:
            Use(request.action, kMsgBox2Abort());
            Use(request.alternate, kMsgBox2Retry());
            // The cancel slot is a position, not a meaning: it carries Ignore here and No in set
            // 4.
            Use(request.cancel, kMsgBox2Ignore());
            break;
        case 3:
            Use(request.action, kMsgBox2Yes());
            Use(request.alternate, kMsgBox2No());
            Use(request.cancel, kMsgBox2Cancel());
            break;
        case 4:
            Use(request.action, kMsgBox2Yes());
            Use(request.cancel, kMsgBox2No());
            break;
        case 5:
            Use(request.action, kMsgBox2Retry());
            Use(request.cancel, kMsgBox2Cancel());
            break;
        default:
            Use(request.action, kMsgBox2Ok());
            break;
    }
    switch (iconGroup) {
        case 16:
            request.icon = MessageBoxRequest::Icon::Stop;
            break;
        case 32:
            request.icon = MessageBoxRequest::Icon::Question;
            break;
        case 48:
            request.icon = MessageBoxRequest::Icon::Caution;
            break;
        case 64:
            request.icon = MessageBoxRequest::Icon::Note;
            break;
        default:
            request.icon = MessageBoxRequest::Icon::None;
            break;
    }
    // Negative flags also end in group 0 and make the action button the default; 768 marks none of
    // the three.
    request.action.isDefault = defaultGroup == 0;
    request.alternate.isDefault = defaultGroup == 256;
    request.cancel.isDefault = defaultGroup == 512;
    request.text = text;
    request.title = title;
    // The caller gets the corrected set, so that ResultCode later picks the row matching the
    // buttons shown.
    if (buttonSet != nullptr) {
        *buttonSet = set;
    }
    return request;
}

int ResultCode(int buttonSet, MessageBoxOutcome outcome) {
    struct Codes {
        int action, alternate, other;
    };
    // One row per button set, 0 to 5. No gives 7 both as the alternate of set 3 and as the other
    // of set 4.
    static const Codes kCodes[] = {{1, 0, 0}, {1, 0, 2}, {3, 4, 5}, {6, 7, 2}, {6, 0, 7}, {4, 0, 2}};
    const Codes& codes = kCodes[(buttonSet >= 0 && buttonSet <= 5) ? buttonSet : 0];
    switch (outcome) {
        case MessageBoxOutcome::Action:
            return codes.action;
        case MessageBoxOutcome::Alternate:
            // Only the three-button sets have an alternate button to press.
            return (buttonSet == 2 || buttonSet == 3) ? codes.alternate : codes.other;
        case MessageBoxOutcome::Other:
            break;
    }
    // An alternate outcome in a set without that button ends with this code too: set 1 gives 2.
    return codes.other;
}

}  // namespace ModMensajes
