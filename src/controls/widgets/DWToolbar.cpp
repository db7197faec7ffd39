/*
 * Keeps the items, lays them out, draws them and manages the bar's mode and visibility. Adding or
 * removing an item ends in Update, which schedules a repaint; paintEvent then calls DrawTo, which
 * works out the widths afresh, draws what fits and collects the captions of the rest. SetMode
 * passes heights and icon sizes to the items before it resizes the control and shifts its
 * neighbours. Sliding works through slideOffset_, which both the control's height and the drawing
 * use. UserAction and internalModeChange tell SetMode who asked for a change, and it clears both
 * when it finishes.
 */
#include "controls/widgets/DWToolbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/pictures/BundlePictures.h"
#include "controls/DWPictureExt.h"
#include "controls/ToolbarLayout.h"
#include "controls/ToolbarModes.h"
#include "controls/widgets/DWToolBarButton.h"
#include "controls/widgets/DWToolBarDynamicSpace.h"
#include "controls/widgets/DWToolBarFixedSpace.h"
#include "controls/widgets/DWToolBarSeparator.h"
#include "controls/widgets/DWToolBarSupportMenu.h"
#include "controls/widgets/DWToolbarMover.h"

namespace {

const QColor kBorder(0x88, 0x88, 0x88);

}  // namespace

DWToolbar::DWToolbar(QWidget* parent) : QWidget(parent) {
    chev = DWPictureExt::CompositePictureAndMaskImage(Pictures::TBChevron());
    Mover = std::make_unique<DWToolbarMover>(this);
    // The bar is parent and acceptor of both menus: Qt deletes them with it, and their choices
    // arrive at its MenuAction.
    contextMenu = new DWToolBarSupportMenu(this, this);
    HiddenItemsListMenu = new DWToolBarSupportMenu(this, this);
    HiddenItems = {std::make_shared<DWToolBarSeparator>(), std::make_shared<DWToolBarFixedSpace>(20),
                   std::make_shared<DWToolBarDynamicSpace>()};
    // Waiting items need their Parent too, since a separator or space takes its height from it.
    for (const ItemPointer& item : HiddenItems) {
        item->Parent = this;
    }
    SetAquaSkin();
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(ToolbarModes::ControlHeight(pMode));
}

// Defined here because destroying Mover needs the full DWToolbarMover type, which the header just
// declares.
DWToolbar::~DWToolbar() = default;

// ---- Items ----

DWToolBarItem* DWToolbar::Item(int index) const {
    return index >= 0 && index < Count() ? Items.at(index).get() : nullptr;
}

DWToolBarItem* DWToolbar::Item(const QString& caption) const {
    // A caption that isn't found gives -1, which the index overload turns into null.
    return Item(IndexOf(caption));
}

DWToolBarItem* DWToolbar::ItemOfEntry(int id) const {
    for (const ItemPointer& item : Items) {
        if (item->Tag.isValid() && item->Tag.toInt() == id) {
            return item.get();
        }
    }
    return nullptr;
}

int DWToolbar::IndexOf(const DWToolBarItem* item) const {
    for (int i = 0; i < Count(); ++i) {
        if (Items.at(i).get() == item) {
            return i;
        }
    }
    return -1;
}

int DWToolbar::IndexOf(const QString& caption) const {
    for (int i = 0; i < Count(); ++i) {
        // Caption can change at run time: a menu button captioned "Sort" reads "Sort : Name" once
        // that row is chosen, and a search for "Sort" then misses it.
        if (Items.at(i)->Caption().compare(caption, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void DWToolbar::AddItem(ItemPointer item) {
    InsertItem(Count(), std::move(item));
}

void DWToolbar::InsertItem(int index, ItemPointer item) {
    if (!item) {
        return;
    }
    // Parent is set before the move below, which leaves item empty.
    item->Parent = this;
    Items.insert(std::clamp(index, 0, Count()), std::move(item));
    Update();
}

void DWToolbar::RemoveItem(int index) {
    if (index >= 0 && index < Count()) {
        Items.removeAt(index);
        Update();
    }
}

void DWToolbar::RemoveItem(const DWToolBarItem* item) {
    if (item == nullptr) {
        return;
    }
    if (const int index = IndexOf(item); index != -1) {
        Items.removeAt(index);
    }
    Update();
}

void DWToolbar::DeleteAllItems() {
    Items.clear();
    HiddenItems = {std::make_shared<DWToolBarSeparator>(), std::make_shared<DWToolBarFixedSpace>(20),
                   std::make_shared<DWToolBarDynamicSpace>()};
    for (const ItemPointer& item : HiddenItems) {
        item->Parent = this;
    }
    // Both are indexes into the list just emptied, so they go back to -1, meaning none.
    MouseOverItem = -1;
    ItemPressed = -1;
    Update();
}

void DWToolbar::SwapItemPositions(int from, int to) {
    const int last = Count() - 1;
    if (from < 0 || from > last) {
        return;
    }
    // The target index counts after the removal: in A B C D, moving 0 to 2 gives B C A D, and a
    // target of 9 is cut to 3, the end.
    ItemPointer item = Items.takeAt(from);
    Items.insert(std::clamp(to, 0, last), std::move(item));
    TriggerReorderEvent = true;
}

void DWToolbar::MoveItems(int distance) {
    for (const ItemPointer& item : Items) {
        item->MoveItem(distance);
    }
}

bool DWToolbar::IsSpecial(const DWToolBarItem* item) {
    return qobject_cast<const DWToolBarSpecialItem*>(item) != nullptr;
}

void DWToolbar::HideItem(DWToolBarItem* item) {
    if (item == nullptr) {
        return;
    }
    const int index = IndexOf(item);
    // This second shared pointer keeps the item alive after RemoveItem drops the bar's own, so
    // SetVisible below still has an object to work on.
    ItemPointer held = index != -1 ? Items.at(index) : nullptr;
    // HiddenItems always holds one separator and one of each space already.
    if (held && !IsSpecial(item)) {
        HiddenItems.append(held);
    }
    RemoveItem(item);
    item->SetVisible(false);
    Update();
}

void DWToolbar::HideItem(int index) {
    if (index != -1) {
        HideItem(Item(index));
    }
}

void DWToolbar::ShowItem(int hiddenIndex) {
    if (hiddenIndex < 0 || hiddenIndex >= HiddenItems.size()) {
        return;
    }
    ItemPointer item = HiddenItems.at(hiddenIndex);
    AddItem(item);
    item->SetVisible(true);
    if (!IsSpecial(item.get())) {
        HiddenItems.removeAt(hiddenIndex);
    }
    Update();
}

void DWToolbar::ShowItem(DWToolBarItem* item) {
    for (qsizetype i = 0; i < HiddenItems.size(); ++i) {
        if (HiddenItems.at(i).get() == item) {
            AddItem(HiddenItems.takeAt(i));
            Update();
            return;
        }
    }
}

// ---- Display mode ----

void DWToolbar::SetMode(int mode) {
    // Calls from code have UserAction false and pass; a user's change needs Customizable, unless
    // the bar's own mode change is under way.
    if (!internalModeChange && !Customizable && UserAction) {
        return;
    }
    pMode = mode;
    const int height = ToolbarModes::HeightValue(mode);
    for (const ItemPointer& item : Items) {
        if (auto* button = qobject_cast<DWToolBarButton*>(item.get())) {
            button->ChangeIconSize(ToolbarModes::UsesBigIcons(mode));
        }
        item->SetHeight(height);
    }
    // The old height is needed for the distance: going from 50 to 30 gives -20, which moves the
    // controls below up by 20.
    const int before = this->height();
    ApplyHeight();
    if (MoveControls) {
        const int distance = this->height() - before;
        MoveAllControlsTop(distance);
        emit Resized(distance);
    }
    Update();
    if (UserAction) {
        emit ModeChanged(mode);
    }
    internalModeChange = false;
    UserAction = false;
}

void DWToolbar::ApplyHeight() {
    // A hidden bar must stay at height 0 in its new mode. Keeping an offset of -30 while the mode
    // height grows to 50 would leave 20 pixels showing. During a slide the offset is left alone.
    if (!IsVisible() && !Mover->Sliding()) {
        slideOffset_ = -ToolbarModes::ControlHeight(pMode);
    }
    setFixedHeight(std::max(0, ToolbarModes::ControlHeight(pMode) + slideOffset_));
    updateGeometry();
}

// ---- Layout and drawing ----

QList<int> DWToolbar::ItemWidths() const {
    QList<std::optional<int>> widths;
    widths.reserve(Items.size());
    for (const ItemPointer& item : Items) {
        // A dynamic space is passed on without a width, to be resolved from what the others leave.
        // Calling its Width here would recurse without end, as that method calls ItemWidths.
        if (qobject_cast<const DWToolBarDynamicSpace*>(item.get()) != nullptr) {
            widths.append(std::nullopt);
        } else {
            widths.append(item->Width(pMode));
        }
    }
    return ToolbarLayout::ResolveWidths(widths, BarWidth());
}

int DWToolbar::LastVisibleItem() const {
    return ToolbarLayout::LastVisibleItem(ItemWidths(), BarWidth());
}

int DWToolbar::ItemX(int index) const {
    return ToolbarLayout::ItemX(ItemWidths(), BarWidth(), index);
}

int DWToolbar::ItemAtX(int x) const {
    return ToolbarLayout::ItemAtX(ItemWidths(), BarWidth(), Options.OffsetFromSides, x);
}

QFont DWToolbar::CaptionFont() const {
    QFont font = TextFont == u"System" || TextFont.isEmpty() ? QApplication::font() : QFont(TextFont);
    font.setPixelSize(TextSize);
    font.setBold(TextBold);
    return font;
}

QSize DWToolbar::sizeHint() const {
    // Dynamic spaces add nothing: with side offsets of 13 and items of 40 and 60 the hint is 126.
    int width = 2 * Options.OffsetFromSides;
    for (const ItemPointer& item : Items) {
        if (qobject_cast<const DWToolBarDynamicSpace*>(item.get()) == nullptr) {
            width += item->Width(pMode);
        }
    }
    return {width, height()};
}

QSize DWToolbar::minimumSizeHint() const {
    // Room for the side offsets and the chevron is enough, because items that don't fit move to
    // its menu.
    return {2 * Options.OffsetFromSides + chev.width() + 4, height()};
}

void DWToolbar::Update() {
    // Hide and Show do nothing while this flag is set, so clearing it also lets them work again.
    internalModeChange = false;
    updateGeometry();
    update();
    // update() merely schedules the repaint, so SkipUpdate is already off when that paintEvent
    // runs.
    SkipUpdate = false;
}

void DWToolbar::SetAquaSkin() {
    Skin = Pictures::TBBaseAquaSkin();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

void DWToolbar::MakeTransparent() {
    Skin = QImage();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

void DWToolbar::paintEvent(QPaintEvent*) {
    if (SkipUpdate) {
        return;
    }
    QPainter g(this);
    // While the bar slides, the part above the window's edge is cut off.
    g.translate(0, slideOffset_);
    // The mode's full height is passed, not the current one, so a sliding bar is cut off rather
    // than squeezed.
    DrawTo(g, QSize(width(), ToolbarModes::ControlHeight(pMode)));
}

void DWToolbar::DrawTo(QPainter& g, const QSize& size) {
    const int W = size.width();
    const int H = size.height();
    // A back colour wins over a skin; with neither, nothing is painted behind the items.
    if (HasBackColor) {
        g.fillRect(QRect(QPoint(0, 0), size), BackColor);
    } else if (!Skin.isNull() && TileSkin) {
        for (int y = 0; y <= H; y += std::max(1, Skin.height())) {
            for (int x = 0; x <= W; x += std::max(1, Skin.width())) {
                g.drawImage(x, y, Skin);
            }
        }
    } else if (!Skin.isNull()) {
        // Three slices: both halves as end caps, the middle column stretched along the bar.
        const int half = Skin.width() / 2;
        // A skin 20 wide on a bar of 100 puts its halves at 0 and 90 and stretches its column 10
        // over the 80 pixels between.
        g.drawImage(QRect(0, 0, half, H), Skin, QRect(0, 0, half, Skin.height()));
        g.drawImage(QRect(half, 0, W - Skin.width(), H), Skin, QRect(half, 0, 1, Skin.height()));
        g.drawImage(QRect(W - Skin.width() / 2, 0, half, H), Skin, QRect(half, 0, half, Skin.height()));
    }
    if (HasBorder) {
        g.setPen(kBorder);
        g.drawLine(0, H - 1, W, H - 1);
    }

    HiddenMenuStrings.clear();
    const QList<int> widths = ItemWidths();
    const int visible = ToolbarLayout::LastVisibleItem(widths, BarWidth());
    int x = Options.OffsetFromSides;
    for (int i = 0; i < Count(); ++i) {
        DWToolBarItem* item = Items.at(i).get();
        // The dragged item leaves a gap here and is drawn after the loop, on top of the others.
        // elex keeps the x it had when draglock was set, since swaps during the drag change its
        // place.
        if (Reordering && i == DragElement) {
            if (!draglock) {
                elex = x;
                draglock = true;
            }
        } else if (i > visible) {
            if (qobject_cast<DWToolBarSeparator*>(item) != nullptr) {
                HiddenMenuStrings.append(QStringLiteral("-"));
            } else if (!IsSpecial(item)) {
                HiddenMenuStrings.append(item->Caption());
                // Mode -1 still reaches the item's Paint, so it learns that it isn't on show.
                item->Draw(g, x, 0, i == ItemPressed, -1, Reordering);
            }
        } else {
            if (i == MouseOverItem && !Reordering && item->Enabled() && !IsSpecial(item)) {
                QPainterPath hover;
                hover.addRoundedRect(QRectF(x + 1.5, 1.5, widths.at(i) - 3, H - 4), 4, 4);
                g.setRenderHint(QPainter::Antialiasing);
                g.fillPath(hover, QColor(0, 0, 0, 16));
                // Switched off again because the item draws with this same painter.
                g.setRenderHint(QPainter::Antialiasing, false);
            }
            item->Draw(g, x, 0, i == ItemPressed, pMode, Reordering);
        }
        x += widths.at(i);
    }
    if (Reordering && DragElement >= 0 && DragElement < Count()) {
        // With elex 50, ClickX 60 and DragX 85 the item is drawn at 75, shifted by the 25 pixels
        // between the two mouse values.
        Items.at(DragElement)->Draw(g, elex + DragX - ClickX, 0, true, pMode, true);
    }
    if (visible < Count() - 1) {
        g.drawImage(W - chev.width() - 2, static_cast<int>(H / 2.0 - chev.height() / 2.0), chev);
    }
}

void DWToolbar::DrawSpaceOutline(QPainter& g, const QRect& rect) {
    g.setPen(QColor(0x77, 0x77, 0x77));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced to stay inside.
    g.drawRect(rect.adjusted(0, 0, -1, -1));
}

void DWToolbar::DrawDownLook(QPainter& g, const QRect& rect) {
    QPainterPath down;
    // The half pixels put the smoothed one-pixel outline on pixel centres, which keeps its
    // straight edges sharp.
    down.addRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -2.5), 4, 4);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.fillPath(down, QColor(0, 0, 0, 38));
    g.setPen(QColor(0, 0, 0, 60));
    g.drawPath(down);
    g.restore();
}

// ---- Opening and focus ----

void DWToolbar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!opened_) {
        opened_ = true;
        internalModeChange = true;
        // Open comes before SetMode so that items added by its handlers also receive the mode's
        // height and icon size.
        emit Open();
        SetMode(pMode);
    }
}

void DWToolbar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    HasFocus = true;
    emit GotFocus();
}

void DWToolbar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    HasFocus = false;
    emit LostFocus();
}

// ---- Showing and hiding ----

void DWToolbar::Hide() {
    // Ignored from construction until the first Update or SetMode, as internalModeChange starts
    // out true.
    if (CanBeHidden && !internalModeChange) {
        // IsVisible reads pSavedMode, so the bar counts as hidden from the start of the slide, not
        // from its end.
        pSavedMode = pMode;
        Mover->SlideUp();
    }
}

void DWToolbar::Show() {
    if (CanBeHidden && !internalModeChange) {
        pSavedMode = -1;
        Mover->SlideDown();
    }
}

void DWToolbar::Toggle() {
    if (pSavedMode == -1) {
        Hide();
    } else {
        Show();
    }
}

void DWToolbar::SetIsVisible(bool visible) {
    if (visible && pSavedMode != -1) {
        Show();
    } else if (!visible && pSavedMode == -1) {
        Hide();
    }
}

void DWToolbar::SetSlideOffset(int offset) {
    slideOffset_ = offset;
    // A mode height of 50 with offset -20 leaves a control 30 high, whose drawing paintEvent
    // shifts up by 20.
    setFixedHeight(std::max(0, ToolbarModes::ControlHeight(pMode) + offset));
    update();
}

void DWToolbar::ToolbarClicked(Qt::KeyboardModifiers modifiers) {
    // Marks the mode change below as the user's, so that SetMode emits ModeChanged. Toggle doesn't
    // clear the flag, hence the reset at the end.
    UserAction = true;
    const bool command = modifiers & Qt::ControlModifier;
    if (Customizable && IsVisible() && command) {
        if (modifiers & Qt::AltModifier) {
            RunCustomizeWindow();
        } else {
            SetMode(ToolbarModes::NextMode(pMode));
        }
    } else {
        Toggle();
    }
    UserAction = false;
}

bool DWToolbar::InLayout() const {
    const QWidget* owner = parentWidget();
    return owner != nullptr && owner->layout() != nullptr && owner->layout()->indexOf(this) != -1;
}

void DWToolbar::MoveAllControlsTop(int distance) {
    if (!MoveControls || distance == 0) {
        return;
    }
    QWidget* owner = parentWidget();
    // A layout places its widgets again when the bar's height changes, so moving them here would
    // interfere with it.
    if (owner != nullptr && !InLayout()) {
        for (QObject* child : owner->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // Controls level with the bar's top or above it stay put, and child windows such as
            // dialogs are skipped.
            if (control != nullptr && control != this && !control->isWindow() && control->y() > y()) {
                control->move(control->x(), control->y() + distance);
            }
        }
    }
    QWidget* frame = window();
    // A bar without a parent is its own window and isn't resized here; a maximised or full-screen
    // window keeps its size.
    if (SmoothResize && frame != this &&
        !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        frame->resize(frame->width(), frame->height() + distance);
    }
}
