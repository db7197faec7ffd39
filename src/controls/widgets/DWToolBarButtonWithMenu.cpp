#include "controls/widgets/DWToolBarButtonWithMenu.h"

#include "controls/widgets/DWToolbar.h"

QString DWToolBarButtonWithMenu::Caption() const {
    return Choice.isEmpty() ? Text : Text + QStringLiteral(" : ") + Choice;
}

void DWToolBarButtonWithMenu::DeleteAllRows() {
    MenuItems.clear();
    MenuRowIds.clear();
}

bool DWToolBarButtonWithMenu::ActionEvent() {
    Choice.clear();
    emit MenuOpen();
    if (Parent != nullptr) {
        Parent->OpenMenuFor(this, MenuItems.join(QLatin1Char(';')));
    }
    // The bar raises its Action after the menu closed; the owner reads Choice there.
    return false;
}
