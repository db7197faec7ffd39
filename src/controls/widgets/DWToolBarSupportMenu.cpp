#include "controls/widgets/DWToolBarSupportMenu.h"

#include <QCursor>

#include "controls/SupportMenuRows.h"
#include "controls/widgets/MenuActionAcceptor.h"

DWToolBarSupportMenu::DWToolBarSupportMenu(MenuActionAcceptor* target, QWidget* parent)
    : QMenu(parent), target_(target) {}

void DWToolBarSupportMenu::OpenFromString(const QString& rows, const QString& tag, int x, int y) {
    tag_ = tag;
    DeleteAllRows();
    for (const SupportMenuRow& row : SupportMenuRows::Parse(rows)) {
        if (row.separator) {
            AddSeparator();
        } else {
            AddRow(row.text, true, row.checked);
        }
    }
    const QPoint where = x == -1 || y == -1 ? QCursor::pos() : QPoint(x, y);
    // The choice is reported from here alone, not from the row's own signal as well.
    QAction* chosen = exec(where);
    if (chosen != nullptr && target_ != nullptr) {
        target_->MenuAction(chosen->text(), chosen->data().toString());
    }
}

void DWToolBarSupportMenu::AddRow(const QString& text, bool enabled, bool checked) {
    const SupportMenuRow row = SupportMenuRows::Row(text, checked);
    QAction* action = text == QLatin1String("-") ? addSeparator() : addAction(row.text);
    action->setEnabled(enabled);
    if (row.checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    action->setData(tag_);
}

void DWToolBarSupportMenu::AddSeparator() {
    AddRow(QStringLiteral("-"), true, false);
}

void DWToolBarSupportMenu::DeleteAllRows() {
    clear();
}
