// ccSeccionAnalyzer, Find and Replace: the editor of a hit that the Analysis section edits (the
// results download settings, a cross-tabulation's name, a filter, a discarded respondent's note),
// opened at the hit's field with the search text selected, and what the section shows again after
// a Replace. The Find and Replace window asks the section for both; the hook
// (AbrirCruzadaBuscada) replaces the cross-tabulation dialog in tests.
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "design/widgets/clsListBoxIndice.h"

std::function<void(SectionHost&, AnalysisField, const QString&)>& ccSeccionAnalyzer::AbrirCruzadaBuscada() {
    static std::function<void(SectionHost&, AnalysisField, const QString&)> hook;
    return hook;
}

bool ccSeccionAnalyzer::AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                               const QString& text) {
    SectionHost& window = Window();
    const AnalysisField field = AnalysisFieldOf(kind, place);
    if (kind == u"kBuscarParametrosDataBaseAnalisis") {
        winParametrosBaseDatosAnalyzer::MenuActualizarData(window, field, text);
    } else if (kind == u"kBuscarPreguntasCruzadas") {
        MenuVista(kVistaCruzadas);
        clsListBoxIndice& list = lbEsquema();
        const QString tag = QString::number(id);
        int row = 0;
        while (row < list.ListCount() && list.Tag(row) != tag) {
            ++row;
        }
        if (row < list.ListCount()) {
            list.SetListIndex(row);
            if (AbrirCruzadaBuscada()) {
                AbrirCruzadaBuscada()(window, field, text);
            } else {
                AbrirPreguntasCruzadas(false, field, text);
            }
        }
    } else if (kind == u"kBuscarFiltros") {
        AbrirFiltro(id, {}, {});
    } else if (kind == u"kBuscarUsuariosDescartados") {
        winDescartarUsusarios::MenuDescartarUsuarios(window, *this, id);
    } else {
        return false;
    }
    return true;
}

void ccSeccionAnalyzer::TrasReemplazar() {
    // On show, a Replace leaves no filter current: the results are counted over every respondent.
    if (Window().SeccionMostrada() == Section() && FiltroActual() != 0) {
        FiltroCambiado(0);
    }
}
