/*
 * Reads through an open descriptor and writes by staged replacement, reporting failure as empty
 * bytes or false.
 */
#include "document/PrivateRecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "common/platform/OwnFile.h"
#include "common/platform/StagedExport.h"

namespace PrivateRecordFile {

QByteArray Read(const QString& file, qint64 largest) {
    struct stat found {};
    const int fd = OwnFile::Open(file, O_RDONLY, &found);
    if (fd < 0) {
        return {};
    }
    // Changes the open file itself, not whatever its name may point to by now: mode 0644 becomes
    // 0600.
    if ((found.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    }
    const std::optional<QByteArray> bytes = OwnFile::ReadWhole(fd, largest);
    ::close(fd);
    return bytes.value_or(QByteArray());
}

bool Write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    StagedExportOptions options;
    options.privateFile = true;
    options.anyButAFolder = true;
    // WriteWholeExport returns an error text, so empty means success.
    return WriteWholeExport(file, bytes, nullptr, options).isEmpty();
}

}  // namespace PrivateRecordFile
