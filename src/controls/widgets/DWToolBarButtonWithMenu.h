// DWToolBarButtonWithMenu: a toolbar button that opens a menu of rows below the bar and remembers
// the row chosen (Choice), which its caption then shows after " : ". Each row carries what it
// stands for, which the window's Action handler reads from Choice: a row is never found again
// from its text.
#pragma once

#include <QList>
#include <optional>

#include "controls/SupportMenuRows.h"
#include "controls/widgets/DWToolBarButton.h"

class DWToolBarButtonWithMenu : public DWToolBarButton {
    Q_OBJECT

  public:
    using DWToolBarButton::DWToolBarButton;

    // Text, or Text + " : " + the chosen row's text once a row was chosen.
    QString Caption() const override;
    // The button's own caption, without the row chosen.
    const QString& ButtonText() const { return Text; }
    void MenuAction(const SupportMenuRow& row) override { Choice = row; }
    void DeleteAllRows();
    void AddRow(const QString& text, const QVariant& value, bool checked = false);
    void AddSeparator();
    const QList<SupportMenuRow>& Rows() const { return MenuItems; }

    // The row chosen last; none from the moment the menu opens until a row is chosen.
    std::optional<SupportMenuRow> Choice;
    // The entry ids of the rows that came from the bar's button set, stored after the button.
    QList<int> MenuRowIds;

  signals:
    // Just before the menu opens; the owner may rebuild the rows here.
    void MenuOpen();

  protected:
    bool ActionEvent() override;

    QList<SupportMenuRow> MenuItems;
};
