/*
 * Holds the one program-wide pointer to the installed owner, without owning the object.
 */
#include "window/widgets/DocumentWindowOwner.h"

namespace {

DocumentWindowOwner* gOwner = nullptr;

}  // namespace

DocumentWindowOwner* DocumentWindowOwner::Instance() {
    return gOwner;
}

void DocumentWindowOwner::Install(DocumentWindowOwner* owner) {
    gOwner = owner;
}
