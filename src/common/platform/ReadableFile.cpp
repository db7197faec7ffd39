#include "common/platform/ReadableFile.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "common/platform/PlatformServices.h"

namespace ReadableFile {

QString NotAFile(const QString& path) {
    struct stat status {};
    // stat, not open: an open of a pipe waits for a writer that may never come.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        S_ISREG(status.st_mode)) {
        return {};
    }
    QString kind;
    if (S_ISDIR(status.st_mode)) {
        kind = LocalText("ReadableFile.kCarpeta", "a folder");
    } else if (S_ISFIFO(status.st_mode)) {
        kind = LocalText("ReadableFile.kTuberia", "a pipe");
    } else if (S_ISSOCK(status.st_mode)) {
        kind = LocalText("ReadableFile.kSocket", "a socket");
    } else {
        kind = LocalText("ReadableFile.kDispositivo", "a device");
    }
    return LocalText("ReadableFile.kNoEsArchivo",
                     "Error: \"%1\" is %2, not a file; only a file can be opened. Nothing was read from it.")
        .arg(QFileInfo(path).fileName(), kind);
}

}  // namespace ReadableFile
