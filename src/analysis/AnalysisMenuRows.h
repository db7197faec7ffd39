// AnalysisMenuRows: the enabling rows of the items the Analysis section owns (its menu, File >
// Export Survey, and the File, Edit and View items that act on its results view). The rows stand
// in the header, their rules in the source, so that the section's command table is checked
// against them where it is built (CadaComandoConFila): a command without its row does not compile.
#pragma once

#include "section/MenuEnablingRows.h"

namespace AnalysisMenuRows {

// The rows' rules.
bool Respondents(const MenuEnablingState& s);
bool ExportarEncuesta(const MenuEnablingState& s);
// What the results panel shows is exported and printed under the current filter.
bool ExportarItem(const MenuEnablingState& s);
bool Imprimir(const MenuEnablingState& s);
// Delete Item deletes the selected cross-tabulation.
bool BorrarElemento(const MenuEnablingState& s);
bool ConFiltros(const MenuEnablingState& s);
bool CruzadasPosibles(const MenuEnablingState& s);

inline constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoExportarItem, ExportarItem, true},
    {MenuItem::ArchivoExportarEncuesta, ExportarEncuesta, false},
    {MenuItem::ExportarEncuestaCSV, ExportarEncuesta, true},
    {MenuItem::ExportarEncuestaPDF, ExportarEncuesta, true},
    {MenuItem::ExportarEncuestaHTML, ExportarEncuesta, true},
    {MenuItem::ArchivoImprimir, Imprimir, false},
    {MenuItem::EditBorrarElemento, BorrarElemento, false, Writes::Document},
    {MenuItem::VistaDiagrama, ConPaginas, false},
    // Survey Info only shows the survey's figures, in every section.
    {MenuItem::VistaEstadisticas, Siempre, false},
    {MenuItem::BaseDatosActualizar, Siempre, true, Writes::Document},
    {MenuItem::BaseDatosBorrar, Siempre, true, Writes::Document},
    {MenuItem::BaseDatosDescartarUsuarios, Respondents, true, Writes::Document},
    {MenuItem::BaseDatosDepurar, Siempre, true, Writes::Document},
    {MenuItem::AnalisisEncuestaFiltros, Siempre, false},
    {MenuItem::FiltrosNuevo, Siempre, true, Writes::Document},
    // Without stored filters Edit opens onto its "(Empty)" placeholder.
    {MenuItem::FiltrosEditar, Siempre, true, Writes::Document},
    {MenuItem::FiltrosBorrar, ConFiltros, true, Writes::Document},
    {MenuItem::FiltrosMostrarTodo, Siempre, true},
    {MenuItem::AnalisisEncuestaVistas, Siempre, false},
    {MenuItem::VistasPreguntas, Siempre, true},
    {MenuItem::VistasDetalles, Siempre, true},
    {MenuItem::PreguntaCruzadaVer, Siempre, true},
    {MenuItem::PreguntaCruzadaAgregar, CruzadasPosibles, true, Writes::Document},
    {MenuItem::PreguntaCruzadaAgregarPorGrupo, CruzadasPosibles, true, Writes::Document},
};

const SectionMenuRules& Reglas();

}  // namespace AnalysisMenuRows
