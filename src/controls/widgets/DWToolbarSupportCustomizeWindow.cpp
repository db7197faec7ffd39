/*
 * Builds a window-modal dialog that edits a live toolbar. The bar holds the real state: the
 * buttons and the mode popup call it directly, and after >> or << both lists are filled again from
 * its Items and HiddenItems. Dragging works the other way round, as the list moves its row first
 * and RowMoved then passes the move on to the bar. Run shows the dialog and hands back Modified,
 * which a change of mode alone does not set.
 */
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/platform/PlatformServices.h"
#include "controls/DWToolbarLocalization.h"
#include "controls/widgets/DWToolbar.h"

namespace {

QListWidget* ItemList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setIconSize(QSize(16, 16));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setMinimumSize(215, 230);
    return list;
}

// Row n shows items[n] with nothing skipped or sorted. The button handlers rely on this, since
// they pass a list's current row to the bar as the item's index.
void Fill(QListWidget* list, const QList<DWToolbar::ItemPointer>& items) {
    list->clear();
    for (const DWToolbar::ItemPointer& item : items) {
        auto* row = new QListWidgetItem(item->Caption(), list);
        row->setIcon(QIcon(QPixmap::fromImage(item->Icon(true))));
    }
}

}  // namespace

QString DWToolbarSupportCustomizeWindow::kTituloPersonalizarToolbar() {
    return LocalText("DWToolbarSupportCustomizeWindow.kTituloPersonalizarToolbar", "Customize Toolbar");
}

DWToolbarSupportCustomizeWindow::DWToolbarSupportCustomizeWindow(DWToolbar* toolbar)
    : QDialog(toolbar != nullptr ? toolbar->window() : nullptr) {
    setWindowTitle(kTituloPersonalizarToolbar());
    setWindowModality(Qt::WindowModal);

    hiddenToolList_ = ItemList(this);
    toolList_ = ItemList(this);
    // Rows can be dragged only within this list; an item changes lists through the two buttons
    // alone.
    toolList_->setDragDropMode(QAbstractItemView::InternalMove);
    toolList_->setDefaultDropAction(Qt::MoveAction);
    addButton_ = new QPushButton(QStringLiteral(">>"), this);
    removeButton_ = new QPushButton(QStringLiteral("<<"), this);
    modePopup_ = new QComboBox(this);
    // The order matters: a text's position in the popup is the mode number given to SetMode and
    // read back from Mode(), so big icons with text is 0 and text only is 4.
    for (const auto& text :
         {&DWToolbarLocalization::lang_BigIconsAndText, &DWToolbarLocalization::lang_BigIcons,
          &DWToolbarLocalization::lang_SmallIconsAndText, &DWToolbarLocalization::lang_SmallIcons,
          &DWToolbarLocalization::lang_TextOnly}) {
        modePopup_->addItem(text());
    }
    saveButton_ = new QPushButton(QStringLiteral("OK"), this);
    saveButton_->setDefault(true);

    auto* arrows = new QVBoxLayout();
    arrows->addStretch();
    arrows->addWidget(addButton_);
    arrows->addSpacing(16);
    arrows->addWidget(removeButton_);
    arrows->addStretch();
    auto* lists = new QGridLayout();
    lists->setHorizontalSpacing(12);
    lists->addWidget(new QLabel(DWToolbarLocalization::lang_AvailableToolbarTitle(), this), 0, 0);
    lists->addWidget(new QLabel(DWToolbarLocalization::lang_CurrentToolbarTitle(), this), 0, 2);
    lists->addWidget(hiddenToolList_, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(toolList_, 1, 2);
    auto* bottom = new QHBoxLayout();
    auto* modeLabel = new QLabel(DWToolbarLocalization::lang_DisplayMode(), this);
    modeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(modeLabel, 1);
    bottom->addWidget(modePopup_);
    bottom->addSpacing(12);
    bottom->addWidget(saveButton_);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 14, 20, 20);
    page->addLayout(lists, 1);
    page->addSpacing(10);
    page->addLayout(bottom);

    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // LoadToolbar does not set the mode again.
    connect(modePopup_, &QComboBox::activated, this, [this](int index) {
        toolbar_->SetMode(index);
        Modo = index;
    });
    connect(addButton_, &QPushButton::clicked, this, [this] {
        toolbar_->ShowItem(hiddenToolList_->currentRow());
        LoadToolbar(toolbar_);
        Modified = true;
    });
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        toolbar_->HideItem(toolList_->currentRow());
        LoadToolbar(toolbar_);
        Modified = true;
    });
    connect(saveButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(toolList_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // Qt reports the row before which the moved one lands, counted while it is still
                // in its old place. Dragging row 1 below row 3 reports 4, so the new place is 3;
                // dragging row 3 above row 1 reports 1, which is used as it is.
                RowMoved(start, row > start ? row - 1 : row);
            });
    // Comes last because it fills the popup and lists created above.
    LoadToolbar(toolbar);
}

bool DWToolbarSupportCustomizeWindow::Run(DWToolbar* toolbar) {
    DWToolbarSupportCustomizeWindow window(toolbar);
    window.exec();
    return window.Modified;
}

void DWToolbarSupportCustomizeWindow::LoadToolbar(DWToolbar* toolbar) {
    toolbar_ = toolbar;
    if (toolbar_ == nullptr) {
        return;
    }
    // A mode of -1 has no entry in the popup, so the bar's LastMode is shown in its place.
    modePopup_->setCurrentIndex(toolbar_->Mode() == -1 ? toolbar_->LastMode() : toolbar_->Mode());
    Fill(toolList_, toolbar_->Items);
    Fill(hiddenToolList_, toolbar_->HiddenItems);
}

// The list has moved its own row; the same item moves on the bar.
void DWToolbarSupportCustomizeWindow::RowMoved(int from, int to) {
    toolbar_->SwapItemPositions(from, to);
    toolbar_->Update();
    Modified = true;
}

// Closed by OK or by the window's close box alike.
void DWToolbarSupportCustomizeWindow::done(int result) {
    if (toolbar_ != nullptr) {
        toolbar_->Update();
    }
    QDialog::done(result);
}
