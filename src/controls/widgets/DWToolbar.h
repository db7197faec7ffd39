// DWToolbar: the program's toolbar. It draws a row of items (buttons, sticky and menu buttons,
// separators, fixed and dynamic spaces) from left to right in one of five display modes (0 icons
// and text, 1 icons, 2 small icons and text, 3 small icons, 4 text only); items that do not fit
// go to the menu behind the chevron at the right end. A right click opens the mode menu with its
// Customize... row; Ctrl-dragging an item moves it; the bar slides out of view and back (Hide,
// Show, Toggle), and the window's other controls follow every change of its height. The bar owns
// its items and the ones waiting to be put on it (HiddenItems: one separator, one fixed and one
// dynamic space, then the buttons taken off). Filling it from a button set and storing it are in
// controls/widgets/ToolbarFilling.h.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "controls/DWToolbarOptions.h"
#include "controls/SupportMenuRows.h"
#include "controls/widgets/DWToolBarItem.h"
#include "controls/widgets/MenuActionAcceptor.h"

class DWToolBarSupportMenu;
class DWToolbarMover;

class DWToolbar : public QWidget, public MenuActionAcceptor {
    Q_OBJECT

  public:
    using ItemPointer = std::shared_ptr<DWToolBarItem>;

    explicit DWToolbar(QWidget* parent = nullptr);
    ~DWToolbar() override;

    // ---- Items ----
    int Count() const { return static_cast<int>(Items.size()); }
    // Null outside 0 to Count() - 1.
    DWToolBarItem* Item(int index) const;
    // The first item with that caption (letter case ignored), or null.
    DWToolBarItem* Item(const QString& caption) const;
    // The first item whose Tag is that entry id, or null.
    DWToolBarItem* ItemOfEntry(int id) const;
    int IndexOf(const DWToolBarItem* item) const;
    int IndexOf(const QString& caption) const;
    // Adds at the end (InsertItem: at 0 to Count()) and becomes the item's Parent; null is ignored.
    void AddItem(ItemPointer item);
    void InsertItem(int index, ItemPointer item);
    void RemoveItem(int index);
    void RemoveItem(const DWToolBarItem* item);
    // Empties the bar and HiddenItems, which then hold a new separator, fixed space of 20 and
    // dynamic space.
    void DeleteAllItems();
    // Moves one item to another place (to the end when past it); marks the order changed. The
    // caller redraws.
    void SwapItemPositions(int from, int to);
    void MoveItems(int distance);
    // Takes an item off the bar into HiddenItems (a separator or space is just dropped).
    void HideItem(DWToolBarItem* item);
    void HideItem(int index);
    // Puts an element of HiddenItems at the end of the bar; a separator or space stays available.
    void ShowItem(int hiddenIndex);
    void ShowItem(DWToolBarItem* item);

    // ---- Display mode ----
    int Mode() const { return pMode; }
    // Applies a mode: item heights and icon sizes, the control's height (the window's controls
    // follow), a redraw, ModeChanged when the user chose it. A change the user asks for on a bar
    // that is not Customizable is refused.
    void SetMode(int mode);
    // The mode the bar had when it was hidden, -1 while it is shown.
    int LastMode() const { return pSavedMode; }

    // ---- Layout and drawing ----
    int BarWidth() const { return width() - 2 * Options.OffsetFromSides; }
    // The width of every item in the current mode, dynamic spaces given their shares.
    QList<int> ItemWidths() const;
    // The font of the captions (TextFont "System" is the program's font; TextSize is in pixels).
    QFont CaptionFont() const;
    // Redraws the bar (and ends the bar's own mode change).
    void Update();
    // Draws the whole bar into a painter of that size.
    void DrawTo(QPainter& g, const QSize& size);
    void SetAquaSkin();
    void MakeTransparent();
    // Rows of the menu of items that do not fit, as of the last drawing.
    const QStringList& HiddenMenuRows() const { return HiddenMenuStrings; }

    // ---- Menus ----
    // Opens an item's own menu below the bar at the item's right end; the chosen row goes to
    // the item's MenuAction before this returns.
    void OpenMenuFor(DWToolBarItem* item, const QList<SupportMenuRow>& rows);
    void MenuAction(const SupportMenuRow& row, const QString& tag) override;
    void TriggerResizedEvent(int distance) { emit Resized(distance); }

    // ---- Showing and hiding ----
    // Slide the bar out of view upward and back; the window's controls move along.
    void Hide();
    void Show();
    void Toggle();
    bool IsVisible() const { return pSavedMode == -1; }
    void SetIsVisible(bool visible);
    // What the View menu's toolbar command does: with Ctrl and Alt the customise window, with
    // Ctrl the next display mode, else show or hide (a bar that is not customisable or hidden is
    // always shown or hidden).
    void ToolbarClicked(Qt::KeyboardModifiers modifiers);
    // Moves the window's controls below the bar by the distance (and resizes the window when
    // SmoothResize is set); a layout that holds the bar moves them itself.
    void MoveAllControlsTop(int distance);

    // Painting helpers shared by the items.
    static void DrawSpaceOutline(QPainter& g, const QRect& rect);
    static void DrawDownLook(QPainter& g, const QRect& rect);

    // ---- Settings (set by the owner; a change shows at the next redraw) ----
    QList<ItemPointer> Items;
    QList<ItemPointer> HiddenItems;
    DWToolbarOptions Options{13, 0, 0};
    QImage Skin;
    bool TileSkin = false;
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    bool HasBackColor = false;
    QColor TextColor = QColor(0, 0, 0);
    QString TextFont = QStringLiteral("System");
    int TextSize = 11;
    bool TextBold = false;
    bool SkipUpdate = false;
    bool Customizable = true;
    bool DragReorder = true;
    int StartDisplayMode = 0;
    bool HasFocus = false;
    bool SmoothResize = true;
    bool MoveControls = true;
    bool HasBorder = true;
    bool CanBeHidden = true;

  signals:
    // An enabled item was clicked and did not handle the click itself, or was chosen from the
    // menu of items that do not fit.
    void Action(int index, DWToolBarItem* item);
    // The bar is about to be shown for the first time; the owner fills it here.
    void Open();
    // The order of the items changed (at the end of a drag, after the customise window).
    void Reordered();
    void ModeChanged(int mode);
    // The control's height changed by the distance (mode change, end of a slide).
    void Resized(int distance);
    void MouseEnterItem(int index, DWToolBarItem* item);
    void MouseMoveItem(int index, DWToolBarItem* item, int x, int y);
    void MouseExitItem(int index, DWToolBarItem* item);
    void MouseExit();
    void GotFocus();
    void LostFocus();
    // The customise window changed the items (raised when it closes).
    void Modified();

  protected:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int LastVisibleItem() const;
    int ItemX(int index) const;
    int ItemAtX(int x) const;
    void ClearFocusFromItems();
    void ShowModeMenu();

    int ItemPressed = -1;
    bool Reordering = false;
    bool internalModeChange = true;

  private:
    friend class DWToolbarMover;
    void ShowHiddenItemsMenu();
    bool isChevronClick(int x) const;
    void MouseDrag(int x, Qt::KeyboardModifiers modifiers);
    void Hover(int x, int y);
    void RunCustomizeWindow();
    // The part of the bar that shows while it slides: 0 shown, -height hidden.
    void SetSlideOffset(int offset);
    void ApplyHeight();
    bool InLayout() const;
    static bool IsSpecial(const DWToolBarItem* item);

    int pMode = 0;
    int pSavedMode = -1;
    int DragElement = -1;
    int SwappedTemp = -1;
    int AntiBounce = -1;
    int DragX = 0;
    int ClickX = 0;
    bool draglock = false;
    int elex = -1;
    bool TriggerReorderEvent = false;
    bool UserAction = false;
    int MouseOverItem = -1;
    int slideOffset_ = 0;
    bool opened_ = false;
    QImage chev;
    QStringList HiddenMenuStrings;
    DWToolBarSupportMenu* contextMenu;
    DWToolBarSupportMenu* HiddenItemsListMenu;
    DWToolBarItem* MenuChoiceTarget = nullptr;
    std::unique_ptr<DWToolbarMover> Mover;
};
