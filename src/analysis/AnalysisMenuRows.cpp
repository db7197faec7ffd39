#include "analysis/AnalysisMenuRows.h"

#include "common/menu/IdiomasMenu.h"

namespace AnalysisMenuRows {

namespace {

using S = MenuEnablingState;

// A count that failed offers nothing it guards.
bool Respondents(const S& s) {
    return s.respondents.value_or(false);
}
bool Filtered(const S& s) {
    return s.filteredAnswers.value_or(false);
}
bool ExportarEncuesta(const S& s) {
    return s.answers.value_or(false) && Respondents(s);
}

// What the results panel shows is exported and printed under the current filter.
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

bool CruzadasPosibles(const S& s) {
    return s.crossTabPossible.value_or(false);
}

constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoExportarItem, ExportarItem, true},
    {MenuItem::ArchivoExportarEncuesta, ExportarEncuesta, false},
    {MenuItem::ExportarEncuestaCSV, ExportarEncuesta, true},
    {MenuItem::ExportarEncuestaPDF, ExportarEncuesta, true},
    {MenuItem::ExportarEncuestaHTML, ExportarEncuesta, true},
    {MenuItem::ArchivoImprimir, Imprimir, false},
    // Delete Item deletes the selected cross-tabulation.
    {MenuItem::EditBorrarElemento, [](const S& s) { return s.resultsPanel == S::kPanelCruzada; }, false,
     Writes::Document},
    {MenuItem::VistaDiagrama, [](const S& s) { return s.pages.value_or(0) >= 1; }, false},
    {MenuItem::BaseDatosActualizar, Siempre, true, Writes::Document},
    {MenuItem::BaseDatosBorrar, Siempre, true, Writes::Document},
    {MenuItem::BaseDatosDescartarUsuarios, Respondents, true, Writes::Document},
    {MenuItem::BaseDatosDepurar, Siempre, true, Writes::Document},
    {MenuItem::AnalisisEncuestaFiltros, Siempre, false},
    {MenuItem::FiltrosNuevo, Siempre, true, Writes::Document},
    // Without stored filters Edit opens onto its "(Empty)" placeholder.
    {MenuItem::FiltrosEditar, Siempre, true, Writes::Document},
    {MenuItem::FiltrosBorrar, [](const S& s) { return s.storedFilters; }, true, Writes::Document},
    {MenuItem::FiltrosMostrarTodo, Siempre, true},
    {MenuItem::AnalisisEncuestaVistas, Siempre, false},
    {MenuItem::VistasPreguntas, Siempre, true},
    {MenuItem::VistasDetalles, Siempre, true},
    {MenuItem::PreguntaCruzadaVer, Siempre, true},
    {MenuItem::PreguntaCruzadaAgregar, CruzadasPosibles, true, Writes::Document},
    {MenuItem::PreguntaCruzadaAgregarPorGrupo, CruzadasPosibles, true, Writes::Document},
};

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

void Mostrada(const S& s, MenuStates& states) {
    if (std::optional<QString> text = TextoExportar(s.resultsPanel)) {
        states.exportText = std::move(text);
    }
    states.filterEditEntries = s.storedFilters;
    // The Views menu marks the view shown.
    if (s.analysisView >= 0 && s.analysisView <= 2) {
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
