// The menu bar's layout: its menus in order, each item with its typed id and name (by which the application
// shell and the document window menus find it), its text constant or fixed text, its shortcut
// constant and its submenu. The texts and shortcuts are read anew each time they are asked for.
#pragma once

#include "common/menu/MenuItem.h"

#include <QKeySequence>
#include <QString>
#include <optional>
#include <vector>

struct MenuItemLayout {
    std::optional<MenuItem> item;  // none for a separator
    QString name;                  // separators share the name "UntitledItem" unless code needs one of them
    bool separator = false;
    QString (*text)() = nullptr;        // the item's text constant, or none for a fixed text
    QString fixedText;                  // the text of an item that is not looked up
    QString (*shortcut)() = nullptr;    // the shortcut constant, or none
    std::vector<MenuItemLayout> items;  // the submenu this item opens

    // "-" for a separator, else the looked-up or fixed text.
    QString Text() const;
    // The shortcut text, empty for an item without a shortcut constant.
    QString ShortcutText() const;
    // The shortcut as a key sequence; empty when the item has none.
    QKeySequence KeySequence() const;
};

struct MenuLayout {
    MenuItem item = MenuItem::kCount;
    QString name;
    QString (*title)() = nullptr;
    std::vector<MenuItemLayout> items;
};

// File, Edit, View, Design, Analysis, Invitations, Window, Help, with their items in order.
const std::vector<MenuLayout>& MenuBarLayout();
