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
     [](const S& s) { return ConFilas(s) && PaginaAbierta(s) && !s.locked; }, true},
    {MenuItem::ArchivoExportarItem,
     [](const S& s) { return ConFilas(s) && s.selected != Row::None && s.selected != Row::Page; }, true},
    {MenuItem::ArchivoImprimir, ConFilas, false},
    {MenuItem::EditBorrarElemento,
     [](const S& s) { return ConFilas(s) && s.selected != Row::None && !s.locked; }, true},
    {MenuItem::VistaDiagrama, ConFilas, false},
    // Locking writes to the file: a file opened read-only cannot take it.
    {MenuItem::DisenoEncuestaBloquearEncuesta, [](const S& s) { return s.writable; }, true},
    {MenuItem::DisenoEncuestaAgregarPagina, [](const S& s) { return !s.locked; }, true},
    {MenuItem::AgregarPreguntaAbierta, AgregarPregunta, true},
    {MenuItem::AgregarPreguntaSimple, AgregarPregunta, true},
    {MenuItem::AgregarPreguntaMultiple, AgregarPregunta, true},
    {MenuItem::AgregarPreguntaEvaluacion, AgregarPregunta, true},
    {MenuItem::AgregarPreguntaClasificacion, AgregarPregunta, true},
    {MenuItem::AgregarPreguntaFecha, AgregarPregunta, true},
    // Conditions lead from one page to another.
    {MenuItem::DisenoEncuestaReglas, [](const S& s) { return ConFilas(s) && s.pages.value_or(0) >= 2; },
     true},
    {MenuItem::DisenoEncuestaHTMLParametros, Siempre, true},
    {MenuItem::DisenoEncuestaPHPParametros, Siempre, true},
    {MenuItem::DisenoEncuestaBaseDatosparametros, Siempre, true},
    {MenuItem::DisenoEncuestaParametrosEncuesta, Siempre, true},
    {MenuItem::DisenoEncuestaVistaPrevia, ConFilas, true},
    {MenuItem::DisenoEncuestaCrearPHPEncuesta, ConFilas, true},
};

constexpr MenuItem kWriters[] = {
    MenuItem::ArchivoImportarPregunta,
    MenuItem::EditBorrarElemento,
    MenuItem::DisenoEncuestaBloquearEncuesta,
    MenuItem::DisenoEncuestaAgregarPagina,
    MenuItem::AgregarPreguntaAbierta,
    MenuItem::AgregarPreguntaSimple,
    MenuItem::AgregarPreguntaMultiple,
    MenuItem::AgregarPreguntaEvaluacion,
    MenuItem::AgregarPreguntaClasificacion,
    MenuItem::AgregarPreguntaFecha,
    MenuItem::DisenoEncuestaHTMLParametros,
    MenuItem::DisenoEncuestaPHPParametros,
    MenuItem::DisenoEncuestaBaseDatosparametros,
    MenuItem::DisenoEncuestaParametrosEncuesta,
    MenuItem::DisenoEncuestaCrearPHPEncuesta,
};

void Mostrada(const S& s, MenuStates& states) {
    if (ConFilas(s)) {
        states.exportText = IdiomasMenu::kmnuExportarPregunta();
    }
}

}  // namespace

const SectionMenuRules& Reglas() {
    static const SectionMenuRules rules{Secciones::kDiseno, kRows, Mostrada, nullptr, kWriters};
    return rules;
}

}  // namespace DesignMenuRows
