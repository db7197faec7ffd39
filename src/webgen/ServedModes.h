// ServedModes: whether a web server that runs as a user of its own, outside the author's group, may
// read a web survey's files where Create Script placed them, with the modes the author's umask gave
// them (027 leaves everyone else out: files 0640, folders 0750), and the words that tell the author.
#pragma once

#include <QString>
#include <QStringList>

namespace ServedModes {

// The words for the files placed in folder (their paths), or the empty text where everyone may
// read each file and pass each folder from folder down to it.
QString Notice(const QString& folder, const QStringList& files);

// %1 who may read them ("you" or "you and the group ..."), %2 a file's mode, %3 a folder's mode, %4
// the folder.
QString kAvisoPermisos();

}  // namespace ServedModes
