// ModMensajes: the program's one message box, as core knows it (the box itself is shown by widget
// code only: common/platform/widgets/Dialogs.h). Flags use the classic encoding: button set 0..5,
// plus icon 16/32/48/64, plus default button 256/512/768; the result is the classic button code
// (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No; 0 when a plain OK box ends otherwise).
#pragma once

#include <QString>

#include "common/platform/PlatformServices.h"

namespace ModMensajes {

// The flags and results of that encoding that callers name.
constexpr int kYesNo = 4;
constexpr int kStopIcon = 16;
constexpr int kCautionIcon = 48;
constexpr int kNoteIcon = 64;
constexpr int kYes = 6;

// The box that MsgBox2 (common/platform/widgets/Dialogs.h) would show for these flags, and the button set
// they select.
MessageBoxRequest BuildRequest(const QString& text, int flags, const QString& title,
                               int* buttonSet = nullptr);
int ResultCode(int buttonSet, MessageBoxOutcome outcome);

QString kMsgBox2Ok();
QString kMsgBox2Cancel();
QString kMsgBox2Yes();
QString kMsgBox2No();
QString kMsgBox2Abort();
QString kMsgBox2Retry();
QString kMsgBox2Ignore();

}  // namespace ModMensajes
