/*
 * Answers questions for the answer list editors from the values passed in, keeping no state
 * between calls; only EncuestaPorPuntos reads the database. A refusal comes back as a message for
 * the window to show, and an empty optional lets the change go on.
 */
#include "design/AnswerListChecks.h"

#include "common/platform/ModMensajes.h"
#include "common/text/ColorHelpers.h"
#include "document/SurveySettings.h"

namespace AnswerListChecks {

std::optional<UserMessage> RechazoCambioFilas(bool bloqueada, const QString& mensajeBloqueo,
                                              const ModFuncionesOV::Vinculos& vinculos,
                                              const QString& titulo) {
    if (bloqueada) {
        return UserMessage{mensajeBloqueo, titulo, ModMensajes::kStopIcon};
    }
    if (vinculos.regla) {
        return UserMessage{ModFuncionesOV::kWarModificarElementoConRegla(), titulo,
                           ModMensajes::kCautionIcon};
    }
    if (vinculos.cruzada) {
        return UserMessage{ModFuncionesOV::kWarModificarElementoConCruzada(), titulo,
                           ModMensajes::kCautionIcon};
    }
    if (vinculos.filtro) {
        return UserMessage{ModFuncionesOV::kWarModificarElementoConFiltro(), titulo,
                           ModMensajes::kCautionIcon};
    }
    return std::nullopt;
}

Celda SiguienteCeldaTab(Celda desde, int respuestas, bool porPuntos) {
    if (respuestas < 1) {
        return {0, 1};
    }
    // With 3 entries and points shown, Tab goes from {0, 1} to {0, 2}, then to {1, 1}, and from
    // {2, 2} back to {0, 1}.
    if (desde.columna == 1 && porPuntos) {
        return {desde.fila, 2};
    }
    const int siguiente = desde.fila + 1 >= respuestas ? 0 : desde.fila + 1;
    return {siguiente, 1};
}

int ValorPuntos(const QString& puntos) {
    const QString limpio = puntos.trimmed();
    // Nine digits reach at most 999999999, which fits an int, so toInt cannot overflow; " 12 "
    // gives 12 and "-5" gives 0.
    if (limpio.isEmpty() || limpio.size() > 9) {
        return 0;
    }
    for (const QChar c : limpio) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
    }
    return limpio.toInt();
}

bool EncuestaPorPuntos(Database* db) {
    return SurveySettings::ReadSurvey(db).cuestionario;
}

}  // namespace AnswerListChecks
