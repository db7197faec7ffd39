// PlainPageRenderer: the page renderer in use until the full one comes. It draws a page as a
// respondent reads it, plainly: the page's title and message with their bold, italic and
// underlined stretches, then each question in order (its number when the survey numbers them, a
// red mark when an answer is required) with its answer options beside a round or square mark, or
// an empty box for a text or date answer. The selected question is drawn on a tinted band. The
// picture grows downward when the page needs more than the height asked for.
#pragma once

#include "design/PageRenderer.h"

class PlainPageRenderer final : public PageRenderer {
  public:
    QImage Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                  QList<int>& heights) override;
};
