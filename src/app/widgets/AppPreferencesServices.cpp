/*
 * Carries the Preferences window's requests to the running application. Settings go into AppState,
 * and the App object, if there is one, then brings the open windows into line. The update check
 * runs apart from App: it builds an address, starts a request and shows its answer later over the
 * asking window.
 */
#include "app/widgets/AppPreferencesServices.h"

#include <QPointer>
#include <QWidget>

#include "app/ManualUpdateCheck.h"
#include "app/widgets/App.h"
#include "app/widgets/winNuevaVersion.h"
#include "common/platform/MakerSite.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "preferences/AppState.h"

AppPreferencesServices::AppPreferencesServices(QString updateAddress, int timeoutMs)
    : updateAddress_(std::move(updateAddress)), timeoutMs_(timeoutMs) {}

void AppPreferencesServices::PreferenciasAplicadas() {
    // With no App object there are no windows to refresh, so just the number format is rebuilt.
    if (App* app = App::Instance()) {
        app->PreferenciasAplicadas();
    } else {
        AppState::Get().AsignarFormatoDecimales();
    }
}

void AppPreferencesServices::MostrarToolbarPrincipal(bool shown) {
    // Stored first because the call below carries no value; the choice is kept even without an
    // App.
    AppState::Get().ToolBarPrincipalMostrado = shown;
    if (App* app = App::Instance()) {
        app->ModificarVisibleToolbarPrincipal();
    }
}

void AppPreferencesServices::ToolbarGuardada(const QString& barName) {
    if (App* app = App::Instance()) {
        // Null names no document window as the one where the toolbar was customised.
        app->ModificarToolbar(barName, nullptr, 0);
    }
}

QString AppPreferencesServices::DireccionComprobacion() const {
    const QUrl url = MakerSite::UpdateCheckUrl(updateAddress_);
    // An invalid address becomes an empty string, which ComprobarVersion still passes on to Run.
    return url.isValid() ? url.toString() : QString();
}

void AppPreferencesServices::ComprobarVersion(QWidget* window) {
    // The check belongs to the window: closing the window drops a request still under way.
    auto* check = new ManualUpdateCheck(Platform::Application().NineDigitVersion(), window);
    check->SetTimeout(timeoutMs_);
    // Queued: the answer's box opens once the reply handler has returned.
    QObject::connect(
        check, &ManualUpdateCheck::Answered, window,
        [window, check](const UpdateCheckAnswer& answer) {
            check->deleteLater();
            if (answer.kind == UpdateCheckAnswer::Kind::Newer) {
                // Asked for by the user: shown whatever the automatic check's switch says.
                winNuevaVersion::Mostrar(answer.shownVersion, window);
            } else {
                ModMensajes::MsgBox2(answer.Message(), answer.Flags(), Platform::ProductName(), window);
            }
        },
        Qt::QueuedConnection);
    // Started last, once the timeout and the answer's handler are in place.
    check->Run(QUrl(DireccionComprobacion()));
}
