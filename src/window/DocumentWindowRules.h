// DocumentWindowRules: the survey window's decisions that need no window, so that they are tested
// without one: the window title, the three sections and their texts, when a section switch
// happens, the status line's text, which section bars follow a display mode, the command that a
// toolbar item and its chosen row run, where the window goes from its stored geometry, and whether Save As
// asks what to leave out of the copy.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/menu/MenuItem.h"
#include "common/text/ColorHelpers.h"
#include "section/MenuEnablingState.h"
#include "section/SectionIds.h"
#include "section/SectionTexts.h"

class Database;

namespace DocumentWindowRules {

// The sections: the pages of the section area and of the section-toolbar strip.
using Secciones::kAnalisis;
using Secciones::kCantidadSecciones;
using Secciones::kDiseno;
using Secciones::kInvitaciones;

bool IsSection(int section);
// The bar name of the section's toolbar: "diseno", "analisis" or "invitacion"; empty for another
// number.
QString BarraDeSeccion(int section);
// The section of a section bar name; -1 for another name ("principal" included).
int SectionOfBar(const QString& barName);
// The caption of the section's button on the main toolbar ("Design", "Analysis", "Invitations"),
// which is also the section's status text; empty for another number.
using Secciones::TextoSeccion;

// The window title: the survey file's name, then " (Read-Only)" for a document opened read-only,
// " (Locked)" for a locked survey and " *" while there are unsaved changes.
QString Titulo(const QString& fileName, bool readOnly, bool locked, bool modified);
QString kTituloBloqueada();
QString kTituloSoloLectura();

// Whether CambiarVista switches: always when forced, else only to another section.
bool CambiaVista(int shown, int section, bool force);

// The status line for a text (the sections ask for it too).
using Secciones::TextoEstado;

// The other two section bars, which take the display mode that the named bar was given, when the
// named bar belongs to the shown section; none otherwise.
QStringList BarrasModoComun(const QString& barName, int shown);

// What a clicked toolbar item asks for.
struct ToolbarCommand {
    QString barName;
    // The entry id of the bar's button set that the item was built from; 0 for none (a
    // separator or space).
    int id = 0;
    // The menu item whose command the click runs: the button's own item, for a button with a menu
    // the item of the row chosen; none when the click runs nothing (no row chosen, a row the
    // button does not hold, an id of no entry). A filter's row of Select Filter runs
    // MenuItem::MenuSeleccionarFiltro (the filter entries of the Filters menu are made at run time
    // and have no item of their own), with the filter's id in row.
    std::optional<MenuItem> item;
    QVariant row;
};
// The item is known by the entry id it was built from and the chosen row by what it carries (the
// row's entry id, or the filter's id on Select Filter, 0 for Show All), never by their texts: a
// filter's name may hold anything. choice: none when no row was chosen.
ToolbarCommand ComandoDeBarra(const QString& barName, int id, const std::optional<QVariant>& choice);
// The menu item whose command and enabled state the entry of the bar shares: the main bar's
// buttons their File, View, Edit and Help items; a section bar's buttons and the menu rows of its
// set their items in the section's menu, a button with a menu its submenu. None for an id the bar
// does not have.
std::optional<MenuItem> ItemDeEntrada(const QString& barName, int id);
// The ids of the rows of a button with its own menu, in the set's order; none for another entry.
QList<int> FilasDeBoton(const QString& barName, int id);

// Who answers for a menu item's command: a section (kDiseno, kAnalisis, kInvitaciones) for the
// items of its menu and the File items that belong to it, the shown section for Export Item and
// Delete Item, or nobody (-1): the window's own items and the application's.
inline constexpr int kSeccionMostrada = -2;
int SectionOfItem(MenuItem item);

// Where the window goes from its stored values ("maximizado", "izquierda", "tope", "ancho",
// "alto"): maximised, or each stored coordinate that is not empty.
struct Placement {
    bool maximized = false;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};
Placement PosicionVentana(const Diccionario& values);

// Whether the survey is addressed to invited users only (read with the menus' other facts).
using ::EncuestaPorInvitacion;

// Whether Save As asks what to leave out of the copy: only when the survey holds respondents or
// invitees; leaving out the invitees is offered only for a survey by invitation.
struct SaveAsQuestion {
    bool ask = false;
    bool inviteesChoice = false;
};
SaveAsQuestion PreguntaGuardarComo(Database* db);

}  // namespace DocumentWindowRules
