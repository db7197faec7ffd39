// PageRenderer: draws one survey page of a document into a picture, as the survey window shows it
// in the Design section, prints it and shows it as the Analysis section's page preview. The window
// works out the settings (PagePicture::ConfigurarDibujo) and asks the installed renderer. The
// program installs nothing yet: the plain renderer (PlainPageRenderer) draws each page's texts and
// answer options until the page renderer with the answers' widget pictures and its picture cache
// takes its place through Install.
#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "design/PagePicture.h"

class Database;

class PageRenderer {
  public:
    virtual ~PageRenderer() = default;

    // The page picture at the settings' width and at least their height (taller when the page
    // needs it), or a null image when the settings are unusable (no connection, no such page, a
    // width or height of 0). ids and heights are emptied and get one entry per block drawn from
    // the top: the page's own texts first with id 0, then each question with its id.
    virtual QImage Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                          QList<int>& heights) = 0;

    // The renderer in use (the plain one unless another was installed).
    static PageRenderer& Installed();
    // Installs a renderer; null puts the plain one back.
    static void Install(std::shared_ptr<PageRenderer> renderer);
};
