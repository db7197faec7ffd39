/*
 * Describes the Design toolbar as constant tables and hands them out through one shared set
 * object. Each entry ties a stable id to a caption name, a kind and two picture functions, while
 * the default order is a separate list of those ids. A request for one record goes through Set(),
 * so the tables are bound on the first request, whichever function makes it.
 */
#include "controls/BotonesToolbarDiseno.h"

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"

// LocalText is called anew on each call of the generated function; nothing is cached here.
#define ORVENDA_SET_TEXT(name, english)                           \
    QString name() {                                              \
        return LocalText("BotonesToolbarDiseno." #name, english); \
    }

namespace BotonesToolbarDiseno {

ORVENDA_SET_TEXT(ktbCrearScript, "Create Script")
ORVENDA_SET_TEXT(ktbPagina, "Page")
ORVENDA_SET_TEXT(ktbPreguntaAbierta, "Open")
ORVENDA_SET_TEXT(ktbPreguntaFecha, "Date")
ORVENDA_SET_TEXT(ktbPreguntaEvaluacion, "Matrix")
ORVENDA_SET_TEXT(ktbPreguntaClasificacion, "Ranking")
ORVENDA_SET_TEXT(ktbPreguntaSeleccionMultiple, "Multiple Choice")
ORVENDA_SET_TEXT(ktbPreguntaSeleccionSimple, "Simple Choice")
ORVENDA_SET_TEXT(ktbReglas, "Conditions")
ORVENDA_SET_TEXT(ktbVistaPrevia, "Preview")

namespace {

// Because a click is recognised by its caption, two captions of this set must not read the same,
// in a translation either.
constexpr ToolbarCaption kCaptions[] = {
    {"ktbCrearScript", &ktbCrearScript},
    {"ktbPagina", &ktbPagina},
    {"ktbPreguntaAbierta", &ktbPreguntaAbierta},
    {"ktbPreguntaFecha", &ktbPreguntaFecha},
    {"ktbPreguntaEvaluacion", &ktbPreguntaEvaluacion},
    {"ktbPreguntaClasificacion", &ktbPreguntaClasificacion},
    {"ktbPreguntaSeleccionMultiple", &ktbPreguntaSeleccionMultiple},
    {"ktbPreguntaSeleccionSimple", &ktbPreguntaSeleccionSimple},
    {"ktbReglas", &ktbReglas},
    {"ktbVistaPrevia", &ktbVistaPrevia},
};

// The id is what stored bars keep, so it must stay with its button: renumbering a row would make
// an existing bar show something else. A row's position carries no such meaning.
constexpr ToolbarButtonDefinition kEntries[] = {
    {1, "ktbPagina", "Button", &Pictures::Page32nsmb, &Pictures::Page16nsmb},
    {2, "ktbPreguntaAbierta", "Button", &Pictures::OpenQuestion32nsmb, &Pictures::OpenQuestion16nsmb},
    {3, "ktbPreguntaSeleccionSimple", "Button", &Pictures::SimpleSelectionQuestion32nsmb,
     &Pictures::SimpleSelectionQuestion16nsmb},
    {4, "ktbPreguntaSeleccionMultiple", "Button", &Pictures::MultipleSelectionQuestion32nsmb,
     &Pictures::MultipleSelectionQuestion16nsmb},
    {5, "ktbPreguntaEvaluacion", "Button", &Pictures::EvaluationorMatrixQuestion32nsmb,
     &Pictures::EvaluationorMatrixQuestion16nsmb},
    {6, "ktbReglas", "Button", &Pictures::Rules32nsmb, &Pictures::Rules16nsmb},
    {7, "ktbVistaPrevia", "Button", &Pictures::Preview32nsmb, &Pictures::Preview16nsmb},
    {8, "ktbCrearScript", "Button", &Pictures::GenerateorcreateScript32nsmb,
     &Pictures::GenerateorcreateScript16nsmb},
    {9, "ktbPreguntaClasificacion", "Button", &Pictures::RankingQuestion32nsmb,
     &Pictures::RankingQuestion16nsmb},
    {10, "ktbPreguntaFecha", "Button", &Pictures::DateQuestion32nsmb, &Pictures::DateQuestion16nsmb},
};

// Order on the bar is independent of the ids: 9 (ranking) and 10 (date) stand right after 5
// (matrix), which keeps the question types together ahead of conditions, preview and script.
constexpr int kDefaultIds[] = {1, -1, 2, 3, 4, 5, 9, 10, 6, 7, 8};

}  // namespace

const ToolbarButtonSet& Set() {
    static const ToolbarButtonSet set{"diseno", kCaptions, kEntries, {}, kDefaultIds};
    return set;
}

std::optional<BotonToolbarPreferencias> ObtenerDatosBotonDiseno(int id) {
    return Set().Record(id);
}

}  // namespace BotonesToolbarDiseno
