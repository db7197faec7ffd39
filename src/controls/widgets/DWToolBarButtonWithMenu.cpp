/*
 * Collects menu rows and hands them to the bar on a click; the row picked comes back through
 * MenuAction, which fills Choice for Caption to show.
 */
#include "controls/widgets/DWToolBarButtonWithMenu.h"

#include "controls/widgets/DWToolbar.h"

QString DWToolBarButtonWithMenu::Caption() const {
    return Choice ? Text + QStringLiteral(" : ") + Choice->text : Text;
}

void DWToolBarButtonWithMenu::DeleteAllRows() {
    MenuItems.clear();
    MenuRowIds.clear();
}

void DWToolBarButtonWithMenu::AddRow(const QString& text, const QVariant& value, bool checked) {
    MenuItems.append(SupportMenuRows::Row(text, value, checked));
}

void DWToolBarButtonWithMenu::AddSeparator() {
    MenuItems.append(SupportMenuRows::Separator());
}

bool DWToolBarButtonWithMenu::ActionEvent() {
    // Cleared before the menu opens, so that a menu closed without a choice doesn't leave the
    // previous row looking newly chosen.
    Choice.reset();
    emit MenuOpen();
    if (Parent != nullptr) {
        Parent->OpenMenuFor(this, MenuItems);
    }
    // The bar raises its Action after the menu closed; the owner reads Choice there.
    return false;
}
