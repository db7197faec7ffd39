#include "common/platform/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/platform/PlatformServices.h"

SafeFileWriter::~SafeFileWriter() {
    if (open_) {
        Cancel();
    }
}

bool SafeFileWriter::Open() {
    // A FIFO, a device or a folder at the place is never replaced by a regular file (and a FIFO
    // would not be written to either).
    const QFileInfo target(file_.fileName());
    if (target.exists() && !target.isFile()) {
        Fail(LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place"));
        return false;
    }
    if (!file_.open(QIODevice::WriteOnly)) {
        Fail(file_.errorString());
        return false;
    }
    open_ = true;
    return true;
}

void SafeFileWriter::Fail(const QString& message) {
    failed_ = true;
    if (error_.isEmpty()) {
        error_ = message;
    }
}

bool SafeFileWriter::Write(const QByteArray& bytes) {
    if (!open_ || failed_) {
        return false;
    }
    if (file_.write(bytes) != bytes.size()) {
        Fail(LocalText("SafeFileWriter.kEscrituraIncompleta",
                       "the file could not be written in full; the disk may be full"));
        return false;
    }
    return true;
}

bool SafeFileWriter::Commit() {
    if (!open_) {
        return false;
    }
    // QSaveFile::commit() renames a short file into place after a failed write unless writing was
    // cancelled, so every byte must be flushed and checked first.
    if (!failed_ && !file_.flush()) {
        Fail(LocalText("SafeFileWriter.kEscrituraIncompleta",
                       "the file could not be written in full; the disk may be full"));
    }
    if (failed_) {
        Cancel();
        return false;
    }
    open_ = false;
    if (!file_.commit()) {
        Fail(file_.errorString());
        return false;
    }
    return true;
}

void SafeFileWriter::Cancel() {
    if (!open_) {
        return;
    }
    file_.cancelWriting();
    file_.commit();  // with writing cancelled this only removes the temporary file
    open_ = false;
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    SafeFileWriter writer(path);
    if (writer.Open() && writer.Write(bytes) && writer.Commit()) {
        return {};
    }
    return writer.ErrorString();
}

QString WriteWholeExport(const QString& path, const QByteArray& bytes) {
    const QFileInfo place(path);
    if (!place.isSymLink()) {
        return WriteWholeFile(path, bytes);
    }
    // What the link points to decides as a file at the place would: only a file is replaced.
    if (place.exists() && !place.isFile()) {
        return LocalText("SafeFileWriter.kNoEsArchivo", "there is something other than a file at that place");
    }
    QTemporaryFile temporary(
        place.absoluteDir().filePath(QLatin1Char('.') + place.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) {
        return temporary.errorString();
    }
    if (temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        return LocalText("SafeFileWriter.kEscrituraIncompleta",
                         "the file could not be written in full; the disk may be full");
    }
    // The permissions of the file it replaces, or a new file's usual ones.
    temporary.setPermissions(place.exists() ? QFile::permissions(path)
                                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther);
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    temporary.setAutoRemove(false);
    return {};
}
