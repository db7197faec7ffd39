#include "app/gRutinasGlobales.h"

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace gRutinasGlobales {

namespace {

QString ShownVersion(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        if (shown.size() == 32) {
            break;
        }
        if (c.isLetterOrNumber() || QStringLiteral(" .-_+()").contains(c)) {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

bool ChequeoAutomaticoActivo() {
    Diccionario version;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarVersionPrograma(version);
    return ModFuncionesGenerales::ValorDiccionario(version, QStringLiteral("actualizarversion")).toString() ==
           QLatin1String("True");
}

int MensajeExisteNuevaVersion(const QString& versionText, UserMessage* notice) {
    if (!ChequeoAutomaticoActivo()) {
        return -1;
    }
    // 64: the information icon with one OK button.
    *notice = {kmsgThereIsANewVersion() + QStringLiteral(" v") + ShownVersion(versionText),
               Platform::ProductName(), ModMensajes::kNoteIcon};
    return 0;
}

QString kmsgThereIsANewVersion() {
    return LocalText("winNuevaVersion.kmsgThereIsANewVersion", "There is a new version of Orvenda Survey");
}

}  // namespace gRutinasGlobales
