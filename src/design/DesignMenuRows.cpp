#include "design/DesignMenuRows.h"

#include "common/menu/IdiomasMenu.h"

namespace DesignMenuRows {

namespace {

using S = MenuEnablingState;
using Row = S::Row;

bool ConFilas(const S& s) {
    return s.outlineRows >= 1;
}

// A page that could not be looked up is treated as final: nothing is added to it.
bool PaginaAbierta(const S& s) {
    return s.selected == Row::Page && !s.selectedPageFinal.value_or(true);
}

// A question goes onto the selected page, or at the end when a question or nothing is selected.
bool AgregarPregunta(const S& s) {
    return !s.locked && ConFilas(s) && (s.selected != Row::Page || PaginaAbierta(s));
}

constexpr MenuRow kRows[] = {
    {MenuItem::ArchivoImportarPregunta,
     [](const S& s) { return ConFilas(s) && PaginaAbierta(s) && !s.locked; }, true, Writes::Document},
    {MenuItem::ArchivoExportarItem,
     [](const S& s) { return ConFilas(s) && s.selected != Row::None && s.selected != Row::Page; }, true},
    {MenuItem::ArchivoImprimir, ConFilas, false},
    {MenuItem::EditBorrarElemento,
     [](const S& s) { return ConFilas(s) && s.selected != Row::None && !s.locked; }, true, Writes::Document},
    {MenuItem::VistaDiagrama, ConFilas, false},
    // Locking writes to the file: a copy that can only be read refuses it when it is chosen.
    {MenuItem::DisenoEncuestaBloquearEncuesta, Siempre, true, Writes::Document},
    {MenuItem::DisenoEncuestaAgregarPagina, [](const S& s) { return !s.locked; }, true, Writes::Document},
    {MenuItem::AgregarPreguntaAbierta, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaSimple, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaMultiple, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaEvaluacion, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaClasificacion, AgregarPregunta, true, Writes::Document},
    {MenuItem::AgregarPreguntaFecha, AgregarPregunta, true, Writes::Document},
    // Conditions lead from one page to another.
    {MenuItem::DisenoEncuestaReglas, [](const S& s) { return ConFilas(s) && s.pages.value_or(0) >= 2; },
     true},
    {MenuItem::DisenoEncuestaHTMLParametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaPHPParametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaBaseDatosparametros, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaParametrosEncuesta, Siempre, true, Writes::Shown},
    {MenuItem::DisenoEncuestaVistaPrevia, ConFilas, true},
    {MenuItem::DisenoEncuestaCrearPHPEncuesta, ConFilas, true, Writes::Document},
};

void Mostrada(const S& s, MenuStates& states) {
    if (ConFilas(s)) {
        states.exportText = IdiomasMenu::kmnuExportarPregunta();
    }
}

}  // namespace

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kDiseno, kRows, Mostrada, nullptr};
    return rules;
}

}  // namespace DesignMenuRows
