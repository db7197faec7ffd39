// MenuBarSistema: the program's one menu bar. It builds the menus of MenuBarLayout() once, and
// every window shows those same menus and items in a QMenuBar of its own (Linux has no global
// menu), so a check mark, visibility or enabled state set on an item shows in every window.
// Items are found by their id at any depth; a name that comes in as text (a separator's, a tool's)
// finds its item letter case ignored. Commands are bound to items by id, for the application or
// for one window or control (the binding goes with its owner). A chosen item runs the handlers of
// the focused control and its parents, of the active window and of the application, in this
// order, until one answers that it handled the command; when none did, the quit item quits and the
// Edit items do the focused text field's standard editing. Code binds by id rather than connecting
// to an item, so that this order holds. Before a menu opens and whenever the focus moves, every
// item is enabled when some handler can take it (the standard editing items when the focused text
// field can do that edit); then the enablers of the application, the active window and the focused
// control, in this order, set what they own.
#pragma once

#include "common/menu/MenuItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBarSistema : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<bool()>;

    // Builds the menus; the object made last is the one Instance() returns while it lives.
    MenuBarSistema();
    ~MenuBarSistema() override;
    MenuBarSistema(const MenuBarSistema&) = delete;
    MenuBarSistema& operator=(const MenuBarSistema&) = delete;

    static MenuBarSistema* Instance();

    // A menu bar for the window showing the shared menus; the window owns it (setMenuBar).
    QMenuBar* CreateMenuBar(QWidget* window) const;
    // The item (a sub-menu's item for a sub-menu), or null.
    QAction* Item(MenuItem item) const;
    // The item or separator of a name that comes in as text, letter case ignored, or null.
    QAction* Item(const QString& name) const;
    // The menu or sub-menu of the item, or null.
    QMenu* Menu(MenuItem item) const;
    // The eight menus in bar order.
    QList<QMenu*> Menus() const;

    // Binds a handler to the item for the owner (null: the application). A second binding of the
    // same owner and item replaces the first.
    void AddMenuHandler(MenuItem item, Handler handler, QObject* owner = nullptr);
    // An enabler runs at each refresh while its owner is the application (null), the active
    // window or in the focused control's chain.
    void AddMenuEnabler(std::function<void()> enabler, QObject* owner = nullptr);
    // What the quit item does when its handlers did not handle it.
    void SetStandardQuit(std::function<void()> quit) { standardQuit_ = std::move(quit); }
    bool HasHandler(MenuItem item, QObject* owner) const;

    void RefreshEnabledStates();

  private:
    struct Binding {
        QPointer<QObject> owner;
        bool application = false;
        MenuItem key;
        Handler handler;
    };
    struct Enabler {
        QPointer<QObject> owner;
        bool application = false;
        std::function<void()> enable;
    };

    void Build();
    void Dispatch(QAction* action, MenuItem item);
    // The owners a command or an enabler is looked for with: the focused control and its parents
    // up to its window, then the active window; null stands for the application.
    std::vector<QObject*> Chain() const;
    const Binding* Find(MenuItem key, QObject* owner) const;

    std::vector<std::unique_ptr<QMenu>> menus_;
    static constexpr std::size_t kItems = static_cast<std::size_t>(MenuItem::kCount);
    std::array<QAction*, kItems> items_{};
    std::array<QMenu*, kItems> subMenus_{};
    QHash<QString, QAction*> separators_;  // by lower-case name; the first of a shared name
    std::vector<Binding> bindings_;
    std::vector<Enabler> enablers_;
    std::function<void()> standardQuit_;
};
