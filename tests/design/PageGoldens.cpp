/*
 * Draws one page of each question type into one temporary survey and hands back the pictures with
 * the file names they are kept under; nothing is written to the golden folder here.
 */
#include "PageGoldens.h"

#include "design/PageFixtures.h"
#include "design/SkinPageRenderer.h"

std::vector<PageGolden> RenderPageGoldens() {
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey(folder.file(QStringLiteral("Goldens.ovs")));
    SkinPageRenderer renderer(RealSkin());
    std::vector<PageGolden> goldens;
    for (const QuestionTypePage& type : QuestionTypePages()) {
        const int pagid = AddQuestionTypePage(survey, type);
        // Pagina fills these; the pictures need neither.
        QList<int> ids;
        QList<int> heights;
        goldens.push_back({QStringLiteral("page-%1.png").arg(type.name),
                           renderer.Pagina(&survey.db(), WindowSettings(pagid, 600, 400), ids, heights)});
    }
    return goldens;
}

QString PageGoldenFolder() {
    return QStringLiteral(ORVENDA_PAGE_GOLDEN_DIR);
}
