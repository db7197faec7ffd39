#include "common/pictures/BundlePictures.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <array>

#include "common/platform/PlatformServices.h"

namespace Pictures {

namespace {

enum PictureId : int {
#define ORVENDA_PICTURE(name, fileName) Id_##name,
#include "common/pictures/PictureList.h"
#undef ORVENDA_PICTURE
    PictureCount
};

constexpr std::array<const char*, PictureCount> kFileNames = {
#define ORVENDA_PICTURE(name, fileName) fileName,
#include "common/pictures/PictureList.h"
#undef ORVENDA_PICTURE
};

struct Cache {
    QMutex lock;
    std::array<QImage, PictureCount> pictures;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Threads may ask for a picture at the same time: the lock makes the first fill happen once,
// and a slot is only ever seen empty or holding its picture.
QImage Load(PictureId id) {
    Cache& cache = TheCache();
    QMutexLocker locker(&cache.lock);
    QImage& slot = cache.pictures[id];
    if (!slot.isNull()) {
        return slot;
    }
    const QDir folder(PicturesFolder());
    if (!folder.exists()) {
        return {};
    }
    // A failed read is not remembered: the file may be put in place later in the run.
    slot = QImage(folder.filePath(QString::fromLatin1(kFileNames[id])));
    return slot;
}

}  // namespace

#define ORVENDA_PICTURE(name, fileName) \
    QImage name() {                     \
        return Load(Id_##name);         \
    }
#include "common/pictures/PictureList.h"
#undef ORVENDA_PICTURE

const std::vector<PictureEntry>& AllPictures() {
    static const std::vector<PictureEntry> entries = {
#define ORVENDA_PICTURE(name, fileName) {#name, fileName, &name},
#include "common/pictures/PictureList.h"
#undef ORVENDA_PICTURE
    };
    return entries;
}

QString PicturesFolder() {
    return QDir(Platform::Paths().ResourcesFolder()).filePath(QStringLiteral("pictures"));
}

void ForgetLoadedPicturesForTests() {
    Cache& cache = TheCache();
    QMutexLocker locker(&cache.lock);
    for (QImage& slot : cache.pictures) {
        slot = QImage();
    }
}

}  // namespace Pictures
