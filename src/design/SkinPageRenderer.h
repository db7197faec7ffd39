// SkinPageRenderer: the program's page renderer behind the survey window's PageRenderer: each page
// drawn by DibujarPagina with the answers' widgets from the skin pieces, reusing and filling the
// window's picture cache when the settings carry one, and the caches of all windows trimmed to
// their budget after each page (CalculoPaginaStructure::DepurarDiccPic). On an unusable setting
// (no connection, no such page, a width or height of 0) it draws nothing and leaves the block
// lists as they were; a document that cannot be read gives no page either (told on the error
// stream), since the window draws from its events.
#pragma once

#include <memory>

#include "design/PageRenderer.h"
#include "design/PageSkin.h"
#include "design/PageTextMetrics.h"

class DibujarPagina;

class SkinPageRenderer final : public PageRenderer {
  public:
    explicit SkinPageRenderer(std::shared_ptr<const PageSkin> skin,
                              std::shared_ptr<const PageTextMetrics> metrics = PageTextMetrics::Fonts());

    QImage Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                  QList<int>& heights) override;
    std::shared_ptr<const RecordedPicture> Dibujo(Database* db, const PageRenderSettings& settings,
                                                  QList<int>& ids, QList<int>& heights) override;

    // A renderer set up as the survey window sets it up: the one family and size for the page,
    // question and answer texts, a white page whose message takes the page colour, the page, the
    // size, the selected question, the switches and the pixel ratio.
    std::unique_ptr<DibujarPagina> Configurar(Database* db, const PageRenderSettings& settings) const;

  private:
    std::shared_ptr<const PageSkin> skin_;
    std::shared_ptr<const PageTextMetrics> metrics_;
};
