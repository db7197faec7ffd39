/*
 * Keeps the renderer in use in one shared slot that is never empty; Install may destroy the old
 * one, ending references from Installed.
 */
#include "design/PageRenderer.h"

#include "design/PlainPageRenderer.h"

namespace {

std::shared_ptr<PageRenderer>& Current() {
    static std::shared_ptr<PageRenderer> renderer = std::make_shared<PlainPageRenderer>();
    return renderer;
}

}  // namespace

PageRenderer& PageRenderer::Installed() {
    return *Current();
}

void PageRenderer::Install(std::shared_ptr<PageRenderer> renderer) {
    Current() = renderer ? std::move(renderer) : std::make_shared<PlainPageRenderer>();
}
