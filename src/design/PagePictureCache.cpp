/*
 * Keeps drawn answer areas by question id and trims them by weight across all open windows. Each
 * cache enters one shared list when made and leaves it when destroyed, so the budget functions
 * walk the caches that are alive. Storing does not trim: DepurarDiccPic has to be called for that.
 */
#include "design/PagePictureCache.h"

#include <climits>

#include "design/RecordedPicture.h"

namespace {

QList<PagePictureCache*>& Registry() {
    static QList<PagePictureCache*> caches;
    return caches;
}

}  // namespace

PagePictureCache::PagePictureCache() {
    Registry().append(this);
}

PagePictureCache::~PagePictureCache() {
    Registry().removeOne(this);
}

// The pointer leads into the map: storing or removing other questions leaves it valid, removing
// this one does not.
const DibujarPaginaStructure* PagePictureCache::Find(int preid) const {
    const auto found = entries_.find(preid);
    return found != entries_.end() && found->second.MyP ? &found->second : nullptr;
}

void PagePictureCache::Store(int preid, DibujarPaginaStructure entry) {
    entries_[preid] = std::move(entry);
}

bool PagePictureCache::Remove(int preid) {
    return entries_.erase(preid) > 0;
}

void PagePictureCache::Clear() {
    entries_.clear();
}

QList<int> PagePictureCache::Keys() const {
    QList<int> keys;
    for (const auto& [preid, entry] : entries_) {
        keys << preid;
    }
    return keys;
}

qint64 PagePictureCache::TotalKb() const {
    qint64 total = 0;
    for (const auto& [preid, entry] : entries_) {
        total += entry.PesoKb;
    }
    return total;
}

const QList<PagePictureCache*>& PagePictureCache::All() {
    return Registry();
}

namespace CalculoPaginaStructure {

// The loop ends because a total above the limit means some entry exists, and each pass removes
// exactly one.
void DepurarDiccPic() {
    while (TotalKb() > kLimiteKb) {
        BorrarPicMasViejo();
    }
}

int TotalKb() {
    qint64 total = 0;
    for (const PagePictureCache* cache : PagePictureCache::All()) {
        total += cache->TotalKb();
    }
    // A sum too large for an int is capped, which still reads as over the limit.
    return static_cast<int>(std::min<qint64>(total, INT_MAX));
}

void BorrarPicMasViejo() {
    // Times compare to the second, as their date-and-time texts do.
    qint64 latest = QDateTime(QDate(1900, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    PagePictureCache* owner = nullptr;
    int key = 0;
    for (PagePictureCache* cache : PagePictureCache::All()) {
        for (const int preid : cache->Keys()) {
            const DibujarPaginaStructure* entry = cache->Find(preid);
            const qint64 stamp = entry != nullptr ? entry->Fecha.toSecsSinceEpoch() : latest;
            // The strict comparison keeps the first entry met at a given second; while there is no
            // owner, the first entry is taken whatever its date.
            if (owner == nullptr || latest < stamp) {
                latest = stamp;
                owner = cache;
                key = preid;
            }
        }
    }
    if (owner != nullptr) {
        owner->Remove(key);
    }
}

void BorrarPic(PagePictureCache& cache, int preid) {
    cache.Remove(preid);
}

void BorrarTodosPic(PagePictureCache& cache) {
    cache.Clear();
}

}  // namespace CalculoPaginaStructure
