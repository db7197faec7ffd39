#include "design/SkinPageRenderer.h"

#include <cstdio>

#include "common/platform/Exceptions.h"
#include "design/DibujarPagina.h"
#include "design/PagePictureCache.h"

SkinPageRenderer::SkinPageRenderer(std::shared_ptr<const PageSkin> skin,
                                   std::shared_ptr<const PageTextMetrics> metrics)
    : skin_(std::move(skin)), metrics_(std::move(metrics)) {}

std::unique_ptr<DibujarPagina> SkinPageRenderer::Configurar(Database* db,
                                                            const PageRenderSettings& settings) const {
    auto renderer = std::make_unique<DibujarPagina>(skin_, metrics_);
    renderer->SetTamanoFuentePagina(settings.fontSize);
    renderer->SetTipoFuentePagina(settings.family);
    renderer->SetTamanoFuentePregunta(settings.fontSize);
    renderer->SetTipoFuentePregunta(settings.family);
    renderer->SetTamanoFuenteRespuesta(settings.fontSize);
    renderer->SetTipoFuenteRespuesta(settings.family);
    // The page itself is always white; the preferences' page colour is that of its message.
    renderer->SetColorPagina(settings.colorFondo);
    renderer->SetColorTextoPagina(settings.colorPagina);
    renderer->SetColorTextoPregunta(settings.colorPregunta);
    renderer->SetColorTextoRequerido(settings.colorRequerido);
    renderer->SetColorTextoRespuesta(settings.colorRespuesta);
    renderer->SetDimensiones(settings.width, settings.height);
    renderer->SetIDPagina(settings.pageId);
    renderer->SetIDPregunta(settings.questionId);
    renderer->SetConexion(db);
    renderer->SetVerValidacion(settings.verValidacion);
    renderer->SetVerAutoNumero(settings.verAutoNumero);
    renderer->SetRelacionPixeles(settings.devicePixelRatio);
    return renderer;
}

std::shared_ptr<const RecordedPicture> SkinPageRenderer::Dibujo(Database* db,
                                                                const PageRenderSettings& settings,
                                                                QList<int>& ids, QList<int>& heights) {
    const std::unique_ptr<DibujarPagina> renderer = Configurar(db, settings);
    std::shared_ptr<RecordedPicture> page =
        renderer->Pagina(ids, heights, settings.cache, settings.cache != nullptr);
    CalculoPaginaStructure::DepurarDiccPic();
    return page;
}

QImage SkinPageRenderer::Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                                QList<int>& heights) {
    const std::shared_ptr<const RecordedPicture> page = Dibujo(db, settings, ids, heights);
    return page ? page->ToImage(settings.devicePixelRatio) : QImage();
}
