// PageRenderer: draws one survey page of a document into a picture, as the survey window shows it
// in the Design section, prints it and shows it as the Analysis section's page preview. The window
// works out the settings (PagePicture::ConfigurarDibujo) and asks the installed renderer. The
// program installs the page renderer with the answers' widget pictures and the window's picture
// cache (SkinPageRenderer); the plain renderer (PlainPageRenderer) draws each page's texts and
// answer options where none is installed.
#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "design/PagePicture.h"

class Database;
class RecordedPicture;

class PageRenderer {
  public:
    virtual ~PageRenderer() = default;

    // The page picture laid out for the settings' width, at their pixel ratio, or a null image
    // when the settings are unusable (no connection, no such page, a width or height of 0). ids
    // and heights get one entry per block drawn from the top: the page's own texts first with id
    // 0, then each question with its id.
    virtual QImage Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                          QList<int>& heights) = 0;
    // The same page as drawing that paints itself on any painter (printing: its texts go to paper
    // as texts), or null. The default holds the picture of Pagina.
    virtual std::shared_ptr<const RecordedPicture> Dibujo(Database* db, const PageRenderSettings& settings,
                                                          QList<int>& ids, QList<int>& heights);

    // The renderer in use (the plain one unless another was installed).
    static PageRenderer& Installed();
    // Installs a renderer; null puts the plain one back.
    static void Install(std::shared_ptr<PageRenderer> renderer);
};
