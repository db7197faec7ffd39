// AppPreferencesServices: the Preferences window's services as the application provides them: OK
// rebuilds the number format and has every survey window show its section again, the Toolbar page
// reaches every survey window's main toolbar through the application object, and "Check Now" asks
// the update address of the build (or the one given) and shows the answer over the window: the
// new-version notice for a newer version, otherwise a message box that says the version is up to
// date or why it could not be checked.
#pragma once

#include <QString>

#include "preferences/widgets/PreferencesWindowServices.h"

class AppPreferencesServices final : public PreferencesWindowServices {
  public:
    // updateAddress: the scheme and host of the update service (empty: none); timeoutMs: how long
    // a check waits without progress.
    explicit AppPreferencesServices(QString updateAddress, int timeoutMs = 15000);

    void PreferenciasAplicadas() override;
    void MostrarToolbarPrincipal(bool shown) override;
    void ToolbarGuardada(const QString& barName) override;
    QString DireccionComprobacion() const override;
    void ComprobarVersion(QWidget* window) override;

  private:
    QString updateAddress_;
    int timeoutMs_;
};
