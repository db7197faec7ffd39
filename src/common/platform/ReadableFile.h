// ReadableFile: whether a name the user gave (a survey, a list of invitees, a package, a file of
// questions) stands for a plain file the program may read. Anything else is refused at once, in
// words: a pipe would hold the program at the open for ever, and a folder or a device is no
// document.
#pragma once

#include <QString>

namespace ReadableFile {

// The words that refuse what stands at path when it is a pipe, a device, a socket or a folder;
// empty for a plain file, and for a name where nothing stands (whoever opens it says so).
QString NotAFile(const QString& path);

}  // namespace ReadableFile
