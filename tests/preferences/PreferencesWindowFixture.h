// The Preferences window's tests: the application started as the program starts it (with survey
// windows when a test opens some), the application's own services for the window with a colour
// picker that answers from a queue, and helpers to open the window without a modal loop and to
// read the preferences as the program would write them.
#pragma once

#include <QColor>
#include <QList>

#include "WindowFixture.h"
#include "app/widgets/AppPreferencesServices.h"
#include "preferences/widgets/PreferencesWindowServices.h"

class ConstantsListbox;
class winPreferencias;

class ScriptedPreferencesServices final : public PreferencesWindowServices {
  public:
    explicit ScriptedPreferencesServices(const QString& updateAddress = {}, int timeoutMs = 15000)
        : app_(updateAddress, timeoutMs) {}
    void PreferenciasAplicadas() override {
        ++applied;
        app_.PreferenciasAplicadas();
    }
    void MostrarToolbarPrincipal(bool shown) override { app_.MostrarToolbarPrincipal(shown); }
    void ToolbarGuardada(const QString& barName) override { app_.ToolbarGuardada(barName); }
    QString DireccionComprobacion() const override { return app_.DireccionComprobacion(); }
    void ComprobarVersion(QWidget* window) override { app_.ComprobarVersion(window); }
    QColor ElegirColor(const QColor& color, QWidget*) override {
        offered << color;
        return picks.isEmpty() ? color : picks.takeFirst();
    }

    int applied = 0;
    // The colour each picker opened on, and the answers to give (none left: cancelled).
    QList<QColor> offered;
    QList<QColor> picks;

  private:
    AppPreferencesServices app_;
};

class PreferencesWindowTest : public SurveyWindowTest {
  protected:
    void TearDown() override;

    // Starts the program unless it runs, installs the services and makes the window, shown
    // without a modal loop (the fixture frees it).
    winPreferencias* OpenPreferences();
    // The preferences in force as the program would write them at quit.
    QByteArray StoredBytes();
    // Clicks the row button (plus or minus) of a row of the list, or the text of a row.
    static void ClickRowButton(ConstantsListbox* list, int row);
    static void ClickRowText(ConstantsListbox* list, int row);

    std::shared_ptr<ScriptedPreferencesServices> prefs = std::make_shared<ScriptedPreferencesServices>();
};
