#include "controls/widgets/MenuBarSistema.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "common/menu/MenuBarLayout.h"
#include "common/menu/MenuItem.h"

namespace {

MenuBarSistema* gInstance = nullptr;

// The items that show a check mark. Only code sets it: a chosen item keeps its mark as it was.
const QStringList kCheckedItems = {
    QString(Nombre(MenuItem::VistaDiseno)),
    QString(Nombre(MenuItem::VistaAnalisis)),
    QString(Nombre(MenuItem::VistaInvitacion)),
    QString(Nombre(MenuItem::VistaBarraHerramientaPrincipal)),
    QString(Nombre(MenuItem::VistaBarraHerramientaSecundaria)),
    QString(Nombre(MenuItem::VistaBarraEstado)),
    QString(Nombre(MenuItem::VistaValidaciones)),
    QString(Nombre(MenuItem::DisenoEncuestaBloquearEncuesta)),
    QString(Nombre(MenuItem::VistasPreguntas)),
    QString(Nombre(MenuItem::VistasDetalles)),
    QString(Nombre(MenuItem::PreguntaCruzadaVer)),
    QString(Nombre(MenuItem::FiltrosMostrarTodo)),
};

// The standard editing of the focused text field, for the Edit items that carry the standard names.
enum class Edit { None, Cut, Copy, Paste, Clear, SelectAll, Undo, Redo };

Edit EditOf(const QString& key) {
    static const QHash<QString, Edit> edits = {
        {QStringLiteral("editcut"), Edit::Cut},
        {QStringLiteral("editcopy"), Edit::Copy},
        {QStringLiteral("editpaste"), Edit::Paste},
        {QStringLiteral("editclear"), Edit::Clear},
        {QStringLiteral("editselectall"), Edit::SelectAll},
        {QStringLiteral("editardeshacer"), Edit::Undo},
        {QStringLiteral("editarrehacer"), Edit::Redo},
    };
    return edits.value(key, Edit::None);
}

// Whether the field can do the edit now, and doing it.
template <class Field>
bool CanEdit(const Field& field, Edit edit, bool selection, bool undo, bool redo) {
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

// Runs the edit on the focused text field when doIt, else tells whether it could.
bool StandardEdit(Edit edit, bool doIt) {
    QWidget* focus = QApplication::focusWidget();
    if (edit == Edit::None || focus == nullptr) {
        return false;
    }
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
    connect(qApp, &QApplication::focusChanged, this, [this] { RefreshEnabledStates(); });
}

MenuBarSistema::~MenuBarSistema() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

MenuBarSistema* MenuBarSistema::Instance() {
    return gInstance;
}

void MenuBarSistema::Build() {
    const std::function<void(QMenu*, const std::vector<MenuItemLayout>&)> fill =
        [this, &fill](QMenu* menu, const std::vector<MenuItemLayout>& items) {
            for (const MenuItemLayout& layout : items) {
                QAction* item = nullptr;
                if (layout.separator) {
                    item = menu->addSeparator();
                } else if (!layout.items.empty()) {
                    QMenu* sub = menu->addMenu(layout.Text());
                    sub->setObjectName(layout.name);
                    subMenus_.insert(layout.name.toLower(), sub);
                    item = sub->menuAction();
                    fill(sub, layout.items);
                } else {
                    item = new QAction(layout.Text(), menu);
                    item->setShortcut(layout.KeySequence());
                    item->setCheckable(kCheckedItems.contains(layout.name));
                    menu->addAction(item);
                    connect(item, &QAction::triggered, this, [this, item] { Dispatch(item); });
                }
                item->setObjectName(layout.name);
                if (!layout.name.isEmpty() && !items_.contains(layout.name.toLower())) {
                    items_.insert(layout.name.toLower(), item);
                }
            }
        };
    for (const MenuLayout& layout : MenuBarLayout()) {
        auto menu = std::make_unique<QMenu>(layout.title());
        menu->setObjectName(layout.name);
        menu->menuAction()->setObjectName(layout.name);
        subMenus_.insert(layout.name.toLower(), menu.get());
        items_.insert(layout.name.toLower(), menu->menuAction());
        fill(menu.get(), layout.items);
        connect(menu.get(), &QMenu::aboutToShow, this, &MenuBarSistema::RefreshEnabledStates);
        menus_.push_back(std::move(menu));
    }
}

QMenuBar* MenuBarSistema::CreateMenuBar(QWidget* window) const {
    auto* bar = new QMenuBar(window);
    for (const auto& menu : menus_) {
        bar->addMenu(menu.get());
    }
    return bar;
}

QAction* MenuBarSistema::Item(const QString& name) const {
    return items_.value(name.toLower());
}

QAction* MenuBarSistema::Item(MenuItem item) const {
    return Item(QString(Nombre(item)));
}

QMenu* MenuBarSistema::Menu(const QString& name) const {
    return subMenus_.value(name.toLower());
}

QMenu* MenuBarSistema::Menu(MenuItem item) const {
    return Menu(QString(Nombre(item)));
}

QList<QMenu*> MenuBarSistema::Menus() const {
    QList<QMenu*> menus;
    for (const auto& menu : menus_) {
        menus << menu.get();
    }
    return menus;
}

void MenuBarSistema::AddMenuHandler(const QString& name, Handler handler, QObject* owner) {
    const QString key = name.toLower();
    std::erase_if(bindings_, [&](const Binding& b) {
        return b.key == key && (owner == nullptr ? b.application : (!b.application && b.owner == owner));
    });
    bindings_.push_back({owner, owner == nullptr, key, std::move(handler)});
}

void MenuBarSistema::AddMenuEnabler(std::function<void()> enabler, QObject* owner) {
    enablers_.push_back({owner, owner == nullptr, std::move(enabler)});
}

const MenuBarSistema::Binding* MenuBarSistema::Find(const QString& key, QObject* owner) const {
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

bool MenuBarSistema::HasHandler(const QString& name, QObject* owner) const {
    return Find(name.toLower(), owner) != nullptr;
}

std::vector<QObject*> MenuBarSistema::Chain() const {
    std::vector<QObject*> chain;
    for (QWidget* w = QApplication::focusWidget(); w != nullptr;
         w = w->isWindow() ? nullptr : w->parentWidget()) {
        chain.push_back(w);
    }
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && std::find(chain.begin(), chain.end(), active) == chain.end()) {
        chain.push_back(active);
    }
    chain.push_back(nullptr);
    return chain;
}

void MenuBarSistema::Dispatch(QAction* item) {
    if (item->isCheckable()) {
        // Qt has just toggled the mark; the handlers set it themselves.
        const QSignalBlocker quiet(item);
        item->setChecked(!item->isChecked());
    }
    const QString key = item->objectName().toLower();
    for (QObject* owner : Chain()) {
        if (const Binding* binding = Find(key, owner)) {
            // The handler may bind or unbind others: it runs from a copy.
            const Handler handler = binding->handler;
            if (handler()) {
                return;
            }
        }
    }
    // Nobody handled it: what the platform does with the item.
    if (key == QLatin1String("archivosalir")) {
        if (standardQuit_) {
            standardQuit_();
        }
        return;
    }
    StandardEdit(EditOf(key), true);
}

void MenuBarSistema::RefreshEnabledStates() {
    std::erase_if(bindings_, [](const Binding& b) { return !b.application && b.owner.isNull(); });
    std::erase_if(enablers_, [](const Enabler& e) { return !e.application && e.owner.isNull(); });
    const std::vector<QObject*> chain = Chain();
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction* item = it.value();
        if (item->isSeparator() || item->menu() != nullptr) {
            continue;
        }
        bool available = it.key() == QLatin1String("archivosalir") || StandardEdit(EditOf(it.key()), false);
        for (QObject* owner : chain) {
            available = available || Find(it.key(), owner) != nullptr;
        }
        item->setEnabled(available);
    }
    // The application first, the focused control last: the nearest owner has the last word.
    for (auto owner = chain.rbegin(); owner != chain.rend(); ++owner) {
        for (const Enabler& enabler : enablers_) {
            if (*owner == nullptr ? enabler.application : (!enabler.application && enabler.owner == *owner)) {
                enabler.enable();
            }
        }
    }
}
