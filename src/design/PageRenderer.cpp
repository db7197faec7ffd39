#include "design/PageRenderer.h"

#include "design/PlainPageRenderer.h"
#include "design/RecordedPicture.h"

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

std::shared_ptr<const RecordedPicture> PageRenderer::Dibujo(Database* db, const PageRenderSettings& settings,
                                                            QList<int>& ids, QList<int>& heights) {
    const QImage picture = Pagina(db, settings, ids, heights);
    if (picture.isNull()) {
        return nullptr;
    }
    const QSize size = picture.deviceIndependentSize().toSize();
    auto drawing = std::make_shared<RecordedPicture>(size.width(), size.height(), Qt::white);
    drawing->DrawImage(picture, 0, 0, QStringLiteral("page"));
    return drawing;
}
