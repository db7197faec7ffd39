// MarcaIncompleta: the marker that tells a set of files placed into a folder one by one (a file
// per respondent) as cut while it is only partly there. It is written whole into the folder
// before the first file of the set goes into place and removed once the last has, so that a run
// killed in between leaves it beside the files, saying what they are. Its name is the same in
// every language, so that a run in one language finds the marker a run in another left. The
// folder may be shared with other users: the marker is placed as every export is (a new file
// renamed into place, never written through a link), it is removed only while it is the file
// this run made, and whatever another user put at its name that cannot be replaced stops no
// export; the run then goes on without it.
#pragma once

#include <sys/stat.h>

#include <QString>
#include <memory>

#include "common/platform/FilePlacer.h"

#include "common/platform/StorageFault.h"

class MarcaIncompleta {
  public:
    // The marker of the folder held `carpeta`, the run's target's or one below it.
    MarcaIncompleta(std::shared_ptr<FilePlacer::Target> target,
                    std::shared_ptr<const FolderWay::Held> carpeta);

    // "INCOMPLETE EXPORT.txt", whatever the program's language.
    static QString Nombre();
    // Whether the marker of an earlier run (a file of this user's) stands in the folder: the set
    // there is cut already.
    bool Cortada() const;
    // Writes the marker. The empty text when it stands there now, or when something of another
    // user's that this user may not replace stands at its name (the run goes on unmarked); else
    // why not, with *fallo telling a full disk or an I/O error: nothing of the set may be placed
    // then.
    QString Poner(StorageFault::Tipo* fallo);
    // Removes the marker this object placed, only while it is still that file.
    void Quitar();

  private:
    std::shared_ptr<FilePlacer::Target> target_;
    std::shared_ptr<const FolderWay::Held> carpeta_;
    QString path_;
    struct stat puesta_ {};
    bool puesto_ = false;
};
