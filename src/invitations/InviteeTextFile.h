// InviteeTextFile: the invitee lists that people keep in a text file (UTF-8, a byte-order mark
// skipped): one person a line with the fields e-mail address, name and extra data, the last two
// optional, separated by TABs when the first line holds one and by commas otherwise. A field may
// stand in double quotes, a doubled quote inside standing for one; fields outside quotes are
// trimmed. Blank lines are skipped, and a first line whose first field holds no "@" is a header.
#pragma once

#include <QList>
#include <QString>

#include "invitations/Invitee.h"

namespace InviteeTextFile {

QList<Invitee> Parse(const QString& text);
// False, with the reason, when the file cannot be read.
bool Read(const QString& path, QList<Invitee>* invitees, QString* failure);

}  // namespace InviteeTextFile
