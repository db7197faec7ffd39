/*
 * Decides from a MenuEnablingState which Analysis menu items are enabled, and fills in the texts
 * and check marks that go with them. The kRows table in the header points at the predicates, and
 * Reglas bundles that table with Mostrada and Oculta, which write into a MenuStates. The
 * predicates only read the state, and a count without a value is taken as false.
 */
#include "analysis/AnalysisMenuRows.h"

#include "common/menu/IdiomasMenu.h"

namespace AnalysisMenuRows {

using S = MenuEnablingState;

// A count that failed offers nothing it guards.
namespace {

bool Filtered(const S& s) {
    return s.filteredAnswers.value_or(false);
}

}  // namespace

bool Respondents(const S& s) {
    return s.respondents.value_or(false);
}
bool ExportarEncuesta(const S& s) {
    return s.answers.value_or(false) && Respondents(s);
}

// The cross-tabulation panel does not look at answers, only at filteredAnswers. The details panel
// also needs a row in the navigator: with navigatorRows at 0 the item stays off even when
// filteredAnswers is true.
bool ExportarItem(const S& s) {
    switch (s.resultsPanel) {
        case S::kPanelPagina:
        case S::kPanelNada:
            return false;
        case S::kPanelCruzada:
            return Filtered(s);
        case S::kPanelDetalle:
            return s.navigatorRows > 0 && Filtered(s);
        default:
            return s.answers.value_or(false) && Filtered(s);
    }
}
// Unlike in ExportarItem, kPanelPagina and kPanelDetalle fall to the default here, so
// navigatorRows plays no part in printing.
bool Imprimir(const S& s) {
    switch (s.resultsPanel) {
        case S::kPanelNada:
            return false;
        case S::kPanelCruzada:
            return Filtered(s);
        default:
            return s.answers.value_or(false) && Filtered(s);
    }
}

bool BorrarElemento(const S& s) {
    return s.resultsPanel == S::kPanelCruzada;
}
bool ConFiltros(const S& s) {
    return s.storedFilters;
}

bool CruzadasPosibles(const S& s) {
    return s.crossTabPossible.value_or(false);
}

namespace {

// The export item's text for the results panel's view; none where it keeps its text.
std::optional<QString> TextoExportar(int panel) {
    switch (panel) {
        case S::kPanelPregunta:
            return IdiomasMenu::kmnuExportarPregunta();
        case S::kPanelAbiertas:
            return IdiomasMenu::kmnuExportarAbiertas();
        case S::kPanelMatriz:
            return IdiomasMenu::kmnuExportarEvaluacion();
        case S::kPanelCruzada:
            return IdiomasMenu::kmnuExportarCruzadas();
        case S::kPanelDetalle:
            return IdiomasMenu::kmnuExportarDetalle();
        default:
            return std::nullopt;
    }
}

// For a panel without a text of its own, exportText is left as it came in rather than cleared.
void Mostrada(const S& s, MenuStates& states) {
    if (std::optional<QString> text = TextoExportar(s.resultsPanel)) {
        states.exportText = std::move(text);
    }
    states.filterEditEntries = s.storedFilters;
    // The Views menu marks the view shown.
    if (s.analysisView >= 0 && s.analysisView <= 2) {
        // The three marks are written together so that exactly one is set: view 1 gives false,
        // true, false. A view outside 0 to 2 leaves them untouched.
        states.checked.insert(MenuItem::VistasPreguntas, s.analysisView == 0);
        states.checked.insert(MenuItem::VistasDetalles, s.analysisView == 1);
        states.checked.insert(MenuItem::PreguntaCruzadaVer, s.analysisView == 2);
    }
}

void Oculta(MenuStates& states) {
    states.filterEntries = false;
    states.filterEditEntries = false;
}

}  // namespace

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kAnalisis, kRows, Mostrada, Oculta};
    return rules;
}

}  // namespace AnalysisMenuRows
