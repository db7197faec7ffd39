// InviteeLines: the invitees a user types by hand, one a line: an e-mail address, then optionally a
// name and a piece of extra data, separated by commas (no quoting, so no field holds a comma).
// Lines end in LF, CR LF or a lone CR, freely mixed; an empty line is skipped, a line with more
// than three fields is left out. Every field is trimmed; the texts are kept as typed otherwise (the
// run doubles the single quotes the survey script expects doubled).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "invitations/Invitee.h"

namespace InviteeLines {

// The people of the text, in line order. False, with the message to show, at the first kept line
// whose address fails the e-mail test (the message names the address), or whose name, address or
// extra data holds "|" (the message names the line, counted from 1 as the user sees the text): the survey
// script's invitee list and the results download cannot carry it.
bool Parse(const QString& text, QList<Invitee>* invitees, QString* failure);

// The text without the lines of the people in `taken` (whom a run has left with the survey script),
// known by the e-mail address as Parse reads it, letter case aside; every other line stays as typed,
// in order. Empty when no line but blank ones is left.
QString Without(const QString& text, const QStringList& taken);

QString kError();
QString kErrorNoEsEmailValido();
// "%1" stands for the line's number.
QString kErrorCaracteresEnLinea();

}  // namespace InviteeLines
