/*
 * Mounts a tmpfs with the mount program and uses up its bytes or its inodes with plain system
 * calls, so the errors a test meets are the kernel's own. When the mount fails, the folder is
 * still there on the ordinary disk: check Mounted() before Fill or UseUpInodes, which would
 * otherwise fill that disk.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include "support/TestSupport.h"

SmallDisk::SmallDisk(QString where, const QString& size, int inodes) : path_(std::move(where)) {
    QDir().mkpath(path_);
    QString options = QStringLiteral("size=") + size;
    if (inodes > 0) {
        options += QStringLiteral(",nr_inodes=") + QString::number(inodes);
    }
    mounted_ =
        RunProgram(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                             QStringLiteral("-o"), options, QStringLiteral("tmpfs"), path_})
            .exitCode == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        // With -l the mount is detached even while a file on it is still open.
        RunProgram(QStringLiteral("umount"), {QStringLiteral("-l"), path_});
    }
}

void SmallDisk::Fill(qint64 room) {
    const int fd = ::open(QFile::encodeName(File(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray block(64 * 1024, 'f');
    // A short or failed write moves on to the next smaller size, down to single bytes, so that no
    // gap is left at the end.
    for (const qsizetype size : {qsizetype(64 * 1024), qsizetype(4096), qsizetype(512), qsizetype(1)}) {
        while (::write(fd, block.constData(), static_cast<size_t>(size)) == size) {
        }
    }
    if (room > 0) {
        const off_t filled = ::lseek(fd, 0, SEEK_END);
        // A file of 2097152 bytes with a room of 1000 is cut to 2096152; a room as large as the
        // file empties it.
        ASSERT_EQ(::ftruncate(fd, filled > room ? filled - room : 0), 0);
    }
    ::close(fd);
}

void SmallDisk::UseUpInodes() {
    const QString folder = File(QStringLiteral("inodes"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0;; ++i) {
        const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/%1").arg(i)).constData(),
                              O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC);
            return;
        }
        ::close(fd);
    }
}
