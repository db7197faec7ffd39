// PrivateRecordFile: a file of records this computer keeps for its user alone, in the user's own
// data folder, where no survey document can write and no sender can look (the destinations the
// author agreed to, the copies Save As made here). Read and written only as a regular file of this
// user's that nobody else may read: whatever else stands at its name (a pipe, which would hold
// every read for ever, a link, a folder, another user's file) holds no records.
#pragma once

#include <QByteArray>
#include <QString>

namespace PrivateRecordFile {

// The file's bytes, at most `largest` of them; empty when there is no such file. A file of the
// right kind that others may read is closed to them at once.
QByteArray Read(const QString& file, qint64 largest);
// A new file of this user's alone, renamed over the name: a link there is replaced, never written
// through, and a folder there takes nothing. False when nothing was placed.
bool Write(const QString& file, const QByteArray& bytes);

}  // namespace PrivateRecordFile
