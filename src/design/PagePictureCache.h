// PagePictureCache: the answer areas a survey window has drawn, one per question id, so that
// showing a page again draws only its texts, captions and separators anew (the window's
// DiccPictures). Every cache alive belongs to the budget of all open windows together, which
// CalculoPaginaStructure keeps: the window trims them after each page it draws, and drops entries
// when questions change (BorrarPic after editing one question, BorrarTodosPic after changes that
// reach further). Main thread only.
#pragma once

#include <QList>
#include <map>

#include "design/DibujarPaginaStructure.h"

class PagePictureCache {
  public:
    PagePictureCache();
    ~PagePictureCache();
    PagePictureCache(const PagePictureCache&) = delete;
    PagePictureCache& operator=(const PagePictureCache&) = delete;

    // The entry of the question, or null when there is none or its picture is missing.
    const DibujarPaginaStructure* Find(int preid) const;
    // Files the entry under the question, replacing the one there.
    void Store(int preid, DibujarPaginaStructure entry);
    // Removes the question's entry; false when it had none.
    bool Remove(int preid);
    void Clear();

    // The question ids with an entry, ascending (the order in which entries are met).
    QList<int> Keys() const;
    int Count() const { return static_cast<int>(entries_.size()); }
    // The sum of the entries' weights.
    qint64 TotalKb() const;

    // Every cache alive, in the order they were made.
    static const QList<PagePictureCache*>& All();

  private:
    std::map<int, DibujarPaginaStructure> entries_;
};

// The budget and the dropping of the page picture caches.
namespace CalculoPaginaStructure {

// The weight all caches together may keep.
constexpr int kLimiteKb = 32000;

// While the caches weigh more than kLimiteKb, removes one entry with BorrarPicMasViejo.
void DepurarDiccPic();
// The sum of the weights of every entry of every cache.
int TotalKb();
// Removes the entry, among all caches, made at the latest second: the first met at that second
// (the earlier cache, then the lower question id). The newest go first, so that a drawing over
// the budget sheds what it has just stored and the pictures kept before it stay.
void BorrarPicMasViejo();
// Removes the question's entry from the window's cache, when it has one.
void BorrarPic(PagePictureCache& cache, int preid);
// Drops every entry of the window's cache.
void BorrarTodosPic(PagePictureCache& cache);

}  // namespace CalculoPaginaStructure
