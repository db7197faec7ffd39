/*
 * Reads the switch for the automatic version check from the current preferences and builds the
 * notice's text, cutting the version down to harmless length and characters first.
 */
#include "app/gRutinasGlobales.h"

#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace gRutinasGlobales {

namespace {

// The limit counts the characters kept, not those read. Markup falls apart: "<b>2.1</b>" becomes
// "b2.1b".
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
    // The comparison is exact, so "true" or "1" counts as switched off.
    return ModFuncionesGenerales::ValorDiccionario(version, QStringLiteral("actualizarversion")).toString() ==
           QLatin1String("True");
}

QString TextoNuevaVersion(const QString& versionText) {
    return kmsgThereIsANewVersion() + QStringLiteral(" v") + ShownVersion(versionText);
}

QString kmsgThereIsANewVersion() {
    return LocalText("winNuevaVersion.kmsgThereIsANewVersion", "There is a new version of Orvenda Survey");
}

}  // namespace gRutinasGlobales
