// ModMensajes and the platform layer, the dialogs: the message box and the file dialogs, for
// widget code only. Core hands its messages back (UserMessage) and asks for no file; the build's
// library boundary check refuses a call of these outside a widgets/ folder. The services behind
// them are installed with Platform::SetMessageBoxes and Platform::SetFileDialogs.
#pragma once

#include <QString>

#include "common/platform/Outcome.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/UserMessage.h"

class QObject;

namespace Platform {

MessageBoxService& MessageBoxes();
FileDialogService& FileDialogs();
// A message box service to give to a core class that talks to the user (a window's document
// session): it shows each box through the service installed at that moment, so it may outlive
// a replaced one.
MessageBoxService& ForwardingMessageBoxes();

}  // namespace Platform

namespace ModMensajes {

// parent: the window the box belongs to; none for the program's own boxes.
int MsgBox2(const QString& text, int flags, const QString& title, QObject* parent = nullptr);
void MsgBox2(const QString& text, QObject* parent = nullptr);
// A message that core handed back, shown with the window that asked as parent.
int MsgBox2(const UserMessage& message, QObject* parent);
// Each message in turn.
void MsgBox2(const UserMessages& messages, QObject* parent);

// The one way a window shows what a core operation handed back: each of its messages in turn, a
// message without a title of its own under `title`, one without flags of its own (a job's end)
// with `flags`, the icon the window gives that end. The answer of the last box shown; 0 when
// there was nothing to show.
int ShowOutcome(const Outcome& outcome, QObject* parent, const QString& title = QString(), int flags = 0);

}  // namespace ModMensajes
