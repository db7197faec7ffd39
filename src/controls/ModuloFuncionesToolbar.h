// ModuloFuncionesToolbar: the stored configurations of the survey window's four toolbars, known
// by their bar names "principal", "diseno", "analisis" and "invitacion". A bar is stored in the
// preferences as a list of entry ids (-1 separator, -2 fixed space of 20 pixels, -3 dynamic space,
// 1 and above an entry of the bar's button set; menu rows follow their button) with a hidden flag
// each: first the bar's items from left to right, then the buttons taken off it. This is the
// widget-free half: reading a stored bar into a description of its items, the default layouts,
// the ids to store for a bar, and the caption texts. The half that builds and reads the toolbar
// itself is in controls/widgets/ToolbarFilling.h.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "controls/BotonToolbarPreferencias.h"

struct ToolbarButtonSet;

class clsPreferencias;

// One item of a bar as it is to be built.
struct ToolbarEntry {
    enum class Kind { Button, ButtonWithMenu, StickyButton, Separator, FixedSpace, DynamicSpace };
    Kind kind = Kind::Button;
    // The entry id, which the built item keeps as its tag.
    int id = 0;
    QString caption;
    // Buttons: the picture to build the button with (the 32-pixel one on the main bar, the
    // 16-pixel one elsewhere) and both sizes for the mode changes; masked, possibly null.
    QImage icon;
    QImage icon32;
    QImage icon16;
    // Fixed spaces: the width in pixels.
    int width = 0;
    // Taken off the bar: the built item waits among the bar's hidden items.
    bool hidden = false;
    // Buttons with a menu: the row texts ("-" a separator) and the ids they came from.
    QStringList menuRows;
    QList<int> menuRowIds;
};

// A bar as stored: its display mode, whether the bar itself is hidden, its items.
struct StoredToolbar {
    int mode = 0;
    bool hidden = false;
    QList<ToolbarEntry> entries;
};

// What the writer needs of one item of a bar.
struct ToolbarItemIds {
    enum class Kind { Separator, FixedSpace, DynamicSpace, Other };
    Kind kind = Kind::Other;
    // The item's tag as a number; 0 for an item without one.
    int tag = 0;
    // Buttons with a menu: the ids of the rows that came from the button set.
    QList<int> menuRowIds;
};

namespace ModuloFuncionesToolbar {

// The stored ids of the items that are no buttons.
inline constexpr int kIdSeparador = -1;
inline constexpr int kIdEspacioFijo = -2;  // 20 pixels wide
inline constexpr int kIdEspacioDinamico = -3;

bool IsBarName(const QString& barName);
// The button set behind the bar name, or null for another name.
const ToolbarButtonSet* SetOf(const QString& barName);
// The main bar is "principal"; the other three are the section bars.
bool IsMainBar(const QString& barName);

// The caption text of a caption name of the bar's button set ("ktbAyuda" on "principal" gives
// "Help"); the name itself when the set has no such caption; the empty text for another bar name.
QString ConstanteToValorString(const QString& key, const QString& barName);
// The record of the id in the bar's button set, or nullopt.
std::optional<BotonToolbarPreferencias> ObtenerDatosBoton(const QString& barName, int id);

// The items that a list of ids makes on that bar, with the hidden flag at the same index (false
// where missing). Ids that name nothing are skipped; a menu row joins the button with a menu made
// before it (directly, or after other rows of it or ids naming nothing) and is dropped otherwise.
QList<ToolbarEntry> EntradasDeIds(const QString& barName, const QList<int>& ids, const QList<bool>& flags);

// The stored configuration of the bar, or nullopt when there is nothing usable to build from:
// nothing stored for the main bar (its stored name is empty), or a list that is not one this
// program wrote: an id that the bar's set does not know, 0 or below -3, a button listed twice, a
// flag list of another length, a main-bar mode outside 0 to 4. The caller then builds the set's
// default layout. A section bar always shows small icons and text (mode 2) whatever is stored.
// Raises ZuzidarIvedudException "CTB1" for a name other than the four.
std::optional<StoredToolbar> LeerConfiguracion(const QString& barName, const clsPreferencias& preferences);

// The coded default layout of the bar's set, as items that carry their ids and both pictures.
QList<ToolbarEntry> EntradasPorDefecto(const QString& barName);

// The ids and flags to store for a bar: its items in bar order (a separator or space every time,
// any other item once, by its tag, followed by the ids of its menu rows), then the items taken off
// the bar that are not on it already, flagged hidden. Items without a tag name nothing and are
// left out; the separator and spaces that always wait among the hidden items are never written.
void IdsParaGuardar(const QList<ToolbarItemIds>& onBar, const QList<ToolbarItemIds>& takenOff,
                    QList<int>& ids, QList<bool>& flags);

// Stores the configuration in the preferences (memory only; the file is written at quit). A
// section bar's mode goes to all three section bars. Another name stores nothing.
void GuardarConfiguracion(const QString& barName, int mode, bool hidden, const QList<int>& ids,
                          const QList<bool>& flags, clsPreferencias& preferences);

}  // namespace ModuloFuncionesToolbar
