#include "support/SmallDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include "support/TestSupport.h"

SmallDisk::SmallDisk(QString where, const QString& size) : path_(std::move(where)) {
    QDir().mkpath(path_);
    mounted_ = RunProgram(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path_})
                   .exitCode == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        RunProgram(QStringLiteral("umount"), {QStringLiteral("-l"), path_});
    }
}

void SmallDisk::Fill() {
    const int fd = ::open(QFile::encodeName(File(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray block(64 * 1024, 'f');
    for (const qsizetype size : {qsizetype(64 * 1024), qsizetype(4096), qsizetype(512), qsizetype(1)}) {
        while (::write(fd, block.constData(), static_cast<size_t>(size)) == size) {
        }
    }
    ::close(fd);
}
