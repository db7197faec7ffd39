// The pictures delivered with the program (icons, control skin, flowchart symbols, wizard and
// other pictures): one getter per picture, named after its file, that reads the file from the
// program's pictures folder on first use and keeps it for the rest of the run. Owns the cache.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace Pictures {

// Each returns the shared picture, or a null picture while its file is missing or unreadable
// (the next call then tries again). Icon files hold the icon and its mask side by side.
#define ORVENDA_PICTURE(name, fileName) QImage name();
#include "common/pictures/PictureList.h"
#undef ORVENDA_PICTURE

struct PictureEntry {
    const char* name;
    const char* fileName;
    QImage (*getter)();
};

// Every bundle picture, in the order of the list.
const std::vector<PictureEntry>& AllPictures();

// The folder the getters read: "pictures" inside the program's resources folder.
QString PicturesFolder();

// Empties every cache slot, so that a test can point the resources folder elsewhere.
void ForgetLoadedPicturesForTests();

}  // namespace Pictures
