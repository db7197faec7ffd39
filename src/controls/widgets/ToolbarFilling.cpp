/*
 * Turns lists of ToolbarEntry into items on a DWToolbar, and reads the items back into ids for the
 * preferences. Loading tries the stored configuration first and falls back to the coded layout,
 * both filling the bar through AgregarEntradas. The item's Tag links the two directions: it
 * receives the entry's id on the way in and is what gets stored on the way out. The bar must be
 * empty before loading, as items are added to what it holds.
 */
#include "controls/widgets/ToolbarFilling.h"

#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarDynamicSpace.h"
#include "controls/widgets/DWToolBarFixedSpace.h"
#include "controls/widgets/DWToolBarSeparator.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"

namespace ModuloFuncionesToolbar {

namespace {

DWToolbar::ItemPointer MakeItem(const ToolbarEntry& entry) {
    using Kind = ToolbarEntry::Kind;
    std::shared_ptr<DWToolBarButton> button;
    switch (entry.kind) {
        case Kind::Separator:
            return std::make_shared<DWToolBarSeparator>();
        case Kind::FixedSpace:
            return std::make_shared<DWToolBarFixedSpace>(entry.width);
        case Kind::DynamicSpace:
            return std::make_shared<DWToolBarDynamicSpace>();
        case Kind::StickyButton:
            button = std::make_shared<DWToolBarStickyButton>(entry.caption, entry.icon);
            break;
        case Kind::ButtonWithMenu: {
            auto withMenu = std::make_shared<DWToolBarButtonWithMenu>(entry.caption, entry.icon);
            // Each row of the set carries its entry id, by which the window knows what it runs.
            for (qsizetype row = 0; row < entry.menuRows.size(); ++row) {
                // Rows and ids run in parallel, separators included: with rows A, -, B the ids of
                // A and B sit at 0 and 2. A missing id comes out of value() as a default one
                // instead of an out-of-range access.
                if (entry.menuRows.at(row) == QLatin1String("-")) {
                    withMenu->AddSeparator();
                } else {
                    withMenu->AddRow(entry.menuRows.at(row), entry.menuRowIds.value(row));
                }
            }
            // Kept on the item so that IdsOf can store the ids again later.
            withMenu->MenuRowIds = entry.menuRowIds;
            button = withMenu;
            break;
        }
        case Kind::Button:
            button = std::make_shared<DWToolBarButton>(entry.caption, entry.icon);
            break;
    }
    button->SetIcon32x32(entry.icon32);
    button->SetIcon16x16(entry.icon16);
    return button;
}

// Takes the item by non-const reference because it may write its Tag. Only separators and spaces
// get a kind here, and only an empty Tag is filled, so an id given by AgregarEntradas survives.
ToolbarItemIds IdsOf(DWToolBarItem& item) {
    ToolbarItemIds ids;
    if (qobject_cast<DWToolBarFixedSpace*>(&item) != nullptr) {
        ids.kind = ToolbarItemIds::Kind::FixedSpace;
    } else if (qobject_cast<DWToolBarDynamicSpace*>(&item) != nullptr) {
        ids.kind = ToolbarItemIds::Kind::DynamicSpace;
    } else if (qobject_cast<DWToolBarSeparator*>(&item) != nullptr) {
        ids.kind = ToolbarItemIds::Kind::Separator;
    }
    // A separator or space made by the customise window gets its code for good.
    if (ids.kind != ToolbarItemIds::Kind::Other && item.Tag.toString().isEmpty()) {
        item.Tag = ids.kind == ToolbarItemIds::Kind::Separator    ? kIdSeparador
                   : ids.kind == ToolbarItemIds::Kind::FixedSpace ? kIdEspacioFijo
                                                                  : kIdEspacioDinamico;
    }
    ids.tag = item.Tag.toInt();
    if (auto* withMenu = qobject_cast<DWToolBarButtonWithMenu*>(&item)) {
        ids.menuRowIds = withMenu->MenuRowIds;
    }
    return ids;
}

}  // namespace

void AgregarEntradas(DWToolbar& bar, const QList<ToolbarEntry>& entries) {
    for (const ToolbarEntry& entry : entries) {
        DWToolbar::ItemPointer item = MakeItem(entry);
        item->Tag = entry.id;
        bar.AddItem(item);
        if (entry.hidden) {
            bar.HideItem(item.get());
        }
    }
}

bool CargarControlesToolbar(const QString& barName, DWToolbar& bar, const clsPreferencias& preferences) {
    const std::optional<StoredToolbar> stored = LeerConfiguracion(barName, preferences);
    const bool main = IsMainBar(barName);
    // These three are set even when nothing is stored. CargarBotonesPorDefecto then overrides
    // Customizable and DragReorder but leaves MoveControls as set here.
    bar.MoveControls = main;
    bar.Customizable = main;
    bar.DragReorder = main;
    if (!stored) {
        return false;
    }
    bar.StartDisplayMode = stored->mode;
    // Shown unless stored hidden (a bar not yet placed in a window is not opened as a window).
    if (stored->hidden) {
        bar.hide();
    } else if (bar.parentWidget() != nullptr) {
        bar.show();
    }
    bar.SmoothResize = false;
    bar.Options.OffsetFromSides = 5;
    bar.HasBackColor = false;
    bar.Skin = QImage();
    AgregarEntradas(bar, stored->entries);
    bar.SetMode(stored->mode);
    // From a stored configuration, section bars get MoveControls too, replacing the value set
    // above.
    bar.MoveControls = true;
    bar.Options.ItemsLeftMargin = 3;
    bar.Options.ItemsRightMargin = 3;
    return true;
}

void ActualizarControlesToolbar(const QString& barName, DWToolbar& bar, clsPreferencias& preferences,
                                const std::function<void(const QString&)>& reloadOtherWindows) {
    QList<ToolbarItemIds> onBar;
    QList<ToolbarItemIds> takenOff;
    for (const DWToolbar::ItemPointer& item : bar.Items) {
        onBar.append(IdsOf(*item));
    }
    for (const DWToolbar::ItemPointer& item : bar.HiddenItems) {
        takenOff.append(IdsOf(*item));
    }
    QList<int> ids;
    QList<bool> flags;
    IdsParaGuardar(onBar, takenOff, ids, flags);
    // isHidden tells whether the bar itself was hidden; a bar inside a window not yet shown does
    // not count, as it would with a test for visibility.
    GuardarConfiguracion(barName, bar.Mode(), bar.isHidden(), ids, flags, preferences);
    // Called after saving, so a window that reads the preferences again gets the new layout. An
    // empty function is skipped.
    if (reloadOtherWindows) {
        reloadOtherWindows(barName);
    }
}

void CargarBotones(const QString& barName, DWToolbar& bar, const clsPreferencias& preferences) {
    // Falling back works only because a false result leaves no items behind; the default layout
    // would otherwise be added after them.
    if (!CargarControlesToolbar(barName, bar, preferences)) {
        CargarBotonesPorDefecto(barName, bar);
    }
}

void CargarBotonesPorDefecto(const QString& barName, DWToolbar& bar) {
    const bool main = IsMainBar(barName);
    if (main) {
        bar.Options.OffsetFromSides = 1;
    } else {
        bar.HasBackColor = false;
        bar.Skin = QImage();
        bar.StartDisplayMode = 2;
    }
    bar.Customizable = true;
    bar.DragReorder = main;
    AgregarEntradas(bar, EntradasPorDefecto(barName));
    // The main bar starts in mode 0, the others in the mode 2 set just above.
    bar.SetMode(main ? 0 : bar.StartDisplayMode);
}

}  // namespace ModuloFuncionesToolbar
