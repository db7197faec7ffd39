/*
 * Shows rows as a pop-up menu, waits until it closes and passes the picked row to target_; the
 * index stored in each action leads back to the full row.
 */
#include "controls/widgets/DWToolBarSupportMenu.h"

#include <QCursor>

#include "controls/widgets/MenuActionAcceptor.h"

DWToolBarSupportMenu::DWToolBarSupportMenu(MenuActionAcceptor* target, QWidget* parent)
    : QMenu(parent), target_(target) {}

void DWToolBarSupportMenu::Open(const QList<SupportMenuRow>& rows, const QString& tag, int x, int y) {
    DeleteAllRows();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const SupportMenuRow& row = rows.at(index);
        if (row.separator) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(row.text);
        // Separators count in the index: for a row, a separator and a row, the last action holds
        // 2, matching rows.at(2).
        action->setData(index);
        if (row.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    const QPoint where = x == -1 || y == -1 ? QCursor::pos() : QPoint(x, y);
    // The choice is reported from here alone, not from the row's own signal as well.
    const QAction* chosen = exec(where);
    // exec gives null when nothing was picked. The list is read again here, so it must stay
    // unchanged while the menu is open.
    if (chosen != nullptr && target_ != nullptr) {
        target_->MenuAction(rows.at(chosen->data().toInt()), tag);
    }
}

void DWToolBarSupportMenu::DeleteAllRows() {
    clear();
}
