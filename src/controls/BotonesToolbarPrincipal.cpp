/*
 * Assembles the main toolbar's set: captions by name, entries by the ids of the Boton enum, and a
 * default row written with the same enum names. Set() joins the tables once and returns the same
 * object to each caller; the record lookup is a thin call on it. A new button therefore needs a
 * caption function, a row in both tables and an enum value, plus a place in the default row if it
 * should appear there.
 */
#include "controls/BotonesToolbarPrincipal.h"

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"

// The two adjacent string literals join at compile time, giving keys such as
// "BotonesToolbarPrincipal.ktbAyuda".
#define ORVENDA_SET_TEXT(name, english)                              \
    QString name() {                                                 \
        return LocalText("BotonesToolbarPrincipal." #name, english); \
    }

namespace BotonesToolbarPrincipal {

ORVENDA_SET_TEXT(ktbAbrirArchivo, "Open")
ORVENDA_SET_TEXT(ktbAyuda, "Help")
ORVENDA_SET_TEXT(ktbDiagrama, "Flowchart")
ORVENDA_SET_TEXT(ktbDiseno, "Design")
ORVENDA_SET_TEXT(ktbGuardarArchivo, "Save")
ORVENDA_SET_TEXT(ktbGuardarComoArchivo, "Save As")
ORVENDA_SET_TEXT(ktbImprimir, "Print")
ORVENDA_SET_TEXT(ktbInvitaciones, "Invitations")
ORVENDA_SET_TEXT(ktbNuevoArchivo, "New")
ORVENDA_SET_TEXT(ktbPreferencias, "Preferences")
ORVENDA_SET_TEXT(ktbResultados, "Analysis")

namespace {

// The string must repeat the function's name exactly as kEntries spells it; a mismatch still
// compiles.
constexpr ToolbarCaption kCaptions[] = {
    {"ktbAbrirArchivo", &ktbAbrirArchivo},
    {"ktbAyuda", &ktbAyuda},
    {"ktbDiagrama", &ktbDiagrama},
    {"ktbDiseno", &ktbDiseno},
    {"ktbGuardarArchivo", &ktbGuardarArchivo},
    {"ktbGuardarComoArchivo", &ktbGuardarComoArchivo},
    {"ktbImprimir", &ktbImprimir},
    {"ktbInvitaciones", &ktbInvitaciones},
    {"ktbNuevoArchivo", &ktbNuevoArchivo},
    {"ktbPreferencias", &ktbPreferencias},
    {"ktbResultados", &ktbResultados},
};

// The three section buttons are the sticky ones; the others are plain commands.
constexpr ToolbarButtonDefinition kEntries[] = {
    {kNuevo, "ktbNuevoArchivo", "Button", &Pictures::New32nsmb, &Pictures::New16nsmb},
    {kAbrir, "ktbAbrirArchivo", "Button", &Pictures::Open32nsmb, &Pictures::Open16nsmb},
    {kGuardar, "ktbGuardarArchivo", "Button", &Pictures::Save32nsmb, &Pictures::Save16nsmb},
    {kGuardarComo, "ktbGuardarComoArchivo", "Button", &Pictures::SaveAs32nsmb, &Pictures::SaveAs16nsmb},
    {kImprimir, "ktbImprimir", "Button", &Pictures::Print32nsmb, &Pictures::Print16nsmb},
    {kDisenoBoton, "ktbDiseno", "StickyButton", &Pictures::Design32nsmb, &Pictures::Design16nsmb},
    {kResultadosBoton, "ktbResultados", "StickyButton", &Pictures::Analyze32nsmb, &Pictures::Analyze16nsmb},
    {kInvitacionesBoton, "ktbInvitaciones", "StickyButton", &Pictures::Invitations32nsmb,
     &Pictures::Invitations16nsmb},
    {kDiagrama, "ktbDiagrama", "Button", &Pictures::Diagram32nsmb, &Pictures::Diagram16nsmb},
    {kPreferencias, "ktbPreferencias", "Button", &Pictures::Preferences32nsmb, &Pictures::Preferences16nsmb},
    {kAyuda, "ktbAyuda", "Button", &Pictures::Help32nsmb, &Pictures::Help16nsmb},
};

// Thirteen items: five file commands, -1, three sections, -1, then flowchart, preferences and
// help. The enum names convert to plain int, and -1 is outside the enum's values.
constexpr int kDefaultIds[] = {
    kNuevo,       kAbrir,           kGuardar,           kGuardarComo, kImprimir, -1,
    kDisenoBoton, kResultadosBoton, kInvitacionesBoton, -1,           kDiagrama, kPreferencias,
    kAyuda};

}  // namespace

// The local static is built on the first call, and the language guarantees a single initialisation
// even when threads race for it.
const ToolbarButtonSet& Set() {
    static const ToolbarButtonSet set{"principal", kCaptions, kEntries, {}, kDefaultIds};
    return set;
}

std::optional<BotonToolbarPreferencias> ObtenerDatosBotonPrincipal(int id) {
    return Set().Record(id);
}

}  // namespace BotonesToolbarPrincipal
