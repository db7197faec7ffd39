// DWToolbarSupportCustomizeWindow: the sheet in which the user rearranges one toolbar: the
// buttons available (the bar's HiddenItems) on the left, the bar's items on the right, >> and <<
// between them, drag reordering of the bar's items and the display mode. Every change goes to the
// bar at once; there is no cancel. Modified tells the opener whether the items changed.
#pragma once

#include <QDialog>

class DWToolbar;
class QComboBox;
class QListWidget;
class QPushButton;

class DWToolbarSupportCustomizeWindow : public QDialog {
    Q_OBJECT

  public:
    explicit DWToolbarSupportCustomizeWindow(DWToolbar* toolbar);

    // Shows the window modally over the bar's window; true when the bar's items were changed.
    static bool Run(DWToolbar* toolbar);
    // Binds the window to the bar and refills the mode and both lists.
    void LoadToolbar(DWToolbar* toolbar);

    // Set by every reorder, >> and <<; never cleared.
    bool Modified = false;
    // The mode last chosen in the mode popup.
    int Modo = 0;

    QListWidget* ToolList() const { return toolList_; }
    QListWidget* HiddenToolList() const { return hiddenToolList_; }
    QComboBox* ModePopup() const { return modePopup_; }
    QPushButton* AddButton() const { return addButton_; }
    QPushButton* RemoveButton() const { return removeButton_; }
    QPushButton* SaveButton() const { return saveButton_; }

    static QString kTituloPersonalizarToolbar();

  protected:
    void done(int result) override;

  private:
    void RowMoved(int from, int to);

    DWToolbar* toolbar_ = nullptr;
    QListWidget* toolList_;
    QListWidget* hiddenToolList_;
    QComboBox* modePopup_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* saveButton_;
};
