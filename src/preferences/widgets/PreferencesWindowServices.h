// PreferencesWindowServices: what the Preferences window asks of the rest of the program: applying
// what OK stored to the open survey windows, showing or hiding their main toolbar, reloading a
// toolbar whose layout was stored, the version check that "Check Now" asks for, and the colour
// picker. The application object installs its own at start; the defaults (no application) apply
// nothing, have no update address and open the system colour picker. Tests replace them.
#pragma once

#include <QColor>
#include <QString>
#include <memory>

class QWidget;

class PreferencesWindowServices {
  public:
    virtual ~PreferencesWindowServices() = default;

    // OK has stored the values: the number format is rebuilt from them and every open survey
    // window shows its section again (Design its page, Analysis its results).
    virtual void PreferenciasAplicadas() {}
    // The hide box has stored the main toolbar's flag: every survey window shows or hides it.
    virtual void MostrarToolbarPrincipal(bool /*shown*/) {}
    // The layout of the named toolbar was stored: every open survey window loads it again.
    virtual void ToolbarGuardada(const QString& /*barName*/) {}
    // The address that "Check Now" asks and the Updates page shows; empty when the program has
    // none.
    virtual QString DireccionComprobacion() const { return {}; }
    // "Check Now": sends the request; the answer is shown over the window when it comes.
    virtual void ComprobarVersion(QWidget* /*window*/) {}
    // The system colour picker, modal, starting on the colour; the colour itself when cancelled.
    virtual QColor ElegirColor(const QColor& color, QWidget* parent);

    static PreferencesWindowServices& Current();
    // Null puts the defaults back.
    static void Install(std::shared_ptr<PreferencesWindowServices> services);
};
