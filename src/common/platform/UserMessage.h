// UserMessage: what core has to tell the user, handed back to the caller instead of shown. The
// window that ran the operation shows it (ModMensajes::MsgBox2 in
// common/platform/widgets/Dialogs.h) once the operation has ended, so that no box opens while a
// savepoint or a step of a transaction is under way.
#pragma once

#include <QList>
#include <QString>

struct UserMessage {
    QString text;
    QString title;
    // ModMensajes' classic flags: button set, icon and default button.
    int flags = 0;
};

// Messages in the order they arose; a warning may come with a success.
using UserMessages = QList<UserMessage>;
