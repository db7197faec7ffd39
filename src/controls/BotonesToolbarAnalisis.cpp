/*
 * Builds the Analysis toolbar's set from three constant tables: captions, entries and default
 * order. They are joined by plain values the compiler does not check: an entry names its caption
 * by string, and the default order names entries by number. Set() binds the tables into one shared
 * object on first use, and ObtenerDatosBotonAnalisis asks that object for a single record.
 */
#include "controls/BotonesToolbarAnalisis.h"

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"

// The name is also the lookup key, so kVerDetalles asks for "BotonesToolbarAnalisis.kVerDetalles";
// renaming a function changes the key it looks up.
#define ORVENDA_SET_TEXT(name, english)                             \
    QString name() {                                                \
        return LocalText("BotonesToolbarAnalisis." #name, english); \
    }

namespace BotonesToolbarAnalisis {

ORVENDA_SET_TEXT(kActualizarData, "Update Database")
ORVENDA_SET_TEXT(kBorrarData, "Delete Database")
ORVENDA_SET_TEXT(kNuevoFiltro, "Add Filter")
ORVENDA_SET_TEXT(kQuiereBorrarData,
                 "Are you sure you want to delete all the results from the local database?")
ORVENDA_SET_TEXT(kSeleccioneFiltro, "Select Filter")
ORVENDA_SET_TEXT(kVerCruzadas, "View Cross-Tabulation Questions")
ORVENDA_SET_TEXT(kVerDetalles, "View Details")
ORVENDA_SET_TEXT(kVerPreguntas, "View Questions")

namespace {

// Holds function addresses rather than texts, which lets the table be constexpr and leaves
// LocalText to run when a caption is called for.
constexpr ToolbarCaption kCaptions[] = {
    {"kActualizarData", &kActualizarData},     {"kBorrarData", &kBorrarData},
    {"kNuevoFiltro", &kNuevoFiltro},           {"kQuiereBorrarData", &kQuiereBorrarData},
    {"kSeleccioneFiltro", &kSeleccioneFiltro}, {"kVerCruzadas", &kVerCruzadas},
    {"kVerDetalles", &kVerDetalles},           {"kVerPreguntas", &kVerPreguntas},
};

constexpr ToolbarButtonDefinition kEntries[] = {
    {1, "kActualizarData", "Button", &Pictures::Update32nsmb, &Pictures::Update16nsmb},
    {2, "kBorrarData", "Button", &Pictures::Delete32nsmb, &Pictures::Delete16nsmb},
    {3, "kNuevoFiltro", "Button", &Pictures::NewFilter32nsmb, &Pictures::NewFilter16nsmb},
    {kEntradaSeleccioneFiltro, "kSeleccioneFiltro", "ButtonWithMenu", &Pictures::SelectFilter32nsmb,
     &Pictures::SelectFilter16nsmb},
    {kEntradaVerPreguntas, "kVerPreguntas", "StickyButton", &Pictures::Questions32nsmb,
     &Pictures::Questions16nsmb},
    {kEntradaVerDetalles, "kVerDetalles", "StickyButton", &Pictures::Details32nsmb, &Pictures::Details16nsmb},
    {kEntradaVerCruzadas, "kVerCruzadas", "StickyButton", &Pictures::CrossTabulationQuestions32nsmb,
     &Pictures::CrossTabulationQuestions16nsmb},
};

// The -1s match no entry id; they part the database, filter and view groups.
constexpr int kDefaultIds[] = {1, 2, -1, 3, 4, -1, 5, 6, 7};

}  // namespace

const ToolbarButtonSet& Set() {
    static const ToolbarButtonSet set{"analisis", kCaptions, kEntries, {}, kDefaultIds};
    return set;
}

std::optional<BotonToolbarPreferencias> ObtenerDatosBotonAnalisis(int id) {
    return Set().Record(id);
}

}  // namespace BotonesToolbarAnalisis
