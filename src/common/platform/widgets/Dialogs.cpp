/*
 * Sends every box to the service that Platform::MessageBoxes() returns at that call. The overloads
 * for core's messages unpack them into the overload with flags, which builds the request and turns
 * the outcome into a result code.
 */
#include "common/platform/widgets/Dialogs.h"

#include "common/platform/ModMensajes.h"

namespace Platform {

MessageBoxService& ForwardingMessageBoxes() {
    class Forwarding final : public MessageBoxService {
      public:
        MessageBoxOutcome Show(const MessageBoxRequest& request) override {
            return MessageBoxes().Show(request);
        }
    };
    static Forwarding forwarding;
    return forwarding;
}

}  // namespace Platform

namespace ModMensajes {

int MsgBox2(const QString& text, int flags, const QString& title, QObject* parent) {
    int set = 0;
    // set carries the button set on to ResultCode, since an outcome such as Action does not tell
    // by itself which buttons were shown.
    MessageBoxRequest request = BuildRequest(text, flags, title, &set);
    request.parent = parent;
    return ResultCode(set, Platform::MessageBoxes().Show(request));
}

void MsgBox2(const QString& text, QObject* parent) {
    MessageBoxRequest request;
    request.parent = parent;
    request.action = {kMsgBox2Ok(), true, false};
    request.text = text;
    Platform::MessageBoxes().Show(request);
}

int MsgBox2(const UserMessage& message, QObject* parent) {
    return MsgBox2(message.text, message.flags, message.title, parent);
}

void MsgBox2(const UserMessages& messages, QObject* parent) {
    for (const UserMessage& message : messages) {
        MsgBox2(message, parent);
    }
}

int ShowOutcome(const Outcome& outcome, QObject* parent, const QString& title, int flags) {
    int answer = 0;
    for (const UserMessage& message : outcome.messages) {
        // Flags of 0 count as none: with flags 16, messages of 0 and 48 show with 16 and 48, and
        // only the second answer is returned.
        answer = MsgBox2(message.text, message.flags == 0 ? flags : message.flags,
                         message.title.isEmpty() ? title : message.title, parent);
    }
    return answer;
}

}  // namespace ModMensajes
