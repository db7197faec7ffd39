/*
 * Turns a layout table into menus and routes each chosen item to the code bound to it. Build makes
 * the actions and files them in arrays by item id; AddMenuHandler and AddMenuEnabler fill the
 * lists that Dispatch and RefreshEnabledStates search. Both take their owners from Chain, so what
 * is enabled and what runs follow from the same focus. The helpers above the class methods work
 * out which control that is while a menu holds the focus, and carry out the plain text edits that
 * no handler took.
 */
#include "controls/widgets/MenuBarSistema.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>
#include <optional>

#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"

namespace {

MenuBarSistema* gInstance = nullptr;

// The items that show a check mark. Only code sets it: a chosen item keeps its mark as it was.
constexpr MenuItem kCheckedItems[] = {
    MenuItem::VistaDiseno,
    MenuItem::VistaAnalisis,
    MenuItem::VistaInvitacion,
    MenuItem::VistaBarraHerramientaPrincipal,
    MenuItem::VistaBarraHerramientaSecundaria,
    MenuItem::VistaBarraEstado,
    MenuItem::VistaValidaciones,
    MenuItem::DisenoEncuestaBloquearEncuesta,
    MenuItem::VistasPreguntas,
    MenuItem::VistasDetalles,
    MenuItem::PreguntaCruzadaVer,
    MenuItem::FiltrosMostrarTodo,
};

bool Checkable(MenuItem item) {
    return std::find(std::begin(kCheckedItems), std::end(kCheckedItems), item) != std::end(kCheckedItems);
}

// The standard editing of the focused text field, for the Edit items that carry the standard names.
enum class Edit { None, Cut, Copy, Paste, Clear, SelectAll, Undo, Redo };

// Any item outside these seven gives None, for which StandardEdit does nothing and answers false;
// such an item depends on its handlers alone.
Edit EditOf(MenuItem item) {
    switch (item) {
        case MenuItem::EditCut:
            return Edit::Cut;
        case MenuItem::EditCopy:
            return Edit::Copy;
        case MenuItem::EditPaste:
            return Edit::Paste;
        case MenuItem::EditClear:
            return Edit::Clear;
        case MenuItem::EditSelectAll:
            return Edit::SelectAll;
        case MenuItem::EditarDeshacer:
            return Edit::Undo;
        case MenuItem::EditarRehacer:
            return Edit::Redo;
        default:
            return Edit::None;
    }
}

// The id is the position in items_ and subMenus_, which hold kCount entries, so kCount itself is
// one past their end and must be turned away before indexing.
std::size_t Index(MenuItem item) {
    return static_cast<std::size_t>(item);
}

// Whether the field can do the edit now, and doing it.
template <class Field>
bool CanEdit(const Field& field, Edit edit, bool selection, bool undo, bool redo) {
    // The caller passes selection, undo and redo because QLineEdit answers these itself while the
    // two multi-line editors answer through their cursor and document; isReadOnly is common to all
    // three. A read-only field with a selection can still Copy and SelectAll, but nothing that
    // changes its text.
    const bool writable = !field.isReadOnly();
    switch (edit) {
        case Edit::Cut:
        case Edit::Clear:
            return writable && selection;
        case Edit::Copy:
            return selection;
        case Edit::Paste:
            return writable;
        case Edit::SelectAll:
            return true;
        case Edit::Undo:
            return writable && undo;
        case Edit::Redo:
            return writable && redo;
        case Edit::None:
            break;
    }
    return false;
}

template <class Field>
void DoEdit(Field& field, Edit edit) {
    switch (edit) {
        case Edit::Cut:
            field.cut();
            break;
        case Edit::Copy:
            field.copy();
            break;
        case Edit::Paste:
            field.paste();
            break;
        case Edit::Clear:
            // Only the branch that fits the field's class is compiled: QLineEdit has no
            // textCursor(), the multi-line editors no del(). The cursor returned is a copy, but
            // removing through it changes the field's document.
            if constexpr (std::is_same_v<Field, QLineEdit>) {
                field.del();
            } else {
                field.textCursor().removeSelectedText();
            }
            break;
        case Edit::SelectAll:
            field.selectAll();
            break;
        case Edit::Undo:
            field.undo();
            break;
        case Edit::Redo:
            field.redo();
            break;
        case Edit::None:
            break;
    }
}

// Whether the widget is part of a menu: the menu bar, which takes the focus while the keyboard
// walks it, or an open menu.
bool EsMenu(const QWidget* widget) {
    return widget != nullptr &&
           (qobject_cast<const QMenuBar*>(widget) != nullptr || widget->window()->windowType() == Qt::Popup);
}

// The control that had the focus before a menu took it.
QPointer<QWidget>& FocoDeTrabajo() {
    // One value for the whole program. The QPointer turns null when the control is destroyed, so
    // WorkingFocus never gets a dangling pointer from it.
    static QPointer<QWidget> focus;
    return focus;
}

// The window the user works in: an open menu takes the keyboard, but it is not where the
// commands go.
QWidget* WorkingWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->windowType() == Qt::Popup) {
        // The popup's parent leads back to the window it was opened from; a popup without a parent
        // gives null, and the commands then have no window.
        active = active->parentWidget() != nullptr ? active->parentWidget()->window() : nullptr;
    }
    return active;
}

// The control the commands are meant for: while a menu has the focus, the one that had it
// before, so that the open menu offers what its shortcuts do.
QWidget* WorkingFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!EsMenu(focus)) {
        return focus;
    }
    QWidget* before = FocoDeTrabajo();
    QWidget* window = WorkingWindow();
    // The remembered control counts only while it belongs to the working window. If it sits in
    // window A and the menu is open over window B, it is passed over and B's own focus widget is
    // used below.
    if (before != nullptr && window != nullptr && before->window() == window) {
        return before;
    }
    // A window remembers its focus widget even while the focus is elsewhere. If that is a menu bar
    // too, the answer is null and no text field gets the edit.
    return window != nullptr && !EsMenu(window->focusWidget()) ? window->focusWidget() : nullptr;
}

// Runs the edit on the focused text field when doIt, else tells whether it could.
bool StandardEdit(Edit edit, bool doIt) {
    QWidget* focus = WorkingFocus();
    if (edit == Edit::None || focus == nullptr) {
        return false;
    }
    // The three text classes share no base class with these editing calls, so each is tried in
    // turn and handed to the templates as its own type. Any other focused control falls through to
    // false.
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (doIt) {
            DoEdit(*line, edit);
        }
        return CanEdit(*line, edit, line->hasSelectedText(), line->isUndoAvailable(),
                       line->isRedoAvailable());
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (doIt) {
            DoEdit(*text, edit);
        }
        return CanEdit(*text, edit, text->textCursor().hasSelection(), text->document()->isUndoAvailable(),
                       text->document()->isRedoAvailable());
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (doIt) {
            DoEdit(*plain, edit);
        }
        return CanEdit(*plain, edit, plain->textCursor().hasSelection(), plain->document()->isUndoAvailable(),
                       plain->document()->isRedoAvailable());
    }
    return false;
}

}  // namespace

MenuBarSistema::MenuBarSistema() {
    Build();
    gInstance = this;
    // Keeps the remembered control up to date. Going from a text field to the menu bar stores the
    // field; going on from the bar to an open menu changes nothing, as both are menus; going to
    // another control, or to none, stores that. The store comes before the refresh because the
    // refresh reads it through WorkingFocus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!EsMenu(now)) {
            FocoDeTrabajo() = now;
        } else if (!EsMenu(old) && old != nullptr) {
            FocoDeTrabajo() = old;
        }
        RefreshEnabledStates();
    });
}

MenuBarSistema::~MenuBarSistema() {
    // A later object may have taken the place already; then it stays the current one. An earlier
    // object is not put back.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

MenuBarSistema* MenuBarSistema::Instance() {
    return gInstance;
}

void MenuBarSistema::Build() {
    // The lambda calls itself for sub-menus, so it needs a named std::function to capture by
    // reference. That reference is good only during Build, so fill must not be stored or connected
    // to a signal.
    const std::function<void(QMenu*, const std::vector<MenuItemLayout>&)> fill =
        [this, &fill](QMenu* menu, const std::vector<MenuItemLayout>& items) {
            for (const MenuItemLayout& layout : items) {
                // The object names are the items' names, by which tools and tests find them.
                if (layout.separator) {
                    QAction* separator = menu->addSeparator();
                    separator->setObjectName(layout.name);
                    if (!separators_.contains(layout.name.toLower())) {
                        separators_.insert(layout.name.toLower(), separator);
                    }
                    continue;
                }
                // Every layout entry that is not a separator must have an item id, as it is read
                // here without a test.
                const MenuItem id = *layout.item;
                QAction* item = nullptr;
                if (!layout.items.empty()) {
                    QMenu* sub = menu->addMenu(layout.Text());
                    sub->setObjectName(layout.name);
                    subMenus_[Index(id)] = sub;
                    // A sub-menu is represented by the action that opens it. It gets no Dispatch
                    // connection: choosing it only opens the sub-menu.
                    item = sub->menuAction();
                    fill(sub, layout.items);
                } else {
                    item = new QAction(layout.Text(), menu);
                    item->setShortcut(layout.KeySequence());
                    item->setCheckable(Checkable(id));
                    menu->addAction(item);
                    connect(item, &QAction::triggered, this, [this, item, id] { Dispatch(item, id); });
                }
                item->setObjectName(layout.name);
                // When an id occurs more than once in the layout, the first action is the one Item
                // returns and the refresh enables; later ones still dispatch under the same id.
                if (items_[Index(id)] == nullptr) {
                    items_[Index(id)] = item;
                }
            }
        };
    for (const MenuLayout& layout : MenuBarLayout()) {
        auto menu = std::make_unique<QMenu>(layout.title());
        menu->setObjectName(layout.name);
        menu->menuAction()->setObjectName(layout.name);
        subMenus_[Index(layout.item)] = menu.get();
        items_[Index(layout.item)] = menu->menuAction();
        fill(menu.get(), layout.items);
        // Only the top menus are connected, which is enough: the refresh goes through items_,
        // where the items of sub-menus stand too.
        connect(menu.get(), &QMenu::aboutToShow, this, &MenuBarSistema::RefreshEnabledStates);
        // Moving the unique_ptr does not move the menu, so the plain pointers stored above stay
        // good as long as menus_ keeps it.
        menus_.push_back(std::move(menu));
    }
}

QMenuBar* MenuBarSistema::CreateMenuBar(QWidget* window) const {
    auto* bar = new QMenuBar(window);
    for (const auto& menu : menus_) {
        // The bar shows the menu without owning it; menus_ does. Deleting a window and its bar
        // therefore leaves the menus to the other windows.
        bar->addMenu(menu.get());
    }
    return bar;
}

QAction* MenuBarSistema::Item(MenuItem item) const {
    return item == MenuItem::kCount ? nullptr : items_[Index(item)];
}

QAction* MenuBarSistema::Item(const QString& name) const {
    // Item names go first; a separator is looked up only when the name is no item's. An unknown
    // name gives null.
    if (const std::optional<MenuItem> item = ItemDeNombre(name)) {
        return Item(*item);
    }
    return separators_.value(name.toLower());
}

QMenu* MenuBarSistema::Menu(MenuItem item) const {
    return item == MenuItem::kCount ? nullptr : subMenus_[Index(item)];
}

QList<QMenu*> MenuBarSistema::Menus() const {
    QList<QMenu*> menus;
    for (const auto& menu : menus_) {
        menus << menu.get();
    }
    return menus;
}

void MenuBarSistema::AddMenuHandler(MenuItem item, Handler handler, QObject* owner) {
    // Clears the earlier binding of the same item and owner, so Find has at most one match.
    // Bindings of other owners to the item stay, and Chain decides which of them is asked first.
    std::erase_if(bindings_, [&](const Binding& b) {
        return b.key == item && (owner == nullptr ? b.application : (!b.application && b.owner == owner));
    });
    // The application flag is stored apart from the owner because a destroyed owner's QPointer is
    // null too; without the flag its binding would pass for one of the application's.
    bindings_.push_back({owner, owner == nullptr, item, std::move(handler)});
}

void MenuBarSistema::AddMenuEnabler(std::function<void()> enabler, QObject* owner) {
    // Enablers add up: registering twice for one owner runs both, in the order added. The first
    // run is at the next refresh.
    enablers_.push_back({owner, owner == nullptr, std::move(enabler)});
}

// The result points into bindings_ and is good only until a binding is added or erased.
const MenuBarSistema::Binding* MenuBarSistema::Find(MenuItem key, QObject* owner) const {
    for (const Binding& binding : bindings_) {
        if (binding.key != key) {
            continue;
        }
        if (owner == nullptr ? binding.application : (!binding.application && binding.owner == owner)) {
            return &binding;
        }
    }
    return nullptr;
}

bool MenuBarSistema::HasHandler(MenuItem item, QObject* owner) const {
    return Find(item, owner) != nullptr;
}

std::vector<QObject*> MenuBarSistema::Chain() const {
    std::vector<QObject*> chain;
    // For a text field in a panel of the active window the chain is field, panel, window, null.
    // The climb stops at the first window, so a dialog's parent window is not asked through the
    // dialog.
    for (QWidget* w = WorkingFocus(); w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        chain.push_back(w);
    }
    QWidget* active = WorkingWindow();
    // The active window is added only when the climb did not reach it, for instance when no
    // control has the focus; otherwise its handlers would be asked twice.
    if (active != nullptr && std::find(chain.begin(), chain.end(), active) == chain.end()) {
        chain.push_back(active);
    }
    chain.push_back(nullptr);
    return chain;
}

void MenuBarSistema::Dispatch(QAction* action, MenuItem item) {
    if (action->isCheckable()) {
        // Qt has just toggled the mark; the handlers set it themselves.
        const QSignalBlocker quiet(action);
        // Flips the mark back before any handler reads it: an item that was checked arrives here
        // unchecked and is checked again. The blocker keeps this second change from sending
        // signals.
        action->setChecked(!action->isChecked());
    }
    for (QObject* owner : Chain()) {
        if (const Binding* binding = Find(item, owner)) {
            // The handler may bind or unbind others: it runs from a copy.
            const Handler handler = binding->handler;
            // False passes the command on to the next owner, so a handler may look at the state
            // and decline.
            if (handler()) {
                return;
            }
        }
    }
    // Nobody handled it: what the platform does with the item.
    if (item == MenuItem::ArchivoSalir) {
        if (standardQuit_) {
            standardQuit_();
        }
        return;
    }
    StandardEdit(EditOf(item), true);
}

void MenuBarSistema::RefreshEnabledStates() {
    // Drops what belonged to destroyed owners: not the application's, yet with a null owner.
    std::erase_if(bindings_, [](const Binding& b) { return !b.application && b.owner.isNull(); });
    std::erase_if(enablers_, [](const Enabler& e) { return !e.application && e.owner.isNull(); });
    const std::vector<QObject*> chain = Chain();
    for (std::size_t index = 0; index < kItems; ++index) {
        QAction* item = items_[index];
        // Items that open a sub-menu are left alone; their enabled state is not worked out here.
        if (item == nullptr || item->menu() != nullptr) {
            continue;
        }
        const auto id = static_cast<MenuItem>(index);
        // A binding is enough to enable an item, as the handler is not run to ask. With nothing
        // bound, Copy is enabled only while the focused field has a selection.
        bool available = id == MenuItem::ArchivoSalir || StandardEdit(EditOf(id), false);
        for (QObject* owner : chain) {
            available = available || Find(id, owner) != nullptr;
        }
        item->setEnabled(available);
    }
    // The application first, the focused control last: the nearest owner has the last word.
    for (auto owner = chain.rbegin(); owner != chain.rend(); ++owner) {
        // An enabler must not add another enabler, since that could move the list being walked.
        // Enablers run after the loop above, so their setting replaces the general one.
        for (const Enabler& enabler : enablers_) {
            if (*owner == nullptr ? enabler.application : (!enabler.application && enabler.owner == *owner)) {
                enabler.enable();
            }
        }
    }
}
