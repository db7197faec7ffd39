// DWToolBarButtonWithMenu: a toolbar button that opens a menu of rows below the bar and remembers
// the row chosen (Choice), which its caption then carries after " : " for the window's Action
// handler. A row "-" is a separator; a row starting with "+" shows checked.
#pragma once

#include <QList>
#include <QStringList>

#include "controls/widgets/DWToolBarButton.h"

class DWToolBarButtonWithMenu : public DWToolBarButton {
    Q_OBJECT

  public:
    using DWToolBarButton::DWToolBarButton;

    // Text, or Text + " : " + Choice once a row was chosen.
    QString Caption() const override;
    void MenuAction(const QString& text) override { Choice = text; }
    void DeleteAllRows();
    void AddRow(const QString& text) { MenuItems.append(text); }
    void AddSeparator() { MenuItems.append(QStringLiteral("-")); }
    const QStringList& Rows() const { return MenuItems; }

    // The row chosen last; emptied each time the menu opens.
    QString Choice;
    // The entry ids of the rows that came from the bar's button set, stored after the button.
    QList<int> MenuRowIds;

  signals:
    // Just before the menu opens; the owner may rebuild the rows here.
    void MenuOpen();

  protected:
    bool ActionEvent() override;

    QStringList MenuItems;
};
