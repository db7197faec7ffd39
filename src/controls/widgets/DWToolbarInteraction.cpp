// DWToolbar, interaction: pressing and releasing items, hovering, reordering by Ctrl-dragging,
// the chevron's menu of items that do not fit, the mode menu with its customise row, an item's
// own menu, and the choices those menus report.
#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>

#include "controls/ToolbarModes.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolBarSeparator.h"
#include "controls/widgets/DWToolBarSupportMenu.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"

void DWToolbar::ClearFocusFromItems() {
    for (const ItemPointer& item : Items) {
        item->LooseFocus();
    }
}

// Only where the chevron is drawn: a bar whose items all fit has no menu to open there.
bool DWToolbar::isChevronClick(int x) const {
    const int W = width();
    return x >= W - chev.width() - 2 && x <= W - 2 && LastVisibleItem() < Count() - 1;
}

void DWToolbar::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    draglock = false;
    // The menus are modal: what the user chooses in them is done before they return, and the
    // flag must not outlive the click (a later change by the program would count as the user's).
    UserAction = true;
    if (isChevronClick(point.x())) {
        ShowHiddenItemsMenu();
        UserAction = false;
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (Customizable) {
            ShowModeMenu();
        }
        UserAction = false;
        return;
    }
    ItemPressed = ItemAtX(point.x());
    ClickX = point.x();
    TriggerReorderEvent = false;
    if ((event->modifiers() & Qt::ControlModifier) && DragReorder) {
        // Picked up for reordering: the item does not draw pressed.
        DragElement = ItemPressed;
        ItemPressed = -1;
        AntiBounce = -1;
    }
    Update();
    UserAction = false;
}

void DWToolbar::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = ItemPressed;
    ItemPressed = AntiBounce = SwappedTemp = DragElement = -1;
    Reordering = draglock = false;
    const QPoint point = event->position().toPoint();
    DWToolBarItem* item = Item(pressed);
    if (item != nullptr && ItemAtX(point.x()) == pressed && item->Enabled()) {
        ClearFocusFromItems();
        // The item is held while its own click runs: a menu opened there may refill the bar.
        const ItemPointer held = Items.at(pressed);
        if (!held->ItemAction() && IndexOf(held.get()) == pressed) {
            emit Action(pressed, held.get());
        }
    }
    DragX = 0;
    // Raised once per change of order, not again at the next release.
    if (TriggerReorderEvent) {
        TriggerReorderEvent = false;
        emit Reordered();
    }
    Update();
}

void DWToolbar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->buttons() != Qt::NoButton) {
        MouseDrag(point.x(), event->modifiers());
    } else {
        Hover(point.x(), point.y());
    }
}

void DWToolbar::MouseDrag(int x, Qt::KeyboardModifiers modifiers) {
    UserAction = true;
    if (DragReorder && (modifiers & Qt::ControlModifier)) {
        Reordering = true;
        DragX = x;
        int target = ItemAtX(x);
        if (target == -1) {
            target = Count() - 1;
        }
        // The item cannot go straight back to the slot it just left nor again to the one it just took.
        if (x != 0 && target != DragElement && target != SwappedTemp && target != AntiBounce) {
            SwapItemPositions(DragElement, target);
            TriggerReorderEvent = true;
            AntiBounce = DragElement;
            SwappedTemp = target;
            DragElement = target;
        }
        Update();
    }
    UserAction = false;
}

void DWToolbar::Hover(int x, int y) {
    const int now = x > Options.OffsetFromSides ? ItemAtX(x) : -1;
    const int before = MouseOverItem;
    if (now != before) {
        if (before != -1 && Item(before) != nullptr) {
            emit MouseExitItem(before, Item(before));
        }
        if (now != -1) {
            emit MouseEnterItem(now, Item(now));
        }
        MouseOverItem = now;
        update();
    }
    if (now != -1) {
        emit MouseMoveItem(now, Item(now), x - ItemX(now) - Options.OffsetFromSides, y);
    }
}

void DWToolbar::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (MouseOverItem != -1 && Item(MouseOverItem) != nullptr) {
        emit MouseExitItem(MouseOverItem, Item(MouseOverItem));
    }
    MouseOverItem = -1;
    update();
    emit MouseExit();
}

// The right button opens the mode menu from its press; only the menu key comes here.
void DWToolbar::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard && Customizable) {
        UserAction = true;
        ShowModeMenu();
        UserAction = false;
    }
    event->accept();
}

// Each row shows its item's state, so that the menu offers only what a click on the bar would do,
// and a button with a menu offers its rows as a submenu: a click on its row alone would choose
// none.
void DWToolbar::ShowHiddenItemsMenu() {
    MenuChoiceTarget = nullptr;
    HiddenItemsListMenu->DeleteAllRows();
    const int visible = LastVisibleItem();
    for (int index = visible + 1; index < Count(); ++index) {
        DWToolBarItem* item = Item(index);
        if (qobject_cast<DWToolBarSeparator*>(item) != nullptr) {
            HiddenItemsListMenu->addSeparator();
            continue;
        }
        if (IsSpecial(item)) {
            continue;
        }
        auto* withMenu = qobject_cast<DWToolBarButtonWithMenu*>(item);
        if (withMenu != nullptr && item->Enabled()) {
            withMenu->Choice.reset();
            emit withMenu->MenuOpen();
            QMenu* rows = HiddenItemsListMenu->addMenu(withMenu->ButtonText());
            const QList<SupportMenuRow>& offered = withMenu->Rows();
            for (qsizetype row = 0; row < offered.size(); ++row) {
                if (offered.at(row).separator) {
                    rows->addSeparator();
                    continue;
                }
                QAction* action = rows->addAction(offered.at(row).text);
                action->setData(QVariantList{index, row});
                if (offered.at(row).checked) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
            }
            continue;
        }
        // A button with a menu shows its own caption, not the row chosen last.
        QAction* action =
            HiddenItemsListMenu->addAction(withMenu != nullptr ? withMenu->ButtonText() : item->Caption());
        action->setEnabled(item->Enabled());
        action->setData(QVariantList{index});
    }
    const QAction* chosen = HiddenItemsListMenu->exec(QCursor::pos());
    if (chosen == nullptr) {
        return;
    }
    const QVariantList choice = chosen->data().toList();
    DWToolBarItem* item = choice.isEmpty() ? nullptr : Item(choice.at(0).toInt());
    if (item == nullptr || !item->Enabled()) {
        return;
    }
    // Held while its command runs: the command may refill the bar.
    const ItemPointer held = Items.at(choice.at(0).toInt());
    if (choice.size() > 1) {
        // The menu is modal: the rows it was built from are the button's still.
        auto* withMenu = qobject_cast<DWToolBarButtonWithMenu*>(held.get());
        held->MenuAction(withMenu->Rows().at(choice.at(1).toInt()));
    }
    emit Action(choice.at(0).toInt(), held.get());
}

void DWToolbar::ShowModeMenu() {
    MenuChoiceTarget = nullptr;
    contextMenu->Open(ToolbarModes::ModeMenuRows(), QStringLiteral("BASE"), -1, -1);
}

void DWToolbar::OpenMenuFor(DWToolBarItem* item, const QList<SupportMenuRow>& rows) {
    MenuChoiceTarget = item;
    // Under the button, its left edges in line, as a menu button's menu opens on Linux desktops.
    const QPoint below = mapToGlobal(QPoint(Options.OffsetFromSides + ItemX(IndexOf(item)), height()));
    contextMenu->Open(rows, QStringLiteral("ITEM"), below.x(), below.y());
}

void DWToolbar::MenuAction(const SupportMenuRow& row, const QString& tag) {
    if (tag == u"ITEM") {
        if (MenuChoiceTarget != nullptr) {
            MenuChoiceTarget->MenuAction(row);
        }
        return;
    }
    if (tag != u"BASE") {
        return;
    }
    internalModeChange = true;
    if (row.value.toInt() == ToolbarModes::kCustomizeRow) {
        RunCustomizeWindow();
    } else {
        SetMode(row.value.toInt());
    }
}

// Opened from the mode menu or the View menu's command alike, the owner learns of the changes.
void DWToolbar::RunCustomizeWindow() {
    const bool modified = DWToolbarSupportCustomizeWindow::Run(this);
    if (TriggerReorderEvent) {
        TriggerReorderEvent = false;
        emit Reordered();
    }
    if (modified) {
        emit Modified();
    }
}
