// DesignMenuRows: the enabling rows of the items the Design section owns (its menu, and the File,
// Edit and View items that act on the outline's selection). The rows stand in the header, their
// rules in the source, so that the section's command table is checked against them where it is
// built (CadaComandoConFila): a command without its row does not compile.
#pragma once

#include "section/MenuEnablingRows.h"

namespace DesignMenuRows {

// The rows' rules.
bool ConFilas(const MenuEnablingState& s);
bool ImportarPregunta(const MenuEnablingState& s);
bool ExportarItem(const MenuEnablingState& s);
bool BorrarElemento(const MenuEnablingState& s);
bool SinBloqueo(const MenuEnablingState& s);
// A question goes onto the selected page, or at the end when a question or nothing is selected.
bool AgregarPregunta(const MenuEnablingState& s);
// Conditions lead from one page to another.
bool ConDosPaginas(const MenuEnablingState& s);

inline constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoImportarPregunta, ImportarPregunta, true, Writes::Document},
    {MenuItem::ArchivoExportarItem, ExportarItem, true},
    {MenuItem::ArchivoImprimir, ConFilas, false},
    {MenuItem::EditBorrarElemento, BorrarElemento, true, Writes::Document},
    {MenuItem::VistaDiagrama, ConFilas, false},
    // Locking writes to the file: a copy that can only be read refuses it when it is chosen.
    {MenuItem::DisenoEncuestaBloquearEncuesta, Siempre, true, Writes::Document},
    {MenuItem::DisenoEncuestaAgregarPagina, SinBloqueo, true, Writes::Document},
    {MenuItem::AgregarPreguntaAbierta, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaSimple, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaMultiple, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaEvaluacion, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaClasificacion, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaFecha, AgregarPregunta, true, Writes::Document},
    {MenuItem::DisenoEncuestaReglas, ConDosPaginas, true},
    {MenuItem::DisenoEncuestaHTMLParametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaPHPParametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaBaseDatosparametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaParametrosEncuesta, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaVistaPrevia, ConFilas, true},
    {MenuItem::DisenoEncuestaCrearPHPEncuesta, ConFilas, true, Writes::Document},
    // The program's settings for new surveys: nothing of this survey.
    {MenuItem::DisenoEncuestaNuevoSurveySettings, Siempre, false},
};

const SectionMenuRules& Reglas();

}  // namespace DesignMenuRows
