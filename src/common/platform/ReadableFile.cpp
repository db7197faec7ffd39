#include "common/platform/ReadableFile.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"

namespace ReadableFile {

QString NotAFile(const QString& path) {
    struct stat status {};
    // stat, not open: an open of a pipe waits for a writer that may never come.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 ||
        S_ISREG(status.st_mode)) {
        return {};
    }
    // The placer's words for what stands there, a link followed to it.
    const QString kind = OwnFile::Named(OwnFile::Of(status));
    return LocalText("ReadableFile.kNoEsArchivo",
                     "Error: \"%1\" is %2, not a file; only a file can be opened. Nothing was read from it.")
        .arg(QFileInfo(path).fileName(), kind);
}

}  // namespace ReadableFile
