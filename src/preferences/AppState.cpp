/*
 * Fills the program-wide AppState from the loaded preferences and builds the number pattern for
 * decimals. The object is created at the first Get and shared from then on; the two loading
 * methods are separate, so CargarDePreferencias leaves FormatoDecimales as it was.
 */
#include "preferences/AppState.h"

#include "common/text/ColorHelpers.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

AppState& AppState::Get() {
    static AppState state;
    return state;
}

void AppState::CargarDePreferencias(const clsPreferencias& preferences) {
    Diccionario ventana;
    preferences.ConsultarValoresVentanas(QStringLiteral("winprincipal"), ventana);
    // The comparison is case-sensitive: a stored "true" leaves the status bar off.
    StatusBar = ModFuncionesGenerales::ValorDiccionario(ventana, QStringLiteral("statusbar")).toString() ==
                QLatin1String("True");
    preferences.ConsultarToolbarsVisibles(ToolBarPrincipalMostrado, ToolBarSecundarioMostrado);
    ScriptLastFolder = preferences.ConsultarCarpetaGuardarScript();
}

void AppState::AsignarFormatoDecimales() {
    FormatoDecimales =
        FormatoParaDecimales(ModFuncionesOV::PreferenciasVigentes()->ConsultarEspaciosDecimales());
}

QString AppState::FormatoParaDecimales(int decimals) {
    if (decimals < 1) {
        return QStringLiteral("#");
    }
    return QStringLiteral("#.") + QString(decimals, QLatin1Char('0'));
}
